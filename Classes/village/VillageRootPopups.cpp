// The popups the village opens over itself: the quest popup, the quest's talk and the encyclopedia.
#include "engine/Log.h"
#include "village/VillageRootLayer.h"

void VillageRootLayer::openQuestPopup(int index, bool /*locked*/, const std::string& /*buttonText*/) {
    selectedQuest_ = index;
    eng::logLine(eng::LogLevel::Warning, "VillageRootLayer: the quest popup is not part of this build yet");
}

bool VillageRootLayer::startTalk(int /*group*/, int /*questNo*/) {
    return false;
}

bool VillageRootLayer::isTalkActive() const {
    return false;
}

void VillageRootLayer::talkTapped() {}

void VillageRootLayer::openEncyclopedia() {
    eng::logLine(eng::LogLevel::Warning, "VillageRootLayer: the encyclopedia popup is not part of this build yet");
}
