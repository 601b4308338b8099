// The prompts that every screen that sells or rewards shows when the player lacks something: ruby, gold,
// dia, energy or a free bag slot. Each shows its message among the screen's messages and, when the player
// agrees, takes them where the thing can be had. `then` hears the answer first, before any move, so that a
// screen can close a window or clear a selection there.
//
//     if (const auto lack = rules::shortage(player(), price)) {
//         prompts::showShortage(*this, *lack);
//         return;
//     }
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "Common/Messages.h"
#include "Common/XBaseSceneManager.h"
#include "Common/scenes/HeroArgs.h"

class XBaseLayer;

namespace rules {
struct Shortage;
}

namespace prompts {

// The screen's own back-stack record, pushed before a move to a screen that comes back to it (the market,
// the bag); none when the screen is rebuilt from the record already on the stack.
struct Return {
    std::optional<SCENEDATA> record;
};

// The text of a gold shortage: by the gold box (it names the box once the box is open), always the plain one, or
// always the one that names the box.
enum class GoldText { ByGoldBox, Plain, GoldBox };

// By the currency of the shortage.
void showShortage(XBaseLayer& screen, const rules::Shortage& lack, Return back = {}, Messages::Continuation then = {},
                  GoldText gold = GoldText::ByGoldBox);

// The figures a ruby shortage's text is formatted with, in the text's order. Most screens name the shortfall
// alone; a few name a second figure too (the rubies held, the price), or the price in place of the shortfall.
struct RubyFigures {
    RubyFigures(int64_t missing) : first(missing) {}  // implicit: the shortfall alone
    RubyFigures(int64_t one, int64_t two) : first(one), second(two) {}
    int64_t first;
    std::optional<int64_t> second;
};

// "Short of the amount in ruby" with the button "common_154" unless the screen names its own; confirming
// opens the ruby shop.
void showRubyShortage(XBaseLayer& screen, RubyFigures figures, Messages::Continuation then = {},
                      std::string_view buttonKey = "common_154");
// The ruby shortage of a popup over a screen, among the popup's own messages at `z`: confirming runs `leaving`
// (the popup lets go of its touches) and the running screen opens the ruby shop behind a fade of 0.2 s.
void showPopupRubyShortage(Messages& messages, int z, int64_t missing, std::function<void()> leaving);
// "Short of the amount in gold"; by the gold box, the text names the box once it is open. Nothing follows.
void showGoldShortage(XBaseLayer& screen, int64_t missing, Messages::Continuation then = {},
                      GoldText gold = GoldText::ByGoldBox);
// "Short of the amount in dia". With social rewards the second button leads to the friends, who give dia;
// the first (the only one without them) opens the market.
void showDiaShortage(XBaseLayer& screen, int64_t missing, Return back, Messages::Continuation then = {});
// Not enough energy for the battle: the first button clears the back stack and opens the friends.
void showEnergyShortage(XBaseLayer& screen, Messages::Continuation then = {});
// The bag is full: the screen's own text and button; confirming opens the bag with the arguments.
void showBagFull(XBaseLayer& screen, std::string_view textKey, std::string_view buttonKey, Return back,
                 scenes::Bag bag = {.fromScene = 0, .selectTag = 0}, Messages::Continuation then = {});

}  // namespace prompts
