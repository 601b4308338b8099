/*
 * Shows the village's top icons with their badges and the pirate corner, and turns touches on them
 * into scene changes, windows and requests. build comes first: it makes the buttons and badges,
 * which are then found by tag, and ends in refreshTopButtonSet, which can be called again to show
 * newly opened icons and recount badges. The fan page takes three steps, from the touch through
 * networkStatusReceived to ticketReceived, which opens the web view. The pirate corner is made
 * when it is first shown; its label, animation and touch follow the invasion state in the shared
 * user data.
 */
#include "village/VillageTopIcons.h"

#include <map>
#include <memory>

#include "Common/Builders.h"
#include "Common/ButtonSet.h"
#include "Common/ScreenMetrics.h"
#include "Common/SessionValues.h"
#include "Common/Sound.h"
#include "Common/TextUtil.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/FriendArgs.h"
#include "Common/scenes/VillageArgs.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/Currency.h"
#include "data/rules/Invasion.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Settings.h"
#include "engine/net/HttpTransfer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/XBaseNetwork.h"
#include "network/commands/CombatNetwork.h"
#include "support/JavaBridge.h"
#include "support/ServiceSettings.h"
#include "support/TextFormat.h"
#include "village/BottomRightButtonSetLayer.h"
#include "village/VillageRootLayer.h"
#include "village/VillageSidePopups.h"

namespace {

struct IconInfo {
    int tag;
    const char* picture;
    eng::Vec2 at;
};

// The row's places are those with every icon open, 68 apart; refreshTopButtonSet moves icons to
// the right when one before them is closed. The mail and the lucky box share one place.
constexpr IconInfo kIcons[] = {
    {VillageTopIcons::Option, "Game/town_option_button.png", {759, VillageTopIcons::kRowY}},
    {VillageTopIcons::Friends, "Game/town_friend_icon_button.png", {691, VillageTopIcons::kRowY}},
    {VillageTopIcons::Event, "Game/town_gift_icon_button.png", {623, VillageTopIcons::kRowY}},
    {VillageTopIcons::Mail, "Game/delivery_button.png", {760, 130}},
    {VillageTopIcons::LuckyBox, "Game/town_luckybox_button.png", {760, 130}},
    {VillageTopIcons::GoldBox, "Game/town_goldbox_button.png", {555, VillageTopIcons::kRowY}},
    {VillageTopIcons::Potion, "Game/town_potion_button.png", {487, VillageTopIcons::kRowY}},
    {VillageTopIcons::FanPage, "Game/town_fanpage_button.png", {419, VillageTopIcons::kRowY}},
};

// The top row's icons stand above the map and the quest column.
constexpr int kIconZ = 25;
// placeBadge adds x and subtracts y, and design y grows downwards, so a badge sits 30 to the right
// of its icon's centre and 25 above it.
constexpr eng::Vec2 kBadgeOffset{30, 25};
constexpr eng::Vec2 kMailBadgeOffset{15, 25};
constexpr float kBadgeFontSize = 14;

constexpr eng::Vec2 kPirateAt{70, 420};
constexpr eng::Vec2 kPirateTimeAt{70, 460};
// The corner's pieces are stacked from here up: animation 24, plate 25, time label 26, effect 27
// and button 28.
constexpr int kPirateZ = 24;

constexpr const char* kPirateRefreshKey = "pirateRefresh";

// This is a reference to the live data, so a write through it, like the one in endTimeup, reaches
// other readers of ex_pUserGameInfo too.
xUserInfo& user() {
    return ex_pUserGameInfo->ui;
}

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

// State 3 counts by itself, state 2 only with a tda other than 0: two entries of state 3, one of
// state 2 with tda 0 and one of state 2 with tda 5 give 3.
int friendBadgeCount() {
    int count = 0;
    for (const xFriendShipData& friendship : ex_pUserGameInfo->friendships) {
        if (friendship.state == 3 || (friendship.state == 2 && friendship.tda != 0)) {
            ++count;
        }
    }
    return count;
}

}  // namespace

