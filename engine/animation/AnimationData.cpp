#include "engine/animation/AnimationData.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace eng {
namespace {

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        if (i > start) {
            out.push_back(line.substr(start, i - start));
        }
    }
    return out;
}

template <typename T>
std::optional<T> number(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// One parse: the statements in order, with the section and layer being filled.
class Reader {
  public:
    std::optional<std::string> statement(const std::vector<std::string_view>& w) {
        const std::string_view word = w[0];
        if (!versionSeen_) {
            if (word != "sam" || w.size() != 2 || w[1] != "1") {
                return "the file must start with \"sam 1\"";
            }
            versionSeen_ = true;
            return std::nullopt;
        }
        if (word == "size") {
            return size(w);
        }
        if (word == "sheet") {
            return sheet(w);
        }
        if (word == "section") {
            return section(w);
        }
        if (word == "layer") {
            return layer(w);
        }
        if (word == "key") {
            return key(w);
        }
        return fmt::format("unknown statement '{}'", word);
    }

    std::optional<std::string> finish() {
        if (!versionSeen_) {
            return "the file must start with \"sam 1\"";
        }
        return endSection();
    }

    AnimationData data;

  private:
    std::optional<std::string> size(const std::vector<std::string_view>& w) {
        const auto width = w.size() == 3 ? number<float>(w[1]) : std::nullopt;
        const auto height = w.size() == 3 ? number<float>(w[2]) : std::nullopt;
        if (!width || !height || *width < 0 || *height < 0) {
            return "size takes a width and a height, not negative";
        }
        data.size = {*width, *height};
        return std::nullopt;
    }

    std::optional<std::string> sheet(const std::vector<std::string_view>& w) {
        if (!data.sections.empty() || open_) {
            return "sheets come before the first section";
        }
        if (w.size() != 6) {
            return "sheet takes a path, a cell width and height, columns and rows";
        }
        AnimationSheet sheet{std::string(w[1])};
        const auto cw = number<int>(w[2]), ch = number<int>(w[3]), columns = number<int>(w[4]),
                   rows = number<int>(w[5]);
        if (!cw || !ch || !columns || !rows || *cw < 1 || *ch < 1 || *columns < 1 || *rows < 1) {
            return "a sheet's cell size, columns and rows are whole numbers from 1";
        }
        sheet.cellWidth = *cw;
        sheet.cellHeight = *ch;
        sheet.columns = *columns;
        sheet.rows = *rows;
        data.sheets.push_back(std::move(sheet));
        return std::nullopt;
    }

    std::optional<std::string> section(const std::vector<std::string_view>& w) {
        if (auto bad = endSection()) {
            return bad;
        }
        if (data.sheets.empty()) {
            return "a sheet must come before the first section";
        }
        const auto duration = w.size() == 3 ? number<float>(w[2]) : std::nullopt;
        if (!duration || *duration < 0) {
            return "section takes a name and a length in seconds";
        }
        if (data.section(w[1])) {
            return fmt::format("section '{}' appears twice", w[1]);
        }
        current_ = AnimationSection{std::string(w[1]), *duration, {}};
        open_ = true;
        return std::nullopt;
    }

    std::optional<std::string> layer(const std::vector<std::string_view>& w) {
        if (!open_) {
            return "a layer belongs to a section";
        }
        const auto sheet = w.size() == 1 ? std::optional<int>(0) : w.size() == 2 ? number<int>(w[1]) : std::nullopt;
        if (!sheet || *sheet < 0 || *sheet >= static_cast<int>(data.sheets.size())) {
            return "layer takes the number of a sheet given above";
        }
        if (auto bad = checkLayer()) {
            return bad;
        }
        current_.layers.push_back(AnimationLayer{*sheet, {}});
        return std::nullopt;
    }

    std::optional<std::string> key(const std::vector<std::string_view>& w) {
        if (!open_) {
            return "a key belongs to a section";
        }
        if (current_.layers.empty()) {
            current_.layers.push_back(AnimationLayer{});
        }
        auto& keys = current_.layers.back().keys;
        AnimationKey key = keys.empty() ? AnimationKey{} : keys.back();
        const auto time = w.size() >= 2 ? number<float>(w[1]) : std::nullopt;
        if (!time || *time < 0) {
            return "key takes a time in seconds first";
        }
        if (!keys.empty() && *time < keys.back().time) {
            return "keys must come in rising time order";
        }
        key.time = *time;
        for (std::size_t i = 2; i < w.size(); ++i) {
            const auto equals = w[i].find('=');
            if (equals == std::string_view::npos) {
                return fmt::format("'{}' is not field=value", w[i]);
            }
            const auto field = w[i].substr(0, equals);
            const auto text = w[i].substr(equals + 1);
            if (field == "cell") {
                const auto cell = number<int>(text);
                if (!cell || *cell < 0) {
                    return "cell is a whole number from 0";
                }
                key.cell = *cell;
                continue;
            }
            const auto value = number<float>(text);
            if (!value) {
                return fmt::format("'{}' is not a number", text);
            }
            if (field == "x") {
                key.x = *value;
            } else if (field == "y") {
                key.y = *value;
            } else if (field == "sx") {
                key.scaleX = *value;
            } else if (field == "sy") {
                key.scaleY = *value;
            } else if (field == "rotation") {
                key.rotation = *value;
            } else if (field == "alpha") {
                key.alpha = std::clamp(*value, 0.0f, 1.0f);
            } else {
                return fmt::format("unknown field '{}'", field);
            }
        }
        keys.push_back(key);
        return std::nullopt;
    }

    std::optional<std::string> checkLayer() const {
        if (!current_.layers.empty() && current_.layers.back().keys.empty()) {
            return "a layer needs at least one key";
        }
        return std::nullopt;
    }

    std::optional<std::string> endSection() {
        if (!open_) {
            return std::nullopt;
        }
        if (auto bad = checkLayer()) {
            return bad;
        }
        for (const auto& layer : current_.layers) {
            if (layer.keys.back().time > current_.duration + 1e-4f) {
                return fmt::format("section '{}' has keys after its end", current_.name);
            }
        }
        data.sections.push_back(std::move(current_));
        open_ = false;
        return std::nullopt;
    }

    bool versionSeen_ = false;
    bool open_ = false;
    AnimationSection current_;
};

}  // namespace

