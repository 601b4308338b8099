/*
 * Builds the popup for the player's next remodel level and hands its owner a single result when it
 * closes. init() fixes the level and the material view first, and the panel, the bonus lines and
 * the reported price are all drawn from those two values. Both buttons end in close() and differ
 * only in the PopupResult they pass: the main button sends kRemodelChosen with the ruby price, the
 * close button an empty result. Player data is only read here, so acting on the choice is left to
 * the owner.
 */
#include "airships/RemodelRootLayer.h"

#include <string>

#include "Common/Builders.h"
#include "Common/Sound.h"
#include "Common/popups/PopupLayout.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/Airships.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Size kLineBox{300, 30};

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

ui::TextStyle panelText(eng::Vec2 at, eng::Color3B color, eng::Size box = {}) {
    return {.at = at,
            .size = 17,
            .anchor = ui::kTopLeft,
            .box = box,
            .align = eng::TextAlignment::Left,
            .valign = eng::VerticalTextAlignment::Top,
            .color = color};
}

}  // namespace

eng::RefPtr<RemodelRootLayer> RemodelRootLayer::create(XBasePopupDelegate* owner) {
    eng::RefPtr<RemodelRootLayer> popup = eng::makeRef<RemodelRootLayer>(owner);
    return popup->init() ? popup : nullptr;
}

RemodelRootLayer::RemodelRootLayer(XBasePopupDelegate* owner)
    : ButtonLayer({.claimsMiss = true, .claimsOtherFingers = true}), owner_(owner) {}

RemodelRootLayer::~RemodelRootLayer() = default;

bool RemodelRootLayer::init() {
    setTouchEnabled(true, kTouchPriority, true);
    const xUserGameInfo& player = *ex_pUserGameInfo;
    // A player whose asrlv is 2 is shown the needs and bonuses of level 3. The level must be set
    // before the materials, the panel and initRightInfo(), which all read it.
    nextLevel_ = player.ui.asrlv + 1;
    materials_ = rules::viewMaterials(player, *ex_pTemplateData, rules::remodelNeeds(*ex_pTemplateData, nextLevel_),
                                      player.ui.lcndn);
    panel_ = airships::buildAirshipPanel(*this, buttons_, nextLevel_, materials_);
    initRightInfo();
    ButtonSet::Button* close =
        buttons_.add("Common/common_close_button.png",
                     {.at = airships::kPanelCloseAt, .anchor = ui::kTopLeft, .z = 4, .tag = kCloseTag, .sound = ""},
                     [this](int tag) { closeButtonTouched(tag); });
    // The label is centred on the button's sprite, so it is added only when the button was really
    // made.
    if (ButtonSet::Button* main = buttons_.add("Common/common_button.png",
                                               {.at = airships::kPanelButtonAt, .z = 4, .tag = kMainTag, .sound = ""},
                                               [this](int tag) { mainButtonTouched(tag); })) {
        popups::addButtonLabel(*this, *main->sprite(), 17, text("remodelrootlayer_008"), 5);
    }
    // The tutorial object is made whether or not the close button exists, because close() uses
    // tutorial_ without a null check.
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    if (close != nullptr) {
        tutorial_->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    tutorial_->initTutorialUI(this, nullptr, kTutorialScreen);
    return true;
}

void RemodelRootLayer::initRightInfo() {
    if (panel_.title != nullptr) {
        panel_.title->setString(text("remodelrootlayer_000"));
    }
    ui::addLabel(*this, text("remodelrootlayer_001"), panelText({450, 170}, airships::kHeaderOrange, kLineBox));
    const rules::RemodelBonus bonus = rules::remodelBonus(*ex_pTemplateData, nextLevel_);
    const std::pair<const char*, int32_t> rates[] = {{"remodelrootlayer_002", bonus.explore},
                                                     {"remodelrootlayer_003", bonus.convoy},
                                                     {"remodelrootlayer_004", bonus.attack},
                                                     {"remodelrootlayer_005", bonus.defense},
                                                     {"remodelrootlayer_006", bonus.hp}};
    // Bonuses of zero or less are left out, and the line break goes before every line but the
    // first. Rates of 5, 0, 3, 0 and 0 give two lines with one break between them; five zeros give
    // an empty label.
    std::string lines;
    for (const auto& [key, rate] : rates) {
        if (rate > 0) {
            lines += (lines.empty() ? "" : "\n") + support::formatText(text(key), rate);
        }
    }
    bonuses_ = ui::addLabel(*this, lines, panelText({450, 190}, airships::kCompleteGreen));
    ui::addLabel(*this, text("remodelrootlayer_007"), panelText({450, 310}, eng::Color3B::kWhite, kLineBox));
}

void RemodelRootLayer::closeButtonTouched(int /*tag*/) {
    close({});
}

void RemodelRootLayer::mainButtonTouched(int /*tag*/) {
    close({.code = kRemodelChosen, .count = materials_.rubyPrice});
}

void RemodelRootLayer::close(const PopupResult& result) {
    if (closed_) {
        return;
    }
    // The flag is set before anything else happens, so a second tap, or a back key after a tap,
    // cannot report twice. The owner is called last and no member is used after that call.
    closed_ = true;
    setPlayEffect("basic_button");
    detachTouch();
    tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    if (owner_ != nullptr) {
        owner_->endClosePop(this, result);
    }
}
