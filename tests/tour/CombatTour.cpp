// The battles area's rows: the door in each of its looks, caught while it waits for its answer.
#include <string>

#include "Common/scenes/CombatArgs.h"
#include "Tour.h"
#include "network/http/XBaseHttpClientFile.h"

namespace {

// The door is drawn while its request waits: the queue is held, and emptied before the picture, so that
// nothing goes out and no answer ever reaches the door.
tour::Row door(const char* name, xDoorSceneEnterData entry, double seconds) {
    return {name,
            [entry, seconds](pictures::Stage& stage) {
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                client.setHeld(true);
                eng::Director::instance().replaceScene(scenes::build(scenes::Door{.data = entry}));
                stage.run(seconds);
                client.releaseAllRequestQueue();
                client.setHeld(false);
            },
            Scene::Door};
}

xDoorSceneEnterData toVillage() {
    xDoorSceneEnterData entry;
    entry.nNextScene = 6;
    return entry;
}

xDoorSceneEnterData arena() {
    xDoorSceneEnterData entry;
    entry.nNextScene = 17;
    entry.nOriginKind = 33;
    entry.nTargetIndex = 0;
    entry.bVersus = true;
    entry.nMyCharacter = 1;
    entry.nMyLevel = 12;
    entry.szMyName = "Mira";
    entry.nEnemyCharacter = 4;
    entry.nEnemyLevel = 14;
    entry.szEnemyName = "Bryn";
    return entry;
}

xDoorSceneEnterData ruin() {
    xDoorSceneEnterData entry = arena();
    entry.nOriginKind = 26;
    entry.bVersus = false;
    entry.nMyLevel = -1;
    entry.nEnemyLevel = -1;
    entry.nRuinNo = 3;
    entry.nAttackType = 0;
    return entry;
}

xDoorSceneEnterData floor(std::int32_t kind, std::int32_t dungeonNo) {
    xDoorSceneEnterData entry;
    entry.nNextScene = 17;
    entry.nOriginKind = kind;
    entry.nDungeonNo = dungeonNo;
    entry.nMultiple = 1;
    return entry;
}

const tour::Rows combatRows({
    // The lights have come round and the eye waits in the middle.
    door("door_village", toVillage(), 2.0),
    door("door_battle", floor(19, 10002), 0.6),
    door("door_versus", arena(), 1.5),
    door("door_ruin", ruin(), 1.5),
    door("door_cave", floor(51, 10204), 1.2),
    door("door_heaven", floor(76, 10305), 0.5),
});

}  // namespace