// The maps are keyed by icon tag. A tag can be missing, because its button was not made or its
// badge has no label, so readers use find; operator[] would insert a null entry.
struct VillageTopIcons::Parts {
    std::map<int, ButtonSet::Button*> icons;
    std::map<int, eng::RefPtr<eng::Sprite>> badges;
    std::map<int, eng::RefPtr<eng::Label>> labels;
    // Stays null until showPirateCorner first shows the corner.
    ButtonSet::Button* pirate = nullptr;
};

VillageTopIcons::VillageTopIcons(VillageRootLayer& village) : village_(village), parts_(std::make_unique<Parts>()) {}

// The layer can hold the animations longer than this object lives, and they keep it as their
// listener.
VillageTopIcons::~VillageTopIcons() {
    if (pirateAnimation_) {
        pirateAnimation_->setListener(nullptr);
    }
    if (pirateEffect_) {
        pirateEffect_->setListener(nullptr);
    }
}

// The order matters: badges are made only for icons already in the map, and the refresh at the end
// places and shows what was made before it.
void VillageTopIcons::build(ButtonSet& buttons) {
    buttons_ = &buttons;
    for (const IconInfo& info : kIcons) {
        ButtonSet::Button* button = buttons.add(info.picture, {.at = info.at, .z = kIconZ, .tag = info.tag},
                                                [this](int tag) { iconTouched(tag); });
        // A button that could not be made stays out of the map, and the later steps then skip its
        // tag.
        if (button) {
            parts_->icons[info.tag] = button;
        }
    }
    eng::Node& layer = village_;
    // Badge and label are children of the village layer and not of the icon, so they neither move
    // nor hide with it; placeBadge and the visibility calls have to do both. They lie one and two
    // levels above the icon: 26 and 27 over 25.
    const auto addBadge = [&](int tag, const char* picture, eng::Vec2 offset, bool withLabel) {
        const auto icon = parts_->icons.find(tag);
        if (icon == parts_->icons.end()) {
            return;
        }
        const eng::Vec2 centre = kIcons[0].at;  // placed by placeBadge; the first place does not matter
        parts_->badges[tag] = eng::RefPtr<eng::Sprite>(ui::addSprite(layer, picture, {.at = centre, .z = kIconZ + 1}));
        if (withLabel) {
            parts_->labels[tag] = eng::RefPtr<eng::Label>(
                ui::addLabel(layer, "", {.at = centre, .size = kBadgeFontSize, .z = kIconZ + 2}));
        }
        (void)offset;
    };
    addBadge(Friends, "Game/town_message_cnt_bg.png", kBadgeOffset, true);
    addBadge(Event, "Game/town_message_reward_bg.png", kBadgeOffset, false);
    addBadge(GoldBox, "Game/town_message_cnt_bg.png", kBadgeOffset, true);
    addBadge(Potion, "Game/town_message_cnt_bg.png", kBadgeOffset, true);
    addBadge(Mail, "Game/town_message_cnt_bg.png", kMailBadgeOffset, true);

    // The friends' count, the mail and the lucky box are fixed for the visit.
    const int friends = friendBadgeCount();
    // setIcon is not called for the friends' icon, so it stays where kIcons puts it and this x has
    // to match its entry there.
    placeBadge(Friends, 691);
    if (auto label = parts_->labels.find(Friends); label != parts_->labels.end() && label->second) {
        label->second->setString(support::formatText("%d", friends));
        label->second->setVisible(friends > 0);
    }
    if (auto badge = parts_->badges.find(Friends); badge != parts_->badges.end() && badge->second) {
        badge->second->setVisible(friends > 0);
    }

    // Hidden only when both values are below 1: 0 and 0 hide the icon, 0 and 1 show it.
    const bool mail = !(ex_EnableDelivery < 1 && ex_pUserGameInfo->dlc < 1);
    setIcon(Mail, mail, 760);
    if (auto label = parts_->labels.find(Mail); label != parts_->labels.end() && label->second) {
        label->second->setString("!");
    }
    // The box needs a dlc of 0 or less, an ofn that has reached pub, and a valid version row for
    // the player's mhlv whose period is running. The check of the row stands before its times, so
    // && stops there when it fails. The end is exclusive: with a period from 1000 to 2000, the
    // icon shows at 1000 and no longer at 2000.
    bool luckyBox = false;
    if (ex_pUserGameInfo->dlc <= 0 && user().ofn >= ex_pTemplateData->functionOpen().pub) {
        const LuckyBoxVerTemplate* box = ex_pTemplateData->getLuckyBoxVerTemplate(user().mhlv);
        const std::int64_t now = time_error_adjustment();
        luckyBox = xTemplateData::checkLuckyBoxVerTemplateData(box) && box->starttime <= now && now < box->endtime;
    }
    setIcon(LuckyBox, luckyBox, 760);

    refreshTopButtonSet(0);
}

