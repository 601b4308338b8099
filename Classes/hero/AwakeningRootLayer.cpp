/*
 * Runs the hero screen where a stimulant draws random-looking stat changes that the player may
 * then apply. An identification runs on two tracks that must meet: the animations go from the
 * flying picture to the effect, while the server's answer writes the changes into the hero and
 * sets answered_. When the effect ends, the result is revealed at once if answered_ is set;
 * otherwise a spinner polls for it. Applying changes the hero locally first and posts afterwards.
 * busy_ is raised at the start of both processes and lowered by the last step of their animations,
 * so each chain has to reach its end.
 */
#include "hero/AwakeningRootLayer.h"

#include "Common/NodeUtil.h"
#include "Common/NumberUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "hero/HeroStrip.h"
#include "hero/HeroTextPanel.h"
#include "network/commands/ItemNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

// The stimulants: their pictures (the left half the button, the right half its blinking highlight), names and
// places, and the stock labels under them.
constexpr std::array<const char*, 4> AWAKENING_MATERRIAL{"Hero/awakening_blue.png", "Hero/awakening_green.png",
                                                         "Hero/awakening_purple.png", "Hero/awakening_yellow.png"};
constexpr std::array<const char*, 4> AWAKENING_NONE_MATERRIAL_TITLE{"awakeningscene_004", "awakeningscene_005",
                                                                    "awakeningscene_006", "awakeningscene_007"};
// Indexed by stimulant like the pictures. The buttons, the selection frame and the flying
// picture's start all read this table, so they move together.
constexpr std::array<eng::Vec2, 4> kStimulantAt{{{204, 158}, {466, 158}, {204, 288}, {466, 288}}};
constexpr std::array<eng::Vec2, 4> kStockAt{{{204, 209}, {466, 209}, {204, 337}, {466, 337}}};
// The stat rows: power, special, magic.
constexpr std::array<float, 3> kRowY{360, 385, 410};
// The arrows are placed by their top left corner, which is why these values lie 12 or 13 above the
// matching kRowY.
constexpr std::array<float, 3> kArrowY{348, 372, 397};
constexpr float kGaugeX = 330;
constexpr float kArrowX = 400;
constexpr float kChangeX = 438;
constexpr float kArrowRise = 20;
constexpr eng::Vec2 kHeroFeet{334, 345};
constexpr eng::Vec2 kIdentifyAt{595, 378};
constexpr eng::Vec2 kApplyAt{501, 382};
constexpr float kApplyScale = 0.8f;
// Where the flying picture lands and where the effect then plays.
constexpr eng::Vec2 kMovingTo{330, 230};
// The texts wrap short of the right tab's button, which stands over the view's right edge.
constexpr float kTextWidth = 178;
// The first text starts 2 below the content's top; the gap does not count in the content's height.
constexpr TextStack kTextStack{.view = {220, 228}, .topGap = 2, .gapInHeight = false};
constexpr double kMoveSeconds = 0.2;
constexpr float kMoveEaseRate = 0.8f;
constexpr double kHighlightSeconds = 0.8;
constexpr double kRevealSeconds = 0.5;
constexpr double kGaugeSeconds = 0.3;
constexpr double kCircleStepSeconds = 0.3;
// Both animations report to the same OnAnimSectionEnd, which tells them apart by these ids.
constexpr int kEffectId = 1;
constexpr int kNumboxId = 2;
constexpr int kSpinnerZ = 100;
constexpr eng::Color3B kBlue{0, 170, 250};

// This and the two helpers below dereference the game's globals at each call, so those must be set
// before the screen is created.
xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const xTemplateData& store() {
    return *ex_pTemplateData;
}

const TextDictionary& texts() {
    return *ex_pLanguageDic;
}

}  // namespace

eng::RefPtr<eng::Scene> AwakeningRootLayer::scene(const scenes::Awakening& args) {
    eng::RefPtr<AwakeningRootLayer> layer = eng::makeRef<AwakeningRootLayer>();
    // When loading fails the caller gets null and the layer is released here.
    return layer->initLoadData(args) ? sceneWith(layer) : nullptr;
}

AwakeningRootLayer::AwakeningRootLayer() : HeroTabRootLayer(HeroTab::Awakening) {}

