// The /test/ addresses, served only when the server runs with its test controls on.
#include <httplib.h>

#include <cmath>
#include <map>
#include <vector>

#include "data/json/JsonValue.h"
#include "engine/AtomicFile.h"
#include "localserver/LocalServer.h"

namespace server {
namespace {

constexpr const char* kJson = "application/json";

// The names a test may give as "kind" to /test/fault; any other name is refused there. A new fault
// kind needs an entry here before a test can ask for it.
const std::map<std::string, Fault::Kind, std::less<>> kFaultKinds = {
    {"drop", Fault::Kind::DropConnection},  {"drop-after-applying", Fault::Kind::DropAfterApplying},
    {"status", Fault::Kind::HttpStatus},    {"rs", Fault::Kind::ServerResult},
    {"rc", Fault::Kind::ResultCode},        {"garbage", Fault::Kind::Garbage},
    {"delay", Fault::Kind::Delay},          {"cut", Fault::Kind::CutOff},
    {"empty-rd", Fault::Kind::EmptyResult},
};

// Merges "ui" key by key and replaces every other key of the user data, then reads the records again from
// the merged answer.
void applySetUp(PlayerRecord& player, const cJSON* setUp) {
    // The edit works on the player's data in its answer form, so a test writes the same keys that
    // the answer carries. This tree is a temporary one, freed at the end of the function.
    const JsonPtr userData(player.userDataAnswer());
    cJSON* info = cJSON_GetObjectItemCaseSensitive(userData.get(), "ui");
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, setUp) {
        // Only an object is merged: {"ui": {"ce": 5}} changes "ce" and leaves the other fields of
        // "ui". A "ui" of any other type falls through to the last branch and replaces the whole
        // entry.
        if (std::string_view(item->string) == "ui" && cJSON_IsObject(item)) {
            const cJSON* field = nullptr;
            cJSON_ArrayForEach(field, item) {
                // A copy is needed because the field still belongs to the request's tree, which
                // frees it on its own.
                setItem(info, field->string, copyJson(field));
            }
        } else if (std::string_view(item->string) == "hasCharacter") {
            // This flag is set on the record itself and not put into the user data. Anything but a
            // JSON true, such as 1 or "true", sets it to false.
            player.hasCharacter = cJSON_IsTrue(item);
        } else {
            setItem(userData.get(), item->string, copyJson(item));
        }
    }
    // Until this call the changes exist only in the tree; it carries them into the record in one
    // go, after all keys are merged.
    applyUserDataAnswer(JsonValue(userData.get()), player);
}

// Returns nothing, so a handler can write "return badRequest(...)" to answer and leave in one
// statement.
void badRequest(httplib::Response& response, const char* why) {
    response.status = 400;
    response.set_content(why, "text/plain");
}

}  // namespace

