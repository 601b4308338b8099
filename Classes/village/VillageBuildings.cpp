/*
 * Turns a fixed table of buildings into buttons, badges and looping animations on the village map,
 * and keeps one record per building, found by its tag. build() fills the records and has to run
 * first, since the other methods look them up and quietly do nothing, or return null, for a tag
 * without one. refreshBuildingSet() then derives visibility and badges from the player's progress
 * and counters, and can be repeated whenever those change. Taps arrive in buildTouched(), which
 * reports the tutorial event and then leaves for the building's scene. Finished animation sections
 * come back through the listener and restart while their building is shown.
 */
#include "village/VillageBuildings.h"

#include <array>
#include <memory>
#include <vector>

#include "Common/Builders.h"
#include "Common/ButtonSet.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/TextUtil.h"
#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/GuildArgs.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/PetArgs.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/Gamble.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/XBaseNetwork.h"
#include "network/commands/GuildNetwork.h"
#include "support/TextFormat.h"
#include "village/VillageMap.h"
#include "village/VillageRootLayer.h"

namespace {

// The tag does triple duty: it is the lookup key, the z order in the map's content and the id the
// animation reports back with. A null tutorialEvent means that a tap sends no event and no
// tutorial target is registered.
struct BuildingInfo {
    int tag;
    const char* picture;
    eng::Vec2 at;  // design point of the 1600 x 480 map
    const char* tutorialEvent;
};

// Table order is build order. The gamble house and the heaven gate share one spot, so
// refreshBuildingSet() must not show both at once.
constexpr std::array<BuildingInfo, 12> kBuildings{{
    {VillageBuildings::Castle, "Game/town_castle.png", {198, 222}, "BUILDING_CASTLE"},
    {VillageBuildings::Pub, "Game/town_pub.png", {672, 150}, "BUILDING_PUB"},
    {VillageBuildings::Shop, "Game/town_mart.png", {494, 285}, "BUILDING_SHOP"},
    {VillageBuildings::Arena, "Game/town_arena.png", {386, 151}, "BUILDING_STADIUM"},
    {VillageBuildings::ArmyTrain, "Game/town_academy.png", {931, 152}, "BUILDING_ARMYTRAIN"},
    {VillageBuildings::SoulShop, "Game/town_soul.png", {1160, 164}, "BUILDING_SOULSHOP"},
    {VillageBuildings::Dock, "Game/town_dock.png", {921, 288}, "BUILDING_SHIPYARD"},
    {VillageBuildings::Cave, "Game/town_cave.png", {1355, 196}, "BUILDING_CAVE"},
    {VillageBuildings::Gamble, "Game/town_lucky.png", {690, 351}, "BUILDING_GAMBLE"},
    {VillageBuildings::Guild, "Game/town_guild.png", {1220, 330}, nullptr},
    {VillageBuildings::Pets, "Game/town_pet.png", {334, 370}, nullptr},
    {VillageBuildings::HeavenGate, "Game/town_heavengate.png", {690, 351}, "BUILDING_HEAVEN_DOOR"},
}};

// The airship over the dock: its place, and how far and how long it bobs.
constexpr eng::Vec2 kAirshipAt{842, 315};
constexpr float kAirshipBob = 11;
// Seconds for one direction; a full there-and-back cycle takes 4.5.
constexpr double kAirshipBobSeconds = 2.25;
// Badge offsets from a building's centre, right and up, in design units.
constexpr eng::Vec2 kCastleBadge{70, 65};
constexpr eng::Vec2 kPubBadge{60, 40};
constexpr eng::Vec2 kShopBadge{50, 45};
constexpr eng::Vec2 kArenaBadge{40, 40};
constexpr eng::Vec2 kArmyTrainBadge{55, 45};
constexpr eng::Vec2 kDockBadge{45, 35};
constexpr eng::Vec2 kHeavenBadge{55, 60};
constexpr float kBadgeFontSize = 13;
constexpr int kCaveTutorialOffset = 60;

const FunctionTemplate& functions() {
    return ex_pTemplateData->functionOpen();
}

xUserInfo& user() {
    return ex_pUserGameInfo->ui;
}

// A function is open once the player's progress reaches its threshold: with ofn 5, threshold 5 is
// open and 6 is not.
bool opened(int threshold) {
    return user().ofn >= threshold;
}

// The shop page of the main hero's class, when the tutorial leads into the shop's item page.
int shopTab() {
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    if (!step || (step->eventcode != "SHOP_ITEM_CLICK" && step->eventcode != "SHOP_BUY_BUTTON")) {
        return 0;
    }
    const HeroTemplate* hero = ex_pTemplateData->find<HeroTemplate>(user().mhn);
    // Indexed by the hero's job, so job 0 gives 10002 and job 4 gives 10003. A missing hero or a
    // job outside 0 to 4 falls back to 0, the same value as outside the two tutorial steps.
    constexpr std::array<int, 5> kTabs{10002, 10000, 10001, 10004, 10003};
    return hero && hero->job >= 0 && hero->job < static_cast<int>(kTabs.size()) ? kTabs[static_cast<size_t>(hero->job)]
                                                                                : 0;
}

// The tutorial anchor of a map point: the overlay of a building step lives in the map's content.
eng::Vec2 contentAnchor(eng::Vec2 design) {
    // The design point whose window point equals the content point.
    return getDesignPoint(VillageMap::contentPoint(design));
}

}  // namespace

