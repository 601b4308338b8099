// The sample tables in content/tables load as the loading scene loads them, and hold what later
// screens rely on.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "data/rules/Quests.h"
#include "data/tables/DataTables.h"
#include "data/tables/TableParsers.h"
#include "data/text/LanguageXmlParsers.h"
#include "data/text/TextDictionary.h"
#include "engine/Log.h"
#include "localserver/Draws.h"
#include "localserver/PlayerStore.h"
#include "localserver/TestControls.h"
#include "localserver/accounts/ChainProgress.h"
#include "localserver/accounts/StartingAccounts.h"
#include "localserver/battle/BattleAnswer.h"
#include "localserver/battle/StageBattle.h"

namespace {

std::string tablePath(std::string_view fileName) {
    return std::string(SOLVANE_SOURCE_ROOT) + "/content/tables/" + std::string(fileName);
}

class DataSampleTables : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        store_ = new xTemplateData;
        eng::LogSink previous =
            eng::setLogSink([](eng::LogLevel, std::string_view line) { warnings_.emplace_back(line); });
        for (const int index : tables::kParseOrder) {
            const tables::DataTable& table = tables::dataTables()[static_cast<size_t>(index)];
            if (table.makeParser == nullptr) {
                continue;
            }
            const std::string path = tablePath(table.layout->fileName);
            auto parser = table.makeParser(*store_);
            if (!parser->isXMLFile(path)) {
                parsed_.push_back("missing " + path);
                continue;
            }
            store_->emptyTable(index);
            parsed_.push_back(parser->isXMLParsing(path, false) ? "" : path);
            if (auto message = tables::gapCheckMessage(*store_, index)) {
                gaps_.push_back(*message);
            }
        }
        eng::setLogSink(std::move(previous));
    }
    static void TearDownTestSuite() { delete store_; }

    const xTemplateData& store() const { return *store_; }

    static inline xTemplateData* store_ = nullptr;
    static inline std::vector<std::string> warnings_;
    static inline std::vector<std::string> gaps_;
    static inline std::vector<std::string> parsed_;
};

// What a new character meets on the chain, walked by the server's fast-forward: each step's quest, the level
// at each step, and every stage battle with the party as it stands before the fight.
struct ChainWalk {
    std::vector<int> functionsOpened;  // in the order their quests end
    int quests = 0;                    // reported
    int fights = 0;
    int bossFights = 0;
    int levelAtEnd = 0;
    std::int64_t goldAtEnd = 0;
    server::ChainStep stuckAt;  // the step that could not be taken; none when the chain ran out
    // The quests shown behind a later one of their kind, which the village's column then hides, each with the
    // step it was first hidden at: "18 at step 40".
    std::vector<std::string> hidden;
};

// The entries the village would show that its column leaves out: a column shows one quest of each kind.
std::vector<std::int32_t> hiddenQuests(const xUserGameInfo& game, const xTemplateData& store) {
    const std::vector<rules::ShowQuestData> column = rules::questColumn(rules::shownQuests(game, store), game, store);
    std::vector<std::int32_t> hidden;
    for (const rules::ShowQuestData& shown : rules::shownQuests(game, store)) {
        const QuestTemplate* quest = store.find<QuestTemplate>(shown.questNo);
        if (quest->questtype == rules::kQuestFunction && game.ui.mhlv < quest->openlv) {
            continue;  // not yet shown at all
        }
        if (std::none_of(column.begin(), column.end(),
                         [&](const rules::ShowQuestData& entry) { return entry.questNo == shown.questNo; })) {
            hidden.push_back(shown.questNo);
        }
    }
    return hidden;
}

ChainWalk walkChain(const xTemplateData& store,
                    const std::function<void(const server::PlayerRecord&, const DungeonTemplate&, bool)>& fight) {
    ChainWalk walk;
    auto player = server::startingPlayer("chain-walker", 100, 1798632000, 1798675200);
    server::createCharacter(*player, "Walker", 0, 1);
    xUserGameInfo& game = player->game;
    std::set<std::int32_t> everHidden;
    for (int step = 0; step < 2000; ++step) {
        for (const std::int32_t questNo : hiddenQuests(game, store)) {
            if (everHidden.insert(questNo).second) {
                walk.hidden.push_back(std::to_string(questNo) + " at step " + std::to_string(step));
            }
        }
        const server::ChainStep next = server::nextChainStep(game, store);
        const QuestTemplate* quest = store.find<QuestTemplate>(next.questNo);
        if (quest == nullptr) {
            break;
        }
        if (next.state == rules::kQuestAccepted && rules::isDungeonMission(quest->missiontype)) {
            const DungeonTemplate* stage = store.find<DungeonTemplate>(quest->missionparam1);
            const bool boss = quest->missionparam1 / 100 % 10 == 1;
            if (stage != nullptr) {
                ++walk.fights;
                walk.bossFights += boss ? 1 : 0;
                fight(*player, *stage, boss);
            }
        }
        if (!server::takeChainStep(game, store)) {
            walk.stuckAt = next;
            break;
        }
        if (next.state == rules::kQuestDone) {
            ++walk.quests;
            if (quest->questtype == rules::kQuestFunction) {
                walk.functionsOpened.push_back(quest->completeopenfunction);
            }
        }
    }
    walk.levelAtEnd = game.ui.mhlv;
    walk.goldAtEnd = game.ui.gd;
    return walk;
}

