// The engine's SAX reader of XML. It hands a delegate each element's start with its attributes, each
// element's end, and the text between them. Input is treated as untrusted: a cut or malformed document
// ends the parse with an error (whatever was delivered before stays delivered), and no external entity or
// external DTD is ever loaded.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace eng {

struct SaxAttribute {
    std::string_view name;
    std::string_view value;
};

// Callbacks of one parse. The views live only for the call.
class SaxDelegate {
  public:
    virtual ~SaxDelegate() = default;
    // Attributes in document order.
    virtual void startElement(std::string_view /*name*/, std::span<const SaxAttribute> /*attributes*/) {}
    virtual void endElement(std::string_view /*name*/) {}
    // The text between two tags, whole (never split across calls) and never made only of blanks.
    virtual void textHandler(std::string_view /*text*/) {}
    // False for a delegate that reads attributes only: the text between tags is then not gathered at all.
    virtual bool wantsText() const { return true; }
};

class SaxParser {
  public:
    // Parses a whole document held in memory. False on malformed or cut input; error() then says why.
    bool parse(std::string_view document, SaxDelegate& delegate);
    // Reads the file and parses it; false when it cannot be read.
    bool parseFile(const std::string& path, SaxDelegate& delegate);

    // The reason of the last failure, with its line; empty after a success.
    const std::string& error() const { return error_; }

  private:
    std::string error_;
};

}  // namespace eng
