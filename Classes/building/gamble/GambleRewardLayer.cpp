/*
 * Draws the strip of reward boxes and keeps it in step with the shared period state. init builds
 * the pieces once and parks the strip out of sight; setRewardItemInfo then repaints the boxes from
 * ex_pGambleData and ends in refreshChanllege, which works out the marker and frames and stores
 * the box played for in challenge_. A flash lights that stored box, refreshes the strip and only
 * then tells the delegate. Taps go to the delegate by tag, and the strip itself decides nothing
 * about them.
 */
#include "building/gamble/GambleRewardLayer.h"

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "building/gamble/GambleRewardLook.h"
#include "data/rules/Gamble.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"

eng::RefPtr<GambleRewardLayer> GambleRewardLayer::create(GambleRewardLayerDelegate* delegate) {
    eng::RefPtr<GambleRewardLayer> layer = eng::makeRef<GambleRewardLayer>(delegate);
    return layer->init() ? layer : nullptr;
}

GambleRewardLayer::GambleRewardLayer(GambleRewardLayerDelegate* delegate) : delegate_(delegate) {}

GambleRewardLayer::~GambleRewardLayer() = default;

bool GambleRewardLayer::init() {
    // Asked before the screen, which takes every touch; touches that hit no box pass on.
    setTouchEnabled(true, -1, true);
    ui::addSprite(*this, "Building/gamble_reward_box_background.png", {.at = {400, 0}, .anchor = {0.5f, 1.0f}});
    if (ButtonSet::Button* redraw =
            buttons_.add("Building/gamble_refresh_button.png", {.at = {400, 125}, .z = 5, .tag = kRedrawTag},
                         [this](int tag) { delegate_->gambleRewardInfoTouched(tag); })) {
        redraw->setVisible(false);
    }
    for (int box = 0; box < kBoxes; ++box) {
        Box& pieces = boxes_[static_cast<size_t>(box)];
        // The centres run from 156 in steps of 98, so box 0 stands at 156 and box 5 at 156 + 490 =
        // 646.
        const eng::Vec2 at{boxX(box), kBoxY};
        if (ButtonSet::Button* hit =
                buttons_.add("Building/gamble_reward_box_select.png", {.at = at, .z = 1, .tag = box, .looks = 1},
                             [this](int tag) { delegate_->gambleRewardInfoTouched(tag); })) {
            // The box's frame takes the taps but shows only on a won box.
            pieces.hit = hit->sprite();
            pieces.hit->setOpacity(0);
        }
        pieces.select = ui::addSprite(*this, "Building/gamble_reward_box_select.png", {.at = at, .z = 4});
        pieces.flash = ui::addSprite(*this, "Building/gamble_icon_white.png", {.at = at, .z = 6});
        nodes::show(pieces.select, false);
        nodes::show(pieces.flash, false);
        pieces.count = ui::addLabel(*this, "", {.at = {at.x, 99}, .size = 15, .box = {90, 18}, .z = 7});
    }
    marker_ = ui::addSprite(*this, "Building/gamble_challenge.png", {.at = {boxX(0), kBoxY}, .z = 5});
    markerGlow_ =
        ui::addLoopingAnimation(*this, "UIAnimation/fortune_material.sam", "fortune", {.at = {boxX(0), kBoxY}, .z = 5});
    startLeaveLayer();
    stopAllActions();
    // The position is set after the actions are stopped, so the strip starts hidden at once and no
    // slide is left running to move it.
    setPosition(ui::windowVector({0, kHiddenRise}));
    return true;
}

void GambleRewardLayer::setRewardItemInfo() {
    for (int box = 0; box < kBoxes; ++box) {
        setRewardItemInfoIndex(box, ex_pGambleData->rewards[static_cast<size_t>(box)]);
    }
    refreshChanllege();
}