// Both animations call this layer when a section ends and may be held elsewhere too, so they must
// forget it before it goes.
AwakeningRootLayer::~AwakeningRootLayer() {
    for (eng::AnimationNode* node : {effect_.get(), numbox_.get()}) {
        if (node) {
            node->setListener(nullptr);
        }
    }
}

bool AwakeningRootLayer::initLoadData(const scenes::Awakening& args) {
    if (!initFrame(args.heroNo)) {
        return false;
    }
    // One entry per owned hero, in the order of ownHeroes, because selectedHeroIndex() is used
    // directly as the index. The entries are filled once, so the maxima are those of the moment
    // the screen opened.
    for (int i = 0; i < heroCount(); ++i) {
        infos_.push_back({.texts = heroTexts(player(), store(), texts(), i),
                          .maximum = rules::awakeningMaximum(store(), player().ownHeroes[static_cast<size_t>(i)])});
    }
    for (int k = 0; k < rules::kStimulantKinds; ++k) {
        refreshStimulant(k);
    }
    // Every caller passes -1; another index is kept without a highlight or a button.
    selected_ = args.slotType;
    // Needs infos_ filled: it reads the selected hero's name, job and maximum while building.
    buildScreen(args.flag);
    finishFrame();
    return true;
}

// Recomputes everything kept about one stimulant from the player's present stock. modes_ and the
// texts are snapshots that the touch handlers go by, so this has to run after each change of
// stock.
void AwakeningRootLayer::refreshStimulant(int index) {
    const auto k = static_cast<size_t>(index);
    modes_[k] = rules::identifyMode(player(), store(), index);
    const ItemTemplate* row = store().find<ItemTemplate>(rules::kStimulantItems[k]);
    stimulantTexts_[k] = {
        .name = text(AWAKENING_NONE_MATERRIAL_TITLE[k]),
        .stock = support::formatText(text("awakeningscene_008"), rules::stimulantStock(player(), index)),
        .use = row ? row->usebydescribe : std::string()};
    // The labels do not exist yet on the first call from initLoadData; buildStimulants creates
    // them later with the same text.
    if (stockLabels_[k]) {
        stockLabels_[k]->setString(
            support::formatText(text("awakeningscene_009"), rules::stimulantStock(player(), index)));
    }
}

