/*
 * Runs the popup from its page to the purchase. createPopBless builds the page, turns on its touch
 * and fills in grade 0; a tap then changes selected_ and redraws, and the confirm button buys
 * whatever grade selected_ holds at that moment. The sprite and label members are plain pointers
 * to what the page shows, so closing the window clears them along with page_. Grades count from 0
 * here but from 1 in the blessing table and the server request, hence the + 1 at each of those
 * crossings.
 */
#include "village/BlessPopup.h"

#include "Common/Builders.h"
#include "Common/ButtonSet.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/widgets/AppRequests.h"
#include "Common/widgets/ButtonLayer.h"
#include "data/rules/Blessing.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "support/TextFormat.h"

namespace {

constexpr float kLabelSize = 15;
constexpr float kGradeY = 190;
constexpr float kPriceY = 250;

// The columns stand 120 apart: grades 0, 1 and 2 lie at x 280, 400 and 520.
float gradeX(int grade) {
    return 280.0f + 120.0f * static_cast<float>(grade);
}

const std::string& text(const char* key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

// The grade images take the touches that hit them: no pressed look, a tap where the finger went down.
class BlessPopup::Page : public ButtonLayer {
  public:
    Page() : ButtonLayer({.dragLimit = 0, .claimsMiss = false, .claimsOtherFingers = false}) {}
    ButtonSet& set() { return buttons_; }
};

BlessPopup::BlessPopup(eng::Node& parent, XBasePopupWindowDelegate* delegate) : PopupWindowPage(parent, delegate) {}

BlessPopup::~BlessPopup() {
    // The grade handlers capture this, so the page must stop taking touches before the popup goes.
    // page_ is null if the window was never opened or has already closed.
    if (page_) {
        page_->detachTouch();
    }
}

const BlessInfoTemplate* BlessPopup::gradeRow(int grade) {
    return ex_pTemplateData->find<BlessInfoTemplate>(kBlessType, grade + 1);
}

void BlessPopup::createPopBless(XBaseScrollLayerClip* list) {
    if (list) {
        list->setScrollLock(true);
    }
    // Building the page as an argument also sets page_, which the touch call below relies on.
    XBasePopupWindow* window = openWindow(
        createPopBlessLayer(),
        {.buttonMode = 1, .kind = 2, .z = 90, .title = text("blesspopup_000"), .message = "", .shadow = true});
    window->setLabelButton1(text("common_073"));
    page_->setTouchEnabled(true, XBasePopupWindow::kTouchPriority, true);
    // The popup may be opened again after another grade was chosen, so the choice is reset before
    // the refresh reads it.
    selected_ = 0;
    refreshBlessInfo();
}

eng::RefPtr<eng::Node> BlessPopup::createPopBlessLayer() {
    page_ = eng::makeRef<Page>();
    Page& page = *page_;
    for (int grade = 0; grade < kGrades; ++grade) {
        const float x = gradeX(grade);
        ui::addSprite(page, "Common/item_bg.png", {.at = {x, kGradeY}});
        // The image number is the grade itself, from 0, unlike the table row, which is one higher.
        grades_[grade] = ui::addSprite(page, support::formatText("Game/bless_grade_%d.png", grade),
                                       {.at = {x, kGradeY}, .tag = grade});
        // Without its image a grade gets no button, but its price is still drawn.
        if (grades_[grade]) {
            page.set().add(
                eng::RefPtr<eng::Sprite>(grades_[grade]), nullptr, grade, [this](int tag) { blessPopTouched(tag); },
                "");
        }
        ui::addSprite(page, "Common/popup_input_window.png", {.at = {x, kPriceY}});
        rubies_[grade] =
            ui::addAtlasLabel(page, "f", "Common/common_icon_small.png", 30, 30, 'a', {.at = {x - 35, kPriceY}});
        const BlessInfoTemplate* row = gradeRow(grade);
        // A missing row counts as price 0 and so shows the same text as a free grade; confirming
        // it does nothing, because popupButton1Touched stops without a row.
        const int price = row ? row->rubyprice : 0;
        const float shift = ui::textLength(5);
        prices_[grade] = ui::addLabel(page, price == 0 ? text("common_070") : support::formatText("%d", price),
                                      {.at = {x, kPriceY}, .size = kLabelSize});
        if (price == 0) {
            if (rubies_[grade]) {
                rubies_[grade]->setVisible(false);
            }
        } else if (prices_[grade]) {
            // A price shares its place with the ruby icon 35 to the left, so it moves right a
            // little; the text of a free grade has no icon beside it and stays on the column.
            prices_[grade]->setPosition(prices_[grade]->position() + eng::Vec2{shift, 0});
        }
    }
    // Only the first of the two cut pieces is used. At z -1 it lies behind the grade image, and it
    // stays hidden until refreshBlessInfo puts it on the chosen grade.
    std::vector<eng::RefPtr<eng::Sprite>> frame =
        cutButtonLooks(page, "Game/formation_select_button.png", 2, {.at = {gradeX(0), kGradeY}, .z = -1});
    if (!frame.empty()) {
        frame_ = frame[0].get();
        frame_->setVisible(false);
    }
    ui::addLabel(page, text("blesspopup_001"),
                 {.at = {250, 305}, .size = kLabelSize, .anchor = ui::kLeft, .color = {240, 200, 0}});
    ui::addLabel(page, text("blesspopup_002"),
                 {.at = {250, 335}, .size = kLabelSize, .anchor = ui::kLeft, .color = {250, 120, 0}});
    value1_ =
        ui::addLabel(page, "", {.at = {350, 305}, .size = kLabelSize, .anchor = ui::kLeft, .color = {240, 200, 0}});
    value2_ =
        ui::addLabel(page, "", {.at = {350, 335}, .size = kLabelSize, .anchor = ui::kLeft, .color = {250, 120, 0}});
    vipNotice_ = ui::addLabel(page, text("blesspopup_003"), {.at = {400, 385}, .size = kLabelSize});
    if (vipNotice_) {
        vipNotice_->setVisible(false);
    }
    return page_;
}

eng::Label* BlessPopup::priceLabel(int grade) const {
    return grade >= 0 && grade < kGrades ? prices_[grade] : nullptr;
}

eng::LabelAtlas* BlessPopup::rubyIcon(int grade) const {
    return grade >= 0 && grade < kGrades ? rubies_[grade] : nullptr;
}

eng::Sprite* BlessPopup::gradeImage(int grade) const {
    return grade >= 0 && grade < kGrades ? grades_[grade] : nullptr;
}

void BlessPopup::blessPopTouched(int grade) {
    setPlayEffect("basic_button");
    // A locked grade can still be chosen, so the player sees what it gives; the refresh then takes
    // the confirm button away.
    selected_ = grade;
    refreshBlessInfo();
}

void BlessPopup::refreshBlessInfo() {
    if (frame_ && grades_[selected_]) {
        frame_->setVisible(true);
        frame_->setPosition(grades_[selected_]->position());
    }
    const BlessInfoTemplate* row = gradeRow(selected_);
    if (value1_) {
        value1_->setString(support::formatText(text("blesspopup_004"), row ? row->count : 0,
                                               ex_pTemplateData->setting().godblessgolduprate));
    }
    if (value2_) {
        value2_->setString(support::formatText("+%d", row ? row->honor : 0));
    }
    const VipInfoTemplate* vip = ex_pTemplateData->find<VipInfoTemplate>(ex_pUserGameInfo->ui.vde);
    // A missing VIP row locks the upper grades just as blessable 0 does, while grade 0 stays open
    // to everyone. When blessing is allowed neither the button nor the notice is touched: the
    // notice keeps the hidden state it was built with.
    if (!vip || vip->blessable == 0) {
        const bool open = selected_ == 0;
        if (window()) {
            window()->setButton1VisibleState(open);
        }
        if (vipNotice_) {
            vipNotice_->setVisible(!open);
        }
    }
}

void BlessPopup::requestApiTakeBless() {
    postAppRequest("RequestBlessGet", AccountsAndUserDataNetwork{}.getRequestBuyBless(kBlessType, selected_ + 1));
}

void BlessPopup::popupButton1Touched(XBasePopupWindow* window, const PopupResult& /*result*/) {
    const BlessInfoTemplate* row = gradeRow(selected_);
    if (!row) {
        return;
    }
    const rules::BlessPurchase bought =
        rules::buyBlessing(*ex_pUserGameInfo, *ex_pTemplateData, kBlessType, selected_ + 1);
    if (bought == rules::BlessPurchase::RubyShort) {
        if (owner()) {
            // The owner gets the gap between the price and ui.rb: 50 against 20 passes 30.
            owner()->showRubyLackCutInPopup(window, row->rubyprice - ex_pUserGameInfo->ui.rb);
        }
        return;
    }
    // Any other refusal ends quietly: nothing is sent and the owner is not told.
    if (bought != rules::BlessPurchase::Bought) {
        return;
    }
    // The request goes out only once the local purchase has succeeded, and before the owner reacts
    // to it.
    requestApiTakeBless();
    if (owner()) {
        owner()->popupButton1Touched(window, {.count = row->honor});
    }
}

void BlessPopup::popupClosePop(XBasePopupWindow* window, const PopupResult& result) {
    // A close reported for some other window must not tear down this page.
    if (window != this->window()) {
        return;
    }
    if (page_) {
        page_->detachTouch();
    }
    PopupWindowPage::popupClosePop(window, result);
    // From here on the page may be gone, so each pointer into it is cleared; the accessors then
    // return null until the next createPopBless.
    page_.reset();
    frame_ = nullptr;
    value1_ = value2_ = vipNotice_ = nullptr;
    for (int grade = 0; grade < kGrades; ++grade) {
        grades_[grade] = nullptr;
        rubies_[grade] = nullptr;
        prices_[grade] = nullptr;
    }
}
