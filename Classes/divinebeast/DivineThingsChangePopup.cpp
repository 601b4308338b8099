/*
 * Rerolls the attribute in one slot of an owned beast and shows the result. The main button works
 * out the price, takes stones at once or rubies after a confirmation, and posts the request
 * through the screen. receiveData then plays an effect, and the end of that effect redraws the
 * icon, the attribute and the price. The spinner and the flags ready_, effectPlaying_, cutInOpen_
 * and leaving_ mark the stages in between, and the popup does not close while one of them says it
 * is busy.
 */
#include "divinebeast/DivineThingsChangePopup.h"

#include "Common/Messages.h"
#include "Common/NodeUtil.h"
#include "Common/NumberUtil.h"
#include "Common/Sound.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/BuildingArgs.h"
#include "data/rules/DivineBeasts.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/DivineTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "data/text/TextDictionary.h"
#include "divinebeast/DivineThingsRootLayer.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "network/commands/HeroNetwork.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Color3B kGold{240, 200, 0};
constexpr eng::Vec2 kIconAt{400, 179};
constexpr int kEffectZ = 300;
constexpr int kMessageZ = 101;

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

// Not const, unlike a plain reader would need, because paying for a reroll changes the player's
// data.
xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

std::string abilityIcon(int type) {
    return support::formatText("Skill/da_ability_%d.png", type);
}

}  // namespace

// initLoadData hands effectEnds_ to the animation by address, so this member has to last as long
// as the animation may report to it.
DivineThingsChangePopup::DivineThingsChangePopup()
    : ButtonLayer({.dragLimit = 15}), effectEnds_([this](const std::string& section) { effectEnded(section); }) {}

DivineThingsChangePopup::~DivineThingsChangePopup() = default;

eng::RefPtr<DivineThingsChangePopup> DivineThingsChangePopup::create(XBasePopupDelegate* delegate,
                                                                     DivineThingsRootLayer* screen, int32_t beastNo,
                                                                     int slot) {
    eng::RefPtr<DivineThingsChangePopup> popup = eng::makeRef<DivineThingsChangePopup>();
    return popup->initLoadData(delegate, screen, beastNo, slot) ? popup : nullptr;
}