// Takes the icon's x in design units and derives y from the tag, as setIcon does. Mail at 760 gets
// its badge at 760 + 15 = 775 and 130 - 25 = 105. Visibility is left alone.
void VillageTopIcons::placeBadge(int tag, float x) {
    const auto icon = parts_->icons.find(tag);
    if (icon == parts_->icons.end()) {
        return;
    }
    const eng::Vec2 offset = tag == Mail ? kMailBadgeOffset : kBadgeOffset;
    const float y = tag == Mail ? 130 : kRowY;
    const eng::Vec2 at = getWindowPoint({x + offset.x, y - offset.y});
    if (auto badge = parts_->badges.find(tag); badge != parts_->badges.end() && badge->second) {
        badge->second->setPosition(at);
    }
    if (auto label = parts_->labels.find(tag); label != parts_->labels.end() && label->second) {
        label->second->setPosition(at);
    }
}

// The normal and the pressed picture are separate sprites, so both are moved; otherwise a press
// would show the icon at its old place. The badge moves along, but it is shown or hidden here for
// the mail alone, since the other badges also depend on counts that the callers know.
void VillageTopIcons::setIcon(int tag, bool shown, float x) {
    const auto icon = parts_->icons.find(tag);
    if (icon == parts_->icons.end()) {
        return;
    }
    ButtonSet::Button& button = *icon->second;
    const float y = tag == Mail || tag == LuckyBox ? 130 : kRowY;
    const eng::Vec2 at = getWindowPoint({x, y});
    button.sprite()->setPosition(at);
    if (button.pressedSprite()) {
        button.pressedSprite()->setPosition(at);
    }
    button.setVisible(shown);
    placeBadge(tag, x);
    const bool badgeShown = shown && (tag == Mail);
    if (tag == Mail) {
        if (auto badge = parts_->badges.find(tag); badge != parts_->badges.end() && badge->second) {
            badge->second->setVisible(badgeShown);
        }
        if (auto label = parts_->labels.find(tag); label != parts_->labels.end() && label->second) {
            label->second->setVisible(badgeShown);
        }
    }
}