void AwakeningRootLayer::buildScreen(bool slideIn) {
    addSprite("Common/common_background_3.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addSprite("Hero/soul_back.png", {.at = {149, 56}, .anchor = ui::kTopLeft});
    const TopWindow top = addTopWindow(58, slideIn);
    name_ = top.name;
    job_ = top.job;
    addHeroFigures(kHeroFeet, 1);
    addSprite("Hero/inventory_shadow.png", {.at = {196, 300}, .anchor = ui::kTopLeft});
    buildFrame(true);
    addSprite("Common/common_center_button.png", {.at = {344, 0}, .anchor = ui::kTopLeft, .z = 2});
    if (ButtonSet::Button* identify =
            buttons_.add("Common/common_button.png",
                         {.at = kIdentifyAt, .anchor = ui::kTopLeft, .z = 3, .tag = kIdentifyTag, .sound = ""},
                         [this](int tag) { awakeningTouched(tag); })) {
        // The label is a separate node laid over the button's centre, so hiding the button does
        // not hide it; setRightBottomButtonType switches both.
        identifyLabel_ = addLabel(text("awakeningscene_010"),
                                  {.at = getDesignPoint(getSpriteCenterPos(identify->sprite())), .size = 16, .z = 4});
    }
    // The order matters. buildInfo ends in bottomReset, which shows or hides the apply button made
    // by buildStimulants, and buildPanel ends by hiding the identify button made above.
    buildStimulants();
    buildInfo();
    buildPanel();
    dim_ = addSprite("Common/common_chat_window_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft, .z = kSpinnerZ});
    if (dim_) {
        // The factors multiply the scale the sprite already has, so that scale must not be
        // overwritten with a plain 8 and 4.8.
        dim_->setScale(dim_->scaleX() * 8, dim_->scaleY() * 4.8f);
        dim_->setVisible(false);
    }
    circle_ = addSprite("Game/loading_progress_circle.png", {.at = {400, 240}, .z = kSpinnerZ});
    nodes::show(circle_, false);
    const AwakeningCharacterInfo& info = infos_[static_cast<size_t>(selectedHeroIndex())];
    name_->setString(info.texts.name);
    job_->setString(info.texts.job);
}

void AwakeningRootLayer::buildStimulants() {
    for (size_t k = 0; k < AWAKENING_MATERRIAL.size(); ++k) {
        const auto looks = cutButtonLooks(*this, AWAKENING_MATERRIAL[k], 2, {.at = kStimulantAt[k], .z = 1});
        // A picture that does not cut into two halves gets neither button nor highlight, but its
        // stock label still appears. That is why highlights_ entries are tested for null.
        if (looks.size() == 2) {
            // No pressed look: the right half is the blinking highlight of the chosen stimulant.
            buttons_.add(
                looks[0], nullptr, kStimulantTagBase + static_cast<int>(k), [this](int tag) { materrialTouched(tag); },
                "");
            highlights_[k] = looks[1].get();
            highlights_[k]->setVisible(false);
        }
        stockLabels_[k] = addLabel(
            support::formatText(text("awakeningscene_009"), rules::stimulantStock(player(), static_cast<int>(k))),
            {.at = kStockAt[k], .size = 16, .z = 2});
    }
    frame_ = addSprite("Hero/soul_soul_select.png", {.at = kStimulantAt[0], .z = 1});
    nodes::show(frame_, false);
    buttons_.add("Hero/awakening_application.png",
                 {.at = kApplyAt, .z = 3, .tag = kApplyTag, .scale = kApplyScale, .sound = ""},
                 [this](int tag) { applicationTouched(tag); });
    nodes::show(buttons_.find(kApplyTag), false);
    // The first stimulant's picture only stands in here; awakeningProcess swaps in the chosen one
    // before each flight.
    moving_ = addSprite(AWAKENING_MATERRIAL[0], {.at = kMovingTo, .z = 2});
    nodes::show(moving_, false);
    effect_ = addAnimation("UIAnimation/awakening_effect.sam", this, {.at = kMovingTo, .z = 3},
                           {.id = kEffectId, .visible = false});
    numbox_ = addAnimation("UIAnimation/awakening_numbox.sam", this, {.at = {kChangeX, kRowY[1]}, .z = 3},
                           {.id = kNumboxId, .visible = false});
}

void AwakeningRootLayer::buildInfo() {
    addSprite("Hero/awakening_info_back.png", {.at = {191, 345}, .anchor = ui::kTopLeft});
    for (size_t row = 0; row < rows_.size(); ++row) {
        StatRow& stat = rows_[row];
        if (eng::RefPtr<eng::Sprite> bar = eng::Sprite::create("Hero/awakening_info_gauge.png")) {
            eng::RefPtr<eng::ProgressTimer> gauge = eng::ProgressTimer::create(bar);
            // The midpoint on the left edge and a change rate in x alone make the bar grow from
            // left to right at full height.
            gauge->setMidpoint({0, 0.5f});
            gauge->setBarChangeRate({1, 0});
            place(gauge, {.at = {kGaugeX, kRowY[row]}, .z = 1});
            stat.gauge = gauge.get();
        }
        stat.value = addLabel("", {.at = {kGaugeX, kRowY[row]}, .size = 16, .z = 2});
        // Both arrows share one spot, and the sign of the change decides which of them is shown.
        stat.up = addSprite("Hero/awakening_up.png", {.at = {kArrowX, kArrowY[row]}, .anchor = ui::kTopLeft, .z = 2});
        stat.down =
            addSprite("Hero/awakening_down.png", {.at = {kArrowX, kArrowY[row]}, .anchor = ui::kTopLeft, .z = 2});
        nodes::show(stat.up, false);
        nodes::show(stat.down, false);
        stat.change = addLabel("", {.at = {kChangeX, kRowY[row]}, .size = 16, .z = 2});
    }
    // Not animated, so the gauges open at the hero's values instead of running up to them.
    showStatValues(false);
    bottomReset();
}

void AwakeningRootLayer::buildPanel() {
    const HeroTextPanel panel = addTextPanel(kTextStack.view, kTextWidth, texts_);
    title_ = panel.title;
    textView_ = panel.view;
    // The middle text is the one that holds a chosen stimulant's description.
    texts_[1]->setColor(kBlue);
    resetPanelTexts();
}

// The state with no stimulant chosen: general texts and no identify button.
void AwakeningRootLayer::resetPanelTexts() {
    title_->setString(text("awakeningscene_000"));
    texts_[0]->setString(text("awakeningscene_001"));
    texts_[1]->setString(text("awakeningscene_002"));
    texts_[2]->setString(text("awakeningscene_003"));
    setRightBottomButtonType(rules::IdentifyMode::None);
    // The texts were just replaced and may wrap to other heights, so they are stacked anew.
    setRightScrollLayerReset();
}

void AwakeningRootLayer::setRightBottomButtonType(rules::IdentifyMode mode) {
    // Ruby and Stock share one button; awakeningTouched looks at the mode again to decide how the
    // identification is paid.
    const bool shown = mode == rules::IdentifyMode::Ruby || mode == rules::IdentifyMode::Stock;
    nodes::show(buttons_.find(kIdentifyTag), shown);
    nodes::show(identifyLabel_, shown);
}

void AwakeningRootLayer::setRightScrollLayerReset() {
    stackTexts(*textView_, kTextStack, texts_);
}

// Power, special, magic: the order of the stat rows, so one row index serves the changes, the
// values and the labels alike. Keep it equal to the order in values().
std::array<int32_t, 3> AwakeningRootLayer::pending(const xOwnHero& hero) {
    return {hero.stp, hero.sts, hero.stm};
}

std::array<int32_t, 3> AwakeningRootLayer::values(const xOwnHero& hero) {
    return {hero.arp, hero.ars, hero.arm};
}

// Shows the selected hero's values against the maximum. The numbers change at once; with animated
// set, the gauges run from where they stand to the new percentage.
void AwakeningRootLayer::showStatValues(bool animated) {
    const xOwnHero* hero = selectedHero();
    if (hero == nullptr) {
        return;
    }
    const int32_t maximum = infos_[static_cast<size_t>(selectedHeroIndex())].maximum;
    const std::array<int32_t, 3> now = values(*hero);
    for (size_t row = 0; row < rows_.size(); ++row) {
        StatRow& stat = rows_[row];
        const float to = percentage(static_cast<float>(now[row]), static_cast<float>(maximum));
        if (stat.gauge) {
            // A run still under way would keep writing its own percentage over the new one.
            stat.gauge->stopAllActions();
            if (animated) {
                std::vector<eng::RefPtr<eng::Action>> steps{
                    eng::ProgressFromTo::create(kGaugeSeconds, stat.gauge->percentage(), to)};
                if (row + 1 == rows_.size()) {
                    // The magic gauge's run ends the application.
                    steps.push_back(eng::CallFunc::create([this] { busy_ = false; }));
                }
                stat.gauge->runAction(eng::Sequence::create(steps));
            } else {
                stat.gauge->setPercentage(to);
            }
        } else if (animated && row + 1 == rows_.size()) {
            // Without a magic gauge there is no run to wait for, so busy_ is lowered here and the
            // screen does not stay locked.
            busy_ = false;
        }
        stat.value->setString(support::formatText("%d / %d", now[row], maximum));
    }
}

// Shows the hero's pending changes at rest, without the reveal. Changes of 3, 0 and -2 give an up
// arrow, no arrow and a down arrow, with all three numbers visible, the 0 included. If all are 0,
// the numbers and the apply button are hidden.
void AwakeningRootLayer::bottomReset() {
    const xOwnHero* hero = selectedHero();
    if (hero == nullptr) {
        return;
    }
    const std::array<int32_t, 3> changes = pending(*hero);
    bool any = false;
    for (size_t row = 0; row < rows_.size(); ++row) {
        StatRow& stat = rows_[row];
        for (eng::Node* node : {static_cast<eng::Node*>(stat.up), static_cast<eng::Node*>(stat.down),
                                static_cast<eng::Node*>(stat.change)}) {
            if (node) {
                // updateBottomStart starts its nodes transparent and its arrows out of place.
                // Stopping the actions and restoring opacity and position lets this method be
                // called in the middle of a reveal.
                node->stopAllActions();
                node->setOpacity(255);
            }
        }
        nodes::placeAt(stat.up, {kArrowX, kArrowY[row]});
        nodes::placeAt(stat.down, {kArrowX, kArrowY[row]});
        nodes::show(stat.up, changes[row] > 0);
        nodes::show(stat.down, changes[row] < 0);
        stat.change->setString(support::formatText("%d", changes[row]));
        stat.change->setVisible(true);
        any = any || changes[row] != 0;
    }
    if (!any) {
        for (StatRow& stat : rows_) {
            stat.change->setVisible(false);
        }
    }
    nodes::show(buttons_.find(kApplyTag), any);
}

void AwakeningRootLayer::stopHighlights() {
    for (eng::Sprite* highlight : highlights_) {
        if (highlight) {
            highlight->stopAllActions();
            highlight->setVisible(false);
        }
    }
}

// Does nothing when there is no strip or it has no view. awakeningProcess locks both directions;
// updateBottomActionEnd frees the vertical one and leaves the horizontal one locked.
void AwakeningRootLayer::lockStrip(bool vertical, bool horizontal) {
    if (strip() && strip()->view()) {
        strip()->view()->setLockVertical(vertical);
        strip()->view()->setLockHorizontal(horizontal);
    }
}

// ---------------------------------------------------------------- choosing and identifying

void AwakeningRootLayer::materrialTouched(int tag) {
    if (!isSceneMoveEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    const int index = tag - kStimulantTagBase;
    // Touching the stimulant already chosen only plays the sound, so its blinking is not
    // restarted. The range test keeps a stray tag from indexing the tables.
    if (index == selected_ || index < 0 || index >= rules::kStimulantKinds) {
        return;
    }
    stopHighlights();
    selected_ = index;
    const auto k = static_cast<size_t>(index);
    if (frame_) {
        nodes::placeAt(frame_, kStimulantAt[k]);
        frame_->setVisible(true);
    }
    if (eng::Sprite* highlight = highlights_[k]) {
        highlight->setVisible(true);
        // Starts transparent so the first fade in is seen in full; one blink takes 0.8 seconds in
        // and 0.8 out.
        highlight->setOpacity(0);
        highlight->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::FadeIn::create(kHighlightSeconds), eng::FadeOut::create(kHighlightSeconds)})));
    }
    title_->setString(stimulantTexts_[k].name);
    texts_[0]->setString(stimulantTexts_[k].stock);
    texts_[1]->setString(stimulantTexts_[k].use);
    texts_[2]->setString("");
    setRightBottomButtonType(modes_[k]);
    setRightScrollLayerReset();
}

