// The persisted key-value settings (sound switches, the chosen server, asset-pack versions). Any thread
// may read and write; every change is written at once, through a temporary file and a rename, so that
// the file is always whole. A file that cannot be read as settings gives the defaults.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace eng {

class Settings {
  public:
    explicit Settings(std::filesystem::path file);

    // The process's settings, in "settings" in the writable files directory unless opened elsewhere.
    // The object stays the same when it is opened elsewhere, so references to it stay good.
    static Settings& shared();
    static void openShared(std::filesystem::path file);
    // Forgets the values and reads them from another file. With no file, values live in memory only.
    void reopen(std::filesystem::path file);

    // A missing key, or one stored as another type, gives the fallback. Whole numbers read as either
    // width when they fit.
    bool getBool(std::string_view key, bool fallback = false) const;
    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    int64_t getInt64(std::string_view key, int64_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool contains(std::string_view key) const;

    // False when the file could not be written; the value is kept in memory either way.
    bool setBool(std::string_view key, bool value);
    bool setInt(std::string_view key, int32_t value);
    bool setInt64(std::string_view key, int64_t value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);
    bool remove(std::string_view key);

    std::filesystem::path file() const;

  private:
    enum class Type : char { Bool = 'b', Int = 'i', Float = 'f', String = 's' };
    struct Value {
        Type type;
        std::string text;
    };

    const Value* find(std::string_view key, Type type) const;
    bool store(std::string_view key, Type type, std::string text);
    bool write() const;
    void load();

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace eng