// A value above 0 replaces the account's ofn for this refresh, so icons can be shown for a level
// the account data does not hold yet; 0 or less uses ofn. An icon is open once that number reaches
// its threshold in the function table.
void VillageTopIcons::refreshTopButtonSet(int value) {
    const FunctionTemplate& fo = ex_pTemplateData->functionOpen();
    const int v = value > 0 ? value : user().ofn;
    const VipInfoTemplate* vip = ex_pTemplateData->find<VipInfoTemplate>(user().vde);
    const auto showBadge = [this](int tag, bool shown) {
        if (auto badge = parts_->badges.find(tag); badge != parts_->badges.end() && badge->second) {
            badge->second->setVisible(shown);
        }
        if (auto label = parts_->labels.find(tag); label != parts_->labels.end() && label->second) {
            label->second->setVisible(shown);
        }
    };
    const auto setCount = [this](int tag, int count) {
        if (auto label = parts_->labels.find(tag); label != parts_->labels.end() && label->second) {
            label->second->setString(support::formatText("%d", count));
        }
    };

    int shownBefore = 0;
    const bool event = v >= fo.event;
    setIcon(Event, event, 623);
    showBadge(Event, event && ex_EnableEventReward > 0);
    shownBefore += event ? 1 : 0;

    const bool goldBox = v >= fo.goldbox;
    // Without the event icon the gold box moves into its place, so the row has no gap.
    setIcon(GoldBox, goldBox, event ? 555 : 623);
    // The rest of the daily allowance: 3 allowed and 1 used leaves 2. Without a VIP row the
    // allowance is 0, and a result of 0 or less hides the badge, whatever text its label holds.
    const int boxes = (vip ? vip->dailychestbuycnt : 0) - user().dcbc;
    setCount(GoldBox, boxes);
    showBadge(GoldBox, goldBox && boxes > 0);
    shownBefore += goldBox ? 1 : 0;

    const bool potion = v >= fo.potion;
    // The number of open icons among event and gold box, so 0, 1 or 2. The potion moves that many
    // steps to the left of 623: with the gold box alone open it stands one step away, right beside
    // it. The fan page starts from 555 and moves by the same amount, which keeps it next to the
    // potion.
    const float e = static_cast<float>(shownBefore);
    setIcon(Potion, potion, 623 - kIconStep * e);
    const int potions = (vip ? vip->dailypotionbuycnt : 0) - user().dpbc;
    setCount(Potion, potions);
    showBadge(Potion, potion && potions > 0);
    // The fan page has no threshold of its own and opens with the potion.
    setIcon(FanPage, potion, 555 - kIconStep * e);

    // The targets are read from the sprites' positions, so this has to follow the placing above.
    if (XBaseTutorialUI* tutorial = village_.tutorial()) {
        moveTutorialTargets(*tutorial);
        if (const BottomRightButtonSetLayer* menu = village_.bottomMenu()) {
            menu->moveTutorialTargets(*tutorial);
        }
    }
}

// All four names are registered, even when an icon is missing, so that a later move finds its
// target; a missing icon gives design x 0. Sprite positions are in window units and are turned
// back into design units, while y is taken from the row.
void VillageTopIcons::addTutorialTargets(XBaseTutorialUI& tutorial) const {
    for (const auto& [name, tag] : {std::pair{"ICON_FRIEND", Friends}, std::pair{"ICON_GOLDBOX", GoldBox},
                                    std::pair{"ICON_POTION", Potion}, std::pair{"ICON_EVENT", Event}}) {
        const eng::Sprite* sprite = icon(tag);
        const eng::Vec2 at = sprite ? sprite->position() : getWindowPoint({0, kRowY});
        tutorial.addTutorialObject(name, eng::Vec2{getDesignPoint(at).x, kRowY});
    }
}

// Moves targets that addTutorialTargets has registered; for a missing icon the target keeps its
// place.
void VillageTopIcons::moveTutorialTargets(XBaseTutorialUI& tutorial) const {
    for (const auto& [name, tag] : {std::pair{"ICON_FRIEND", Friends}, std::pair{"ICON_GOLDBOX", GoldBox},
                                    std::pair{"ICON_POTION", Potion}, std::pair{"ICON_EVENT", Event}}) {
        if (const eng::Sprite* sprite = icon(tag)) {
            tutorial.setTutorialObject(name, {getDesignPoint(sprite->position()).x, kRowY});
        }
    }
}

// The number has to equal a threshold, not merely reach it, so this finds the icon that opens at
// exactly that point. If two thresholds are equal, the first in this order wins. Null means that
// no icon here opens with it.
eng::Sprite* VillageTopIcons::openingSprite(int openFunction) const {
    const FunctionTemplate& fo = ex_pTemplateData->functionOpen();
    if (openFunction == fo.friends) {
        return icon(Friends);
    }
    if (openFunction == fo.event) {
        return icon(Event);
    }
    if (openFunction == fo.goldbox) {
        return icon(GoldBox);
    }
    if (openFunction == fo.potion) {
        return icon(Potion);
    }
    return nullptr;
}