void AwakeningRootLayer::awakeningTouched(int) {
    // selected_ is -1 until a stimulant is chosen and again after a change of hero, and it indexes
    // modes_ below.
    if (!isSceneMoveEnable() || selected_ < 0 || selected_ >= rules::kStimulantKinds) {
        return;
    }
    setPlayEffect("basic_button");
    const auto k = static_cast<size_t>(selected_);
    switch (modes_[k]) {
        case rules::IdentifyMode::Ruby:
            messages().show(
                {.text = support::formatText(text("awakeningscene_011"), stimulantTexts_[k].name,
                                             rules::identifyRubyPrice(store(), selected_), player().ui.rb),
                 .button = text("common_000")},
                [this, kind = selected_, heroNo = heroNoShown()](Messages::Answer answer) {
                    // The close mark, the back key or an error in its place spend nothing; nor does a
                    // yes given after the strip moved to another hero or the stimulant was let go.
                    if (answer == Messages::Answer::Confirmed && kind == selected_ && heroNo == heroNoShown()) {
                        rubyConfirmed();
                    }
                });
            break;
        case rules::IdentifyMode::Stock:
            // The process starts before the request is posted: it raises busy_ and takes one
            // stimulant from the stock. The 0 in the request says that no rubies are paid.
            awakeningProcess(false);
            requestStimulantIdentify(0);
            break;
        case rules::IdentifyMode::None:
            break;
    }
}

