/*
 * Reads an asset list line by line into AssetLine records and collects a reason for each line it
 * turns down. parseAssetList strips comments, tokenize splits the words, checkPath vets the path,
 * and parseBody fills in the record, calling checkOptions and checkSections for the values. Most
 * option values are only checked here and stay in the record as text, to be split again later
 * through option, listOption, parseSpot or parseBox. Output paths are compared across the whole
 * list once a line has parsed, since a numbered line can stand for many files.
 */
#include "tools/AssetList.h"

#include <algorithm>
#include <charconv>
#include <set>

#include <fmt/format.h>

#include "tools/Palette.h"

namespace tools {
namespace {

// Limits the side of a cell, the side of the whole sheet, and each number in a box or spot.
constexpr int kMaxSide = 4096;
// Limits both a single FROM-TO range and the total count that numbers= may give.
constexpr int kMaxFamily = 1000;
constexpr double kMaxSoundSeconds = 60;

// The option names accepted on a line of any kind; checkOptions turns down the rest. A new option
// has to be added here before a list can use it. parseBody further limits sections and offset to
// animations, and ties numbers to a %d in the path.
const std::set<std::string_view>& knownOptions() {
    static const std::set<std::string_view> names{
        "alpha", "back",    "chars",  "family",  "half",     "hole",  "inset", "label",    "labels",
        "mark",  "numbers", "offset", "picture", "pictures", "pitch", "scene", "sections", "shape",
        "spots", "text",    "texts",  "tone",    "tones",    "trees", "wells",
    };
    return names;
}

bool hasSuffix(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text, so "12px", "+5", an empty text and a value too large
    // for int all give nullopt. A leading minus is accepted, and callers that need a range test it
    // themselves.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// X:Y in whole pixels, either of them negative.
std::optional<std::pair<int, int>> parseOffset(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const auto x = parseInt(text.substr(0, colon));
    const auto y = parseInt(text.substr(colon + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return std::pair{*x, *y};
}

// Reads "0.2s" as 0.2 and insists on the unit. Callers holding a bare number, such as a section
// length or a pitch, append the "s" themselves to reuse this parser. The range is left to them as
// well.
std::optional<double> parseSeconds(std::string_view text) {
    if (!hasSuffix(text, "s")) {
        return std::nullopt;
    }
    text.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "WxH" with both sides in 1..kMaxSide.
std::optional<std::pair<int, int>> parsePair(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto a = parseInt(text.substr(0, x));
    const auto b = parseInt(text.substr(x + 1));
    if (!a || !b) {
        return std::nullopt;
    }
    return std::pair{*a, *b};
}

// Splits on blanks; a value may be quoted ("two words") after an '='.
std::optional<std::vector<std::string>> tokenize(std::string_view text, std::string& reason) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        std::string token;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
            // A quoted stretch loses its quotes and keeps its blanks, and whatever touches it
            // joins the same token: text="two words" becomes text=two words. Because the quotes
            // are gone afterwards, later steps can't tell a quoted value from a plain one.
            if (text[i] == '"') {
                const auto close = text.find('"', i + 1);
                if (close == std::string_view::npos) {
                    reason = "unclosed quote";
                    return std::nullopt;
                }
                token.append(text.substr(i + 1, close - i - 1));
                i = close + 1;
                continue;
            }
            token.push_back(text[i++]);
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// A relative path of plain characters that stays inside the output folder.
std::optional<std::string> checkPath(std::string_view path) {
    // The returned string is the complaint, and nullopt means the path passed. checkSections,
    // checkOptions and parseBody follow the same convention.
    if (path.empty() || path.front() == '/') {
        return "the path must be relative";
    }
    for (const char c : path) {
        // '%' passes here because a family path contains %d; parseBody later turns down any other
        // use of it.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.' || c == '/' || c == '%';
        if (!plain) {
            return fmt::format("the path has the character '{}'; use letters, digits, '_', '-', '.' and '/'", c);
        }
    }
    std::size_t start = 0;
    // Runs once more when start equals the size, so a trailing slash is seen as an empty last
    // part: "a/" splits into "a" and "". The other splitting loops that test with <= treat a
    // trailing comma the same way.
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return "the path has an empty, '.' or '..' part";
        }
        start = end + 1;
    }
    return std::nullopt;
}

// Expands a comma list of numbers and ranges in the order written: "1-3,7" gives 1, 2, 3, 7.
// Repeats are kept here and surface in parseAssetList as a repeated output path.
std::optional<std::vector<int>> parseNumbers(std::string_view text) {
    std::vector<int> numbers;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = std::min(text.find(',', start), text.size());
        const auto item = text.substr(start, end - start);
        // The search starts at the second character so that a leading minus stays with its number:
        // "-2-1" is the range from -2 to 1.
        const auto dash = item.find('-', 1);
        if (dash == std::string_view::npos) {
            const auto n = parseInt(item);
            if (!n) {
                return std::nullopt;
            }
            numbers.push_back(*n);
        } else {
            const auto from = parseInt(item.substr(0, dash));
            const auto to = parseInt(item.substr(dash + 1));
            // The width is tested before the range is expanded, so 1-2000000000 is refused without
            // filling the vector. 1-1000 differs by 999 and just fits.
            if (!from || !to || *to < *from || *to - *from >= kMaxFamily) {
                return std::nullopt;
            }
            for (int n = *from; n <= *to; ++n) {
                numbers.push_back(n);
            }
        }
        start = end + 1;
    }
    // Several ranges may each fit and still exceed the limit together, hence the second test on
    // the total.
    if (numbers.empty() || numbers.size() > kMaxFamily) {
        return std::nullopt;
    }
    return numbers;
}

bool contains(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string joined(const std::vector<std::string_view>& names) {
    return fmt::format("{}", fmt::join(names, ", "));
}

// Checks "name:motion:seconds,..." of an animation line.
std::optional<std::string> checkSections(std::string_view text, int cells) {
    std::size_t start = 0;
    std::set<std::string, std::less<>> seen;
    while (start <= text.size()) {
        const auto end = std::min(text.find(',', start), text.size());
        const auto item = text.substr(start, end - start);
        const auto first = item.find(':');
        // A missing first colon is carried over as npos, so the one test below covers both missing
        // colons.
        const auto second = first == std::string_view::npos ? first : item.find(':', first + 1);
        if (second == std::string_view::npos) {
            return fmt::format("section '{}' is not name:motion:seconds[:cell]", item);
        }
        const auto third = item.find(':', second + 1);
        const auto name = item.substr(0, first);
        const auto motion = item.substr(first + 1, second - first - 1);
        // If there is no third colon, substr cuts the oversized count to the end of the item.
        const auto seconds = parseSeconds(std::string(item.substr(second + 1, third - second - 1)) + "s");
        if (third != std::string_view::npos) {
            const auto cell = parseInt(item.substr(third + 1));
            // Cells count from 0, so a sheet of 8 cells accepts 0 to 7. Text after a fourth colon
            // ends up in this number and makes it fail.
            if (!cell || *cell < 0 || *cell >= cells) {
                return fmt::format("section '{}' names a cell outside the sheet's {} cells", name, cells);
            }
        }
        // The insertion doubles as the test for repeats, so a name may occur once per line.
        if (name.empty() || !seen.insert(std::string(name)).second) {
            return fmt::format("section name '{}' is empty or repeated", name);
        }
        if (!contains(motions(), motion)) {
            return fmt::format("unknown motion '{}' (known: {})", motion, joined(motions()));
        }
        if (!seconds || *seconds <= 0 || *seconds > 60) {
            return fmt::format("section '{}' needs a length in seconds above 0 and up to 60", name);
        }
        start = end + 1;
    }
    return std::nullopt;
}

// Checks the options whose rules don't depend on the kind of line. It must run after the size and
// look are known, because the digits test uses both. The first problem found is returned.
std::optional<std::string> checkOptions(const AssetLine& line) {
    for (const auto& [name, value] : line.options) {
        if (!knownOptions().contains(name)) {
            return fmt::format("unknown option '{}'", name);
        }
        // Once this loop has passed, an empty result from option() without a fallback means that
        // the option is absent, which parseBody relies on for sections.
        if (value.empty()) {
            return fmt::format("option '{}' has no value", name);
        }
    }
    // The single tone joins the list so that both spellings go through one check. An absent list
    // option gives no items, so the loops over tones, spots and wells need no test for presence.
    std::vector<std::string> tones = line.listOption("tones");
    if (line.options.contains("tone")) {
        tones.push_back(line.option("tone"));
    }
    for (const auto& tone : tones) {
        if (!toneNamed(tone)) {
            return fmt::format("unknown tone '{}' (known: {})", tone, joined(toneNames()));
        }
    }
    if (const auto alpha = line.options.find("alpha"); alpha != line.options.end()) {
        const auto value = parseInt(alpha->second);
        if (!value || *value < 0 || *value > 100) {
            return "alpha is a percentage from 0 to 100";
        }
    }
    if (const auto inset = line.options.find("inset"); inset != line.options.end()) {
        const auto value = parseInt(inset->second);
        if (!value || *value < 0 || *value > 90) {
            return "inset is a percentage from 0 to 90";
        }
    }
    if (const auto pitch = line.options.find("pitch"); pitch != line.options.end()) {
        // A pitch is a plain factor such as 1.5; the added "s" only satisfies parseSeconds.
        const auto value = parseSeconds(pitch->second + "s");
        if (!value || *value < 0.25 || *value > 4) {
            return "pitch is a factor from 0.25 to 4";
        }
    }
    if (const auto trees = line.options.find("trees"); trees != line.options.end()) {
        const auto value = parseInt(trees->second);
        if (!value || *value < 0 || *value > 200) {
            return "trees is a count from 0 to 200";
        }
    }
    for (const auto& spot : line.listOption("spots")) {
        if (!parseSpot(spot)) {
            return fmt::format("spot '{}' is not PICTURE@X:Y:SIZE", spot);
        }
    }
    if (line.options.contains("hole") && !parseBox(line.option("hole"))) {
        return "hole is X:Y:W:H in whole pixels";
    }
    for (const auto& well : line.listOption("wells")) {
        if (!parseBox(well)) {
            return fmt::format("well '{}' is not X:Y:W:H in whole pixels", well);
        }
    }
    if (line.look == "digits") {
        const auto chars = splitCodePoints(line.option("chars"));
        if (chars.empty()) {
            return "a digit sheet needs chars=";
        }
        // Each glyph takes one cell, so chars=0123456789 fits a sheet of 10x1 or 5x2. The count is
        // in code points, not bytes, so a glyph outside ASCII still counts as one.
        if (static_cast<int>(chars.size()) != line.cellCount()) {
            return fmt::format("chars= has {} glyphs but the sheet has {} cells", chars.size(), line.cellCount());
        }
    }
    return std::nullopt;
}

// Parses everything after the path. Returns the reason when the line is bad.
std::optional<std::string> parseBody(AssetLine& line, const std::vector<std::string>& tokens) {
    // Token 0 is the path, so the words after it start at 1.
    std::size_t next = 1;
    // Hands out the next positional word, or nullopt at the first token with an '='. Size, grid,
    // length and look must therefore come before the options; a plain word further on is reported
    // by the option loop.
    auto take = [&]() -> std::optional<std::string_view> {
        if (next < tokens.size() && tokens[next].find('=') == std::string::npos) {
            return tokens[next++];
        }
        return std::nullopt;
    };

    const std::string_view path = tokens[0];
    if (hasSuffix(path, ".png") || hasSuffix(path, ".jpg")) {
        line.kind = AssetKind::Image;
    } else if (hasSuffix(path, ".sam")) {
        line.kind = AssetKind::Animation;
    } else if (hasSuffix(path, ".ttf") || hasSuffix(path, ".TTF") || hasSuffix(path, ".TTF.mp3") ||
               hasSuffix(path, ".ttc")) {
        // The game's font is packed under a name ending in .mp3, so fonts are told apart first.
        line.kind = AssetKind::Font;
    } else if (hasSuffix(path, ".wav") || hasSuffix(path, ".mp3") || hasSuffix(path, ".ogg")) {
        line.kind = AssetKind::Sound;
    } else {
        return "the path must end in .png, .jpg, .sam, .wav, .mp3, .ogg, .ttf or .ttc";
    }

    if (line.kind == AssetKind::Image || line.kind == AssetKind::Animation) {
        const auto size = take();
        const auto cell = size ? parsePair(*size) : std::nullopt;
        // parsePair only reads the two numbers, so their range is tested here.
        if (!cell || cell->first < 1 || cell->second < 1 || cell->first > kMaxSide || cell->second > kMaxSide) {
            return fmt::format("expected a cell size WxH from 1x1 to {0}x{0}", kMaxSide);
        }
        line.cellWidth = cell->first;
        line.cellHeight = cell->second;
        auto look = take();
        // The grid is optional, so the word after the size is tried as WxH first and taken as the
        // look if that fails. "64x64 4x2 digits" gives 4 columns and 2 rows, an image of 256x128;
        // without a grid both stay at 1.
        if (look && parsePair(*look)) {
            const auto cells = parsePair(*look);
            // The limit applies to the whole sheet: with cells 64 wide, 64 columns make exactly
            // 4096 and pass, while 65 make 4160 and fail.
            if (cells->first < 1 || cells->second < 1 || cells->first * line.cellWidth > kMaxSide ||
                cells->second * line.cellHeight > kMaxSide) {
                return fmt::format("the cells make an image larger than {0}x{0}", kMaxSide);
            }
            line.columns = cells->first;
            line.rows = cells->second;
            look = take();
        }
        if (!look) {
            return fmt::format("expected a look (one of: {})", joined(imageLooks()));
        }
        if (!contains(imageLooks(), *look)) {
            return fmt::format("unknown look '{}' (known: {})", *look, joined(imageLooks()));
        }
        line.look = *look;
    } else if (line.kind == AssetKind::Sound) {
        const auto length = take();
        const auto seconds = length ? parseSeconds(*length) : std::nullopt;
        if (!seconds || *seconds <= 0 || *seconds > kMaxSoundSeconds) {
            return fmt::format("expected a length such as 0.2s, above 0 and up to {}s", kMaxSoundSeconds);
        }
        line.seconds = *seconds;
        const auto look = take();
        if (!look || !contains(soundLooks(), *look)) {
            return fmt::format("expected a sound (one of: {})", joined(soundLooks()));
        }
        line.look = *look;
    } else {
        const auto look = take();
        if (!look || *look != "font") {
            return "a font line reads: PATH font [family=NAME]";
        }
        line.look = *look;
    }

    for (; next < tokens.size(); ++next) {
        const auto& token = tokens[next];
        // Splits at the first '=', so a value may contain more of them: text=a=b stores "a=b".
        const auto equals = token.find('=');
        if (equals == std::string::npos) {
            return fmt::format("unexpected word '{}'; options are name=value", token);
        }
        // emplace leaves an existing entry alone and reports it, so a second value is refused
        // instead of silently replacing the first.
        if (!line.options.emplace(token.substr(0, equals), token.substr(equals + 1)).second) {
            return fmt::format("option '{}' is given twice", token.substr(0, equals));
        }
    }
    if (const auto bad = checkOptions(line)) {
        return bad;
    }

    const bool family = path.find("%d") != std::string_view::npos;
    // Both or neither: without numbers a %d would have nothing to stand for, and without %d all
    // members would share one path.
    if (family != line.options.contains("numbers")) {
        return "a path with %d needs numbers=FROM-TO (and numbers= needs a %d in the path)";
    }
    if (family) {
        // outputPath replaces only the first %d, so a second one would be left in the file name.
        // Counting '%' also catches a stray one beside a valid %d.
        if (path.find("%d") != path.rfind("%d") || std::count(path.begin(), path.end(), '%') != 1) {
            return "a path holds at most one %d";
        }
        const auto numbers = parseNumbers(line.option("numbers"));
        if (!numbers) {
            return fmt::format("numbers= takes FROM-TO or a comma list of up to {} whole numbers", kMaxFamily);
        }
        line.numbers = *numbers;
    } else if (path.find('%') != std::string_view::npos) {
        return "a '%' in a path is allowed only as %d";
    }
    if (line.kind == AssetKind::Animation) {
        const auto sections = line.option("sections");
        if (sections.empty()) {
            return "an animation needs sections=name:motion:seconds[:cell],...";
        }
        // Needs the final cell count, so the grid has to be read before this point.
        if (const auto bad = checkSections(sections, line.cellCount())) {
            return bad;
        }
        if (line.options.contains("offset") && !parseOffset(line.option("offset"))) {
            return "offset is X:Y in whole pixels";
        }
    } else if (line.options.contains("sections")) {
        return "sections= belongs to .sam lines only";
    } else if (line.options.contains("offset")) {
        return "offset= belongs to .sam lines only";
    }
    return std::nullopt;
}

}  // namespace

// The last '@' separates the picture from its place, so the name itself may contain one. A name is
// required and the size must be at least 1.
std::optional<Spot> parseSpot(std::string_view text) {
    const auto at = text.rfind('@');
    if (at == std::string_view::npos || at == 0) {
        return std::nullopt;
    }
    // Borrows parseBox by adding a fourth field: "star@10:20:32" is read as the box "10:20:32:0",
    // and its width becomes the size. Position and size thus share the limits of a box, 0 to
    // kMaxSide.
    const auto box = parseBox(std::string(text.substr(at + 1)) + ":0");
    if (!box || box->w < 1) {
        return std::nullopt;
    }
    return Spot{std::string(text.substr(0, at)), box->x, box->y, box->w};
}

std::optional<Box> parseBox(std::string_view text) {
    int values[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        // The last field takes all the remaining text, so a fifth number makes parseInt fail
        // instead of being ignored. With fewer than four fields the search finds no colon and the
        // box is refused.
        const auto end = i == 3 ? text.size() : text.find(':', start);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const auto value = parseInt(text.substr(start, end - start));
        // Zero is allowed for any field, width and height included; parseSpot adds its own
        // minimum. Negative values are refused, unlike in offset=.
        if (!value || *value < 0 || *value > kMaxSide) {
            return std::nullopt;
        }
        values[i] = *value;
        start = end + 1;
    }
    return Box{values[0], values[1], values[2], values[3]};
}

// For the path "art/coin_%d.png" and numbers 1, 2, 3, index 1 gives "art/coin_2.png". A single
// file ignores the index; in a family, at() throws when it is out of range. The path must contain
// %d whenever numbers is filled, which parseBody ensures.
std::string AssetLine::outputPath(std::size_t index) const {
    if (numbers.empty()) {
        return path;
    }
    const auto at = path.find("%d");
    return path.substr(0, at) + std::to_string(numbers.at(index)) + path.substr(at + 2);
}

// The fallback is used only when the option is absent, never for an empty value.
std::string AssetLine::option(std::string_view name, std::string_view fallback) const {
    const auto found = options.find(name);
    return found == options.end() ? std::string(fallback) : found->second;
}

std::vector<std::string> AssetLine::listOption(std::string_view name) const {
    std::vector<std::string> items;
    const auto text = option(name);
    std::size_t start = 0;
    // The emptiness test keeps an absent option from producing one empty item. Within a present
    // option empty items are kept, so "a,,b" gives three and the checks get to see the gap.
    while (!text.empty() && start <= text.size()) {
        const auto end = std::min(text.find(',', start), text.size());
        items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

std::string ListError::text() const {
    return fmt::format("{}:{}: {}", file, line, reason);
}

// Each line is handled on its own, so a bad one adds an error and the loop goes on. Paths are
// compared within this one list only.
AssetList parseAssetList(std::string_view fileName, std::string_view text) {
    AssetList list;
    std::set<std::string, std::less<>> paths;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        std::string_view raw = text.substr(start, end - start);
        // Moves on before any of the continues below, so that a skipped line can't be read again.
        start = end + 1;
        // Blank and comment lines count too, which keeps the numbers in messages equal to those in
        // the file.
        ++number;
        // Drops the carriage return of a Windows line ending, which would otherwise stick to the
        // last word.
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        // A '#' at the start or after a blank begins a comment.
        if (const auto hash = raw.find(" #"); hash != std::string_view::npos) {
            raw = raw.substr(0, hash);
        }
        const auto first = raw.find_first_not_of(" \t");
        if (first == std::string_view::npos || raw[first] == '#') {
            continue;
        }
        auto fail = [&](std::string reason) {
            list.errors.push_back({std::string(fileName), number, std::move(reason)});
        };
        std::string reason;
        const auto tokens = tokenize(raw, reason);
        if (!tokens) {
            fail(reason);
            continue;
        }
        AssetLine line;
        line.file = fileName;
        line.line = number;
        // There is at least one token, because lines of nothing but blanks were skipped above and
        // tokenize splits on the same two characters.
        line.path = (*tokens)[0];
        if (const auto bad = checkPath(line.path)) {
            fail(*bad);
            continue;
        }
        if (const auto bad = parseBody(line, *tokens)) {
            fail(*bad);
            continue;
        }
        bool repeated = false;
        // Every member claims its path, so a family clashes with a single file of the same name,
        // and numbers=1,1 clashes with itself. The first clash ends the loop, which keeps it to
        // one error per line.
        for (std::size_t i = 0; i < line.memberCount(); ++i) {
            if (!paths.insert(line.outputPath(i)).second) {
                fail(fmt::format("'{}' is already made by an earlier line", line.outputPath(i)));
                repeated = true;
                break;
            }
        }
        if (!repeated) {
            list.lines.push_back(std::move(line));
        }
    }
    return list;
}

// Used for both image and animation lines. A name here must not read as WxH, since parseBody would
// take it for the grid.
const std::vector<std::string_view>& imageLooks() {
    static const std::vector<std::string_view> looks{
        "panel", "button", "bar",   "landscape", "icon",   "picture", "digits", "shade", "glow",  "plate",
        "frame", "star",   "cloud", "spinner",   "shadow", "fill",    "banner", "gauge", "title",
    };
    return looks;
}

const std::vector<std::string_view>& soundLooks() {
    static const std::vector<std::string_view> looks{"click", "chime",   "coin",  "whoosh",
                                                     "hit",   "fanfare", "error", "music"};
    return looks;
}

// Each name except hold has its own branch in poseAt; hold keeps the default pose. A name added
// here without a branch would pass the checks and stand still in the same way.
const std::vector<std::string_view>& motions() {
    static const std::vector<std::string_view> names{"bob",  "swing",  "flash", "walk", "spin", "pulse",
                                                     "rise", "appear", "fade",  "hold", "fly"};
    return names;
}

std::vector<std::string> splitCodePoints(std::string_view text) {
    std::vector<std::string> points;
    std::size_t i = 0;
    while (i < text.size()) {
        // Made unsigned because plain char may be signed, and bytes from 0x80 up would then
        // compare as negative and look like ASCII.
        const auto lead = static_cast<unsigned char>(text[i]);
        // The first byte of a UTF-8 sequence tells its length: '7' takes one byte, and '€' starts
        // with 0xE2 and takes three. A sequence cut off at the end of the text gives a shorter
        // last item, as substr stops there.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        points.emplace_back(text.substr(i, length));
        i += length;
    }
    return points;
}

}  // namespace tools