// The pirate button is kept outside the map, so its tag is handled first. Null stands for an icon
// that was not made.
eng::Sprite* VillageTopIcons::icon(int tag) const {
    if (tag == Pirate) {
        return parts_->pirate ? parts_->pirate->sprite() : nullptr;
    }
    const auto found = parts_->icons.find(tag);
    return found != parts_->icons.end() ? found->second->sprite() : nullptr;
}

bool VillageTopIcons::isIconShown(int tag) const {
    const eng::Sprite* sprite = icon(tag);
    return sprite && sprite->isVisible();
}

eng::Sprite* VillageTopIcons::badge(int tag) const {
    const auto found = parts_->badges.find(tag);
    return found != parts_->badges.end() ? found->second.get() : nullptr;
}

// Null for the event icon as well, whose badge is a picture without a label.
eng::Label* VillageTopIcons::badgeLabel(int tag) const {
    const auto found = parts_->labels.find(tag);
    return found != parts_->labels.end() ? found->second.get() : nullptr;
}

// Touches are dropped while the village blocks them. Where an icon is a tutorial target, the
// tutorial is told first, before the scene is left or a window opens.
void VillageTopIcons::iconTouched(int tag) {
    if (village_.blocksTouches()) {
        return;
    }
    switch (tag) {
        case Option:
            village_.sidePopups().openOption();
            break;
        case Friends:
            village_.tutorialEvent("ICON_FRIEND");
            village_.leaveTo(scenes::FriendList{});
            break;
        case Event:
            village_.tutorialEvent("ICON_EVENT");
            village_.leaveTo(scenes::Event{});
            break;
        case GoldBox:
        case Potion:
            village_.tutorialEvent(tag == GoldBox ? "ICON_GOLDBOX" : "ICON_POTION");
            if (XBaseTutorialUI* tutorial = village_.tutorial()) {
                tutorial->setRotationVisible(false);
            }
            if (tag == GoldBox) {
                village_.sidePopups().openGoldBox();
            } else {
                village_.sidePopups().openPotion();
            }
            break;
        case FanPage:
            // The indicator stays until networkStatusReceived takes it down.
            village_.setBusyIndicatorFor(true);
            reqCheckNetworkStatus();
            break;
        case Mail:
            village_.leaveTo(scenes::Delivery{});
            break;
        case LuckyBox:
            village_.leaveTo(scenes::Luckybox{});
            break;
        default:
            break;
    }
}

// Only status 1 counts as wifi; any other value, an error included, is passed on as 3g. The value
// is stored because the address is built later, in ticketReceived. The texts made for the request
// are temporaries that live just until the call returns.
void VillageTopIcons::networkStatusReceived(int status) {
    village_.setBusyIndicatorFor(false);
    ex_strNetworkStatus = status == 1 ? "wifi" : "3g";
    const int appId = eng::Settings::shared().getInt(kPublisherAppIdSetting, kDefaultPublisherAppId);
    reqGetTicket(support::formatText("%d", appId).c_str(), support::formatText("%d", ex_nServerNo).c_str());
}

// A null ticket becomes an empty text, and the page is still opened. The values have to keep the
// order of the placeholders in pelkfanpageurl.
void VillageTopIcons::ticketReceived(const char* ticket) {
    ex_strPelkAreaTicket = ticket ? ticket : "";
    const int appId = eng::Settings::shared().getInt(kPublisherAppIdSetting, kDefaultPublisherAppId);
    // The address is a format of the setting table; every text that goes into it is escaped, so a ticket
    // or version from outside cannot change the address's path or add fields of its own.
    const std::string address = support::formatText(ex_pTemplateData->setting().pelkfanpageurl, appId, ex_nServerNo,
                                                    eng::urlEscape(ex_strPelkAreaTicket), eng::urlEscape(ex_strVersion),
                                                    "android", "phone", eng::urlEscape(ex_strNetworkStatus));
    showWebView(address.c_str(), text("common_000").c_str(), ui::nodeScale());
}

