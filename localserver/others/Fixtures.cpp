/*
 * Turns two constant tables of sketches into whole player records and gathers those players into
 * guilds. Fixtures::build runs one Builder per sketch, and the sketch's index in its table sets
 * the user number and varies the heroes, pet and beast, so the same tables give the same roster.
 * The guild records are filled afterwards, because they copy names, levels and user numbers from
 * the finished players. The lookups at the end hand out pointers into the roster's own vectors, so
 * those pointers are good only as long as the Fixtures object that gave them.
 */
#include "localserver/others/Fixtures.h"

#include <algorithm>
#include <array>

#include "data/tables/HeroTables.h"
#include "data/tables/PetTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/battle/Rewards.h"

namespace server::others {
namespace {

// One fixture player in outline; the builder fills in the records a player of that level has.
struct Sketch {
    // The views point at string literals, which live as long as the program; the builder copies
    // them into strings.
    std::string_view memberId;
    std::string_view nickname;
    std::string_view picture;
    std::int32_t mainHero = 1;  // 1 to 6, as character creation makes them
    std::int32_t level = 1;
    std::int32_t vip = 0;
    std::int32_t hired = 0;  // heroes besides the main hero
    // 0 leaves the guild fields of the records untouched; 9, 8, 2 and 1 are the roles that the
    // guild's member list is gathered by.
    std::int32_t guildRole = 0;
    std::int32_t friendliness = 100;
};

// Levels around both starting accounts': a new player's first levels and the veteran's sixty. Corwin never
// takes a friend request, Tamsin takes one in two; Nyx's member id is no plain file name.
constexpr std::array<Sketch, 10> kSketches{{
    {"fx-pip", "Pip", "pip.jpg", 1, 2, 0, 0, 0, 100},
    {"fx-marrow", "Marrow", "marrow.jpg", 4, 4, 0, 1, 0, 100},
    {"fx-tamsin", "Tamsin", "tamsin.jpg", 5, 7, 1, 2, 0, 50},
    {"fx-rowan", "Rowan", "rowan.jpg", 3, 60, 8, 5, 9, 100},
    {"fx-isolde", "Isolde", "isolde.jpg", 2, 58, 6, 5, 8, 100},
    {"fx-corwin", "Corwin", "corwin.jpg", 6, 57, 5, 5, 8, 0},
    {"fx-brisa", "Brisa", "brisa.jpg", 4, 55, 4, 4, 2, 100},
    {"fx-halvard", "Halvard", "halvard.jpg", 1, 52, 3, 4, 2, 100},
    {"../nyx", "Nyx", "nyx.jpg", 5, 59, 7, 5, 2, 100},
    {"fx-oona", "Oona", "oona.jpg", 2, 50, 2, 3, 1, 100},
}};

// The guild that the war matches with Ember Vale, or with any guild a player belongs to: nine players of levels
// near the veteran's, three to a gate. They are not among the players the other screens list.
constexpr std::array<Sketch, 9> kEnemySketches{{
    {"fx-garrick", "Garrick", "garrick.jpg", 1, 44, 3, 3, 9, 100},
    {"fx-maelis", "Maelis", "maelis.jpg", 2, 41, 2, 3, 8, 100},
    {"fx-torvin", "Torvin", "torvin.jpg", 3, 39, 2, 3, 8, 100},
    {"fx-quenna", "Quenna", "quenna.jpg", 4, 36, 1, 2, 2, 100},
    {"fx-hesper", "Hesper", "hesper.jpg", 5, 33, 1, 2, 2, 100},
    {"fx-osric", "Osric", "osric.jpg", 6, 30, 1, 2, 2, 100},
    {"fx-dagny", "Dagny", "dagny.jpg", 1, 27, 0, 2, 2, 100},
    {"fx-ulric", "Ulric", "ulric.jpg", 2, 24, 0, 1, 2, 100},
    {"fx-faelan", "Faelan", "faelan.jpg", 3, 21, 0, 1, 2, 100},
}};
// Differs from the numbers of the listed guilds, so no player of one guild is taken for a member
// of the other.
constexpr std::int32_t kEnemyGuildNo = 7101;
constexpr std::string_view kEnemyGuildName = "Thornwall";
constexpr std::int32_t kEnemyGuildIcon = 4;
// The enemies' user numbers follow a gap after the other fixtures'.
constexpr std::int32_t kFirstEnemyIndex = 100;

constexpr std::int32_t kGuildNo = 7001;
// The other guilds of the list, led by players who are not on this server: a name, its master's name and
// level, its member count (the last is full) and its mark.
struct GuildSketch {
    std::int32_t gno;
    std::string_view name;
    std::string_view master;
    std::int32_t masterLevel;
    std::int32_t members;
    std::int32_t icon;
};
// Each number must be unique and differ from kGuildNo: guildByNo returns the first match, and
// Ember Vale stands first in the list.
constexpr std::array<GuildSketch, 4> kOtherGuilds{{
    {7002, "Iron Tide", "Bram", 44, 12, 1},
    {7003, "Skyward", "Liesel", 38, 7, 2},
    {7004, "Ashen", "Dorn", 51, 19, 4},
    {7005, "Moonrise", "Wren", 60, 30, 5},
}};
constexpr std::string_view kGuildName = "Ember Vale";
// In seconds; join times are counted from it in steps of 86400, one day.
constexpr std::int32_t kGuildFounded = 1'700'000'000;
constexpr std::int32_t kRoleMaster = 9;
constexpr std::int32_t kRoleSubMaster = 8;
constexpr std::int32_t kRoleApplicant = 1;

// Hired heroes are numbers 21 to 36, taken in a ring. The player of index 8 starts at (8 * 3) % 16
// = 8, so its five hires are 29 to 33. A sketch may hire at most 16 before a number repeats.
constexpr std::int32_t kFirstHiredHero = 21;
constexpr std::int32_t kHiredHeroes = 16;
// The equipment of the sample tables: 10000 + tier × 10 + slot, the weapon's slot by the hero's job, then
// armour, helmet, shoes, ring and necklace; tier 1 from level 10, tier 2 from level 20.
constexpr std::array<std::int32_t, 5> kWeaponSlotOfJob{2, 0, 1, 4, 3};
// Two soul templates follow each other for each degree, so degree 1 has 90001 and 90002, and
// degree 6 has 90011 and 90012.
constexpr std::int32_t kFirstSoul = 90001;
constexpr std::int32_t kFirstDragonStone = 61001;
constexpr std::int32_t kMaxDragonStoneLevel = 10;
// Pets and beasts by degree × 1000 + index.
constexpr std::array<std::int32_t, 5> kPets{1002, 2001, 3003, 4001, 5001};
constexpr std::array<std::int32_t, 4> kBeasts{1001, 2002, 3001, 4002};
constexpr std::int32_t kPetOpenLevel = 30;
constexpr std::int32_t kBeastOpenLevel = 50;
// The cave's progress of the far players: its third floor cleared, which opens three dragon-stone slots.
constexpr std::int32_t kFarCaveProgress = 12201;

// Puts a hero a third of the way into its level rather than right on the border. A level without a
// row gives 0, which is what a roster built without tables gets.
std::int64_t accruedExperience(const xTemplateData& tables, std::int32_t level) {
    const LevelInfoTemplate* row = tables.find<LevelInfoTemplate>(level);
    return row == nullptr ? 0 : row->accruedexp + row->nextlvexp / 3;
}

// Makes one player from one sketch. It keeps references to the tables and the sketch, so both must
// outlive it; here each Builder is a temporary that is gone once build() has returned.
class Builder {
  public:
    Builder(const xTemplateData& tables, const Sketch& sketch, std::int32_t index)
        : tables_(tables), sketch_(sketch), index_(index) {}

