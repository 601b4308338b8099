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

}  // namespace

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
