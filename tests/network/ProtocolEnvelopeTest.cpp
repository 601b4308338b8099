// The request envelope and the common part of answers, against literal texts written by hand.
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "network/ServerClock.h"
#include "network/XBaseNetwork.h"

namespace {

// Exposes the builder frame the way an area class uses it.
class SampleNetwork : public XBaseNetwork {
  public:
    using XBaseNetwork::buildRequest;

    // Collects the results that dispatchResults lets through the gate, in their order, so a test
    // can compare the list and not just a count.
    std::vector<xCommonResultsData> parse(JsonValue reply, RsGate gate) {
        std::vector<xCommonResultsData> seen;
        dispatchResults(reply, gate, [&](const xCommonResultsData& result) { seen.push_back(result); });
        return seen;
    }
    using XBaseNetwork::RsGate;
};

// The session key, counters, flags and clock offset are globals shared by all network classes.
// They are put back before each test, so no test depends on which one ran before it.
class ProtocolEnvelope : public ::testing::Test {
  protected:
    void SetUp() override {
        S_XSE = "";
        S_PACKETNUMBER = 0;
        S_ORDER = 0;
        ex_EnableAchievementReward = 0;
        ex_EnableEventReward = 0;
        ex_EnableDelivery = 0;
        ex_nInterval = 0;
    }

    // The request text with its device time replaced by T, after checking that it was the device time.
    static std::string withoutClock(const std::string& text) {
        // The clock field is the one part of a request that cannot be written down beforehand, so
        // it is checked here and then replaced by T.
        static const std::regex cts(R"("cts":(\d+),)");
        std::smatch match;
        EXPECT_TRUE(std::regex_search(text, match, cts)) << text;
        if (match.empty()) {
            return text;
        }
        // Two seconds of slack cover a clock that ticks between building the request and this
        // check.
        EXPECT_NEAR(std::stoll(match[1].str()), deviceTime(), 2);
        return std::regex_replace(text, cts, R"("cts":T,)");
    }
};

TEST_F(ProtocolEnvelope, BuildsEveryFormOfParamsInKeyOrder) {
    S_XSE = "k3y";
    S_PACKETNUMBER = 7;
    S_ORDER = 40;
    // The tail is the part after the order number; the head is the same for all cases but for the
    // two counters.
    struct Case {
        RequestParams params;
        const char* tail;
    };
    // The large number is 2^53 + 1, the first whole number a double cannot hold. Passed through
    // one it would come out ending in 992. The quotes inside the name must be escaped, and the
    // params must keep the order they were given in.
    const Case cases[] = {
        {{{"an", 3}, {"lv", 4}}, R"("cmd":6001,"params":{"an":3,"lv":4}}]})"},
        {{}, R"("cmd":6001,"params":{}}]})"},
        {RequestParams::null(), R"("cmd":6001,"params":null}]})"},
        {RequestParams::array({1, 2, 3}), R"("cmd":6001,"params":[1,2,3]}]})"},
        {RequestParams::absent(), R"("cmd":6001}]})"},
        {{{"name", "Mira \"M\""}, {"deal", std::int64_t{9007199254740993}}, {"neg", -5}},
         R"("cmd":6001,"params":{"name":"Mira \"M\"","deal":9007199254740993,"neg":-5}}]})"},
        {{{"list", RequestParams::array({RequestParams{{"on", 1}}, RequestParams{{"on", 2}}})}},
         R"("cmd":6001,"params":{"list":[{"on":1},{"on":2}]}}]})"},
    };
    int step = 0;
    for (const Case& c : cases) {
        ++step;
        // Both counters are raised before they are written: from 7 and 40 the first case carries
        // packet 8 and order 41.
        const std::string expected = R"({"xse":"k3y","pktn":)" + std::to_string(7 + step) +
                                     R"(,"cts":T,"cmds":[{"order":)" + std::to_string(40 + step) + "," + c.tail;
        EXPECT_EQ(withoutClock(SampleNetwork::buildRequest(6001, c.params)), expected);
    }
}

