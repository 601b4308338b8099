/*
 * Shows one plunder target in the shared frame and reports the player's decision through closed_.
 * The target is copied on opening, and both panels and the final report read that copy.
 */
#include "airships/plunder/PlunderLayer.h"

#include "Common/Builders.h"
#include "Common/Sound.h"
#include "data/rules/Plunder.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "support/TextFormat.h"

namespace {

constexpr float kShipScale = 0.3f;

}  // namespace

PlunderLayer::PlunderLayer(eng::Node& owner, Closed closed) : CargoPopup(owner), closed_(std::move(closed)) {}

void PlunderLayer::createLayerPlunder(const xPlunderTargetList& target) {
    // Stored before the panels are built, since initLeft and initRight read target_.
    target_ = target;
    openFrame({.title = "plunderlayer_000",
               .line = "plunderlayer_001",
               .leftCaption = "plunderlayer_002",
               .buttonText = "plunderlayer_000"});
    initLeft();
    initRight();
    takeTouches();
}

void PlunderLayer::initLeft() {
    eng::Layer& layer = *content();
    // Both pictures share place and scale, so they overlap exactly; with asrlv 3 they are
    // airships_airship_3.png and airships_airship_fade_3.png.
    ui::addSprite(layer, support::formatText("Airships/airships_airship_%d.png", target_.asrlv),
                  {.at = {172, 280}, .scale = kShipScale});
    ui::addSprite(layer, support::formatText("Airships/airships_airship_fade_%d.png", target_.asrlv),
                  {.at = {172, 280}, .scale = kShipScale});
    ui::addLabel(layer, support::formatText(ex_pLanguageDic->text("common_021"), target_.mhlv, target_.nick),
                 {.at = {172, 347}, .size = 15});
}

void PlunderLayer::initRight() {
    // The estimate depends on the target's mhlv; without a value the reward rows stay hidden.
    if (const std::optional<rules::PlunderPay> pay = rules::plunderRewardEstimate(*ex_pTemplateData, target_.mhlv)) {
        showReward(0, kGoldIcon, pay->gold);
        showReward(1, kHonourIcon, pay->honour);
    }
}

void PlunderLayer::plunderButtonTouched(int /*tag*/) {
    setPlayEffect("combat_start");
    // Touches end before the report, because the owner then removes the content and moves on to
    // the battle.
    closeLayer();
    closed_(target_);
}

void PlunderLayer::closeButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    closeLayer();
    closed_(std::nullopt);
}
