/*
 * Turns XML callbacks into dictionary entries. The packed-file parser remembers the kind of the
 * last element and the last key between callbacks, since element and text arrive separately; the
 * server parser finds key and text together in one element's attributes. loadPackedLanguage picks
 * a file, resolves its path and runs the first parser on it.
 */
#include "data/text/LanguageXmlParsers.h"

#include "data/text/TextDictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

LocalLangXmlParser::LocalLangXmlParser(TextDictionary& dictionary) : dictionary_(dictionary) {}

void LocalLangXmlParser::startElement(std::string_view name, std::span<const eng::SaxAttribute> /*attributes*/) {
    state_ = name == "key" ? State::InKey : name == "string" ? State::InString : State::Outside;
}

void LocalLangXmlParser::textHandler(std::string_view text) {
    if (state_ == State::InKey) {
        currentKey_.assign(text);
    } else if (state_ == State::InString) {
        dictionary_.set(currentKey_, text);
    }
}

MultiLangXmlParser::MultiLangXmlParser(TextDictionary& dictionary) : dictionary_(dictionary) {}

void MultiLangXmlParser::startElement(std::string_view name, std::span<const eng::SaxAttribute> attributes) {
    // The list element is read in either kind of pass, but rows are stored only when the pass is
    // not limited to the version.
    if (name == "multilanglist") {
        readListElement(attributes);
    } else if (name == "multilang" && !versionOnly()) {
        const std::string key = valueForKeyString("key", attributes);
        dictionary_.set(key.empty() ? kEmptyKey : std::string_view(key), valueForKeyString("val", attributes));
    }
}

std::string packedLanguageFile(std::string_view deviceLanguage) {
    // Only the first two letters count, so "ko-KR" reads as "ko"; a shorter or empty code falls
    // through to English.
    const std::string_view code = deviceLanguage.substr(0, 2);
    if (code == "ko") {
        return "Language/ko.xml";
    }
    if (code == "ja") {
        return "Language/jp.xml";
    }
    if (code == "zh") {
        return "Language/ch.xml";
    }
    return "Language/en.xml";
}

bool loadPackedLanguage(std::string_view deviceLanguage, TextDictionary& dictionary) {
    const std::string name = packedLanguageFile(deviceLanguage);
    const std::string path = eng::FileUtils::shared().fullPathFor(name);
    if (path.empty()) {
        eng::logWarning("no packed language file {}", name);
        return false;
    }
    LocalLangXmlParser parser(dictionary);
    return parser.isXMLParsing(path, false);
}
