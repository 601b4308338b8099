// The session reset before every login: the request envelope's packet counter, the per-session lists of
// the player state, the result records and the reward flags go back to their start values.
#pragma once

void externDataInit();