// Registers one handler per address. Each follows the same course: parse the body, refuse it with
// status 400 before anything is changed, hand the values to game_ and answer in JSON. Most
// handlers capture this, so the server object must outlive the handlers held by http_.
void LocalServer::addTestRoutes() {
    http_->Post("/test/clock", [this](const httplib::Request& request, httplib::Response& response) {
        const JsonPtr body = parseJson(request.body);
        // When both keys are given, "set" wins and "advance" is ignored. The test is for presence,
        // so a time of 0 counts as given.
        if (const auto time = intAt(body.get(), "set")) {
            game_->clock().set(*time);
        } else if (const auto seconds = intAt(body.get(), "advance")) {
            game_->clock().advance(*seconds);
        } else {
            return badRequest(response, "expected {\"set\": time} or {\"advance\": seconds}");
        }
        // Answers the time read back after the change, so a test that advanced the clock learns
        // where it now stands.
        response.set_content("{\"now\":" + std::to_string(game_->clock().now()) + "}", kJson);
    });

    http_->Post("/test/fault", [this](const httplib::Request& request, httplib::Response& response) {
        const JsonPtr body = parseJson(request.body);
        const auto kind = kFaultKinds.find(textAt(body.get(), "kind"));
        if (kind == kFaultKinds.end()) {
            return badRequest(response, "unknown fault kind");
        }
        Fault fault;
        fault.kind = kind->second;
        // What the value means depends on the kind: the HTTP status for "status", milliseconds for
        // "delay". {"kind": "status", "value": 503, "times": 2} answers the next two requests with
        // 503.
        fault.value = intAt(body.get(), "value", 0);
        // Left out, the command is 0, which takeFault matches with every command; "path" and
        // "command" together narrow the fault to requests that fit both.
        fault.command = static_cast<std::int32_t>(intAt(body.get(), "command", 0));
        fault.path = textAt(body.get(), "path");
        fault.times = static_cast<int>(intAt(body.get(), "times", 1));
        game_->controls().addFault(std::move(fault));
        response.set_content("{}", kJson);
    });

    http_->Post("/test/faults/clear", [this](const httplib::Request&, httplib::Response& response) {
        game_->controls().clearFaults();
        response.set_content("{}", kJson);
    });

    http_->Get("/test/requests", [this](const httplib::Request&, httplib::Response& response) {
        const JsonPtr list(cJSON_CreateArray());
        // The loop runs over a copy of the record, oldest request first, so new requests can be
        // recorded while the answer is built.
        for (const RecordedRequest& recorded : game_->controls().requests()) {
            cJSON* item = cJSON_CreateObject();
            setText(item, "method", recorded.method);
            setText(item, "path", recorded.path);
            setInt(item, "command", recorded.command);
            setInt(item, "pktn", recorded.pktn);
            setInt(item, "rs", recorded.rs);
            setInt(item, "status", recorded.status);
            cJSON_AddBoolToObject(item, "resent", recorded.resent);
            setText(item, "query", recorded.query);
            // The list takes over the item here, and list frees them all together; the item must
            // not be deleted separately.
            cJSON_AddItemToArray(list.get(), item);
        }
        response.set_content(printJson(list.get()), kJson);
    });

    http_->Post("/test/requests/clear", [this](const httplib::Request&, httplib::Response& response) {
        game_->controls().clearRequests();
        response.set_content("{}", kJson);
    });

    http_->Post("/test/player", [this](const httplib::Request& request, httplib::Response& response) {
        const JsonPtr body = parseJson(request.body);
        // Also refuses a body that did not parse, since cJSON's type tests answer false for null.
        if (!cJSON_IsObject(body.get())) {
            return badRequest(response, "expected a JSON object");
        }
        // The edit holds body by reference, so it has to run before this handler returns. The
        // member comes from the address, as in /test/player?member=ab, and the body holds only the
        // changes.
        const bool saved = game_->editPlayer(request.get_param_value("member"),
                                             [&](PlayerRecord& player) { applySetUp(player, body.get()); });
        if (!saved) {
            return badRequest(response, "no such player, or the save failed");
        }
        response.set_content("{}", kJson);
    });

    // Any of "clientStatus", "maintenanceBegin", "maintenanceEnd", "maintenanceReason", "maintenanceStyle" and
    // "gameVersion"; the others keep their values.
    http_->Post("/test/status", [this](const httplib::Request& request, httplib::Response& response) {
        const JsonPtr body = parseJson(request.body);
        if (!cJSON_IsObject(body.get())) {
            return badRequest(response, "expected a JSON object");
        }
        // The handler edits a copy and sets it back whole, so whatever the request does not name,
        // the zones and areas included, goes back as it was read.
        ServiceStatus status = game_->status();
        // The pointers lead into the local status, so they must be used before it is moved away
        // below.
        const std::pair<const char*, std::string*> fields[] = {
            {"clientStatus", &status.clientStatus},         {"maintenanceBegin", &status.maintenanceBegin},
            {"maintenanceEnd", &status.maintenanceEnd},     {"maintenanceReason", &status.maintenanceReason},
            {"maintenanceStyle", &status.maintenanceStyle}, {"gameVersion", &status.gameVersion},
        };
        for (const auto& [key, field] : fields) {
            // Only a string replaces a value; a key that is absent, null or a number leaves its
            // field alone.
            if (cJSON_IsString(cJSON_GetObjectItemCaseSensitive(body.get(), key))) {
                *field = textAt(body.get(), key);
            }
        }
        game_->setStatus(std::move(status));
        response.set_content("{}", kJson);
    });

    // {"outcome": "win" | "lose" | "strength"}: what every later fight comes to.
    http_->Post("/test/fight", [this](const httplib::Request& request, httplib::Response& response) {
        const JsonPtr body = parseJson(request.body);
        const std::string outcome = textAt(body.get(), "outcome");
        if (outcome == "win" || outcome == "lose") {
            // The comparison gives the flag itself: true for "win", false for "lose".
            game_->controls().setFightOutcome(outcome == "win");
        } else if (outcome == "strength") {
            // No value is a third state beside won and lost: it lifts the forced outcome and lets
            // strength decide again.
            game_->controls().setFightOutcome(std::nullopt);
        } else {
            return badRequest(response, "expected {\"outcome\": \"win\" | \"lose\" | \"strength\"}");
        }
        response.set_content("{}", kJson);
    });

    // {"zones": [{"id", "name", "status", "icon", "newicon", "gameVersion"}, ...]}: the maker's zone list; a
    // zone's "gameVersion" is what its version list announces in place of the status's.
    http_->Post("/test/zones", [this](const httplib::Request& request, httplib::Response& response) {
        const JsonPtr body = parseJson(request.body);
        const cJSON* list = cJSON_GetObjectItemCaseSensitive(body.get(), "zones");
        if (!cJSON_IsArray(list)) {
            return badRequest(response, "expected {\"zones\": [...]}");
        }
        ServiceStatus status = game_->status();
        // The new list replaces the old one entirely, and an empty array leaves no zones. Only the
        // copy is cleared, so a refusal further down leaves the running server's list untouched.
        status.zones.clear();
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, list) {
            const std::string id = textAt(item, "id");
            // Nine digits at most keep the number within 32 bits: 999999999 fits, while ten digits
            // could exceed 2147483647. Signs and spaces are refused too, as only the ten digits
            // pass.
            if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos) {
                return badRequest(response, "every zone needs a decimal \"id\"");
            }
            // The numbers left out get defaults: {"id": "7"} becomes a zone with status 1, icon 1
            // and newicon 0.
            status.zones.push_back({.id = id,
                                    .name = textAt(item, "name"),
                                    .status = static_cast<int>(intAt(item, "status", 1)),
                                    .icon = static_cast<int>(intAt(item, "icon", 1)),
                                    .newicon = static_cast<int>(intAt(item, "newicon", 0)),
                                    .gameVersion = textAt(item, "gameVersion")});
        }
        // Reached only when every zone passed, so the list changes as a whole or not at all.
        game_->setStatus(std::move(status));
        response.set_content("{}", kJson);
    });

    // {"drops": "always" | "never" | "chance"}: whether reward items and lucky tickets of later battles and
    // sweeps always come, never come, or follow the draw.
    http_->Post("/test/drops", [this](const httplib::Request& request, httplib::Response& response) {
        const JsonPtr body = parseJson(request.body);
        const std::string drops = textAt(body.get(), "drops");
        if (drops == "always" || drops == "never") {
            // Here "never" is a forced false, which differs from "chance" below: that one clears
            // the setting and leaves the result to the draw.
            game_->controls().setDropOutcome(drops == "always");
        } else if (drops == "chance") {
            game_->controls().setDropOutcome(std::nullopt);
        } else {
            return badRequest(response, "expected {\"drops\": \"always\" | \"never\" | \"chance\"}");
        }
        response.set_content("{}", kJson);
    });

    // {"blocked": bool, "retval": n}: how the login answers this member from now on.
    http_->Post("/test/account", [this](const httplib::Request& request, httplib::Response& response) {
        const JsonPtr body = parseJson(request.body);
        const std::string member = request.get_param_value("member");
        // The member is only checked for being given, not for having a save, so a verdict can be
        // set before that player exists.
        if (!cJSON_IsObject(body.get()) || member.empty()) {
            return badRequest(response, "expected ?member=ID and a JSON object");
        }
        // Replaces the member's whole verdict, so keys left out return to their defaults and do
        // not keep earlier values. After {"blocked": true}, a body of {"retval": 1000} lifts the
        // block and refuses the login by its number; {} puts back the ordinary answer.
        game_->controls().setVerdict(
            member, {.blocked = cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(body.get(), "blocked")) != 0,
                     .returnValue = static_cast<std::int32_t>(intAt(body.get(), "retval", 0)),
                     .authCode = static_cast<std::int32_t>(intAt(body.get(), "auth", 200)),
                     .linkOffered = cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(body.get(), "linkOffer")) != 0});
        response.set_content("{}", kJson);
    });

    // {"areas": [{"name", "code", "status1", "status2", "order"}, ...]}: the publisher's area list.
    http_->Post("/test/areas", [this](const httplib::Request& request, httplib::Response& response) {
        const JsonPtr body = parseJson(request.body);
        const cJSON* list = cJSON_GetObjectItemCaseSensitive(body.get(), "areas");
        // A missing "areas" is refused, while an empty array is accepted and empties the list.
        if (!cJSON_IsArray(list)) {
            return badRequest(response, "expected {\"areas\": [...]}");
        }
        ServiceStatus status = game_->status();
        status.areas.clear();
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, list) {
            const std::string code = textAt(item, "code");
            // Digits only, as for a zone's id, but with no limit on their count.
            if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos) {
                return badRequest(response, "every area needs a decimal \"code\"");
            }
            status.areas.push_back({.name = textAt(item, "name"),
                                    .code = code,
                                    .status1 = static_cast<int>(intAt(item, "status1", 2)),
                                    .status2 = static_cast<int>(intAt(item, "status2", 1)),
                                    .order = static_cast<int>(intAt(item, "order", 1))});
        }
        // As with the zones, one bad entry returns before this point and the areas in use stay.
        game_->setStatus(std::move(status));
        response.set_content("{}", kJson);
    });

    http_->Post("/test/seed", [this](const httplib::Request& request, httplib::Response& response) {
        const JsonPtr body = parseJson(request.body);
        const auto seed = intAt(body.get(), "seed");
        // Tests whether a seed was given, not its value, so {"seed": 0} is accepted.
        if (!seed) {
            return badRequest(response, "expected {\"seed\": n}");
        }
        game_->reseed(static_cast<std::uint64_t>(*seed));
        response.set_content("{}", kJson);
    });

    // {"next": [n, ...], "clear": bool}: the values the server's next draws take, in order, before its seeded
    // generator (a roll, a summon, a refine; a value is taken modulo the draw's range). "clear" first empties
    // what earlier calls queued. The answer says how many values wait.
    http_->Post("/test/draws", [this](const httplib::Request& request, httplib::Response& response) {
        const JsonPtr body = parseJson(request.body);
        const cJSON* next = cJSON_GetObjectItemCaseSensitive(body.get(), "next");
        const bool clear = cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(body.get(), "clear")) != 0;
        // Either key will do, but "next" must be an array whenever it is present, even beside
        // "clear": {"next": 5, "clear": true} is refused.
        if (!cJSON_IsObject(body.get()) || (next == nullptr && !clear) || (next != nullptr && !cJSON_IsArray(next))) {
            return badRequest(response, "expected {\"next\": [n, ...]} or {\"clear\": true}");
        }
        // Values are gathered here first, so one bad entry refuses the request before anything is
        // cleared or queued. The upper limit of 9.0e15 lies just below 2^53, 9007199254740992, up
        // to which a double holds every whole number.
        std::vector<std::uint64_t> values;
        const cJSON* item = nullptr;
        // With "clear" alone next is null, which the macro treats as an empty array.
        cJSON_ArrayForEach(item, next) {
            // Whole numbers that a double holds exactly.
            if (!cJSON_IsNumber(item) || item->valuedouble < 0 || item->valuedouble > 9.0e15 ||
                std::floor(item->valuedouble) != item->valuedouble) {
                return badRequest(response, "every value must be a whole number of 0 or more");
            }
            // The checks above make this conversion exact: nothing negative, fractional or too
            // large gets here.
            values.push_back(static_cast<std::uint64_t>(item->valuedouble));
        }
        // Clearing has to come before queueing: with 1 and 2 waiting, {"next": [5], "clear": true}
        // leaves only 5. The other way round would throw away the new value as well.
        if (clear) {
            game_->controls().clearDraws();
        }
        game_->controls().queueDraws(values);
        // Counts all that wait, earlier calls' values included: queueing two values and then one
        // more answers 3 if none was drawn in between.
        response.set_content("{\"queued\":" + std::to_string(game_->controls().drawsLeft()) + "}", kJson);
    });

    // Ends the whole process, as a kill from outside would, when a later write reaches the point named: the
    // crash tests' way of stopping the server in the middle of a save.
    http_->Post("/test/kill-at", [](const httplib::Request& request, httplib::Response& response) {
        const JsonPtr body = parseJson(request.body);
        // A static call, so this handler needs no server object and captures nothing. The request
        // only sets the point; the answer still goes out, and the process ends at a later write.
        if (!eng::AtomicFile::killAt(textAt(body.get(), "at"))) {
            return badRequest(response, "expected {\"at\": \"NAME:opened|written|synced|replaced[:COUNT]\"}");
        }
        response.set_content("{}", kJson);
    });
}

}  // namespace server
