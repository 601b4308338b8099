// Requests whose effect the client has applied before sending them, so that their answers can only report
// an error. The application object posts them to the API server with its common answer handler, which hands
// each answer to the running screen; it sets the poster at launch, since the framework lies below it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "network/http/HttpPacket.h"

// `settle` takes from a successful answer what the server decided by its own clock (HttpPacket.h).
using AppRequestPoster = std::function<void(std::string_view tag, std::string body, HttpSettle settle)>;

// Replaces the poster; an empty one stops posting.
void setAppRequestPoster(AppRequestPoster poster);
// False, sending nothing, while no poster is set.
bool postAppRequest(std::string_view tag, std::string body, HttpSettle settle = {});
