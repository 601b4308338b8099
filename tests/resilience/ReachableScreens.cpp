#include "ReachableScreens.h"

#include <algorithm>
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

Mark label(std::function<const std::string&()> text) {
    return [text = std::move(text)](const std::vector<driver::ScreenItem>& items) {
        const std::string& wanted = text();
        return !wanted.empty() &&
               anyItem(items, driver::ScreenItem::Kind::Label, [&](const std::string& name) { return name == wanted; });
    };
}

// Whether the shown text is the format with each of its "%s" and "%d" replaced by some text.
bool formattedFrom(const std::string& format, const std::string& shown) {
    std::vector<std::string> pieces{""};
    for (size_t at = 0; at < format.size(); ++at) {
        if (format[at] == '%' && at + 1 < format.size() && (format[at + 1] == 's' || format[at + 1] == 'd')) {
            pieces.emplace_back();
            ++at;
        } else {
            pieces.back() += format[at];
        }
    }
    if (pieces.size() == 1) {
        return shown == format;
    }
    if (!shown.starts_with(pieces.front()) || shown.size() < pieces.front().size() + pieces.back().size() ||
        !shown.ends_with(pieces.back())) {
        return false;
    }
    size_t from = pieces.front().size();
    const size_t end = shown.size() - pieces.back().size();
    for (size_t k = 1; k + 1 < pieces.size(); ++k) {
        const size_t found = shown.find(pieces[k], from);
        if (found == std::string::npos || found + pieces[k].size() > end) {
            return false;
        }
        from = found + pieces[k].size();
    }
    return true;
}

}  // namespace

std::function<bool(const std::vector<driver::ScreenItem>&)> formattedServerText(std::vector<std::string> keys) {
    return [keys = std::move(keys)](const std::vector<driver::ScreenItem>& items) {
        return anyItem(items, driver::ScreenItem::Kind::Label, [&](const std::string& shown) {
            return std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
                const std::string& format = ex_pLanguageDic->text(key);
                return !format.empty() && formattedFrom(format, shown);
            });
        });
    };
}

std::string screenKey(const std::string& layerClass, Scene scene) {
    return layerClass + " scene " + std::to_string(sceneNumber(scene));
}

Mark image(std::string path) {
    return [path = std::move(path)](const std::vector<driver::ScreenItem>& items) {
        const eng::Rect window{0, 0, kWidth, kHeight};
        return std::any_of(items.begin(), items.end(), [&](const driver::ScreenItem& item) {
            return item.kind == driver::ScreenItem::Kind::Sprite && item.name.ends_with(path) &&
                   window.containsPoint({item.box.midX(), item.box.midY()});
        });
    };
}

// The dictionaries are read when the mark is tested: they fill as the client starts.
Mark serverText(std::string key) {
    return label([key = std::move(key)]() -> const std::string& { return ex_pLanguageDic->text(key); });
}

Mark localText(std::string key) {
    return label([key = std::move(key)]() -> const std::string& { return ex_pLocalLanguageDic->text(key); });
}

std::vector<std::string> missed(const std::vector<Row>& rows, const std::vector<Reached>& runs) {
    const auto met = [&](const Row& row) {
        const std::string scene = " scene " + std::to_string(sceneNumber(row.scene));
        return std::any_of(runs.begin(), runs.end(), [&](const Reached& reached) {
            if (row.isPopup()) {
                return reached.contains(row.name);
            }
            if (row.layerClass != nullptr) {
                const std::string layer = std::string(row.layerClass) + " scene ";
                return std::any_of(reached.begin(), reached.end(),
                                   [&](const auto& entry) { return entry.first.starts_with(layer); });
            }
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
