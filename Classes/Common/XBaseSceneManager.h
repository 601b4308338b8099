// The process-wide scene stack. A screen that moves on to a screen it may come back to first pushes a
// record of itself; the other screen's close button pops it and rebuilds the first screen from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <initializer_list>

// One stack record: slot 0 is the scene number of the screen to rebuild, slots 2 to 16 the arguments of
// its builder in order (a flag is true when its slot is not 0). Slots 1 and 17 to 19 are not read.
struct SCENEDATA {
    static constexpr int kSlots = 20;
    std::array<std::int32_t, kSlots> value{};

    std::int32_t sceneNo() const { return value[0]; }
    std::int32_t arg(int slot) const { return value[static_cast<size_t>(slot)]; }
    bool flag(int slot) const { return value[static_cast<size_t>(slot)] != 0; }

    // A record for a scene with its builder's arguments from slot 2 on.
    static SCENEDATA make(std::int32_t sceneNo, std::initializer_list<std::int32_t> arguments = {});
};

class XBaseSceneManager {
  public:
    static constexpr int kCapacity = 10;

    // The one instance, made empty on first use and never freed.
    static XBaseSceneManager* create();

    // Drops the record with a log line when the stack is full, and ignores one whose scene number equals
    // the top's (an empty stack counts as a top of scene 0).
    void stackPush(const SCENEDATA& record);
    // The top record, removed; an all-zero record (scene 0) when the stack is empty.
    SCENEDATA stackPop();
    // A copy of the top record, or an all-zero record when the stack is empty.
    SCENEDATA getTopStackData() const;
    void stackClear();
    int count() const { return count_; }

  private:
    XBaseSceneManager() = default;

    int count_ = 0;
    std::array<SCENEDATA, kCapacity> slots_{};
};
