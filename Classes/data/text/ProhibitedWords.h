// The guild chat board's check of a message against the forbidden words of the prohibit table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whether the message holds any forbidden word, byte for byte, with case and accents as they stand. An empty
// word would be found in every message, so it is skipped.
bool isProhibitedMessage(std::string_view message, const std::vector<std::string>& words);
