// No answer may crash the client: every parser against data of the wrong shape for every command it reads.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnswerFixture.h"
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
#include "network/commands/UserEventNetwork.h"

namespace {

using ProtocolAnswerRobustness = ProtocolAnswerTest;

// Shapes no command's answer has, and lists longer than the records' fixed room.
const std::vector<std::string> kOddData = {
    "null",
    "7",
    R"("text")",
    "[]",
    "{}",
    R"([1,"a",{},[[]]])",
    R"({"rl":5,"list":"x","ptl":{"a":1},"gkd":{"gkl":[[1],[2,3,4,5],[6],[7],[8]]},"gwad":{"tgkl":[[1,2,3,4,5]]},
        "result":1,"gbrd":{"dealrank":[1,2]},"t":[{"a":[{"e":[[1,2],[3],"x",[]]}]}],"f":[1],"rilist":[1,[]],
        "ssl":[1,{}],"sd":[{"on":1}],"sins":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22],
        "gifts":[1,2,3,4,5,6,7,8],"gamble":{"rl":[1,2,3,4,5,6,7,8]},"combatdata":[],"petnos":[{}],"fl":[1,{}]})",
};

// Passes when nothing crashes; the only check is the one in feed that the text is valid JSON. A
// fresh Network for each pair keeps one shape's leftovers out of the next, but the shared ex_
// records are reset only before the test, so later shapes also meet whatever earlier ones left
// there.
template <typename Network>
void feedEveryShape(const std::vector<int>& commands) {
    for (const int command : commands) {
        for (const std::string& rd : kOddData) {
            Network network;
            // rc and rs keep their default of 0, since a refused result would be skipped before
            // its data reached the parser.
            feed(network, answer(result(command, rd)));
        }
    }
}

// Each listed command meets all seven shapes, so the two of PayNetwork make 14 answers. The
// numbers are written out by hand: a new command has to be added to its class's list to be
// covered.
TEST_F(ProtocolAnswerRobustness, OddDataOfEveryCommandIsReadWithoutHarm) {
    feedEveryShape<AccountsAndUserDataNetwork>({1002, 1005, 1101, 1105});
    feedEveryShape<PayNetwork>({1301, 1302});
    feedEveryShape<DeliveryNetwork>({8080, 8081});
    feedEveryShape<EncyclopediaNetwork>({8013});
    feedEveryShape<AchievementNetwork>({8011});
    feedEveryShape<FriendNetwork>({7003, 7006, 7007, 7008, 7009, 7011, 7014});
    feedEveryShape<UserEventNetwork>(
        {8021, 8022, 8023, 8026, 8031, 8032, 8033, 8050, 8051, 8052, 8053, 8058, 8060, 8061});
    feedEveryShape<CombatNetwork>({2001, 2002, 2005, 2006, 2010, 2012, 2021, 2024, 2032, 2034, 2036, 2038, 2040,
                                   2041, 2042, 2043, 2050, 2051, 2052, 2053, 2061, 2062, 2063, 2064, 2065, 2066});
    feedEveryShape<AirshipsNetwork>({6004, 6009, 6022, 6031, 6032, 6034, 6035, 6036, 6038, 8071, 8072});
    feedEveryShape<GuildNetwork>({9001, 9002, 9003, 9004, 9010, 9011, 9013, 9016, 9030, 9032, 9033, 9034, 9035});
    feedEveryShape<HeroNetwork>({5003, 5007, 5009, 5022, 5023, 5024, 5025, 5027, 5028, 5029, 5030, 5033, 5034});
    feedEveryShape<ItemNetwork>({4009, 4011, 4015, 4018, 4022, 4023, 4024, 4025, 4027, 4028, 4029});
}

// The texts are all valid JSON and fail at different depths: a root that is no object, missing
// envelope members, `results` that is no list, and list elements that are no objects. None may
// leave a record behind, so the getters must return null.
TEST_F(ProtocolAnswerRobustness, EnvelopesThatAreNotAnswersAreIgnored) {
    for (const char* text : {"[]", "5", R"({"rs":0})", R"({"xse":"k","pktn":1,"cts":1,"sts":1,"rs":0,"results":7})",
                             R"({"xse":"k","pktn":1,"cts":1,"sts":1,"rs":0,"results":[1,"x",null]})"}) {
        // New parsers for each text, so a null getter speaks for that text alone.
        CombatNetwork combat;
        feed(combat, text);
        EXPECT_EQ(combat.getResultData(), nullptr) << text;
        GuildNetwork guild;
        feed(guild, text);
        EXPECT_EQ(guild.getGuildList(), nullptr) << text;
    }
}

}  // namespace
