// The files of the content hosts: event banners and asset packs, drawn and packed when asked for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// A PNG banner for an event image name; every name gives a picture of its own colours.
std::string eventBannerPng(std::string_view name);

// A zip pack whose entries all lie in the folder named after the category: a small notice text and an icon.
std::optional<std::string> assetPackZip(std::string_view category);

}  // namespace server
