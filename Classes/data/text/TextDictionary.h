// The game's display texts by key ("common_000", "xbasenetwork_001"). Two dictionaries exist for the
// process: ex_pLocalLanguageDic holds the packed language file and serves everything before the game data
// is loaded; ex_pLanguageDic holds the server's texts and serves the game screens. A missing key reads as
// the empty text, and neither falls back on the other.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TextDictionary {
  public:
    // The text under the key, or the empty text; a miss is counted.
    const std::string& text(std::string_view key) const;
    bool contains(std::string_view key) const { return texts_.find(key) != texts_.end(); }
    // Stores the text, replacing an earlier text of the key.
    void set(std::string_view key, std::string_view text);
    size_t size() const { return texts_.size(); }
    void clear() { texts_.clear(); }

    // How many lookups missed, and the first keys that did (a few, so a screen that asks every frame
    // cannot grow the list), since the last takeMisses(); the screen tour fails a screen on any miss.
    size_t misses() const { return misses_; }
    std::vector<std::string> takeMisses();

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> texts_;
    mutable size_t misses_ = 0;
    mutable std::vector<std::string> missedKeys_;
};

extern TextDictionary* const ex_pLanguageDic;
extern TextDictionary* const ex_pLocalLanguageDic;