    FixturePlayer build() {
        FixturePlayer fixture{.memberId = std::string(sketch_.memberId),
                              .picture = std::string(sketch_.picture),
                              .friendliness = sketch_.friendliness,
                              .records = {}};
        xUserGameInfo& records = fixture.records;
        // Index 0 becomes 900001 and the last enemy, index 108, becomes 900109. An index above 998
        // would leave the range that isFixtureUserNo accepts.
        records.uno = kFirstFixtureUserNo + index_;
        fillUserInfo(records.ui);
        // The main hero is added before the hires, so it is ownHeroes.front(), which addBeast
        // relies on.
        addHero(records, sketch_.mainHero, sketch_.level, 0);
        const LevelInfoTemplate* level = tables_.find<LevelInfoTemplate>(sketch_.level);
        // The number of heroes in the formation, main hero included. With 3 places the main hero
        // has position 0, the first two hires 1 and 2, and the rest none; without a level row only
        // the main hero is placed.
        const std::int32_t placed = level == nullptr ? 1 : std::max(level->heroposcnt, 1);
        for (std::int32_t k = 0; k < sketch_.hired; ++k) {
            const std::int32_t heroNo = kFirstHiredHero + (index_ * 3 + k) % kHiredHeroes;
            // Each hire is two levels below the one before: a level 60 player's hires are 59, 57,
            // 55, 53 and 51. The floor of 1 guards low-level sketches with many hires.
            const std::int32_t heroLevel = std::max(1, sketch_.level - 2 * k - 1);
            addHero(records, heroNo, heroLevel, k + 1 < placed ? k + 1 : kNoFormationPosition);
        }
        if (sketch_.level >= kPetOpenLevel) {
            addPet(records);
        }
        if (sketch_.level >= kBeastOpenLevel) {
            addBeast(records);
        }
        // Comes after the last addItem call, so the records are told of the change when the item
        // list is complete.
        records.ownItemsChanged();
        records.stadiumRecord.rk = 40 + index_ * 37;
        return fixture;
    }