TEST_F(ProtocolEnvelope, CountersRunOnAcrossClassesAndPacketNumberRestarts) {
    SampleNetwork first;
    SampleNetwork second;
    EXPECT_EQ(withoutClock(first.buildRequest(1101, RequestParams::null())),
              R"({"xse":"","pktn":1,"cts":T,"cmds":[{"order":1,"cmd":1101,"params":null}]})");
    EXPECT_EQ(withoutClock(second.buildRequest(1009, RequestParams::null())),
              R"({"xse":"","pktn":2,"cts":T,"cmds":[{"order":2,"cmd":1009,"params":null}]})");
    // Only the packet number starts again with a session. The order number belongs to the whole
    // run, so the next request has packet 1 and order 3.
    S_PACKETNUMBER = 0;  // the session reset
    EXPECT_EQ(withoutClock(first.buildRequest(1101, RequestParams::null())),
              R"({"xse":"","pktn":1,"cts":T,"cmds":[{"order":3,"cmd":1101,"params":null}]})");
}

TEST_F(ProtocolEnvelope, ReadsTheCommonPartAndTheLastResultCode) {
    const auto reply = JsonDocument::parse(
        R"({"xse":"abc","pktn":5,"cts":100,"sts":1700000000,"rs":0,"ear":1,"eer":0,"bnd":3,
            "results":[{"order":1,"cmd":3002,"rc":0,"rd":{"qn":4}},{"order":2,"cmd":3003,"rc":7}]})");
    XBaseNetwork network;
    // Before any answer has been read both codes are -1, which cannot be taken for the success
    // code 0.
    EXPECT_EQ(network.serverResult(), -1);
    EXPECT_EQ(network.lastResultCode(), -1);
    const xCommonResponsePacketData common = network.commonDataProcess(reply.root());
    ASSERT_TRUE(common.wellFormed);
    EXPECT_EQ(common.xse, "abc");
    EXPECT_EQ(common.pktn, 5);
    EXPECT_EQ(common.cts, 100);
    EXPECT_EQ(common.sts, 1700000000);
    EXPECT_EQ(common.rs, 0);
    EXPECT_EQ(common.results.size(), 2u);
    EXPECT_EQ(common.bnd, 3);
    EXPECT_EQ(network.serverResult(), 0);
    // The last element decides: the first result has 0 and the second 7, so 7 is kept.
    EXPECT_EQ(network.lastResultCode(), 7);
    // The server's time from "sts" becomes the base of the game's clock, with slack for the
    // seconds that may pass meanwhile.
    EXPECT_NEAR(time_error_adjustment(), 1700000000, 2);
    EXPECT_EQ(ex_EnableAchievementReward, 1);
    EXPECT_EQ(ex_EnableEventReward, 0);
    // This flag takes the number from "bnd" itself, while "ear" and "eer" above are read as on or
    // off.
    EXPECT_EQ(ex_EnableDelivery, 3);

    const xCommonResultsData first = XBaseNetwork::commonResultDataProcess(common.results[0]);
    EXPECT_EQ(first.order, 1);
    EXPECT_EQ(first.cmd, 3002);
    EXPECT_EQ(first.rc, 0);
    EXPECT_EQ(first.rd["qn"].toInt32(), 4);
    // A result without "rd" is still valid; its data reads as missing.
    EXPECT_FALSE(XBaseNetwork::commonResultDataProcess(common.results[1]).rd.exists());

    // Swapped, the last code is 0; a zero flag leaves the raised flags up, a missing "bnd" reads 0.
    const auto swapped = JsonDocument::parse(
        R"({"xse":"abc","pktn":6,"cts":100,"sts":1700000000,"rs":0,"ear":0,
            "results":[{"order":2,"cmd":3003,"rc":7},{"order":1,"cmd":3002,"rc":0}]})");
    const xCommonResponsePacketData again = network.commonDataProcess(swapped.root());
    EXPECT_EQ(network.lastResultCode(), 0);
    EXPECT_EQ(again.bnd, 0);
    EXPECT_EQ(ex_EnableAchievementReward, 1);
    EXPECT_EQ(ex_EnableDelivery, 3);
}

TEST_F(ProtocolEnvelope, SessionExpiryWithoutResultsKeepsTheLastCode) {
    const auto reply = JsonDocument::parse(R"({"xse":"","pktn":1,"cts":1,"sts":1700000000,"rs":1001})");
    XBaseNetwork network;
    const xCommonResponsePacketData common = network.commonDataProcess(reply.root());
    EXPECT_TRUE(common.wellFormed);
    EXPECT_TRUE(common.results.empty());
    EXPECT_EQ(network.serverResult(), 1001);
    // Without a results array there is nothing to take a code from, so the value from before the
    // answer stays.
    EXPECT_EQ(network.lastResultCode(), -1);
}

