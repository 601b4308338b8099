// The quest column at the village's left edge: up to four scrolls of the player's quests with their state
// marks, the equipment encyclopedia entry below them, and the pirate corner when there is room. The
// scrolls are buttons of the village; a quest not shown at the previous layout of the visit pops in.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/rules/Quests.h"
#include "engine/Ref.h"

class ButtonSet;
class VillageRootLayer;
class VillageTopIcons;

namespace eng {
class Sprite;
}

class VillageQuestColumn {
  public:
    static constexpr size_t kMaxEntries = 4;
    static constexpr float kTop = 140;
    static constexpr float kGap = 5;
    static constexpr float kLeft = 10;

    VillageQuestColumn(VillageRootLayer& village, VillageTopIcons& topIcons);
    ~VillageQuestColumn();
    VillageQuestColumn(const VillageQuestColumn&) = delete;
    VillageQuestColumn& operator=(const VillageQuestColumn&) = delete;

    // The shown list from the player's quests (initQuestData).
    void initQuestData();
    // Lays the column out from the shown list (setQuestScrollLayer); removes it (setEmptyQuestScroll).
    void setQuestScrollLayer(ButtonSet& buttons);
    void setEmptyQuestScroll(ButtonSet& buttons);
    // Empty, init and lay out.
    void rebuild(ButtonSet& buttons);

    const std::vector<rules::ShowQuestData>& shown() const { return shown_; }
    // The entry's quest, or null past the end.
    const rules::ShowQuestData* entry(int index) const;
    size_t count() const { return shown_.size(); }
    bool hasEncyclopedia() const { return encyclopedia_ != nullptr; }
    // The scroll, state mark and selection frame of an entry (the encyclopedia at index count()).
    eng::Sprite* scroll(int index) const;
    eng::Sprite* stateMark(int index) const;
    eng::Sprite* selectionFrame(int index) const;
    void showSelection(int index, bool shown);
    // The finish mark of the encyclopedia entry goes once its reward is asked for.
    void removeEncyclopediaMark();

  private:
    struct Entry {
        eng::Sprite* scroll = nullptr;
        eng::RefPtr<eng::Sprite> frame;
        eng::RefPtr<eng::Sprite> mark;
    };
    Entry* addEntry(ButtonSet& buttons, const char* picture, int place, int tag, bool popIn);

    VillageRootLayer& village_;
    VillageTopIcons& topIcons_;
    std::vector<rules::ShowQuestData> shown_;
    std::vector<Entry> entries_;
    Entry* encyclopedia_ = nullptr;
    // The quest numbers of the previous layout of this visit; a number not among them pops in.
    std::array<int32_t, kMaxEntries> previous_{};
};