std::map<int, std::string> functionNames(const FunctionTemplate& open) {
    std::map<int, std::string> names;
#define FUNCTION_NAME(type, field) names.emplace(static_cast<int>(open.field), #field);
#define FUNCTION_KEYED(type, field, key) names.emplace(static_cast<int>(open.field), key);
    FUNCTION_FIELDS(FUNCTION_NAME, FUNCTION_KEYED)
#undef FUNCTION_NAME
#undef FUNCTION_KEYED
    return names;
}

}  // namespace

TEST_F(DataSampleTables, EveryTableParsesWholeWithNoGapAndNoDroppedRow) {
    for (const auto& failure : parsed_) {
        EXPECT_EQ(failure, "");
    }
    EXPECT_EQ(gaps_, std::vector<std::string>{});
    EXPECT_EQ(warnings_, std::vector<std::string>{});
    for (const int index : tables::kParseOrder) {
        const tables::BlockBase* block = store().blockAt(index);
        if (block == nullptr) {
            continue;
        }
        int rows = 0;
        for (int position = 0; position < block->capacity(); ++position) {
            rows += block->has(position) ? 1 : 0;
        }
        EXPECT_GT(rows, 0) << tables::dataTables()[static_cast<size_t>(index)].layout->fileName;
    }
}

TEST_F(DataSampleTables, TheForbiddenWordsAndServerTextsAreWellFormed) {
    xTemplateData words;
    ProhibitXmlParser prohibit(words);
    EXPECT_TRUE(prohibit.isXMLParsing(tablePath("prohibit.xml"), false));
    EXPECT_FALSE(words.prohibitWords.empty());

    // The server's texts: every row has a key and a text, and no key comes twice.
    struct Texts : eng::SaxDelegate {
        std::set<std::string> keys;
        int rows = 0;
        void startElement(std::string_view name, std::span<const eng::SaxAttribute> attributes) override {
            if (name != "multilang") {
                return;
            }
            ++rows;
            tables::AttributeReader reader(attributes);
            EXPECT_FALSE(reader.value("val").empty());
            EXPECT_TRUE(keys.insert(std::string(reader.value("key"))).second) << reader.value("key");
        }
    } texts;
    eng::SaxParser parser;
    EXPECT_TRUE(parser.parseFile(tablePath("multilang.xml"), texts)) << parser.error();
    EXPECT_GT(texts.rows, 0);
}

TEST_F(DataSampleTables, HoldWhatTheScreensRelyOn) {
    const SettingTemplate& setting = store().setting();
    ASSERT_NE(store().find<SettingTemplate>(0), nullptr);
    for (int hero = 1; hero <= 6; ++hero) {
        EXPECT_NE(store().getHeroTemplate(hero), nullptr) << hero;
    }
    EXPECT_EQ(store().getHeroTemplate(20), nullptr);
    EXPECT_NE(store().getHeroTemplate(21), nullptr);
    for (int mob = 400; mob <= 416; ++mob) {
        EXPECT_NE(store().find<MobTemplate>(mob), nullptr) << mob;
    }
    for (const int item : {20072, 20073, 20074, 20075, 20076, 20077, 20078, 20079, 20080, 20156, 20101, 20102,
                           20103, 20104, 10000, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009}) {
        EXPECT_NE(store().find<ItemTemplate>(item), nullptr) << item;
    }
    // Region row n shows dungeon region n + 9.
    ASSERT_GT(store().getMaxRegionCnt(), 0);
    for (int region = 1; region <= store().getMaxRegionCnt(); ++region) {
        EXPECT_NE(store().find<DungeonTemplate>((region + 9) * 1000), nullptr) << region;
    }
    EXPECT_NE(store().find<DungeonTemplate>(10100), nullptr);
    ASSERT_GT(setting.maxherolevel, 1);
    for (int level = 1; level <= setting.maxherolevel; ++level) {
        EXPECT_NE(store().find<LevelInfoTemplate>(level), nullptr) << level;
    }
    EXPECT_NE(store().find<PetLevelInfoTemplate>(setting.maxpetlevel), nullptr);
    EXPECT_NE(store().find<VipInfoTemplate>(0), nullptr);

    // Each function opens at its own step of the progress.
    std::set<int> thresholds;
    int functions = 0;
    FunctionTemplate function = store().functionOpen();
    function.visitFields([&](std::string_view key, auto& value) {
        if (key != "payevent_enddate") {
            ++functions;
            thresholds.insert(static_cast<int>(value));
        }
    });
    EXPECT_EQ(static_cast<int>(thresholds.size()), functions);
    EXPECT_EQ(thresholds.count(0), 0u);

    // Group 0 is current whenever no tutorial runs, so it has no step.
    for (int step = 0; step < TutorialTemplate::kTable.groupSize; ++step) {
        EXPECT_EQ(store().find<TutorialTemplate>(0, step), nullptr);
    }
    EXPECT_GT(store().getVipMaxCnt(), 1);
}

