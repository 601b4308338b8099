// The game's constants, from the server's setting table: prices, capacities, daily limits, level
// thresholds, recharge intervals, guild-war times, store and help addresses and a few message texts.
#pragma once

#include "data/tables/TableRecord.h"

// The one setting record. Times and intervals are seconds; "guildwar1starttime" and "guildwar2starttime"
// count from the start of the day, "timezoneoffsetsecs" is the server zone's offset.
struct SettingTemplate {
// clang-format off
#define SETTING_FIELDS(F, K)                                                                                    \
    F(Int, debugmode) F(Int, guestaccess) F(Int, showinputcoupon) F(Text, inquirymail) F(Text, iosreviewurl)    \
    F(Text, aosreviewurl) F(                                                         Text, tstorereviewurl)     \
    F(Text, nstorereviewurl) F(Text, fanpageurl) F(Int, systemresettime) F(Int, kingdompotiontime)              \
    F(Int, energyrecoverysecs) F(Int, fuelrecoverysecs)                                                         \
    F(                                                                                        Int, armytrainingrecoverysecs)\
    F(Int, stadiumvsperiodsecs) F(Int, stfullrecoverysecs) F(Int, direfreshdia) F(Int, gifttofrienddiacount)    \
    F(Int, blkmktgoodsperiodsecs) F(Int, convoysecs)                                                            \
    F(                                                                                        Int, plundertargetsperiodsecs)\
    F(Int, frienddeletableperiodsecs) F(Int, stfullrecoverydia) F(Int, defenseinvasionspentdia)                 \
    F(Int, bdungeonresetruby) F(Int, ruinswaittimeresetruby)                                                    \
    F(                                                                             Int, blkmktgoodsresetruby)   \
    F(Int, fourthpsychicscallruby) F(Int, stadiumvsrefreshruby) F(Int, plundertargetsrefreshruby)               \
    F(Int, recommendrewardruby) F(Int, revieweventrewardruby)                                                   \
    F(                                                                          Int, underdungeonresetruby)     \
    F(Int, normalbuybasicruby) F(Int, potionbuybasicruby) F(Int, potionbuyincrruby) F(Int, potionbuymaxruby)    \
    F(Int, exploredegree1costruby)                                                                              \
    F(                                                                                    Int, exploredegree2costruby)\
    F(Int, exploredegree3costruby) F(Int, exploredegree4costruby) F(Int, spendrubypertrad)                      \
    F(                                                                               Int, takediapertrad)       \
    F(Int, maxfriendcnt) F(Int, defaultmaxfuel) F(Int, maxenergy) F(Int, maxherolevel) F(Int, maxsoullevel)     \
    F(                                                                                   Int, maxemblemlevel)   \
    F(Int,                                                                                                                                                                dailyinvitecnt)\
    F(Int, maxplunderdefensecnt) F(Int, recoveryenergybypotion) F(Int, exploredegree1expuprate)                 \
    F(Int, exploredegree2expuprate)                                                                             \
    F(                                                                       Int,                                                                                                                                                                exploredegree3expuprate)\
    F(Int,                                                                                                                                                                exploredegree4expuprate)\
    F(Int, exploredegree1golduprate) F(Int, exploredegree2golduprate) F(Int, exploredegree3golduprate)          \
    F(Int, exploredegree4golduprate)                                                                            \
    F(                                                                   Int, godblessgolduprate)               \
    F(Int,                                                                                                                                                                dailyconvoycnt)\
    F(Int, dailyplundercnt) F(Int, plundersuccessrewardrate) F(Int, exploregolddownrate)                        \
    F(                                                                                                         Int, herorehirecostrate)\
    F(Int,                                                                                                                                                                trainingticketbuytype)\
    F(Int, trainingticketbuyinitprice) F(Int, trainingticketbuyincrprice) F(Int, invasionwaittimeresetbuytype)  \
    F(                                                                                              Int, invasionwaittimeresetprice)\
    F(Int,                                                                                                                                                                bossdungeonclearenergy)\
    F(Int, normaldungeonclearenergy) F(Int, inviterewardtype) F(Int, inviterewardcount)                         \
    F(Int, luckyticketrubyuprate)                                                                               \
    F(                                                                                     Int, luckyticketgaugetime)\
    F(Int, normalteachlevelrate) F(Int, normalteacharousalrate) F(Int, normalteachemblemrate)                   \
    F(                                                                                                         Int, seniorteachlevelrate)\
    F(Int, seniorteacharousalrate) F(Int, seniorteachemblemrate) F(Int, maxdstonelevel)                         \
    F(                                                                                                                 Int,                                                                                                                                                                fstdstoneslotopenmainherolv)\
    F(Text,                                                                                                                                                               kingdomfundeventment)\
    F(Text,                                                                                                                                                               kingdompotioneventment)\
    F(Text, godblesseventment)                                                                                  \
    F(                                                                                                                                           Text,                                                                                                                                                               revieweventment)\
    F(Text,                                                                                                                                                               mumbiinvitement)\
    F(Int, dailypromotecnt) F(Int, petslotmaxcnt) F(Int, petslotinitcnt)                                        \
    F(                                                                                                                         Int,                                                                                                                                                                maxpetbuilduplv)\
    F(Int,                                                                                                                                                                petslotbuybasicruby)\
    F(Int, hatchstone5needcnt) F(Int, hatchstone6needcnt) F(Int, maxpetlevel) F(Int, petopenlevel)              \
    F(                                                                                                  Int, pet3sopenlevel)\
    F(Int,                                                                                                                                                                summonsouldozenscnt)\
    F(Int, summonsouldozenslevel) F(Int, degree5soulsummonlevel) F(Int, guildestablishgold)                     \
    F(                                                                                                            Int,                                                                                                                                                                maxguildmembers)\
    F(Int,                                                                                                                                                                medaldistributiontermday)\
    F(Int, guildwar1starttime) F(Int, guildwar2starttime) F(Int, maxguildwarattackcnt)                          \
    F(                                                                                                              Int,                                                                                                                                                                guildperiodsecs)\
    F(Int,                                                                                                                                                                gatekeeperclearcontribution)\
    F(Int, gatekeeperclearmedal) F(Int, dailykickoutablecnt)                                                    \
    F(                                                                                                             Int,                                                                                                                                                                rerequestjoinguildsecs)\
    F(Int, guildwarbuffattackruby) F(Int, guildwarbuffattackrate) F(Int, fastraiddungeonmainherolv)             \
    F(                                                                                                     Int,                                                                                                                                                                changepetpropertyruby)\
    F(Int, guildwarcontentopentime) F(Int, platingopenlevel) F(Int, maxplatinglevel)                            \
    F(                                                                                                                     Text,                                                                                                                                                               mumbilinkcombackurl)\
    F(Int,                                                                                                                                                                secretweaponablelevel)\
    F(Int, secretweaponneedgold) F(Int, sixthsoulopenmainherolevel)                                             \
    F(                                                                                                      Int,                                                                                                                                                                timezoneoffsetsecs)\
    F(Int, heavenlyfuelrecoverysecs) F(Int, heavenlyruinsspinrune)                                              \
    F(                                                                                                                                        Int,                                                                                                                                                                dailyspinrunecnt)\
    F(Int, defaultmaxheavenlyfuel) F(Int, maxdivinebeaststrengthenlv)                                           \
    F(                                                                                                                                   Int,                                                                                                                                                                plunderruinsopenlv)\
    F(Int, plunderedruinsgolddownrate) F(Int, plundererbuffattackdia)                                           \
    F(                                                                                                                                       Int,                                                                                                                                                                socialrewardenable)\
    F(Int, maxpetstimulantlv)                                                                                   \
    F(                                                                                                                                            Int,                                                                                                                                                                highgraderebirthruby)\
    F(Int,                                                                                                                                                                fixedproprebirthruby)\
    F(Text,                                                                                                                                                               pelkcsurl)\
    F(Text,                                                                                                                                                               pelkfriendinviteurl)\
    F(Text,                                                                                                                                                               pelkfanpageurl)
    // clang-format on
    TABLE_RECORD(SETTING_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 1,
                                                   .typeName = "",
                                                   .fileName = "setting.xml",
                                                   .versionKey = "systemsettingver",
                                                   .listElement = "setting",
                                                   .rowElement = "setting",
                                                   .placement = tables::Placement::Single};
};
