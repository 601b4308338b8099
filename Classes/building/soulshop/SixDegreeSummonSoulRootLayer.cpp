/*
 * Lets the player pay for a summon and shows whether it brings a soul or just more luck. The
 * request and the animation run side by side: summon() pays and posts, the middle section of the
 * animation repeats until ready_ is set, and drawn_ then chooses between the success display and
 * the failure captions. A touch on one of the eight kinds opens the make popup instead, whose
 * request goes out through postMake(). Failure, the result button and the popup's closing lead to
 * rebuild(), where a new scene starts from the shared status record. Handlers set flags, and the
 * gates turn these into whether touches count.
 */
#include "building/soulshop/SixDegreeSummonSoulRootLayer.h"

#include "Common/NodeUtil.h"
#include "Common/NumberUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "building/soulshop/SixSoulAbsorberPopup.h"
#include "data/rules/SixSouls.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "network/commands/ItemNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

constexpr int kPopupZ = 100;  // below the answer ladder's messages, which must show over the make popup
// Base of the effect stack: the drawn soul's background and picture lie at 18 and 19, the summon
// animation at 20, the success animation at 21 and the result button at 22.
constexpr int kEffectZ = 20;
// The code below uses just the first letter, as the start character of the icon atlases. Counted
// from 'a' as cell 0, 'm' is cell 12 and 'f' is cell 5.
constexpr const char* kIconLetters = "abcdefghijklmnop";
constexpr eng::Color3B kGold{240, 200, 0};
constexpr eng::Vec2 kCentre{398, 240};
constexpr eng::Vec2 kResultAt{400, 240};
constexpr eng::Vec2 kSpendIconAt{85, 35};
constexpr eng::Vec2 kSpendCountAt{99, 23};
constexpr eng::Vec2 kFailedAt{399, 244};
constexpr eng::Vec2 kLuckAt{351, 282};
constexpr eng::Vec2 kLuckGainAt{402, 273};
// Subtracted from y, which grows downwards in these layout coordinates, so the captions move up.
constexpr float kFailRise = 30;
constexpr double kFailMoveSeconds = 0.6;
constexpr double kFailWaitSeconds = 0.3;
// An answer's data is stored on arrival, but the screen acts on it half a second later.
constexpr double kAnswerDelay = 0.5;

struct KindPlace {
    eng::Vec2 at;
    const char* picture;
};
// The order matters: entry k belongs to kind rules::kFirstSixSoul + k, and kinds_ and the status's
// mac use the same index. Moving an entry would put a picture on another kind's button. The first
// four form the left column, the last four the right one.
constexpr std::array<KindPlace, 8> kKindPlaces{{
    {{69, 132}, "Item/soul_1_0.png"},
    {{53, 224}, "Item/soul_3_0.png"},
    {{58, 320}, "Item/soul_5_0.png"},
    {{78, 419}, "Item/soul_7_0.png"},
    {{724, 135}, "Item/soul_8_0.png"},
    {{735, 228}, "Item/soul_11_0.png"},
    {{736, 320}, "Item/soul_12_0.png"},
    {{716, 418}, "Item/soul_14_0.png"},
}};

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}
// The record is global and stays when the scene is replaced, so a rebuilt screen can start from it
// without a request. The pointer must be set before this screen is opened.
x6SummonSoulStatus& status() {
    return *ex_p6SummonSoulStatus;
}

}  // namespace

// Gives null when initLoadData() fails. The arguments are not used, so rebuild() can pass empty
// ones.
eng::RefPtr<eng::Scene> SixDegreeSummonSoulRootLayer::scene(const scenes::SixDegreeSummonSoul& /*args*/) {
    eng::RefPtr<SixDegreeSummonSoulRootLayer> layer = eng::makeRef<SixDegreeSummonSoulRootLayer>();
    return layer->initLoadData() ? sceneWith(layer) : nullptr;
}

