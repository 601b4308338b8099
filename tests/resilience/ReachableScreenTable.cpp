// The table of reachable screens: one row a screen or popup of the tour, under the tour's name. A screen is
// met by its scene number; a popup by a mark of its own (an image on screen, or a text) while its screen
// runs. A row that no run can meet says why instead. The tour's other states of a screen (a popup with no
// buys left, a quest popup's locked form) are not rows of their own.
#include "ReachableScreens.h"

namespace reach {

const std::vector<Row>& table() {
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
         "needs arena attacks on the player, and the arena is not built"},
        {"village_ranking_change_up", Scene::Village, {}, "needs an arena rank change, and the arena is not built"},
        {"village_message", Scene::Village, {}, "needs a bag fuller than either account's"},
        {"village_combat_record_popup", Scene::Village, {}, "no screen opens the battle record yet"},
        {"village_mail", Scene::Delivery},
        {"village_luckybox", Scene::Luckybox},
        {"event_scene", Scene::Event},
        {"event_blessing_window", Scene::Event, serverText("blesspopup_000"),
         "too seldom: the blessing is the event list's last row, five pages in, and few runs page that far"},
        {"event_coupon_window", Scene::Event, {}, "this edition hides the coupon button"},
        // Every destination whose area is not built yet, under that destination's number.
        {"not_available", Scene::Shop, {}, nullptr, "NotAvailableLayer"},

        // The village's shops.
        {"market", Scene::Shop},
        {"black_market", Scene::Shop, image("Building/shop_blackmarket_back.png")},
        {"ruby_shop", Scene::RubyCharge},
        {"ruby_shop_vip", Scene::RubyCharge, image("Etc/vip_page_back.png")},
        {"ruby_shop_monthly", Scene::RubyCharge, serverText("monthlyrubypopup_000")},
        {"ruby_shop_confirm", Scene::RubyCharge, serverText("common_038")},
        {"ruby_shop_age_check",
         Scene::RubyCharge,
         {},
         "only a store edition asks the buyer's age, and the runs play none"},

        // The heroes.
        {"hero_hub", Scene::Inventory},
        {"hero_hub_right_tab", Scene::Inventory, image("Hero/hero_right_close_button.png")},
        {"hero_detail", Scene::Strengthen, image("Hero/hero_detail_background.png")},
        {"strengthen", Scene::Strengthen, image("Hero/strength_back.png")},
        {"bag_stack", Scene::Bag},
        {"bag_weapon_change", Scene::Bag, serverText("bagscene_003"),
         "too seldom: it needs a weapon picked in the bag, then its change button, and one run in six gets there"},
        {"hero_teach",
         Scene::HeroTeach,
         {},
         "too seldom: the hub offers teaching only on a hired hero's page, and one run in three or none gets there"},
        {"hero_teach_picker", Scene::HeroTeach, serverText("heroselectpopup_000"),
         "too seldom: it opens from the teaching screen, which few runs reach"},
        {"formation", Scene::Formation},
        {"formation_hidden_purchase", Scene::Formation, serverText("formationscene_012"),
         "too seldom: the lock is one small target of the formation, and one run in six touches it"},
        {"army_skills", Scene::ArmySkill},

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
    };
    return rows;
}

}  // namespace reach
