/*
 * Drives four daily purchases with one window class; what differs between them comes from one row
 * of kDescriptions, picked by the kind. refresh() computes the offer into offer_ and draws it, and
 * a touch on the button spends exactly that offer, so what the player reads is what is paid. A
 * purchase posts its request, changes the local player without waiting for the answer, then
 * refreshes to show the next offer. The flag opening_ is set by the purchase and cleared by the
 * animation's section end, which ties the two together.
 */
#include "Common/popups/DailyPurchasePopup.h"

#include <array>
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

// One row of the table below: everything the window needs to know about its kind, so that the
// methods hold no switch over kinds.
struct DailyPurchasePopup::Description {
    struct Texts {
        const char* title;
        // The line of the buys left today; none for a purchase without a daily limit, whose offer line then
        // stands alone.
        const char* leftLine;
        const char* offerLine;
        const char* nothingLeftLine;
        const char* buttonLabel;
    };
    struct Tutorial {
        int id = -1;
        // None: the window has no tutorial.
        const char* button = nullptr;
        // Where the tutorial points at the buy button; none: at the window's button, with the close button
        // too, and the buy step is passed at once when the player cannot pay.
        std::optional<eng::Vec2> buttonAt;
    };
    struct Request {
        const char* tag;
        // All makers share this signature so that the table can hold them; those whose request
        // carries no price ignore the argument.
        std::string (*make)(int32_t price);
        // Takes from the answer what the server decided by its own clock; none for most.
        void (*settle)(const HttpResponsePacket& answer) = nullptr;
    };

    // The shared rule's kind, and the player's count of the day that prices the next one.
    Kind kind;
    // A pointer to member rather than a value: offer() applies it to whichever player it is given,
    // and so reads that player's own counter.
    int32_t xUserInfo::*boughtToday;
    const char* animation;
    int takeIconType;
    Texts texts;
    Tutorial tutorial;
    Request request;
};