// Sets up the listeners that the animations, the count-down and the make popup report to, and the
// conditions that close the screen to touches. The rolling animation restarts its section whenever
// it ends, so it runs on until the scene is replaced.
SixDegreeSummonSoulRootLayer::SixDegreeSummonSoulRootLayer()
    : summonEnds_([this](const std::string& section) { summonSectionEnded(section); }),
      successEnds_([this](const std::string&) {
          successAnimation_->pause();
          successAnimation_->setVisible(false);
          // Half of what the Effect gate waits for; the other half is summoning_, cleared when the
          // summon animation ends. The result button does nothing before both are false.
          successPlaying_ = false;
      }),
      rollingEnds_([this](const std::string&) { rollingAnimation_->play("start"); }),
      expired_([this] { statusExpired(); }),
      makeEvents_([this](const PopupResult&) { makePopupClosed(); }) {
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    // The two flags cover different spans: waiting_ falls when the answer arrives, ready_ rises
    // after the delay that follows. After a failed request ready_ stays false and keeps this gate
    // closed.
    gates_.closeWhile(InputGate::Answer, [this] { return !ready_ || waiting_; });
    gates_.closeWhile(InputGate::Effect, [this] { return summoning_ || successPlaying_; });
    // Nothing here clears failureUp_: a failure ends in rebuild(), and the new scene starts with
    // its own flags.
    gates_.closeWhile(InputGate::Window, [this] { return failureUp_ || makePopup_ != nullptr; });
    gates_.closeWhile(InputGate::Leaving, [this] { return leaving_; });
}

SixDegreeSummonSoulRootLayer::~SixDegreeSummonSoulRootLayer() = default;

// The widgets must be built before a status is shown, because refreshDataReceiveDataUISetting()
// writes straight into them.
bool SixDegreeSummonSoulRootLayer::initLoadData() {
    if (!init(Scene::SixDegreeSummonSoul)) {
        return false;
    }
    // An error that meets an open message of this screen waits until the player has closed it. An answer
    // without the status (or the made soul) is a failure: the price is already paid, and the next login
    // shows what the server did.
    answers().setPolicy(
        {.requiredKeys = {{kStatusRequestTag, "scenedata"}, {kSummonRequestTag, "scenedata"}, {kMakeRequestTag, "oi"}},
         .meeting = AnswerPolicy::Meeting::Deferred});
    buildScreen();
    // A normal price of 0 stands for "no status held". statusExpired() sets it to 0 on purpose, so
    // that the next scene comes through the request branch.
    if (status().nssc != 0) {
        refreshDataReceiveDataUISetting();
    } else {
        requestStatus();
    }
    // While the make popup is open the back key closes the popup, not the screen; false leaves the
    // key to the screen's own close.
    addBackKeyCloser([this] {
        if (!makePopup_) {
            return false;
        }
        makePopup_->closeButtonTouched(kBackKeyTag);
        return true;
    });
    return true;
}

// ---------------------------------------------------------------- building

