/*
 * Keeps scene records in a fixed array used as a last-in, first-out stack, where count_ is both
 * the number of records held and the index of the next free slot. Records go in and out by value,
 * so changing a popped or peeked one leaves the stack as it was.
 */
#include "Common/XBaseSceneManager.h"

#include "engine/Log.h"

SCENEDATA SCENEDATA::make(std::int32_t sceneNo, std::initializer_list<std::int32_t> arguments) {
    SCENEDATA record;
    record.value[0] = sceneNo;
    size_t slot = 2;
    for (std::int32_t argument : arguments) {
        // The first argument lands in slot 2 and the fifteenth in slot 16; a sixteenth finds slot
        // at 17 and ends the loop.
        if (slot >= 17) {
            eng::logWarning("SCENEDATA for scene {} has more than 15 arguments; the rest are dropped", sceneNo);
            break;
        }
        record.value[slot++] = argument;
    }
    return record;
}

XBaseSceneManager* XBaseSceneManager::create() {
    static XBaseSceneManager instance;
    return &instance;
}

void XBaseSceneManager::stackPush(const SCENEDATA& record) {
    if (count_ >= kCapacity) {
        eng::log("SceneManager Stack is overflow!!");
        return;
    }
    if (record.sceneNo() == getTopStackData().sceneNo()) {
        return;
    }
    slots_[static_cast<size_t>(count_)] = record;
    ++count_;
}

SCENEDATA XBaseSceneManager::stackPop() {
    if (count_ == 0) {
        return {};
    }
    --count_;
    SCENEDATA top = slots_[static_cast<size_t>(count_)];
    slots_[static_cast<size_t>(count_)] = {};
    return top;
}

SCENEDATA XBaseSceneManager::getTopStackData() const {
    return count_ == 0 ? SCENEDATA{} : slots_[static_cast<size_t>(count_ - 1)];
}

void XBaseSceneManager::stackClear() {
    slots_.fill({});
    count_ = 0;
}
