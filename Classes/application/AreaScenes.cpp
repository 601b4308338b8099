#include "application/AreaScenes.h"

#include "airships/AirshipsScenes.h"
#include "building/BuildingScenes.h"
#include "combat/CombatScenes.h"
#include "divinebeast/DivineBeastScenes.h"
#include "friend/FriendScenes.h"
#include "guild/GuildScenes.h"
#include "heaven/HeavenScenes.h"
#include "hero/HeroScenes.h"
#include "pet/PetScenes.h"
#include "startup/StartupScenes.h"
#include "village/VillageScenes.h"

// Each area has `<area>::registerScenes()` in Classes/<area>/<Area>Scenes.h, which sets the builders of the
// screens it builds; a destination whose area is missing here opens the "not available yet" screen.
void registerAreaScenes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    airships::registerScenes();
    building::registerScenes();
    combat::registerScenes();
    divinebeast::registerScenes();
    friends::registerScenes();
    guild::registerScenes();
    heaven::registerScenes();
    hero::registerScenes();
    pet::registerScenes();
    startup::registerScenes();
    village::registerScenes();
}
