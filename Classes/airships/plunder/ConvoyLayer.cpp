/*
 * Fills the shared popup frame for a convoy's start and for its result. Both create methods call
 * openFrame first, because content(), line() and bottomButton() refer to what it has just built,
 * and take touches last. Every way out plays the sound, calls closeLayer and then the owner's
 * callback, which removes the content. The callback therefore comes last, and it must be set,
 * since calling an empty std::function throws.
 */
#include "airships/plunder/ConvoyLayer.h"

#include "Common/NodeUtil.h"
#include "Common/Sound.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/Plunder.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "support/TextFormat.h"

namespace {

constexpr int kConvoyTutorial = 44;
constexpr eng::Color3B kGoodNews{240, 200, 0};
constexpr eng::Color3B kLoss{190, 10, 10};

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

// ---------------------------------------------------------------- the convoy's start

ConvoyLayer::ConvoyLayer(eng::Node& owner, Closed closed) : CargoPopup(owner), closed_(std::move(closed)) {}

// Defined here because the header only declares XBaseTutorialUI, while releasing tutorial_ needs
// the full type.
ConvoyLayer::~ConvoyLayer() = default;

void ConvoyLayer::createLayerConvoy() {
    openFrame({.title = "convoylayer_000",
               .titleSize = 17,
               .line = "convoylayer_001",
               .leftCaption = "convoylayer_002",
               .buttonText = "convoylayer_003"});
    ui::addSprite(*content(), "Airships/plunder_convoy_icon.png", {.at = {166, 301}});
    initRight();
    // Made anew for each opening, as the start button it points at is a new sprite each time.
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    if (const ButtonSet::Button* start = bottomButton()) {
        tutorial_->addTutorialObject("CONVOY_START_BUTTON", *start->sprite());
    }
    tutorial_->initTutorialUI(content(), nullptr, kConvoyTutorial);
    takeTouches();
}

void ConvoyLayer::initRight() {
    const xUserInfo& user = ex_pUserGameInfo->ui;
    // The pay follows from the player's own aslv and asrlv. Without a value both rows stay hidden,
    // as openFrame left them.
    if (const std::optional<rules::PlunderPay> pay = rules::convoyReward(*ex_pTemplateData, user.aslv, user.asrlv)) {
        showReward(0, kGoldIcon, pay->gold);
        showReward(1, kHonourIcon, pay->honour);
    }
}

void ConvoyLayer::convoyButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    closeLayer();
    if (tutorial_) {
        // The name must match the one registered in createLayerConvoy.
        tutorial_->tutorialEventProcess("CONVOY_START_BUTTON");
    }
    closed_(true);
}

void ConvoyLayer::closeButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    closeLayer();
    closed_(false);
}

// ---------------------------------------------------------------- the convoy's result

ConvoyResultLayer::ConvoyResultLayer(eng::Node& owner, std::function<void()> closed)
    : CargoPopup(owner), closed_(std::move(closed)) {}

// The line text given here is a placeholder: initRight replaces it in both of its branches.
// initLeft must run before initRight, which writes into the labels it creates.
void ConvoyResultLayer::createLayerConvoyResult(const xConvoyResultData& result) {
    openFrame({.title = "convoyresultlayer_000",
               .titleAt = {273, 96},
               .line = "convoyresultlayer_001",
               .leftCaption = "convoyresultlayer_002",
               .buttonText = "common_000"});
    initLeft();
    initRight(result);
    takeTouches();
}

void ConvoyResultLayer::initLeft() {
    // Label 0 stands alone for the good news, labels 1 to 3 carry the losses. Their places nearly
    // coincide (301 and 305), so one group is filled and the other stays empty.
    const float ys[] = {301, 261, 305, 329};
    for (size_t k = 0; k < left_.size(); ++k) {
        left_[k] = ui::addLabel(*content(), "", {.at = {172, ys[k]}, .size = 15});
    }
    if (left_[0] != nullptr) {
        left_[0]->setColor(kGoodNews);
    }
}

void ConvoyResultLayer::initRight(const xConvoyResultData& result) {
    showReward(0, kGoldIcon, result.m_nRewardGold);
    showReward(1, kHonourIcon, result.m_nRewardHonor);
    const rules::ConvoyLosses losses = rules::convoyLosses(result);
    if (!losses.anything()) {
        if (eng::Label* shown = line()) {
            shown->setString(text("convoyresultlayer_003"));
        }
        if (left_[0] != nullptr) {
            left_[0]->setString(text("convoyresultlayer_004"));
            left_[0]->setColor(kGoodNews);
        }
        return;
    }
    if (eng::Label* shown = line()) {
        shown->setString(text("convoyresultlayer_005"));
    }
    // The dictionary entries serve as format strings, so their placeholders must fit the raids,
    // gold and honour passed here.
    const std::string lines[] = {support::formatText(text("convoyresultlayer_006"), losses.raids),
                                 support::formatText(text("convoyresultlayer_007"), losses.gold),
                                 support::formatText(text("convoyresultlayer_008"), losses.honour)};
    for (size_t k = 0; k < 3; ++k) {
        if (eng::Label* label = left_[k + 1]) {
            label->setString(lines[k]);
            label->setColor(kLoss);
        }
    }
}

// A result offers no choice, so the button and the close mark end the same way.
void ConvoyResultLayer::confirmButtonTouched(int tag) {
    closeButtonTouched(tag);
}

void ConvoyResultLayer::closeButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    closeLayer();
    closed_();
}