TEST_F(DataSampleTables, EveryDungeonLiesInARegionAndEveryDropComesFromStagesThatExist) {
    const int regions = store().getMaxRegionCnt();
    ASSERT_GT(regions, 0);
    // Normal and boss stages: region row n holds the stages numbered from (n + 9) x 1000.
    for (int number = 10000; number < 30000; ++number) {
        const DungeonTemplate* row = store().find<DungeonTemplate>(number);
        if (row != nullptr && row->dungeontype <= 1) {
            EXPECT_LE(number / 1000 - 9, regions) << number;
        }
    }
    int dropped = 0;
    for (int number = 10000; number < 100000; ++number) {
        const ItemTemplate* item = store().find<ItemTemplate>(number);
        if (item == nullptr || item->getstartdungeon == 0) {
            continue;
        }
        ++dropped;
        const int first = item->getstartdungeon;
        const int last = item->getenddungeon;
        EXPECT_LE(first, last) << number;
        EXPECT_NE(store().find<DungeonTemplate>(first), nullptr) << number << " from " << first;
        EXPECT_NE(store().find<DungeonTemplate>(last), nullptr) << number << " to " << last;
        // Within one region and kind the run has no hole.
        for (int stage = first; first / 100 == last / 100 && stage <= last; ++stage) {
            EXPECT_NE(store().find<DungeonTemplate>(stage), nullptr) << number << " at " << stage;
        }
    }
    EXPECT_GT(dropped, 0);
}

TEST_F(DataSampleTables, QuestsLeadANewPlayerThroughTheFirstRegionsAndTheirTutorialsEnd) {
    const FunctionTemplate& open = store().functionOpen();
    // Every quest the chain offers, from the first one on.
    std::set<int> quests;
    std::vector<int> waiting{1};
    while (!waiting.empty() && quests.size() < 1000) {
        const int quest = waiting.back();
        waiting.pop_back();
        if (quest == 0 || !quests.insert(quest).second) {
            continue;
        }
        const QuestTemplate* row = store().find<QuestTemplate>(quest);
        ASSERT_NE(row, nullptr) << quest;
        for (const int next : {row->completeopenmainquest, row->completeopensubquest1, row->completeopensubquest2,
                               row->completeopensubquest3, row->completeopensubquest4, row->completeopensubquest5}) {
            waiting.push_back(next);
        }
    }
    EXPECT_GE(quests.size(), 15u);

    std::set<int> opened;
    std::set<int> regions;
    for (const int quest : quests) {
        const QuestTemplate* row = store().find<QuestTemplate>(quest);
        EXPECT_GT(row->rewardgold, 0) << quest;
        EXPECT_LE(row->openlv, store().setting().maxherolevel) << quest;
        if (row->missiontype == 1) {
            EXPECT_NE(store().find<DungeonTemplate>(row->missionparam1), nullptr) << quest;
            regions.insert(row->missionparam1 / 1000 - 10);
        }
        if (row->tutorialgroupno > 0) {
            // A tutorial's quest opens a function: confirming it must not lead to the dungeon map, and its
            // tutorial must end it.
            EXPECT_EQ(row->questtype, 2) << quest;
            EXPECT_TRUE(row->missiontype != 1 && row->missiontype != 2 && row->missiontype != 4) << quest;
            ASSERT_NE(store().find<TutorialTemplate>(row->tutorialgroupno, 0), nullptr) << quest;
            bool ends = false;
            for (int step = 0;
                 const TutorialTemplate* tutorial = store().find<TutorialTemplate>(row->tutorialgroupno, step);
                 ++step) {
                ends = ends || tutorial->questfinish == 1;
            }
            EXPECT_TRUE(ends) << quest;
            opened.insert(row->completeopenfunction);
        }
        if (row->dungeontalkgroupno > 0) {
            // The village plays only the lines meant for it.
            bool villageLine = false;
            for (int line = 0;
                 const DungeonTalkTemplate* talk = store().find<DungeonTalkTemplate>(row->dungeontalkgroupno, line);
                 ++line) {
                villageLine = villageLine || talk->showtime == 2;
                EXPECT_TRUE(talk->showtime != 2 || talk->speakertype == 0 || talk->speakertype == 4) << quest;
            }
            EXPECT_TRUE(villageLine) << quest;
        }
    }
    // Every tutorial is led by a quest of the chain.
    std::set<int> groups;
    std::set<int> led;
    for (int group = 1; group < TutorialTemplate::kTable.groups; ++group) {
        if (store().find<TutorialTemplate>(group, 0) != nullptr) {
            groups.insert(group);
        }
    }
    for (const int quest : quests) {
        if (const int group = store().find<QuestTemplate>(quest)->tutorialgroupno; group > 0) {
            led.insert(group);
        }
    }
    EXPECT_EQ(led, groups);
    for (const int function : {open.goldbox, open.potion, open.event, open.dungeon_cave}) {
        EXPECT_EQ(opened.count(function), 1u) << function;
    }
    EXPECT_TRUE(regions.contains(0) && regions.contains(1));
}