struct VillageBuildings::Building {
    BuildingInfo info;
    // A plain pointer to a button made by the button set, so the set must outlive the use of this
    // record. Records are stored only with a non-null button, which is why the methods below use
    // it unchecked.
    ButtonSet::Button* button = nullptr;
    eng::RefPtr<eng::Sprite> badge;
    eng::RefPtr<eng::Label> badgeLabel;
    eng::RefPtr<eng::Sprite> hammer;  // the heaven gate's second mark
    eng::RefPtr<eng::AnimationNode> animation;
    // The section started when the building is shown; empty for buildings without an animation.
    std::string section;
    // The last state given to setShown(). It also decides whether a finished animation section
    // starts again.
    bool shown = false;
};

struct VillageBuildings::Parts {
    std::vector<Building> buildings;
    ButtonSet::Button* airship = nullptr;
    eng::RefPtr<eng::Sprite> airshipShadow;
};

VillageBuildings::VillageBuildings(VillageRootLayer& village) : village_(village), parts_(std::make_unique<Parts>()) {}

// The animation nodes are reference counted and may live on in the map's content, so they must
// stop reporting to this object before it goes.
VillageBuildings::~VillageBuildings() {
    for (Building& building : parts_->buildings) {
        if (building.animation) {
            building.animation->setListener(nullptr);
        }
    }
}

// Returns a pointer into the vector, which stays valid because the vector no longer grows after
// the loop in build(). The airship has no record, so its tag gives null just like a building left
// out of the build.
VillageBuildings::Building* VillageBuildings::find(int tag) const {
    for (Building& building : parts_->buildings) {
        if (building.info.tag == tag) {
            return &building;
        }
    }
    return nullptr;
}

