// Every builder of the request classes against the request text written out by hand: command number,
// parameter keys, their order, their types and the form of "params".
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/state/ResultRecords.h"
#include "network/XBaseNetwork.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/commands/AchievementNetwork.h"
#include "network/commands/AirshipsNetwork.h"
#include "network/commands/CombatNetwork.h"
#include "network/commands/DeliveryNetwork.h"
#include "network/commands/EncyclopediaNetwork.h"
#include "network/commands/FriendNetwork.h"
#include "network/commands/GuildNetwork.h"
#include "network/commands/HeroNetwork.h"
#include "network/commands/ItemNetwork.h"
#include "network/commands/PayNetwork.h"
#include "network/commands/QuestNetwork.h"
#include "network/commands/UserEventNetwork.h"

namespace {

// One row of the table that the test at the end of the file walks through. A row pairs a call with
// the text that call must produce, so a builder is covered by adding a row and the test body stays
// untouched. Plain data with no constructor, so rows are written as brace lists in member order:
// name, build, commands.
struct RequestCase {
    // Shown in the failure messages of the test, and the only thing there that tells which row
    // failed. The rows start it with the command number, so a message such as "6010 explore wait"
    // can be searched for directly in the table. It points to a string literal and owns nothing.
    const char* name;
    // Holds the call without running it. The text depends on counters that the test resets just
    // before, so building must wait until then and cannot happen while the table is being filled.
    // The type takes no arguments and names no network class, which lets rows for different
    // classes sit in one vector.
    std::function<std::string()> build;
    // The envelope from "cmds" on, for the first command after a reset of the counters.
    const char* commands;
};

// Turns a lambda that needs a network object into one that needs nothing. Network must be spelled
// out at the call because no argument mentions it, while Build is deduced. The rows pass generic
// lambdas with an auto& parameter, so the class named here decides which builders the lambda can
// see; a builder that the class lacks fails to compile instead of failing at run time.
template <typename Network, typename Build>
std::function<std::string()> with(Build build) {
    // The capture is by value because the returned function lives on in the static table long
    // after the parameter of this call is gone; a reference would dangle. std::function also needs
    // a callable that can be copied, which the lambdas in the table are, since they capture
    // nothing.
    return [build] {
        // A new object for every invocation, so state kept inside a network object cannot leak
        // from one row into the next. Global state is not covered by this: the test resets the
        // counters itself, and a row that fills a global list has to empty it again. The class
        // must be default constructible to be used in the table.
        Network network;
        // The object is passed as a named variable because the auto& parameter of the rows cannot
        // bind to a temporary. Return types are deduced by value on both levels, so the text is
        // handed out as its own object before the network object is destroyed at the closing
        // brace.
        return build(network);
    };
}

// The table of all cases, grouped by network class. A command gets several rows where its text
// depends on the input. Command 1301 has five: store 1 puts the two strings in receipt and
// signature, store 2 in pi and signature, store 3 in txid and signdata, store 4 in n_receipt and
// n_signature, and store 9 leaves those keys empty. Command 8050 has two, without and with friends
// in the global list.
const std::vector<RequestCase>& requestCases() {
    // Built once, on the first call, and kept until the program ends. The expected texts are raw
    // literals, so quotes and backslashes stand exactly as sent: the search for Bo "B" in 7007
    // must come out with a backslash before each inner quote. The form of params differs by
    // command and must be copied as it is: null for 1009, an empty object for 1302, an array for
    // 5005, and no params key at all for 4027.
    static const std::vector<RequestCase> cases = {
        // Account and user data.
        {"1002 login", with<AccountsAndUserDataNetwork>([](auto& n) {
             // Members are named because a run of fourteen values, mostly strings, would be easy
             // to mix up. Designated initialisers must follow the declaration order of the struct,
             // and a member left out would silently take its default. The expected text also fixes
             // the types: type and oscode appear as bare numbers, while osver is the string "13"
             // in quotes although it looks like a number.
             return n.getRequestLoginParams({.type = 6,
                                             .oscode = 2,
                                             .osver = "13",
                                             .did = "dev-1",
                                             .dnm = "Pixel",
                                             .img = "i.png",
                                             .ptoken = "push",
                                             .appid = "app",
                                             .mumbiid = "m1",
                                             .mtoken = "mt",
                                             .devicekey = "dk",
                                             .deviceseq = "ds",
                                             .marketsrc = "AOS",
                                             .paycountry = "CN"});
         }),
         R"("cmds":[{"order":1,"cmd":1002,"params":{"type":6,"oscode":2,"osver":"13","did":"dev-1","dnm":"Pixel","img":"i.png","ptoken":"push","appid":"app","mumbiid":"m1","mtoken":"mt","devicekey":"dk","deviceseq":"ds","marketsrc":"AOS","paycountry":"CN"}}]})"},
        {"1005 facebook login",
         with<AccountsAndUserDataNetwork>([](auto& n) { return n.getRequestFacebookLogin("fb9", "tok"); }),
         R"("cmds":[{"order":1,"cmd":1005,"params":{"fbuserid":"fb9","accesstoken":"tok"}}]})"},
        {"1009 logout", with<AccountsAndUserDataNetwork>([](auto& n) { return n.getRequestLogout(); }),
         R"("cmds":[{"order":1,"cmd":1009,"params":null}]})"},
        {"1019 withdraw",
         with<AccountsAndUserDataNetwork>([](auto& n) { return n.getRequestUserIntegrationWithdraw(41, 3); }),
         R"("cmds":[{"order":1,"cmd":1019,"params":{"uno":41,"szid":3}}]})"},
        {"1100 create user",
         with<AccountsAndUserDataNetwork>([](auto& n) { return n.getRequestCreateUserData("Aria", 2, 1, 77); }),
         R"("cmds":[{"order":1,"cmd":1100,"params":{"name":"Aria","job":2,"sex":1,"runo":77}}]})"},
        {"1101 user data", with<AccountsAndUserDataNetwork>([](auto& n) { return n.getRequestUserDataRead(); }),
         R"("cmds":[{"order":1,"cmd":1101,"params":null}]})"},
        {"1105 own ruby", with<AccountsAndUserDataNetwork>([](auto& n) { return n.getRequestOwnRubyInfo(); }),
         R"("cmds":[{"order":1,"cmd":1105,"params":null}]})"},
        {"1201 open chest", with<AccountsAndUserDataNetwork>([](auto& n) { return n.getRequestOpenChest(); }),
         R"("cmds":[{"order":1,"cmd":1201,"params":null}]})"},
        {"1202 buy potion", with<AccountsAndUserDataNetwork>([](auto& n) { return n.getRequestBuyPotion(); }),
         R"("cmds":[{"order":1,"cmd":1202,"params":null}]})"},
        {"1203 kingdom fund", with<AccountsAndUserDataNetwork>([](auto& n) { return n.getRequestTakeKingdomFund(); }),
         R"("cmds":[{"order":1,"cmd":1203,"params":null}]})"},
        {"1204 bless", with<AccountsAndUserDataNetwork>([](auto& n) { return n.getRequestBuyBless(3, 2); }),
         R"("cmds":[{"order":1,"cmd":1204,"params":{"bt":3,"bg":2}}]})"},
        {"1205 kingdom potion",
         with<AccountsAndUserDataNetwork>([](auto& n) { return n.getRequestTakeKingdomPotion(); }),
         R"("cmds":[{"order":1,"cmd":1205,"params":null}]})"},
        {"1206 strengthen recovery",
         with<AccountsAndUserDataNetwork>([](auto& n) { return n.getRequestStrengthRecovery(); }),
         R"("cmds":[{"order":1,"cmd":1206,"params":null}]})"},
        {"1207 boss dungeon reset",
         with<AccountsAndUserDataNetwork>([](auto& n) { return n.getRequestInitBossDungeon(1305); }),
         R"("cmds":[{"order":1,"cmd":1207,"params":{"dn":1305}}]})"},
        {"1209 dia for ruby",
         with<AccountsAndUserDataNetwork>([](auto& n) { return n.getRequestBuyDiaForRuby(50, 7); }),
         R"("cmds":[{"order":1,"cmd":1209,"params":{"rb":50,"dia":7}}]})"},
        {"8025 take gift", with<AccountsAndUserDataNetwork>([](auto& n) {
             // Five different numbers, so two swapped fields would show in the text. They map in
             // order: giftNo 1 to gn, giftType 2 to gt, primaryNo 3 to pn, count 4 to cnt and
             // ownItemNo 5 to on. The event reward 8022 carries similar members under other keys,
             // so the two texts are not interchangeable.
             return n.getRequestTakeGift({.giftNo = 1, .giftType = 2, .primaryNo = 3, .count = 4, .ownItemNo = 5});
         }),
         R"("cmds":[{"order":1,"cmd":8025,"params":{"gn":1,"gt":2,"pn":3,"cnt":4,"on":5}}]})"},

        // Pay.
        {"1301 store 1", with<PayNetwork>([](auto& n) { return n.getRequestPayData(1, "KR", "R", "S", 0, 0); }),
         R"("cmds":[{"order":1,"cmd":1301,"params":{"storecode":1,"paycountry":"KR","lt":0,"ln":0,"receipt":"R","pi":"","signature":"","txid":"","signdata":"","n_receipt":"","n_signature":""}}]})"},
        {"1301 store 2", with<PayNetwork>([](auto& n) { return n.getRequestPayData(2, "CN", "A", "B", 3, 4); }),
         R"("cmds":[{"order":1,"cmd":1301,"params":{"storecode":2,"paycountry":"CN","lt":3,"ln":4,"receipt":"","pi":"A","signature":"B","txid":"","signdata":"","n_receipt":"","n_signature":""}}]})"},
        {"1301 store 3", with<PayNetwork>([](auto& n) { return n.getRequestPayData(3, "JP", "T", "D", 0, 0); }),
         R"("cmds":[{"order":1,"cmd":1301,"params":{"storecode":3,"paycountry":"JP","lt":0,"ln":0,"receipt":"","pi":"","signature":"","txid":"T","signdata":"D","n_receipt":"","n_signature":""}}]})"},
        {"1301 store 4", with<PayNetwork>([](auto& n) { return n.getRequestPayData(4, "US", "NR", "NS", 0, 0); }),
         R"("cmds":[{"order":1,"cmd":1301,"params":{"storecode":4,"paycountry":"US","lt":0,"ln":0,"receipt":"","pi":"","signature":"","txid":"","signdata":"","n_receipt":"NR","n_signature":"NS"}}]})"},
        {"1301 other store", with<PayNetwork>([](auto& n) { return n.getRequestPayData(9, "US", "X", "Y", 0, 0); }),
         R"("cmds":[{"order":1,"cmd":1301,"params":{"storecode":9,"paycountry":"US","lt":0,"ln":0,"receipt":"","pi":"","signature":"","txid":"","signdata":"","n_receipt":"","n_signature":""}}]})"},
        {"1302 pay event", with<PayNetwork>([](auto& n) { return n.getRequestPayEventData(); }),
         R"("cmds":[{"order":1,"cmd":1302,"params":{}}]})"},

        // Quests, mail, encyclopedia and achievements.
        {"3002 accept quest", with<QuestNetwork>([](auto& n) { return n.getRequestConsentQuestData(301); }),
         R"("cmds":[{"order":1,"cmd":3002,"params":{"qn":301}}]})"},
        {"3003 complete quest",
         with<QuestNetwork>([](auto& n) { return n.getRequestCompleteQuestData(301, 11, 12, 13); }),
         R"("cmds":[{"order":1,"cmd":3003,"params":{"qn":301,"on1":11,"on2":12,"on3":13}}]})"},
        {"3004 force quest", with<QuestNetwork>([](auto& n) { return n.getRequestCompleteQuest(302); }),
         R"("cmds":[{"order":1,"cmd":3004,"params":{"qn":302}}]})"},
        {"8080 mail list", with<DeliveryNetwork>([](auto& n) { return n.getRequestItemDeliveryList(); }),
         R"("cmds":[{"order":1,"cmd":8080,"params":{}}]})"},
        {"8081 mail receive", with<DeliveryNetwork>([](auto& n) { return n.getRequestItemDeliveryItemReceive("k-9"); }),
         R"("cmds":[{"order":1,"cmd":8081,"params":{"rk":"k-9"}}]})"},
        {"8013 encyclopedia", with<EncyclopediaNetwork>([](auto& n) { return n.getRequestEncyclopediaData(4, 900); }),
         R"("cmds":[{"order":1,"cmd":8013,"params":{"eqlv":4,"on":900}}]})"},
        {"8011 achievements", with<AchievementNetwork>([](auto& n) { return n.getRequestAchievementListData(); }),
         R"("cmds":[{"order":1,"cmd":8011,"params":null}]})"},
        {"8012 achievement reward", with<AchievementNetwork>([](auto& n) {
             // Two gifts, each a type with a count, are flattened into numbered keys instead of a
             // nested list: giftType1 3 and count1 4 become gt1 and cnt1, giftType2 5 and count2 6
             // become gt2 and cnt2. The pairs stay together in the text, with type 1 as at and
             // level 2 as lv in front of them.
             return n.getRequestAchievementRewardData(
                 {.type = 1, .level = 2, .giftType1 = 3, .count1 = 4, .giftType2 = 5, .count2 = 6});
         }),
         R"("cmds":[{"order":1,"cmd":8012,"params":{"at":1,"lv":2,"gt1":3,"cnt1":4,"gt2":5,"cnt2":6}}]})"},

        // Friends.
        {"7001 friendship by id", with<FriendNetwork>([](auto& n) { return n.getRequestMumbiFriendship("mb7"); }),
         R"("cmds":[{"order":1,"cmd":7001,"params":{"mbid":"mb7"}}]})"},
        {"7101 friendship by number", with<FriendNetwork>([](auto& n) { return n.getRequestDeviceFriendship(44); }),
         R"("cmds":[{"order":1,"cmd":7101,"params":{"uno":44}}]})"},
        {"7003 confirm", with<FriendNetwork>([](auto& n) { return n.getRequestFriendshipConfirm(45); }),
         R"("cmds":[{"order":1,"cmd":7003,"params":{"uno":45}}]})"},
        {"7005 delete", with<FriendNetwork>([](auto& n) { return n.getRequestFriendDelete(46); }),
         R"("cmds":[{"order":1,"cmd":7005,"params":{"uno":46}}]})"},
        {"7006 friend list", with<FriendNetwork>([](auto& n) { return n.getRequestFriendShipData(1); }),
         R"("cmds":[{"order":1,"cmd":7006,"params":{"clean":1}}]})"},
        {"7007 search", with<FriendNetwork>([](auto& n) { return n.getRequestFriendSearch("Bo \"B\""); }),
         R"("cmds":[{"order":1,"cmd":7007,"params":{"scn":"Bo \"B\""}}]})"},
        {"7011 recommendations", with<FriendNetwork>([](auto& n) { return n.getRequestRecommandList(); }),
         R"("cmds":[{"order":1,"cmd":7011,"params":null}]})"},
        {"7012 give gift", with<FriendNetwork>([](auto& n) { return n.getRequestGiftEnergy(47); }),
         R"("cmds":[{"order":1,"cmd":7012,"params":{"uno":47}}]})"},
        {"7013 take gift", with<FriendNetwork>([](auto& n) { return n.getRequestReceiveEnergy(48); }),
         R"("cmds":[{"order":1,"cmd":7013,"params":{"uno":48}}]})"},
        {"1104 interception", with<FriendNetwork>([](auto& n) { return n.getRequestInterception(1); }),
         R"("cmds":[{"order":1,"cmd":1104,"params":{"blfs":1}}]})"},
        {"7014 random candidates", with<FriendNetwork>([](auto& n) { return n.getRequestRandFriendList(10); }),
         R"("cmds":[{"order":1,"cmd":7014,"params":{"cnt":10}}]})"},

        {"7008 invite", with<FriendNetwork>([](auto& n) { return n.getRequestMumbiFriendInvite("m1,m2,"); }),
         R"("cmds":[{"order":1,"cmd":7008,"params":{"mbid":"m1,m2,"}}]})"},
        {"7009 invite list", with<FriendNetwork>([](auto& n) { return n.getRequestMumbiFriendInviteList(); }),
         R"("cmds":[{"order":1,"cmd":7009,"params":null}]})"},

        // User events.
        {"8021 events", with<UserEventNetwork>([](auto& n) { return n.getRequestUserEventListData(); }),
         R"("cmds":[{"order":1,"cmd":8021,"params":null}]})"},
        {"8022 event reward", with<UserEventNetwork>([](auto& n) {
             // Close to the gift of command 8025, but here the middle keys have an r in front:
             // giftType 2 is rgt, primaryNo 3 is rpn and count 4 is rcnt. The first key is evn
             // with the event number 81, and ownItemNo 5 keeps the plain key on.
             return n.getRequestUserEventRewardData(
                 {.eventNo = 81, .giftType = 2, .primaryNo = 3, .count = 4, .ownItemNo = 5});
         }),
         R"("cmds":[{"order":1,"cmd":8022,"params":{"evn":81,"rgt":2,"rpn":3,"rcnt":4,"on":5}}]})"},
        {"8027 join event", with<UserEventNetwork>([](auto& n) { return n.getRequestUserEventParticipation(82); }),
         R"("cmds":[{"order":1,"cmd":8027,"params":{"evn":82}}]})"},
        {"8024 review reward", with<UserEventNetwork>([](auto& n) { return n.getRequestReviewEventRewardData(); }),
         R"("cmds":[{"order":1,"cmd":8024,"params":null}]})"},
        {"8023 coupon", with<UserEventNetwork>([](auto& n) { return n.getRequestUseCoupon("0042"); }),
         R"("cmds":[{"order":1,"cmd":8023,"params":{"cpno":"0042"}}]})"},
        {"8026 external coupon", with<UserEventNetwork>([](auto& n) { return n.getRequestExternalCoupon(83); }),
         R"("cmds":[{"order":1,"cmd":8026,"params":{"evn":83}}]})"},
        {"8031 gamble state", with<UserEventNetwork>([](auto& n) { return n.getRequestGambleData(1, 2, 30); }),
         R"("cmds":[{"order":1,"cmd":8031,"params":{"refresh":1,"rct":2,"rcp":30}}]})"},
        {"8032 dice", with<UserEventNetwork>([](auto& n) { return n.getRequestGambleDice(3, 40, 1); }),
         R"("cmds":[{"order":1,"cmd":8032,"params":{"dct":3,"dcp":40,"lk":1}}]})"},
        {"8033 gamble reward", with<UserEventNetwork>([](auto& n) { return n.getRequestGamebleReward(5); }),
         R"("cmds":[{"order":1,"cmd":8033,"params":{"curidx":5}}]})"},
        {"8040 guild market", with<UserEventNetwork>([](auto& n) {
             // The text holds two keys called order. The one beside cmd belongs to the envelope
             // and is 1 because the counter was just reset; the one inside params is the value
             // given here. Using 9 keeps them apart, so a builder that mixed them up would fail.
             // The other members go to gt, pn, cnt and on, and doubled 1 becomes db.
             return n.getRequestBuyGuildMarketItem(
                 {.order = 9, .giftType = 1, .primaryNo = 2, .count = 3, .ownItemNo = 4, .doubled = 1});
         }),
         R"("cmds":[{"order":1,"cmd":8040,"params":{"order":9,"gt":1,"pn":2,"cnt":3,"on":4,"db":1}}]})"},
        {"8050 friend return status", with<UserEventNetwork>([](auto& n) { return n.getRequestFriendReturnStatus(); }),
         R"("cmds":[{"order":1,"cmd":8050,"params":{"fl":[]}}]})"},
        {"8050 friend return ids", with<UserEventNetwork>([](auto& n) {
             // This builder takes its input from a global list and not from arguments, so the row
             // has to fill the list before the call. The network object already exists at this
             // point, which means the ids must be read during the call and not in the constructor.
             // Only the id is set, since the expected fl array holds nothing but ids, in list
             // order: a1, then b2.
             ex_AppFriendArray = {{.id = "a1"}, {.id = "b2"}};
             // The text is kept in a local because the list must still be full while it is built
             // and be emptied before the row returns. Returning the call directly would leave no
             // place for the clean-up.
             std::string text = n.getRequestFriendReturnStatus();
             // Puts the list back to empty for whatever runs next in this process. The row before
             // this one expects "fl":[], so with the ids left behind it would fail on a second
             // pass, for example when the test is run with repetition.
             ex_AppFriendArray.clear();
             return text;
         }),
         R"("cmds":[{"order":1,"cmd":8050,"params":{"fl":["a1","b2"]}}]})"},
        {"8051 call back", with<UserEventNetwork>([](auto& n) { return n.getRequestFriendReturn("auth7"); }),
         R"("cmds":[{"order":1,"cmd":8051,"params":{"frauthid":"auth7"}}]})"},
        {"8053 reward chest", with<UserEventNetwork>([](auto& n) { return n.getRequestRateReward(20); }),
         R"("cmds":[{"order":1,"cmd":8053,"params":{"rb":20}}]})"},
        {"8058 lucky box", with<UserEventNetwork>([](auto& n) { return n.getRequestBuyLuckyBox(3, 100); }),
         R"("cmds":[{"order":1,"cmd":8058,"params":{"ver":3,"rb":100}}]})"},
        {"8060 rune spin", with<UserEventNetwork>([](auto& n) { return n.getRequestHeavenRuneSpineRune(0); }),
         R"("cmds":[{"order":1,"cmd":8060,"params":{"rb":0}}]})"},
        {"8061 rune reward", with<UserEventNetwork>([](auto& n) { return n.getRequestSpinRuneReward(3); }),
         R"("cmds":[{"order":1,"cmd":8061,"params":{"src":3}}]})"},

        // Combat.
        {"2001 dungeon", with<CombatNetwork>([](auto& n) {
             // dungeonNo 9 goes to dn, multiple 4 to m, and the three quest numbers 1, 2 and 3 to
             // qn1, qn2 and qn3. The quests are separate keys, not an array, so their number is
             // fixed at three.
             return n.getRequestCombatData({.dungeonNo = 9, .multiple = 4, .quest1 = 1, .quest2 = 2, .quest3 = 3});
         }),
         R"("cmds":[{"order":1,"cmd":2001,"params":{"dn":9,"m":4,"qn1":1,"qn2":2,"qn3":3}}]})"},
        {"2002 arena list", with<CombatNetwork>([](auto& n) { return n.getRequestStadiumVsList(1); }),
         R"("cmds":[{"order":1,"cmd":2002,"params":{"refresh":1}}]})"},
        {"2003 arena battle", with<CombatNetwork>([](auto& n) { return n.getRequestStadiumChallenge(31); }),
         R"("cmds":[{"order":1,"cmd":2003,"params":{"uno":31}}]})"},
        {"2004 army training battle", with<CombatNetwork>([](auto& n) { return n.getRequestArmyTrainCombat(32); }),
         R"("cmds":[{"order":1,"cmd":2004,"params":{"uno":32}}]})"},
        {"2005 army training", with<CombatNetwork>([](auto& n) { return n.getRequestArmyTrainTrain(33); }),
         R"("cmds":[{"order":1,"cmd":2005,"params":{"uno":33}}]})"},
        {"2006 plunder targets", with<CombatNetwork>([](auto& n) { return n.getRequestPlunderTargetList(0); }),
         R"("cmds":[{"order":1,"cmd":2006,"params":{"refresh":0}}]})"},
        {"2007 plunder", with<CombatNetwork>([](auto& n) { return n.getRequestPlunder(2, 34); }),
         R"("cmds":[{"order":1,"cmd":2007,"params":{"idx":2,"uno":34}}]})"},
        {"2008 revenge", with<CombatNetwork>([](auto& n) { return n.getRequestPlunderRevenge(501); }),
         R"("cmds":[{"order":1,"cmd":2008,"params":{"pdn":501}}]})"},
        {"2009 arena tickets", with<CombatNetwork>([](auto& n) { return n.getRequestChallenGetTicketRuby(15); }),
         R"("cmds":[{"order":1,"cmd":2009,"params":{"rb":15}}]})"},
        {"2010 hero figures", with<CombatNetwork>([](auto& n) { return n.getRequestCombatantData(); }),
         R"("cmds":[{"order":1,"cmd":2010,"params":{"uno":0}}]})"},
        {"2011 delete defense", with<CombatNetwork>([](auto& n) { return n.getRequestDeletePlunderDefense(502); }),
         R"("cmds":[{"order":1,"cmd":2011,"params":{"pdn":502}}]})"},
        {"2012 arena ranking", with<CombatNetwork>([](auto& n) { return n.getRequestStadiumRankingList(11, 20); }),
         R"("cmds":[{"order":1,"cmd":2012,"params":{"startrk":11,"limit":20}}]})"},
        {"2013 training refresh", with<CombatNetwork>([](auto& n) { return n.getRequestDiTraingRefresh(); }),
         R"("cmds":[{"order":1,"cmd":2013,"params":null}]})"},
        {"2014 training ticket", with<CombatNetwork>([](auto& n) { return n.getRequestBuyTrainingTicket(); }),
         R"("cmds":[{"order":1,"cmd":2014,"params":null}]})"},
        {"2021 invasion status", with<CombatNetwork>([](auto& n) { return n.getRequestGetInvasionData(1); }),
         R"("cmds":[{"order":1,"cmd":2021,"params":{"refresh":1}}]})"},
        {"2022 invasion wait", with<CombatNetwork>([](auto& n) { return n.getRequestResetInvasionWaitTime(2, 60); }),
         R"("cmds":[{"order":1,"cmd":2022,"params":{"buytype":2,"price":60}}]})"},
        {"2023 invasion battle", with<CombatNetwork>([](auto& n) { return n.getRequestDefenseInvasion(3, 1); }),
         R"("cmds":[{"order":1,"cmd":2023,"params":{"army":3,"usedia":1}}]})"},
        {"2024 invasion reward", with<CombatNetwork>([](auto& n) { return n.getRequestDefenseInvasionReward(); }),
         R"("cmds":[{"order":1,"cmd":2024,"params":null}]})"},
        {"2025 quick clear", with<CombatNetwork>([](auto& n) {
             // The same members and values as for command 2001, and the same params text; only the
             // command number 2025 differs. A change to the shared keys therefore has to be made
             // in both expected texts, while a mix-up of the two commands is caught by the number
             // alone.
             return n.getRequestFastRaidDungeon({.dungeonNo = 9, .multiple = 4, .quest1 = 1, .quest2 = 2, .quest3 = 3});
         }),
         R"("cmds":[{"order":1,"cmd":2025,"params":{"dn":9,"m":4,"qn1":1,"qn2":2,"qn3":3}}]})"},
        {"2031 cave battle", with<CombatNetwork>([](auto& n) { return n.getRaidUnderDungeon(10101); }),
         R"("cmds":[{"order":1,"cmd":2031,"params":{"dn":10101}}]})"},
        {"2032 cave harvest", with<CombatNetwork>([](auto& n) { return n.getHarvestUnderDungeon(10102); }),
         R"("cmds":[{"order":1,"cmd":2032,"params":{"dn":10102}}]})"},
        {"2033 cave reset", with<CombatNetwork>([](auto& n) { return n.getInitUnderDungeon(2, 30); }),
         R"("cmds":[{"order":1,"cmd":2033,"params":{"trydcnt":2,"rb":30}}]})"},
        {"2034 cave quick clear", with<CombatNetwork>([](auto& n) { return n.getRapidBreakDungeon(); }),
         R"("cmds":[{"order":1,"cmd":2034,"params":null}]})"},
        {"2035 tower battle", with<CombatNetwork>([](auto& n) { return n.getRaidTowerDungeon(20101); }),
         R"("cmds":[{"order":1,"cmd":2035,"params":{"dn":20101}}]})"},
        {"2036 tower harvest", with<CombatNetwork>([](auto& n) { return n.getHarvestTowerDungeon(20102); }),
         R"("cmds":[{"order":1,"cmd":2036,"params":{"dn":20102}}]})"},
        {"2037 tower reset", with<CombatNetwork>([](auto& n) { return n.getInitTowerDungeon(1, 25); }),
         R"("cmds":[{"order":1,"cmd":2037,"params":{"trydcnt":1,"rb":25}}]})"},
        {"2038 tower quick clear", with<CombatNetwork>([](auto& n) { return n.getTowerRapidBreakDungeon(); }),
         R"("cmds":[{"order":1,"cmd":2038,"params":null}]})"},
        {"2040 boss status", with<CombatNetwork>([](auto& n) { return n.getRequestGuildBossStatusData(); }),
         R"("cmds":[{"order":1,"cmd":2040,"params":{}}]})"},
        {"2041 boss raid", with<CombatNetwork>([](auto& n) { return n.getRequestGuildBossRaidData(5); }),
         R"("cmds":[{"order":1,"cmd":2041,"params":{"bosslv":5}}]})"},
        {"2042 boss reward", with<CombatNetwork>([](auto& n) { return n.getRequestGuildBossRewardData(); }),
         R"("cmds":[{"order":1,"cmd":2042,"params":{}}]})"},
        {"2043 boss clear reward", with<CombatNetwork>([](auto& n) { return n.getRequestGuildBossClearRewardData(); }),
         R"("cmds":[{"order":1,"cmd":2043,"params":{}}]})"},
        {"2050 gate keepers", with<CombatNetwork>([](auto& n) { return n.getRequestGuildKepperData(); }),
         R"("cmds":[{"order":1,"cmd":2050,"params":{}}]})"},
        {"2051 war status", with<CombatNetwork>([](auto& n) { return n.getRequestGuildWarStatusData(); }),
         R"("cmds":[{"order":1,"cmd":2051,"params":{}}]})"},
        {"2052 war battle", with<CombatNetwork>([](auto& n) { return n.getRequestGuildWarCombatData(2, 1, 50); }),
         R"("cmds":[{"order":1,"cmd":2052,"params":{"gate":2,"at":1,"crb":50}}]})"},
        {"2053 war log", with<CombatNetwork>([](auto& n) { return n.getRequestGuildWarLogData(); }),
         R"("cmds":[{"order":1,"cmd":2053,"params":null}]})"},
        {"2061 retake ruin", with<CombatNetwork>([](auto& n) { return n.getRequestPlunderAttack(3, 1); }),
         R"("cmds":[{"order":1,"cmd":2061,"params":{"rn":3,"at":1}}]})"},
        {"2062 help ruin", with<CombatNetwork>([](auto& n) { return n.getRequestHelpPlundererAttack(35, 4, 2); }),
         R"("cmds":[{"order":1,"cmd":2062,"params":{"uno":35,"rn":4,"at":2}}]})"},
        {"2063 plunder ruin", with<CombatNetwork>([](auto& n) {
             // The struct holds two numbers that are easy to confuse, the plunder slot and the
             // ruin of the target. Slot 1 must come out as prn and ruin 5 as trn, with the target
             // user 36 between them as tuno. Attack type 3 is at, the key that the other ruin
             // battles use as well.
             return n.getRequestRuinsPlunder(
                 {.plunderSlot = 1, .targetUserNo = 36, .targetRuinNo = 5, .attackType = 3});
         }),
         R"("cmds":[{"order":1,"cmd":2063,"params":{"prn":1,"tuno":36,"trn":5,"at":3}}]})"},
        {"2064 retake heaven ruin", with<CombatNetwork>([](auto& n) { return n.getRequestHeavenPlunderAttack(6, 1); }),
         R"("cmds":[{"order":1,"cmd":2064,"params":{"rn":6,"at":1}}]})"},
        {"2065 help heaven ruin",
         with<CombatNetwork>([](auto& n) { return n.getRequestHeavenHelpPlundererAttack(37, 7, 2); }),
         R"("cmds":[{"order":1,"cmd":2065,"params":{"uno":37,"rn":7,"at":2}}]})"},
        {"2066 plunder heaven ruin", with<CombatNetwork>([](auto& n) {
             // The heaven variant takes the same members but writes two of them under other keys:
             // the slot is phrn instead of prn, and the target ruin is thrn instead of trn. tuno
             // and at are unchanged. Copying the text of command 2063 and changing only the number
             // would be wrong here.
             return n.getRequestHeavenRuinsPlunder(
                 {.plunderSlot = 2, .targetUserNo = 38, .targetRuinNo = 8, .attackType = 3});
         }),
         R"("cmds":[{"order":1,"cmd":2066,"params":{"phrn":2,"tuno":38,"thrn":8,"at":3}}]})"},

        // Airships and ruins.
        {"6001 open ruin", with<AirshipsNetwork>([](auto& n) { return n.getRequestOpenRuins(3, 10); }),
         R"("cmds":[{"order":1,"cmd":6001,"params":{"rn":3,"rb":10}}]})"},
        {"6002 upgrade ruin", with<AirshipsNetwork>([](auto& n) { return n.getRequestRuinsUpgrade(3, 4, 11); }),
         R"("cmds":[{"order":1,"cmd":6002,"params":{"rn":3,"lv":4,"rb":11}}]})"},
        {"6003 upgrade airship", with<AirshipsNetwork>([](auto& n) { return n.getRequestAirshipsUpgrade(5, 12); }),
         R"("cmds":[{"order":1,"cmd":6003,"params":{"lv":5,"rb":12}}]})"},
        {"6004 explore", with<AirshipsNetwork>([](auto& n) {
             // Some keys do not follow from the member names: grade 2 is sent as ed and
             // withoutFuel 1 as fnu. The price is written even when it is zero, so ruby 0 still
             // gives "rb":0. Unlike this command, the heaven exploration 6022 sends only the ruin
             // number.
             return n.getRequestExploreRuins({.heroNo = 5, .ruinNo = 3, .grade = 2, .ruby = 0, .withoutFuel = 1});
         }),
         R"("cmds":[{"order":1,"cmd":6004,"params":{"hn":5,"rn":3,"ed":2,"rb":0,"fnu":1}}]})"},
        {"6007 remodel", with<AirshipsNetwork>([](auto& n) { return n.getRequestAirshipsRemodel(2, 13); }),
         R"("cmds":[{"order":1,"cmd":6007,"params":{"rlv":2,"rb":13}}]})"},
        {"6008 convoy start", with<AirshipsNetwork>([](auto& n) { return n.getRequestConvoyStart(); }),
         R"("cmds":[{"order":1,"cmd":6008,"params":null}]})"},
        {"6009 convoy finish", with<AirshipsNetwork>([](auto& n) { return n.getRequestConvoyFinish(); }),
         R"("cmds":[{"order":1,"cmd":6009,"params":null}]})"},
        {"6010 explore wait", with<AirshipsNetwork>([](auto& n) { return n.getRequestReExploreTimeInit(4, 14); }),
         R"("cmds":[{"order":1,"cmd":6010,"params":{"rn":4,"rb":14}}]})"},
        {"6011 fuel", with<AirshipsNetwork>([](auto& n) { return n.getRequestAirshipFuelBuy(15); }),
         R"("cmds":[{"order":1,"cmd":6011,"params":{"rb":15}}]})"},
        {"6020 open heaven ruin", with<AirshipsNetwork>([](auto& n) { return n.getRequestOpenHeavenRuins(1, 16); }),
         R"("cmds":[{"order":1,"cmd":6020,"params":{"rn":1,"rb":16}}]})"},
        {"6021 upgrade heaven ruin",
         with<AirshipsNetwork>([](auto& n) { return n.getRequestHeavenRuinsUpgrade(2, 3, 17); }),
         R"("cmds":[{"order":1,"cmd":6021,"params":{"rn":2,"lv":3,"rb":17}}]})"},
        {"6022 heaven explore", with<AirshipsNetwork>([](auto& n) { return n.getRequestHeavenExploreRuins(8); }),
         R"("cmds":[{"order":1,"cmd":6022,"params":{"rn":8}}]})"},
        {"6023 heaven fuel", with<AirshipsNetwork>([](auto& n) { return n.getRequestHeavenFuelBuy(18); }),
         R"("cmds":[{"order":1,"cmd":6023,"params":{"rb":18}}]})"},
        {"6031 ruin list", with<AirshipsNetwork>([](auto& n) { return n.getRequestRuinList(3, -1, 2); }),
         R"("cmds":[{"order":1,"cmd":6031,"params":{"rdt":3,"uno":-1,"prn":2}}]})"},
        {"6032 plunder slots", with<AirshipsNetwork>([](auto& n) { return n.getRequestPlunderRuinInfoList(); }),
         R"("cmds":[{"order":1,"cmd":6032,"params":null}]})"},
        {"6034 help list", with<AirshipsNetwork>([](auto& n) { return n.getRequestRuinHelpList(); }),
         R"("cmds":[{"order":1,"cmd":6034,"params":null}]})"},
        {"6035 heaven ruin list", with<AirshipsNetwork>([](auto& n) { return n.getRequestHeavenRuinList(2, 39, -1); }),
         R"("cmds":[{"order":1,"cmd":6035,"params":{"hrdt":2,"uno":39,"phrn":-1}}]})"},
        {"6036 heaven plunder slots",
         with<AirshipsNetwork>([](auto& n) { return n.getRequestHeavenPlunderRuinInfoList(); }),
         R"("cmds":[{"order":1,"cmd":6036,"params":null}]})"},
        {"6038 heaven help list", with<AirshipsNetwork>([](auto& n) { return n.getRequestHeavenRuinHelpList(); }),
         R"("cmds":[{"order":1,"cmd":6038,"params":null}]})"},
        {"8071 plunder reward", with<AirshipsNetwork>([](auto& n) { return n.getRequestPlunderRuinReward(2); }),
         R"("cmds":[{"order":1,"cmd":8071,"params":{"prn":2}}]})"},
        {"8072 heaven plunder reward",
         with<AirshipsNetwork>([](auto& n) { return n.getRequestHeavenPlunderRuinReward(3); }),
         R"("cmds":[{"order":1,"cmd":8072,"params":{"phrn":3}}]})"},

        // Guild.
        {"9001 guild list", with<GuildNetwork>([](auto& n) { return n.getRequestGuildListOrSearch("", 1, 8, 4, 0); }),
         R"("cmds":[{"order":1,"cmd":9001,"params":{"gnm":"","sorttype":1,"offset":8,"limit":4,"asc":0}}]})"},
        {"9002 guild info", with<GuildNetwork>([](auto& n) { return n.getRequestGuildInfo(70); }),
         R"("cmds":[{"order":1,"cmd":9002,"params":{"gno":70}}]})"},
        {"9003 members", with<GuildNetwork>([](auto& n) { return n.getRequestGuildMemberList(70, 2); }),
         R"("cmds":[{"order":1,"cmd":9003,"params":{"gno":70,"ltype":2}}]})"},
        {"9004 role", with<GuildNetwork>([](auto& n) { return n.getRequestGuildRoleState(); }),
         R"("cmds":[{"order":1,"cmd":9004,"params":null}]})"},
        {"9010 found guild", with<GuildNetwork>([](auto& n) { return n.getRequestGuildCreate("Owls", 50000); }),
         R"("cmds":[{"order":1,"cmd":9010,"params":{"gnm":"Owls","gd":50000}}]})"},
        {"9011 approve", with<GuildNetwork>([](auto& n) { return n.getRequestGuildSignUpYes(71); }),
         R"("cmds":[{"order":1,"cmd":9011,"params":{"uno":71}}]})"},
        {"9012 refuse", with<GuildNetwork>([](auto& n) { return n.getRequestGuildSignUpNo(72); }),
         R"("cmds":[{"order":1,"cmd":9012,"params":{"uno":72}}]})"},
        {"9013 role change", with<GuildNetwork>([](auto& n) { return n.getRequestGuildMemberRoleChange(73, 2); }),
         R"("cmds":[{"order":1,"cmd":9013,"params":{"uno":73,"role":2}}]})"},
        {"9016 expel", with<GuildNetwork>([](auto& n) { return n.getRequestGuildExpulsion(74); }),
         R"("cmds":[{"order":1,"cmd":9016,"params":{"uno":74}}]})"},
        {"9030 apply", with<GuildNetwork>([](auto& n) { return n.getRequestGuildSignUp(75); }),
         R"("cmds":[{"order":1,"cmd":9030,"params":{"gno":75}}]})"},
        {"9031 cancel application", with<GuildNetwork>([](auto& n) { return n.getRequestGuildSignUpCancel(); }),
         R"("cmds":[{"order":1,"cmd":9031,"params":{}}]})"},
        {"9032 leave", with<GuildNetwork>([](auto& n) { return n.getRequestGuildWithDraw(); }),
         R"("cmds":[{"order":1,"cmd":9032,"params":{}}]})"},
        {"9033 board", with<GuildNetwork>([](auto& n) { return n.getRequestGuildBoardList(); }),
         R"("cmds":[{"order":1,"cmd":9033,"params":{}}]})"},
        {"9034 board write", with<GuildNetwork>([](auto& n) { return n.getRequestGuildBoardWrite("hi all", 12); }),
         R"("cmds":[{"order":1,"cmd":9034,"params":{"cmt":"hi all","lrcn":12}}]})"},
        {"9035 remuneration", with<GuildNetwork>([](auto& n) { return n.getRequestRemuneration(); }),
         R"("cmds":[{"order":1,"cmd":9035,"params":null}]})"},

        // Heroes, pets and divine beasts.
        {"5003 hire", with<HeroNetwork>([](auto& n) { return n.getRequestHireHero(105); }),
         R"("cmds":[{"order":1,"cmd":5003,"params":{"hn":105}}]})"},
        {"5004 dismiss", with<HeroNetwork>([](auto& n) { return n.getRequestFireHero(106); }),
         R"("cmds":[{"order":1,"cmd":5004,"params":{"hn":106}}]})"},
        {"5005 formation", with<HeroNetwork>([](auto& n) {
             // The one row whose params is an array and not an object, so position alone gives the
             // values their meaning. The nine numbers in braces come first and the separate
             // argument 110 is appended as the tenth element. Zeros must be written out: dropping
             // them would move 103 and 109 to other positions.
             return n.getRequestSetFormation({1, 0, 103, 0, 0, 0, 0, 0, 109}, 110);
         }),
         R"("cmds":[{"order":1,"cmd":5005,"params":[1,0,103,0,0,0,0,0,109,110]}]})"},
        {"5006 army skill", with<HeroNetwork>([](auto& n) { return n.getRequestTrainingTactics(4); }),
         R"("cmds":[{"order":1,"cmd":5006,"params":{"tn":4}}]})"},
        {"5007 other heroes", with<HeroNetwork>([](auto& n) { return n.getRequestFriendOwnHeroList(40); }),
         R"("cmds":[{"order":1,"cmd":5007,"params":{"uno":40}}]})"},
        {"5008 teach", with<HeroNetwork>([](auto& n) { return n.getRequestHeroTeach(101, 102, 3); }),
         R"("cmds":[{"order":1,"cmd":5008,"params":{"thn":101,"shn":102,"tt":3}}]})"},
        {"5009 hidden slot", with<HeroNetwork>([](auto& n) { return n.getRequestOpenSecretWeapon(); }),
         R"("cmds":[{"order":1,"cmd":5009,"params":null}]})"},
        {"5021 equip pet", with<HeroNetwork>([](auto& n) { return n.getRequestEquipPet(100201); }),
         R"("cmds":[{"order":1,"cmd":5021,"params":{"opn":100201}}]})"},
        {"5022 upbring pet", with<HeroNetwork>([](auto& n) { return n.getRequestPromotePet(100201, 1, 500, 0); }),
         R"("cmds":[{"order":1,"cmd":5022,"params":{"opn":100201,"ptype":1,"gd":500,"rb":0}}]})"},
        {"5023 synthesise", with<HeroNetwork>([](auto& n) { return n.getRequestCreatePet(100201, 100302); }),
         R"("cmds":[{"order":1,"cmd":5023,"params":{"mainopn":100201,"subopn":100302}}]})"},
        {"5024 build up", with<HeroNetwork>([](auto& n) { return n.getRequestBuildupPet(100201, 100303); }),
         R"("cmds":[{"order":1,"cmd":5024,"params":{"mainopn":100201,"subopn":100303}}]})"},
        {"5025 hatch", with<HeroNetwork>([](auto& n) {
             // All three prices are sent, also those that are zero: gold 0 as gd, dia 30 as dia
             // and ruby 0 as rb. hatchType and costType go in front of them as htype and ctype.
             // The builder therefore does not pick one price by cost type; the caller fills in the
             // amounts.
             return n.getRequestHatchPet({.hatchType = 2, .costType = 2, .gold = 0, .dia = 30, .ruby = 0});
         }),
         R"("cmds":[{"order":1,"cmd":5025,"params":{"htype":2,"ctype":2,"gd":0,"dia":30,"rb":0}}]})"},
        {"5026 pet slot", with<HeroNetwork>([](auto& n) { return n.getRequestUnlockPetSlot(6, 40); }),
         R"("cmds":[{"order":1,"cmd":5026,"params":{"newslotcnt":6,"rb":40}}]})"},
        {"5027 pet encyclopedia", with<HeroNetwork>([](auto& n) { return n.getRequestPetEncyclopedia(); }),
         R"("cmds":[{"order":1,"cmd":5027,"params":null}]})"},
        {"5028 pet property", with<HeroNetwork>([](auto& n) { return n.getRequestPetChangePetProperty(100201); }),
         R"("cmds":[{"order":1,"cmd":5028,"params":{"opn":100201}}]})"},
        {"5029 pet stimulant", with<HeroNetwork>([](auto& n) { return n.getRequestPetStimulant(100201, 100304); }),
         R"("cmds":[{"order":1,"cmd":5029,"params":{"mainopn":100201,"subopn":100304}}]})"},
        {"5030 reincarnate",
         with<HeroNetwork>([](auto& n) { return n.getRequestPetHighChangePetProperty(100201, 90, 1); }),
         R"("cmds":[{"order":1,"cmd":5030,"params":{"opn":100201,"rb":90,"fp":1}}]})"},
        {"5031 beast summon", with<HeroNetwork>([](auto& n) { return n.getRequestBeastSummon(2001); }),
         R"("cmds":[{"order":1,"cmd":5031,"params":{"dbno":2001}}]})"},
        {"5032 beast equip", with<HeroNetwork>([](auto& n) { return n.getRequestBeastEquip(2001, 104); }),
         R"("cmds":[{"order":1,"cmd":5032,"params":{"odbno":2001,"hn":104}}]})"},
        {"5033 attribute open", with<HeroNetwork>([](auto& n) { return n.getRequestBeastAttributeOpen(2001, 3); }),
         R"("cmds":[{"order":1,"cmd":5033,"params":{"odbno":2001,"pn":3}}]})"},
        {"5034 attribute reroll",
         with<HeroNetwork>([](auto& n) { return n.getRequestBeastAttributeChange(2001, 3, 7, 20); }),
         R"("cmds":[{"order":1,"cmd":5034,"params":{"odbno":2001,"pn":3,"pt":7,"rb":20}}]})"},
        {"5035 beast strengthen", with<HeroNetwork>([](auto& n) { return n.getRequestBeastStrength(2001, 4); }),
         R"("cmds":[{"order":1,"cmd":5035,"params":{"odbno":2001,"stlv":4}}]})"},
        {"5036 divine item", with<HeroNetwork>([](auto& n) {
             // The order of the struct is not the order of the text. The slot is the second member
             // here but the last key, so slot 5 ends up as pn behind the two kinds. previousKind 2
             // is written as eqde and newKind 6 as de, after ownBeastNo 2001 as odbno.
             return n.getRequestThingsEquip({.ownBeastNo = 2001, .slot = 5, .previousKind = 2, .newKind = 6});
         }),
         R"("cmds":[{"order":1,"cmd":5036,"params":{"odbno":2001,"eqde":2,"de":6,"pn":5}}]})"},

        // Items.
        {"4003 sell", with<ItemNetwork>([](auto& n) { return n.getRequestOwnItemSale(10001001, 2); }),
         R"("cmds":[{"order":1,"cmd":4003,"params":{"on":10001001,"cnt":2}}]})"},
        {"4004 bag slots", with<ItemNetwork>([](auto& n) { return n.getRequestBagSlotOpen(45); }),
         R"("cmds":[{"order":1,"cmd":4004,"params":{"osc":45}}]})"},
        {"4005 equip", with<ItemNetwork>([](auto& n) {
             // One key per equipment place, in the order of the members: weapon 1 is eqw, armour 2
             // eqa, helmet 3 eqh, shoes 4 eqs, ring 5 eqr and necklace 6 eqn. The values 1 to 6
             // differ, so a value under the wrong key cannot go unnoticed. The request carries the
             // whole set for hero 101, not a single changed item.
             return n.getRequestHeroItemEquip(
                 {.heroNo = 101, .weapon = 1, .armour = 2, .helmet = 3, .shoes = 4, .ring = 5, .necklace = 6});
         }),
         R"("cmds":[{"order":1,"cmd":4005,"params":{"hn":101,"eqw":1,"eqa":2,"eqh":3,"eqs":4,"eqr":5,"eqn":6}}]})"},
        {"4006 strengthen", with<ItemNetwork>([](auto& n) { return n.getRequestOwnItemStrength(10001002); }),
         R"("cmds":[{"order":1,"cmd":4006,"params":{"on":10001002}}]})"},
        {"4007 shop", with<ItemNetwork>([](auto& n) { return n.getRequestShopItemPurchase(10002003, 10002, 1); }),
         R"("cmds":[{"order":1,"cmd":4007,"params":{"on":10002003,"in":10002,"cnt":1}}]})"},
        {"4008 black market", with<ItemNetwork>([](auto& n) { return n.getRequesBlackMarketItemPurchase(7, 8, 9); }),
         R"("cmds":[{"order":1,"cmd":4008,"params":{"on":7,"in":8,"cnt":9}}]})"},
        {"4009 black market offer", with<ItemNetwork>([](auto& n) { return n.getRequesBlackMarketItemSaleList(1); }),
         R"("cmds":[{"order":1,"cmd":4009,"params":{"rf":1}}]})"},
        {"4010 craft", with<ItemNetwork>([](auto& n) { return n.getRequesItemManufacture(101, 20, 21); }),
         R"("cmds":[{"order":1,"cmd":4010,"params":{"hn":101,"on":20,"newon":21}}]})"},
        {"4011 soul list", with<ItemNetwork>([](auto& n) { return n.getRequesSoulList(0); }),
         R"("cmds":[{"order":1,"cmd":4011,"params":{"dc4":0}}]})"},
        {"4012 soul summon", with<ItemNetwork>([](auto& n) {
             // itemNo 90001 and ownItemNo 90001005 are different things and go to different keys,
             // in and on. masterNo 3 is written as psyno and droppedSoulStones 4 as dssc, names
             // that cannot be guessed from the members. The summon in sequence, 4015, uses the
             // first three keys only: idx, in and psyno.
             return n.getRequesSoulSummon(
                 {.index = 1, .itemNo = 90001, .masterNo = 3, .droppedSoulStones = 4, .ownItemNo = 90001005});
         }),
         R"("cmds":[{"order":1,"cmd":4012,"params":{"idx":1,"in":90001,"psyno":3,"dssc":4,"on":90001005}}]})"},
        {"4013 absorb", with<ItemNetwork>([](auto& n) {
             // A named array, so that the elements exist for the whole of the call, whether the
             // builder takes them by value or only looks at them. The element type is spelled out
             // because the braces alone would not fix it.
             const std::array<int32_t, 3> absorbed = {31, 32, 33};
             // The item that stays, 30, is passed apart from those that are absorbed. It becomes
             // main, a plain number, while the array becomes sublist and keeps its order: 31, 32,
             // 33.
             return n.getRequesSoulAbsorber(30, absorbed);
         }),
         R"("cmds":[{"order":1,"cmd":4013,"params":{"main":30,"sublist":[31,32,33]}}]})"},
        {"4014 soul equip", with<ItemNetwork>([](auto& n) {
             // Eight positions with zeros between the filled ones. The gaps are there on purpose:
             // they show that a zero is sent as an element and not skipped.
             const std::array<int32_t, 8> souls = {1, 2, 0, 0, 5, 0, 0, 8};
             // The expected souls array has all eight elements at their old positions,
             // [1,2,0,0,5,0,0,8]. Were zeros left out, it would shrink to four and 5 would move
             // from the fifth place to the third.
             return n.getRequesSoulEquip(101, souls);
         }),
         R"("cmds":[{"order":1,"cmd":4014,"params":{"hn":101,"souls":[1,2,0,0,5,0,0,8]}}]})"},
        {"4015 summon in sequence",
         with<ItemNetwork>([](auto& n) { return n.getRequesSoulSequnceSummon(2, 90002, 4); }),
         R"("cmds":[{"order":1,"cmd":4015,"params":{"idx":2,"in":90002,"psyno":4}}]})"},
        {"4016 emblem", with<ItemNetwork>([](auto& n) { return n.getRequesEmblemUpgrade(101, 22); }),
         R"("cmds":[{"order":1,"cmd":4016,"params":{"hn":101,"on":22}}]})"},
        {"4017 weapon change", with<ItemNetwork>([](auto& n) { return n.getRequestWeaponChange(23, 2, 24, 25); }),
         R"("cmds":[{"order":1,"cmd":4017,"params":{"on":23,"job":2,"son":24,"ton":25}}]})"},
        {"4018 identify stimulant",
         with<ItemNetwork>([](auto& n) { return n.getRequestStimulantIndentify(101, 3, 9); }),
         R"("cmds":[{"order":1,"cmd":4018,"params":{"hn":101,"stde":3,"rb":9}}]})"},
        {"4019 use stimulant", with<ItemNetwork>([](auto& n) {
             // The order of the kinds changes halfway and must be kept. The change values run
             // power, magic, special, giving stp 1, stm 2 and sts 3; the values after them run
             // power, special, magic, giving arp 4, ars 5 and arm 6. Because the members are named
             // and the numbers all differ, swapping magic and special in either half would show.
             return n.getRequestStimulantUse({.heroNo = 101,
                                              .powerChange = 1,
                                              .magicChange = 2,
                                              .specialChange = 3,
                                              .power = 4,
                                              .special = 5,
                                              .magic = 6});
         }),
         R"("cmds":[{"order":1,"cmd":4019,"params":{"hn":101,"stp":1,"stm":2,"sts":3,"arp":4,"ars":5,"arm":6}}]})"},
        {"4021 dragon stones", with<ItemNetwork>([](auto& n) {
             // Six positions, with zeros both in the middle and next to each other, for the same
             // reason as in the soul row: position carries meaning and has to survive the trip
             // into the text.
             const std::array<int32_t, 6> stones = {41, 0, 43, 0, 0, 46};
             // The hero number goes to hn and the stones to dstones, with 41 in the first place,
             // 43 in the third and 46 in the sixth. The key differs from the souls key of command
             // 4014, although the two requests are built alike.
             return n.getRequestDragonStoneEquip(101, stones);
         }),
         R"("cmds":[{"order":1,"cmd":4021,"params":{"hn":101,"dstones":[41,0,43,0,0,46]}}]})"},
        {"4022 refine", with<ItemNetwork>([](auto& n) {
             // The three fix members are sent as the numbers 1, 0 and 1 and not as true or false,
             // and the one that is 0 is still written. The middle one differs from its neighbours,
             // so a shift among them would change the text. ruby 30 becomes rb, and ownItemNo 41
             // becomes on.
             return n.getRequestDragonStoneRefine({.ownItemNo = 41, .fix1 = 1, .fix2 = 0, .fix3 = 1, .ruby = 30});
         }),
         R"("cmds":[{"order":1,"cmd":4022,"params":{"on":41,"fix1":1,"fix2":0,"fix3":1,"rb":30}}]})"},
        {"4023 stone strengthen",
         with<ItemNetwork>([](auto& n) { return n.getRequestDragonStoneStrengthen(41, 80001, 3, 0); }),
         R"("cmds":[{"order":1,"cmd":4023,"params":{"on":41,"stin":80001,"stcnt":3,"rb":0}}]})"},
        {"4024 decompose", with<ItemNetwork>([](auto& n) { return n.getRequestDragonStoneDecomposition(42); }),
         R"("cmds":[{"order":1,"cmd":4024,"params":{"on":42}}]})"},
        {"4025 open property", with<ItemNetwork>([](auto& n) { return n.getRequestDragonStoneOpen(43, 2, 10); }),
         R"("cmds":[{"order":1,"cmd":4025,"params":{"on":43,"pt":2,"rb":10}}]})"},
        {"4026 plating", with<ItemNetwork>([](auto& n) { return n.getRequestItemPlating(101, 26); }),
         R"("cmds":[{"order":1,"cmd":4026,"params":{"hn":101,"on":26}}]})"},
        {"4027 six-soul status", with<ItemNetwork>([](auto& n) { return n.getRequest6SoulSummonStatus(); }),
         R"("cmds":[{"order":1,"cmd":4027}]})"},
        {"4028 six-soul summon", with<ItemNetwork>([](auto& n) { return n.getRequest6SoulSummon(1, 300, 0); }),
         R"("cmds":[{"order":1,"cmd":4028,"params":{"st":1,"rb":300,"ssc":0}}]})"},
        {"4029 six-soul unlock", with<ItemNetwork>([](auto& n) { return n.getRequest6SoulLockFree(90060, 51, 52); }),
         R"("cmds":[{"order":1,"cmd":4029,"params":{"min":90060,"soin1":51,"soin2":52}}]})"},
        {"4040 divine item", with<ItemNetwork>([](auto& n) { return n.getRequestMakeDivineItem(9); }),
         R"("cmds":[{"order":1,"cmd":4040,"params":{"de":9}}]})"},
    };
    // Returning a reference is fine because the vector is static and outlives the caller. It is
    // const, so a test can run the rows but not change them for the next user.
    return cases;
}

