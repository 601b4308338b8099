// The engine's log call. Lines go to a sink that the platform installs (the Android log, stderr on the
// desktop); tests install their own to read what was logged.
#pragma once

#include <functional>
#include <string_view>

#include <fmt/format.h>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces the sink and returns the previous one. An empty sink restores the default (stderr).
LogSink setLogSink(LogSink sink);

void logLine(LogLevel level, std::string_view text);

template <typename... Args>
void log(fmt::format_string<Args...> format, Args&&... args) {
    logLine(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void logWarning(fmt::format_string<Args...> format, Args&&... args) {
    logLine(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void logError(fmt::format_string<Args...> format, Args&&... args) {
    logLine(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace eng
