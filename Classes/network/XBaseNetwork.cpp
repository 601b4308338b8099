#include "network/XBaseNetwork.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

#include <cjson/cJSON.h>

#include "network/ServerClock.h"

namespace {

std::optional<std::int64_t> numberAt(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    if (!cJSON_IsNumber(item)) {
        return std::nullopt;
    }
    // Clamped, so that an absurd number cannot overflow the conversion.
    const double value = std::clamp(item->valuedouble, -9.0e18, 9.0e18);
    return static_cast<std::int64_t>(value);
}

std::int32_t narrow(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t int32At(const cJSON* object, const char* key, std::int32_t missing = 0) {
    const auto value = numberAt(object, key);
    return value ? narrow(*value) : missing;
}

struct JsonDeleter {
    void operator()(cJSON* item) const { cJSON_Delete(item); }
};
struct JsonTextDeleter {
    void operator()(char* text) const { cJSON_free(text); }
};

}  // namespace

std::string XBaseNetwork::buildRequest(std::int32_t command, const RequestParams& params) {
    ++S_ORDER;
    ++S_PACKETNUMBER;

    const std::unique_ptr<cJSON, JsonDeleter> envelope(cJSON_CreateObject());
    cJSON_AddStringToObject(envelope.get(), "xse", S_XSE.c_str());
    cJSON_AddNumberToObject(envelope.get(), "pktn", S_PACKETNUMBER);
    cJSON_AddItemToObject(envelope.get(), "cts", cJSON_CreateRaw(std::to_string(deviceTime()).c_str()));
    cJSON* commands = cJSON_AddArrayToObject(envelope.get(), "cmds");
    cJSON* commandObject = cJSON_CreateObject();
    cJSON_AddItemToArray(commands, commandObject);
    cJSON_AddNumberToObject(commandObject, "order", S_ORDER);
    cJSON_AddNumberToObject(commandObject, "cmd", command);
    if (cJSON* paramsItem = params.toJson()) {
        cJSON_AddItemToObject(commandObject, "params", paramsItem);
    }

    const std::unique_ptr<char, JsonTextDeleter> text(cJSON_PrintUnformatted(envelope.get()));
    return text ? std::string(text.get()) : std::string();
}

xCommonResponsePacketData XBaseNetwork::commonDataProcess(const cJSON* json) {
    xCommonResponsePacketData record;
    const cJSON* xse = cJSON_GetObjectItemCaseSensitive(json, "xse");
    const auto pktn = numberAt(json, "pktn");
    const auto cts = numberAt(json, "cts");
    const auto sts = numberAt(json, "sts");
    const auto rs = numberAt(json, "rs");
    if (!cJSON_IsObject(json) || !cJSON_IsString(xse) || !pktn || !cts || !sts || !rs) {
        serverResult_ = kNoResult;
        return record;
    }

    record.wellFormed = true;
    record.xse = xse->valuestring;
    record.pktn = narrow(*pktn);
    record.cts = narrow(*cts);
    record.sts = *sts;
    record.rs = narrow(*rs);
    time_interval(record.sts);
    serverResult_ = record.rs;

    const cJSON* results = cJSON_GetObjectItemCaseSensitive(json, "results");
    if (cJSON_IsArray(results)) {
        const cJSON* element = nullptr;
        cJSON_ArrayForEach(element, results) {
            record.results.push_back(element);
            lastResultCode_ = commonResultDataProcess(element).rc;
        }
    }

    record.ear = int32At(json, "ear");
    record.eer = int32At(json, "eer");
    record.bnd = int32At(json, "bnd");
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

xCommonResultsData XBaseNetwork::commonResultDataProcess(const cJSON* element) {
    xCommonResultsData result;
    result.order = int32At(element, "order");
    const auto cmd = numberAt(element, "cmd");
    const auto rc = numberAt(element, "rc");
    if (cmd && rc) {
        result.cmd = narrow(*cmd);
        result.rc = narrow(*rc);
    }
    result.rd = cJSON_GetObjectItemCaseSensitive(element, "rd");
    return result;
}

xIntegrationResponseData XBaseNetwork::integrationCommonDataProcess(const cJSON* json) {
    xIntegrationResponseData record;
    record.rs = int32At(json, "rs", kNoResult);
    const cJSON* comment = cJSON_GetObjectItemCaseSensitive(json, "errcmt");
    if (cJSON_IsString(comment)) {
        record.errcmt = comment->valuestring;
    }
    serverResult_ = record.rs;
    return record;
}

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
