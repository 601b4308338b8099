#include "engine/xml/SaxParser.h"

#include <expat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <fmt/format.h>

namespace eng {
namespace {

// State shared with expat's C callbacks for one parse.
struct ParseState {
    SaxDelegate& delegate;
    std::string text;
    std::vector<SaxAttribute> attributes;

    // Text reaches us in pieces (expat splits at buffer ends and entities); it is handed on whole, at the
    // next tag, and only when it holds more than blanks.
    void flushText() {
        const bool blank = std::all_of(text.begin(), text.end(),
                                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        if (!blank) {
            delegate.textHandler(text);
        }
        text.clear();
    }
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** pairs) {
    auto& state = *static_cast<ParseState*>(data);
    state.flushText();
    state.attributes.clear();
    for (const XML_Char** pair = pairs; pair[0] != nullptr; pair += 2) {
        state.attributes.push_back({pair[0], pair[1]});
    }
    state.delegate.startElement(name, state.attributes);
}

void XMLCALL onEnd(void* data, const XML_Char* name) {
    auto& state = *static_cast<ParseState*>(data);
    state.flushText();
    state.delegate.endElement(name);
}

void XMLCALL onText(void* data, const XML_Char* text, int length) {
    static_cast<ParseState*>(data)->text.append(text, static_cast<size_t>(length));
}

struct ParserDeleter {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

bool SaxParser::parse(std::string_view document, SaxDelegate& delegate) {
    error_.clear();
    std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate("UTF-8"));
    if (!parser) {
        error_ = "out of memory";
        return false;
    }
    ParseState state{delegate, {}, {}};
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    if (delegate.wantsText()) {
        XML_SetCharacterDataHandler(parser.get(), onText);
    }
    // No external entity handler is installed, so external entities are reported as skipped and never
    // fetched; parameter entities (the external DTD) are off as well.
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    // expat takes an int length: feed large documents in pieces.
    constexpr size_t kChunk = size_t{1} << 20;
    do {
        const size_t size = std::min(document.size(), kChunk);
        const bool last = size == document.size();
        if (XML_Parse(parser.get(), document.data(), static_cast<int>(size), last) != XML_STATUS_OK) {
            error_ = fmt::format("{} at line {}", XML_ErrorString(XML_GetErrorCode(parser.get())),
                                 XML_GetCurrentLineNumber(parser.get()));
            return false;
        }
        document.remove_prefix(size);
    } while (!document.empty());
    return true;
}

bool SaxParser::parseFile(const std::string& path, SaxDelegate& delegate) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        error_ = "cannot open " + path;
        return false;
    }
    std::string document;
    char buffer[64 * 1024];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        document.append(buffer, read);
    }
    if (std::ferror(file.get())) {
        error_ = "cannot read " + path;
        return false;
    }
    return parse(document, delegate);
}

}  // namespace eng
