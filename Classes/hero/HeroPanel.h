// The panel a hero tab shows of the hero chosen on the strip, worked out apart from drawing: the hero's number,
// the top window's texts (name, job, level) and one record per slot of the tab. The dragon stone, soul,
// strengthen and emblem tabs are panels over their own slot record; a new tab writes its slot record and the
// function that fills one slot, and gets the rest from here:
//
//     using ExamplePanel = HeroPanel<ExampleSlotInfo, 6>;
//     ExamplePanel panel = heroPanel<ExamplePanel>(player, store, texts, heroIndex,
//                                                  [&](const xOwnHero& hero, int slot) { return exampleSlot(hero,
//                                                  slot); });
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "hero/HeroTexts.h"

class TextDictionary;
class xTemplateData;
class xUserGameInfo;
struct xOwnHero;

template <typename Slot, std::size_t Slots>
struct HeroPanel {
    static constexpr std::size_t kSlots = Slots;

    int32_t heroNo = 0;
    std::string name;  // the player's own for the first hero of the list
    std::string job;
    std::string level;
    std::array<Slot, Slots> slots;
};

// The hero at that index of the player's list with its number and texts; null, the texts empty, outside it.
struct PanelHero {
    const xOwnHero* hero = nullptr;
    int32_t heroNo = 0;
    HeroTexts texts;
};
PanelHero panelHero(const xUserGameInfo& player, const xTemplateData& store, const TextDictionary& texts,
                    int heroIndex);

// The panel of the hero at that index of the player's list, each slot from `slotOf(hero, slot)`; an index
// outside the list gives an empty panel.
template <typename Panel, typename SlotOf>
Panel heroPanel(const xUserGameInfo& player, const xTemplateData& store, const TextDictionary& texts, int heroIndex,
                SlotOf&& slotOf) {
    Panel panel;
    PanelHero shown = panelHero(player, store, texts, heroIndex);
    if (shown.hero == nullptr) {
        return panel;
    }
    panel.heroNo = shown.heroNo;
    panel.name = std::move(shown.texts.name);
    panel.job = std::move(shown.texts.job);
    panel.level = std::move(shown.texts.level);
    for (std::size_t slot = 0; slot < Panel::kSlots; ++slot) {
        panel.slots[slot] = slotOf(*shown.hero, static_cast<int>(slot));
    }
    return panel;
}
