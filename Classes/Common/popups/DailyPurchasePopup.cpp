#include "Common/popups/DailyPurchasePopup.h"

#include <optional>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/widgets/AppRequests.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/commands/AirshipsNetwork.h"
#include "support/TextFormat.h"

struct DailyPurchasePopup::Description {
    const char* animation;
    int takeIconType;
    const char* title;
    // The line of the buys left today; none for a purchase without a daily limit, whose offer line then
    // stands alone.
    const char* leftLine;
    const char* offerLine;
    const char* nothingLeftLine;
    const char* buttonLabel;
    int tutorialId;
    // None: the window has no tutorial.
    const char* tutorialButton;
    // Where the tutorial points at the buy button; none: at the window's button, with the close button
    // too, and the buy step is passed at once when the player cannot pay.
    std::optional<eng::Vec2> tutorialButtonAt;
    const char* requestTag;
    std::string (*request)(int32_t price);
    // Takes from the answer what the server decided by its own clock; none for most.
    void (*settle)(const HttpResponsePacket& answer) = nullptr;
};

namespace {

constexpr DailyPurchasePopup::Description kGoldBox{
    .animation = "UIAnimation/treasure.sam",
    .takeIconType = 7,
    .title = "goldboxpopup_000",
    .leftLine = "goldboxpopup_001",
    .offerLine = "goldboxpopup_003",
    .nothingLeftLine = "goldboxpopup_002",
    .buttonLabel = "common_109",
    .tutorialId = 39,
    .tutorialButton = "GOLDBOX_BUTTON",
    .requestTag = "RequestOpenChest",
    .request = [](int32_t) { return AccountsAndUserDataNetwork().getRequestOpenChest(); }};
constexpr DailyPurchasePopup::Description kPotion{
    .animation = "UIAnimation/energy.sam",
    .takeIconType = 2,
    .title = "potionpopup_001",
    .leftLine = "potionpopup_002",
    .offerLine = "potionpopup_000",
    .nothingLeftLine = "potionpopup_003",
    .buttonLabel = "common_086",
    .tutorialId = 40,
    .tutorialButton = "POTION_BUTTON",
    .requestTag = "RequestBuyPotion",
    .request = [](int32_t) { return AccountsAndUserDataNetwork().getRequestBuyPotion(); },
    // The energy is the server's as its answer counts it.
    .settle =
        [](const HttpResponsePacket& answer) { AccountsAndUserDataNetwork{}.resposeDataPacketProcess(answer.json()); }};
constexpr DailyPurchasePopup::Description kFuel{
    .animation = "UIAnimation/fuel.sam",
    .takeIconType = 1,
    .title = "fuelpopup_000",
    .leftLine = "fuelpopup_001",
    .offerLine = "fuelpopup_003",
    .nothingLeftLine = "fuelpopup_002",
    .buttonLabel = "fuelpopup_004",
    .tutorialId = 39,
    .tutorialButton = "FUEL_BUTTON",
    .tutorialButtonAt = eng::Vec2{400, 391},
    .requestTag = "RequestBuyFuel",
    .request = [](int32_t price) { return AirshipsNetwork().getRequestAirshipFuelBuy(price); }};

constexpr DailyPurchasePopup::Description kHeavenFuel{
    .animation = "UIAnimation/heaven_fuel.sam",
    .takeIconType = 13,
    .title = "heavenfuelpopup_000",
    .leftLine = nullptr,
    .offerLine = "heavenfuelpopup_001",
    .nothingLeftLine = "heavenfuelpopup_001",
    .buttonLabel = "fuelpopup_004",
    .tutorialId = -1,
    .tutorialButton = nullptr,
    .requestTag = "RequestHeavenBuyFuel",
    .request = [](int32_t price) { return AirshipsNetwork().getRequestHeavenFuelBuy(price); }};

constexpr const char* kCloseAnchor = "CLOSE_BUTTON";
constexpr eng::Vec2 kCloseAnchorAt{624, 82};
constexpr float kLabelSize = 14;

const std::string& text(const char* key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

DailyPurchaseOffer DailyPurchasePopup::offer(Kind kind, const xUserGameInfo& player, const xTemplateData& store) {
    const xUserInfo& user = player.ui;
    switch (kind) {
        case Kind::GoldBox:
            return rules::dailyPurchaseOffer(rules::DailyPurchase::GoldBox, store, user.vde, user.mhlv, user.dcbc);
        case Kind::Potion:
            return rules::dailyPurchaseOffer(rules::DailyPurchase::Potion, store, user.vde, user.mhlv, user.dpbc);
        case Kind::HeavenFuel:
            return rules::dailyPurchaseOffer(rules::DailyPurchase::HeavenFuel, store, user.vde, user.mhlv, user.dhfbc);
        case Kind::Fuel:
            break;
    }
    return rules::dailyPurchaseOffer(rules::DailyPurchase::Fuel, store, user.vde, user.mhlv, user.dfbc);
}

void DailyPurchasePopup::apply(Kind kind, xUserGameInfo& player, const xTemplateData& store,
                               const DailyPurchaseOffer& offer) {
    switch (kind) {
        case Kind::GoldBox:
            rules::applyDailyPurchase(player.ui, store, rules::DailyPurchase::GoldBox, offer);
            return;
        case Kind::Potion:
            rules::applyDailyPurchase(player.ui, store, rules::DailyPurchase::Potion, offer);
            return;
        case Kind::Fuel:
            rules::applyDailyPurchase(player.ui, store, rules::DailyPurchase::Fuel, offer);
            return;
        case Kind::HeavenFuel:
            rules::applyDailyPurchase(player.ui, store, rules::DailyPurchase::HeavenFuel, offer);
            return;
    }
}

DailyPurchasePopup::DailyPurchasePopup(Kind kind, eng::Node& parent, XBasePopupWindowDelegate* delegate)
    : PopupWindowPage(parent, delegate), kind_(kind) {}

DailyPurchasePopup::~DailyPurchasePopup() {
    if (animation_) {
        animation_->setListener(nullptr);
    }
}

const DailyPurchasePopup::Description& DailyPurchasePopup::description() const {
    switch (kind_) {
        case Kind::GoldBox:
            return kGoldBox;
        case Kind::Potion:
            return kPotion;
        case Kind::HeavenFuel:
            return kHeavenFuel;
        case Kind::Fuel:
            break;
    }
    return kFuel;
}

void DailyPurchasePopup::open(XBaseScrollLayerExt* view) {
    closing_ = false;
    opening_ = false;
    if (view) {
        view->setLockHorizontal(true);
    }
    XBasePopupWindow* window = openWindow(
        createPage(), {.buttonMode = 1, .kind = 2, .z = 100, .title = text(description().title), .shadow = false});
    refresh();

    const Description& about = description();
    if (about.tutorialButton == nullptr) {
        return;
    }
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    if (about.tutorialButtonAt) {
        tutorial_->addTutorialObject(about.tutorialButton, *about.tutorialButtonAt);
        tutorial_->initTutorialUI(window, nullptr, about.tutorialId);
        return;
    }
    tutorial_->addTutorialObject(kCloseAnchor, kCloseAnchorAt);
    tutorial_->addTutorialObject(about.tutorialButton, getDesignPoint(window->getButtonLabelPos()));
    tutorial_->initTutorialUI(window, nullptr, about.tutorialId);
    if (ex_pUserGameInfo->ui.rb < offer_.price) {
        fireTutorial(about.tutorialButton);
    }
}

eng::RefPtr<eng::Node> DailyPurchasePopup::createPage() {
    eng::RefPtr<eng::Layer> page = eng::Layer::create();
    if (eng::Sprite* light =
            ui::addSprite(*page, "Building/stadium_effect_box_light.png", {.at = {400, 212}, .scale = 1.8f})) {
        light->runAction(eng::RepeatForever::create(eng::RotateBy::create(5.0, -180)));
    }
    if (eng::Sprite* glow = ui::addSprite(*page, "Game/town_yellow_light.png", {.at = {400, 212}})) {
        glow->runAction(
            eng::RepeatForever::create(eng::Sequence::create({eng::FadeIn::create(0.75), eng::FadeOut::create(0.75)})));
    }
    animation_ = ui::addAnimation(*page, description().animation, this, {.at = {400, 201}}, {.section = "close"});
    ui::addSprite(*page, "Common/common_popup_shadow.png", {.at = {400, 320}});
    const bool limited = description().leftLine != nullptr;
    if (limited) {
        leftLabel_ = ui::addLabel(*page, "", {.at = {400, 305}, .size = kLabelSize});
    }
    offerLabel_ =
        ui::addLabel(*page, "", {.at = {400, limited ? 335.0f : 320.0f}, .size = kLabelSize, .color = {240, 200, 0}});
    pricePlate_ = ui::addSprite(*page, "Common/popup_input_window.png", {.at = {280, 403}});
    rubyIcon_ = ui::addSprite(*page, "Common/common_ruby_icon.png", {.at = {252, 403}});
    priceLabel_ = ui::addLabel(*page, "", {.at = {290, 403}, .size = kLabelSize});
    for (eng::Node* node : {static_cast<eng::Node*>(pricePlate_), static_cast<eng::Node*>(rubyIcon_),
                            static_cast<eng::Node*>(priceLabel_)}) {
        if (node) {
            node->setVisible(false);
        }
    }
    takeIcon_ = XBaseTakeIconLabelLayer::create(nullptr, description().takeIconType, -1);
    if (takeIcon_) {
        takeIcon_->setIconPosition(getWindowPoint({527, 202}));
        page->addChild(takeIcon_, 10);
    }
    return page;
}

void DailyPurchasePopup::refresh() {
    offer_ = offer(kind_, *ex_pUserGameInfo, *ex_pTemplateData);
    const Description& about = description();
    if (leftLabel_ && about.leftLine) {
        leftLabel_->setString(support::formatText(text(about.leftLine), offer_.left));
    }
    const bool any = offer_.left > 0;
    if (offerLabel_) {
        offerLabel_->setString(any ? support::formatText(text(about.offerLine), offer_.price, offer_.gain)
                                   : text(about.nothingLeftLine));
    }
    for (eng::Node* node : {static_cast<eng::Node*>(pricePlate_), static_cast<eng::Node*>(rubyIcon_),
                            static_cast<eng::Node*>(priceLabel_)}) {
        if (node) {
            node->setVisible(any);
        }
    }
    if (XBasePopupWindow* frame = window()) {
        frame->setLabelButton1(any ? text(about.buttonLabel) : text("common_058"));
    }
    if (priceLabel_) {
        priceLabel_->setString(support::formatText("%d", offer_.price));
    }
}

void DailyPurchasePopup::fireTutorial(const char* name) {
    if (tutorial_ && name) {
        tutorial_->tutorialEventProcess(name);
    }
}

void DailyPurchasePopup::popupButton1Touched(XBasePopupWindow* window, const PopupResult& /*result*/) {
    if ((takeIcon_ && takeIcon_->isAnimating()) || opening_) {
        return;
    }
    fireTutorial(description().tutorialButton);
    if (offer_.left <= 0) {
        closing_ = true;
        if (owner()) {
            owner()->popupButton1Touched(window, {.code = kNothingLeft});
        }
        return;
    }
    const int rubies = ex_pUserGameInfo->ui.rb;
    if (rubies < offer_.price) {
        if (owner()) {
            owner()->showRubyLackCutInPopup(window, offer_.price - rubies);
        }
        return;
    }
    postAppRequest(description().requestTag, description().request(offer_.price),
                   description().settle != nullptr ? HttpSettle(description().settle) : HttpSettle());
    setPlayEffect("gold_potion_fuel_buy_effect");
    const DailyPurchaseOffer bought = offer_;
    apply(kind_, *ex_pUserGameInfo, *ex_pTemplateData, bought);
    refresh();
    if (takeIcon_) {
        takeIcon_->setLabel(support::formatText(".%d", bought.gain));
    }
    if (animation_) {
        animation_->resume();
        animation_->play("open");
    }
    opening_ = true;
    if (takeIcon_) {
        takeIcon_->startAnimationDelay(1);
    }
    if (owner()) {
        owner()->popupButton1Touched(window, {.code = kBought, .count = bought.gain});
    }
}

void DailyPurchasePopup::popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult& result) {
    if (takeIcon_ && takeIcon_->isAnimating()) {
        return;
    }
    closing_ = true;
    fireTutorial(kCloseAnchor);
    PopupWindowPage::popupCloseButtonTouched(window, result);
}

void DailyPurchasePopup::OnAnimSectionEnd(int /*id*/, const std::string& section) {
    if (!animation_) {
        return;
    }
    animation_->play("close");
    animation_->pause();
    if (section == "open") {
        opening_ = false;
    }
}
