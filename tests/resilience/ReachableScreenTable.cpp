// The table of reachable screens: one row a screen or popup of the tour, under the tour's name. A screen is
// met by its scene number; a popup by a mark of its own (an image on screen, or a text) while its screen
// runs. A row that no run can meet says why instead. The tour's other states of a screen (a popup with no
// buys left, a quest popup's locked form) are not rows of their own.
#include "ReachableScreens.h"

namespace reach {

// The exploration map is one of the shipyard's buttons, and random play opens it a few times a set: in the two
// sets of runs measured, three and four veteran runs in five did, and their taps there met its windows unevenly.
constexpr const char* kFewMapVisits =
    "too seldom: the runs open the map a few times a set, and the two sets measured met this in one set or none";
// What opens from the plunder dashboard, which the runs of a set meet once or twice.
constexpr const char* kFewBoardVisits =
    "too seldom: it opens from the plunder dashboard, which the runs of a set meet once or twice, and the set "
    "measured met this in no run";
// The heaven maps of other players' ruins open from the heaven plunder and guild-help dashboards alone.
constexpr const char* kHeavenBoardsOnly =
    "too seldom: it opens only from the heaven dashboards, which one veteran run in seven reaches, once";
// A convoy arrives an hour of the server's clock after it sets out, longer than a run plays.
constexpr const char* kConvoyTakesAnHour = "a convoy arrives an hour after it sets out, longer than a run plays";

// The heaven exploration map is one of the heaven hub's buildings, and random play seldom stays on it: in the runs
// measured, two of the seven veteran runs opened it, for eight screens in all, and met its windows once or not
// at all; an exploration (the ruin, its explore button, the flight) and the rune slot after it were met by none.
constexpr const char* kFewHeavenMapVisits =
    "too seldom: two veteran runs in seven open the heaven map, and their few taps there met this once or never";

// The heaven dashboards open from the heaven map's bar: in the set measured, one veteran run in seven opened the
// map and the plunder dashboard once, and none the guild-help tab.
constexpr const char* kFewHeavenBoardVisits =
    "too seldom: one veteran run in seven opens the heaven map's plunder dashboard, once, and none its help tab";

// Gives the rows that RandomPlayer::noteWhereNow walks after events. It skips a row that carries a
// reason, is no popup or names another scene than the running one, and it reads the client's
// screen items once at most, when the first row is left over. Names must be unique, because popups
// are counted and remembered as open by name alone. With two rows of one name, one showing and one
// not, each pass would insert the name and erase it again, so a popup opened once would be counted
// anew on every pass.
const std::vector<Row>& table() {
    // The values of a row go by position: name, scene, mark, reason for leaving it out, class of
    // the root layer. A later value needs the earlier places filled, so friend_list writes {} for
    // no mark and nullptr for no reason before its class. The class tells apart screens that share
    // a scene number, as the three friend screens under Scene::Friends do. One image can serve
    // several rows when its place differs: dragonstone_toggle_select.png at 540,111 marks
    // hero_craft and at 650,111 hero_plating. The list is built once, on the first call, so the
    // mark helpers run then and not at program start.
    static const std::vector<Row> rows{
        // Start-up and log-in.
        {"startup_logo", Scene::Logo},
        {"startup_intro", Scene::Intro, {}, "the runs start with the intro seen, as every later start of an install"},
        {"startup_update_gate", Scene::Update},
        {"startup_maintenance", Scene::Maintenance, {}, "needs the servers under maintenance"},
        {"login", Scene::Login},
        {"login_area_picker",
         Scene::Login,
         {},
         "the local server offers one area, and with one the log-in goes on by itself"},
        {"loading", Scene::Loading},
        {"loading_zone_picker",
         Scene::Loading,
         {},
         "the local server offers one zone, and with one the loading goes on by itself"},
        {"character_select", Scene::CharacterSelect},
        {"character_select_recommender", Scene::CharacterSelect, serverText("recommandinputlayer_001")},

        // The village and its windows.
        {"village", Scene::Village},
        {"village_bottom_menu", Scene::Village, image("Game/town_inven_icon.png")},
        {"village_quest_popup", Scene::Village, serverText("questpopup_000")},
        {"village_talk", Scene::Village, image("Dungeon/combat_talk_sinematic.png")},
        {"village_encyclopedia_popup", Scene::Village, image("Etc/encyclopedia_bg.png")},
        {"village_goldbox_popup", Scene::Village, serverText("goldboxpopup_000")},
        {"village_potion_popup", Scene::Village, serverText("potionpopup_001")},
        {"village_option_popup", Scene::Village, serverText("optionpopup_000")},
        {"village_withdraw_popup", Scene::Village, {}, "this edition's options window has no account-removal button"},
        {"village_event_popup", Scene::Village, serverText("eventpopup_000")},
        {"village_arena_result_popup",
         Scene::Village,
         {},
         "needs arena attacks on the player, and no fixture player attacks"},
        {"village_ranking_change_up",
         Scene::Village,
         {},
         "needs the rank changed by others' attacks while away, and no fixture player attacks"},
        {"village_message", Scene::Village, {}, "needs a bag fuller than either account's"},
        {"village_combat_record_popup", Scene::Village, {}, "no screen opens the battle record yet"},
        {"village_mail", Scene::Delivery},
        {"village_luckybox", Scene::Luckybox},
        {"event_scene", Scene::Event},
        {"event_blessing_window", Scene::Event, serverText("blesspopup_000"),
         "too seldom: the blessing is the event list's last row, five pages in, and few runs page that far"},
        {"event_coupon_window", Scene::Event, {}, "this edition hides the coupon button"},

        // The village's shops.
        {"market", Scene::Shop},
        {"market_confirm", Scene::Shop, filledServerTexts({"shopscene_003", "shopscene_004", "shopscene_005"}),
         "too seldom: it needs goods picked in the market and then its buy button, and two veteran runs in four get "
         "there in some sets"},
        {"market_exchange", Scene::Shop, filledServerText("shopscene_002"),
         "too seldom: it follows a buy the dia do not cover, and two veteran runs in four get there in some sets"},
        {"black_market", Scene::Shop, image("Building/shop_blackmarket_back.png")},
        {"black_market_refresh",
         Scene::Shop,
         {},
         "too seldom: it needs the veteran in the black market with its offers read and a tap on the small refresh "
         "button, and the runs rarely get there"},
        {"ruby_shop", Scene::RubyCharge},
        {"ruby_shop_vip", Scene::RubyCharge, image("Etc/vip_page_back.png")},
        {"ruby_shop_monthly", Scene::RubyCharge, serverText("monthlyrubypopup_000")},
        {"ruby_shop_confirm", Scene::RubyCharge, serverText("common_038")},
        {"ruby_shop_age_check",
         Scene::RubyCharge,
         {},
         "only a store edition asks the buyer's age, and the runs play none"},
        {"ruby_shop_age_check_parent",
         Scene::RubyCharge,
         {},
         "only a store edition asks the buyer's age, and the runs play none"},

        // The achievements: the veteran has a level's reward waiting.
        {"achievements", Scene::Achievement},
        {"achievement_complete_popup", Scene::Achievement, serverText("achievementcompletepopup_000"),
         "too seldom: it needs the one ready row's claim button among the list's buttons, and some sets of runs "
         "never press it"},

        // The soul shop: the veteran has its building open.
        {"soul_shop", Scene::SoulShop},
        {"soul_shop_disk_full",
         Scene::SoulShop,
         {},
         "no run measured filled the grid: it takes eight summons that yield a soul in one visit"},
        {"soul_explanation",
         Scene::SoulExplanation,
         {},
         "too seldom: it opens from one button of the soul shop; three runs in four got there once, and none under "
         "load"},

        // The six-soul summon: the veteran's level shows its button in the soul shop.
        {"six_soul_summon",
         Scene::SixDegreeSummonSoul,
         {},
         "too seldom: it opens from one button of the soul shop, which is itself one building among many"},
        {"six_soul_make", Scene::SixDegreeSummonSoul, image("Building/soul_6soul_make_popup_back.png"),
         "too seldom: it needs one of the eight kinds touched on the six-soul summon, behind the soul shop's button"},

        // The pub, the army training ground, the arena and the dice gamble.
        {"pub", Scene::Pub},
        {"armytrain",
         Scene::ArmyTrain,
         {},
         "too seldom: the training ground is one of the village's many buildings, and two veteran runs in four opened "
         "it"},
        {"arena",
         Scene::Stadium,
         {},
         "too seldom: the arena is one of the village's many buildings, and two to four veteran runs in four open it"},
        {"arena_ranking",
         Scene::StadiumRanking,
         {},
         "too seldom: it opens from one button of the arena, and one run in three gets there"},
        {"gamble",
         Scene::Gamble,
         {},
         "its building shows only while a gamble period runs, and neither starting account has one"},

        // Friends.
        {"friend_list", Scene::Friends, {}, nullptr, "friends::FriendListRootLayer"},
        {"friend_find", Scene::Friends, {}, nullptr, "friends::FriendFindLayer"},
        {"friend_requests", Scene::Friends, {}, nullptr, "friends::FriendReqRecvRootLayer"},
        {"friend_detail",
         Scene::FriendDetail,
         {},
         "too seldom: it opens from an arena opponent's or ranking row's info, and one run in three gets there"},
        {"friend_awake", Scene::FriendAwake},
        {"friend_awake_called", Scene::FriendAwake, {}, "no messenger friend is listed: this edition fills no list"},
        {"friend_awake_notice", Scene::FriendAwake, {}, "needs the event's notice picture, which no download brings"},
        {"friend_awake_empty", Scene::FriendAwake, serverText("friendawakescene_002")},
        {"friend_awake_buy", Scene::FriendAwake, filledServerText("friendawakescene_005"),
         "too seldom: the bought chest's question comes only after the free chest was opened on the same visit; "
         "two whole sets of runs missed it"},
        {"friend_awake_chest", Scene::FriendAwake, image("Common/common_popup_shadow.png"),
         "too seldom: the chest is one button among the event's, which is one row of the event list; one whole set "
         "of runs missed it"},
        {"friend_awake_chest_gold", Scene::FriendAwake, {}, "a gold reward is one draw among nine"},
        {"friend_awake_chest_hero", Scene::FriendAwake, {}, "a hero reward is one draw among nine"},
        {"friend_recommand_event",
         Scene::Friends,
         {},
         "no screen opens it: the friend screens' bar has no event tab",
         "friends::FriendRecommandEventLayer"},
        {"friend_reward_info", Scene::Friends, serverText("common_136"),
         "only the friend events open it, and no screen opens them"},
        {"friend_invite",
         Scene::Friends,
         {},
         "no screen opens it: the friend screens' invitation tab opens a web page",
         "friends::FriendInviteRootLayer"},
        {"friend_invite_us",
         Scene::Friends,
         {},
         "no screen opens it: this edition links no social network",
         "friends::FriendInviteRootLayer_US"},

        // The heroes.
        {"hero_hub", Scene::Inventory},
        {"hero_hub_right_tab", Scene::Inventory, image("Hero/hero_right_close_button.png")},
        {"hero_hub_bag_full", Scene::Inventory, serverText("common_027"), "needs a bag fuller than either account's"},
        {"hero_hub_plating_level", Scene::Inventory, serverText("inventoryscene_033"),
         "too seldom: it needs the third hero's helm, its crafting popup and then that popup's plating tab"},
        {"hero_detail", Scene::Strengthen, image("Hero/hero_detail_background.png")},
        {"strengthen", Scene::Strengthen, image("Hero/strength_back.png")},
        {"strengthen_no_tries", Scene::Strengthen, serverText("common_150"),
         "too seldom: it needs every try of the day used, more strengthen taps than a run makes"},
        {"strengthen_no_dia", Scene::Strengthen, filledServerText("common_003"),
         "too seldom: it follows the question of a day's tries used up"},
        {"bag_stack", Scene::Bag},
        {"bag_sell", Scene::Bag, filledServerText("bagscene_006"),
         "too seldom: it needs a sellable item picked in the bag, then its sell button, and one run in six gets there"},
        {"bag_picker", Scene::Bag, serverText("bagscene_001"),
         "too seldom: it opens from a hero's equipment slot or a stone slot, and eight veteran runs in twenty got "
         "there, so one set of runs in eight misses it"},
        {"bag_slot_purchase", Scene::Bag, serverText("bagscene_009"),
         "too seldom: the locked boxes lie five pages into the bag (the newcomer's four), and a run visits the bag "
         "only a few times"},
        {"bag_slot_page_end", Scene::Bag, serverText("bagscene_012"),
         "too seldom: it needs a purchase of boxes up to a page's last, which no run reaches"},
        {"bag_weapon_change", Scene::Bag, serverText("bagscene_003"),
         "too seldom: it needs a weapon picked in the bag, then its change button, and one run in six gets there"},
        {"hero_teach",
         Scene::HeroTeach,
         {},
         "too seldom: the hub offers teaching only on a hired hero's page, and one run in three or none gets there"},
        {"hero_teach_picker", Scene::HeroTeach, serverText("heroselectpopup_000"),
         "too seldom: it opens from the teaching screen, which few runs reach"},
        {"formation",
         Scene::Formation,
         {},
         "too seldom: it opens from a folded menu (the village's bottom menu or the hero screens' right tab), and "
         "nine veteran runs in fifteen get there"},
        {"formation_hidden_purchase", Scene::Formation, serverText("formationscene_012"),
         "too seldom: the lock is one small target of the formation, and one run in six touches it"},
        {"army_skills",
         Scene::ArmySkill,
         {},
         "too seldom: it opens from the same folded menus as the formation, and nine veteran runs in fifteen get "
         "there"},
        {"soul_tab", Scene::SoulEquip},
        {"soul_tab_take_off_refused", Scene::SoulEquip, serverText("soulequipscene_009"),
         "too seldom: it needs the take-off button of a worn soul, and five veteran runs in twelve get there"},
        {"soul_picker", Scene::SoulEquip, image("Hero/soul_soul_bag_back.png"),
         "too seldom: it needs an empty slot chosen and then its equip button, and two veteran runs in twelve get "
         "there"},
        {"soul_absorber_fodder", Scene::SoulEquip, image("Hero/soul_soul_compose_back.png"),
         "too seldom: it needs the absorb button of a worn soul, and five veteran runs in twelve get there"},
        {"soul_absorber_question", Scene::SoulEquip, filledServerText("soulabsorberscene_011"),
         "too seldom: only the grade 6 soul in the second slot asks, behind its absorber's buttons, and one veteran "
         "run in twelve gets there"},
        {"awakening", Scene::Awakening},
        {"awakening_negative_question", Scene::Awakening, serverText("awakeningscene_012"),
         "too seldom: only one hired hero has pending changes, and no veteran run of twelve chose it in the strip and "
         "then applied them"},
        {"awakening_ruby_question", Scene::Awakening, filledServerText("awakeningscene_011"),
         "the veteran keeps every stimulant in stock, and only a stimulant without stock is bought for rubies"},

        // The guild: the veteran starts as a member of Ember Vale, the wayfarer with the building open and no guild.
        {"guild_hub", Scene::GuildMain},
        {"guild_hub_no_guild", Scene::GuildMain, serverText("guildmainscene_000"),
         "the building opens the hub only for a member, whose record always names the guild"},
        {"guild_board", Scene::GuildChatting},
        {"guild_board_barred_word", Scene::GuildChatting, serverText("guildchatting_003"),
         "random text holds none of the sample's barred words"},
        {"guild_join_state", Scene::GuildJoinState},
        {"guild_join_wait",
         Scene::GuildJoinWait,
         {},
         "too seldom: the wayfarer must apply from the search and open the building again, which none of sixteen "
         "runs did"},
        {"guild_join_wait_question", Scene::GuildJoinWait, serverText("guildjoinwaitscene_002"),
         "a run must reach the join wait first, which none does"},
        {"guild_make", Scene::GuildMake},
        {"guild_make_question", Scene::GuildMake, filledServerText("guildmakescene_003"),
         "random typing seldom makes a name of two to six letters and digits"},
        {"guild_search", Scene::GuildSearch},
        {"guild_members",
         Scene::GuildMember,
         {},
         "too seldom: the hub's member button among its dozen, and only one run of five pressed it",
         "GuildMemberLayer"},
        {"guild_member_question", Scene::GuildMember, filledServerText("guildmemberscene_003"),
         "a promotion needs the master's role, which no starting account has"},
        {"guild_approvals",
         Scene::GuildMember,
         {},
         "only the master and sub-masters see the applicants' tab",
         "GuildJoinApprovedLayer"},
        {"guild_medal_share", Scene::GuildMain, serverText("medalsharepopup_002"),
         "too seldom: the hub's medal button among its dozen, and none of the five runs of seven that reached the hub "
         "pressed it"},
        {"guild_market",
         Scene::GuildShop,
         {},
         "too seldom: the hub's market button among its dozen, and none of the five runs of seven that reached the "
         "hub pressed it"},
        {"guild_market_question", Scene::GuildShop, filledServerText("guildshopscene_004"),
         "a run must reach the market first, which none did"},
        {"guild_war", Scene::GuildWar},
        {"guild_war_no_opponent", Scene::GuildWar, filledServerText("guildwar_010"),
         "the local server matches every guild of six or more with its enemy guild, and the hub opens the war only "
         "for those"},
        {"guild_war_attack", Scene::GuildWar, filledServerText("common_005")},
        {"guild_war_attack_question", Scene::GuildWar, filledServerText("guildwarattackpopup_008"),
         "the runs play on the first hours of the sample clock's day, before its first war window, so no attack is "
         "offered"},
        {"guild_boss_raid", Scene::GuildBossRaid},
        {"guild_boss_raid_reward", Scene::GuildBossRaid, filledServerText("guildbossraid_007"),
         "a clear needs the guild's whole pool, far more than a run's few raids take"},
        {"guild_war_log", Scene::GuildMain, serverText("guildcombatlogpopup_000")},
        {"guild_gate_keepers", Scene::GuildMain, filledServerText("guildkeeperinfopopup_000")},
        {"guild_war_info", Scene::GuildMain, serverText("guildcombatinfopopup_000"),
         "no screen opens it: the hub's request that would feed it has no caller"},

        // The shipyard and its popups.
        {"airship_shipyard", Scene::Shipyard},
        {"airship_shipyard_guide", Scene::Shipyard, image("Common/common_chat_window.png")},
        {"airship_upgrade", Scene::Shipyard, serverText("airshipupgradelayer_013")},
        {"airship_upgrade_ready", Scene::Shipyard, serverText("airshipupgradelayer_000")},
        {"airship_upgrade_material", Scene::Shipyard, filledServerText("airshipupgradelayer_004")},
        {"airship_upgrade_airship", Scene::Shipyard, filledServerText("airshipupgradelayer_008")},
        {"airship_upgrade_question", Scene::Shipyard, filledServerText("airshipshipyardscene_005"),
         "too seldom: the veteran holds its level's materials, and only after an upgrade does one cost ruby"},
        {"airship_upgrading", Scene::Shipyard, {}, "the upgrade's animation has no mark of its own on screen"},
        {"airship_remodel", Scene::Shipyard, serverText("remodelrootlayer_000")},

        // The exploration map and its popups.
        {"explore_map", Scene::Explore},
        {"explore_map_without_fuel", Scene::Explore, image("Airships/explore_fuel_empty_help.png"),
         "too seldom: the veteran holds 40 fuel, above the recovery's top, and the wayfarer the 10 of a new "
         "captain, which none of sixteen runs spent: a run reaches the map up to four times"},
        {"explore_select_hero", Scene::Explore, serverText("exploreheroselectlayer_000"), kFewMapVisits},
        {"explore_select_info", Scene::Explore, image("Airships/explore_hero_change_button.png"), kFewMapVisits},
        {"explore_select_grade", Scene::Explore, serverText("explorerewardupgradelayer_000"), kFewMapVisits},
        {"explore_ship", Scene::Explore, {}, "the ship over a ruin has no mark of its own on screen"},
        {"explore_result", Scene::Explore, serverText("exploreresultlayer_000"), kFewMapVisits},
        // The exploration map's windows.
        {"explore_fuel", Scene::Explore, serverText("fuelpopup_000"), kFewMapVisits},
        {"explore_effective", Scene::Explore, serverText("effectiveexplorepopup_000"), kFewMapVisits},
        {"ruin_open", Scene::Explore, serverText("ruinopenpopup_000")},
        {"ruin_upgrade", Scene::Explore, serverText("ruinupgradepopup_000")},
        {"ruin_occupation", Scene::Explore, serverText("common_233"), kFewMapVisits},
        {"ruin_guardian", Scene::Explore, serverText("common_238"), kFewMapVisits},
        // The maps of other players' ruins and their windows.
        {"ruin_plunder_map", Scene::RuinPlunder, {}, kFewBoardVisits},
        {"ruin_help_map", Scene::RuinHelp, {}, kFewBoardVisits},
        {"ruin_help", Scene::RuinHelp, serverText("common_230"), kFewBoardVisits},
        {"ruin_plunder", Scene::RuinPlunder, serverText("common_241"), kFewBoardVisits},
        {"heaven_ruin_plunder_map", Scene::HeavenRuinPlunder, {}, kHeavenBoardsOnly},
        {"heaven_ruin_help_map", Scene::HeavenRuinHelp, {}, kHeavenBoardsOnly},
        {"heaven_ruin_help", Scene::HeavenRuinHelp, serverText("common_249"), kHeavenBoardsOnly},
        {"heaven_ruin_plunder", Scene::HeavenRuinPlunder, serverText("common_250"), kHeavenBoardsOnly},

        // The plunder scene and its popups.
        {"plunder", Scene::Plunder},
        {"plunder_target", Scene::Plunder, serverText("plunderlayer_001")},
        {"plunder_convoy", Scene::Plunder, serverText("convoylayer_001")},
        {"plunder_convoy_result", Scene::Plunder, serverText("convoyresultlayer_005"), kConvoyTakesAnHour},
        {"plunder_convoy_result_calm", Scene::Plunder, serverText("convoyresultlayer_003"), kConvoyTakesAnHour},
        {"plunder_revenge_list", Scene::Plunder, filledServerText("revengelistlayer_000")},
        {"plunder_revenge_list_empty", Scene::Plunder, serverText("revengelistlayer_001")},

        // The plunder and guild-help dashboards.
        {"plunder_dashboard", Scene::Dashboard, serverText("common_204")},
        {"plunder_dashboard_reward", Scene::Dashboard, serverText("plunderrewardpopupscene_000"),
         "the starting players hold no finished plunder slot, and a plundered one is held two hours, longer than a run "
         "plays"},
        {"guild_help_dashboard", Scene::Dashboard, serverText("common_216"), kFewBoardVisits},
        // Their heaven twins open from the heaven map's bar.
        {"heaven_plunder_dashboard", Scene::Dashboard, {}, kFewHeavenBoardVisits, "HeavenPlunderDashBoardRootLayer"},
        {"heaven_plunder_dashboard_reward", Scene::Dashboard, serverText("plunderrewardpopupscene_000"),
         "the starting players hold no finished heaven plunder slot"},
        {"heaven_guild_help_dashboard", Scene::Dashboard, {}, kFewHeavenMapVisits, "HeavenGuildHelpDashBoardRootLayer"},

        // The pets.
        {"pet_upbringing", Scene::PetUpbringing},
        {"pet_slot_question", Scene::PetUpbringing, filledServerText("petupbringingrootlayer_008")},
        {"pet_upbring_ruby_question", Scene::PetUpbringing, filledServerText("petupbringingrootlayer_010"),
         "too seldom: the scene is one of many the village opens, and a run must press the ruby raising among "
         "its twenty or so targets before a tab or the close button leads away; one run in four gets there"},
        {"pet_property_question", Scene::PetUpbringing, filledServerText("petupbringingrootlayer_012"),
         "too seldom: the scene opens on the equipped pet of the first degree, which has no such button; a run "
         "must pick one of the two unstimulated pets of the third degree or above, then the button, before a tab "
         "or the close button leads away, and no run of four did"},
        {"pet_reincarnation", Scene::PetUpbringing, image("Building/pet_reincarnation_bg.png"),
         "too seldom: it needs the one stimulated pet picked in the list and then its button, and no run of four did"},
        {"pet_reincarnation_hold_question", Scene::PetUpbringing, serverText("petreincarnationpopup_004"),
         "too seldom: it opens from the reincarnation popup, which few runs reach"},
        // The making popups over the hub, told apart by where the marker of their own tab stands.
        {"hero_craft", Scene::Inventory, imageAt("Hero/dragonstone_toggle_select.png", {540, 111}),
         "too seldom: of what the veteran wears only the third hero's helm has a recipe, and a run must choose that "
         "hero, then the helm, then the craft button"},
        {"hero_plating", Scene::Inventory, imageAt("Hero/dragonstone_toggle_select.png", {650, 111}),
         "too seldom: it opens from the crafting popup's tab, which few runs reach"},
        {"hero_emblem", Scene::Emblem},
        {"hero_emblem_popup", Scene::Emblem, image("Hero/emblem_make_back.png"),
         "too seldom: it needs an emblem scroll in the bag, which neither account holds, so a run must buy one at "
         "the market and come back to the emblem tab"},
        {"dragonstone", Scene::DragonStone},
        // The stone popup's two tabs, told apart by where its tab marker stands.
        {"dragonstone_popup_refine", Scene::DragonStone, imageAt("Hero/dragonstone_toggle_select.png", {544, 115}),
         "too seldom: the popup opens on a worn stone and neither account wears one, so a run must first press the "
         "equip button and then the refine button that replaces it"},
        {"dragonstone_popup_strengthen", Scene::DragonStone, imageAt("Hero/dragonstone_toggle_select.png", {654, 115}),
         "too seldom: it is the stone popup's second tab, which few runs reach"},

        // Battles and the places they start from.
        {"door_village", Scene::Door},
        {"dungeon_map", Scene::DungeonSelect},
        {"dungeon_region_picker", Scene::DungeonSelect, image("Dungeon/region_select_background.png")},
        {"dungeon_boss_help_popup", Scene::DungeonSelect, serverText("dungeonhelppopup_000"),
         "too seldom: it shows on a client's first visit to the boss map, which one run in three makes"},
        {"dungeon_lucky_ticket_popup", Scene::DungeonSelect, image("Dungeon/lucky_item_window.png"),
         "too seldom: a ticket comes by chance, one battle won again in four, and few runs win many"},
        {"combat_intro", Scene::Combat},
        {"cave", Scene::Cave},

        // The heaven realm.
        {"heaven_hub", Scene::HeavenMain},
        {"heaven_door", Scene::HeavenDoor, {}, "no screen of this edition opens the heaven door"},
        {"heaven_tower", Scene::HeavenTower},
        {"heaven_explore_map", Scene::HeavenExplore},
        {"heaven_explore_selected", Scene::HeavenExplore, image("Heaven/heaven_explore_button.png"),
         kFewHeavenMapVisits},
        {"heaven_explore_ship", Scene::HeavenExplore, {}, "the airship over a ruin has no mark of its own on screen"},
        {"heaven_ruin_open", Scene::HeavenExplore, serverText("heavenruinopenpopup_000"), kFewHeavenMapVisits},
        {"heaven_ruin_upgrade", Scene::HeavenExplore, serverText("heavenruinupgradepopup_000"), kFewHeavenMapVisits},
        {"heaven_ruin_occupation", Scene::HeavenExplore, serverText("common_247"), kFewHeavenMapVisits},
        {"heaven_ruin_guardian", Scene::HeavenExplore, serverText("common_248"), kFewHeavenMapVisits},
        {"heaven_fuel", Scene::HeavenExplore, serverText("heavenfuelpopup_000"), kFewHeavenMapVisits},
        {"rune_slot_spinning", Scene::HeavenExplore, serverText("rollingslotlayer_002"), kFewHeavenMapVisits},
        {"rune_slot_free", Scene::HeavenExplore, image("Heaven/heaven_rune_match_button.png"), kFewHeavenMapVisits},
        {"rune_slot_paid", Scene::HeavenExplore, image("Heaven/heaven_check_button.png"), kFewHeavenMapVisits},
        {"rune_slot_six", Scene::HeavenExplore, image("Heaven/heaven_box_open_button.png"), kFewHeavenMapVisits},
        {"rune_reward_one", Scene::HeavenExplore, image("Heaven/slot_reward_bg.png"), kFewHeavenMapVisits},
        {"rune_reward_four", Scene::HeavenExplore, image("Heaven/spinslot_ruinmatt.png"), kFewHeavenMapVisits},
        {"rune_reward_five", Scene::HeavenExplore, image("Heaven/spinslot_divinepiece.png"), kFewHeavenMapVisits},
        {"invade", Scene::Invade},
        {"invasion_popup_info", Scene::Invade, serverText("pirateinvasionpopup_000")},

        // The pets' summons and encyclopedia.
        {"pet_summon", Scene::PetSummon},
        {"pet_summon_question", Scene::PetSummon, serverText("common_097")},
        {"pet_summon_detail",
         Scene::PetSummon,
         {},
         "the veteran's six pets fill the six slots, so the summon scene never shows a hatched pet's picture"},
        {"pet_explanation", Scene::PetExplanation},
        // The pet material scenes, through the pet tabs.
        {"pet_strengthen", Scene::PetStrengthen},
        {"pet_synthesis", Scene::PetSynthesis},
        {"pet_synthesis_detail",
         Scene::PetSynthesis,
         {},
         "a pet must be chosen and then its picture touched: the veteran's runs meet it once in four at most"},
        {"pet_stimulant", Scene::PetStimulant},
        {"pet_strengthen_choose_main_first", Scene::PetStrengthen, serverText("common_042"),
         "too seldom: a run must tap the material's egg before choosing a main pet, and one run of four did"},
        {"pet_synthesis_no_material", Scene::PetSynthesis, serverText("common_087"),
         "too seldom: it needs a main pet without a partner of its degree picked from the list, then the "
         "material's egg, and no run of four did"},
        {"pet_strengthen_bag_full", Scene::PetStrengthen, serverText("petstrengthenrootlayer_006"),
         "needs a bag fuller than either account's"},
        {"pet_stimulant_cap",
         Scene::PetStimulant,
         {},
         "needs a pet at its level's cap: the veteran's level allows the top stimulant level, and its one "
         "stimulable pet is far below it"},

        // The divine beasts: the heaven hub opens the temple and the factory; the hero hub opens the beast a
        // hero carries, and neither account's heroes carry one. The veteran holds the pieces of one beast, so a
        // run must summon it in the temple before the beast's own screens open.
        {"divine_temple",
         Scene::DivineAnimalDegree,
         {},
         "too seldom: of the hub's buildings random play enters the temple least, about one run of seven"},
        {"divine_hero_picker", Scene::DivineAnimalDegree, serverText("divineequipheropopup_000"),
         "too seldom: it opens from a summoned beast's card, and a run must first summon in the temple"},
        {"divine_info",
         Scene::DivineAnimal,
         {},
         "too seldom: it opens from a summoned beast's card, and a run must first summon in the temple"},
        {"divine_strengthen",
         Scene::DivineAnimalStrengthen,
         {},
         "too seldom: it opens from the beast info screen, which a run seldom reaches"},
        {"divine_things",
         Scene::DivineThings,
         {},
         "too seldom: it opens from the beast info screen, which a run seldom reaches"},
        {"divine_item_picker", Scene::DivineThings, image("Heaven/divineselect_popup_bg.png"),
         "too seldom: it opens from the item slot screen, which a run seldom reaches"},
        {"divine_reroll", Scene::DivineThings, serverText("divinethingschangepopup_001"),
         "too seldom: it opens from the item slot screen, which a run seldom reaches"},
        {"divine_reroll_ruby_question", Scene::DivineThings, filledServerText("divinethingschangepopup_003"),
         "too seldom: it opens from the item slot screen, which a run seldom reaches"},
        {"divine_factory", Scene::DivineItemMake},
        {"divine_factory_picker", Scene::DivineItemMake, image("Heaven/divineselect_popup_bg.png"),
         "too seldom: it opens from the factory's select button or prompt; one to three of the seven veteran runs "
         "enter the factory, and of the two sets measured one opened the picker"},
    };
    // The reference stays good until the statics are destroyed at program exit, so a caller may
    // hold on to it or to a row's address: the vector is const and never grows or moves. Nothing
    // is copied, which matters because the random player asks for the table again after nearly
    // every event.
    return rows;
}

}  // namespace reach
