// What tests may do to the server: faults for a chosen request, and the record of the requests it got.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct Fault {
    enum class Kind {
        DropConnection,     // the connection ends before any answer; nothing is applied
        DropAfterApplying,  // the command is applied and saved, then the connection ends
        HttpStatus,         // this HTTP status and an empty body; nothing is applied
        ServerResult,       // an envelope with this "rs" and no results; nothing is applied, but for "rs" 2
                            // ("done"), which the command is applied and saved for
        ResultCode,         // the command answers this "rc"; nothing is applied
        Garbage,            // status 200 and a body that is not JSON; nothing is applied
        Delay,              // the answer comes this many milliseconds late
        CutOff,             // status 200 and only the first half of the answer (a transfer cut half-way)
        EmptyResult,        // the command is applied and saved, and answers "rc" 0 with an empty "rd"
    };
    Kind kind = Kind::DropConnection;
    std::int64_t value = 0;
    // Which request: a command number for the API, or the path of a GET or of the social network's action post
    // (0 and empty match everything).
    std::int32_t command = 0;
    std::string path;
    int times = 1;  // how many matching requests it hits
};

struct RecordedRequest {
    std::string method;
    std::string path;
    std::int32_t command = 0;  // 0 for anything but an API packet
    std::int64_t pktn = 0;
    std::int32_t rs = 0;  // the answer's "rs", for API packets
    int status = 200;
    bool resent = false;  // answered from the stored answer of the same packet
    std::string query;    // what followed the "?" of a GET's address, as it was sent
};

// How the login answers for one account (the publisher's verdict), set by tests.
struct AccountVerdict {
    bool blocked = false;          // "flag" bit 8
    std::int32_t returnValue = 0;  // "yr_retval"; above 999 refuses the login
    std::int32_t authCode = 200;   // the publisher's verdict, "yrab_chkauthresult"."code"
    bool linkOffered = false;      // "flag" bit 2: the device account may link the social network
};

class TestControls {
  public:
    void setVerdict(const std::string& memberId, AccountVerdict verdict);
    AccountVerdict verdict(const std::string& memberId) const;

    void addFault(Fault fault);
    void clearFaults();
    // Takes one hit of the first fault that matches this request.
    std::optional<Fault> takeFault(std::int32_t command, const std::string& path);
    // The hits of faults that no request has taken yet.
    int faultHitsLeft() const;

    // The outcome every fight is drawn to until cleared: true won, false lost; none lets strength decide.
    void setFightOutcome(std::optional<bool> won);
    std::optional<bool> fightOutcome() const;
    // Whether every later chance of a reward item or a lucky ticket comes true: none lets the draw decide.
    void setDropOutcome(std::optional<bool> drops);
    std::optional<bool> dropOutcome() const;

    // The values the server's next draws take, in order, before its seeded generator (Draws).
    void queueDraws(const std::vector<std::uint64_t>& values);
    void clearDraws();
    std::optional<std::uint64_t> takeDraw();
    std::size_t drawsLeft() const;

    // The newest requests, at most kRecordLimit of them: a server that runs for days keeps a bounded record.
    static constexpr std::size_t kRecordLimit = 4096;
    void record(RecordedRequest request);
    std::vector<RecordedRequest> requests() const;
    void clearRequests();

  private:
    mutable std::mutex mutex_;
    std::vector<Fault> faults_;
    std::deque<RecordedRequest> requests_;
    std::optional<bool> fightOutcome_;
    std::optional<bool> dropOutcome_;
    std::deque<std::uint64_t> draws_;
    std::map<std::string, AccountVerdict> verdicts_;
};

}  // namespace server
