/*
 * Owns the two process-wide dictionaries and their lookups; a read is const yet records its misses
 * in mutable members until takeMisses() hands them over.
 */
#include "data/text/TextDictionary.h"

#include <utility>

namespace {

TextDictionary gLanguageDic;
TextDictionary gLocalLanguageDic;

}  // namespace

TextDictionary* const ex_pLanguageDic = &gLanguageDic;
TextDictionary* const ex_pLocalLanguageDic = &gLocalLanguageDic;

const std::string& TextDictionary::text(std::string_view key) const {
    // The text is returned by reference, so a miss needs an empty string that outlives the call.
    static const std::string kEmpty;
    const auto found = texts_.find(key);
    if (found != texts_.end()) {
        return found->second;
    }
    constexpr size_t kKeptMisses = 16;
    ++misses_;
    // Repeats of one key each take a slot.
    if (missedKeys_.size() < kKeptMisses) {
        missedKeys_.emplace_back(key);
    }
    return kEmpty;
}

std::vector<std::string> TextDictionary::takeMisses() {
    misses_ = 0;
    return std::exchange(missedKeys_, {});
}

void TextDictionary::set(std::string_view key, std::string_view text) {
    const auto found = texts_.find(key);
    if (found != texts_.end()) {
        found->second.assign(text);
    } else {
        texts_.emplace(std::string(key), std::string(text));
    }
}
