// Parsed animation files by path, read once and shared by every node that shows them (a battle has
// hundreds of nodes over a few dozen files). A file that is missing or cannot be read is logged once and
// then answers null every time, without being read again, until the cache is purged.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/AnimationData.h"

namespace eng {

class AnimationCache {
  public:
    // Gives a file's text by its asset path, or nothing when there is no such file.
    using Reader = std::function<std::optional<std::string>(const std::string& path)>;

    static AnimationCache& shared();

    // Null when the file is missing or malformed.
    std::shared_ptr<const AnimationData> load(const std::string& path);
    // Forgets every file; nodes keep what they hold.
    void purge() { files_.clear(); }
    // Replaces how files are read (tests use literal texts). An empty reader restores the search path.
    void setReader(Reader reader);

  private:
    AnimationCache();

    Reader reader_;
    std::map<std::string, std::shared_ptr<const AnimationData>, std::less<>> files_;
};

}  // namespace eng