// Meant to run once per object: a second run would append a second set of records, while find()
// would keep returning the first.
void VillageBuildings::build(eng::Node& content, ButtonSet& buttons) {
    buttons_ = &buttons;
    parts_->buildings.reserve(kBuildings.size());
    for (const BuildingInfo& info : kBuildings) {
        Building building{.info = info};
        building.button =
            buttons.add(info.picture,
                        contentButton({.at = info.at, .z = info.tag, .tag = info.tag, .sound = "", .parent = &content}),
                        [this](int tag) { buildTouched(tag); });
        if (!building.button) {
            // A building whose picture is missing is left out, and so is every building after it.
            break;
        }
        parts_->buildings.push_back(std::move(building));
    }

    const auto addBadge = [&](int tag, const char* picture, eng::Vec2 offset, bool withLabel) {
        Building* building = find(tag);
        if (!building) {
            return;
        }
        // Design y grows downwards, so the upward offset is subtracted: the castle at (198, 222)
        // with offset (70, 65) puts its badge at (268, 157).
        const eng::Vec2 at{building->info.at.x + offset.x, building->info.at.y - offset.y};
        // Building tags end at 15 and badges start at 21, so a badge lies above every building,
        // and its label lies one step above the badge itself. Without the badge picture there is
        // no label either.
        building->badge =
            eng::RefPtr<eng::Sprite>(ui::addSprite(content, picture, ui::contentPlace({.at = at, .z = tag + 20})));
        if (building->badge && withLabel) {
            building->badgeLabel = eng::RefPtr<eng::Label>(
                ui::addLabel(content, "", ui::contentStyle({.at = at, .size = kBadgeFontSize, .z = tag + 21})));
        }
    };
    addBadge(Castle, "Game/town_message_reward_bg.png", kCastleBadge, false);
    addBadge(Pub, "Game/town_message_cnt_bg.png", kPubBadge, true);
    addBadge(Shop, "Game/town_message_cnt_bg.png", kShopBadge, true);
    addBadge(Arena, "Game/town_message_cnt_bg.png", kArenaBadge, true);
    addBadge(ArmyTrain, "Game/town_message_cnt_bg.png", kArmyTrainBadge, true);
    addBadge(Dock, "Game/town_message_cnt_bg.png", kDockBadge, true);
    addBadge(HeavenGate, "Game/town_message_cnt_bg.png", kHeavenBadge, true);
    const xUserInfo& info = user();
    const SettingTemplate& setting = ex_pTemplateData->setting();
    const std::string& newText = ex_pLanguageDic->text("common_023");
    // These two badges carry a fixed text instead of a count, so refreshBuildingSet() has only
    // their visibility to decide.
    for (const int tag : {Pub, Shop}) {
        if (Building* building = find(tag); building && building->badgeLabel) {
            building->badgeLabel->setString(newText);
        }
    }
    // The counts of the arena, the army training and the dock are written once per visit.
    if (Building* arena = find(Arena); arena && arena->badgeLabel) {
        arena->badgeLabel->setString(support::formatText("%d", info.drctc));
    }
    if (Building* training = find(ArmyTrain); training && training->badgeLabel) {
        training->badgeLabel->setString(support::formatText("%d", info.ratc));
    }
    if (Building* dock = find(Dock); dock && dock->badgeLabel) {
        // The daily allowance less dcc, plus rafc, each part counting 0 while its function is
        // closed: an allowance of 3 with dcc 1 and rafc 4 reads 6. refreshBuildingSet() works out
        // the same sum to decide whether the badge shows, so both places must change together.
        const int convoys = opened(functions().airships_convoy) ? setting.dailyconvoycnt - info.dcc : 0;
        const int fuel = opened(functions().airships) ? info.rafc : 0;
        dock->badgeLabel->setString(support::formatText("%d", convoys + fuel));
    }
    // The hammer takes the same place and z as the count badge; refreshBuildingSet() shows at most
    // one of the two.
    if (Building* gate = find(HeavenGate)) {
        const eng::Vec2 at{gate->info.at.x + kHeavenBadge.x, gate->info.at.y - kHeavenBadge.y};
        gate->hammer = eng::RefPtr<eng::Sprite>(
            ui::addSprite(content, "Heaven/heaven_hammer_bg.png", ui::contentPlace({.at = at, .z = HeavenGate + 20})));
    }

    // The airship bobs over the dock with its shadow; it opens the shipyard like the dock.
    if (find(Dock)) {
        // The picture follows asrlv as it stands at build time; a later change of level does not
        // swap it until the map is built again.
        const std::string picture = support::formatText("Game/town_airplane%d.png", info.asrlv);
        // At z 9 the ship lies over its shadow at 8 and the dock at 7. Its own tag lets sprite()
        // find it, while buildTouched() treats it as the dock.
        parts_->airship = buttons.add(
            picture,
            contentButton({.at = kAirshipAt, .z = 9, .tag = Airship, .looks = 1, .sound = "", .parent = &content}),
            [this](int tag) { buildTouched(tag); });
        parts_->airshipShadow = eng::RefPtr<eng::Sprite>(
            ui::addSprite(content, "Game/town_airplane_shadow.png",
                          ui::contentPlace({.at = {kAirshipAt.x, kAirshipAt.y + 60}, .z = 8})));
        // A factory and not one shared action, so that ship and shadow each run their own. The two
        // moves cancel out, so the endless repeat does not drift, and both nodes keep their
        // distance because they start together with equal steps.
        const auto bob = [] {
            return eng::RepeatForever::create(
                eng::Sequence::create({eng::MoveBy::create(kAirshipBobSeconds, ui::windowVector({0, kAirshipBob})),
                                       eng::MoveBy::create(kAirshipBobSeconds, ui::windowVector({0, -kAirshipBob}))}));
        };
        if (parts_->airship) {
            parts_->airship->sprite()->runAction(bob());
        }
        if (parts_->airshipShadow) {
            parts_->airshipShadow->runAction(bob());
        }
    }

    // The animated buildings.
    const auto animate = [&](int tag, const char* file, const char* section) {
        // Needs the records from the loop above. The tag passed as id is what OnAnimSectionEnd()
        // later uses to find the building again, and the section is kept so that setShown() can
        // start it.
        Building* building = find(tag);
        if (!building) {
            return;
        }
        building->section = section;
        building->animation =
            ui::addAnimation(content, file, this, ui::contentPlace({.at = building->info.at, .z = tag}),
                             {.id = tag, .section = section});
    };
    animate(Cave, "UIAnimation/town_cave.sam", "underworld");
    animate(Gamble, "UIAnimation/town_lucky.sam", "fortune");
    animate(Pets, "UIAnimation/pet_shinecolor.sam", "shine_blue");
    animate(HeavenGate, "UIAnimation/heaven_gate.sam", "start");
}