// Runs the rows one after another in a single test. Each text is checked in two pieces, the start
// of the envelope and everything from the commands on; what lies between them is left out of the
// comparison. The first differences are collected rather than stopping the run, so one pass can
// report several broken builders by name.
TEST(ProtocolRequestTexts, EveryBuilderWritesItsCommandAndParams) {
    // Rows run in table order and share the process globals, which is why the resets stand inside
    // the loop and not before it. Taken by reference, as a copy would also copy the stored
    // function.
    for (const RequestCase& c : requestCases()) {
        // The three resets must come before build, because that is where the network object is
        // created and the text is written. This value is part of the envelope start compared
        // below, so one left over from elsewhere in the process would make every row fail.
        S_XSE = "";
        // Starting from 0, the first packet must be numbered 1, which is the "pktn":1 in the
        // expected start. Without the reset, the number would depend on how many packets were
        // built before, and thus on the order of rows and tests.
        S_PACKETNUMBER = 0;
        // Set for the same reason: the expected texts have "order":1 beside cmd, the number of the
        // first command after a reset to 0. Nothing restores the globals after the loop, so a test
        // that depends on them should set its own starting values.
        S_ORDER = 0;
        // The one place where a row's builder runs. It is called once per row, since a second call
        // without new resets could not be expected to give the same numbers.
        const std::string text = c.build();
        // Ends right after the cts key and before its value, because that value is not fixed by
        // anything the test sets. The key itself is still checked, and with it the order xse,
        // pktn, cts.
        const std::string head = R"({"xse":"","pktn":1,"cts":)";
        // Compares only as many characters as the expected start has. Taking a substring from
        // position 0 is valid for a text of any length, even an empty one, so a text that is too
        // short gives a readable mismatch and no exception. The check does not stop the test, and
        // the command part is still compared afterwards.
        EXPECT_EQ(text.substr(0, head.size()), head) << c.name;
        // The start of the command part is searched for and not computed, because the length of
        // what follows cts is not known here. The first match counts, and the key is searched with
        // its quotes and colon, so the bare word inside some value would not match.
        const size_t commands = text.find(R"("cmds":)");
        // This one has to stop the test: with npos as the start position, the substring call below
        // would throw std::out_of_range. The rows after the failing one are then not run. The
        // whole text is printed, since without the key there is no smaller part worth showing.
        ASSERT_NE(commands, std::string::npos) << c.name << ": " << text;
        // The substring runs to the end of the text, so the closing brackets are compared too and
        // anything extra behind them counts as a difference. The match is character by character:
        // another key order, a space or a number in quotes fails, even where a JSON parser would
        // see the same content.
        EXPECT_EQ(text.substr(commands), c.commands) << c.name;
    }
}

}  // namespace
