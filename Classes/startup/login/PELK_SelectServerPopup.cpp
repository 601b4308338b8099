/*
 * Builds a window over the login screen with a close button and a draggable list of the areas in
 * ex_PelkServerList, and reports a press to its delegate. Two button sets share the touches: one
 * holds the close button, the other the rows inside the list's content. The set that accepts the
 * start of a touch is remembered in tracking_ and receives the rest of that touch. A row is known
 * only by its index in the shared list, so the list must keep its order while the window is open.
 */
#include "startup/login/PELK_SelectServerPopup.h"

#include <cmath>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "network/gate/PelkNetwork.h"

namespace {

// Position and size are in design units; init and buildRows convert them to window pixels.
constexpr eng::Vec2 kListTopLeft{190, 128};
constexpr eng::Size kListSize{700, 270};
constexpr float kFontSize = 17;
constexpr eng::Color3B kWhite{255, 255, 255};

struct StatusText {
    const char* key;
    eng::Color3B color;
};

// The tag of an area ("status2") and its state ("status1"), 1 to 4; anything else shows nothing.
constexpr StatusText kTags[] = {
    {"pelk_001", {80, 180, 50}}, {"pelk_002", {250, 120, 0}}, {"pelk_003", {240, 200, 0}}, {"pelk_004", {190, 10, 10}}};
// State 1, the value at which the login screen refuses an area, shows pelk_005.
constexpr StatusText kStates[] = {{"pelk_005", {190, 10, 10}},
                                  {"pelk_006", {0, 170, 250}},
                                  {"pelk_007", {190, 80, 180}},
                                  {"pelk_008", {240, 200, 0}}};

// Values start at 1 and the table at 0, so 2 reads table[1]; 0 or 5 gives a null key, which
// buildRows turns into an empty label. The parameter's type admits only tables of exactly four
// entries, which keeps the range check true.
StatusText statusText(const StatusText (&table)[4], std::int32_t value) {
    if (value >= 1 && value <= 4) {
        return table[value - 1];
    }
    return {nullptr, kWhite};
}

}  // namespace

// The delegate is kept as a plain pointer and not owned, so it has to stay alive for as long as
// the popup can report to it.
eng::RefPtr<PELK_SelectServerPopup> PELK_SelectServerPopup::create(PELK_SelectServerPopupDelegate* delegate) {
    auto popup = eng::makeRef<PELK_SelectServerPopup>();
    return popup->init(delegate) ? popup : nullptr;
}

bool PELK_SelectServerPopup::init(PELK_SelectServerPopupDelegate* delegate) {
    delegate_ = delegate;
    if (eng::Sprite* backdrop = ui::addSprite(*this, "Common/common_chat_window_back.png", {.at = {400, 240}})) {
        backdrop->setScale(ui::nodeScale(8), ui::nodeScale(4.8f));
    }
    ui::addSprite(*this, "Game/pelk_selectserver_bg.png", {.at = {400, 240}});
    buttons_ = std::make_unique<ButtonSet>(*this, ButtonSet::Options{.claimsMiss = false});
    buttons_->add("Common/common_close_button.png", {.at = {644, 82}, .tag = kCloseTag},
                  [this](int tag) { closeButtonTouched(tag); });

    list_ = XBaseScrollLayerExt::scrollNode({{0, 0}, ui::windowSize(kListSize)});
    list_->setAnchorPoint(ui::kTopLeft);
    // Makes the position below refer to the list's top left corner, as the anchor point says.
    list_->setIgnoreAnchorPointForPosition(false);
    list_->setPosition(getWindowPoint(kListTopLeft));
    list_->setLockHorizontal(true);
    list_->setScrollIndicatorEnable(false);
    list_->setScrollDelegate(this);
    addChild(list_);
    // The rows' button set is built on the list's content layer, so the list has to exist first.
    rows_ = std::make_unique<ButtonSet>(*list_->contentLayer(), ButtonSet::Options{.claimsMiss = false});
    buildRows();
    setTouchEnabled(true, kTouchPriority, true);
    return true;
}

