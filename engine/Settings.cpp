/*
 * Keeps typed settings as text in one map and mirrors the map to a file. Loading builds a separate
 * map and adopts it only when the whole file parses, so a damaged file leaves no partial values.
 * Each setter ends in store, which changes the map and rewrites the entire file under mutex_;
 * getters look up through find under the same lock. load, find and write take no lock themselves,
 * since mutex_ is not recursive. The process-wide object is opened on first use, under a second
 * mutex that is taken before mutex_.
 */
#include "engine/Settings.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>

#include <fmt/format.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace eng {
namespace {

// The file: this header line, then one line per key: type, tab, key, tab, value, newline. Tabs,
// newlines and backslashes inside keys and values are escaped.
constexpr std::string_view kHeader = "solvane-settings 1";

// Leaves no raw tab or newline in the result, which is what lets load split lines and fields
// before it unescapes them.
std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Reverses escape, and gives nullopt for a backslash that ends the text or precedes an unknown
// character. Pairs are read left to right, so an escaped backslash followed by the letter t stays
// those two characters and does not become a tab.
std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) {
            return std::nullopt;
        }
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

template <typename T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12x" stops at the x, so end falls short and the result
    // is nullopt. A number outside the range of T fails through error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

struct SharedSettings {
    std::mutex mutex;
    bool opened = false;
    Settings settings{std::filesystem::path()};
};

// Allocated once and never deleted, so the reference stays valid even while other static objects
// are being destroyed.
SharedSettings& sharedSettings() {
    static SharedSettings* shared = new SharedSettings;
    return *shared;
}

}  // namespace

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

Settings& Settings::shared() {
    SharedSettings& shared = sharedSettings();
    std::lock_guard lock(shared.mutex);
    // Only the first call picks the default file. openShared sets the same flag, so a file chosen
    // earlier is not replaced here.
    if (!shared.opened) {
        shared.settings.reopen(std::filesystem::path(FileUtils::shared().writablePath()) / "settings");
        shared.opened = true;
    }
    return shared.settings;
}

void Settings::openShared(std::filesystem::path file) {
    SharedSettings& shared = sharedSettings();
    std::lock_guard lock(shared.mutex);
    shared.settings.reopen(std::move(file));
    shared.opened = true;
}

void Settings::reopen(std::filesystem::path file) {
    std::lock_guard lock(mutex_);
    file_ = std::move(file);
    values_.clear();
    load();
}

std::filesystem::path Settings::file() const {
    std::lock_guard lock(mutex_);
    return file_;
}

void Settings::load() {
    if (file_.empty()) {
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        return;  // a first start
    }
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<std::string, Value, std::less<>> values;
    std::string_view rest = content;
    // The newline right after the header is part of the check: a first line "solvane-settings 12"
    // starts with kHeader but is refused. An empty file fails too.
    bool valid = rest.starts_with(kHeader) && rest.size() > kHeader.size() && rest[kHeader.size()] == '\n';
    if (valid) {
        rest.remove_prefix(kHeader.size() + 1);
    }
    while (valid && !rest.empty()) {
        const size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            valid = false;  // cut short
            break;
        }
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        const size_t firstTab = line.find('\t');
        const size_t secondTab = firstTab == std::string_view::npos ? firstTab : line.find('\t', firstTab + 1);
        // For a line of i, tab, volume, tab, 7 the tabs sit at 1 and 8, so the key is the 6
        // characters from 2 and the value starts at 9. An empty line has no tab and is refused, as
        // is a line with a third tab.
        if (firstTab != 1 || secondTab == std::string_view::npos || line.find('\t', secondTab + 1) != line.npos) {
            valid = false;
            break;
        }
        // An unknown letter matches no case below, leaves typed false and so marks the file as
        // damaged.
        const auto type = static_cast<Type>(line[0]);
        auto key = unescape(line.substr(2, secondTab - 2));
        auto text = unescape(line.substr(secondTab + 1));
        bool typed = false;
        if (text) {
            switch (type) {
                case Type::Bool:
                    typed = *text == "0" || *text == "1";
                    break;
                case Type::Int:
                    typed = parseNumber<int64_t>(*text).has_value();
                    break;
                case Type::Float:
                    typed = parseNumber<float>(*text).has_value();
                    break;
                case Type::String:
                    typed = true;
                    break;
            }
        }
        if (!key || key->empty() || !typed) {
            valid = false;
            break;
        }
        // When a key occurs twice, the later line wins.
        values[std::move(*key)] = Value{type, std::move(*text)};
    }
    if (!valid) {
        logWarning("settings file {} is damaged; starting from the defaults", file_.string());
        return;
    }
    values_ = std::move(values);
}

bool Settings::write() const {
    if (file_.empty()) {
        return false;  // kept in memory only
    }
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values_) {
        out += static_cast<char>(value.type);
        out += '\t';
        out += escape(key);
        out += '\t';
        out += escape(value.text);
        out += '\n';
    }
    return FileUtils::writeAtomically(file_, out);
}

// The pointer leads into values_ and is good only while the caller holds mutex_; the getters copy
// or convert the text before unlocking.
const Settings::Value* Settings::find(std::string_view key, Type type) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.type == type ? &it->second : nullptr;
}

bool Settings::store(std::string_view key, Type type, std::string text) {
    // load treats an empty key as damage and would drop the whole file, so none may be stored.
    if (key.empty()) {
        return false;
    }
    std::lock_guard lock(mutex_);
    // Replaces the type along with the text: after setBool on a key that held an Int, getInt gives
    // its fallback.
    values_[std::string(key)] = Value{type, std::move(text)};
    return write();
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    std::lock_guard lock(mutex_);
    const Value* value = find(key, Type::Bool);
    return value ? value->text == "1" : fallback;
}

int32_t Settings::getInt(std::string_view key, int32_t fallback) const {
    // No lock here, because getInt64 takes it. A stored 3000000000 does not fit in 32 bits and
    // gives the fallback.
    const int64_t wide = getInt64(key, fallback);
    return wide >= INT32_MIN && wide <= INT32_MAX ? static_cast<int32_t>(wide) : fallback;
}

int64_t Settings::getInt64(std::string_view key, int64_t fallback) const {
    std::lock_guard lock(mutex_);
    const Value* value = find(key, Type::Int);
    return value ? parseNumber<int64_t>(value->text).value_or(fallback) : fallback;
}

float Settings::getFloat(std::string_view key, float fallback) const {
    std::lock_guard lock(mutex_);
    const Value* value = find(key, Type::Float);
    return value ? parseNumber<float>(value->text).value_or(fallback) : fallback;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(mutex_);
    const Value* value = find(key, Type::String);
    return value ? value->text : std::string(fallback);
}

bool Settings::contains(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // Ignores the type, so this can be true for a key whose typed getter gives the fallback.
    return values_.find(key) != values_.end();
}

bool Settings::setBool(std::string_view key, bool value) {
    return store(key, Type::Bool, value ? "1" : "0");
}
bool Settings::setInt(std::string_view key, int32_t value) {
    return setInt64(key, value);
}
bool Settings::setInt64(std::string_view key, int64_t value) {
    return store(key, Type::Int, std::to_string(value));
}
// The shortest text that reads back as the same float.
bool Settings::setFloat(std::string_view key, float value) {
    return store(key, Type::Float, fmt::format("{}", value));
}
bool Settings::setString(std::string_view key, std::string_view value) {
    return store(key, Type::String, std::string(value));
}

bool Settings::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // Nothing changes for a missing key, so it succeeds without writing.
    if (it == values_.end()) {
        return true;
    }
    values_.erase(it);
    return write();
}

}  // namespace eng
