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
// The other editions' outside platforms: the social network's graph (the "start" action posted for the player)
// and the host of the platforms' profile pictures.
inline constexpr std::string_view kPlatformUrlSetting = "strPlatformURL";

// The address stored under one of the two keys above, or the default.
inline std::string serviceAddress(std::string_view key, std::string_view fallback = kDefaultServiceUrl) {
    return eng::Settings::shared().getString(key, fallback);
}
// The first publisher's policy page, which the option window of its editions opens.
inline constexpr std::string_view kPolicyUrlSetting = "strPolicyURL";
inline constexpr std::string_view kDefaultPolicyUrl = "https://solvane.example/policy";

// The publisher's application id and its number for this game.
inline constexpr std::string_view kPublisherAppIdSetting = "nPelkAppID";
inline constexpr std::int32_t kDefaultPublisherAppId = 1001;
inline constexpr std::string_view kGameCodeSetting = "nGameCode";
inline constexpr std::int32_t kDefaultGameCode = 23;

// What a guest of the messenger platform sends in place of an access token: agreed with the server, the same
// for every guest.
inline constexpr std::string_view kGuestMarkerSetting = "strMumbiGuestMarker";
inline constexpr std::string_view kDefaultGuestMarker = "GUEST";
// Where the developer menu's test mail goes.
inline constexpr std::string_view kTestMailSetting = "strTestMailAddress";
inline constexpr std::string_view kDefaultTestMailAddress = "dev@solvane.example";
// The social network's namespace and object of the "start" action.
inline constexpr std::string_view kGraphActionSetting = "strGraphStartAction";
inline constexpr std::string_view kDefaultGraphAction = "solvanesaga:start";