void AwakeningRootLayer::rubyConfirmed() {
    setPlayEffect("item_make_effect");
    const int32_t price = rules::identifyRubyPrice(store(), selected_);
    // Having exactly the price is enough. With 20 rubies and a price of 30 the difference is -10,
    // so the message names the 10 that are missing and nothing is spent; a confirmed answer leads
    // to scene 22.
    if (player().ui.rb - price < 0) {
        messages().show(
            {.text = support::formatText(text("common_004"), price - player().ui.rb), .button = text("common_154")},
            [this](Messages::Answer answer) {
                if (answer == Messages::Answer::Confirmed) {
                    sceneMoveBySceneNo(22, 0.2f);
                }
            });
        return;
    }
    awakeningProcess(true);
    // The rubies leave the local count at once, without waiting for the server's answer.
    player().ui.rb -= price;
    requestStimulantIdentify(price);
}

// Starts the visible part of an identification and settles the stock. It needs a valid selected_,
// which both callers have checked. The flight started here leads through awakenMaterrialMoveEnd
// and the effect to the reveal.
void AwakeningRootLayer::awakeningProcess(bool byRuby) {
    busy_ = true;
    lockStrip(true, true);
    nodes::show(buttons_.find(kApplyTag), false);
    const auto k = static_cast<size_t>(selected_);
    if (moving_ && moving_->setTexture(AWAKENING_MATERRIAL[k])) {
        const eng::Size size = moving_->contentSize();
        // The picture holds two looks side by side; the flying copy shows only the left half, the
        // plain button look.
        moving_->setTextureRect({0, 0, size.width / 2, size.height});
        nodes::placeAt(moving_, kStimulantAt[k]);
        moving_->setVisible(true);
        moving_->runAction(eng::Sequence::create(
            {eng::EaseIn(eng::MoveTo::create(kMoveSeconds, getWindowPoint(kMovingTo)), kMoveEaseRate),
             eng::CallFunc::create([this] { awakenMaterrialMoveEnd(); })}));
    } else {
        // Without a picture to fly, the layer waits just as long, since the effect and the reveal
        // hang on this callback.
        runAction(eng::Sequence::create(
            {eng::DelayTime::create(kMoveSeconds), eng::CallFunc::create([this] { awakenMaterrialMoveEnd(); })}));
    }
    // A ruby identification leaves the stock alone; rubyConfirmed takes the price instead.
    if (!byRuby) {
        rules::spendStimulant(player(), selected_);
    }
    // Comes after the spending, so the mode, the panel text and the label under the stimulant all
    // show the reduced stock.
    refreshStimulant(selected_);
    texts_[0]->setString(stimulantTexts_[k].stock);
    // The previous result disappears now, because this identification will replace it.
    for (StatRow& stat : rows_) {
        nodes::show(stat.up, false);
        nodes::show(stat.down, false);
        stat.change->setVisible(false);
    }
    // Spending may have changed the mode, for instance when the last stimulant went, so the button
    // follows the refreshed one.
    setRightBottomButtonType(modes_[k]);
    setRightScrollLayerReset();
}