void SixDegreeSummonSoulRootLayer::buildScreen() {
    addSprite("Building/soul_shop_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .tag = kHelpTag});
    // The close plays its sound itself, as the back key reaches it too.
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .tag = kCloseTag, .sound = ""});
    addSprite("Common/popup_input_window.png", {.at = {126, 51}, .z = 1});
    addAtlasLabel("m", "Common/common_icon.png", 50, 50, kIconLetters[0], {.at = {70, 51}, .z = 2});
    soulStones_ = addLabel(std::to_string(player().ui.ssc), {.at = {126, 51}, .size = 15, .box = {110, 20}, .z = 2});
    buildKinds();
    buildCentre();
    buildBottom();
    buildAnimations();
    // The caption is the shared failure picture, drawn smaller so that the luck gained fits below it.
    failed_ = addSprite("Building/soul_shop_failed.png", {.at = kFailedAt, .z = kEffectZ, .scale = 0.6f});
    luck_ = addSprite("Building/soul_shop_6soul_luck.png", {.at = kLuckAt, .z = kEffectZ});
    luckGain_ = addAtlasLabel(".", "Dungeon/combat_damage_number.png", 20, 20, '.',
                              {.at = kLuckGainAt, .anchor = ui::kLeft, .z = kEffectZ});
    // The list type is spelled out because the pointers have different classes and no common type
    // could be deduced. The three pieces stay hidden until showFailure() raises them.
    for (eng::Node* piece : std::initializer_list<eng::Node*>{failed_, luck_, luckGain_}) {
        nodes::show(piece, false);
    }
    // Stays hidden until a soul has been drawn; touching it then rebuilds the screen. The caption
    // hangs on the button's own sprite, so its position is half the sprite's size instead of a
    // screen point.
    if (ButtonSet::Button* result =
            buttons_.add("Common/common_button.png", {.at = {400, 429}, .z = kEffectZ + 2, .tag = kResultTag},
                         [this](int tag) { resultButtonTouched(tag); })) {
        const eng::Size size = result->sprite()->contentSize();
        ui::addLabel(*result->sprite(), text("common_000"),
                     {.at = {size.width / 2, size.height / 2}, .size = 17, .local = true});
        result->setVisible(false);
    }
}

// The button's tag is the kind number itself, so kindTouched() needs no lookup. From bottom to top
// each place holds the button, the lit background, the soul's picture and the ring; background and
// ring wait for lightKinds().
void SixDegreeSummonSoulRootLayer::buildKinds() {
    for (size_t k = 0; k < kinds_.size(); ++k) {
        const eng::Vec2 at = kKindPlaces[k].at;
        buttons_.add("Building/soul_shop_6soul_back.png",
                     {.at = at, .z = 1, .tag = rules::kFirstSixSoul + static_cast<int>(k), .sound = ""},
                     [this](int tag) { kindTouched(tag); });
        Kind& kind = kinds_[k];
        kind.background = addSprite("Item/soul_bg_6.png", {.at = at, .z = 2});
        addSprite(kKindPlaces[k].picture, {.at = at, .z = 3});
        kind.ring = addSprite("Item/soul_rt_6.png", {.at = at, .z = 4});
        nodes::show(kind.background, false);
        nodes::show(kind.ring, false);
    }
}

// Fills centre_, the pieces that showCentre() switches together. The count-down is kept beside the
// array and switched separately; its caption is entry 5, which is also hidden alone when the
// status has no end time.
void SixDegreeSummonSoulRootLayer::buildCentre() {
    centre_[0] = addSprite("Building/soul_shop_6soul_summon_back.png", {.at = kCentre, .z = 1});
    centre_[1] = addSprite("Building/soul_6soul_make_gauge_back.png", {.at = kCentre, .z = 2});
    gauge_ = eng::ProgressTimer::create(eng::Sprite::create("Building/soul_6soul_make_gauge.png"));
    if (gauge_) {
        // With the midpoint at the left edge and change along x alone, the bar grows from left to
        // right: at 25 percent its left quarter shows.
        gauge_->setMidpoint({0, 0.5f});
        gauge_->setBarChangeRate({1, 0});
        place(gauge_, {.at = kCentre, .z = 3});
    }
    centre_[2] = gauge_.get();
    gaugeLabel_ = addLabel("", {.at = kCentre, .size = 14, .box = {200, 20}, .z = 4});
    centre_[3] = gaugeLabel_;
    centre_[4] =
        addLabel(text("sixdegreesummon_000"), {.at = {399, 197}, .size = 19, .box = {300, 26}, .color = kGold, .z = 2});
    centre_[5] = addLabel(text("sixdegreesummon_001"), {.at = {405, 273}, .size = 14, .box = {300, 18}, .z = 2});
    countdown_ =
        XBaseTimeLabel::create(&expired_, {405, 290}, 0, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kHourMinSec);
    // Created with no end time, the label is stopped and blanked at once, so it neither runs out
    // nor shows zeros before a status sets its end.
    countdown_->stopTimeUpdate();
    countdown_->setTimeString("");
    addChild(countdown_, 2);
}

