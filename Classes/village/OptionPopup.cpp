/*
 * Builds the settings page inside a popup window and turns its touches into changes of the global
 * sound flags, a web view or a close code. createPopOption clears the code, builds a fresh page,
 * opens the window around it and adds the progress circle. A handler that ends the window stores
 * its code through closeWith, and popupClosePop later saves the sound flags and passes that code
 * to the base class. The sprite and label members are plain pointers to parts of the page, so
 * popupClosePop clears them before it lets the page go.
 */
#include "village/OptionPopup.h"

#include <vector>

#include "Common/ButtonSet.h"
#include "Common/SessionValues.h"
#include "Common/Sound.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/popups/XBaseProgressCircleLayer.h"
#include "Common/widgets/ButtonLayer.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Settings.h"
#include "engine/net/HttpTransfer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/gate/QuenGateNetwork.h"
#include "support/JavaBridge.h"
#include "support/ServiceSettings.h"
#include "support/TextFormat.h"

namespace {

constexpr float kLabelSize = 14;
constexpr const char* kClick = "basic_button";
// Set once the first publisher's policy page was shown.
constexpr std::string_view kPolicySeenKey = "WebView";

const std::string& text(const char* key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

// The option page takes the touches that hit its buttons (the window below takes the rest) and every touch
// while a push change is pending.
class OptionPopup::Page : public ButtonLayer {
  public:
    explicit Page(const OptionPopup& popup)
        : ButtonLayer({.dragLimit = 15, .claimsMiss = false, .claimsOtherFingers = false}), popup_(popup) {}
    ButtonSet& set() { return buttons_; }
    // While a push change is pending the test stops at isBusy, so the touch is claimed without
    // reaching ButtonLayer and cannot start a press on a button.
    bool onTouchBegan(const eng::Touch& touch) override { return popup_.isBusy() || ButtonLayer::onTouchBegan(touch); }

  private:
    const OptionPopup& popup_;
};

OptionPopup::OptionPopup(eng::Node& parent, XBasePopupWindowDelegate* delegate) : PopupWindowPage(parent, delegate) {}

// popupClosePop clears both pointers, so there is work here when the popup is destroyed with its
// window still open. The progress circle is a child of the parent node, not of this object, and
// would otherwise stay there.
OptionPopup::~OptionPopup() {
    if (page_) {
        page_->detachTouch();
    }
    if (busyIndicator_) {
        busyIndicator_->removeFromParent();
    }
}

void OptionPopup::createPopOption(XBaseScrollLayerExt* scroll) {
    open_ = true;
    // A popup that is opened again must not report the code of its last close.
    code_ = Plain;
    if (scroll) {
        scroll->setLockHorizontal(true);
    }
    // createPopOptionLayer runs as an argument, before openWindow itself, and sets page_. The
    // setTouchEnabled call at the end relies on that.
    XBasePopupWindow* window = openWindow(
        createPopOptionLayer(),
        {.buttonMode = 2, .kind = 0, .z = 100, .title = text("optionpopup_000"), .message = "", .shadow = false});
    window->setLabelButton1(text("common_000"));
    // Opening again before a close would otherwise leave the earlier circle on the parent with
    // nothing here pointing to it.
    if (busyIndicator_) {
        busyIndicator_->removeFromParent();
    }
    busyIndicator_ = XBaseProgressCircleLayer::create();
    parent().addChild(busyIndicator_, 200);
    page_->setTouchEnabled(true, XBasePopupWindow::kTouchPriority, true);
}

eng::RefPtr<eng::Node> OptionPopup::createPopOptionLayer() {
    page_ = eng::makeRef<Page>(*this);
    Page& page = *page_;
    ButtonSet& set = page.set();
    ui::addSprite(page, "Game/option_shadow.png", {.at = {400, 290}});

    // Every button but the switches, in their order; the publisher logout has no pressed look.
    const auto add = [&](const char* image, eng::Vec2 at, int tag, bool pressedLook, const char* sound,
                         void (OptionPopup::*handler)(int)) {
        // The image is cut into two looks, normal and pressed. Unless both come back no button is
        // added, which is why later uses of find in this method test for null.
        std::vector<eng::RefPtr<eng::Sprite>> looks = cutButtonLooks(page, image, 2, {.at = at, .tag = tag});
        if (looks.size() == 2) {
            // The second look is hidden here and not given to the set, so a press leaves the
            // button's picture as it is.
            if (!pressedLook) {
                looks[1]->setVisible(false);
            }
            // The stored callback outlives this method, so it copies the handler pointer and this;
            // capturing the lambda's parameters by reference would leave it dangling.
            set.add(
                looks[0], pressedLook ? looks[1] : nullptr, tag, [this, handler](int t) { (this->*handler)(t); },
                sound);
        }
    };
    add("Game/option_pelk_logout_button.png", {520, 346}, PublisherLogoutTag, false, kClick,
        &OptionPopup::pelkLogoutButtonTouched);
    add("Game/option_cs_button.png", {550, 234}, Support, true, kClick, &OptionPopup::pelkCsButtonTouched);
    add("Game/server_change_button.png", {550, 322}, ServerChangeTag, true, "",
        &OptionPopup::selectServerChangeTouched);
    // Both screen-fit buttons share one position because their handlers show one and hide the
    // other.
    add("Game/option_exactfit_button.png", {270, 346}, ExactFit, true, "", &OptionPopup::exactFitButtonTouched);
    add("Game/option_showall_button.png", {270, 346}, ShowAll, true, "", &OptionPopup::showAllButtonTouched);

    // The switches act as the touch goes down; their right half is the "on" look.
    const auto addSwitch = [&](const char* image, eng::Vec2 at, int tag, const char* sound,
                               void (OptionPopup::*handler)(int)) -> eng::Sprite* {
        // The first look becomes the button and the second is returned to the caller. The
        // visibility of that second sprite is the state of the switch, so it is not passed on as a
        // pressed look.
        std::vector<eng::RefPtr<eng::Sprite>> looks = cutButtonLooks(page, image, 2, {.at = at, .tag = tag});
        if (looks.size() != 2) {
            return nullptr;
        }
        if (ButtonSet::Button* button = set.add(
                looks[0], nullptr, tag, [this, handler](int t) { (this->*handler)(t); }, sound)) {
            button->setActsOnTouchDown(true);
        }
        return looks[1].get();
    };
    musicOn_ = addSwitch("Game/option_bgm_button.png", {260, 158}, Music, kClick, &OptionPopup::bgmButtonTouched);
    effectOn_ = addSwitch("Game/option_effect_button.png", {400, 158}, Effect, "", &OptionPopup::effectButtonTouched);
    // The looks start from the global flags, so that the first touch flips the state the player
    // really has.
    if (musicOn_) {
        musicOn_->setVisible(ex_bMainSound);
    }
    if (effectOn_) {
        effectOn_->setVisible(ex_bEffectSound);
    }

    versionLabel_ =
        ui::addLabel(page, support::formatText(text("optionpopup_006"), getRequestVersion(), ""),
                     {.at = {208, 249}, .size = kLabelSize, .anchor = ui::kLeft, .align = eng::TextAlignment::Left});
    // The lookup gives null when no zone has the current server number; the label is then made
    // with empty text.
    const xQuenGate_ServerZoneList* zone = ex_QuenGate.getServerZoneListByServerNo(ex_nServerNo);
    serverLabel_ =
        ui::addLabel(page, zone ? support::formatText(text("optionpopup_008"), zone->name) : "",
                     {.at = {208, 299}, .size = kLabelSize, .anchor = ui::kLeft, .align = eng::TextAlignment::Left});

    // This edition never shows the screen-fit buttons.
    for (const int tag : {ExactFit, ShowAll}) {
        if (ButtonSet::Button* found = set.find(tag)) {
            found->setVisible(false);
        }
    }
    // With one zone there is nothing to change to, so both the button and the server name are
    // hidden; from two zones on both show.
    const bool severalZones = ex_QuenGate.zones.size() >= 2;
    if (ButtonSet::Button* change = set.find(ServerChangeTag)) {
        change->setVisible(severalZones);
    }
    if (serverLabel_) {
        serverLabel_->setVisible(severalZones);
    }
    return page_;
}

// Gives null for a tag that is not a switch, and for both switches once the window has closed.
eng::Sprite* OptionPopup::switchOn(int tag) const {
    return tag == Music ? musicOn_ : tag == Effect ? effectOn_ : nullptr;
}

eng::Sprite* OptionPopup::button(int tag) const {
    if (!page_) {
        return nullptr;
    }
    const ButtonSet::Button* found = page_->buttons().find(tag);
    return found ? found->sprite() : nullptr;
}

// The code must be stored before close, because popupClosePop reads code_ when it builds the
// result for the village.
void OptionPopup::closeWith(int code) {
    code_ = code;
    close();
}

// Flips the "on" look and copies its visibility to the global flag, so the two cannot drift apart.
// The setting itself is written later, in popupClosePop.
void OptionPopup::bgmButtonTouched(int /*tag*/) {
    if (!musicOn_) {
        return;
    }
    musicOn_->setVisible(!musicOn_->isVisible());
    ex_bMainSound = musicOn_->isVisible();
    if (ex_bMainSound) {
        setPlayBackgroundMusic("all_background", true);
    } else {
        setStopBackgroundMusic();
    }
}

void OptionPopup::effectButtonTouched(int /*tag*/) {
    if (!effectOn_) {
        return;
    }
    effectOn_->setVisible(!effectOn_->isVisible());
    ex_bEffectSound = effectOn_->isVisible();
    // The click serves as a sample: it plays when effects have just been turned on, and turning
    // them off stays silent.
    if (ex_bEffectSound) {
        setPlayEffect(kClick);
    }
}

void OptionPopup::pelkLogoutButtonTouched(int /*tag*/) {
    closeWith(PublisherLogout);
}

void OptionPopup::selectServerChangeTouched(int /*tag*/) {
    closeWith(ServerChange);
}

std::string OptionPopup::supportAddress() {
    const std::string& format = ex_pTemplateData->setting().pelkcsurl;
    if (format.empty()) {
        return {};
    }
    const int appId = eng::Settings::shared().getInt(kPublisherAppIdSetting, kDefaultPublisherAppId);
    // Each value is escaped, so that none can change the address's path or add fields of its own.
    return support::formatText(format, eng::urlEscape(support::formatText("%d", appId)),
                               eng::urlEscape(kSupportGameCode),
                               eng::urlEscape(support::formatText("%d", ex_pUserGameInfo->uno)));
}

// An empty support setting gives an empty address, and the touch then opens nothing.
void OptionPopup::pelkCsButtonTouched(int /*tag*/) {
    const std::string address = supportAddress();
    if (!address.empty()) {
        showWebView(address.c_str(), text("common_000").c_str());
    }
}

// Stores the new mode, then swaps the buttons: the one left visible offers the mode that is not in
// use. showAllButtonTouched is the mirror image.
void OptionPopup::exactFitButtonTouched(int /*tag*/) {
    eng::Settings::shared().setBool(kExactFitKey, true);
    if (page_) {
        page_->set().find(ShowAll)->setVisible(true);
        page_->set().find(ExactFit)->setVisible(false);
    }
}

void OptionPopup::showAllButtonTouched(int /*tag*/) {
    eng::Settings::shared().setBool(kExactFitKey, false);
    if (page_) {
        page_->set().find(ExactFit)->setVisible(true);
        page_->set().find(ShowAll)->setVisible(false);
    }
}

// This handler and the others without a button on this page play the click themselves, since no
// ButtonSet entry here does it for them.
void OptionPopup::logoutButtonTouched(int /*tag*/) {
    setPlayEffect(kClick);
    closeWith(AccountLogout);
}

void OptionPopup::withdrawButtonTouched(int /*tag*/) {
    setPlayEffect(kClick);
    closeWith(Withdraw);
}

void OptionPopup::facebookLoginButtonTouched(int /*tag*/) {
    setPlayEffect(kClick);
    closeWith(FacebookLogin);
}

void OptionPopup::facebookLogoutButtonTouched(int /*tag*/) {
    setPlayEffect(kClick);
    closeWith(FacebookLogout);
}

void OptionPopup::notiButtonTouched(int /*tag*/) {
    setPlayEffect(kClick);
    pushOn_ = !pushOn_;
    ex_pUserGameInfo->ui.pushAllowed = pushOn_ ? 1 : 0;
    requestAlramSetting(ex_pUserGameInfo->ui.pushAllowed);
}

void OptionPopup::yarroButtonTouched(int /*tag*/) {
    setPlayEffect(kClick);
    const std::string body = support::formatText(text("optionpopup_011"), ex_strMuMbiUserId);
    onSendMail(ex_pTemplateData->setting().inquirymail.c_str(), "", body.c_str());
}

void OptionPopup::webviewButtonTouched(int /*tag*/) {
    eng::Settings::shared().setBool(kPolicySeenKey, true);
    const std::string address = serviceAddress(kPolicyUrlSetting, kDefaultPolicyUrl);
    showWebView(address.c_str(), text("common_000").c_str());
}

void OptionPopup::startCallYarro() {
    callYarro();
}

// Sends the push choice and blocks the page until allowPushAnswered. A guest returns before busy_
// is set; without a request no answer would come to clear it.
void OptionPopup::requestAlramSetting(int flag) {
    if (ex_bIsGuest) {
        return;
    }
    // Set before sending, so that an answer arriving during the call is not overwritten by a late
    // true.
    busy_ = true;
    if (busyIndicator_) {
        busyIndicator_->startProgressAnimation();
    }
    // Any flag other than 1 is sent as 0; a 2, for example, turns push off.
    sendSetAllowPush(flag == 1 ? 1 : 0);
}

void OptionPopup::allowPushAnswered() {
    busy_ = false;
    if (busyIndicator_) {
        busyIndicator_->stopProgressAnimation();
    }
}

void OptionPopup::closePop() {
    if (owner()) {
        owner()->popupCloseButtonTouched(window(), {});
    }
}

// Reports code_ and disregards the result passed in. The parameter hides the method of the same
// name, hence this->window(); a close that belongs to another window changes nothing here.
void OptionPopup::popupClosePop(XBasePopupWindow* window, const PopupResult& /*result*/) {
    if (window != this->window()) {
        return;
    }
    open_ = false;
    if (page_) {
        page_->detachTouch();
    }
    // With these null, a late call to a switch handler returns early and the label getters give
    // null instead of a pointer into a released page.
    musicOn_ = nullptr;
    effectOn_ = nullptr;
    versionLabel_ = nullptr;
    serverLabel_ = nullptr;
    eng::Settings& store = eng::Settings::shared();
    store.setBool(kMusicKey, ex_bMainSound);
    store.setBool(kEffectKey, ex_bEffectSound);  // each value reaches the file as it is set
    if (busyIndicator_) {
        busyIndicator_->removeFromParent();
        busyIndicator_.reset();
    }
    // The base class runs while page_ is still held; the page is released after it returns.
    PopupWindowPage::popupClosePop(window, {.code = code_});
    page_.reset();
}
