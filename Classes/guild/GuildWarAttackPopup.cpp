/*
 * Builds the attack popup once from a copied Gate, then lets its buttons drive it. The same three
 * facts, war running, gate beaten and attacks left, choose both the state text and the buttons.
 * Buff and attack put a question on the war scene's message box, and a confirmed answer runs
 * through leaveForDoor, which fills the door's entry data, closes the popup and opens the door
 * scene. Every way out passes through startClose, after which the delegate may already have let
 * the popup go.
 */
#include "guild/GuildWarAttackPopup.h"

#include "Common/Builders.h"
#include "Common/Sound.h"
#include "Common/XBaseLayer.h"
#include "Common/popups/PopupLayout.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/SceneTable.h"
#include "data/rules/Currency.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "support/TextFormat.h"

namespace {

// The x centres of the three defender places, indexed like Gate::defenders.
constexpr float kPlaceX[3] = {267, 400, 532};
constexpr eng::Color3B kGold{240, 200, 0};
constexpr int kTouchPriority = -1;
constexpr float kFade = 0.2f;

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

const SettingTemplate& setting() {
    return ex_pTemplateData->setting();
}

}  // namespace

// The war layer is held by reference and must outlive the popup; the delegate may be null. Touches
// are switched on last, when all the buttons exist.
eng::RefPtr<GuildWarAttackPopup> GuildWarAttackPopup::create(XBaseLayer& war, XBasePopupDelegate* delegate,
                                                             const Gate& gate) {
    eng::RefPtr<GuildWarAttackPopup> popup = eng::makeRef<GuildWarAttackPopup>(war, delegate, gate);
    popup->initLoadData();
    popup->setTouchEnabled(true, kTouchPriority, true);
    return popup;
}

GuildWarAttackPopup::GuildWarAttackPopup(XBaseLayer& war, XBasePopupDelegate* delegate, const Gate& gate)
    : ButtonLayer({.dragLimit = 15, .claimsMiss = true, .claimsOtherFingers = true}),
      war_(war),
      delegate_(delegate),
      gate_(gate) {}

// The questions open on the war scene's message box, not on the popup, so the popup has to ignore
// touches itself while one is open. It also ignores them once it is closing.
bool GuildWarAttackPopup::acceptsTouches() const {
    return !closing_ && !war_.messages().isOpen();
}

void GuildWarAttackPopup::initLoadData() {
    if (eng::Sprite* back = ui::addSprite(*this, "Common/common_chat_window_back.png", {.at = {400, 240}})) {
        ui::stretchOver(*back, {800, 480});
    }
    ui::addSprite(*this, "Common/common_popup_back2.png", {.at = {400, 232}});
    ui::addSprite(*this, "Game/option_shadow.png", {.at = {400, 290}});
    // Gates are counted from 0 in the data and from 1 in the texts: gate 2 is shown as 3.
    const int32_t gateNo = gate_.gate + 1;
    ui::addLabel(*this, support::formatText(text("common_005"), gateNo), {.at = {400, 84}, .size = 16});
    eng::Label* count =
        ui::addLabel(*this, support::formatText(text("guildwarattackpopup_000"), setting().maxguildwarattackcnt),
                     {.at = {400, 146}, .size = 16});
    // The end is compared with the server-adjusted clock once, while the popup is built. A war
    // that ends while the popup is open does not change its buttons.
    const bool running = int64_t{gate_.warEnd} - time_error_adjustment() > 0;
    const bool taken =
        gate_.defenders[0].strength == 0 && gate_.defenders[1].strength == 0 && gate_.defenders[2].strength == 0;
    // An attack is offered only when all three conditions hold. With 2 attacks left but every
    // defender at strength 0, the popup shows the beaten text and a single OK button.
    const bool offers = running && !taken && gate_.attacksLeft != 0;
    float stateY = 156;
    if (!running) {
        stateText_ = text("guildwarattackpopup_003");
    } else if (taken) {
        stateText_ = support::formatText(text("guildwarattackpopup_004"), gateNo);
    } else if (gate_.attacksLeft != 0) {
        stateText_ = support::formatText(text("guildwarattackpopup_001"), setting().gatekeeperclearmedal,
                                         setting().gatekeeperclearcontribution);
        // Only this case keeps the count line at y 146 visible, so the state text moves down from
        // 156 to 166 to make room for it.
        stateY = 166;
    } else {
        stateText_ = support::formatText(text("guildwarattackpopup_002"), setting().maxguildwarattackcnt);
    }
    if (count != nullptr) {
        count->setVisible(offers);
    }
    ui::addLabel(*this, stateText_, {.at = {400, stateY}, .size = 16, .box = {440, 0}, .color = kGold});
    for (size_t i = 0; i < gate_.defenders.size(); ++i) {
        const Defender& defender = gate_.defenders[i];
        const float x = kPlaceX[i];
        ui::addSprite(*this, "Common/item_bg.png", {.at = {x, 264}});
        // A place with hero number 0 gets the placeholder name and no strength text. The cross
        // below depends on the strength alone, so it can also mark such a place.
        const bool present = defender.heroNo != 0;
        ui::addLabel(*this, present ? defender.name : text("guildwarattackpopup_007"),
                     {.at = {x, 319}, .size = 16, .box = {128, 20}});
        ui::addLabel(*this, present ? support::formatText(text("guildwarattackpopup_005"), defender.strength) : "",
                     {.at = {x, 341}, .size = 16, .box = {128, 20}});
        // A hero number that the table does not know leaves the frame without a portrait. The
        // portrait lies at z 1 and the cross at z 2, so a beaten hero stays visible under it.
        if (const HeroTemplate* hero = present ? ex_pTemplateData->find<HeroTemplate>(defender.heroNo) : nullptr) {
            ui::addSprite(*this, hero->imgpath2, {.at = {x, 264}, .z = 1});
        }
        if (defender.strength == 0) {
            ui::addSprite(*this, "Building/stadium_clear_cross.png", {.at = {x, 264}, .z = 2});
        }
    }
    // The caption is added only when the button was created, one level above it.
    const auto addButton = [this](eng::Vec2 at, int tag, const std::string& caption, auto handler) {
        if (ButtonSet::Button* button =
                buttons_.add("Common/common_button.png", {.at = at, .z = 3, .tag = tag}, handler)) {
            popups::addButtonLabel(*this, *button->sprite(), 16, caption, 4);
        }
    };
    if (offers) {
        addButton({327, 403}, kBuffTag, text("guildwarattackpopup_006"), [this] { buffTouched(); });
        addButton({489, 403}, kAttackTag, text("common_119"), [this] { attackTouched(); });
    } else {
        addButton({400, 403}, kOkTag, text("common_000"), [this] { closeButtonTouched(kOkTag); });
    }
    buttons_.add("Common/common_close_button.png", {.at = {621, 90}, .z = 3, .tag = kCloseTag, .sound = ""},
                 [this](int tag) { closeButtonTouched(tag); });
}

