// The base of every data-table parser. A table file is one list element carrying "ver" and "total",
// followed by row elements that carry their values as attributes. The base runs the engine's SAX parser
// over a file in one of two modes: a version-only pass reads "ver" and stores nothing, a full parse
// also turns rows into records. Subclasses say what an element means.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/xml/SaxParser.h"

namespace tables {

// Looks attributes up by name. Rows list their attributes in field order, so each search starts where
// the last one ended and a row is read in one pass.
class AttributeReader {
  public:
    explicit AttributeReader(std::span<const eng::SaxAttribute> attributes) : attributes_(attributes) {}
    // The attribute's value; empty when it is missing.
    std::string_view value(std::string_view name);
    // Where the attribute stands among the row's attributes, or -1 when it is missing.
    int find(std::string_view name);

  private:
    std::span<const eng::SaxAttribute> attributes_;
    size_t next_ = 0;
};

}  // namespace tables

class XBaseXMLParser : public eng::SaxDelegate {
  public:
    // Whether the file opens for reading; remembered for compareVersion.
    bool isXMLFile(const std::string& path);
    // Parses the file in the given mode. False when it cannot be read or is not well-formed XML; the
    // rows read before the fault stay stored.
    bool isXMLParsing(const std::string& path, bool versionOnly);
    // The same over a document in memory.
    bool isXMLParsingText(std::string_view document, bool versionOnly);

    // The attribute's value, or the empty text when it is missing.
    static std::string valueForKeyString(std::string_view key, std::span<const eng::SaxAttribute> attributes);
    // False when the last isXMLFile found no file; else whether the "ver" read equals version exactly.
    bool compareVersion(std::string_view version) const;

    // The list element's "ver" and "total" of the last parse; empty and 0 when it had no list element.
    const std::string& ver() const { return ver_; }
    int total() const { return total_; }

  protected:
    bool versionOnly() const { return versionOnly_; }
    // Takes "ver" and "total" from the list element.
    void readListElement(std::span<const eng::SaxAttribute> attributes);
    // A row that has no position in its table: outside the table's shape, or its group is full.
    void dropRow() { ++droppedRows_; }

  private:
    void begin(bool versionOnly);
    bool finish(std::string_view source, const eng::SaxParser& parser, bool parsed) const;

    bool fileFound_ = false;
    bool versionOnly_ = false;
    std::string ver_;
    int total_ = 0;
    int droppedRows_ = 0;
};
