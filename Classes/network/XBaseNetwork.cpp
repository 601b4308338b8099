/*
 * Writes the JSON text of one-command requests and reads the common part of answers back into
 * records. Building a request advances the process-wide packet and order counters. Reading an
 * answer sets the clock offset, raises the reward flags and stores the result codes that the area
 * classes expose. Area parsers come in through dispatchResults, which runs commonDataProcess
 * first, then asks gateAccepts about "rs", and then reads each element again with
 * commonResultDataProcess.
 */
#include "network/XBaseNetwork.h"

#include <memory>

#include <cjson/cJSON.h>

#include "network/ServerClock.h"

namespace {

// The mandatory numbers of an envelope are JSON numbers; anything else makes the answer a failed one.
bool isNumberAt(JsonValue object, std::string_view key) {
    return object[key].isNumber();
}

// Deleting the root frees the whole tree, so only the envelope is held this way; items attached to
// it must not be freed separately.
struct JsonDeleter {
    void operator()(cJSON* item) const { cJSON_Delete(item); }
};
// The printed text comes from cJSON's own allocator and has to go back through cJSON_free, not
// delete.
struct JsonTextDeleter {
    void operator()(char* text) const { cJSON_free(text); }
};

}  // namespace

std::string XBaseNetwork::buildRequest(std::int32_t command, const RequestParams& params) {
    // Both counters step before they are written, so the first request of a process carries 1 in
    // each. A built text uses up its numbers even if it is not sent.
    ++S_ORDER;
    ++S_PACKETNUMBER;

    const std::unique_ptr<cJSON, JsonDeleter> envelope(cJSON_CreateObject());
    cJSON_AddStringToObject(envelope.get(), "xse", S_XSE.c_str());
    cJSON_AddNumberToObject(envelope.get(), "pktn", S_PACKETNUMBER);
    // Raw digits keep the 64-bit seconds out of cJSON's double-based number.
    cJSON_AddItemToObject(envelope.get(), "cts", cJSON_CreateRaw(std::to_string(deviceTime()).c_str()));
    cJSON* commands = cJSON_AddArrayToObject(envelope.get(), "cmds");
    cJSON* commandObject = cJSON_CreateObject();
    cJSON_AddItemToArray(commands, commandObject);
    cJSON_AddNumberToObject(commandObject, "order", S_ORDER);
    cJSON_AddNumberToObject(commandObject, "cmd", command);
    // When toJson gives no item, the "params" key is left out; otherwise the envelope takes
    // ownership of the item.
    if (cJSON* paramsItem = params.toJson()) {
        cJSON_AddItemToObject(commandObject, "params", paramsItem);
    }

    // A failed print gives null, which becomes an empty string for the caller.
    const std::unique_ptr<char, JsonTextDeleter> text(cJSON_PrintUnformatted(envelope.get()));
    return text ? std::string(text.get()) : std::string();
}

xCommonResponsePacketData XBaseNetwork::commonDataProcess(JsonValue json) {
    xCommonResponsePacketData record;
    const bool wellFormed = json.isObject() && json["xse"].isString() && isNumberAt(json, "pktn") &&
                            isNumberAt(json, "cts") && isNumberAt(json, "sts") && isNumberAt(json, "rs");
    if (!wellFormed) {
        // Overwrites the "rs" of an earlier answer, so an old 0 cannot pass for this one; the last
        // result code stays as it was.
        serverResult_ = kNoResult;
        return record;
    }

    record.wellFormed = true;
    record.xse = json["xse"].toString();
    record.pktn = json["pktn"].toInt32();
    record.cts = json["cts"].toInt32();
    record.sts = json["sts"].toInt64();
    record.rs = json["rs"].toInt32();
    // Happens before any gate looks at "rs", so a refused answer corrects the clock too. With the
    // device at 1000 and "sts" 940 the offset is 60, and at device time 1010 the server clock
    // reads 950.
    time_interval(record.sts);
    serverResult_ = record.rs;

    const JsonValue results = json["results"];
    if (results.isArray()) {
        for (const JsonValue element : results) {
            record.results.push_back(element);
            // The last element wins: codes 0 then 5 leave 5. With no elements the previous code
            // remains.
            lastResultCode_ = commonResultDataProcess(element).rc;
        }
    }

    record.ear = json["ear"].toInt32();
    record.eer = json["eer"].toInt32();
    record.bnd = json["bnd"].toInt32();
    // A reply only ever raises a flag; the screens that show the rewards lower them.
    if (record.ear != 0) {
        ex_EnableAchievementReward = record.ear;
    }
    if (record.eer != 0) {
        ex_EnableEventReward = record.eer;
    }
    if (record.bnd != 0) {
        ex_EnableDelivery = record.bnd;
    }
    return record;
}

xCommonResultsData XBaseNetwork::commonResultDataProcess(JsonValue element) {
    xCommonResultsData result;
    result.order = element["order"].toInt32();
    // Both keys are needed. An element lacking one keeps cmd 0 and rc -1, so the Succeeded filter
    // drops it.
    if (isNumberAt(element, "cmd") && isNumberAt(element, "rc")) {
        result.cmd = element["cmd"].toInt32();
        result.rc = element["rc"].toInt32();
    }
    result.rd = element["rd"];
    return result;
}

xIntegrationResponseData XBaseNetwork::integrationCommonDataProcess(JsonValue json) {
    xIntegrationResponseData record;
    // Only "rs" decides here; this answer form touches neither the clock nor the reward flags nor
    // the last result code.
    record.rs = isNumberAt(json, "rs") ? json["rs"].toInt32() : kNoResult;
    record.errcmt = json["errcmt"].isString() ? json["errcmt"].toString() : std::string();
    serverResult_ = record.rs;
    return record;
}

// An "rs" of 2 passes ZeroOrTwo but not Zero; 1 passes only Any.
bool XBaseNetwork::gateAccepts(RsGate gate, std::int32_t rs) {
    switch (gate) {
        case RsGate::Any:
            return true;
        case RsGate::Zero:
            return rs == kResultSuccess;
        case RsGate::ZeroOrTwo:
            return rs == kResultSuccess || rs == kResultSecondSuccess;
    }
    return false;
}
