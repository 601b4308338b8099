// The fifty data tables the table server publishes, read from the sample content. A table's version is
// taken from its content, so a changed file is fetched again by every client; the served file carries
// that version as its "ver".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct TableEntry {
    std::string_view typeName;    // "templateXml.qf?type=" asks for it by this; the setting table has none
    std::string_view fileName;    // its file in content/tables
    std::string_view versionKey;  // its key in the version list
};

inline constexpr std::array<TableEntry, 50> kTables{{
    {"agreement", "agreement.xml", "agreementxmlver"},
    {"", "setting.xml", "systemsettingver"},
    {"vipinfo", "vip.xml", "vipinfoxmlver"},
    {"blessinfo", "bless.xml", "blessinfoxmlver"},
    {"lvinfo", "lvinfo.xml", "lvinfoxmlver"},
    {"embleminfo", "embleminfo.xml", "embleminfoxmlver"},
    {"hdinfo", "hdinfo.xml", "hrdegreeinfoxmlver"},
    {"stinfo", "stinfo.xml", "stinfoxmlver"},
    {"item", "item.xml", "itemxmlver"},
    {"soulslot", "soulslot.xml", "soulslotinfoxmlver"},
    {"psychics", "psychics.xml", "psychicsinfoxmlver"},
    {"soullv", "soullv.xml", "soullvinfoxmlver"},
    {"hero", "hero.xml", "heroxmlver"},
    {"mob", "mob.xml", "mobxmlver"},
    {"quest", "quest.xml", "questxmlver"},
    {"dungeon", "dungeon.xml", "dungeonxmlver"},
    {"marketgoods", "marketgoods.xml", "marketgoodsxmlver"},
    {"tactics", "tactics.xml", "tacticsinfoxmlver"},
    {"tacticslv", "tacticslv.xml", "tacticslvinfoxmlver"},
    {"npcment", "npcment.xml", "npcmentxmlver"},
    {"ruins", "ruins.xml", "ruinsxmlver"},
    {"ruinslv", "ruinslv.xml", "ruinslvxmlver"},
    {"airshiplv", "airshiplv.xml", "airshiplvxmlver"},
    {"dungeontalk", "dungeontalk.xml", "dungeontalkxmlver"},
    {"tutorial", "tutorial.xml", "tutorialxmlver"},
    {"effect", "effect.xml", "effectxmlver"},
    {"remodel", "remodel.xml", "remodelxmlver"},
    {"region", "region.xml", "regionxmlver"},
    {"help", "help.xml", "helpxmlver"},
    {"achievement", "achievement.xml", "achievementxmlver"},
    {"payinfo", "payinfo.xml", "payinfoxmlver"},
    {"encyclopedia", "encyclopedia.xml", "makeencyclopediaxmlver"},
    {"functionopen", "function.xml", "functionopenxmlver"},
    {"dstone", "dragonstone.xml", "dstonexmlver"},
    {"pet", "pet.xml", "petinfoxmlver"},
    {"petlv", "petlv.xml", "petlvinfoxmlver"},
    {"petbuildup", "petbuildup.xml", "petbuildupinfoxmlver"},
    {"guildmarketgoods", "guildmarketgoods.xml", "guildmarketgoodsxmlver"},
    {"platinglvinfo", "platinglvinfo.xml", "platinglvinfoxmlver"},
    {"multilang", "multilang.xml", "multilangxmlver"},
    {"patchfilever", "patchfilever.xml", "patchfileverxmlver"},
    {"heavenlyruins", "heavenruin.xml", "heavenlyruinsxmlver"},
    {"heavenlyruinslv", "heavenruinlv.xml", "heavenlyruinslvxmlver"},
    {"divineitem", "divineitem.xml", "divineitemxmlver"},
    {"divinebeast", "divinebeast.xml", "divinebeastxmlver"},
    {"divinebeastst", "divinebeastst.xml", "divinebeaststxmlver"},
    {"luckyboxver", "luckyboxver.xml", "luckyboxinfoxmlver"},
    {"petstimulant", "petstimulant.xml", "petstimulantinfoxmlver"},
    {"vipgift", "vipgift.xml", "vipgiftxmlver"},
    {"prohibit", "prohibit.xml", "prohibitinfoxmlver"},
}};

class TableCatalog {
  public:
    // serverAddress replaces "${SERVER}" in the tables, for the addresses they hold (asset packs).
    TableCatalog(std::string tablesDirectory, std::string serverAddress);

    struct Served {
        std::string version;
        std::string text;
    };
    // The table as served, or nullopt when the content has no such file. The setting table is asked for by
    // the empty type name.
    std::optional<Served> table(std::string_view typeName) const;
    std::optional<Served> tableAt(size_t index) const;

    const std::string& directory() const { return directory_; }

  private:
    std::string directory_;
    std::string serverAddress_;
};

}  // namespace server
