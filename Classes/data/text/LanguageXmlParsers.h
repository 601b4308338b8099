// The parsers that fill the two text dictionaries: the packed language file, read once at launch, and the
// server's multilang table, read by the loading scene.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/tables/XBaseXMLParser.h"

class TextDictionary;

// The packed file is a run of "key" and "string" elements, wherever they sit under the root: each
// "string" text is stored under the last "key" text before it. Other elements are ignored.
class LocalLangXmlParser : public XBaseXMLParser {
  public:
    explicit LocalLangXmlParser(TextDictionary& dictionary);

    void startElement(std::string_view name, std::span<const eng::SaxAttribute> attributes) override;
    void textHandler(std::string_view text) override;
    int xmlErrorCheck() const { return -1; }

  private:
    enum class State { Outside, InKey, InString };

    TextDictionary& dictionary_;
    State state_ = State::Outside;
    std::string currentKey_;
};

// The server's texts: rows "multilang" with "key" and "val". A full parse adds to the dictionary without
// emptying it; a row without a key lands under "empty_string_error_no".
class MultiLangXmlParser : public XBaseXMLParser {
  public:
    static constexpr std::string_view kEmptyKey = "empty_string_error_no";

    explicit MultiLangXmlParser(TextDictionary& dictionary);

    void startElement(std::string_view name, std::span<const eng::SaxAttribute> attributes) override;
    int xmlErrorCheck() const { return -1; }

  private:
    TextDictionary& dictionary_;
};

// Fills the dictionary from the packed language file of the device language, found through the engine's
// search paths. False when the file is missing or unreadable; what was read before a fault stays.
bool loadPackedLanguage(std::string_view deviceLanguage, TextDictionary& dictionary);

// The packed language file for a device language code ("ko", "ja", "zh", …): Korean, Japanese and Chinese
// have their own, every other language reads the English one.
std::string packedLanguageFile(std::string_view deviceLanguage);