// Fills costs_, which the success display hides as a whole. Summon k puts its price icon at 2k,
// its price at 2k + 1 and its button caption at 4 + k, so the special summon (k = 1) takes 2, 3
// and 5.
void SixDegreeSummonSoulRootLayer::buildBottom() {
    struct Summon {
        int tag;
        const char* image;
        eng::Vec2 at;
        const char* label;
        char glyph;
        eng::Vec2 glyphAt;
        eng::Vec2 costAt;
    };
    const std::array<Summon, 2> summons{{
        {kNormalSummonTag, "Common/common_button.png", {328, 428}, "sixdegreesummon_002", 'm', {305, 386}, {341, 385}},
        {kSpecialSummonTag,
         "Common/common_button2.png",
         {474, 428},
         "sixdegreesummon_003",
         'f',
         {453, 386},
         {487, 385}},
    }};
    for (size_t k = 0; k < summons.size(); ++k) {
        const Summon& s = summons[k];
        // The tag is captured by value, because the summons table is local and gone by the time
        // the button is touched.
        if (ButtonSet::Button* button =
                buttons_.add(s.image, {.at = s.at, .z = 2, .tag = s.tag, .sound = ""}, [this, tag = s.tag](int) {
                    if (tag == kNormalSummonTag) {
                        normalSummonTouched(tag);
                    } else {
                        specialSummonTouched(tag);
                    }
                })) {
            const eng::Size size = button->sprite()->contentSize();
            costs_[4 + k] = ui::addLabel(*button->sprite(), text(s.label),
                                         {.at = {size.width / 2, size.height / 2}, .size = 17, .local = true});
        }
        costs_[2 * k] = addAtlasLabel(std::string(1, s.glyph), "Common/common_icon_small.png", 30, 30, kIconLetters[0],
                                      {.at = s.glyphAt, .z = 2});
        // Empty until refreshDataReceiveDataUISetting() writes the price from the status.
        prices_[k] = addLabel("", {.at = s.costAt, .size = 15, .box = {60, 20}, .z = 2});
        costs_[2 * k + 1] = prices_[k];
    }
    spendIcon_ =
        addAtlasLabel("m", "Common/common_icon.png", 50, 50, kIconLetters[0], {.at = kSpendIconAt, .z = kEffectZ});
    spendCount_ =
        addAtlasLabel(".", "Dungeon/combat_damage_number.png", 20, 20, '.', {.at = kSpendCountAt, .z = kEffectZ});
    nodes::show(spendIcon_, false);
    nodes::show(spendCount_, false);
}

// Each animation has its own listener, as the success and rolling listeners react to the end of a
// section without looking at its name. The three start hidden.
void SixDegreeSummonSoulRootLayer::buildAnimations() {
    summonAnimation_ = addAnimation("UIAnimation/soul_6summon.sam", &summonEnds_, {.at = {403, 250}, .z = kEffectZ},
                                    {.id = 100, .visible = false});
    successAnimation_ = addAnimation("UIAnimation/soul_6success.sam", &successEnds_,
                                     {.at = {400, 141}, .z = kEffectZ + 1}, {.id = 200, .visible = false});
    rollingAnimation_ = addAnimation("UIAnimation/rolling_3.sam", &rollingEnds_,
                                     {.at = kResultAt, .z = kEffectZ, .scale = 1.8f}, {.id = 300, .visible = false});
}

// ---------------------------------------------------------------- the status

void SixDegreeSummonSoulRootLayer::requestStatus() {
    // Closes the Answer gate. The answer clears waiting_, and refreshDataReceiveDataUISetting()
    // sets ready_ again after the delay.
    ready_ = false;
    waiting_ = true;
    setBusy(true);
    post(kStatusRequestTag, ItemNetwork{}.getRequest6SoulSummonStatus());
}