namespace {

using Kind = DailyPurchasePopup::Kind;

std::string openChest(int32_t) {
    return AccountsAndUserDataNetwork().getRequestOpenChest();
}
std::string buyPotion(int32_t) {
    return AccountsAndUserDataNetwork().getRequestBuyPotion();
}
std::string buyFuel(int32_t price) {
    return AirshipsNetwork().getRequestAirshipFuelBuy(price);
}
std::string buyHeavenFuel(int32_t price) {
    return AirshipsNetwork().getRequestHeavenFuelBuy(price);
}
// The energy is the server's as its answer counts it.
void takeServerEnergy(const HttpResponsePacket& answer) {
    AccountsAndUserDataNetwork{}.resposeDataPacketProcess(answer.json());
}

// One row a kind, in the order of the kinds. Texts: title, left today, offer, nothing left, button.
constexpr std::array<DailyPurchasePopup::Description, 4> kDescriptions{{
    {.kind = Kind::GoldBox,
     .boughtToday = &xUserInfo::dcbc,
     .animation = "UIAnimation/treasure.sam",
     .takeIconType = 7,
     .texts = {"goldboxpopup_000", "goldboxpopup_001", "goldboxpopup_003", "goldboxpopup_002", "common_109"},
     .tutorial = {.id = 39, .button = "GOLDBOX_BUTTON"},
     .request = {.tag = "RequestOpenChest", .make = openChest}},
    {.kind = Kind::Potion,
     .boughtToday = &xUserInfo::dpbc,
     .animation = "UIAnimation/energy.sam",
     .takeIconType = 2,
     .texts = {"potionpopup_001", "potionpopup_002", "potionpopup_000", "potionpopup_003", "common_086"},
     .tutorial = {.id = 40, .button = "POTION_BUTTON"},
     .request = {.tag = "RequestBuyPotion", .make = buyPotion, .settle = takeServerEnergy}},
    {.kind = Kind::Fuel,
     .boughtToday = &xUserInfo::dfbc,
     .animation = "UIAnimation/fuel.sam",
     .takeIconType = 1,
     .texts = {"fuelpopup_000", "fuelpopup_001", "fuelpopup_003", "fuelpopup_002", "fuelpopup_004"},
     .tutorial = {.id = 39, .button = "FUEL_BUTTON", .buttonAt = eng::Vec2{400, 391}},
     .request = {.tag = "RequestBuyFuel", .make = buyFuel}},
    {.kind = Kind::HeavenFuel,
     .boughtToday = &xUserInfo::dhfbc,
     .animation = "UIAnimation/heaven_fuel.sam",
     .takeIconType = 13,
     .texts = {"heavenfuelpopup_000", nullptr, "heavenfuelpopup_001", "heavenfuelpopup_001", "fuelpopup_004"},
     .tutorial = {},
     .request = {.tag = "RequestHeavenBuyFuel", .make = buyHeavenFuel}},
}};

// describe() indexes the table by the kind's number, so row i must hold kind i. Rows in another
// order, or an array made longer without a new row, stop the build here; otherwise a window would
// sell under another kind's texts and request.
static_assert([] {
    for (size_t i = 0; i < kDescriptions.size(); ++i) {
        if (static_cast<size_t>(kDescriptions[i].kind) != i) {
            return false;
        }
    }
    return true;
}());

const DailyPurchasePopup::Description& describe(Kind kind) {
    return kDescriptions[static_cast<size_t>(kind)];
}

constexpr const char* kCloseAnchor = "CLOSE_BUTTON";
constexpr eng::Vec2 kCloseAnchorAt{624, 82};
constexpr float kLabelSize = 14;

const std::string& text(const char* key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

// The rule gets the day's counter through the row's member pointer, so for Potion it reads dpbc
// and for Fuel dfbc. Nothing is changed here, so it can be asked at any time, also without a
// window.
DailyPurchaseOffer DailyPurchasePopup::offer(Kind kind, const xUserGameInfo& player, const xTemplateData& store) {
    const xUserInfo& user = player.ui;
    return rules::dailyPurchaseOffer(kind, store, user.vde, user.mhlv, user.*describe(kind).boughtToday);
}

// Takes the offer from the caller instead of computing it again: the counter moves with the
// purchase, and a fresh offer could already be the following one.
void DailyPurchasePopup::apply(Kind kind, xUserGameInfo& player, const xTemplateData& store,
                               const DailyPurchaseOffer& offer) {
    rules::applyDailyPurchase(player.ui, store, kind, offer);
}

DailyPurchasePopup::DailyPurchasePopup(Kind kind, eng::Node& parent, XBasePopupWindowDelegate* delegate)
    : PopupWindowPage(parent, delegate), kind_(kind) {}

// The animation node is reference counted and can outlive this object, for instance while the page
// still holds it. Without clearing the listener its next section end would call into a destroyed
// popup.
DailyPurchasePopup::~DailyPurchasePopup() {
    if (animation_) {
        animation_->setListener(nullptr);
    }
}

const DailyPurchasePopup::Description& DailyPurchasePopup::description() const {
    return describe(kind_);
}

void DailyPurchasePopup::open(XBaseScrollLayerExt* view) {
    // The same popup object is opened again and again, so flags left from the last showing are
    // cleared first.
    closing_ = false;
    opening_ = false;
    if (view) {
        view->setLockHorizontal(true);
    }
    // createPage() runs before the window exists and fills in the label members; only then can
    // refresh() write the lines, and it needs the window as well for the button's label.
    XBasePopupWindow* window =
        openWindow(createPage(),
                   {.buttonMode = 1, .kind = 2, .z = 100, .title = text(description().texts.title), .shadow = false});
    refresh();

    const Description& about = description();
    if (about.tutorial.button == nullptr) {
        return;
    }
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    // With a fixed position the tutorial gets just that one anchor. Without one it gets the close
    // button and the place of the real button, which can be asked only once the window is open.
    if (about.tutorial.buttonAt) {
        tutorial_->addTutorialObject(about.tutorial.button, *about.tutorial.buttonAt);
        tutorial_->initTutorialUI(window, nullptr, about.tutorial.id);
        return;
    }
    tutorial_->addTutorialObject(kCloseAnchor, kCloseAnchorAt);
    tutorial_->addTutorialObject(about.tutorial.button, getDesignPoint(window->getButtonLabelPos()));
    tutorial_->initTutorialUI(window, nullptr, about.tutorial.id);
    // Reads offer_.price, so it must come after refresh(). With a price of 50 and 30 rubies the
    // step is passed at once; with 50 rubies it waits for the touch.
    if (ex_pUserGameInfo->ui.rb < offer_.price) {
        fireTutorial(about.tutorial.button);
    }
}

eng::RefPtr<eng::Node> DailyPurchasePopup::createPage() {
    eng::RefPtr<eng::Layer> page = eng::Layer::create();
    if (eng::Sprite* light =
            ui::addSprite(*page, "Building/stadium_effect_box_light.png", {.at = {400, 212}, .scale = 1.8f})) {
        // Half a turn in 5 seconds, repeated without end: a full turn takes 10 seconds.
        light->runAction(eng::RepeatForever::create(eng::RotateBy::create(5.0, -180)));
    }
    if (eng::Sprite* glow = ui::addSprite(*page, "Game/town_yellow_light.png", {.at = {400, 212}})) {
        glow->runAction(
            eng::RepeatForever::create(eng::Sequence::create({eng::FadeIn::create(0.75), eng::FadeOut::create(0.75)})));
    }
    // Starts on the "close" section with this object as the listener, so the end of that section
    // already reaches OnAnimSectionEnd.
    animation_ = ui::addAnimation(*page, description().animation, this, {.at = {400, 201}}, {.section = "close"});
    ui::addSprite(*page, "Common/common_popup_shadow.png", {.at = {400, 320}});
    const bool limited = description().texts.leftLine != nullptr;
    if (limited) {
        leftLabel_ = ui::addLabel(*page, "", {.at = {400, 305}, .size = kLabelSize});
    }
    // With a daily limit two lines stand at 305 and 335; without one the single line takes 320,
    // midway between them. leftLabel_ then stays null, which refresh() checks.
    offerLabel_ =
        ui::addLabel(*page, "", {.at = {400, limited ? 335.0f : 320.0f}, .size = kLabelSize, .color = {240, 200, 0}});
    pricePlate_ = ui::addSprite(*page, "Common/popup_input_window.png", {.at = {280, 403}});
    rubyIcon_ = ui::addSprite(*page, "Common/common_ruby_icon.png", {.at = {252, 403}});
    priceLabel_ = ui::addLabel(*page, "", {.at = {290, 403}, .size = kLabelSize});
    // The casts give the list one element type. The price stays hidden until refresh() knows
    // whether there is anything left to buy.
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

// The one place that writes offer_. It must run again after each change to the player's counter or
// to the tables, or the button would act on an outdated offer.
void DailyPurchasePopup::refresh() {
    offer_ = offer(kind_, *ex_pUserGameInfo, *ex_pTemplateData);
    const Description& about = description();
    if (leftLabel_ && about.texts.leftLine) {
        leftLabel_->setString(support::formatText(text(about.texts.leftLine), offer_.left));
    }
    const bool any = offer_.left > 0;
    if (offerLabel_) {
        // The offer text receives the price first and the gain second; a translation has to keep
        // its placeholders in that order.
        offerLabel_->setString(any ? support::formatText(text(about.texts.offerLine), offer_.price, offer_.gain)
                                   : text(about.texts.nothingLeftLine));
    }
    for (eng::Node* node : {static_cast<eng::Node*>(pricePlate_), static_cast<eng::Node*>(rubyIcon_),
                            static_cast<eng::Node*>(priceLabel_)}) {
        if (node) {
            node->setVisible(any);
        }
    }
    if (XBasePopupWindow* frame = window()) {
        frame->setLabelButton1(any ? text(about.texts.buttonLabel) : text("common_058"));
    }
    if (priceLabel_) {
        priceLabel_->setString(support::formatText("%d", offer_.price));
    }
}

// Does nothing when the kind has no tutorial or no anchor name, so callers need not ask first.
void DailyPurchasePopup::fireTutorial(const char* name) {
    if (tutorial_ && name) {
        tutorial_->tutorialEventProcess(name);
    }
}

void DailyPurchasePopup::popupButton1Touched(XBasePopupWindow* window, const PopupResult& /*result*/) {
    // Both effects of the last purchase must be over, the rising icon and the "open" section; a
    // touch before that is dropped, not queued.
    if ((takeIcon_ && takeIcon_->isAnimating()) || opening_) {
        return;
    }
    // Fired before the checks below, so the tutorial moves on even when the touch ends in the shop
    // or in the lack of rubies.
    fireTutorial(description().tutorial.button);
    // Comes before the ruby check: with nothing left the price no longer matters, and the owner
    // gets kNothingLeft even if the player is short of rubies.
    if (offer_.left <= 0) {
        closing_ = true;
        if (owner()) {
            owner()->popupButton1Touched(window, {.code = kNothingLeft});
        }
        return;
    }
    const int rubies = ex_pUserGameInfo->ui.rb;
    // The owner hears the missing part, not the price: a price of 50 with 30 rubies reports 20.
    // Nothing has been posted or applied yet.
    if (rubies < offer_.price) {
        if (owner()) {
            owner()->showRubyLackCutInPopup(window, offer_.price - rubies);
        }
        return;
    }
    const Description::Request& request = description().request;
    // The request is built while offer_ still holds the price shown to the player; after refresh()
    // it would carry that of the next purchase.
    postAppRequest(request.tag, request.make(offer_.price),
                   request.settle != nullptr ? HttpSettle(request.settle) : HttpSettle());
    setPlayEffect("gold_potion_fuel_buy_effect");
    // A copy, because refresh() overwrites offer_ while the icon and the owner still need the gain
    // of this purchase.
    const DailyPurchaseOffer bought = offer_;
    apply(kind_, *ex_pUserGameInfo, *ex_pTemplateData, bought);
    refresh();
    if (takeIcon_) {
        takeIcon_->setLabel(support::formatText(".%d", bought.gain));
    }
    if (animation_) {
        // OnAnimSectionEnd leaves the node paused, so it has to be resumed before "open" can run.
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

// Only the rising icon holds the close back; a running "open" section does not. A refused touch
// leaves closing_ as it was.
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
    // Playing and pausing at once keeps the picture at the start of "close" until the next
    // purchase resumes it.
    animation_->play("close");
    animation_->pause();
    // The "close" section ends here too, and only the end of "open" frees the button.
    if (section == "open") {
        opening_ = false;
    }
}