// ---------------------------------------------------------------- the pirate corner

void VillageTopIcons::showPirateCorner(ButtonSet& buttons, bool shown) {
    // The pieces are made on the first call with shown true; later calls just switch their
    // visibility, and hiding a corner that was never shown makes nothing.
    pirateShown_ = shown;
    eng::Node& layer = village_;
    if (shown && !parts_->pirate) {
        pirateAnimation_ =
            ui::addAnimation(layer, "UIAnimation/enemyattack.sam", this, {.at = kPirateAt, .z = kPirateZ}, {.id = 1});
        piratePlate_ = eng::RefPtr<eng::Sprite>(
            ui::addSprite(layer, "Airships/plunder_convoy_time_bg.png", {.at = kPirateTimeAt, .z = kPirateZ + 1}));
        pirateLabel_ =
            XBaseTimeLabel::create(this, kPirateTimeAt, 0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kHourMinSec);
        pirateLabel_->setTimeLabelFontSize(14);
        pirateLabel_->setTimeLabelOpacity(255);
        // The label was made with both times 0, so it waits here until refreshPirateTimeCallFunc
        // gives it an end time.
        pirateLabel_->stopTimeUpdate();
        layer.addChild(pirateLabel_, kPirateZ + 2);
        pirateEffect_ = ui::addAnimation(layer, "CombatEffect/buff_heal.sam", this,
                                         {.at = kPirateAt, .z = kPirateZ + 3}, {.id = 2});
        parts_->pirate = buttons.add("Game/pirate_invation_icon.png",
                                     {.at = kPirateAt, .z = kPirateZ + 4, .tag = Pirate, .looks = 1},
                                     [this](int) { pirateTouched(); });
        // This has to run before the switch: when a coming invasion's time has already passed, it
        // goes through endTimeup, which sets the state to arrived, and the switch then plays
        // "cannon" and not "advance". With no invasion it only stops the label, so the switch
        // supplies the text.
        refreshPirateTimeCallFunc();
        switch (user().ivst) {
            case rules::kNoInvasion:
                pirateLabel_->setTimeString(text("villagescene_002"));
                playPirate("destroy");
                break;
            case rules::kInvasionComing:
                playPirate("advance");
                break;
            case rules::kInvasionArrived:
            case rules::kInvasionUnderWay:
                playPirate("cannon");
                break;
            default:
                pirateLabel_->setTimeString("");
                break;
        }
    }
    for (eng::Node* node :
         {static_cast<eng::Node*>(pirateAnimation_.get()), static_cast<eng::Node*>(piratePlate_.get()),
          static_cast<eng::Node*>(pirateLabel_.get()), static_cast<eng::Node*>(pirateEffect_.get())}) {
        if (node) {
            node->setVisible(shown);
        }
    }
    if (parts_->pirate) {
        parts_->pirate->setVisible(shown);
    }
}

void VillageTopIcons::playPirate(const char* section) {
    if (pirateAnimation_) {
        pirateAnimation_->play(section);
    }
}

// Brings the label in line with the invasion state and does nothing before the corner is made. It
// may also change the state, through endTimeup.
void VillageTopIcons::refreshPirateTimeCallFunc() {
    if (!pirateLabel_) {
        return;
    }
    const xUserInfo& info = user();
    if (info.ivst == rules::kInvasionArrived || info.ivst == rules::kInvasionUnderWay) {
        pirateLabel_->stopTimeUpdate();
        pirateLabel_->setTimeString(text("villagescene_003"));
        return;
    }
    // Only a coming invasion counts down; in any other state there is nothing to wait for.
    if (info.ivst != rules::kInvasionComing) {
        pirateLabel_->stopTimeUpdate();
        return;
    }
    // nivt is widened to 64 bits before the subtraction. With nivt 1000 and a clock of 940, 60 are
    // left and the label counts; at 1000 nothing is left and the invasion has arrived.
    const std::int64_t left = std::int64_t{info.nivt} - time_error_adjustment();
    if (left > 0) {
        pirateLabel_->restartUntil(info.nivt);
    } else {
        endTimeup(pirateLabel_.get());
    }
}

