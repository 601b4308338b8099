// The airship ruins over the sea: the exploration map's ten ruins, their fuel, tables, requests and art, as the
// ruins' shared windows and map read them.
#pragma once

#include "ruins/RuinRealm.h"

namespace airships {

const ruins::RuinRealm& realm();

}  // namespace airships
