/*
 * Sets the packet counter and three reward flags to zero and has resetSessionRecords clear the
 * rest.
 */
#include "network/ExternDataInit.h"

#include "data/state/ResultRecords.h"
#include "network/XBaseNetwork.h"

void externDataInit() {
    S_PACKETNUMBER = 0;
    resetSessionRecords();
    ex_EnableAchievementReward = 0;
    ex_EnableEventReward = 0;
    ex_EnableDelivery = 0;
}
