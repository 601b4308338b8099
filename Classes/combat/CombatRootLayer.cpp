/*
 * Builds the field of a battle and shows on it what a CombatPlayback tells it, as that playback's
 * stage. initWith makes the nodes up front; control then runs from the opening dialogue through
 * the intro (slide, gauges, start label) to the playback's start. From there the playback calls
 * the stage methods, and the ends of sections, shots and moves return to it as node keys, tickets
 * or an arrival. The end of the battle leads to closing lines or the reward window, whose closing
 * starts a replay or the way back. The steps share the views, held by side and slot.
 */
#include "combat/CombatRootLayer.h"

#include <algorithm>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/XBaseEffectBreath.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Ease.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "support/TextFormat.h"

namespace combat {
namespace {

// Node numbers reported with section ends.
constexpr int kCriticalId = 55;
constexpr int kCounterId = 56;
// The ranges must not overlap, because OnAnimSectionEnd tells the kinds apart by number alone:
// attack nodes fill 10000 to 12999, state and buff nodes take 2000 numbers from their base and
// entrances 200. A new kind of node needs a range of its own.
constexpr int kAttackNodes = 10000;  // + kind 1000s, side 500, actor 50, special 20, target
constexpr int kStateNodes = 20000;   // + side 1000, slot 100, icon
constexpr int kBuffNodes = 30000;    // + side 1000, slot 100, buff
constexpr int kEntranceNodes = 40000;

// Drawing order from back to front: the darkening at 2, gauges at 900, the common nodes at 945,
// the reward at 1000 and the start label from 1502. A combatant's own order comes from its grid
// place.
constexpr int kGaugeZ = 900;
constexpr int kCommonZ = 945;
constexpr int kStartBackZ = 1502;
constexpr int kStartLabelZ = 1503;
constexpr int kRewardZ = 1000;
constexpr int kDarkeningZ = 2;

// In design units; ui::windowLength turns it into window units where it is used.
constexpr float kStartOffset = 150;
constexpr double kSlideSeconds = 0.4;
constexpr double kGaugeSeconds = 0.2;

// A lasting empty string, so that touchCombatant can choose between a skill name and nothing
// without making a temporary copy.
const std::string kEmpty;

const std::string& serverText(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

const xTemplateData& store() {
    return *ex_pTemplateData;
}

// Packs a key into one number that keyOf can take apart. Friend slot 2 with a special attack on
// target 3 gives 10000 + 1000 + 0 + 100 + 20 + 3 = 11123. A node without a target uses 6, so real
// targets must stay below 6, and slots below 10 to keep clear of the side's 500.
int nodeId(const NodeKey& key) {
    const int kind = key.kind == NodeKind::Ready ? 0 : key.kind == NodeKind::Attack ? 1 : 2;
    return kAttackNodes + kind * 1000 + (key.actor.isFriend ? 0 : 500) + key.actor.slot * 50 + (key.special ? 20 : 0) +
           (key.target < 0 ? 6 : key.target);
}

// The inverse of nodeId, none for a number outside the attack range. 11123 leaves 1123: kind 1 is
// Attack, 123 is below 500 and so a friend, 123 / 50 is slot 2, and the rest 23 means special with
// target 3. The two functions must change together.
std::optional<NodeKey> keyOf(int id) {
    if (id < kAttackNodes || id >= kAttackNodes + 3000) {
        return std::nullopt;
    }
    int rest = id - kAttackNodes;
    NodeKey key;
    const int kind = rest / 1000;
    key.kind = kind == 0 ? NodeKind::Ready : kind == 1 ? NodeKind::Attack : NodeKind::Shot;
    rest %= 1000;
    key.actor.isFriend = rest < 500;
    rest %= 500;
    key.actor.slot = rest / 50;
    rest %= 50;
    key.special = rest >= 20;
    key.target = rest % 20 == 6 ? -1 : rest % 20;
    return key;
}

// The flash picture of a character: its file name up to the last "." and "_w.png".
std::string flashPath(const std::string& path) {
    // Searching from the end keeps earlier dots: "a.b.png" becomes "a.b_w.png". A path without a
    // dot just gets the ending added.
    const auto dot = path.rfind('.');
    return (dot == std::string::npos ? path : path.substr(0, dot)) + "_w.png";
}

// An empty path, or a picture that cannot be created, gives a sprite without a picture, so that
// the builders can set positions and opacities without a check for each file.
eng::RefPtr<eng::Sprite> spriteOr(std::string_view path) {
    eng::RefPtr<eng::Sprite> sprite = path.empty() ? nullptr : eng::Sprite::create(path);
    return sprite ? sprite : eng::Sprite::create();
}

// A sound name from a table's file ("Sound/slash_hit.mp3") or a plain name.
std::string soundName(const std::string& file) {
    std::string name = file;
    if (name.rfind("Sound/", 0) == 0) {
        name = name.substr(6);
    }
    // The name must be longer than the ending, so a bare ".mp3" stays as it is.
    // "Sound/slash_hit.mp3" comes out as "slash_hit", and a plain name passes through unchanged.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".mp3") == 0) {
        name.resize(name.size() - 4);
    }
    return name;
}

// The dungeon row of a battle: a boss stage's row when the boss flag is set.
const DungeonTemplate* dungeonRow(int32_t dungeonNo, bool boss) {
    // Numbers from 0 down mean that the battle belongs to no dungeon; callers must be ready for
    // null here and for a number without a row.
    if (dungeonNo <= 0) {
        return nullptr;
    }
    // The hundreds digit tells whether the number already names a boss row: 1003 has a 0 there and
    // becomes 1103, while 1203 stays as it is. Without the flag the number is used unchanged.
    const int32_t number = boss && (dungeonNo / 100) % 10 == 0 ? dungeonNo + 100 : dungeonNo;
    return store().find<DungeonTemplate>(number);
}

// The two lines of the reward window of a battle kind (the ruins kinds are worked out apart).
std::pair<std::string, std::string> rewardLines(const CombatEnterData& args, bool won) {
    const std::string lose = ex_pUserGameInfo->getUserLoseInfoMessage();
    // Returns a copy, since a lambda's deduced return type drops the reference. That gives both
    // branches of the conditionals below the same pair of strings.
    const auto t = [](std::string_view key) { return serverText(key); };
    switch (args.nOriginKind) {
        case kPlunder:
            return {won ? t("combatscene_010") : lose, ""};
        case kPlunderRevenge:
            return {won ? t("combatscene_011") : lose, ""};
        case kArmyTrain: {
            // An opponent who is not in the friendship list gives an empty nick and a record of 0
            // and 0 instead of a null access.
            const xFriendShipData* friendship = ex_pUserGameInfo->getFriendShipDataAtUserNo(args.nTargetUserNo);
            const std::string nick = friendship != nullptr ? friendship->nick : std::string();
            const std::string record = support::formatText(t("combatscene_003"), friendship ? friendship->atwc : 0,
                                                           friendship ? friendship->atlc : 0);
            return {support::formatText(t(won ? "combatscene_002" : "combatscene_004"), nick), record};
        }
        case kGuildBossRaid:
            return {"", t(won ? "combatscene_008" : "combatscene_009")};
        case kGuildWar:
            if (won) {
                return {t("combatscene_005"),
                        support::formatText(t("combatscene_006"), args.nWarContribution, args.nWarMedal)};
            }
            return {t("combatscene_007"), ""};
        case kRuinPlunder:
            return won ? std::pair{t("combatscene_012"), t("combatscene_013")}
                       : std::pair{t("combatscene_014"), t("combatscene_015")};
        case kHeavenRuinPlunder:
            return won ? std::pair{t("combatscene_012"), t("combatscene_026")}
                       : std::pair{t("combatscene_014"), t("combatscene_015")};
        case kRuinHelp:
            return won ? std::pair{t("combatscene_020"), t("combatscene_021")}
                       : std::pair{t("combatscene_019"), t("combatscene_029")};
        case kHeavenRuinHelp:
            return won ? std::pair{t("combatscene_020"), t("combatscene_028")}
                       : std::pair{t("combatscene_019"), t("combatscene_030")};
        case kRuinAttack:
        case kHeavenRuinAttack: {
            const bool heaven = args.nOriginKind == kHeavenRuinAttack;
            // The reference keeps the copy returned by t alive to the end of this case, so it can
            // be used in the later returns.
            const std::string& second = t(heaven ? "combatscene_027" : "combatscene_017");
            // Only result 2 asks for the ruin's present holder; other results are told by won
            // alone.
            if (args.nPlunderResult != 2) {
                return won ? std::pair{t("combatscene_016"), second}
                           : std::pair{t("combatscene_019"), t("combatscene_018")};
            }
            // A battle about an opened ruin: the ruin's record tells whose it is now.
            std::string owner;
            int32_t holder = 0;
            int64_t setTime = 0;
            bool found = false;
            // The two kinds of ruin live in separate lists with separate row types, so the needed
            // values are copied out and the code below works on both alike.
            if (heaven) {
                if (const auto* ruin = ex_pUserGameInfo->getOpenHeavenRuinsDataAtIndex(args.nRuinNo)) {
                    owner = ruin->hnick, holder = ruin->hun, setTime = ruin->set, found = true;
                }
            } else if (const auto* ruin = ex_pUserGameInfo->getOpenRuinsDataAtIndex(args.nRuinNo)) {
                owner = ruin->hnick, holder = ruin->hun, setTime = ruin->set, found = true;
            }
            const int64_t now = time_error_adjustment();
            // A ruin without a record counts as over, and so does one whose time is reached: a set
            // time of 100 at now 100 leaves 0 and is over, while 101 leaves 1 and still runs.
            const bool over = !found || setTime - now < 1;
            const std::string& tail = t(args.nAttackType == 1 ? "combatscene_023" : "combatscene_024");
            if (won) {
                if (over) {
                    return {"", ""};
                }
                // After a win the text depends on who holds the ruin now: the player gets the
                // plain victory lines, another holder is named in the first line.
                if (holder == ex_pUserGameInfo->uno) {
                    return {t("combatscene_016"), second};
                }
                return {support::formatText(t("combatscene_022"), owner), tail};
            }
            if (over) {
                return {t("combatscene_019"), t("combatscene_018")};
            }
            return {support::formatText(t("combatscene_025"), owner), tail};
        }
        default:
            return {won ? t("combatscene_001") : lose, ""};
    }
}

}  // namespace

// Returns null when the layer cannot be initialised, so a caller has to check before it shows the
// scene.
eng::RefPtr<eng::Scene> CombatRootLayer::scene(const CombatEnterData& args) {
    eng::RefPtr<CombatRootLayer> layer = eng::makeRef<CombatRootLayer>();
    return layer->initWith(args) ? sceneWith(layer) : nullptr;
}

// The shooters and the mover hold this layer as their delegate and are reference counted, so one
// may outlive it. Clearing the delegate keeps a late report from reaching a destroyed layer.
CombatRootLayer::~CombatRootLayer() {
    for (auto& side : views_) {
        for (View& v : side) {
            if (v.shooter) {
                v.shooter->setDelegate(nullptr);
            }
        }
    }
    if (mover_) {
        mover_->setDelegate(nullptr);
    }
}

// The order of the steps matters. Character numbers come first, then the effect rows found by
// them, then the playback that takes the looks. buildCombatant needs the playback for counts and
// positions, and the effect nodes need the sprites' sizes to find their spots.
bool CombatRootLayer::initWith(const CombatEnterData& args) {
    if (!init(Scene::Combat)) {
        return false;
    }
    args_ = args;
    kind_ = &battleKind(args.nOriginKind);
    static const xCombatData kNoScript;
    // Read from args_, the layer's own copy, and not from the caller's argument, because the
    // playback keeps a reference to the script. The empty script is static for the same reason: it
    // outlasts the layer, and script_ is not null from here on.
    script_ = args_.script() != nullptr ? args_.script() : &kNoScript;
    won_ = script_->m_nVersus == 1;
    skipPermission_ = rules::skipPermission(script_->m_nNow);
    mover_ = XBaseActorMove::create();
    mover_->init(this, this);
    detail_ = CombatantDetailPopup::create();

    buildBackground();
    CombatPlayback::Looks normal, special;
    for (const bool isFriend : {true, false}) {
        const auto& list = isFriend ? script_->m_arrFriend : script_->m_arrEnemy;
        for (size_t slot = 0; slot < std::min<size_t>(list.size(), kSideSize); ++slot) {
            View& v = views_[isFriend ? 0 : 1][slot];
            v.character = list[slot].m_nCharacterId;
            if (!isFriend && args.nOriginKind == kInvade) {
                InvadeMonsters& monsters = invadeMonsters();
                // Drawn only while bossNo is 0. The numbers are written through the reference, so
                // a later battle, a replay included, finds the same monsters until bossNo is 0
                // again.
                if (monsters.bossNo == 0) {
                    // The shared generator, seeded with the time, as the screens seed it.
                    eng::Random& random = eng::random();
                    random.seed(eng::clock().nowSeconds());
                    const auto draw = [&] { return random.nextInt() % 32768; };
                    const int32_t r1 = draw(), r2 = draw(), r3 = draw(), r4 = draw();
                    // Seven bosses from 400 and ten mobs from 407. With r1 = 12345 and r2 = 678
                    // the sum is 1234 + 67 = 1301, the remainder by 7 is 6, and the boss is 406.
                    monsters.bossNo = 400 + (r1 / 10 + r2 / 10) % 7;
                    monsters.mobNo = 407 + (r3 / 10 + r4 / 10) % 10;
                }
                // Slot 0 is the boss and the other slots share one mob number. This replaces the
                // script's number before effects, art and names are looked up by it.
                v.character = slot == 0 ? monsters.bossNo : monsters.mobNo;
            }
        }
    }
    // The effect rows of each combatant's two attacks.
    for (const bool isFriend : {true, false}) {
        const auto& list = isFriend ? script_->m_arrFriend : script_->m_arrEnemy;
        for (size_t slot = 0; slot < std::min<size_t>(list.size(), kSideSize); ++slot) {
            View& v = views_[isFriend ? 0 : 1][slot];
            // In combat type 1 both sides are heroes; otherwise the enemy numbers belong to the
            // mob table. buildCombatant makes the same test, and the two must agree or a number is
            // looked up in the wrong table.
            const bool monster = !isFriend && script_->m_nCombatType != 1;
            int32_t normalNo = 0, specialNo = 0;
            if (monster) {
                if (const MobTemplate* mob = store().find<MobTemplate>(v.character)) {
                    // skill points into the table row and copies nothing, so the row has to stay
                    // loaded as long as this layer.
                    normalNo = mob->normaleffectno, specialNo = mob->specialeffectno, v.skill = &mob->skillname;
                }
            } else if (const HeroTemplate* hero = store().find<HeroTemplate>(v.character)) {
                normalNo = hero->normaleffectno, specialNo = hero->specialeffectno, v.skill = &hero->skillname;
            }
            // Index 0 is the normal and 1 the special attack, as in the ready, attack and shot
            // arrays. A number without a row gives null, which combatEffectData and the node
            // builders accept.
            v.effects = {store().find<EffectTemplate>(normalNo), store().find<EffectTemplate>(specialNo)};
            normal[isFriend ? 0 : 1][slot] = combatEffectData(v.effects[0]);
            special[isFriend ? 0 : 1][slot] = combatEffectData(v.effects[1]);
        }
    }
    // The playback gets this layer as its stage while the combatants are not built yet. Commands
    // that touch sprites have to wait for start(), which endIntro calls after the intro.
    playback_ = std::make_unique<CombatPlayback>(*script_, *this, normal, special);
    for (const bool isFriend : {true, false}) {
        for (int slot = 0; slot < playback_->count(isFriend); ++slot) {
            buildCombatant({isFriend, slot});
        }
    }
    buildStartLabel();
    // The popup asks through this call for fresh values whenever it updates, so an open bubble
    // follows the playback without being handed new numbers.
    detail_->initCombatantDetailPopup(this, [this](int slot, bool isFriend) {
        const Fighter f{isFriend, slot};
        // The slot is checked here because the playback indexes its arrays with it unchecked. A
        // slot outside the side is answered with an HP of -1.
        if (slot < 0 || slot >= playback_->count(isFriend)) {
            return CombatantDetailPopup::Reading{0, -1, 0, 0};
        }
        return CombatantDetailPopup::Reading{playback_->combatant(f).m_nLevel, playback_->hp(f), playback_->morale(f),
                                             playback_->hpPercent(f)};
    });
    buildCommonNodes();
    for (const bool isFriend : {true, false}) {
        for (int slot = 0; slot < playback_->count(isFriend); ++slot) {
            buildEffectPlayers({isFriend, slot});
        }
    }
    buildReward();
    buildSkipButton();
    // The backgrounds come last in the button map: a touch on them hides the bubble.
    for (const auto& back : {top_, bottom_}) {
        if (back) {
            buttons_.add(
                back, nullptr, back->tag(), [this](int) { detail_->unVisiblePopup(); }, "");
        }
    }
    decideDialogue();
    return true;
}

// Works out where things go for a combatant at a grid position, in window units. It measures the
// still sprite, the gauge and the shadow, so these must exist; a null one counts as size 0 and
// shifts the result.
CombatRootLayer::Spots CombatRootLayer::spotsOf(Fighter fighter, int32_t position) const {
    // The clamp makes a position outside the grid read the first or last entry instead of memory
    // beyond the table.
    const GridPoint& grid = kGrid[static_cast<size_t>(std::clamp(position, 0, kPositionCount - 1))];
    const View& v = view(fighter);
    const eng::Size size = v.still ? v.still->contentSize() : eng::Size{};
    const eng::Size frame = v.gauge ? v.gauge->contentSize() : eng::Size{};
    const eng::Size shadow = v.shadow ? v.shadow->contentSize() : eng::Size{};
    Spots spots;
    const eng::Vec2 point =
        getWindowPoint(fighter.isFriend ? eng::Vec2{grid.friendX, grid.friendY} : eng::Vec2{grid.enemyX, grid.enemyY});
    // The grid names the outer lower corner: left for a friend, right for an enemy. An enemy point
    // at x = 600 with a sprite 120 wide gives a corner at 480 and a centre at 540.
    spots.corner = fighter.isFriend ? point : eng::Vec2{point.x - ui::windowLength(size.width), point.y};
    spots.centre = {spots.corner.x + ui::windowLength(size.width) / 2,
                    spots.corner.y + ui::windowLength(size.height) / 2};
    const float top = spots.corner.y + ui::windowLength(size.height);
    // With one window unit per design unit, a corner at y = 100, a sprite 150 high and a gauge 16
    // high, the sprite ends at 250 and the gauge's centre lies at 250 + 18 - 8 = 260.
    spots.top = {spots.centre.x, top + ui::windowLength(18) - ui::windowLength(frame.height) / 2};
    spots.feet = {spots.centre.x, spots.corner.y + ui::windowLength(shadow.height) / 6};
    spots.order = grid.order;
    return spots;
}

// Takes the first source that applies: the pictures of the battle kind, those of the dungeon row,
// or the first pair. A kind with a top but no bottom picture leaves the bottom empty, and no
// bottom sprite is made.
void CombatRootLayer::buildBackground() {
    const Background& back = kind_->background;
    std::string top, bottom;
    if (back.top != nullptr) {
        top = back.top;
        bottom = back.bottom != nullptr ? back.bottom : "";
    } else if (const DungeonTemplate* row = dungeonRow(args_.nDungeonNo, args_.bBossDungeon)) {
        top = "Dungeon/combat_background_top_" + std::to_string(row->bgimgtop) + ".png";
        bottom = "Dungeon/combat_background_bottom_" + std::to_string(row->bgimgbottom) + ".png";
    } else {
        top = "Dungeon/combat_background_top_1.png";
        bottom = "Dungeon/combat_background_bottom_1.png";
    }
    top_ = eng::Sprite::create(top);
    if (top_) {
        place(top_, {.at = {0, 0}, .anchor = ui::kTopLeft, .tag = kBackgroundTag});
    }
    if (!bottom.empty()) {
        bottom_ = eng::Sprite::create(bottom);
        if (bottom_) {
            // The bottom half lies under the top one.
            const float below = top_ ? top_->contentSize().height : kDesignHeight / 2;
            place(bottom_, {.at = {0, below}, .anchor = ui::kTopLeft, .tag = kBottomBackgroundTag});
        }
    }
}

// Creates the sprites, gauge group and damage number of one combatant and leaves them invisible
// for the intro, or for enter() if it starts hidden. Runs after the playback exists, since the
// position comes from there and not from the script.
void CombatRootLayer::buildCombatant(Fighter fighter) {
    View& v = view(fighter);
    const bool monster = !fighter.isFriend && script_->m_nCombatType != 1;
    std::string art;
    int32_t job = 0;
    std::string name;
    if (monster) {
        if (const MobTemplate* mob = store().find<MobTemplate>(v.character)) {
            art = mob->imgpath1, job = mob->job, name = mob->name;
        }
        // In a guild war the opponent is a player shown by a mob's art, so the mob's name gives
        // way to the enemy's name.
        if (args_.nOriginKind == kGuildWar) {
            name = args_.strEnemyName;
        }
    } else {
        if (const HeroTemplate* hero = store().find<HeroTemplate>(v.character)) {
            art = hero->imgpath1, job = hero->job, name = hero->name;
        }
        // The numbers from 1 to kMaxMainHeroNo are the players' own characters. They carry the
        // player's name or the opponent's, not the name in the hero table.
        if (v.character >= 1 && v.character <= kMaxMainHeroNo) {
            name = fighter.isFriend ? ex_pUserGameInfo->ui.um : args_.strEnemyName;
        }
    }
    v.still = spriteOr(art);
    v.breathing = spriteOr(art);
    v.flash = spriteOr(art.empty() ? "" : flashPath(art));
    v.afterImage =
        spriteOr(fighter.isFriend ? "Dungeon/afterimg_normal_attack_0.png" : "Dungeon/afterimg_normal_attack_1.png");
    v.shadow = spriteOr("Dungeon/combat_character_shadow.png");
    v.gauge = spriteOr("Dungeon/combat_gage_back.png");
    // Jobs 1 and 3 have icons of their own; other values, also the 0 left by a character without a
    // row, get the attack icon.
    const char* jobIcon = job == 1   ? "Dungeon/combat_job_defence.png"
                          : job == 3 ? "Dungeon/combat_job_magic.png"
                                     : "Dungeon/combat_job_attack.png";
    v.job = spriteOr(jobIcon);
    v.bar = eng::ProgressTimer::create(
        spriteOr(fighter.isFriend ? "Dungeon/combat_friend_gage.png" : "Dungeon/combat_enemy_gage.png"));
    // The midpoint at the left edge and a change rate along x alone make the bar grow from left to
    // right at full height. It starts at 0, and gaugesIn or enter fills it.
    v.bar->setMidpoint({0, 0.5f});
    v.bar->setBarChangeRate({1, 0});
    v.bar->setPercentage(0);
    v.name = eng::Label::create(name, std::string(ui::kGameFont), ui::textLength(13));
    // The picture strip starts at the character '.', so '/' selects its second cell and the digits
    // follow from the third. The label can be null, hence the checks wherever it is used.
    v.damage = eng::LabelAtlas::create("./0123456789", "Dungeon/combat_damage_number.png", ui::atlasCell(20),
                                       ui::atlasCell(20), '.');
    if (v.damage) {
        v.damage->setString("");
        v.damage->setOpacity(0);
    }
    // Anchored at the lower left, so that the corner from spotsOf is their position. The three
    // must lie exactly on each other, as they are swapped during play. Enemies are mirrored to
    // face the friends.
    for (eng::Sprite* sprite : {v.still.get(), v.breathing.get(), v.flash.get()}) {
        sprite->setAnchorPoint({0, 0});
        sprite->setScale(ui::nodeScale());
        sprite->setFlipX(!fighter.isFriend);
    }
    v.afterImage->setAnchorPoint({0, 0});
    v.afterImage->setScale(ui::nodeScale());
    v.afterImage->setFlipX(!fighter.isFriend);
    v.shadow->setScale(ui::nodeScale());
    v.shadow->setVisible(false);
    v.flash->setOpacity(0);
    v.flash->setVisible(false);
    v.breathing->setVisible(false);
    for (eng::Node* node : {static_cast<eng::Node*>(v.gauge.get()), static_cast<eng::Node*>(v.job.get()),
                            static_cast<eng::Node*>(v.bar.get()), static_cast<eng::Node*>(v.name.get())}) {
        node->setScale(node == v.name.get() ? 1 : ui::nodeScale());
        node->setOpacity(0);
    }
    if (v.damage) {
        v.damage->setScale(ui::nodeScale());
    }
    const int32_t position = playback_->position(fighter);
    // This index relies on the playback having moved positions outside the grid to a free place.
    v.order = kGrid[static_cast<size_t>(position)].order;
    addChild(v.afterImage, 1);
    addChild(v.shadow, v.order - 1);
    addChild(v.still, v.order);
    addChild(v.breathing, v.order);
    addChild(v.flash, v.order);
    addChild(v.gauge, kGaugeZ);
    addChild(v.job, kGaugeZ);
    addChild(v.bar, kGaugeZ);
    addChild(v.name, kGaugeZ);
    if (v.damage) {
        addChild(v.damage, kGaugeZ);
    }
    v.name->setVisible(true);
    const bool hidden = position == kHiddenPosition;
    // A visible combatant is put outside its place for the slide; a hidden one has no slide and is
    // placed again by enter() when it comes in.
    placeCombatant(fighter, position, !hidden);
    if (hidden) {
        v.still->setOpacity(0);
        v.afterImage->setVisible(false);
    } else {
        // Each starts outside its place and slides in with the intro.
        v.still->setOpacity(0);
        v.afterImage->setOpacity(0);
        v.afterImage->setVisible(fighter.isFriend);
    }
    const int tag = fighter.number();
    // The still and the breathing sprite take turns in being shown, so both answer a touch with
    // the same action.
    for (const auto& sprite : {v.still, v.breathing}) {
        buttons_.add(
            sprite, nullptr, tag, [this, fighter](int) { touchCombatant(fighter); }, "");
    }
    // Slots of views_ beyond a side's count stay unbuilt with null sprites; clearField skips them
    // by this flag.
    v.built = true;
}

// Puts a combatant's sprites and gauge group at a position; `offset` keeps the characters 150 units outside
// for the intro.
void CombatRootLayer::placeCombatant(Fighter fighter, int32_t position, bool offset) {
    View& v = view(fighter);
    const Spots spots = spotsOf(fighter, position);
    v.order = spots.order;
    // Friends start to the left and enemies to the right: a friend whose corner belongs at 400
    // stands at 250 when a design unit is one window unit. The gauge group below ignores the
    // shift, since it fades in where it stays.
    const float shift = offset ? ui::windowLength(fighter.isFriend ? -kStartOffset : kStartOffset) : 0;
    const eng::Vec2 corner{spots.corner.x + shift, spots.corner.y};
    for (eng::Sprite* sprite : {v.still.get(), v.breathing.get(), v.flash.get()}) {
        sprite->setPosition(corner);
        // Only changes the order of a child, so the sprites must have been added to the layer
        // before this method is called.
        reorderChild(sprite, spots.order);
    }
    v.afterImage->setPosition({corner.x + ui::windowLength(fighter.isFriend ? -12 : 12), corner.y});
    const eng::Size shadow = v.shadow->contentSize();
    v.shadow->setAnchorPoint({0.5f, 0.5f});
    v.shadow->setPosition({spots.centre.x + shift, spots.corner.y + ui::windowLength(shadow.height) / 6});
    reorderChild(v.shadow.get(), spots.order - 1);
    v.gauge->setPosition(spots.top);
    // Sits on the left end of the gauge: for a gauge 80 wide it is 80 / 2 - 2 = 38 units left of
    // the centre.
    v.job->setPosition({spots.top.x - ui::windowLength(v.gauge->contentSize().width / 2 - 2), spots.top.y});
    const float characterTop = spots.corner.y + ui::windowLength(v.still->contentSize().height);
    v.bar->setPosition({spots.centre.x + ui::windowLength(8),
                        characterTop + ui::windowLength(13) - ui::windowLength(v.bar->contentSize().height) / 2});
    v.name->setPosition({spots.top.x, spots.top.y + ui::windowLength(18)});
    if (v.damage) {
        v.damage->setAnchorPoint({0.5f, 0.5f});
        v.damage->setPosition({spots.centre.x, characterTop + ui::windowLength(40)});
    }
}

// Creates the animation nodes of one combatant and its hit player. A ready node exists once per
// kind of attack, an attack and a shot node also once per opponent, so that one attack can play on
// several targets at the same time.
void CombatRootLayer::buildEffectPlayers(Fighter fighter) {
    View& v = view(fighter);
    const Spots own = spotsOf(fighter, playback_->position(fighter));
    const int opponents = playback_->count(!fighter.isFriend);
    const float mirror = fighter.isFriend ? 1.0f : -1.0f;
    // Every node reports to this layer with the number of its key, from which OnAnimSectionEnd
    // rebuilds the key. The negative x scale mirrors the nodes of an enemy.
    const auto makeNode = [&](const std::string& file, const NodeKey& key) {
        eng::RefPtr<eng::AnimationNode> node = ui::makeAnimation(file, this, {.id = nodeId(key), .visible = false});
        node->setScaleX(ui::nodeScale(mirror));
        return node;
    };
    for (int special = 0; special < 2; ++special) {
        // A null row gives an empty file name and layer 0, so the nodes are still requested and
        // the arrays keep their shape.
        const EffectTemplate* row = v.effects[static_cast<size_t>(special)];
        const std::string folder = "CombatEffect/CharacterEffect/";
        v.ready[static_cast<size_t>(special)] = makeNode(row ? folder + row->readyeffectfilename : std::string(),
                                                         {NodeKind::Ready, fighter, -1, special == 1});
        addChild(v.ready[static_cast<size_t>(special)], own.order + (row ? row->readyeffectlayer : 0));
        for (int target = 0; target < opponents; ++target) {
            auto& attack = v.attack[static_cast<size_t>(special)][static_cast<size_t>(target)];
            auto& shot = v.shot[static_cast<size_t>(special)][static_cast<size_t>(target)];
            attack = makeNode(row ? folder + row->attackeffectfilename : std::string(),
                              {NodeKind::Attack, fighter, target, special == 1});
            shot = makeNode(row ? folder + row->hiteffectfilename : std::string(),
                            {NodeKind::Shot, fighter, target, special == 1});
            addChild(attack, 0);
            addChild(shot, 0);
        }
    }
    // The numbers are taken apart again in OnAnimSectionEnd: icon 3 of enemy slot 2 has 20000 +
    // 1000 + 200 + 3 = 21203. An icon or buff index must stay below 100, or it would run into the
    // next slot.
    for (size_t i = 0; i < kStateIcons.size(); ++i) {
        v.states[i] = ui::makeAnimation(
            "CombatEffect/" + std::string(kStateIcons[i].section) + ".sam", this,
            {.id = kStateNodes + (fighter.isFriend ? 0 : 1000) + fighter.slot * 100 + static_cast<int>(i),
             .visible = false});
        addChild(v.states[i], own.order + kStateIcons[i].zOffset);
    }
    for (size_t i = 0; i < kBuffSections.size(); ++i) {
        v.buffs[i] = ui::makeAnimation(
            "CombatEffect/" + std::string(kBuffSections[i]) + ".sam", this,
            {.id = kBuffNodes + (fighter.isFriend ? 0 : 1000) + fighter.slot * 100 + static_cast<int>(i),
             .visible = false});
        addChild(v.buffs[i], own.order + 45);
    }
    v.shooter = XBaseEffectShoot::create();
    v.shooter->init(this, this, own.feet, !fighter.isFriend, own.centre, own.order);
    placeNodesOf(fighter);
}

// Places every node that stands on this combatant: its own ready, state and buff nodes, the attack and shot
// nodes of its opponents aimed at it, and its hit player.
void CombatRootLayer::placeNodesOf(Fighter fighter) {
    View& v = view(fighter);
    const Spots own = spotsOf(fighter, playback_->position(fighter));
    for (int special = 0; special < 2; ++special) {
        const EffectTemplate* row = v.effects[static_cast<size_t>(special)];
        if (auto& ready = v.ready[static_cast<size_t>(special)]) {
            // A position value other than 0 in the row puts the effect at the feet; 0, or no row,
            // puts it at the centre.
            ready->setPosition(row != nullptr && row->readyeffectpos != 0 ? own.feet : own.centre);
            reorderChild(ready.get(), own.order + (row ? row->readyeffectlayer : 0));
        }
    }
    for (size_t i = 0; i < kStateIcons.size(); ++i) {
        if (!v.states[i]) {
            continue;
        }
        const Spot spot = kStateIcons[i].spot;
        v.states[i]->setPosition(spot == Spot::Centre ? own.centre : spot == Spot::Top ? own.top : own.feet);
        reorderChild(v.states[i].get(), own.order + kStateIcons[i].zOffset);
    }
    for (const auto& buff : v.buffs) {
        if (buff) {
            buff->setPosition(own.centre);
            reorderChild(buff.get(), own.order + 45);
        }
    }
    if (v.shooter) {
        v.shooter->setPos(own.feet, !fighter.isFriend, own.centre, own.order);
    }
    // The opponents' nodes aimed at this combatant.
    for (int actor = 0; actor < playback_->count(!fighter.isFriend); ++actor) {
        // The actor is on the other side and this combatant is the target, so the second index is
        // fighter.slot. Rows and layers are the actor's, while place and drawing order are the
        // target's.
        View& a = view({!fighter.isFriend, actor});
        for (int special = 0; special < 2; ++special) {
            const EffectTemplate* row = a.effects[static_cast<size_t>(special)];
            auto& attack = a.attack[static_cast<size_t>(special)][static_cast<size_t>(fighter.slot)];
            auto& shot = a.shot[static_cast<size_t>(special)][static_cast<size_t>(fighter.slot)];
            if (attack) {
                eng::Vec2 at = row != nullptr && row->attackeffectpos != 0 ? own.feet : own.centre;
                // A special attack with a range count of 0 is placed once for the whole side, at a
                // fixed point on the target's half of the field, instead of on the single target.
                if (special == 1 && row != nullptr && row->rangeattackcount == 0) {
                    at = getWindowPoint(fighter.isFriend ? eng::Vec2{218, 317} : eng::Vec2{581, 317});
                }
                attack->setPosition(at);
                reorderChild(attack.get(), own.order + (row ? row->attackeffectlayer : 0));
            }
            if (shot) {
                shot->setPosition(own.feet);
                reorderChild(shot.get(), own.order + (row ? row->hiteffectlayer : 0));
            }
        }
    }
}

void CombatRootLayer::buildCommonNodes() {
    const auto common = [&](const char* file, int id) {
        eng::RefPtr<eng::AnimationNode> node = ui::makeAnimation(file, this, {.id = id, .visible = false});
        node->setPosition(getWindowPoint({400, 55}));
        addChild(node, kCommonZ);
        return node;
    };
    // The critical and both special nodes share one number, so their section names decide what
    // happens when one ends. The two special nodes are separate so that the second special can
    // start its own.
    critical_ = common("CombatEffect/common_critical.sam", kCriticalId);
    special_[0] = common("CombatEffect/common_special.sam", kCriticalId);
    special_[1] = common("CombatEffect/common_special.sam", kCriticalId);
    counter_ = common("CombatEffect/common_counter.sam", kCounterId);
    darkening_ = spriteOr("Common/common_chat_window_back.png");
    darkening_->setAnchorPoint({0, 0});
    ui::stretchOver(*darkening_, {kDesignWidth, kDesignHeight});
    darkening_->setPosition(getWindowPoint({0, kDesignHeight}));
    darkening_->setOpacity(0);
    addChild(darkening_, kDarkeningZ);
}

void CombatRootLayer::buildStartLabel() {
    const char* files[] = {"Dungeon/combat_label_combat_start_bg.png", "Dungeon/combat_label_combat_start_left.png",
                           "Dungeon/combat_label_combat_start_right.png", "Dungeon/combat_label_combat_start.png",
                           "Dungeon/combat_label_combat_start_white.png"};
    for (size_t i = 0; i < startLabel_.size(); ++i) {
        startLabel_[i] = spriteOr(files[i]);
        place(startLabel_[i], {.at = {400, 200}, .z = i < 3 ? kStartBackZ : kStartLabelZ});
    }
    startLabel_[0]->setScale(0);
    startLabel_[1]->setOpacity(0);
    startLabel_[2]->setOpacity(0);
    startLabel_[3]->setScale(0);
    startLabel_[4]->setOpacity(0);
}

// Builds the button and the tip that explains why skipping is refused. The button stays hidden
// until endIntro, so that a skip cannot come before the playback has started.
void CombatRootLayer::buildSkipButton() {
    skip_ = buttons_.add("Dungeon/combat_skip_button.png",
                         {.at = {700, 10}, .anchor = ui::kTopLeft, .z = 900, .tag = kSkipTag},
                         [this](int tag) { skipButtonTouched(tag); });
    if (skip_ != nullptr) {
        skip_->setVisible(false);
    }
    skipTip_ = spriteOr("Common/common_tutorial_direction.png");
    place(skipTip_, {.at = {530, 8}, .anchor = ui::kTopLeft, .z = 901});
    skipTip_->setOpacity(0);
    skipTipLabel_ = eng::Label::create(support::formatText(serverText("combatscene_000"), script_->m_nSkip),
                                       std::string(ui::kGameFont), ui::textLength(14));
    const eng::Size tip = skipTip_->contentSize();
    skipTipLabel_->setPosition({tip.width / 2, tip.height / 2});
    // Laid out at its window size inside the scaled tip.
    skipTipLabel_->setScale(ui::windowSizedChildScale());
    // The label's opacity is set apart from the tip's, here and in skipButtonTouched, so both have
    // to be changed together.
    skipTipLabel_->setOpacity(0);
    skipTip_->addChild(skipTipLabel_, 1);
}

// Prepares the reward display at the start of the battle and leaves it closed until revealReward.
// The popups are given a pointer to reward_, so it is a member and not a local value.
void CombatRootLayer::buildReward() {
    reward_.m_nRewardXp = script_->m_nRewardXp;
    reward_.m_nRewardHonor = script_->m_nRewardHonor;
    reward_.m_nRewardGold = script_->m_nRewardGold;
    reward_.m_nRewardRuby = script_->m_nRewardRuby;
    reward_.m_nRewardSpecialPoint = script_->m_nRewardSpecialPoint;
    // The energy from the settings is promised only when the script's free flag is 1; otherwise
    // the bonus is 0.
    reward_.m_nBonus = script_->m_nFree == 1 ? store().setting().normaldungeonclearenergy : 0;
    reward_.m_nRewardSps = script_->m_nRewardSps;
    reward_.m_nRuneSpinCnt = script_->m_nRuneSpinCnt;
    reward_.m_arrItem = {script_->m_rewardItem1, script_->m_rewardItem2};
    const RewardWindowKind& window = kind_->reward;
    // The entry for a win alone decides which popup is built. With the arena popup rewardWindow_
    // stays null, which the later steps check.
    if (window.won == RewardReveal::ArenaPopup) {
        arenaPopup_ = StadiumCombatRewardPopup::create();
        arenaPopup_->initVisibleCombatRewardPopup(this, &reward_, won_);
        addChild(arenaPopup_, kRewardZ);
        return;
    }
    const auto [line1, line2] = rewardLines(args_, won_);
    // A negative type in the battle kind means none of its own and falls back to 0.
    const int type = window.type < 0 ? 0 : window.type;
    rewardWindow_ = XBaseRewardPopup::create(this, window.flagIsWon && won_, won_, &reward_, line1, line2, type,
                                             script_->m_nDungeonLoseMaxCnt, script_->m_nTodayDungeonLoseCnt,
                                             args_.nOriginKind == kGuildBossRaid);
    if (rewardWindow_) {
        addChild(rewardWindow_, kRewardZ);
    }
}

namespace {

// Whether a dialogue group has a line shown at one of the given times.
bool groupHasLine(int32_t group, std::initializer_list<int> showtimes) {
    // Reads the rows from index 0 and stops at the first gap: with rows 0, 1 and 3 the last is not
    // looked at. The lines of a group therefore have to be numbered without holes.
    for (int index = 0; index < TalkPopup::kGroupSize; ++index) {
        const DungeonTalkTemplate* row = store().find<DungeonTalkTemplate>(group, index);
        if (row == nullptr) {
            return false;
        }
        if (std::find(showtimes.begin(), showtimes.end(), row->showtime) != showtimes.end()) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Chooses the dialogue and whether the fight waits for it. Without an opening to show, startIntro
// is called at once; otherwise nothing starts here, and onTouchEnded begins the intro after the
// last line. talk_ is created in both cases once a dialogue is found, since it may hold closing
// lines.
void CombatRootLayer::decideDialogue() {
    if (!kind_->mayTalk) {
        startIntro();
        return;
    }
    if (args_.nTalkQuestNo == 1) {
        // The quest's dialogue goes before the stage's own, but only if it has a line at time 0 or
        // 1; otherwise talkNo_ stays 0 and the dungeon row is asked.
        if (const QuestTemplate* quest = store().find<QuestTemplate>(1);
            quest != nullptr && groupHasLine(quest->dungeontalkgroupno, {0, 1})) {
            talkNo_ = quest->dungeontalkgroupno;
        }
    }
    if (talkNo_ == 0) {
        const DungeonTemplate* row = dungeonRow(args_.nDungeonNo, args_.bBossDungeon);
        // A stage speaks only while it lies beyond the last one cleared: with 1004 cleared, 1005
        // has its dialogue and 1004 has none.
        if (row != nullptr && args_.nPrevLastClearedNo < args_.nDungeonNo) {
            talkNo_ = row->talkgroupno;
        }
    }
    if (talkNo_ <= 0) {
        talkNo_ = 0;
        startIntro();
        return;
    }
    if (!args_.bBossDungeon) {
        // A stage entered before, or a dialogue with only closing lines, goes straight to the fight.
        if (args_.nDungeonNo <= S_nFinalEnterNormalDungeonNo || !groupHasLine(talkNo_, {0})) {
            talkHandled_ = true;
            startIntro();
        }
        S_nFinalEnterNormalDungeonNo = std::max(S_nFinalEnterNormalDungeonNo, args_.nDungeonNo);
    } else if (!groupHasLine(talkNo_, {0})) {
        // A boss's dialogue with nothing to open with does the same: no empty bars wait for a touch.
        talkHandled_ = true;
        startIntro();
    }
    talk_ = TalkPopup::create();
    talk_->initVisibleChattingWindow(this, talkNo_, sceneNumber(Scene::Combat), talkHandled_, won_);
}

// Slides everyone who is not hidden into place and goes on to gaugesIn when the last enemy has
// arrived. It can be reached from the dialogue's choice and from a touch, so the flag lets it run
// once.
void CombatRootLayer::startIntro() {
    if (introStarted_) {
        return;
    }
    introStarted_ = true;
    int enemiesLeft = 0;
    for (int slot = 0; slot < playback_->count(false); ++slot) {
        // Adds 1 for each enemy that is not hidden; hidden ones do not slide and would leave the
        // count waiting.
        enemiesLeft += playback_->position({false, slot}) != kHiddenPosition;
    }
    arrivals_ = enemiesLeft;
    for (const bool isFriend : {true, false}) {
        for (int slot = 0; slot < playback_->count(isFriend); ++slot) {
            const Fighter f{isFriend, slot};
            const int32_t position = playback_->position(f);
            if (position == kHiddenPosition) {
                continue;
            }
            View& v = view(f);
            // Puts everything at its final place first, because slide reads the target from the
            // node's own position.
            placeCombatant(f, position, false);
            const Spots spots = spotsOf(f, position);
            const float shift = ui::windowLength(isFriend ? -kStartOffset : kStartOffset);
            // Takes the present position as the goal, moves the node outside and lets it run back
            // in. A node at x = 400 that is shifted by -150 starts at 250 and ends at 400 after
            // 0.4 seconds.
            const auto slide = [&](eng::Node& node, bool fade) {
                const eng::Vec2 end = node.position();
                node.setPosition({end.x + shift, end.y});
                if (fade) {
                    node.setOpacity(0);
                    node.runAction(eng::Spawn::create({eng::EaseSineIn(eng::MoveTo::create(kSlideSeconds, end)),
                                                       eng::FadeIn::create(kSlideSeconds)}));
                } else {
                    node.runAction(eng::EaseSineIn(eng::MoveTo::create(kSlideSeconds, end)));
                }
            };
            slide(*v.still, true);
            slide(*v.breathing, false);
            slide(*v.afterImage, true);
            v.shadow->setVisible(true);
            slide(*v.shadow, true);
            (void)spots;
            if (!isFriend) {
                // A second action on the same sprite, as long as the slide, counts the arrivals
                // down. Enemies alone are counted, so gaugesIn runs once, with the last of them.
                v.still->runAction(
                    eng::Sequence::create({eng::DelayTime::create(kSlideSeconds), eng::CallFunc::create([this] {
                                               if (--arrivals_ == 0) {
                                                   gaugesIn();
                                               }
                                           })}));
            }
        }
    }
    // With no enemy on the field nobody counts down, so a timer as long as the slide takes over.
    if (enemiesLeft == 0) {
        after(kSlideSeconds, [this] { gaugesIn(); });
    }
}

// Fades the gauge groups in and fills the bars, then lets the living breathe, starts the music and
// shows the start label. Hidden combatants are left out; enter() does the same for them later.
void CombatRootLayer::gaugesIn() {
    for (const bool isFriend : {true, false}) {
        for (int slot = 0; slot < playback_->count(isFriend); ++slot) {
            const Fighter f{isFriend, slot};
            if (playback_->position(f) == kHiddenPosition) {
                continue;
            }
            View& v = view(f);
            for (eng::Node* node : {static_cast<eng::Node*>(v.gauge.get()), static_cast<eng::Node*>(v.job.get()),
                                    static_cast<eng::Node*>(v.name.get()), static_cast<eng::Node*>(v.bar.get())}) {
                node->runAction(eng::FadeIn::create(kGaugeSeconds));
            }
            // Fills up to the current share and not to 100, so a combatant that begins wounded
            // shows it from the start.
            v.bar->runAction(eng::ProgressFromTo::create(kGaugeSeconds, 0, playback_->hpPercent(f)));
            v.afterImage->runAction(eng::FadeOut::create(0.1));
        }
    }
    after(kGaugeSeconds, [this] {
        for (const bool isFriend : {true, false}) {
            for (int slot = 0; slot < playback_->count(isFriend); ++slot) {
                const Fighter f{isFriend, slot};
                // A combatant without hit points keeps its still sprite and does not breathe.
                if (playback_->position(f) == kHiddenPosition || playback_->hpPercent(f) <= 0) {
                    continue;
                }
                View& v = view(f);
                v.still->setVisible(false);
                v.breathing->setVisible(true);
                XBaseEffectBreath::startCharacterBreathingWithScale(*v.breathing, 1);
            }
        }
        setPlayBackgroundMusic(args_.bBossDungeon ? "boss_dungeon_background" : "normal_dungeon_background");
        startLabel();
    });
}

// Shows the start label; the intro ends with the longest of its sequences, that of the label
// itself.
void CombatRootLayer::startLabel() {
    auto& [back, left, right, label, white] = startLabel_;
    back->runAction(eng::Sequence::create({
        ui::scaleTo(0.08, 1.25f, 1.5f),
        ui::scaleTo(0.12, 1),
        eng::DelayTime::create(0.5),
        ui::scaleTo(0.3, 1, 0),
        eng::CallFunc::create([back = back.get()] { back->setVisible(false); }),
    }));
    // The two halves carry no scale animation: they are made opaque at once and drift 150 units
    // apart while they fade.
    for (eng::Sprite* half : {left.get(), right.get()}) {
        half->setOpacity(255);
        const float away = ui::windowLength(half == left.get() ? -150 : 150);
        half->runAction(eng::Spawn::create({eng::MoveBy::create(0.3, {away, 0}), eng::FadeOut::create(0.3)}));
    }
    white->runAction(eng::Sequence::create({eng::FadeIn::create(0.01), eng::FadeOut::create(0.2)}));
    // Runs 0.08 + 0.12 + 0.9 + 0.3 = 1.4 seconds. The other pieces are done sooner, the back after
    // 1.0, so hiding them here and ending the intro cuts nothing off.
    label->runAction(eng::Sequence::create({
        ui::scaleTo(0.08, 1.25f),
        ui::scaleTo(0.12, 1),
        eng::DelayTime::create(0.9),
        eng::ScaleTo::create(0.3, 0),
        eng::CallFunc::create([this] {
            for (const auto& piece : startLabel_) {
                piece->setVisible(false);
            }
            endIntro();
        }),
    }));
}

void CombatRootLayer::endIntro() {
    // The button needs a battle kind that has it and a permission other than Hidden. A permission
    // that is neither Hidden nor Allowed shows it, but a touch then brings up the tip.
    if (skip_ != nullptr && kind_->skipButton && skipPermission_ != rules::SkipPermission::Hidden) {
        skip_->setVisible(true);
    }
    playback_->start();
}

eng::Sprite* CombatRootLayer::characterSprite(Fighter fighter, bool breathing) const {
    const View& v = view(fighter);
    return breathing ? v.breathing.get() : v.still.get();
}

eng::ProgressTimer* CombatRootLayer::hpBar(Fighter fighter) const {
    return view(fighter).bar.get();
}

eng::Label* CombatRootLayer::nameLabel(Fighter fighter) const {
    return view(fighter).name.get();
}

// Null for a slot or target outside the sides, or for a node that was not built. A ready node is
// answered before the target is checked, because its key holds -1 there.
eng::AnimationNode* CombatRootLayer::nodeFor(const NodeKey& key) const {
    if (key.actor.slot < 0 || key.actor.slot >= playback_->count(key.actor.isFriend)) {
        return nullptr;
    }
    const View& v = view(key.actor);
    const auto special = static_cast<size_t>(key.special ? 1 : 0);
    if (key.kind == NodeKind::Ready) {
        return v.ready[special].get();
    }
    if (key.target < 0 || key.target >= kSideSize) {
        return nullptr;
    }
    const auto target = static_cast<size_t>(key.target);
    return (key.kind == NodeKind::Attack ? v.attack : v.shot)[special][target].get();
}

// --- The playback's stage -------------------------------------------------------------------------------

void CombatRootLayer::after(double seconds, std::function<void()> call) {
    // The counter gives every call a name of its own ("after0", "after1"), so that timers running
    // at the same time do not meet under one name. The wrapper drops the elapsed time that the
    // scheduler passes.
    scheduleOnce(
        "after" + std::to_string(timers_++), [call = std::move(call)](float) { call(); }, seconds);
}

void CombatRootLayer::showStill(Fighter fighter) {
    View& v = view(fighter);
    v.still->setVisible(true);
    v.breathing->setVisible(false);
}

void CombatRootLayer::showBreathing(Fighter fighter) {
    View& v = view(fighter);
    v.still->setVisible(false);
    v.breathing->setVisible(true);
}

void CombatRootLayer::playNode(const NodeKey& key, const std::string& section) {
    if (eng::AnimationNode* node = nodeFor(key)) {
        node->setVisible(true);
        // Reported through a timer and not directly, so that the playback can finish the step in
        // which it called this before the end of the section reaches it.
        node->play(section);
    } else {
        // A node that is not there ends at once, so that nothing waits for it.
        after(0, [this, key, section] { playback_->sectionEnded(key, section); });
    }
}

void CombatRootLayer::hideNode(const NodeKey& key) {
    if (eng::AnimationNode* node = nodeFor(key)) {
        node->pause();
        node->setVisible(false);
    }
}

void CombatRootLayer::playCommon(CommonNode which, Fighter at) {
    switch (which) {
        case CommonNode::Critical:
            critical_->setVisible(true);
            critical_->play("common_critical");
            break;
        case CommonNode::Special:
        case CommonNode::SpecialSecond: {
            auto& node = special_[which == CommonNode::Special ? 0 : 1];
            node->setVisible(true);
            node->play("common_special");
            break;
        }
        case CommonNode::Counter:
            // The counter sign goes to the combatant's present place; the critical and special
            // signs keep the fixed point from buildCommonNodes.
            counter_->setPosition(spotsOf(at, playback_->position(at)).centre);
            counter_->setVisible(true);
            counter_->play("common_counter");
            break;
    }
}

void CombatRootLayer::playSound(const std::string& name) {
    if (!name.empty()) {
        setPlayEffect(soundName(name));
    }
}

void CombatRootLayer::setDarkening(bool on) {
    // Stops a fade that is still running, which would otherwise go on raising the opacity after
    // the darkening was switched off.
    darkening_->stopAllActions();
    if (on) {
        darkening_->setOpacity(0);
        darkening_->runAction(eng::FadeIn::create(0.2));
    } else {
        darkening_->setOpacity(0);
    }
}

void CombatRootLayer::flashInPlace(Fighter actor) {
    View& v = view(actor);
    mover_->FromNormalAttackToHold(v.still.get(), v.flash.get(), actor.isFriend);
}

void CombatRootLayer::moveToTarget(Fighter actor, Fighter target) {
    View& v = view(actor);
    mover_->FromNormalAttackTo(v.still.get(), v.flash.get(), view(target).still.get(), actor.isFriend);
}

// The mover's report that the attack has reached its target; the playback waits for it before it
// shows the hits of a moving attack.
void CombatRootLayer::attackEffectStart(XBaseActorMove*) {
    playback_->attackArrived();
}

void CombatRootLayer::showHit(Fighter target, HitForm form, int32_t amount, float hpPercent, bool actorIsFriend,
                              Ticket ticket) {
    View& v = view(target);
    if (v.damage) {
        // The '/' selects the sign in the number strip: an amount of 250 is written "/250".
        v.damage->setString(support::formatText("%c%d", '/', amount));
    }
    // A fill begun by gaugesIn or enter may still be running and would overwrite the new share
    // with its own.
    v.bar->stopAllActions();
    v.bar->setPercentage(hpPercent);
    detail_->updatePopup();
    // The still sprite has to be the visible one before the hit player starts, as the breathing
    // copy is swapped out for the hit.
    showStill(target);
    const XBaseEffectShoot::Target sprites{v.still.get(), v.breathing.get(), v.flash.get()};
    const XBaseEffectShoot::Backgrounds backs{top_.get(), bottom_.get()};
    // Stored before the player starts, so that actionShootEnd finds the ticket even if the end is
    // reported at once. Form None starts no player, so a ticket kept for it would wait for
    // nothing.
    if (form != HitForm::None) {
        v.hitTicket = ticket;
    }
    switch (form) {
        case HitForm::Miss:
            v.shooter->ShootToMiss(v.still.get(), v.breathing.get(), actorIsFriend);
            break;
        case HitForm::Normal:
            v.shooter->ShootTo(sprites, backs, v.damage.get(), actorIsFriend);
            break;
        case HitForm::Critical:
            v.shooter->ShootToCritical(sprites, critical_.get(), backs, v.damage.get(), actorIsFriend);
            break;
        case HitForm::Block:
            v.shooter->ShootToBlock(sprites, backs, v.damage.get(), actorIsFriend);
            break;
        case HitForm::CriticalBlock:
            v.shooter->ShootToCriticalBlock(sprites, critical_.get(), backs, v.damage.get(), actorIsFriend);
            break;
        case HitForm::None:
            break;
    }
}

void CombatRootLayer::showPoison(Fighter target, int32_t amount, float hpPercent, Ticket ticket) {
    View& v = view(target);
    if (v.damage) {
        v.damage->setString(support::formatText("%c%d", '/', amount));
    }
    v.bar->stopAllActions();
    v.bar->setPercentage(hpPercent);
    detail_->updatePopup();
    v.breathing->setVisible(false);
    v.hitTicket = ticket;
    // No attacker is at hand for poison, so the last argument names the side opposite the target.
    v.shooter->poisonShootTo({v.still.get(), v.breathing.get(), v.flash.get()}, {top_.get(), bottom_.get()},
                             v.damage.get(), !target.isFriend);
}

// Finds the combatant by its player and hands the stored ticket back. An end without a ticket is
// passed over, so one hit is reported once.
void CombatRootLayer::actionShootEnd(XBaseEffectShoot* shoot) {
    for (auto& side : views_) {
        for (View& v : side) {
            if (v.shooter.get() == shoot && v.hitTicket) {
                const Ticket ticket = *v.hitTicket;
                // Cleared before the report, because effectEnded may start the next action, and a
                // new hit on this combatant stores its own ticket here.
                v.hitTicket.reset();
                playback_->effectEnded(ticket);
                return;
            }
        }
    }
}

void CombatRootLayer::showHeal(Fighter target, float hpPercent, Ticket ticket) {
    View& v = view(target);
    v.bar->stopAllActions();
    v.bar->setPercentage(hpPercent);
    // A heal is shown by one of the buff nodes, so its end is reported on the buff's path in
    // OnAnimSectionEnd.
    showBuff(target, kHealBuff, ticket);
    detail_->updatePopup();
}

void CombatRootLayer::showBuff(Fighter target, size_t buff, Ticket ticket) {
    View& v = view(target);
    // One ticket is kept per buff and combatant, so different buffs on one target can run side by
    // side and each reports its own end.
    v.buffTickets[buff] = ticket;
    v.buffs[buff]->setVisible(true);
    v.buffs[buff]->play(kBuffSections[buff]);
}

// Once switched on, an icon repeats until it is switched off: OnAnimSectionEnd plays its section
// again as long as the node is visible.
void CombatRootLayer::showState(Fighter target, size_t icon, bool on) {
    eng::AnimationNode* node = view(target).states[icon].get();
    if (on) {
        node->setVisible(true);
        node->play(kStateIcons[icon].section);
    } else {
        node->pause();
        node->setVisible(false);
    }
}

void CombatRootLayer::moraleChanged(Fighter) {
    detail_->updatePopup();
}

void CombatRootLayer::hideFallen(Fighter fighter) {
    View& v = view(fighter);
    // The gauge's visibility serves as the mark that this combatant was hidden before, so a
    // repeated call does nothing.
    if (!v.gauge->isVisible()) {
        return;
    }
    for (eng::Node* node : {static_cast<eng::Node*>(v.still.get()), static_cast<eng::Node*>(v.breathing.get()),
                            static_cast<eng::Node*>(v.shadow.get()), static_cast<eng::Node*>(v.gauge.get()),
                            static_cast<eng::Node*>(v.job.get()), static_cast<eng::Node*>(v.name.get())}) {
        node->setVisible(false);
    }
    // The icons have to be made invisible as well as paused, since a visible one is started again
    // at the end of its section.
    for (const auto& state : v.states) {
        state->pause();
        state->setVisible(false);
    }
}

void CombatRootLayer::enter(Fighter fighter, int32_t position, Ticket ticket) {
    View& v = view(fighter);
    placeCombatant(fighter, position, false);
    // This reads the position from the playback and not from the argument, so the playback must
    // already hold the new position when it calls enter.
    placeNodesOf(fighter);
    const Spots spots = spotsOf(fighter, position);
    // The animation is loaded at the first entrance and kept, so a later call for the same
    // combatant reuses it.
    if (!v.entrance) {
        v.entrance = ui::makeAnimation("CombatEffect/hidden_hero_effect.sam", this,
                                       {.id = kEntranceNodes + (fighter.isFriend ? 0 : 100) + fighter.slot});
        addChild(v.entrance, spots.order + 45);
    }
    v.entrance->setPosition(spots.feet);
    v.entrance->setVisible(true);
    v.entrance->play("start");
    v.entranceTicket = ticket;
    for (eng::Node* node : {static_cast<eng::Node*>(v.still.get()), static_cast<eng::Node*>(v.shadow.get())}) {
        node->setVisible(true);
        node->setOpacity(0);
        node->runAction(eng::EaseSineIn(eng::FadeIn::create(0.4)));
    }
    v.afterImage->setVisible(true);
    v.afterImage->setOpacity(255);
    const Fighter f = fighter;
    after(0.6, [this, f] {
        View& w = view(f);
        for (eng::Node* node : {static_cast<eng::Node*>(w.gauge.get()), static_cast<eng::Node*>(w.job.get()),
                                static_cast<eng::Node*>(w.name.get()), static_cast<eng::Node*>(w.bar.get())}) {
            node->setVisible(true);
            node->runAction(eng::FadeIn::create(kGaugeSeconds));
        }
        w.bar->runAction(eng::ProgressFromTo::create(kGaugeSeconds, 0, playback_->hpPercent(f)));
        w.afterImage->runAction(eng::FadeOut::create(0.1));
        after(kGaugeSeconds, [this, f] {
            View& x = view(f);
            x.still->setVisible(false);
            x.breathing->setOpacity(255);
            x.breathing->setVisible(true);
            XBaseEffectBreath::startCharacterBreathingWithScale(*x.breathing, 1);
            if (x.entranceTicket) {
                const Ticket done = *x.entranceTicket;
                // Cleared before the report for the same reason as the hit ticket: the playback
                // may go on to the next action within the call.
                x.entranceTicket.reset();
                playback_->effectEnded(done);
            }
        });
    });
}

// Used by a skip and before the closing lines. Hiding goes together with pausing, so that sections
// no longer run on unseen.
void CombatRootLayer::clearField() {
    for (auto& side : views_) {
        for (View& v : side) {
            if (!v.built) {
                continue;
            }
            for (eng::Node* node : {static_cast<eng::Node*>(v.still.get()), static_cast<eng::Node*>(v.breathing.get()),
                                    static_cast<eng::Node*>(v.shadow.get()), static_cast<eng::Node*>(v.gauge.get()),
                                    static_cast<eng::Node*>(v.job.get()), static_cast<eng::Node*>(v.bar.get()),
                                    static_cast<eng::Node*>(v.name.get())}) {
                node->setVisible(false);
            }
            const auto hide = [](const eng::RefPtr<eng::AnimationNode>& node) {
                if (node) {
                    node->pause();
                    node->setVisible(false);
                }
            };
            for (const auto& state : v.states) {
                hide(state);
            }
            for (size_t special = 0; special < 2; ++special) {
                hide(v.ready[special]);
                for (size_t t = 0; t < kSideSize; ++t) {
                    hide(v.attack[special][t]);
                    hide(v.shot[special][t]);
                }
            }
        }
    }
    // The fade is stopped first, or it would bring the darkening back over the empty field.
    darkening_->stopAllActions();
    darkening_->setOpacity(0);
}

void CombatRootLayer::battleEnded() {
    endOfBattle();
}

// Sorts the end of a section by the node's number. Common and attack nodes are told further apart
// by section name or key; a number in none of the ranges is ignored.
void CombatRootLayer::OnAnimSectionEnd(int id, const std::string& section) {
    if (id == kCriticalId || id == kCounterId) {
        if (section == "common_critical") {
            critical_->pause();
            critical_->setVisible(false);
        } else if (section == "common_special") {
            for (const auto& node : special_) {
                node->pause();
                node->setVisible(false);
            }
        } else if (section == "common_counter") {
            counter_->pause();
            counter_->setVisible(false);
        }
        return;
    }
    if (id >= kStateNodes && id < kStateNodes + 2000) {
        const int rest = id - kStateNodes;
        View& v = views_[static_cast<size_t>(rest / 1000)][static_cast<size_t>(rest % 1000 / 100)];
        const auto icon = static_cast<size_t>(rest % 100);
        // Starting the ended section again makes the icon loop. An icon that was switched off is
        // invisible and stays still.
        if (icon < v.states.size() && v.states[icon]->isVisible()) {
            v.states[icon]->play(section);
        }
        return;
    }
    if (id >= kBuffNodes && id < kBuffNodes + 2000) {
        const int rest = id - kBuffNodes;
        View& v = views_[static_cast<size_t>(rest / 1000)][static_cast<size_t>(rest % 1000 / 100)];
        const auto buff = static_cast<size_t>(rest % 100);
        if (buff < v.buffs.size()) {
            v.buffs[buff]->pause();
            v.buffs[buff]->setVisible(false);
            if (v.buffTickets[buff]) {
                const Ticket ticket = *v.buffTickets[buff];
                // Reset before the report, because the playback may answer by showing the same
                // buff again, which stores a new ticket in this place.
                v.buffTickets[buff].reset();
                playback_->effectEnded(ticket);
            }
        }
        return;
    }
    if (id >= kEntranceNodes && id < kEntranceNodes + 200) {
        const int rest = id - kEntranceNodes;
        View& v = views_[static_cast<size_t>(rest / 100)][static_cast<size_t>(rest % 100)];
        // The entrance has two sections: "start" leads on to "character", and the end of that one
        // hides the node.
        if (section == "start") {
            v.entrance->play("character");
        } else {
            v.entrance->pause();
            v.entrance->setVisible(false);
        }
        return;
    }
    if (const auto key = keyOf(id)) {
        // While the battle runs, the playback decides what follows a section. After its end
        // nothing would hide the node, so that is done here.
        if (!playback_->isFinished()) {
            playback_->sectionEnded(*key, section);
        } else if (eng::AnimationNode* node = nodeFor(*key)) {
            node->pause();
            node->setVisible(false);
        }
    }
}

// --- Touches, skip and the end ----------------------------------------------------------------------------

void CombatRootLayer::touchCombatant(Fighter fighter) {
    // Keeps the bubble away during the intro and after the end, when the combatants are not in
    // play.
    if (!playback_->isPlaying()) {
        return;
    }
    const View& v = view(fighter);
    // Measures whichever of the two sprites is on show at the moment.
    const eng::Sprite* sprite = v.still->isVisible() ? v.still.get() : v.breathing.get();
    const eng::Size size = sprite->contentSize();
    // The bubble points to the inner side of each combatant: for a sprite 130 wide the point lies
    // 100 from the left edge of a friend and 26 from that of an enemy.
    const eng::Vec2 point{sprite->position().x + ui::windowLength(size.width / (fighter.isFriend ? 1.3f : 5.0f)),
                          sprite->position().y + ui::windowLength(size.height / 2)};
    detail_->visiblePopup(point, fighter.slot, playback_->combatant(fighter).m_nLevel, v.name->string(),
                          playback_->hp(fighter), playback_->morale(fighter), v.skill ? *v.skill : kEmpty,
                          playback_->hpPercent(fighter), fighter.isFriend);
}

void CombatRootLayer::skipButtonTouched(int) {
    if (skipPermission_ == rules::SkipPermission::Allowed) {
        playback_->skip();
        return;
    }
    // A touch while the tip is showing starts it afresh; without the stop, two sequences would
    // pull at the same opacity.
    for (eng::Node* node : {static_cast<eng::Node*>(skipTip_.get()), static_cast<eng::Node*>(skipTipLabel_.get())}) {
        node->stopAllActions();
        node->setOpacity(0);
        node->runAction(
            eng::Sequence::create({eng::FadeIn::create(1.0), eng::DelayTime::create(1.2), eng::FadeOut::create(1.0)}));
    }
}

// Reached through the playback's battleEnded. Closing lines, if the dialogue has some, go before
// the reward; the flags keep them from starting twice.
void CombatRootLayer::endOfBattle() {
    if (skip_ != nullptr) {
        skip_->setVisible(false);
    }
    detail_->unVisiblePopup();
    if (talk_ && talk_->getEndChatWindowBackCount() > 0 && !closingTalk_ && !rewardShown_) {
        // The closing lines first; the hero window drops when they are done.
        clearField();
        closingTalk_ = true;
        talk_->visibleEndChatWindow(this);
        return;
    }
    revealReward();
}

// Opens the prepared reward display once; the flag is shared with the closing dialogue in
// onTouchEnded, so whichever comes first wins.
void CombatRootLayer::revealReward() {
    if (rewardShown_ || (!rewardWindow_ && !arenaPopup_)) {
        return;
    }
    rewardShown_ = true;
    setPlayEffect("popup_window_start_effect");
    if (arenaPopup_) {
        arenaPopup_->startAction();
        return;
    }
    // The arena popup was dealt with above, so its value here can only stand beside an ordinary
    // window, and it opens that like the hero window.
    switch (won_ ? kind_->reward.won : kind_->reward.lost) {
        case RewardReveal::ArenaPopup:
        case RewardReveal::HeroWindow:
            rewardWindow_->startRewardDownHeroWindowAnimation();
            break;
        case RewardReveal::DownGoldAndItems:
            rewardWindow_->startRewardDownGoldAndItemWindowAnimation();
            break;
        case RewardReveal::LoseGoldAndItems:
            rewardWindow_->startRewardLoseGoldAndItemWindowAnimation();
            break;
    }
}

void CombatRootLayer::popupRewardClosePop(XBaseRewardPopup* window) {
    // A null window counts as a close without a replay.
    startExit(window != nullptr && window->replay() == 1);
}

void CombatRootLayer::popupStadiumCombatRewardClosePop(StadiumCombatRewardPopup* popup) {
    if (exitStarted_ || popup == nullptr) {
        return;
    }
    if (popup->replay() == 1) {
        startExit(true);
        return;
    }
    popup->setVisible(false);
    startExit(false);
}

// Both reward displays end here. The flag makes the first call count, so a second close cannot
// replace the scene again.
void CombatRootLayer::startExit(bool replay) {
    if (exitStarted_) {
        return;
    }
    exitStarted_ = true;
    if (replay) {
        // The same script and values again; the guild battles take theirs from their records.
        CombatEnterData again = args_;
        if (args_.nOriginKind == kGuildBossRaid || args_.nOriginKind == kGuildWar) {
            again.combatData.reset();
        }
        replaceScene(scene(again), 0.2f);
        return;
    }
    replaceScene(kind_->returnScene(args_, won_), 0.2f);
}

void CombatRootLayer::onTouchEnded(const eng::Touch& touch) {
    // The base class goes first and handles the buttons. One of them may have begun the exit,
    // which is why exitStarted_ is tested after it.
    XBaseLayer::onTouchEnded(touch);
    if (!talk_ || exitStarted_ || touch.id != 0) {
        return;
    }
    // The playback is halted before its start, and talkHandled_ tells whether the opening lines
    // are done. Each touch advances the dialogue by one step, and the last one begins the intro.
    if (playback_->isHalted() && !talkHandled_) {
        if (talk_->chattingStartWindowProcess() == TalkPopup::kFinished) {
            talkHandled_ = true;
            startIntro();
        }
    } else if (closingTalk_ && talk_->chattingEndWindowProcess() == TalkPopup::kFinished) {
        closingTalk_ = false;
        // The closing lines were shown in place of the reward, so their end opens the hero window
        // itself and sets the flag that stops revealReward from doing it again.
        if (!rewardShown_ && rewardWindow_) {
            rewardShown_ = true;
            rewardWindow_->startRewardDownHeroWindowAnimation();
        }
    }
}

}  // namespace combat
