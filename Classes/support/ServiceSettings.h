// The settings that name the servers the game starts from and the publisher's numbers for this edition.
// They are read from the engine's settings store with these defaults; the desktop writes the first two
// when the player names another server (its --gate option). The servers behind the gate come from its
// answers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Settings.h"

// The maker's gate (client status, maintenance, server zones).
inline constexpr std::string_view kGateUrlSetting = "strGateURL";
// The publisher's area list.
inline constexpr std::string_view kAreaListUrlSetting = "strAreaListURL";
inline constexpr std::string_view kDefaultServiceUrl = "http://127.0.0.1:8080";

// The address stored under one of the two keys above, or the default.
inline std::string serviceAddress(std::string_view key) {
    return eng::Settings::shared().getString(key, kDefaultServiceUrl);
}

// The publisher's application id and its number for this game.
inline constexpr std::string_view kPublisherAppIdSetting = "nPelkAppID";
inline constexpr std::int32_t kDefaultPublisherAppId = 1001;
inline constexpr std::string_view kGameCodeSetting = "nGameCode";
inline constexpr std::int32_t kDefaultGameCode = 23;