// Hiding a building also hides its badge, but showing it leaves the badge alone, so callers set
// the badge after this call. The heaven gate's hammer is not covered and has to be switched
// separately.
void VillageBuildings::setShown(int tag, bool shown) {
    Building* building = find(tag);
    if (!building) {
        return;
    }
    building->shown = shown;
    building->button->setVisible(shown);
    if (building->animation) {
        building->animation->setVisible(shown);
        if (shown) {
            // A refresh may show a building that is already visible; the check keeps a running
            // animation from jumping back to its start.
            if (!building->animation->isPlaying()) {
                building->animation->play(building->section);
            }
        } else {
            building->animation->pause();
        }
    }
    if (!shown) {
        setBadge(tag, false);
    }
    // The airship and its shadow have no record of their own and follow the dock.
    if (tag == Dock) {
        if (parts_->airship) {
            parts_->airship->setVisible(shown);
        }
        if (parts_->airshipShadow) {
            parts_->airshipShadow->setVisible(shown);
        }
    }
}

// Switches the badge picture and its label together; either may be absent, as the castle has no
// label and the guild hall has neither.
void VillageBuildings::setBadge(int tag, bool shown) {
    Building* building = find(tag);
    if (!building) {
        return;
    }
    if (building->badge) {
        building->badge->setVisible(shown);
    }
    if (building->badgeLabel) {
        building->badgeLabel->setVisible(shown);
    }
}