  private:
    void fillUserInfo(xUserInfo& ui) const {
        const std::int32_t level = sketch_.level;
        ui.um = std::string(sketch_.nickname);
        ui.vde = sketch_.vip;
        ui.mhn = sketch_.mainHero;
        ui.mhlv = level;
        ui.aslv = 1 + level / 5;
        ui.asrlv = level / 20;
        ui.gd = 2000LL * level * level;
        ui.rb = 10 * level;
        ui.hr = 90 * level;
        ui.osc = 60;
        ui.opsc = level >= kPetOpenLevel ? 3 : 1;
        // The same threshold and value as caveProgress in addDragonStones; change both together,
        // or the stones worn will not agree with the progress shown.
        ui.lcudn = level >= kPetOpenLevel ? kFarCaveProgress : 0;
        ui.stcwc = level / 2;
        ui.stclc = level / 5;
        // Enemy players are built with role 0 and skip this block; Fixtures::build writes their
        // own guild afterwards.
        if (sketch_.guildRole != 0) {
            ui.gno = kGuildNo;
            ui.gnm = std::string(kGuildName);
            ui.grole = sketch_.guildRole;
            // An applicant has not joined yet and gets 0. The others join one day apart by index:
            // index 3 gets 1700000000 + 259200.
            ui.gjtm = sketch_.guildRole == kRoleApplicant ? 0 : kGuildFounded + 86400 * index_;
        }
    }

    // The next own item of a template: template × 1000 + the next serial.
    xOwnItem& addItem(xUserGameInfo& records, std::int32_t templateNo) {
        // The first item of template 10025 gets own number 10025001, the second 10025002. Nothing
        // is removed while building, so the count never gives a number twice. The numbers are
        // unique within one player only, since each player's list starts empty.
        const auto serial =
            static_cast<std::int32_t>(std::count_if(records.ownItems.begin(), records.ownItems.end(),
                                                    [&](const xOwnItem& item) { return item.in == templateNo; }) +
                                      1);
        records.ownItems.push_back({.on = templateNo * 1000 + serial, .in = templateNo, .cnt = 1});
        // The next addItem may move the vector's contents, so callers finish with this reference
        // before they add another item.
        return records.ownItems.back();
    }

    // Order matters here: setHeroLevel has to run before the equipment, souls and stones, which
    // read hero.lv, and those three write own item numbers into this local hero, so it is copied
    // into the records last.
    void addHero(xUserGameInfo& records, std::int32_t heroNo, std::int32_t level, std::int32_t position) {
        xOwnHero hero{.hn = heroNo, .xp = accruedExperience(tables_, level)};
        // The fight values of a hero of that level, as every hero the server makes or levels has them.
        battle::setHeroLevel(hero, level);
        hero.pos = position;
        // The cap of 15 is reached at level 60 for the values that rise every four levels; at that
        // level mel is 12 and sel is 10.
        hero.pel = std::min(15, level / 4);
        hero.mel = std::min(15, level / 5);
        hero.sel = std::min(15, level / 6);
        hero.hel = std::min(15, level / 4);
        equip(records, hero);
        addSouls(records, hero);
        addDragonStones(records, hero);
        records.ownHeroes.push_back(hero);
    }

