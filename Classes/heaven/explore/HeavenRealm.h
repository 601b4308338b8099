// The heaven ruins above the clouds: the exploration map's eight ruins, the heaven fuel, their tables, requests
// and art, as the ruins' shared windows and map read them.
#pragma once

#include "ruins/RuinRealm.h"

namespace heaven {

const ruins::RuinRealm& realm();

}  // namespace heaven
