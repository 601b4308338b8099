// The base of every area's request class. It writes the envelope around one command and reads the common
// part of every answer of the API server; an area class adds one builder per command and one parser.
//
//     std::string QuestNetwork::getRequestConsentQuestData(int qn) {
//         return buildRequest(protocol::kConsentQuest, {{"qn", qn}});
//     }
//
//     void QuestNetwork::resposeDataPacketProcess(JsonValue reply) {
//         dispatchResults(reply, RsGate::Zero, [&](const xCommonResultsData& result) {
//             if (result.cmd == protocol::kCompleteQuest) readCompletedQuest(result.rd);
//         });
//     }
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/json/JsonValue.h"
#include "network/RequestParams.h"

// Process-wide protocol state.
inline std::string S_XSE;                            // the session key; empty until the game login answers
inline std::int32_t S_PACKETNUMBER = 0;              // the last "pktn" sent; the session reset sets it to 0
inline std::int32_t S_ORDER = 0;                     // the last "order" sent; never set back
inline std::int32_t ex_EnableAchievementReward = 0;  // "ear": an achievement reward is waiting
inline std::int32_t ex_EnableEventReward = 0;        // "eer": an event reward is waiting
inline std::int32_t ex_EnableDelivery = 0;           // "bnd": mail is waiting

// One element of an answer's "results".
struct xCommonResultsData {
    std::int32_t order = 0;
    std::int32_t cmd = 0;
    std::int32_t rc = -1;  // 0 success; -1 when the element lacks "cmd" or "rc"
    JsonValue rd;          // the command's answer data, inside the answer's tree; absent when not sent
};

// The common part of one answer. Its pointers refer into the answer's tree and live as long as it does.
struct xCommonResponsePacketData {
    bool wellFormed = false;  // a JSON object holding "xse", "pktn", "cts", "sts" and "rs"
    std::string xse;
    std::int32_t pktn = 0;
    std::int32_t cts = 0;
    std::int64_t sts = 0;  // the server clock, Unix seconds
    std::int32_t rs = -1;
    std::vector<JsonValue> results;  // the elements of "results" that were read, in order
    std::int32_t ear = 0;
    std::int32_t eer = 0;
    std::int32_t bnd = 0;
};

// The answer form of the account-integration commands: a result and the server's own comment.
struct xIntegrationResponseData {
    std::int32_t rs = -1;
    std::string errcmt;
};

class XBaseNetwork {
  public:
    // "rs" and "rc" before any answer was read, and "rs" of an answer that is not a well-formed envelope.
    static constexpr std::int32_t kNoResult = -1;
    static constexpr std::int32_t kResultSuccess = 0;
    static constexpr std::int32_t kResultSecondSuccess = 2;
    static constexpr std::int32_t kResultSessionExpired = 1001;

    XBaseNetwork() = default;
    virtual ~XBaseNetwork() = default;

    // Reads the common part of an answer: stores "rs" and the last element's "rc", sets the server clock from
    // "sts" and raises the waiting-reward flags. A body that is not an object, or lacks one of the mandatory
    // keys, is a failed answer: "rs" reads kNoResult and neither the clock nor the flags change. The tree
    // stays the caller's.
    xCommonResponsePacketData commonDataProcess(JsonValue json);
    static xCommonResultsData commonResultDataProcess(JsonValue element);
    xIntegrationResponseData integrationCommonDataProcess(JsonValue json);

    std::int32_t serverResult() const { return serverResult_; }
    std::int32_t lastResultCode() const { return lastResultCode_; }

  protected:
    // For a class whose last result code starts at another value than kNoResult.
    explicit XBaseNetwork(std::int32_t lastResultCode) : lastResultCode_(lastResultCode) {}

    // Which answers a class's parser reads at all, by "rs".
    enum class RsGate { Any, Zero, ZeroOrTwo };

    // The whole request text of one command: "xse", the next "pktn", "cts" from the device clock, and
    // "cmds" holding {"order", "cmd", "params"}. Printed without whitespace.
    static std::string buildRequest(std::int32_t command, const RequestParams& params);

    // Which results a parser reads: those whose "rc" is 0, or every one whatever its "rc" (the parsers that
    // fill their records on failure too, and those read only after the standard answer handling took them).
    enum class ResultFilter { Succeeded, All };

    // The shared frame of every parser: reads the common part, then calls onResult for each result the
    // filter takes, in order, keeping each result's "rc" as the last result code. Nothing is read from a
    // null tree, from a failed answer or from an answer the gate refuses.
    template <typename OnResult>
    void dispatchResults(JsonValue reply, RsGate gate, OnResult&& onResult,
                         ResultFilter filter = ResultFilter::Succeeded) {
        if (!reply.exists()) {
            return;
        }
        const xCommonResponsePacketData common = commonDataProcess(reply);
        if (!common.wellFormed || !gateAccepts(gate, common.rs)) {
            return;
        }
        for (const JsonValue element : common.results) {
            const xCommonResultsData result = commonResultDataProcess(element);
            lastResultCode_ = result.rc;
            if (filter == ResultFilter::All || result.rc == kResultSuccess) {
                onResult(result);
            }
        }
    }

  private:
    static bool gateAccepts(RsGate gate, std::int32_t rs);

    std::int32_t serverResult_ = kNoResult;
    std::int32_t lastResultCode_ = kNoResult;
};
