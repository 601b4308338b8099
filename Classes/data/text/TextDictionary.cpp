#include "data/text/TextDictionary.h"

namespace {

TextDictionary gLanguageDic;
TextDictionary gLocalLanguageDic;

}  // namespace

TextDictionary* const ex_pLanguageDic = &gLanguageDic;
TextDictionary* const ex_pLocalLanguageDic = &gLocalLanguageDic;

const std::string& TextDictionary::text(std::string_view key) const {
    static const std::string kEmpty;
    const auto found = texts_.find(key);
    return found == texts_.end() ? kEmpty : found->second;
}

void TextDictionary::set(std::string_view key, std::string_view text) {
    const auto found = texts_.find(key);
    if (found != texts_.end()) {
        found->second.assign(text);
    } else {
        texts_.emplace(std::string(key), std::string(text));
    }
}
