/*
 * Searches the message for each word in turn and stops at the first one found.
 */
#include "data/text/ProhibitedWords.h"

#include <algorithm>

bool isProhibitedMessage(std::string_view message, const std::vector<std::string>& words) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
        return !word.empty() && message.find(word) != std::string_view::npos;
    });
}
