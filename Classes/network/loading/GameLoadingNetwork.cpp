/*
 * Turns the server's parsed answer into a version record and a refilled event list. The record is
 * built in a local and moved into result_ only at the end, while the events go straight into the
 * global ex_pEventInfoList.
 */
#include "network/loading/GameLoadingNetwork.h"

#include "data/state/ResultRecords.h"
#include "data/tables/DataTables.h"

namespace {

void copyVersion(JsonValue versions, std::string_view key, std::string& field) {
    // A missing member leaves the field as the caller set it, which is what lets the "0" defaults
    // stand.
    if (const JsonValue member = versions[key]; member.exists()) {
        field = member.toString();
    }
}

}  // namespace

void GameLoadingNetwork::resposeDataPacketProcess(JsonValue json) {
    if (!json.exists()) {
        return;
    }
    xXmlVersionData record;
    xmlVersionDataProcess(json, record);
    xmlEventDataProcess(json);
    result_ = std::move(record);
}

void GameLoadingNetwork::xmlVersionDataProcess(JsonValue json, xXmlVersionData& record) {
    const JsonValue versions = json["version"];
    if (!versions.hasElements()) {
        return;
    }
    record.gamever = "0";
    record.versions.fill("0");
    record.itemzipver = "0";
    copyVersion(versions, "gamever", record.gamever);
    const auto& tables = tables::dataTables();
    // Both bounds are needed because i indexes the record and the table list alike; entry i
    // belongs to table i.
    for (size_t i = 0; i < kDataTableCount && i < tables.size(); ++i) {
        copyVersion(versions, tables[i].layout->versionKey, record.versions[i]);
    }
    copyVersion(versions, "itemzipver", record.itemzipver);
}

void GameLoadingNetwork::xmlEventDataProcess(JsonValue json) {
    const JsonValue events = json["event"];
    if (!events.isArray() || !events.hasElements()) {
        return;
    }
    ex_pEventInfoList->events.clear();
    for (const JsonValue event : events) {
        ex_pEventInfoList->events.push_back(readEventInfo(event));
    }
}
