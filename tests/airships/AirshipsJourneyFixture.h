// What the airships' journeys and fault sweeps add to the village's journey fixture: what the ruins of either
// realm share (a button pressed as a finger presses it, the server's texts, the ruin windows and battles), and
// the shipyard opened on its own.
#pragma once

#include "Common/scenes/AirshipArgs.h"
#include "JourneyFixture.h"
#include "RuinPlayFixture.h"
#include "airships/AirshipShipyardRootLayer.h"

namespace airships::test {

class AirshipsJourneyFixture : public ruins::test::RuinPlay<village::test::VillageJourneyFixture> {
  protected:
    // The shipyard opened afresh (from neither the village nor the map), once its first moment has passed.
    AirshipShipyardRootLayer* shipyardAtRest() {
        eng::Director::instance().replaceScene(scenes::build(scenes::Shipyard{.fromVillage = false, .fromMap = false}),
                                               0.2);
        AirshipShipyardRootLayer* yard = client().waitForScreen<AirshipShipyardRootLayer>();
        if (yard != nullptr) {
            client().advance(0.8);
        }
        return yard;
    }
};

}  // namespace airships::test