// Works everything out again from the current player state, so it does not depend on what was
// shown before. Each building is shown or hidden first and given its badge second, because
// setShown() clears the badge of a hidden one.
void VillageBuildings::refreshBuildingSet() {
    const FunctionTemplate& fo = functions();
    xUserInfo& info = user();
    const SettingTemplate& setting = ex_pTemplateData->setting();
    const std::int64_t now = time_error_adjustment();

    // The castle is the one building shown without a condition; only its badge depends on
    // progress.
    setShown(Castle, true);
    setBadge(Castle, opened(fo.archievement) && ex_EnableAchievementReward > 0);

    const bool pubOpen = opened(fo.pub);
    setShown(Pub, pubOpen);
    bool pubBadge = false;
    if (pubOpen) {
        const int grade = ex_pUserGameInfo->getEmployHonorGradeMax();
        // The store writes each value through at once.
        eng::Settings& store = eng::Settings::shared();
        const int seen = store.getInt("nLastHonorGrade", -1);
        // The default of -1 marks a player with nothing stored yet: the current grade becomes the
        // baseline and no badge shows. Later a stored 2 against a grade of 3 shows it, and it
        // stays on at each refresh until the stored value catches up, since this branch does not
        // write it.
        if (seen == -1) {
            store.setInt("nLastHonorGrade", grade);
            store.setInt("nLastHonorGradeWindow", grade);
        } else {
            pubBadge = seen < grade;
        }
    }
    setBadge(Pub, pubBadge);

    setShown(Shop, opened(fo.mart));
    // The comparison is strict, so the badge appears only once bmrt lies before now, not in the
    // same second.
    setBadge(Shop, opened(fo.mart) && opened(fo.blackmarket) && info.bmrt < now);

    // For the arena, the army training and the dock, only the badge's visibility follows the
    // counters here; the number on it is the one written in build().
    setShown(Arena, opened(fo.stadium));
    setBadge(Arena, opened(fo.stadium) && info.drctc >= 1);
    setShown(ArmyTrain, opened(fo.armytrain));
    setBadge(ArmyTrain, opened(fo.armytrain) && info.ratc >= 1);
    setShown(SoulShop, opened(fo.soulshop));

    setShown(Dock, opened(fo.airships_upgrade));
    const int convoys = opened(fo.airships_convoy) ? setting.dailyconvoycnt - info.dcc : 0;
    const int dockCount = convoys + (opened(fo.airships) ? info.rafc : 0);
    // Both airships_upgrade and airships must be open: with airships still closed, remaining
    // convoys alone do not bring up the badge.
    setBadge(Dock, opened(fo.airships_upgrade) && opened(fo.airships) && dockCount >= 1);

    setShown(Cave, opened(fo.dungeon_cave));
    setShown(Guild, opened(fo.guild));
    // The pet house goes by the mhlv level and not by an ofn threshold like the others.
    setShown(Pets, info.mhlv >= setting.petopenlevel);

    // May be null when the build stopped early, hence the checks before its label and hammer are
    // touched.
    Building* gate = find(HeavenGate);
    if (opened(fo.heaven_tower)) {
        setShown(HeavenGate, true);
        setShown(Gamble, false);
        const int runs = opened(fo.heaven_explore) ? info.rhfc : 0;
        const int makeable =
            opened(fo.heaven_divine_item_factory) && ex_pUserGameInfo->isDivineItemMakeEnable() ? 1 : 0;
        const int summonable = opened(fo.heaven_temple) ? ex_pUserGameInfo->getDivineBeastSummonEnableCnt() : 0;
        // An item that can be made does not count here, though it is added to the number. With 2
        // runs and 1 makeable item the badge reads 3 and the hammer stays hidden; with the
        // makeable item alone there is no badge and the hammer shows instead.
        const bool counted = runs + summonable >= 1;
        setBadge(HeavenGate, counted);
        if (gate && gate->badgeLabel) {
            gate->badgeLabel->setString(support::formatText("%d", runs + makeable + summonable));
        }
        if (gate && gate->hammer) {
            gate->hammer->setVisible(!counted && makeable == 1);
        }
    } else {
        // setShown() takes the count badge away with the gate, but the hammer must be hidden by
        // hand.
        setShown(HeavenGate, false);
        if (gate && gate->hammer) {
            gate->hammer->setVisible(false);
        }
        // Once the heaven tower is open the gate takes over this spot, so the gamble house is
        // considered only in this branch.
        const bool gamble = opened(fo.gamble) && rules::gambleBuildingShown(info, now);
        setShown(Gamble, gamble);
    }
}

// Registers targets for hidden buildings too, so a target's presence does not mean its building is
// open. Those without an event, the guild hall and the pet house, are skipped.
void VillageBuildings::addTutorialTargets(XBaseTutorialUI& tutorial) const {
    for (const Building& building : parts_->buildings) {
        if (!building.info.tutorialEvent) {
            continue;
        }
        eng::Vec2 at = building.info.at;
        // The cave's target lies left of the building's own point: 1355 - 60 gives 1295.
        if (building.info.tag == Cave) {
            at.x -= kCaveTutorialOffset;
        }
        tutorial.addTutorialObject(building.info.tutorialEvent, contentAnchor(at));
    }
}