int32_t AwakeningRootLayer::heroNoShown() const {
    const xOwnHero* hero = selectedHero();
    // 0 stands for no hero selected.
    return hero ? hero->hn : 0;
}

void AwakeningRootLayer::requestStimulantIdentify(int ruby) {
    // Must be cleared before posting; a value left from the last identification would reveal the
    // old changes as the new result.
    answered_ = false;
    identifyingHeroNo_ = heroNoShown();
    // The server counts the kinds from 1, so indices 0 to 3 are sent as 1 to 4.
    post(kIdentifyRequestTag, ItemNetwork{}.getRequestStimulantIndentify(identifyingHeroNo_, selected_ + 1, ruby));
}

void AwakeningRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    // "rs" 2 is an error here, as for every answer the screen waits for; after an error the screen stays busy
    // and the error's message is the way out.
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        // The answer to an applied awakening also arrives here and needs no further work.
        if (ok.request().tag != kIdentifyRequestTag) {
            return;
        }
        ItemNetwork network;
        network.resposeDataPacketProcess(ok.json());
        std::unique_ptr<xStimulantIdentify> result = network.getResultData();
        // The changes belong to the hero they were drawn for, whichever hero the strip shows by now.
        xOwnHero* hero = player().getOwnHeroAtHeroNo(identifyingHeroNo_);
        if (result == nullptr || hero == nullptr) {
            return;
        }
        // The changes are stored before answered_ is set, because the reveal reads them from the
        // hero as soon as it sees the flag.
        hero->stp = result->stp;
        hero->stm = result->stm;
        hero->sts = result->sts;
        // The flag is raised only after kAnswerSettle has passed, so an effect ending in between
        // still goes through the spinner.
        runAction(eng::Sequence::create(
            {eng::DelayTime::create(kAnswerSettle), eng::CallFunc::create([this] { answered_ = true; })}));
    });
}