    void equip(xUserGameInfo& records, xOwnHero& hero) {
        const HeroTemplate* row = tables_.find<HeroTemplate>(hero.hn);
        // A hero without a row is treated as job 0. The clamp keeps the index inside the five
        // entries of kWeaponSlotOfJob.
        const std::int32_t job = row == nullptr ? 0 : std::clamp(row->job, 0, 4);
        const std::int32_t tier = hero.lv >= 20 ? 2 : hero.lv >= 10 ? 1 : 0;
        // Weapons use columns 0 to 4 and the other pieces 5 to 9, so they cannot collide. At tier
        // 2 a hero of job 1 carries weapon 10020 and armour 10025.
        const std::array<std::pair<EquipSlot, std::int32_t>, 6> slots{{{EquipSlot::Weapon, kWeaponSlotOfJob[job]},
                                                                       {EquipSlot::Armour, 5},
                                                                       {EquipSlot::Helmet, 6},
                                                                       {EquipSlot::Shoes, 7},
                                                                       {EquipSlot::Ring, 8},
                                                                       {EquipSlot::Necklace, 9}}};
        for (const auto& [slot, column] : slots) {
            xOwnItem& item = addItem(records, 10000 + tier * 10 + column);
            item.de = std::min(20, hero.lv / 4);
            // Starts at 1 at level 50 and gains one every five levels: 55 gives 2, 60 gives 3.
            item.plv = hero.lv >= 50 ? (hero.lv - 45) / 5 : 0;
            hero.equipped(slot) = item.on;
        }
    }

    // A soul in every slot the hero's level opens, of a degree the player's level may hold.
    void addSouls(xUserGameInfo& records, xOwnHero& hero) {
        // Goes by the player's level, not the hero's, so hires wear the same degree as the main
        // hero. Level 9 gives 2; level 41 gives 6, and the clamp holds it there.
        const std::int32_t degree = std::clamp(1 + (sketch_.level - 1) / 8, 1, 6);
        for (std::int32_t slot = 1; slot <= 8; ++slot) {
            const SoulSlotTemplate* row = tables_.find<SoulSlotTemplate>(slot);
            // A slot without a row stays empty, so without tables no hero has souls.
            if (row == nullptr || hero.lv < row->slotopenherolv) {
                continue;
            }
            // The parity of slot plus hero number alternates between the two souls of the degree:
            // at degree 6, hero 3 has 90011 in slot 1 and 90012 in slot 2.
            xOwnItem& soul = addItem(records, kFirstSoul + (degree - 1) * 2 + (slot + hero.hn) % 2);
            soul.xp = 150 * degree * slot;
            hero.soul[static_cast<size_t>(slot - 1)] = soul.on;
        }
    }

    // A stone in every slot the player's progress opens: the first by the main hero's level, the others by
    // the cave's floors cleared.
    void addDragonStones(xUserGameInfo& records, xOwnHero& hero) {
        // Level 23 is the first to give 1, and level 50 reaches the cap of 10. Lower levels give 0
        // or less and return with no stones.
        const std::int32_t stoneLevel = std::min(kMaxDragonStoneLevel, (hero.lv - 20) / 3);
        if (stoneLevel < 1) {
            return;
        }
        const std::int32_t firstSlotLevel = tables_.setting().fstdstoneslotopenmainherolv;
        const std::int32_t caveProgress = sketch_.level >= kPetOpenLevel ? kFarCaveProgress : 0;
        for (std::int32_t slot = 1; slot <= 6; ++slot) {
            // Slot 1 needs a player level strictly above the setting. The others compare the
            // progress with 11199, 12199, 13199 and so on, so 12201 opens slots 2 and 3 but not 4.
            const bool open = slot == 1 ? sketch_.level > firstSlotLevel : caveProgress > 10199 + 1000 * (slot - 1);
            if (!open) {
                continue;
            }
            xOwnItem& stone = addItem(records, kFirstDragonStone + slot - 1);  // the kind that fits the slot
            stone.dslv = stoneLevel;
            // Cycles through types 1 to 6 by slot and hero; the third property below cycles
            // through 8 to 15 in the same way, so the three types of a stone never coincide.
            stone.dsp1t = 1 + (slot + hero.hn) % 6;  // an attack or defence
            stone.dsp1v = 4 * stoneLevel;
            stone.dsp2t = 7;  // hit points
            stone.dsp2v = 30 * stoneLevel;
            stone.dsp3t = 8 + (slot + hero.hn) % 8;  // a rate
            // One and a half times the stone's level, rounded down: 3 gives 4, 10 gives 15.
            stone.dsp3v = stoneLevel + stoneLevel / 2;
            hero.ds[static_cast<size_t>(slot - 1)] = stone.on;
        }
    }

