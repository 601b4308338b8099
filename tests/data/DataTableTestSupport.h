// Helpers of the table tests: parse hand-written XML into a store with a table's own parser.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "data/tables/TableParsers.h"

template <typename Parser>
Parser parseInto(xTemplateData& store, std::string_view xml, bool versionOnly = false) {
    Parser parser(store);
    parser.isXMLParsingText(xml, versionOnly);
    return parser;
}

// A table file with the given rows under its list element.
inline std::string tableXml(std::string_view list, std::string_view rows, std::string_view ver = "1") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + std::string(list) + " ver=\"" + std::string(ver) +
           "\" total=\"0\">\n" + std::string(rows) + "</" + std::string(list) + ">\n";
}