void AwakeningRootLayer::awakenMaterrialMoveEnd() {
    nodes::show(moving_, false);
    if (effect_) {
        effect_->setVisible(true);
        effect_->play("awakening_effect");
    }
}

// The number box just hides when it ends. The end of the effect is where the animation and the
// answer meet.
void AwakeningRootLayer::OnAnimSectionEnd(int id, const std::string&) {
    if (id == kNumboxId) {
        numbox_->setVisible(false);
        numbox_->pause();
        return;
    }
    if (id != kEffectId) {
        return;
    }
    effect_->pause();
    effect_->setVisible(false);
    if (answered_) {
        updateBottomStart();
    } else {
        visibleProgress();
    }
}

// The first check is made at once, before the circle has turned.
void AwakeningRootLayer::visibleProgress() {
    spinning_ = true;
    nodes::show(dim_, true);
    nodes::show(circle_, true);
    progressAniEnd();
}

// Calls itself through an action until answered_ is set, about every 0.3 seconds. An answer ready
// 0.5 seconds after the spinner appeared is noticed at the third check, at 0.6.
void AwakeningRootLayer::progressAniEnd() {
    if (answered_) {
        spinning_ = false;
        nodes::show(dim_, false);
        nodes::show(circle_, false);
        updateBottomStart();
        return;
    }
    // The circle turns a quarter at a time and looks for the answer at each step.
    if (circle_) {
        circle_->runAction(eng::Sequence::create(
            {eng::RotateBy::create(kCircleStepSeconds, 90), eng::CallFunc::create([this] { progressAniEnd(); })}));
    } else {
        // Without a circle the layer's own delay keeps the polling going.
        runAction(eng::Sequence::create(
            {eng::DelayTime::create(kCircleStepSeconds), eng::CallFunc::create([this] { progressAniEnd(); })}));
    }
}

// Reveals the changes with a fade. Unlike bottomReset it shows the numbers even when all three are
// 0, so the player sees a result each time.
void AwakeningRootLayer::updateBottomStart() {
    if (numbox_) {
        numbox_->setVisible(true);
        numbox_->play("awakening_numbox");
    }
    const xOwnHero* hero = selectedHero();
    const std::array<int32_t, 3> changes = hero ? pending(*hero) : std::array<int32_t, 3>{};
    for (size_t row = 0; row < rows_.size(); ++row) {
        StatRow& stat = rows_[row];
        eng::Sprite* arrow = changes[row] > 0 ? stat.up : (changes[row] < 0 ? stat.down : nullptr);
        // The null test matters for a change of 0: arrow is null then, and would equal an arrow
        // sprite that failed to load.
        nodes::show(stat.up, arrow == stat.up && arrow != nullptr);
        nodes::show(stat.down, arrow == stat.down && arrow != nullptr);
        if (arrow) {
            arrow->stopAllActions();
            arrow->setOpacity(0);
            // y grows downwards, so the arrow starts below its place and rises: the first goes
            // from 368 to 348 while it fades in.
            nodes::placeAt(arrow, {kArrowX, kArrowY[row] + kArrowRise});
            arrow->runAction(
                eng::Spawn::create({eng::MoveTo::create(kRevealSeconds, getWindowPoint({kArrowX, kArrowY[row]})),
                                    eng::FadeIn::create(kRevealSeconds)}));
        }
        stat.change->setString(support::formatText("%d", changes[row]));
        stat.change->setVisible(true);
        stat.change->stopAllActions();
        stat.change->setOpacity(0);
        std::vector<eng::RefPtr<eng::Action>> steps{eng::FadeIn::create(kRevealSeconds)};
        // All three rows fade for the same time, so one row is enough to signal the end, and
        // updateBottomActionEnd runs once per reveal.
        if (row == 0) {
            steps.push_back(eng::CallFunc::create([this] { updateBottomActionEnd(); }));
        }
        stat.change->runAction(eng::Sequence::create(steps));
    }
}