// Does nothing at all, not even the sound, while the village blocks touches. The tutorial event
// goes out before the scene change, so the tutorial hears of the tap while the village is still
// there.
void VillageBuildings::buildTouched(int tag) {
    if (village_.blocksTouches()) {
        return;
    }
    setPlayEffect("building_click");
    // The airship borrows the dock's record, so tapping either one sends the same event.
    const Building* building = find(tag == Airship ? Dock : tag);
    if (building && building->info.tutorialEvent) {
        village_.tutorialEvent(building->info.tutorialEvent);
    }
    switch (tag) {
        case Castle:
            village_.leaveTo(scenes::Achievement{});
            break;
        case Pub:
            village_.leaveTo(scenes::Pub{.mercenary = -1});
            break;
        case Shop:
            // shopTab() is read after the tutorial event above, so it sees the step the tutorial
            // stands on by then.
            village_.leaveTo(scenes::Shop{.fromScene = 6, .pageKind = 0, .flag = true, .tab = shopTab()});
            break;
        case Arena:
            village_.leaveTo(scenes::Stadium{});
            break;
        case ArmyTrain:
            village_.leaveTo(scenes::ArmyTrain{.fromScene = 6, .friendUserNo = 0, .won = false, .exp = -1});
            break;
        case SoulShop:
            village_.leaveTo(scenes::SoulShop{.fromScene = 6, .flag = true});
            break;
        case Dock:
        case Airship:
            village_.leaveTo(scenes::Shipyard{.fromVillage = true, .fromMap = false});
            break;
        case Cave:
            village_.leaveTo(scenes::Cave{.fromScene = 6, .won = false, .floor = -1, .reset = false});
            break;
        case Gamble:
            village_.leaveTo(scenes::Gamble{.fromScene = 6});
            break;
        case Guild: {
            const xUserInfo& info = user();
            // Seconds still to wait, checked before the role and so for every role. With gotm
            // 1000, a wait of 600 and now 1500, 100 seconds are left and the message shows; at
            // 1600 the result is 0 and the guild opens. The sum is widened to 64 bits so that it
            // cannot overflow an int.
            const std::int64_t left =
                std::int64_t{info.gotm} + ex_pTemplateData->setting().rerequestjoinguildsecs - time_error_adjustment();
            if (left >= 1) {
                village_.showMessage(VillageRootLayer::MessageKind::GuildCoolDown,
                                     support::formatText(ex_pLanguageDic->text("villagescene_004"),
                                                         getStrHourMinSec(static_cast<int>(left))),
                                     ex_pLanguageDic->text("common_000"));
            } else if (info.grole != 1) {
                // Role 1 does not go straight to a screen from here, because the locally held role
                // may be out of date; the other roles need no answer from the server.
                changeGuildScene(info.grole);
            } else {
                // A join request is pending: the server says what became of it.
                village_.post("RequestRoleState", GuildNetwork{}.getRequestGuildRoleState());
            }
            break;
        }
        case Pets:
            village_.leaveTo(scenes::PetUpbringing{.ownPetNo = user().opn});
            break;
        case HeavenGate:
            village_.leaveTo(scenes::HeavenMain{.fromScene = 6}, 0);
            break;
        default:
            break;
    }
}

// Takes the role as an argument instead of reading the player's, so a caller can pass one it has
// just learned. Any role other than 0 and 1 counts as membership and opens the main guild screen.
void VillageBuildings::changeGuildScene(int role) {
    switch (role) {
        case 0:
            village_.leaveTo(scenes::GuildJoinState{});
            break;
        case 1:
            village_.leaveTo(scenes::GuildJoinWait{});
            break;
        default:
            village_.leaveTo(scenes::GuildMain{.fromScene = 6});
            break;
    }
}