void GambleRewardLayer::setRewardItemInfoIndex(int index, const xGambleRewardData& reward) {
    Box& pieces = boxes_[static_cast<size_t>(index)];
    // A repaint may bring fewer pictures than the last one, so each slot is emptied first;
    // otherwise an old picture would stay under the new ones.
    for (eng::RefPtr<eng::Node>& layer : pieces.layers) {
        if (layer) {
            layer->removeFromParent();
            layer = nullptr;
        }
    }
    const RewardLook look = gambleBoxLook(reward, *ex_pTemplateData, *ex_pLanguageDic);
    for (size_t k = 0; k < look.layers.size(); ++k) {
        if (look.layers[k]) {
            // The depth uses whole-number division: layers 0 and 1 lie at 2 and layer 2 at 3, all
            // below the frame at 4 and the count at 7. The look may hold no more layers than the
            // three slots of Box.
            pieces.layers[k] = eng::RefPtr<eng::Node>(
                addRewardPicture(*this, *look.layers[k], {boxX(index), kBoxY}, 1.0f, 2 + static_cast<int>(k) / 2));
        }
    }
    pieces.count->setString(look.count);
    pieces.count->setVisible(!look.count.empty());
}

void GambleRewardLayer::refreshChanllege() {
    const xUserInfo& user = ex_pUserGameInfo->ui;
    const int32_t curidx = ex_pGambleData->curidx;
    // An accepted curidx of 2 gives next = 3: boxes 0 to 2 get frames and the marker goes on box
    // 3. A rejected index gives 6, which frames the whole strip.
    const int next = rules::validGambleIndex(curidx) ? curidx + 1 : kBoxes;
    // The period still runs in the second that equals gbet; it is over from the next one, or as
    // soon as the reward is taken.
    const bool over = int64_t{user.gbet} < time_error_adjustment() || user.gbrw == rules::kGambleTaken;
    const bool marked = next <= rules::kGambleLastBox && !over;
    if (marked) {
        // Stored only while a box is being played for, so after that it keeps the last box played.
        challenge_ = next;
        nodes::placeAt(marker_, {boxX(next), kBoxY});
        nodes::placeAt(markerGlow_, {boxX(next), kBoxY});
    }
    nodes::show(marker_, marked);
    nodes::show(markerGlow_, marked);
    for (int box = 0; box < kBoxes; ++box) {
        nodes::show(boxes_[static_cast<size_t>(box)].select, box < next);
    }
}

void GambleRewardLayer::refreshRefreshButton() {
    setRefreshButtonVisible(rules::gambleRedrawShown(ex_pUserGameInfo->ui, *ex_pGambleData, time_error_adjustment()));
}

void GambleRewardLayer::setRefreshButtonVisible(bool visible) {
    nodes::show(buttons_.find(kRedrawTag), visible);
}

void GambleRewardLayer::startWinAnimation() {
    startFlash();
}

void GambleRewardLayer::startLoseAnimation() {
    startFlash();
}

void GambleRewardLayer::startFlash() {
    // challenge_ still holds the value of the last refresh, so the flash lights the box just
    // rolled for even if curidx has moved on since. That is why refreshChanllege waits for the
    // flash to end.
    eng::Sprite* flash = boxes_[static_cast<size_t>(challenge_)].flash;
    const auto ended = [this] {
        refreshChanllege();
        scheduleOnce(
            "gamble.flash", [this](float) { delegate_->gmableWinLoseAnimationEnd(); }, 0.25);
    };
    // Without a sprite the end is still reported, so a delegate waiting for it is not left
    // hanging. With one, the delegate hears after 0.5 + 0.2 + 0.25 = 0.95 seconds.
    if (flash == nullptr) {
        ended();
        return;
    }
    flash->setVisible(true);
    flash->setOpacity(0);
    flash->runAction(eng::Sequence::create(
        {eng::FadeIn::create(0.5), eng::FadeOut::create(0.2), eng::CallFunc::create([flash, ended] {
             flash->setVisible(false);
             ended();
         })}));
}

void GambleRewardLayer::startEnterLayer() {
    // A leaving slide may still be running, and two moves at once would pull the strip both ways.
    stopAllActions();
    runAction(eng::EaseBackOut(eng::MoveTo::create(0.3, ui::windowVector({0, kShownY}))));
}

void GambleRewardLayer::startLeaveLayer() {
    stopAllActions();
    runAction(eng::MoveTo::create(0.1, ui::windowVector({0, kHiddenRise})));
}

bool GambleRewardLayer::isMarkerShown() const {
    return marker_ != nullptr && marker_->isVisible();
}

bool GambleRewardLayer::isFrameShown(int box) const {
    const eng::Sprite* select = boxes_[static_cast<size_t>(box)].select;
    return select != nullptr && select->isVisible();
}

eng::Node* GambleRewardLayer::boxLayer(int box, int layer) const {
    return boxes_[static_cast<size_t>(box)].layers[static_cast<size_t>(layer)].get();
}