void AwakeningRootLayer::updateBottomActionEnd() {
    // Shown after every identification, also when all three changes are 0.
    nodes::show(buttons_.find(kApplyTag), true);
    // Ends what awakeningProcess began: busy_ is lowered and the strip may be scrolled vertically
    // again.
    busy_ = false;
    lockStrip(false, true);
}

// ---------------------------------------------------------------- applying

void AwakeningRootLayer::applicationTouched(int) {
    if (!isSceneMoveEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    const xOwnHero* hero = selectedHero();
    if (hero == nullptr) {
        return;
    }
    // One loss is enough to ask first: changes of 5, 0 and -1 bring up the question, 5, 0 and 0
    // are applied directly. Any answer but a confirmation leaves the changes pending.
    if (hero->stp < 0 || hero->sts < 0 || hero->stm < 0) {
        messages().show({.text = text("awakeningscene_012"), .button = text("common_000")},
                        [this](Messages::Answer answer) {
                            if (answer == Messages::Answer::Confirmed) {
                                appliactionProcess();
                            }
                        });
        return;
    }
    appliactionProcess();
}

void AwakeningRootLayer::appliactionProcess() {
    // The hero is looked up again because a confirmation can come well after the touch.
    xOwnHero* hero = selectedHero();
    if (hero == nullptr) {
        return;
    }
    busy_ = true;
    nodes::show(buttons_.find(kApplyTag), false);
    for (StatRow& stat : rows_) {
        nodes::show(stat.up, false);
        nodes::show(stat.down, false);
        stat.change->setVisible(false);
    }
    // Taken before applyAwakening gets the hero to modify, so the request carries the changes as
    // they were drawn. The resulting values are read after it, further down.
    const StimulantUse use{
        .heroNo = hero->hn, .powerChange = hero->stp, .magicChange = hero->stm, .specialChange = hero->sts};
    rules::applyAwakening(store(), *hero);
    // Has to follow applyAwakening, since it reads the new values from the hero. Its last gauge
    // run lowers the busy_ raised above.
    showStatValues(true);
    // Already applied: the answer can only report a refusal, which restarts the game.
    StimulantUse sent = use;
    sent.power = hero->arp;
    sent.special = hero->ars;
    sent.magic = hero->arm;
    postOptimistic(kUseRequestTag, ItemNetwork{}.getRequestStimulantUse(sent));
}

// ---------------------------------------------------------------- the frame's questions

void AwakeningRootLayer::heroChanged(int oldIndex) {
    showHeroFigure(oldIndex);
    // Letting the stimulant go also voids a ruby question still open, whose answer compares the
    // choice it was asked for with this one.
    selected_ = -1;
    nodes::show(frame_, false);
    const AwakeningCharacterInfo& info = infos_[static_cast<size_t>(selectedHeroIndex())];
    name_->setString(info.texts.name);
    job_->setString(info.texts.job);
    // The gauges jump to the new hero's values, as a run from the other hero's would suggest a
    // change.
    showStatValues(false);
    for (int k = 0; k < rules::kStimulantKinds; ++k) {
        refreshStimulant(k);
    }
    stopHighlights();
    resetPanelTexts();
    // Pending changes are kept on each hero, so one identified earlier but not applied shows its
    // result and the apply button again.
    bottomReset();
}

void AwakeningRootLayer::addTutorialAnchors(XBaseTutorialUI& tutorial) {
    tutorial.addTutorialObject("CLOSE_BUTTON", eng::Vec2{759, 27});
}

const char* AwakeningRootLayer::tabEvent(HeroTab tab) const {
    // Only the emblem tab has an event name here; the others yield null.
    return tab == HeroTab::Emblem ? "HERO_MENU_EMBLEM" : nullptr;
}

void AwakeningRootLayer::pushReturnRecord() {
    const xOwnHero* hero = selectedHero();
    // The record reopens the screen on the same hero with the slide in and no stimulant chosen; -1
    // stands for no hero.
    pushReturn(scenes::Awakening{
        .originScene = sceneNumber(Scene::Awakening), .heroNo = hero ? hero->hn : -1, .slotType = -1, .flag = true});
}

void AwakeningRootLayer::rebuildScreen() {
    // A function opened on another screen's step: the tab only shows the tutorial's cursor again.
    if (tutorial()) {
        tutorial()->setRotationVisible(true);
    }
}
