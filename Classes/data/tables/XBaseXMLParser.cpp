/*
 * Runs the SAX parser over a table file or a text in memory and keeps what the list element said
 * about it. Each parse goes through begin, which resets the state of the last one, then through
 * the parser's callbacks, which a subclass answers, and then through finish, which logs a failure
 * or the number of dropped rows and hands the result on.
 */
#include "data/tables/XBaseXMLParser.h"

#include <cstdio>
#include <memory>

#include "data/tables/TableRecord.h"
#include "engine/Log.h"

namespace tables {

std::string_view AttributeReader::value(std::string_view name) {
    const int at = find(name);
    return at >= 0 ? attributes_[static_cast<size_t>(at)].value : std::string_view();
}

// Searches in a circle from just after the last hit, so names asked for in file order are found at
// the first step. After a hit on the last attribute next_ equals count, and the wrap inside the
// loop brings it back to 0. A miss leaves next_ alone, so one missing attribute does not spoil the
// lookups after it.
int AttributeReader::find(std::string_view name) {
    const size_t count = attributes_.size();
    for (size_t step = 0, at = next_; step < count; ++step, ++at) {
        if (at == count) {
            at = 0;
        }
        if (attributes_[at].name == name) {
            next_ = at + 1;
            return static_cast<int>(at);
        }
    }
    return -1;
}

}  // namespace tables

bool XBaseXMLParser::isXMLFile(const std::string& path) {
    // The file is opened only to see whether it can be, and the pointer closes it on return;
    // fclose is not called when the open failed.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    fileFound_ = file != nullptr;
    return fileFound_;
}

bool XBaseXMLParser::isXMLParsing(const std::string& path, bool versionOnly) {
    eng::SaxParser parser;
    begin(versionOnly);
    return finish(path, parser, parser.parseFile(path, *this));
}

bool XBaseXMLParser::isXMLParsingText(std::string_view document, bool versionOnly) {
    eng::SaxParser parser;
    begin(versionOnly);
    return finish("table text", parser, parser.parse(document, *this));
}

void XBaseXMLParser::begin(bool versionOnly) {
    versionOnly_ = versionOnly;
    droppedRows_ = 0;
    // What the list element says belongs to the document being read, not to an earlier one.
    ver_.clear();
    total_ = 0;
}

// Dropped rows are a warning and do not make the parse fail: the result depends on the parser
// alone.
bool XBaseXMLParser::finish(std::string_view source, const eng::SaxParser& parser, bool parsed) const {
    if (!parsed) {
        eng::logWarning("{}: {}", source, parser.error());
    }
    if (droppedRows_ > 0) {
        eng::logWarning("{}: {} rows lie outside their table and were dropped", source, droppedRows_);
    }
    return parsed;
}

std::string XBaseXMLParser::valueForKeyString(std::string_view key, std::span<const eng::SaxAttribute> attributes) {
    return std::string(tables::AttributeReader(attributes).value(key));
}

// fileFound_ changes only in isXMLFile, so that call must come first. After parsing just a text in
// memory the answer is false even when the versions are equal.
bool XBaseXMLParser::compareVersion(std::string_view version) const {
    return fileFound_ && ver_ == version;
}

void XBaseXMLParser::readListElement(std::span<const eng::SaxAttribute> attributes) {
    tables::AttributeReader reader(attributes);
    ver_ = reader.value("ver");
    total_ = tables::readInt(reader.value("total"));
}