bool DivineThingsChangePopup::initLoadData(XBasePopupDelegate* delegate, DivineThingsRootLayer* screen, int32_t beastNo,
                                           int slot) {
    const xOwnDivineBeastData* beast = player().getDivineBeastOwnBeastNo(beastNo);
    // Checked before anything is built; a false return makes create answer null. Later code relies
    // on it: screen_ is used without a null check and slot_ indexes propType and propValue
    // directly. The delegate may be null.
    if (screen == nullptr || beast == nullptr || slot < 0 || slot >= kDivineItemSlots) {
        return false;
    }
    delegate_ = delegate;
    screen_ = screen;
    beastNo_ = beastNo;
    slot_ = slot;
    type_ = beast->propType[static_cast<size_t>(slot)];
    setTouchEnabled(true, 0, true);

    if (eng::Sprite* dim =
            ui::addSprite(*this, "Common/common_chat_window_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft})) {
        ui::stretchOver(*dim, {800, 480});
    }
    ui::addSprite(*this, "Common/common_popup_back2.png", {.at = {400, 240}});
    ui::addLabel(*this, text("divinethingschangepopup_001"), {.at = {396, 92}, .size = 18, .z = 1});
    ui::addSprite(*this, "Common/common_popup_shadow.png", {.at = {400, 338}, .z = 1});
    ui::addLabel(*this, text("divinethingschangepopup_000"),
                 {.at = {400, 338}, .size = 15, .box = {440, 0}, .color = kGold, .z = 2});
    ui::addSprite(*this, "Heaven/divine_animal_change_popup_line.png", {.at = {400, 177}, .z = 1});
    icon_ = ui::addSprite(*this, abilityIcon(type_), {.at = kIconAt, .z = 2});
    attribute_ = ui::addLabel(*this, "", {.at = {400, 248}, .size = 18, .z = 2});
    range_ = ui::addLabel(*this, "", {.at = {400, 275}, .size = 15, .z = 2});

    // Builds one price box under its own node, so that box, icon and amount are shown or hidden
    // together, and stores the amount's label through the reference. The raw pointer returned
    // stays usable because the popup holds the box as its child.
    const auto priceBox = [this](bool ruby, eng::Label*& price) {
        eng::RefPtr<eng::Node> box = eng::Node::create();
        addChild(box, 2);
        ui::addSprite(*box, "Common/popup_input_window.png", {.at = {275, 414}});
        if (ruby) {
            // The atlas starts at 'a' with cells of 50 by 50, so 'f' picks the sixth cell.
            ui::addAtlasLabel(*box, "f", "Common/common_icon.png", 50, 50, 'a', {.at = {240, 415}, .z = 1});
        } else {
            ui::addSprite(*box, "Common/common_spritstone.png", {.at = {240, 415}, .z = 1, .scale = 0.8f});
        }
        price = ui::addLabel(*box, "", {.at = {285, 414}, .size = 16, .z = 1});
        return box.get();
    };
    // Both boxes lie at the same place; setRubyStone decides which one is seen.
    stoneBox_ = priceBox(false, stonePrice_);
    rubyBox_ = priceBox(true, rubyPrice_);
    buttons_.add("Common/common_button.png", {.at = {401, 416}, .z = 3, .tag = kRerollTag, .sound = ""},
                 [this](int tag) { mainButtonTouched(tag); });
    ui::addLabel(*this, text("divinethingschangepopup_002"), {.at = {401, 416}, .size = 16, .z = 4});
    buttons_.add("Common/common_close_button.png", {.at = {625, 97}, .z = 3, .tag = kCloseTag, .sound = ""},
                 [this](int tag) { closeButtonTouched(tag); });
    spinner_.build(*this, 5);
    // Built once and hidden, then replayed for each reroll. Its z of 300 puts it above the
    // spinner, which keeps turning underneath.
    effect_ = ui::addAnimation(*this, DIVINETHINGSCHANGEPOPUP_EFFECT_ANI, &effectEnds_, {.at = kIconAt, .z = kEffectZ},
                               {.visible = false});
    // These two fill the empty labels made above and use them without null checks, so they come
    // last.
    showAttribute();
    setRubyStone();
    return true;
}

// Reads type and value from the player's own record, not from the answer's arguments, so that
// record must hold the new values by the time the effect ends. With a value of 15 in a range of 10
// to 20 it shows "+ 15" after the name and "(10 ~ 20)" below.
void DivineThingsChangePopup::showAttribute() {
    const xOwnDivineBeastData* beast = player().getDivineBeastOwnBeastNo(beastNo_);
    const DivineBeastTemplate* row = ex_pTemplateData->find<DivineBeastTemplate>(beastNo_);
    if (beast == nullptr || row == nullptr) {
        return;
    }
    const int32_t type = beast->propType[static_cast<size_t>(slot_)];
    const int32_t value = beast->propValue[static_cast<size_t>(slot_)];
    const int32_t low = rules::attributeMin(*row, type);
    const int32_t high = rules::attributeMax(*row, type);
    attribute_->setString(support::formatText("%s + %d", text(attributeNameKey(type)), value));
    attribute_->setColor(percentageColor(static_cast<float>(value), static_cast<float>(low), static_cast<float>(high)));
    range_->setString(support::formatText("(%d ~ %d)", low, high));
}

bool DivineThingsChangePopup::showsRubyPrice() const {
    return rubyBox_ != nullptr && rubyBox_->isVisible();
}

// Run at opening and after each reroll, since a payment can change both the amount and whether
// stones or rubies are due.
void DivineThingsChangePopup::setRubyStone() {
    const DivineBeastTemplate* row = ex_pTemplateData->find<DivineBeastTemplate>(beastNo_);
    if (row == nullptr) {
        return;
    }
    const rules::RerollPrice price = rules::rerollPrice(player(), *row);
    const bool ruby = price.pay == rules::RerollPay::Ruby;
    rubyBox_->setVisible(ruby);
    stoneBox_->setVisible(!ruby);
    (ruby ? rubyPrice_ : stonePrice_)->setString(support::formatText("%d", price.amount));
}

void DivineThingsChangePopup::mainButtonTouched(int) {
    const DivineBeastTemplate* row = ex_pTemplateData->find<DivineBeastTemplate>(beastNo_);
    if (row == nullptr) {
        return;
    }
    setPlayEffect("basic_button");
    // Worked out afresh at the touch rather than read from the labels. The confirmation below
    // keeps a copy, so the amount asked for is also the amount paid and sent.
    const rules::RerollPrice price = rules::rerollPrice(player(), *row);
    if (price.pay == rules::RerollPay::Stones) {
        // The stones go at once; the answer does not return them.
        rules::payReroll(player(), price);
        // 0 rubies tells a reroll paid with stones from one paid with rubies, which sends its
        // price.
        requestApiDivineItemChange(0);
        return;
    }
    Messages& messages = screen_->messages();
    // Set before either message opens and cleared first thing in its answer; until then the popup
    // takes no touches and the back key goes to the message.
    cutInOpen_ = true;
    // The message names the shortfall: a price of 50 with 30 rubies held asks for 20 more.
    if (player().ui.rb < price.amount) {
        messages.show({.text = support::formatText(text("common_004"), price.amount - player().ui.rb),
                       .button = text("common_154"),
                       .z = kMessageZ},
                      [this](Messages::Answer answer) {
                          cutInOpen_ = false;
                          if (answer == Messages::Answer::Confirmed) {
                              // Set before the shop opens, so the popup can neither be touched nor
                              // closed while the screen is being left.
                              leaving_ = true;
                              screen_->openRubyShop();
                          }
                      });
        return;
    }
    messages.show({.text = support::formatText(text("divinethingschangepopup_003"), price.amount, player().ui.rb),
                   .button = text("common_000"),
                   .z = kMessageZ},
                  [this, price](Messages::Answer answer) {
                      cutInOpen_ = false;
                      // Rubies are taken only after the confirmation, and the request goes out
                      // only if the payment succeeds.
                      if (answer == Messages::Answer::Confirmed && rules::payReroll(player(), price)) {
                          requestApiDivineItemChange(price.amount);
                      }
                  });
}

// ready_ turns false here and true again in effectEnded, so the spinner runs through both the
// request and the effect. start only stores the question and asks it on a later tick, so clearing
// the flag after it is in time.
void DivineThingsChangePopup::requestApiDivineItemChange(int ruby) {
    spinner_.start(kIconAt, [this] { return ready_; });
    ready_ = false;
    // Slots count from 0 here and from 1 in the request, so slot 0 is sent as 1. type_ is still
    // the attribute type from before the reroll.
    screen_->post(kRequestChange, HeroNetwork{}.getRequestBeastAttributeChange(beastNo_, slot_ + 1, type_, ruby));
}

// Takes the new type but leaves the old icon and texts in place until the effect has played. The
// second argument is not used.
void DivineThingsChangePopup::receiveData(int type, int) {
    type_ = type;
    effectPlaying_ = true;
    effect_->setVisible(true);
    effect_->play(DIVINETHINGSCHANGEPOPUP_EFFECT_PLAY2_TAG);
}

// Ends of other sections are ignored. For the reroll's own section it swaps in the new icon and
// figures, then puts the effect away for the next use.
void DivineThingsChangePopup::effectEnded(const std::string& section) {
    if (section != DIVINETHINGSCHANGEPOPUP_EFFECT_PLAY2_TAG) {
        return;
    }
    if (icon_ != nullptr) {
        icon_->removeFromParent();
    }
    icon_ = ui::addSprite(*this, abilityIcon(type_), {.at = kIconAt, .z = 2});
    showAttribute();
    setRubyStone();
    effect_->pause();
    effect_->setVisible(false);
    effectPlaying_ = false;
    // The spinner notices this on its next tick, so the popup stays locked for up to another
    // quarter of a second.
    ready_ = true;
}

void DivineThingsChangePopup::closeButtonTouched(int tag) {
    // The back key (-100) closes an open message first and leaves the popup standing; a further
    // press is needed to close the popup itself.
    if (tag == -100 && cutInOpen_) {
        screen_->messages().closeByBackKey();
        return;
    }
    if (closed_ || spinner_.isShown() || leaving_ || effectPlaying_ || !ready_ || cutInOpen_) {
        return;
    }
    // Keeps the delegate from being told twice. Its call comes last, after touches are detached.
    closed_ = true;
    setPlayEffect("basic_button");
    detachTouch();
    if (delegate_ != nullptr) {
        delegate_->endClosePop(this, {});
    }
}

// The same conditions that closeButtonTouched checks, apart from closed_; a new busy state has to
// be added in both places.
bool DivineThingsChangePopup::acceptsTouches() const {
    return !spinner_.isShown() && !leaving_ && !effectPlaying_ && ready_ && !cutInOpen_;
}
