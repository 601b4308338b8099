/*
 * Builds predicates that recognise a screen from the items drawn on it, and reports which expected
 * screens a set of runs did not reach. Each factory returns a closure that owns its path, point or
 * keys and is tested later against a list of items. Text marks look their wording up at test time,
 * and filled ones compare a label with the literal parts of a printf format. The keys built by
 * screenKey share their layout with the prefix and suffix tests in missed, so the two must change
 * together.
 */
#include "ReachableScreens.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "data/text/TextDictionary.h"

namespace reach {
namespace {

using Mark = std::function<bool(const std::vector<driver::ScreenItem>&)>;

bool anyItem(const std::vector<driver::ScreenItem>& items, driver::ScreenItem::Kind kind,
             const std::function<bool(const std::string&)>& matches) {
    return std::any_of(items.begin(), items.end(),
                       [&](const driver::ScreenItem& item) { return item.kind == kind && matches(item.name); });
}

// The wanted text is fetched anew at each test. An empty text matches nothing, so an entry without
// wording cannot be met by a blank label.
Mark label(std::function<const std::string&()> text) {
    return [text = std::move(text)](const std::vector<driver::ScreenItem>& items) {
        const std::string& wanted = text();
        return !wanted.empty() &&
               anyItem(items, driver::ScreenItem::Kind::Label, [&](const std::string& name) { return name == wanted; });
    };
}

}  // namespace

// For a class Foo and scene number 3 the key is "Foo scene 3".
std::string screenKey(const std::string& layerClass, Scene scene) {
    return layerClass + " scene " + std::to_string(sceneNumber(scene));
}

// The path is compared as a suffix, so the item's name may carry leading folders. The centre of
// the sprite's box must lie in the window, so a sprite parked mostly outside it does not count.
Mark image(std::string path) {
    return [path = std::move(path)](const std::vector<driver::ScreenItem>& items) {
        const eng::Rect window{0, 0, kWidth, kHeight};
        return std::any_of(items.begin(), items.end(), [&](const driver::ScreenItem& item) {
            return item.kind == driver::ScreenItem::Kind::Sprite && item.name.ends_with(path) &&
                   window.containsPoint({item.box.midX(), item.box.midY()});
        });
    };
}

// Unlike image(), this asks that the sprite's box cover the given point, wherever its centre is.
Mark imageAt(std::string path, eng::Vec2 point) {
    return [path = std::move(path), point](const std::vector<driver::ScreenItem>& items) {
        // Window pixels count up from the bottom; design points down from the top.
        const eng::Vec2 pixel{point.x, kHeight - point.y};
        return std::any_of(items.begin(), items.end(), [&](const driver::ScreenItem& item) {
            return item.kind == driver::ScreenItem::Kind::Sprite && item.name.ends_with(path) &&
                   item.box.containsPoint(pixel);
        });
    };
}

// The dictionaries are read when the mark is tested: they fill as the client starts.
Mark serverText(std::string key) {
    // The explicit reference return type matters: without it the lambda would return a temporary
    // string and leave label() with a dangling reference.
    return label([key = std::move(key)]() -> const std::string& { return ex_pLanguageDic->text(key); });
}

Mark localText(std::string key) {
    return label([key = std::move(key)]() -> const std::string& { return ex_pLocalLanguageDic->text(key); });
}

namespace {

// The literal pieces of a printf format, in order ("%%" is a per cent sign).
std::vector<std::string> literalPieces(const std::string& format) {
    // Starts with one empty piece, and each conversion opens another, so n conversions give n + 1
    // pieces, some perhaps empty. "Lv %d of %d" gives "Lv ", " of " and "".
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            pieces.back() += format[i];
        } else if (i + 1 < format.size() && format[i + 1] == '%') {
            pieces.back() += '%';
            ++i;
        } else {
            // Flags, width, precision and length, up to the conversion's letter.
            while (i + 1 < format.size() && std::strchr("-+ #0123456789.lhzjt", format[i + 1]) != nullptr) {
                ++i;
            }
            // Steps onto the conversion's letter; the loop's own increment then moves past it.
            ++i;
            pieces.emplace_back();
        }
    }
    return pieces;
}

// Tells whether text could come from the format, with any run of characters, even an empty one,
// standing for a conversion. The type of the conversion is not checked, so "Lv x of y" fits "Lv %d
// of %d" too.
bool fills(const std::string& text, const std::vector<std::string>& pieces) {
    if (pieces.size() == 1) {
        return text == pieces.front();
    }
    // The length test keeps the first and last pieces from sharing characters: for "a%sa" the text
    // "a" both starts and ends rightly, yet is too short.
    if (!text.starts_with(pieces.front()) || !text.ends_with(pieces.back()) ||
        text.size() < pieces.front().size() + pieces.back().size()) {
        return false;
    }
    size_t at = pieces.front().size();
    const size_t end = text.size() - pieces.back().size();
    // Taking the earliest match for each middle piece leaves the most room for the later ones, so
    // no backtracking is needed. With "Lv 3 of 10", at starts at 3 and end is 10; " of " is found
    // at 4 and ends at 8, which fits.
    for (size_t k = 1; k + 1 < pieces.size(); ++k) {
        at = text.find(pieces[k], at);
        if (at == std::string::npos || at + pieces[k].size() > end) {
            return false;
        }
        at += pieces[k].size();
    }
    return true;
}

}  // namespace

bool fillsFormat(std::string_view format, std::string_view shown) {
    return fills(std::string(shown), literalPieces(std::string(format)));
}

Mark filledServerText(std::string key) {
    return filledServerTexts({std::move(key)});
}

Mark filledServerTexts(std::vector<std::string> keys) {
    return [keys = std::move(keys)](const std::vector<driver::ScreenItem>& items) {
        return anyItem(items, driver::ScreenItem::Kind::Label, [&](const std::string& shown) {
            return std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
                const std::string& format = ex_pLanguageDic->text(key);
                // An empty format is skipped because its single empty piece would match an empty
                // label.
                return !format.empty() && fillsFormat(format, shown);
            });
        });
    };
}

// Returns the names of rows that no run met, in table order. Rows with leftOut set are never
// reported.
std::vector<std::string> missed(const std::vector<Row>& rows, const std::vector<Reached>& runs) {
    const auto met = [&](const Row& row) {
        const std::string scene = " scene " + std::to_string(sceneNumber(row.scene));
        return std::any_of(runs.begin(), runs.end(), [&](const Reached& reached) {
            if (row.isPopup()) {
                // A popup is looked up by its exact name, with no scene in the key.
                return reached.contains(row.name);
            }
            if (row.layerClass != nullptr) {
                // Any scene of the layer will do. Ending the prefix with " scene " stops a class
                // Foo from matching a key of FooBar.
                const std::string layer = std::string(row.layerClass) + " scene ";
                return std::any_of(reached.begin(), reached.end(),
                                   [&](const auto& entry) { return entry.first.starts_with(layer); });
            }
            // With no layer class, any layer in the row's scene counts. The suffix includes the
            // word before the number, so scene 1 is not met by "Foo scene 11".
            return std::any_of(reached.begin(), reached.end(),
                               [&](const auto& entry) { return entry.first.ends_with(scene); });
        });
    };
    std::vector<std::string> names;
    for (const Row& row : rows) {
        if (row.leftOut == nullptr && !met(row)) {
            names.emplace_back(row.name);
        }
    }
    return names;
}

}  // namespace reach
