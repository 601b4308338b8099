#include "localserver/accounts/StartingAccounts.h"

#include <string>
#include <utility>
#include <vector>

#include "data/rules/Friends.h"
#include "localserver/PlayerStore.h"
#include "localserver/accounts/StartingMail.h"
#include "localserver/battle/Rewards.h"
#include "localserver/commands/RuinActs.h"
#include "localserver/others/FixtureActs.h"
#include "localserver/others/Fixtures.h"

namespace server {
namespace {

// The built-in trainer's name in the friendship lists.
constexpr std::string_view kBuiltInNickname = "Solvane";

// The quest a new character starts the story with, offered.
constexpr std::int32_t kFirstQuest = 1;

// What a new player keeps for the heaven realm's tutorials: the summon price of the first beast of the sample's
// first degree, the shards of the factory's first relic and the spirit stones of the beast's first strengthening.
constexpr std::int32_t kFirstBeast = 1001;
constexpr std::int32_t kFirstBeastPieces = 20;
constexpr std::int32_t kFirstRelicShards = 5;
constexpr std::int32_t kFirstStrengthenStones = 3;

// The fixtures that hold the veteran's ruins.
constexpr std::int32_t kCorwin = others::kFirstFixtureUserNo + 5;
constexpr std::int32_t kBrisa = others::kFirstFixtureUserNo + 6;

void startRecords(xUserGameInfo& game, std::int32_t userNo, std::int64_t now, std::int64_t nextReset) {
    game.uno = userNo;
    game.plt = static_cast<std::int32_t>(now);
    game.dlc = 0;
    xUserInfo& ui = game.ui;
    ui.mhlv = 1;
    ui.aslv = 1;
    ui.rb = 50;
    ui.gd = 1000;
    ui.ce = 30;
    ui.rstc = 5;
    ui.rafc = 10;
    ui.ratc = 5;
    ui.drctc = 5;
    ui.londn = 10001;
    ui.osc = 60;
    ui.opsc = 1;
    ui.rhfc = 10;
    // Kept for the heaven realm's first visits: the pieces of a beast of the first degree, enough to call it in
    // the temple, the divine shards of the factory's first relic and the stones of the beast's first strengthening.
    game.ownDivineBeasts = {{.odbno = kFirstBeast, .dbpc = kFirstBeastPieces}};
    game.divineItemStock[0] = kFirstRelicShards;
    ui.sps = kFirstStrengthenStones;
    ui.nsrt = static_cast<std::int32_t>(nextReset);
    ui.plt = static_cast<std::int32_t>(now);
}

xOwnHero hero(std::int32_t number, std::int32_t level, std::int64_t experience, std::int32_t position) {
    xOwnHero made{.hn = number, .xp = experience, .pos = position};
    battle::setHeroLevel(made, level);
    return made;
}

void makeVeteran(PlayerRecord& player) {
    createCharacter(player, "Veteran", 1, 1);
    xUserInfo& ui = player.game.ui;
    // Far along: every normal and boss stage of the sample's three regions cleared (the last ones are 12009
    // and 12102), the cave down to its third floor and the heaven tower up into its third block.
    ui.vde = 5;
    ui.vxp = 4000;  // the rubies bought that VIP 5 stands for
    ui.ofn = 9999;
    ui.mhlv = 60;
    ui.aslv = 12;
    ui.asrlv = 3;
    ui.rb = 25000;
    ui.dia = 4000;
    ui.ssc = 800;
    ui.medal = 600;
    ui.hr = 5200;
    ui.ce = 120;
    ui.sp = 300;
    ui.sps = 60;  // spirit stones for strengthening and rerolling divine beasts
    ui.rstc = 15;
    ui.rafc = 40;
    ui.ratc = 10;
    ui.rsrc = 5;
    ui.drctc = 10;
    ui.lcndn = 12009;
    ui.londn = 12009;
    ui.lcbdn = 12102;
    ui.lobdn = 12102;
    ui.lcudn = 12201;
    // The heaven tower climbed to the floor before the third block's last.
    ui.lchdn = 12318;
    ui.lrhdn = 12318;
    ui.osc = 80;
    ui.opsc = 6;
    ui.rhfc = 30;
    ui.stcwc = 42;
    ui.stclc = 17;
    ui.gd = 5000000000;
    // A member of the fixtures' guild; the server makes its copy of the guild at the first guild command.
    ui.gno = 7001;
    ui.gnm = "Ember Vale";
    ui.grole = 2;
    ui.gjtm = 1'750'000'000;

    std::vector<xOwnHero>& heroes = player.game.ownHeroes;
    heroes.clear();
    heroes.push_back(hero(mainHeroNumber(1, 1), 60, 1850000, 0));
    const std::int32_t hired[][2] = {{21, 55}, {22, 52}, {23, 50}, {24, 48}, {25, 45}};
    std::int32_t position = 1;
    for (const auto& [number, level] : hired) {
        heroes.push_back(hero(number, level, 900000 + level * 1000, position <= 4 ? position : -1));
        ++position;
    }

    std::int32_t count = 25;
    for (std::int32_t templateNo = 20072; templateNo <= 20080; ++templateNo) {
        player.game.ownItems.push_back({.on = templateNo * 1000 + 1, .in = templateNo, .cnt = count});
        count += 5;
    }
    player.game.ownItems.push_back({.on = 20156001, .in = 20156, .cnt = 5});
    // The materials of the airship's next level (12): two hull plates and three plain bones.
    player.game.ownItems.push_back({.on = 20092001, .in = 20092, .cnt = 2});
    player.game.ownItems.push_back({.on = 20022001, .in = 20022, .cnt = 3});

    // Three ruins open, the first raised once; at the first packet Corwin occupies the second and Brisa, a
    // guild mate, shields the third.
    for (const auto& [number, level] : {std::pair{1, 2}, std::pair{2, 1}, std::pair{3, 1}}) {
        xOpendRuinsData ruin;
        ruin.rn = number;
        ruin.lv = level;
        ruin.ert = 0;
        player.game.openedRuins.push_back(ruin);
    }
    const std::int64_t created = player.game.plt;
    others::scheduleAct(player, {.kind = kOccupyRuinAct, .fixture = kCorwin, .due = created, .value = 2});
    others::scheduleAct(player, {.kind = kShieldRuinAct, .fixture = kBrisa, .due = created, .value = 3});
    // The same above the clouds: three heaven ruins, the first raised once, the second occupied by Corwin and the
    // third shielded by Brisa.
    for (const auto& [number, level] : {std::pair{1, 2}, std::pair{2, 1}, std::pair{3, 1}}) {
        xOpendRuinsData ruin;
        ruin.rn = number;
        ruin.lv = level;
        ruin.ert = 0;
        player.game.openedHeavenRuins.push_back(ruin);
    }
    others::scheduleAct(player, {.kind = kOccupyHeavenRuinAct, .fixture = kCorwin, .due = created, .value = 2});
    others::scheduleAct(player, {.kind = kShieldHeavenRuinAct, .fixture = kBrisa, .due = created, .value = 3});

    // For the bag and strengthening: the main hero wears a runed sword at +10; the bag holds a change ticket
    // (the last one), 120 energy potions, twin daggers at +5 to change, and two dragon stones to break.
    struct Stocked {
        std::int32_t templateNo, count, strengthen, stoneLevel;
        bool worn;
    };
    const Stocked stock[] = {{10003, 1, 5, 0, false}, {10020, 1, 10, 0, true}, {20001, 120, 0, 0, false},
                             {20007, 1, 0, 0, false}, {61001, 1, 0, 3, false}, {61002, 1, 0, 1, false}};
    for (const Stocked& entry : stock) {
        xOwnItem item{.on = entry.templateNo * 1000, .in = entry.templateNo, .cnt = entry.count};
        item.de = entry.strengthen;
        item.dslv = entry.stoneLevel;
        if (entry.stoneLevel > 0) {
            item.dsp1t = 1;
            item.dsp1v = 4 * entry.stoneLevel;
        }
        if (entry.worn) {
            heroes[0].eqw = item.on;
        }
        player.game.ownItems.push_back(item);
    }

    // For the hero hub: the main hero wears a runed set; the third hero (Ilse, an archer) wears only a steel
    // helm and has two bows in the bag for its empty weapon slot; the first hired hero, who has not taught
    // yet, has emblems and awakening to pass on.
    struct Worn {
        std::size_t heroIndex;
        std::int32_t templateNo;
        std::int32_t xOwnHero::*field;  // null: in the bag
    };
    const Worn equipment[] = {{0, 10025, &xOwnHero::eqa}, {0, 10026, &xOwnHero::eqh}, {0, 10027, &xOwnHero::eqs},
                              {0, 10028, &xOwnHero::eqr}, {0, 10029, &xOwnHero::eqn}, {2, 10016, &xOwnHero::eqh},
                              {2, 10001, nullptr},        {2, 10021, nullptr}};
    for (const Worn& entry : equipment) {
        const xOwnItem item{.on = entry.templateNo * 1000 + 2, .in = entry.templateNo, .cnt = 1};
        if (entry.field != nullptr) {
            heroes[entry.heroIndex].*entry.field = item.on;
        }
        player.game.ownItems.push_back(item);
    }
    // For the souls: the main hero wears a grade 1 soul of attack and a grade 6 soul of life, so that every
    // unworn soul of grade 4 and up (all of which carry life) clashes and those of grades 1 to 3 fit. Nine
    // souls are unworn, grades 5 and 6 among the first eight, some of them rich enough to bring the grade 6
    // soul to its highest level.
    struct Soul {
        std::int32_t templateNo, serial, experience;
    };
    const Soul worn[] = {{90001, 1, 30}, {90012, 1, 2000}};
    for (std::size_t slot = 0; slot < std::size(worn); ++slot) {
        const Soul& soul = worn[slot];
        const xOwnItem item{
            .on = soul.templateNo * 1000 + soul.serial, .in = soul.templateNo, .cnt = 1, .xp = soul.experience};
        heroes[0].soul[slot] = item.on;
        player.game.ownItems.push_back(item);
    }
    const Soul unworn[] = {{90002, 1, 10}, {90011, 1, 500},   {90003, 1, 40}, {90009, 1, 25000}, {90007, 1, 300},
                           {90004, 1, 0},  {90010, 1, 20000}, {90005, 1, 0},  {90002, 2, 0}};
    for (const Soul& soul : unworn) {
        const xOwnItem item{
            .on = soul.templateNo * 1000 + soul.serial, .in = soul.templateNo, .cnt = 1, .xp = soul.experience};
        player.game.ownItems.push_back(item);
        player.game.slotDisks.push_back({.on = item.on, .cnt = 0});
    }

    // For the awakening: the second hired hero has identified changes still to apply.
    heroes[2].stp = 3;
    heroes[2].sts = -1;
    heroes[2].stm = 2;

    xOwnHero& teacher = heroes[1];
    teacher.pel = 10;
    teacher.mel = 6;
    teacher.sel = 4;
    teacher.hel = 8;
    teacher.arp = 12;
    teacher.arm = 4;
    teacher.ars = 8;
    player.game.ownItemsChanged();

    // For the pets: one of each of the first five degrees in six open slots; the first is equipped, the
    // fourth is at the highest build-up level and stimulated twice, with a bonus on each property.
    const xOwnPet pets[] = {
        {.opn = 100101, .lv = 5, .xp = 7000, .p1t = 1, .rpc = 5},
        {.opn = 200101, .lv = 12, .xp = 160000, .bulv = 2, .p1t = 7, .p2t = 2, .rpc = 5},
        {.opn = 300101, .lv = 20, .xp = 900000, .bulv = 3, .p1t = 1, .p2t = 8, .p3t = 12, .rpc = 5},
        {.opn = 400101,
         .lv = 20,
         .xp = 880000,
         .bulv = 20,
         .p1t = 3,
         .p2t = 7,
         .p3t = 9,
         .rpc = 5,
         .stlv = 2,
         .p1r = 75,
         .p2r = 120,
         .p3r = 40},
        {.opn = 500101, .lv = 12, .xp = 153062, .bulv = 1, .p1t = 5, .p2t = 16, .p3t = 10, .rpc = 5},
    };
    player.game.ownPets.assign(std::begin(pets), std::end(pets));
    for (const xOwnPet& pet : pets) {
        player.serverOnly.petsOwned.push_back(pet.opn / 100);
    }
    ui.opn = pets[0].opn;
    // Achievements: a recruiter's second level ready to take, arena wins on the way, every crafting level taken.
    player.serverOnly.achievements.achievements = {
        {.at = 4, .pn = 3, .tgll = 1}, {.at = 5, .pn = 2, .tgll = 0}, {.at = 8, .pn = 40, .tgll = 5}};

    // For the summon scene: two pet eggs, a rare egg, and twelve stones of each kind.
    const std::int32_t hatching[][2] = {{20103, 2}, {20104, 1}, {20101, 12}, {20102, 12}};
    for (const auto& [templateNo, pieces] : hatching) {
        player.game.ownItems.push_back({.on = templateNo * 1000, .in = templateNo, .cnt = pieces});
    }
    player.game.ownItemsChanged();
    // For the material scenes: a second pet of the second degree, so that a pair can be synthesised.
    player.game.ownPets.push_back({.opn = 200102, .lv = 1, .p1t = 4, .p2t = 11, .rpc = 5});

    // For the divine beasts: the pieces of one beast of the first degree, enough to summon it, and a few of
    // two others; divine items of the base kind and of kinds 1 to 3.
    player.game.ownDivineBeasts = {
        {.odbno = 1001, .dbpc = 20}, {.odbno = 1002, .dbpc = 6}, {.odbno = 2001, .dbpc = 10}};
    player.game.divineItemStock = {12, 2, 1, 1, 0, 0, 0, 0, 0, 0};
}

}  // namespace

std::int32_t mainHeroNumber(std::int32_t job, std::int32_t sex) {
    return job * 2 + (sex == 1 ? 1 : 2);
}

void createCharacter(PlayerRecord& player, std::string_view nickname, std::int32_t job, std::int32_t sex) {
    xUserInfo& ui = player.game.ui;
    const std::int32_t mainHero = mainHeroNumber(job, sex);
    ui.um = std::string(nickname);
    ui.mhn = mainHero;
    player.game.ownHeroes.push_back(hero(mainHero, ui.mhlv, 0, 0));
    // The first quest of the story waits in the village.
    if (player.game.quests.empty()) {
        player.game.quests.push_back({.qn = kFirstQuest, .ps = 1, .pn = 0});
    }
    addBuiltInFriend(player.game, player.game.plt);
    player.hasCharacter = true;
}

void addBuiltInFriend(xUserGameInfo& game, std::int64_t now) {
    if (game.getFriendShipDataAtUserNo(rules::kBuiltInFriend) != nullptr) {
        return;
    }
    game.friendships.push_back({.uno = rules::kBuiltInFriend,
                                .nick = std::string(kBuiltInNickname),
                                .mhn = 1,
                                .mhlv = 1,
                                .state = rules::kFriendAccepted,
                                .tsd = static_cast<std::int32_t>(now)});
}

std::unique_ptr<PlayerRecord> startingPlayer(const std::string& memberId, std::int32_t userNo, std::int64_t now,
                                             std::int64_t nextReset) {
    auto player = std::make_unique<PlayerRecord>();
    player->memberId = memberId;
    player->userNo = userNo;
    startRecords(player->game, userNo, now, nextReset);
    const bool veteran = memberId == kVeteranMemberId;
    if (veteran) {
        makeVeteran(*player);
    }
    addStartingMail(*player, veteran);
    return player;
}

}  // namespace server
