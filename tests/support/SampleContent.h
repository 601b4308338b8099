// The repository's sample content read as the client reads it: every table in the full parse's order into a
// store, the server's texts and the packed English texts into their dictionaries.
#pragma once

#include <string>

#include "data/tables/DataTables.h"
#include "data/tables/TableParsers.h"
#include "data/tables/xTemplateData.h"
#include "data/text/LanguageXmlParsers.h"
#include "data/text/TextDictionary.h"

namespace testing_support {

inline std::string sampleContentFolder() {
    return std::string(SOLVANE_SOURCE_ROOT) + "/content/";
}

inline void loadSampleTables(xTemplateData& store) {
    const std::string folder = sampleContentFolder() + "tables/";
    for (const int index : tables::kParseOrder) {
        const tables::DataTable& table = tables::dataTables()[static_cast<size_t>(index)];
        if (table.makeParser != nullptr) {
            table.makeParser(store)->isXMLParsing(folder + std::string(table.layout->fileName), false);
        }
    }
}

// The server's texts, as the loading scene reads them.
inline void loadServerTexts() {
    MultiLangXmlParser texts(*ex_pLanguageDic);
    texts.isXMLParsing(sampleContentFolder() + "tables/multilang.xml", false);
}

// The language file packed with the game.
inline void loadPackedTexts() {
    LocalLangXmlParser packed(*ex_pLocalLanguageDic);
    packed.isXMLParsing(sampleContentFolder() + "language/en.xml", false);
}

// The sample tables into the running store and the server's texts.
inline void loadSampleContent() {
    loadSampleTables(*ex_pTemplateData);
    loadServerTexts();
}

}  // namespace testing_support
