/*
 * Keeps the one poster that all callers share and hands each request to it; without a poster the
 * request is dropped with a warning.
 */
#include "Common/widgets/AppRequests.h"

#include "engine/Log.h"

namespace {

AppRequestPoster& poster() {
    static AppRequestPoster instance;
    return instance;
}

}  // namespace

void setAppRequestPoster(AppRequestPoster value) {
    poster() = std::move(value);
}

bool postAppRequest(std::string_view tag, std::string body, HttpSettle settle) {
    if (!poster()) {
        eng::logWarning("no poster for the request {}", tag);
        return false;
    }
    poster()(tag, std::move(body), std::move(settle));
    return true;
}