void PELK_SelectServerPopup::buildRows() {
    const auto& areas = ex_PelkServerList.areas;
    const int count = static_cast<int>(areas.size());
    // Rows start at whole window pixels.
    const float rowHeight = std::round(ui::windowLength(kRowHeight));
    // The content never gets shorter than the view. Four rows need 240 design units and get the
    // view's full 270; five need 300, so the list can be dragged.
    const float width = ui::windowLength(kListSize.width);
    const float height =
        count < kVisibleRows ? ui::windowLength(kListSize.height) : static_cast<float>(count) * rowHeight;
    list_->setContentLayerSize({width, height});
    eng::LayerColor& content = *list_->contentLayer();
    const TextDictionary& texts = *ex_pLocalLanguageDic;
    for (int i = 0; i < count; ++i) {
        const xPelkServerInfo& area = areas[static_cast<size_t>(i)];
        // The rounded pixel offset is turned back into design units because contentPlace and
        // contentStyle are given design positions.
        const float top = ui::designLength(static_cast<float>(i) * rowHeight);
        // The list's content is in window pixels: the builders carry its pieces there.
        // The row's button is the left half of its picture; only the close button shows a pressed look.
        if (auto texture = eng::Sprite::create("Game/pelk_selectserver_button_bg.png")) {
            // This sprite serves only to measure the picture; the visible row is a second sprite
            // cut from its left half. If the picture is missing, the row has no button but still
            // gets its labels.
            const eng::Size whole = texture->contentSize();
            const eng::Rect left{{0, 0}, {whole.width / 2, whole.height}};
            if (eng::Sprite* row = ui::addSprite(content, "Game/pelk_selectserver_button_bg.png", left,
                                                 ui::contentPlace({.at = {0, top + 5}, .anchor = ui::kTopLeft}))) {
                // The row's index becomes its button's tag, and serverButtonTouched uses it to
                // find the area again.
                rows_->add(eng::RefPtr<eng::Sprite>(row), nullptr, i, [this](int tag) { serverButtonTouched(tag); });
            }
        }
        const float textTop = top + 20;
        const auto label = [&](std::string_view text, float x, eng::Color3B color) {
            ui::addLabel(content, text,
                         ui::contentStyle({.at = {x, textTop},
                                           .size = kFontSize,
                                           .anchor = ui::kTopLeft,
                                           .align = eng::TextAlignment::Left,
                                           .color = color}));
        };
        const StatusText tag = statusText(kTags, area.status2);
        label(tag.key ? texts.text(tag.key) : std::string(), 30, tag.color);
        label(area.name, 120, kWhite);
        const StatusText state = statusText(kStates, area.status1);
        label(state.key ? texts.text(state.key) : std::string(), 360, state.color);
    }
    // The first row shows at the top.
    list_->constraintContentImmediatly();
}

void PELK_SelectServerPopup::deleteTouch() {
    setTouchEnabled(false);
}

void PELK_SelectServerPopup::closeButtonTouched(int /*tag*/) {
    if (delegate_) {
        delegate_->closePELKServerTouched(this);
    }
}

// The login screen removes this popup during the delegate call, so nothing after the call may
// touch the popup's members. The code passed on points into the shared list, not into the popup.
void PELK_SelectServerPopup::serverButtonTouched(int rowIndex) {
    const xPelkServerInfo* area = ex_PelkServerList.getObjectAtIndex(rowIndex);
    if (delegate_ && area) {
        delegate_->selectPELKServerTouched(this, area->area_code.c_str());
    }
}

// Rows scrolled out of view keep their buttons in the content layer. This test, edges included,
// keeps a touch outside the visible part of the list from pressing one of them.
bool PELK_SelectServerPopup::insideList(eng::Vec2 location) const {
    const eng::Vec2 local = list_->convertToNodeSpace(location);
    const eng::Size size = list_->contentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool PELK_SelectServerPopup::onTouchBegan(const eng::Touch& touch) {
    // The close button is asked before the rows, and at most one set gets the touch.
    tracking_ = nullptr;
    if (buttons_->touchBegan(touch)) {
        tracking_ = buttons_.get();
    } else if (insideList(touch.location) && rows_->touchBegan(touch)) {
        tracking_ = rows_.get();
    }
    // A touch on no button is left to the list, which has seen it already.
    return tracking_ != nullptr;
}

void PELK_SelectServerPopup::onTouchMoved(const eng::Touch& touch) {
    if (tracking_) {
        tracking_->touchMoved(touch);
    }
}

void PELK_SelectServerPopup::onTouchEnded(const eng::Touch& touch) {
    // The pointer is cleared before the set reacts, because a finished press can make the delegate
    // remove the popup, and tracking_ must not be written after that.
    if (ButtonSet* set = std::exchange(tracking_, nullptr)) {
        set->touchEnded(touch);
    }
}

void PELK_SelectServerPopup::onTouchCancelled(const eng::Touch& touch) {
    if (ButtonSet* set = std::exchange(tracking_, nullptr)) {
        set->touchCancelled(touch);
    }
}