// A new character played along the chain by its own rules opens every function, one quest each, in the
// order of their numbers, each quest showing at a level the chain has brought the hero to, and no quest is left
// that cannot be taken. No quest is ever hidden from the column behind a later one of its kind: a boss quest
// offered and out of sight would bar its boss stage for good.
TEST_F(DataSampleTables, TheChainOpensEveryFunctionInTurnAtALevelItReaches) {
    const std::map<int, std::string> names = functionNames(store().functionOpen());
    const ChainWalk walk = walkChain(store(), [](const server::PlayerRecord&, const DungeonTemplate&, bool) {});
    std::printf("the chain: %d quests reported, %d fights (%d of them bosses), level %d and %lld gold at its end\n",
                walk.quests, walk.fights, walk.bossFights, walk.levelAtEnd, static_cast<long long>(walk.goldAtEnd));
    EXPECT_EQ(walk.stuckAt.questNo, 0) << "the chain stops at quest " << walk.stuckAt.questNo << " in state "
                                       << walk.stuckAt.state;
    std::string hidden;
    for (const std::string& quest : walk.hidden) {
        hidden += " " + quest + ";";
    }
    EXPECT_TRUE(walk.hidden.empty()) << "quests hidden from the column:" << hidden;
    std::vector<int> everyFunction;
    std::string missing;
    for (int function = 1; function <= 47; ++function) {
        everyFunction.push_back(function);
        if (std::find(walk.functionsOpened.begin(), walk.functionsOpened.end(), function) ==
            walk.functionsOpened.end()) {
            missing += " " + std::to_string(function) + " " + (names.contains(function) ? names.at(function) : "?");
        }
    }
    EXPECT_EQ(walk.functionsOpened, everyFunction) << "no quest of the chain opens:" << missing;
}

// Each stage the chain sends the player to is won by the party the chain leaves him with, fought by the
// server's own fight as strength decides it: at least nine fights in ten over a set of draws.
TEST_F(DataSampleTables, TheChainsStagesAreWonByTheHeroesItGives) {
    constexpr int kTries = 20;
    int fewestWins = kTries;
    ChainWalk walk =
        walkChain(store(), [&](const server::PlayerRecord& player, const DungeonTemplate& stage, bool boss) {
            server::fight::Setup setup;
            setup.friends = server::battle::formation(player);
            setup.enemies = server::battle::stageMonsters(store(), stage, boss);
            ASSERT_FALSE(setup.friends.empty());
            ASSERT_FALSE(setup.enemies.empty()) << stage.dungeonno;
            int wins = 0;
            for (int seed = 0; seed < kTries; ++seed) {
                std::mt19937_64 generator(static_cast<std::uint64_t>(seed) * 7919 +
                                          static_cast<std::uint64_t>(stage.dungeonno));
                server::TestControls controls;
                server::Draws draws(generator, controls);
                wins += server::fight::generate(setup, draws).won ? 1 : 0;
            }
            fewestWins = std::min(fewestWins, wins);
            EXPECT_GE(wins, kTries * 9 / 10)
                << stage.name << " (" << stage.dungeonno << ") at level " << player.game.ui.mhlv << " with "
                << setup.friends.size() << " heroes against " << setup.enemies.size() << " monsters";
        });
    std::printf("the chain's %d fights: at least %d of %d won each\n", walk.fights, fewestWins, kTries);
    EXPECT_GT(walk.fights, 20);
}