// The state and the clock are read when the delay is over, not at the time of this call.
void VillageTopIcons::refreshPirateTime(float delay) {
    village_.scheduleOnce(
        kPirateRefreshKey, [this](float) { refreshPirateTimeCallFunc(); }, delay);
}

// Reached when the refresh finds the time over and when the wait is paid off, besides the label's
// own report. It changes the state in the shared data without a request; from then on a touch
// opens the invasion scene and a refresh leaves the label stopped.
void VillageTopIcons::endTimeup(XBaseTimeLabel* /*label*/) {
    if (pirateLabel_) {
        pirateLabel_->stopTimeUpdate();
        pirateLabel_->setTimeString(text("villagescene_003"));
    }
    user().ivst = rules::kInvasionArrived;
    playPirate("cannon");
}

void VillageTopIcons::pirateTouched() {
    if (village_.blocksTouches()) {
        return;
    }
    const SettingTemplate& setting = ex_pTemplateData->setting();
    using Kind = VillageRootLayer::MessageKind;
    switch (user().ivst) {
        case rules::kNoInvasion:
            village_.showMessage(Kind::NoInvasion, text("villagescene_005"), text("common_000"));
            break;
        case rules::kInvasionComing: {
            // The buy type picks the text: type 2 takes keys[1], "villagescene_007", filled with
            // the price. A type outside 1 to 3 would read past the array, so it gets the message
            // without an offer. Nothing is paid here; payInvasionReset does that.
            const char* keys[] = {"villagescene_006", "villagescene_007", "villagescene_008"};
            const int type = setting.invasionwaittimeresetbuytype;
            if (type >= 1 && type <= 3) {
                village_.showMessage(Kind::InvasionReset,
                                     support::formatText(text(keys[type - 1]), setting.invasionwaittimeresetprice),
                                     text("villagescene_010"));
            } else {
                village_.showMessage(Kind::InvasionResetImpossible, text("villagescene_009"), text("common_000"));
            }
            break;
        }
        case rules::kInvasionArrived:
        case rules::kInvasionUnderWay:
            village_.openScene(scenes::Invade{.fromScene = 0, .won = false, .shipIndex = -1});
            break;
        default:
            break;
    }
}

// Both early returns, for a setting without a price and for a shortage, come before any change, so
// the account stays as it was. After them the price is taken locally, the corner switches to the
// arrived invasion, and the request goes out last.
void VillageTopIcons::payInvasionReset() {
    const SettingTemplate& setting = ex_pTemplateData->setting();
    const std::optional<rules::Price> price = rules::invasionWaitPrice(setting);
    if (!price) {
        village_.showMessage(VillageRootLayer::MessageKind::InvasionResetImpossible, text("villagescene_011"),
                             text("common_000"));
        return;
    }
    if (const std::optional<rules::Shortage> lack = rules::shortage(*ex_pUserGameInfo, *price)) {
        village_.showShortage(*lack);
        return;
    }
    // Changes the user data alone, so the counters on screen have to be refreshed after it.
    rules::endInvasionWait(*ex_pUserGameInfo, *price);
    village_.refreshCurrencies();
    endTimeup(pirateLabel_.get());
    if (pirateEffect_) {
        pirateEffect_->play("buff_heal");
    }
    // The price is already paid here, so the answer can only report an error.
    VillageRootLayer::postOptimistic(
        "PirateInvasionRefresh", CombatNetwork{}.getRequestResetInvasionWaitTime(setting.invasionwaittimeresetbuytype,
                                                                                 setting.invasionwaittimeresetprice));
}

// Replays the section that has just ended, so the pirate animation loops until playPirate picks
// another. The effect has id 2 and is left out, so it plays once.
void VillageTopIcons::OnAnimSectionEnd(int id, const std::string& section) {
    if (id == 1 && pirateAnimation_) {
        pirateAnimation_->play(section);
    }
}
