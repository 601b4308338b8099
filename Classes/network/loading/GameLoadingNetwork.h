// The table server's information answer: the version of each of the fifty data tables, the game version the
// server expects, and the event banners. Plain JSON without the game envelope.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "data/json/JsonValue.h"

inline constexpr size_t kDataTableCount = 50;

struct xXmlVersionData {
    std::string gamever;  // read as a decimal number and compared with the client's game version
    std::array<std::string, kDataTableCount> versions;  // by table index; compared as text with a file's "ver"
    std::string itemzipver;
};

class GameLoadingNetwork {
  public:
    // Makes a new version record from "version" and refills ex_pEventInfoList from "event". A body that is
    // not JSON makes no record.
    void resposeDataPacketProcess(JsonValue json);
    // The record of the last parse; null before one.
    const xXmlVersionData* getResultDataXmlVersion() const { return result_ ? &*result_ : nullptr; }

    // Without "version" (or with no members) every field stays empty; otherwise every field is "0" unless its
    // member is there. Numbers are accepted as well as texts.
    static void xmlVersionDataProcess(JsonValue json, xXmlVersionData& record);
    // Without events (or with none) the list keeps what it held.
    static void xmlEventDataProcess(JsonValue json);

  private:
    std::optional<xXmlVersionData> result_;
};