TEST_F(ProtocolEnvelope, MalformedAnswersFailAndLeaveTheClockAlone) {
    // The first three have no object to read; the others are objects that each lack one required
    // field or hold it in the wrong type. The fourth also raises a flag and has a good result,
    // neither of which may take effect.
    const char* bodies[] = {
        "<html>502 Bad Gateway</html>",
        "[1,2,3]",
        "\"text\"",
        R"({"xse":"","pktn":1,"cts":1,"rs":0,"ear":1,"results":[{"order":1,"cmd":1101,"rc":0}]})",  // no "sts"
        R"({"xse":"","pktn":1,"cts":1,"sts":"1700000000","rs":0})",                                 // "sts" as text
        R"({"pktn":1,"cts":1,"sts":1700000000,"rs":0})",                                            // no "xse"
        R"({"xse":"","pktn":1,"cts":1,"sts":1700000000})",                                          // no "rs"
    };
    for (const char* body : bodies) {
        // A marker that no answer here would produce: if it is still there afterwards, the clock
        // offset was not written.
        ex_nInterval = 12345;
        const auto reply = JsonDocument::parse(body);
        SampleNetwork network;
        const xCommonResponsePacketData common = network.commonDataProcess(reply.root());
        EXPECT_FALSE(common.wellFormed) << body;
        EXPECT_EQ(network.serverResult(), XBaseNetwork::kNoResult) << body;
        EXPECT_NE(network.serverResult(), XBaseNetwork::kResultSuccess) << body;
        EXPECT_EQ(ex_nInterval, 12345) << body;
        EXPECT_EQ(ex_EnableAchievementReward, 0) << body;
        // Even the widest gate passes on nothing from a malformed answer.
        EXPECT_TRUE(network.parse(reply.root(), SampleNetwork::RsGate::Any).empty()) << body;
    }
}

TEST_F(ProtocolEnvelope, DispatchesSuccessfulResultsThroughTheClassGate) {
    const auto twoResults = JsonDocument::parse(
        R"({"xse":"","pktn":1,"cts":1,"sts":1700000000,"rs":0,
            "results":[{"order":1,"cmd":1101,"rc":3},{"order":2,"cmd":1105,"rc":0,"rd":{"frb":5}},
                       {"order":3,"rc":0},{"order":4,"cmd":1201,"rc":0}]})");
    SampleNetwork network;
    // Of four results two reach the callback: the first has code 3 and the third has no "cmd". One
    // failed result does not hold back those behind it.
    const auto seen = network.parse(twoResults.root(), SampleNetwork::RsGate::Zero);
    ASSERT_EQ(seen.size(), 2u);  // rc 3 and the element without "cmd" are skipped
    EXPECT_EQ(seen[0].cmd, 1105);
    EXPECT_EQ(seen[1].cmd, 1201);
    EXPECT_EQ(network.lastResultCode(), 0);

    const auto rsTwo = JsonDocument::parse(
        R"({"xse":"","pktn":1,"cts":1,"sts":1700000000,"rs":2,"results":[{"order":1,"cmd":1101,"rc":0}]})");
    // With an "rs" of 2 the same answer yields nothing at gate Zero and its one result at the two
    // wider gates. The gate judges the whole answer before any single result.
    EXPECT_TRUE(network.parse(rsTwo.root(), SampleNetwork::RsGate::Zero).empty());
    EXPECT_EQ(network.parse(rsTwo.root(), SampleNetwork::RsGate::ZeroOrTwo).size(), 1u);
    EXPECT_EQ(network.parse(rsTwo.root(), SampleNetwork::RsGate::Any).size(), 1u);
    EXPECT_TRUE(network.parse(JsonValue(), SampleNetwork::RsGate::Any).empty());
}

TEST_F(ProtocolEnvelope, ReadsTheIntegrationForm) {
    const auto reply = JsonDocument::parse(R"({"rs":14,"errcmt":"Already withdrawn."})");
    XBaseNetwork network;
    // This form has just "rs" and "errcmt" at the top, with no key, clock or results. Its code
    // still becomes the network's server result.
    const xIntegrationResponseData record = network.integrationCommonDataProcess(reply.root());
    EXPECT_EQ(record.rs, 14);
    EXPECT_EQ(record.errcmt, "Already withdrawn.");
    EXPECT_EQ(network.serverResult(), 14);
    // An answer that could not be read gives the code for no result, so it cannot pass as success.
    EXPECT_EQ(network.integrationCommonDataProcess(JsonValue()).rs, XBaseNetwork::kNoResult);
}

}  // namespace