AnimationKey AnimationLayer::sample(float t) const {
    if (keys.empty()) {
        return {};
    }
    if (t <= keys.front().time) {
        return keys.front();
    }
    if (t >= keys.back().time) {
        return keys.back();
    }
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float time, const AnimationKey& key) { return time < key.time; });
    const AnimationKey& a = *(next - 1);
    const AnimationKey& b = *next;
    const float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
    AnimationKey key = a;
    key.time = t;
    key.x = lerp(a.x, b.x, u);
    key.y = lerp(a.y, b.y, u);
    key.scaleX = lerp(a.scaleX, b.scaleX, u);
    key.scaleY = lerp(a.scaleY, b.scaleY, u);
    key.rotation = lerp(a.rotation, b.rotation, u);
    key.alpha = lerp(a.alpha, b.alpha, u);
    return key;
}

Rect AnimationSheet::cellRect(int cell) const {
    const int index = cellCount() > 0 ? ((cell % cellCount()) + cellCount()) % cellCount() : 0;
    return {{static_cast<float>((index % columns) * cellWidth), static_cast<float>((index / columns) * cellHeight)},
            {static_cast<float>(cellWidth), static_cast<float>(cellHeight)}};
}

const AnimationSection* AnimationData::section(std::string_view name) const {
    for (const auto& section : sections) {
        if (section.name == name) {
            return &section;
        }
    }
    return nullptr;
}

std::optional<AnimationData> parseAnimation(std::string_view text, AnimationParseError* error) {
    Reader reader;
    int number = 0;
    std::size_t start = 0;
    auto fail = [&](int line, std::string reason) -> std::optional<AnimationData> {
        if (error) {
            *error = {line, std::move(reason)};
        }
        return std::nullopt;
    };
    while (start < text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto w = words(line);
        if (w.empty() || w[0].front() == '#') {
            continue;
        }
        if (auto bad = reader.statement(w)) {
            return fail(number, std::move(*bad));
        }
    }
    if (auto bad = reader.finish()) {
        return fail(number, std::move(*bad));
    }
    return std::move(reader.data);
}

}  // namespace eng