    void addPet(xUserGameInfo& records) const {
        const std::int32_t petNo = kPets[static_cast<size_t>(index_) % kPets.size()];
        // build() calls this from player level 30 on, so the pet is at least level 25.
        const std::int32_t level = sketch_.level - 5;
        const PetLevelInfoTemplate* row = tables_.find<PetLevelInfoTemplate>(level);
        // The own number is the pet number × 100 + 1: index 3 takes pet 4001, which becomes
        // 400101. Only pets of degree 3 or higher get a third property; for the rest its type and
        // rate are both 0.
        xOwnPet pet{.opn = petNo * 100 + 1,
                    .lv = level,
                    .xp = row == nullptr ? 0 : row->accruedexp,
                    .bulv = 1 + index_ % 5,
                    .p1t = 1 + index_ % 6,
                    .p2t = 7,
                    .p3t = petNo >= 3000 ? 9 : 0};
        pet.stlv = std::min(5, index_ % 4 + 1);
        pet.p1r = 40 + 10 * index_;
        pet.p2r = 60;
        pet.p3r = pet.p3t == 0 ? 0 : 25;
        records.ownPets.push_back(pet);
        records.petEncyclopedia.push_back(petNo);
        // Marks this pet as the one in use; heroListAnswer finds it by this own number.
        records.ui.opn = pet.opn;
    }

    // A summoned beast with four divine items, beside the main hero.
    void addBeast(xUserGameInfo& records) const {
        const std::int32_t beastNo = kBeasts[static_cast<size_t>(index_) % kBeasts.size()];
        xOwnDivineBeastData beast{.odbno = beastNo, .lv = 1 + sketch_.level / 10, .stlv = sketch_.level / 5};
        for (size_t slot = 0; slot < 4; ++slot) {
            beast.di[slot] = static_cast<std::int32_t>(slot) + 1;
            // The types stay within 1 to 17, which heroEntry can add up. Steps of 4 modulo 17 keep
            // the four apart: index 3 gives 4, 8, 12 and 16.
            beast.propType[slot] = 1 + static_cast<std::int32_t>((slot * 4 + static_cast<size_t>(index_)) % 17);
            // At player level 60 the four slots hold 27, 39, 51 and 63.
            beast.propValue[slot] = 12 * (static_cast<std::int32_t>(slot) + 1) + sketch_.level / 4;
        }
        records.ownDivineBeasts.push_back(beast);
        records.divineItemStock[1] = 2;
        // front() needs at least one hero, which build() has added before this call.
        records.ownHeroes.front().db = beastNo;
    }

