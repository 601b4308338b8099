/*
 * Hands each log line to one process-wide sink, or to stderr while that sink is empty. One mutex
 * guards both replacing the sink and calling it, so a sink must not log or replace itself from
 * inside its own call.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "D";
        case LogLevel::Info:
            return "I";
        case LogLevel::Warning:
            return "W";
        case LogLevel::Error:
            return "E";
    }
    return "?";
}

}  // namespace

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void logLine(LogLevel level, std::string_view text) {
    // The HTTP worker logs too, so the sink is called under the lock.
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        currentSink()(level, text);
        return;
    }
    // The view need not end in a zero byte, so the precision carries its length.
    std::fprintf(stderr, "solvane %s %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}

}  // namespace eng