// Compares the step's openfunction with the same thresholds that refreshBuildingSet() uses for
// most buildings. The first match wins, so if two functions shared a threshold the earlier test
// would decide. No match gives an empty opening.
VillageBuildings::Opening VillageBuildings::openingFor(const TutorialTemplate& step) const {
    const FunctionTemplate& fo = functions();
    const int v = step.openfunction;
    // A building that was not built leaves centreX empty and sprite null, the same as no match.
    const auto on = [&](int tag) {
        Opening opening;
        if (const Building* building = find(tag)) {
            opening.centreX = building->info.at.x;
            opening.sprite = building->button->sprite();
        }
        return opening;
    };
    if (v == fo.archievement) {
        return on(Castle);
    }
    if (v == fo.pub) {
        return on(Pub);
    }
    if (v == fo.mart || v == fo.blackmarket) {
        return on(Shop);
    }
    if (v == fo.armytrain) {
        return on(ArmyTrain);
    }
    if (v == fo.airships || v == fo.airships_convoy || v == fo.airships_remodel || v == fo.airships_upgrade ||
        step.eventcode == "BUILDING_SHIPYARD") {
        Opening opening = on(Dock);
        // The dock itself appears with airships_upgrade. The other airship functions, and a step
        // matched by its event code alone, centre the map on it but name no sprite to play.
        if (v != fo.airships_upgrade) {
            opening.sprite = nullptr;
        }
        return opening;
    }
    if (v == fo.stadium) {
        return on(Arena);
    }
    if (v == fo.soulshop) {
        return on(SoulShop);
    }
    if (v == fo.dungeon_cave) {
        // The flag goes with showCaveAnimation(), which is a separate call because the sprite's
        // opening plays first.
        Opening opening = on(Cave);
        opening.cave = true;
        return opening;
    }
    if (v == fo.gamble) {
        return on(Gamble);
    }
    // The guild hall and the pet house open with their tutorials too: without an opening of their own the hall
    // would stay hidden until the village was built again.
    if (v == fo.guild) {
        return on(Guild);
    }
    if (v == fo.pet) {
        return on(Pets);
    }
    // Every heaven function plays on the gate, not just heaven_tower, which is the one that makes
    // the gate appear.
    if (v == fo.heaven_tower || v == fo.heaven_explore || v == fo.heaven_temple || v == fo.heaven_divine_item_factory ||
        v == fo.heaven_divine_animal_item || v == fo.heaven_divine_animal_strengthen) {
        return on(HeavenGate);
    }
    return {};
}

// Starts the animation directly without going through setShown(), so the shown flag stays as it
// was. The section therefore repeats only if a refresh has marked the cave as shown.
void VillageBuildings::showCaveAnimation() {
    if (Building* cave = find(Cave); cave && cave->animation) {
        cave->animation->setVisible(true);
        cave->animation->play(cave->section);
    }
}

// Reports the last setShown() decision, not the state of the node. It is false for a building that
// was not built and for the airship, which has no record.
bool VillageBuildings::isShown(int tag) const {
    const Building* building = find(tag);
    return building && building->shown;
}

// The airship is held outside the records and needs its own case; it is null when its picture or
// the dock is missing.
eng::Sprite* VillageBuildings::sprite(int tag) const {
    if (tag == Airship) {
        return parts_->airship ? parts_->airship->sprite() : nullptr;
    }
    const Building* building = find(tag);
    return building ? building->button->sprite() : nullptr;
}

// Null both for a building that was not built and for one without a badge, such as the guild hall.
eng::Sprite* VillageBuildings::badge(int tag) const {
    const Building* building = find(tag);
    return building ? building->badge.get() : nullptr;
}

eng::Label* VillageBuildings::badgeLabel(int tag) const {
    const Building* building = find(tag);
    return building ? building->badgeLabel.get() : nullptr;
}

// Null for every building but the cave, the gamble house, the pet house and the heaven gate.
eng::AnimationNode* VillageBuildings::animation(int tag) const {
    const Building* building = find(tag);
    return building ? building->animation.get() : nullptr;
}

// Playing the finished section again is what makes the animations loop. The shown check lets the
// loop end once a building is hidden; setShown() starts it again later.
void VillageBuildings::OnAnimSectionEnd(int id, const std::string& section) {
    if (Building* building = find(id); building && building->animation && building->shown) {
        building->animation->play(section);
    }
}