    const xTemplateData& tables_;
    const Sketch& sketch_;
    std::int32_t index_;
};

}  // namespace

Fixtures Fixtures::build(const xTemplateData& tables) {
    Fixtures fixtures;
    for (size_t i = 0; i < kSketches.size(); ++i) {
        // The place in kSketches fixes the user number and the choice of heroes, pet and beast, so
        // inserting or moving a row changes the players after it.
        fixtures.players_.push_back(Builder(tables, kSketches[i], static_cast<std::int32_t>(i)).build());
    }
    // Must be the first entry, since guild() returns guilds_.front().
    fixtures.guilds_.emplace_back();
    // This reference points into guilds_ and would dangle if the vector grew, so the other guilds
    // are appended only after its last use.
    xGuildInfoData& guild = fixtures.guilds_.front().info;
    guild.gno = kGuildNo;
    guild.nm = std::string(kGuildName);
    guild.rtm = kGuildFounded;
    guild.icon = 3;
    guild.medal = 1200;
    guild.bosslv = 2;
    // The master first, then the sub-masters, the members and the applicants.
    for (const std::int32_t role : {kRoleMaster, kRoleSubMaster, 2, kRoleApplicant}) {
        for (const FixturePlayer& fixture : fixtures.players_) {
            const xUserInfo& ui = fixture.records.ui;
            if (ui.gno != kGuildNo || ui.grole != role) {
                continue;
            }
            fixtures.guilds_.front().members.push_back(fixture.records.uno);
            if (role == kRoleMaster) {
                guild.mnm = ui.um;
                guild.muno = fixture.records.uno;
                guild.mlv = ui.mhlv;
            } else if (role == kRoleSubMaster && guild.sm1uno == 0) {
                guild.sm1nm = ui.um;
                guild.sm1uno = fixture.records.uno;
            } else if (role == kRoleSubMaster) {
                guild.sm2nm = ui.um;
                guild.sm2uno = fixture.records.uno;
            }
            // Applicants are in the member list but not in the count: Ember Vale lists seven
            // players and counts six.
            if (role != kRoleApplicant) {
                ++guild.ms;
            }
        }
    }
    FixtureGuild& enemy = fixtures.enemyGuild_;
    enemy.info.gno = kEnemyGuildNo;
    enemy.info.nm = std::string(kEnemyGuildName);
    enemy.info.icon = kEnemyGuildIcon;
    enemy.info.rtm = kGuildFounded;
    for (size_t i = 0; i < kEnemySketches.size(); ++i) {
        const Sketch& sketch = kEnemySketches[i];
        Sketch plain = sketch;
        // With the real role, fillUserInfo would enter the player in Ember Vale. The role is put
        // back below from the untouched sketch, together with the enemy guild's number and name.
        plain.guildRole = 0;
        FixturePlayer& player = fixtures.enemies_.emplace_back(
            Builder(tables, plain, kFirstEnemyIndex + static_cast<std::int32_t>(i)).build());
        xUserInfo& ui = player.records.ui;
        ui.gno = kEnemyGuildNo;
        ui.gnm = std::string(kEnemyGuildName);
        ui.grole = sketch.guildRole;
        ui.gjtm = kGuildFounded;
        enemy.members.push_back(player.records.uno);
        // Every enemy counts, as none of them is an applicant, which makes nine.
        ++enemy.info.ms;
        if (sketch.guildRole == kRoleMaster) {
            enemy.info.mnm = ui.um;
            enemy.info.muno = player.records.uno;
            enemy.info.mlv = ui.mhlv;
        }
    }
    // These guilds have figures only: ms states a member count while the members vector stays
    // empty, so code that walks members must not expect ms entries.
    for (const GuildSketch& sketch : kOtherGuilds) {
        FixtureGuild& other = fixtures.guilds_.emplace_back();
        other.info.gno = sketch.gno;
        other.info.nm = std::string(sketch.name);
        other.info.mnm = std::string(sketch.master);
        other.info.mlv = sketch.masterLevel;
        other.info.ms = sketch.members;
        other.info.icon = sketch.icon;
        other.info.rtm = kGuildFounded;
    }
    return fixtures;
}

// Searches the listed guilds only. The enemy guild is kept apart, so its number 7101 gives null
// here although its players can be found by the lookups below.
const FixtureGuild* Fixtures::guildByNo(std::int32_t guildNo) const {
    const auto it = std::find_if(guilds_.begin(), guilds_.end(),
                                 [&](const FixtureGuild& guild) { return guild.info.gno == guildNo; });
    return it == guilds_.end() ? nullptr : &*it;
}

// Tries the listed players first, then the enemies, and returns the first match or null. The lists
// are plain vectors searched from the front, which suits nineteen players.
template <typename Match>
const FixturePlayer* Fixtures::findAny(Match match) const {
    for (const std::vector<FixturePlayer>* list : {&players_, &enemies_}) {
        const auto it = std::find_if(list->begin(), list->end(), match);
        if (it != list->end()) {
            return &*it;
        }
    }
    return nullptr;
}

const FixturePlayer* Fixtures::byUserNo(std::int32_t userNo) const {
    return findAny([&](const FixturePlayer& fixture) { return fixture.records.uno == userNo; });
}

// Compares the id as text only, so "../nyx" is matched like any other id and is not treated as a
// path.
const FixturePlayer* Fixtures::byMemberId(std::string_view memberId) const {
    return findAny([&](const FixturePlayer& fixture) { return fixture.memberId == memberId; });
}

const FixturePlayer* Fixtures::byNickname(std::string_view nickname) const {
    return findAny([&](const FixturePlayer& fixture) { return fixture.records.ui.um == nickname; });
}

}  // namespace server::others