void GuildWarAttackPopup::closeButtonTouched(int /*tag*/) {
    // A second touch, or the war scene's back key after a touch, must not report the close to the
    // delegate twice.
    if (closing_) {
        return;
    }
    // Played here so that a close through the back key, which calls this method directly, sounds
    // too.
    setPlayEffect("basic_button");
    startClose();
}

void GuildWarAttackPopup::startClose() {
    closing_ = true;
    detachTouch();
    if (delegate_ != nullptr) {
        delegate_->endClosePop(this, {});
    }
}

void GuildWarAttackPopup::buffTouched() {
    const int32_t price = setting().guildwarbuffattackruby;
    const int32_t ruby = ex_pUserGameInfo->ui.rb;
    // With a price of 50 and 30 ruby the message names the missing 20, and confirming it leads to
    // the ruby shop instead of the battle.
    if (ruby - price < 0) {
        war_.messages().show(
            {.text = support::formatText(text("common_004"), price - ruby), .button = text("common_000")},
            [this](Messages::Answer answer) {
                if (answer == Messages::Answer::Confirmed) {
                    // The reference is copied out first, because startClose may end this popup and
                    // with it the member war_.
                    XBaseLayer& war = war_;
                    startClose();
                    war.openScene(scenes::RubyCharge{.fromScene = 0}, kFade);
                }
            });
        return;
    }
    war_.messages().show({.text = support::formatText(text("guildwarattackpopup_008"), price,
                                                      setting().guildwarbuffattackrate, gate_.gate + 1),
                          .button = text("common_000")},
                         [this](Messages::Answer answer) {
                             if (answer == Messages::Answer::Confirmed) {
                                 leaveForDoor(true);
                             }
                         });
}

void GuildWarAttackPopup::attackTouched() {
    war_.messages().show(
        {.text = support::formatText(text("guildwarattackpopup_009"), gate_.gate + 1), .button = text("common_000")},
        [this](Messages::Answer answer) {
            if (answer == Messages::Answer::Confirmed) {
                leaveForDoor(false);
            }
        });
}

void GuildWarAttackPopup::leaveForDoor(bool buffed) {
    xDoorSceneEnterData entry;
    entry.nNextScene = sceneNumber(Scene::Combat);
    entry.nOriginKind = sceneNumber(Scene::GuildWar);
    entry.nWarType = buffed ? 1 : 0;
    // The price travels with the entry data, so the door knows what was paid; a normal attack
    // carries 0.
    entry.nBuffRuby = buffed ? setting().guildwarbuffattackruby : 0;
    entry.nGate = gate_.gate;
    if (buffed) {
        // The buff is paid as the attack is chosen; the door gives it back when no battle is fought.
        rules::pay(*ex_pUserGameInfo, {rules::Currency::Ruby, entry.nBuffRuby});
    }
    // From startClose on, only locals are used: the war reference and the entry data outlive the
    // popup, its members may not.
    XBaseLayer& war = war_;
    startClose();
    war.openScene(scenes::Door{.data = entry}, kFade);
}