// Puts the held status on the screen. It runs either directly from initLoadData(), when a status
// is already held, or after the answer to requestStatus(); in both cases it ends by setting
// ready_.
void SixDegreeSummonSoulRootLayer::refreshDataReceiveDataUISetting() {
    const x6SummonSoulStatus& held = status();
    // Kept because the summon's answer may overwrite the luck in the shared record, and
    // showFailure() needs the old value to work out the gain.
    luckBefore_ = held.lucky;
    if (gauge_) {
        gauge_->setPercentage(percentage(static_cast<float>(held.lucky), static_cast<float>(held.maxlucky)));
    }
    gaugeLabel_->setString(support::formatText("%d / %d", held.lucky, held.maxlucky));
    // Without an end time no count-down runs, and its caption goes with it.
    const bool timed = held.srt != 0;
    nodes::show(centre_[5], timed);
    countdown_->setVisible(timed);
    if (timed) {
        countdown_->restartUntil(held.srt);
    } else {
        countdown_->stopTimeUpdate();
    }
    prices_[0]->setString(support::formatText("%d", held.nssc));
    prices_[1]->setString(support::formatText("%d", held.nrb));
    lightKinds();
    ready_ = true;
}

// A kind is lit when its entry in mac is above 0. Called for a new status and again after a
// successful draw, so it must cope with rings that are already lit.
void SixDegreeSummonSoulRootLayer::lightKinds() {
    for (size_t k = 0; k < kinds_.size(); ++k) {
        const bool lit = status().mac[k] > 0;
        Kind& kind = kinds_[k];
        nodes::show(kind.background, lit);
        nodes::show(kind.ring, lit);
        // A ring already turning is left alone; otherwise the second call would add another
        // endless rotation to it. One full turn of 360 degrees per round makes the repeat
        // seamless.
        if (kind.ring != nullptr && lit && kind.ring->numberOfRunningActions() == 0) {
            kind.ring->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.5, -360)));
        }
    }
}

// Reports what is on the screen, not what the status says: the two can differ until lightKinds()
// has run. The range check must come first, as a foreign kind would give an index outside kinds_.
bool SixDegreeSummonSoulRootLayer::isKindLit(int kind) const {
    if (!rules::isSixSoulKind(kind)) {
        return false;
    }
    const eng::Sprite* ring = kinds_[static_cast<size_t>(kind - rules::kFirstSixSoul)].ring;
    return ring != nullptr && ring->isVisible();
}

void SixDegreeSummonSoulRootLayer::statusExpired() {
    // A summon under way brings a fresh status with its answer and the screen is built anew after it; an open
    // message or popup is waited for.
    if (!IsTouchEnable()) {
        // Tries again after a second while something else holds the touches, such as a message or
        // a request. Leaving, a running summon and a failure need no retry, since the scene is
        // about to be replaced or the summon's own course takes over.
        if (!leaving_ && !summoning_ && !failureUp_) {
            scheduleOnce(
                "sixsoul.expired", [this](float) { statusExpired(); }, 1.0);
        }
        return;
    }
    // Marks the held status as missing, so that the rebuilt scene asks for a new one instead of
    // showing the expired one.
    status().nssc = 0;
    rebuild();
}

// ---------------------------------------------------------------- summons