TEST_F(DataSampleTables, EveryFunctionOpeningInTheVillageHasItsSpriteOrGoesOnAtOnce) {
    const FunctionTemplate& open = store().functionOpen();
    // The functions whose opening a building, the bottom menu or a top icon of the village plays.
    const std::set<int> village{open.archievement,
                                open.pub,
                                open.mart,
                                open.blackmarket,
                                open.armytrain,
                                open.airships,
                                open.airships_convoy,
                                open.airships_remodel,
                                open.airships_upgrade,
                                open.stadium,
                                open.soulshop,
                                open.dungeon_cave,
                                open.gamble,
                                open.guild,
                                open.pet,
                                open.heaven_tower,
                                open.heaven_explore,
                                open.heaven_temple,
                                open.heaven_divine_item_factory,
                                open.heaven_divine_animal_item,
                                open.heaven_divine_animal_strengthen,
                                open.strength,
                                open.formation,
                                open.equipmake,
                                open.armyskill,
                                open.emblem,
                                open.awakening,
                                open.dragon_stone,
                                open.friends,
                                open.event,
                                open.goldbox,
                                open.potion};
    // The functions that have no place in the village (or, the invasion, only the pirates' corner the quest
    // column builds): their opening there goes on at once, without a sprite.
    const std::set<int> elsewhere{open.kingdom_gold,      open.kingdom_position, open.kingdom_bless,
                                  open.pub_help,          open.hero_fire,        open.bag_sellenable,
                                  open.strong_button,     open.transmission,     open.weapons_transformed_items,
                                  open.equipmake_mission, open.teach_hero,       open.invasion};
    for (int group = 1; group < TutorialTemplate::kTable.groups; ++group) {
        for (int step = 0; const TutorialTemplate* row = store().find<TutorialTemplate>(group, step); ++step) {
            if (row->sceneno == 6 && row->openfunction != 0) {
                EXPECT_EQ(village.count(row->openfunction) + elsewhere.count(row->openfunction), 1u)
                    << group << "/" << step;
            }
        }
    }
}

TEST_F(DataSampleTables, ACreatedCharacterAndTheTownspeopleLookAlikeEverywhere) {
    // Character creation makes main hero job * 2 + 1 for a man and + 2 for a woman: both heroes of a class
    // fight alike, and the three classes differ.
    std::set<int> jobs;
    for (int job = 0; job < 3; ++job) {
        const HeroTemplate* man = store().getHeroTemplate(job * 2 + 1);
        const HeroTemplate* woman = store().getHeroTemplate(job * 2 + 2);
        ASSERT_TRUE(man && woman) << job;
        EXPECT_EQ(man->job, woman->job) << job;
        EXPECT_EQ(man->skillname, woman->skillname) << job;
        jobs.insert(man->job);
    }
    EXPECT_EQ(jobs.size(), 3u);

    // A quest giver, and a townsperson who speaks in the village, is named as the cut-in of its number names it.
    TextDictionary local;
    LocalLangXmlParser language(local);
    ASSERT_TRUE(language.isXMLParsing(std::string(SOLVANE_SOURCE_ROOT) + "/content/language/en.xml", false));
    const auto nameOf = [&local](int npc) { return local.text(fmt::format("xbasepopupcutin_{:03d}", npc)); };
    int quests = 0;
    for (int quest = 1; const QuestTemplate* row = store().find<QuestTemplate>(quest); ++quest, ++quests) {
        EXPECT_EQ(row->clientname, nameOf(row->clientno)) << quest;
        for (int line = 0;
             const DungeonTalkTemplate* talk = store().find<DungeonTalkTemplate>(row->dungeontalkgroupno, line);
             ++line) {
            if (row->dungeontalkgroupno > 0 && talk->speakertype == 0) {
                EXPECT_EQ(talk->speakername, nameOf(talk->speakerno)) << quest << " line " << line;
            }
        }
    }
    EXPECT_GE(quests, 15);
}
