// The answer ladder: how every screen reads an answer of the API server. The HTTP status, with one silent
// resend; then the envelope's "rs" (1001: the session expired) and the last command's "rc"; only then the
// screen's success step. Failures show a message from the packed language file, and closing it empties the
// queue and restarts the client. The ladder always releases what it must, so a screen that adds nothing
// never blocks the queue.
//
//     void ShopRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* client, HttpResponsePacket* answer) {
//         answers().handle(client, answer, [this](const HttpResponsePacket& ok) {
//             if (ok.request().tag == "BUY_ITEM") applyPurchase(ok.json());
//         });
//     }
//
// The screens differ in a few points; each is a field of AnswerPolicy, whose defaults are the common form
// of a screen's own answers. AnswerPolicy::errorsOnly() is the form of the answers of actions that were
// applied before they were sent.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Messages.h"

class XBaseHttpClientFile;
struct HttpResponsePacket;

struct AnswerPolicy {
    // Where closing an error message sends the client.
    enum class Restart { UpdateGate, Logo };
    // How an error meets a message that is already open.
    enum class Meeting {
        Displace,  // the open message ends as displaced and the error follows it
        Once,      // while an error message is open, later errors show nothing
        // While one of the screen's own messages is open the error waits, and shows (as chained) when the
        // player has closed it; that message's follow-up gives way to it. Behind an error it displaces.
        // While the screen holds its messages (Messages::hold) under a window of its own, it waits likewise.
        Deferred,
    };
    // The label of the error message's button.
    enum class ButtonText { Server, Local };

    bool rs2IsSuccess = false;      // "rs" 2: done (errors-only answers) or shown as a transport failure
    bool rs2EmptiesQueue = false;   // "rs" 2 shown as a failure empties the queue at once, as a server failure does
    bool resend = true;             // the first transport failure is sent again without a word
    bool clearedFlagFails = false;  // a transport that reports failure fails even with status 200
    bool emptyQueueAtOnce = true;   // a server failure empties the queue when it arrives, not only at the close
    bool retryButton = false;       // confirming a transport-failure message (or "rs" 2's) sends the head again
    // "rs" 2 of an own answer is a server failure like any other "rs": the queue goes at once, the text names it.
    bool rs2IsServerFailure = false;
    // The server text key of a retry message's button; the usual label when null.
    const char* retryButtonText = nullptr;
    // Only a transport failure that took an open message's place sends the head again when confirmed; one
    // shown on its own restarts as usual.
    bool retryWhenChained = false;
    bool releaseBeforeSuccess = false;  // the head goes before the success step runs (the door)
    bool envelope = true;               // false: a plain JSON answer (the gate, a list); only the transport counts
    bool detailedTexts = true;          // false: the plain texts even when the setting debugmode is 1
    // A transport failure and "rs" 2 show the server failure's text, with the status and -1 for both codes.
    bool transportAsServerFailure = false;
    bool allResultCodes = false;  // the success step handles every "rc" (searches that report "not found")
    // A success whose last result carries no "rd" (absent or empty) is a server failure: for the answers that
    // the screen cannot go on without, such as the user data and a battle's script.
    bool requiresData = false;
    // A success of the request with that tag whose last result's "rd" lacks the key (a record or a number) is
    // a server failure too: an answer the screen must apply (a changed record) but could not.
    struct RequiredKey {
        std::string tag;
        std::string key;
    };
    std::vector<RequiredKey> requiredKeys;
    Meeting meeting = Meeting::Displace;
    Restart restart = Restart::UpdateGate;
    ButtonText button = ButtonText::Server;
    int z = 101;
    float restartFade = 0.2f;                      // the fade into the screen that the restart opens
    std::vector<std::int32_t> handledResultCodes;  // "rc" values the screen's success step handles itself

    static AnswerPolicy errorsOnly() { return {.rs2IsSuccess = true}; }
};

// What the ladder needs of the screen that owns it.
class AnswerHost {
  public:
    virtual Messages& messages() = 0;
    // On screen and not leaving: its messages can be seen. Otherwise the running screen shows the error.
    virtual bool showsMessages() const = 0;

  protected:
    ~AnswerHost() = default;
};

// The outcome of one answer, for the tests and the screens that look.
enum class AnswerOutcome { Ignored, Resent, Succeeded, TransportFailure, ServerFailure, SessionExpired };

class AnswerLadder {
  public:
    using Success = std::function<void(const HttpResponsePacket&)>;

    AnswerLadder(AnswerHost& host, AnswerPolicy policy) : host_(host), policy_(std::move(policy)) {}

    // Runs the ladder on an answer; `success` runs for rs 0 with rc 0 (or an rc the policy hands over), and
    // the head is released around it.
    AnswerOutcome handle(XBaseHttpClientFile* client, HttpResponsePacket* response, const Success& success = {});

    const AnswerPolicy& policy() const { return policy_; }
    void setPolicy(AnswerPolicy policy) { policy_ = std::move(policy); }

    // The "rs" and last "rc" of the last answer that reached the envelope check; -1 before.
    std::int32_t lastServerResult() const { return rs_; }
    std::int32_t lastResultCode() const { return rc_; }

  private:
    enum class Failure { Transport, Server, Session };
    void showFailure(XBaseHttpClientFile& client, Failure failure, int code, bool asTransportText);
    Messages& shower();

    AnswerHost& host_;
    AnswerPolicy policy_;
    std::int32_t rs_ = -1;
    std::int32_t rc_ = -1;
};

// Empties the queue and restarts the client from whatever screen is running: at the update gate, or at
// the logo for the failures of the loading and login screens.
void restartClient(XBaseHttpClientFile& client, AnswerPolicy::Restart where, float fadeSeconds = 0.2f);