void SixDegreeSummonSoulRootLayer::normalSummonTouched(int /*tag*/) {
    if (!IsTouchEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    const int32_t shortage = rules::sixSoulSummonShortage(player().ui, status(), rules::SixSoulSummon::Normal);
    if (shortage > 0) {
        onViewPopup(PopupKind::StoneShort, support::formatText(text("sixdegreesummon_004"), shortage, player().ui.ssc));
        return;
    }
    summon(0);
    // The stones spent rise from the counter.
    nodes::setString(spendCount_, support::formatText("/%d", status().nssc));
    for (auto [node, from] :
         {std::pair<eng::Node*, eng::Vec2>{spendIcon_, kSpendIconAt}, {spendCount_, kSpendCountAt}}) {
        if (node == nullptr) {
            continue;
        }
        // An earlier rise is dropped and the start position set anew, so the piece begins at the
        // counter and not where it last stopped.
        node->stopAllActions();
        node->setPosition(getWindowPoint(from));
        node->setVisible(true);
        // Moves up by 20 in 0.4 seconds, the icon from y 35 to 15 and the number from 23 to 3, and
        // then hides the piece.
        node->runAction(eng::Sequence::create({eng::MoveTo::create(0.4, getWindowPoint({from.x, from.y - 20})),
                                               eng::CallFunc::create([node] { node->setVisible(false); })}));
    }
}

// Only asks. The rubies are checked when the player confirms, in onViewPopup(), because a shortage
// then leads to its own prompt.
void SixDegreeSummonSoulRootLayer::specialSummonTouched(int /*tag*/) {
    if (!IsTouchEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    onViewPopup(PopupKind::SpecialAsk, support::formatText(text("sixdegreesummon_005"), status().nrb, player().ui.rb));
}

// Takes 0 for a normal summon and any other value for a special one. The caller must have checked
// the shortage, since the price is taken from the player here, before the server has answered.
void SixDegreeSummonSoulRootLayer::summon(int32_t special) {
    const auto kind = special != 0 ? rules::SixSoulSummon::Special : rules::SixSoulSummon::Normal;
    // Worked out before the payment, which is also handed the status, so the request names the
    // price as it stood when the player chose.
    const rules::SixSoulPrice price = rules::sixSoulSummonPrice(status(), kind);
    startSummon();
    rules::paySixSoulSummon(player().ui, status(), kind);
    soulStones_->setString(std::to_string(player().ui.ssc));
    // Keeps the "ing" section repeating until the answer has set it again.
    ready_ = false;
    waiting_ = true;
    post(kSummonRequestTag, ItemNetwork{}.getRequest6SoulSummon(special, price.ruby, price.soulStones));
}

void SixDegreeSummonSoulRootLayer::startSummon() {
    summoning_ = true;
    // 0 means that no soul was drawn; the answer replaces it before ready_ lets the animation go
    // on.
    drawn_ = 0;
    summonAnimation_->setVisible(true);
    summonAnimation_->resume();
    summonAnimation_->play("enter");
    showCentre(false);
}

// Clears the middle of the screen for the summon animation, which plays in the same place. The
// pieces are not brought back by hand, as the scene is rebuilt after the summon.
void SixDegreeSummonSoulRootLayer::showCentre(bool shown) {
    for (eng::Node* piece : centre_) {
        nodes::show(piece, shown);
    }
    countdown_->setVisible(shown);
}

// Steps through "enter", "ing", "leave" and "appearance". The answer is looked at only when an
// "ing" round ends, so at least one full round plays, however fast the server is.
void SixDegreeSummonSoulRootLayer::summonSectionEnded(const std::string& section) {
    if (section == "enter") {
        summonAnimation_->play("ing");
    } else if (section == "ing") {
        summonAnimation_->play(ready_ ? "leave" : "ing");
    } else if (section == "leave") {
        summonAnimation_->play("appearance");
        // The result is laid out as "appearance" begins, so the soul is already in place beneath
        // the animation when that section ends and the animation is hidden.
        summonDataReceiveDataSetting();
    } else if (section == "appearance") {
        summonAnimation_->pause();
        summonAnimation_->setVisible(false);
        // Opens the Effect gate, unless the success animation is still playing.
        summoning_ = false;
    }
}

void SixDegreeSummonSoulRootLayer::summonDataReceiveDataSetting() {
    if (drawn_ == 0) {
        showFailure();
        return;
    }
    // The rebuilt scene reads this record again without a request, so the gauge then starts empty.
    status().lucky = 0;
    resultBack_ = addSprite("Item/soul_bg_6.png", {.at = kResultAt, .z = kEffectZ - 2});
    // Without a template row the picture is left out, but the background and the result button
    // still appear, so the player can go on.
    if (const ItemTemplate* row = ex_pTemplateData->find<ItemTemplate>(drawn_)) {
        resultSoul_ = addSprite(support::formatText("Item/soul_%d_%d.png", row->soultype1, row->soultype2),
                                {.at = kResultAt, .z = kEffectZ - 1});
    }
    nodes::show(buttons_.find(kResultTag), true);
    lightKinds();
    // The summon buttons and their prices give way to the result; another summon needs the rebuilt
    // screen.
    nodes::show(buttons_.find(kNormalSummonTag), false);
    nodes::show(buttons_.find(kSpecialSummonTag), false);
    for (eng::Node* piece : costs_) {
        nodes::show(piece, false);
    }
    successPlaying_ = true;
    successAnimation_->setVisible(true);
    successAnimation_->resume();
    successAnimation_->play("start1");
    rollingAnimation_->setVisible(true);
    rollingAnimation_->play("start");
}

// Shows the luck gained by an empty draw and goes on without a touch.
void SixDegreeSummonSoulRootLayer::showFailure() {
    failureUp_ = true;
    // With 40 before and 55 now the text is ".15". The atlas starts at '.', so '.' is cell 0, '/'
    // is cell 1 and digit d is cell d + 2; ".15" uses cells 0, 3 and 7.
    nodes::setString(luckGain_, support::formatText(".%d", status().lucky - luckBefore_));
    const auto rise = [](eng::Node* node, eng::Vec2 from) {
        if (node == nullptr) {
            return;
        }
        node->setPosition(getWindowPoint(from));
        node->setVisible(true);
        node->runAction(eng::MoveTo::create(kFailMoveSeconds, getWindowPoint({from.x, from.y - kFailRise})));
    };
    rise(failed_, kFailedAt);
    rise(luck_, kLuckAt);
    rise(luckGain_, kLuckGainAt);
    // The rebuild comes after 0.6 seconds of rising and 0.3 of rest. The action belongs to this
    // layer, which is why it may hold a plain pointer to it.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kFailMoveSeconds + kFailWaitSeconds), eng::CallFunc::create([this] { rebuild(); })}));
}

void SixDegreeSummonSoulRootLayer::resultButtonTouched(int /*tag*/) {
    if (!IsTouchEnable()) {
        return;
    }
    rebuild();
}

// ---------------------------------------------------------------- the make popup

void SixDegreeSummonSoulRootLayer::kindTouched(int kind) {
    if (!IsTouchEnable() || !rules::isSixSoulKind(kind)) {
        return;
    }
    setPlayEffect("item_click");
    // From here until makePopupClosed() the non-null pointer keeps the Window gate closed; if no
    // popup could be made, the gate stays open. The popup gets this layer so that it can send its
    // request through postMake().
    makePopup_ = SixSoulAbsorberPopup::create(&makeEvents_, this, kind);
    if (makePopup_) {
        addChild(makePopup_, kPopupZ);
    }
}

// Rebuilds whether or not a soul was made, so the stones, the luck and the lit kinds are read
// afresh.
void SixDegreeSummonSoulRootLayer::makePopupClosed() {
    if (makePopup_) {
        makePopup_->removeFromParent();
        makePopup_ = nullptr;
    }
    rebuild();
}

// ---------------------------------------------------------------- messages, answers, leaving

void SixDegreeSummonSoulRootLayer::onViewPopup(PopupKind kind, const std::string& message) {
    // Says which message is open. The callback captures its own copy of the kind, because it
    // resets this field before deciding what to do.
    popupKind_ = kind;
    messages().show({.text = message, .button = text("common_000")}, [this, kind](Messages::Answer answer) {
        popupKind_ = PopupKind::None;
        if (kind != PopupKind::SpecialAsk || answer != Messages::Answer::Confirmed) {
            return;
        }
        // Counted at the moment of the answer, not when the question was shown. With a price of
        // 100 and 60 rubies held the shortage is 40: the prompt opens and nothing is paid.
        const int32_t shortage = rules::sixSoulSummonShortage(player().ui, status(), rules::SixSoulSummon::Special);
        if (shortage > 0) {
            popupKind_ = PopupKind::RubyShort;
            // The text names the shortfall and the rubies held.
            prompts::showRubyShortage(*this, {shortage, player().ui.rb},
                                      [this](Messages::Answer) { popupKind_ = PopupKind::None; });
            return;
        }
        summon(1);
    });
}

// The callback runs for a good answer and stores its data first; the request's tag then picks the
// delayed step that sets ready_ again. A failed request never gets that step.
void SixDegreeSummonSoulRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        waiting_ = false;
        setBusy(false);
        const std::string& tag = ok.request().tag;
        ItemNetwork network;
        network.resposeDataPacketProcess(ok.json());
        if (tag == kStatusRequestTag) {
            scheduleOnce(
                "sixsoul.status", [this](float) { refreshDataReceiveDataUISetting(); }, kAnswerDelay);
        } else if (tag == kSummonRequestTag) {
            // Stored at once, while ready_ follows half a second later, so the animation cannot
            // reach its result before the drawn soul is known.
            drawn_ = network.getSixSoulItemNo();
            scheduleOnce(
                "sixsoul.summon", [this](float) { ready_ = true; }, kAnswerDelay);
        } else if (tag == kMakeRequestTag) {
            scheduleOnce(
                "sixsoul.make",
                [this](float) {
                    ready_ = true;
                    if (makePopup_) {
                        makePopup_->setReady();
                    }
                },
                kAnswerDelay);
        }
    });
    // For a resent request the answer is still to come, and an ignored one changes nothing, so
    // both leave the flags alone. After a failed summon the "ing" section keeps repeating behind
    // the message, because ready_ stays false.
    if (outcome != AnswerOutcome::Succeeded && outcome != AnswerOutcome::Resent && outcome != AnswerOutcome::Ignored) {
        waiting_ = false;
        ready_ = false;  // only the error message can be used
    }
}

