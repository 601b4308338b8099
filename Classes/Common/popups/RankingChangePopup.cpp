/*
 * Builds the whole rank change display in one call and then lets it run by itself. The rise value
 * decides which player gets the upper row, which message and animation are used, and which row is
 * drawn in front. Each row is an array of nodes with its back at index 0, whose height sets the
 * distance of the swap. The close button and the back key both end in exitButtonTouched, which
 * reports to the delegate and leaves the removal to it.
 */
#include "Common/popups/RankingChangePopup.h"

#include <cstdlib>

#include "Common/ScreenMetrics.h"
#include "Common/popups/PopupLayout.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

// Modal: every touch of every finger is taken; the first finger works the close button.
ButtonSet::Options rankingButtons() {
    return {.dragLimit = 15, .claimsMiss = true, .claimsOtherFingers = true};
}

// Where a row's pieces go; the lower row differs only in its points and its level size.
struct RowLayout {
    const char* back;
    eng::Vec2 backAt;
    eng::Vec2 heroAt;
    eng::Vec2 levelBackAt;
    float levelSize;
    eng::Vec2 nameAt;
    eng::Vec2 groupAt;
    eng::Vec2 placeAt;
};

// Design points, with y growing downwards: the lower row's pieces sit 100 below the upper row's,
// except the place, which sits 103 below (230 and 333).
constexpr RowLayout kUpper{
    "Common/ranking_change_up.png", {201, 177}, {216, 202}, {201, 187}, 13, {330, 230}, {502, 195}, {502, 230}};
constexpr RowLayout kLower{
    "Common/ranking_change_down.png", {200, 277}, {216, 302}, {201, 287}, 16, {326, 330}, {502, 295}, {502, 333}};

// The player's own row is drawn in front of the other while the two cross.
constexpr int kOwnRowZ = 501;
constexpr int kOtherRowZ = 500;
constexpr int kAnimationZ = 100;

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

// Content sizes are in design points and node positions in window units, hence the scale. A
// missing back gives 0.
float heightOf(const eng::Node* node) {
    return node ? node->contentSize().height * ex_fScale : 0.0f;
}

}  // namespace

RankingChangePopup::RankingChangePopup() : ButtonLayer(rankingButtons()) {}

void RankingChangePopup::initVisibleRankingChangePopup(RankingChangePopupDelegate* delegate, int rise, int myRank,
                                                       int myHeroNo, int myLevel, std::string_view myName,
                                                       int otherRank, int otherHeroNo, int otherLevel,
                                                       std::string_view otherName) {
    setTouchEnabled(true, kTouchPriority, true);
    delegate_ = delegate;
    rise_ = rise;

    popups::addFullBackdrop(*this);
    ui::addSprite(*this, "Common/ranking_change_back.png", {.at = {161, 99}, .anchor = ui::kTopLeft});
    message_ = ui::addLabel(*this,
                            support::formatText(text(rise == 1 ? "rankingchangepopup_000" : "rankingchangepopup_001"),
                                                std::abs(otherRank - myRank)),
                            {.at = {407, 149}, .size = 16});

    const Player me{myRank, myHeroNo, myLevel, std::string(myName)};
    const Player other{otherRank, otherHeroNo, otherLevel, std::string(otherName)};
    // Any value but 1 counts as a fall, as in rises(): the other player goes up and the own row,
    // still in front, goes down.
    const bool iRose = rise == 1;
    upper_ = buildRow(iRose ? me : other, true, iRose ? kOwnRowZ : kOtherRowZ);
    lower_ = buildRow(iRose ? other : me, false, iRose ? kOtherRowZ : kOwnRowZ);

    // The rows start in each other's places and swap back in one move.
    const float upperHeight = heightOf(upper_[0]);
    const float lowerHeight = heightOf(lower_[0]);
    for (eng::Node* node : upper_) {
        if (node) {
            // With a height of 100, a node laid out at y 400 starts at 300 and the move brings it
            // back to 400.
            node->setPosition(node->position().x, node->position().y - upperHeight);
            node->runAction(eng::MoveBy::create(kSwapSeconds, {0, upperHeight}));
        }
    }
    for (eng::Node* node : lower_) {
        if (node) {
            node->setPosition(node->position().x, node->position().y + lowerHeight);
            node->runAction(eng::MoveBy::create(kSwapSeconds, {0, -upperHeight}));
        }
    }

    buttons_.add("Common/common_close_button.png",
                 {.at = {616, 83}, .anchor = ui::kTopLeft, .z = kOwnRowZ + 1, .tag = kCloseTag},
                 [this](int tag) { exitButtonTouched(tag); });

    animation_ =
        eng::AnimationNode::create(iRose ? "UIAnimation/ranking_up.sam" : "UIAnimation/ranking_down.sam", this);
    ui::place(*this, animation_, {.at = {0, 0}, .anchor = ui::kTopLeft, .z = kAnimationZ});
    // The section name must match the animation chosen above. It starts half a second in, about
    // midway through the swap.
    scheduleOnce(
        "play", [this](float) { animation_->play(rises() ? "rankup" : "rankdown"); }, kAnimationDelay);
}

RankingChangePopup::RowNodes RankingChangePopup::buildRow(const Player& player, bool upper, int z) {
    const RowLayout& layout = upper ? kUpper : kLower;
    RowNodes row{};
    row[0] = ui::addSprite(*this, layout.back, {.at = layout.backAt, .anchor = ui::kTopLeft, .z = z});
    // For an unknown hero row[1] stays null, which the swap loops skip.
    if (const HeroTemplate* hero = ex_pTemplateData->getHeroTemplate(player.heroNo)) {
        row[1] =
            ui::addSprite(*this, hero->imgpath2, {.at = layout.heroAt, .anchor = ui::kTopLeft, .z = z, .scale = 0.75f});
    }
    eng::Sprite* levelBack = ui::addSprite(*this, "Hero/inventory_hero_dipose.png",
                                           {.at = layout.levelBackAt, .anchor = ui::kTopLeft, .z = z});
    row[2] = levelBack;
    // Unscaled, because the label's position is given in design points: a 40 by 20 back at (201,
    // 187) centres the level at (221, 197). Without the back the label sits on its corner point.
    const eng::Size levelSize = levelBack ? levelBack->contentSize() : eng::Size{};
    row[3] =
        ui::addLabel(*this, support::formatText("%d", player.level),
                     {.at = {layout.levelBackAt.x + levelSize.width / 2, layout.levelBackAt.y + levelSize.height / 2},
                      .size = layout.levelSize,
                      .z = z});
    row[4] = ui::addLabel(*this, player.name, {.at = layout.nameAt, .size = 16, .z = z});
    // Rank 5000 is group 1, place 5000; rank 5001 is group 2, place 1.
    row[5] = ui::addLabel(*this, support::formatText(text("rankingchangepopup_002"), arenaRankGroup(player.rank)),
                          {.at = layout.groupAt, .size = 16, .z = z});
    row[6] = ui::addLabel(*this, support::formatText(text("common_013"), arenaRankPlace(player.rank)),
                          {.at = layout.placeAt, .size = 16, .z = z});
    return row;
}

void RankingChangePopup::exitButtonTouched(int /*tag*/) {
    // Touches end first, so a second tap can't report the close again. The delegate may remove the
    // popup, so nothing here uses it after the call.
    setTouchEnabled(false);
    if (delegate_) {
        delegate_->popupRankingChangeClosePop(this);
    }
}

void RankingChangePopup::OnAnimSectionEnd(int /*id*/, const std::string& /*section*/) {
    // The section keeps its last frame.
    animation_->pause();
}