// Called by the make popup with the kind and the two souls. When the answer has come and the delay
// has passed, the popup is told through setReady(), if it is still there.
void SixDegreeSummonSoulRootLayer::postMake(int32_t kind, int32_t soul1, int32_t soul2) {
    ready_ = false;
    waiting_ = true;
    post(kMakeRequestTag, ItemNetwork{}.getRequest6SoulLockFree(kind, soul1, soul2));
}

bool SixDegreeSummonSoulRootLayer::onTouchBegan(const eng::Touch& touch) {
    if (!IsTouchEnable()) {
        return true;  // taken and ignored
    }
    return XBaseLayer::onTouchBegan(touch);
}

void SixDegreeSummonSoulRootLayer::helpButtonTouched(int tag) {
    if (IsTouchEnable()) {
        XBaseLayer::helpButtonTouched(tag);
    }
}

void SixDegreeSummonSoulRootLayer::closeButtonTouched(int /*tag*/) {
    if (!IsTouchEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    // Set before the change of scene, so that during the 0.2 seconds a second touch is refused and
    // statusExpired() stops trying.
    leaving_ = true;
    openScene(scenes::SoulShop{.fromScene = 0, .flag = false}, 0.2f);
}

// Replaces the screen with a new one instead of resetting it piece by piece: hidden nodes, flags
// and animations start anew, and the shared records carry over what must last.
void SixDegreeSummonSoulRootLayer::rebuild() {
    leaving_ = true;
    replaceScene(scene({}), 0.0f);
}
