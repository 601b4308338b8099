/*
 * Runs the rune slot as a small state machine driven by the ends of animation sections. A re-match
 * posts a request, the answer updates the player's hbsrc, and the missed reels spin again until
 * each passes its stop time and settles by comparing its index with hbsrc. The end of the last
 * reel's section then checks whether all reels rest, and if so brings the buttons back.
 * refreshButtonLabel picks the buttons from hbsrc and the free re-matches, so the player's data
 * must be up to date before it runs. Touches pass only while no message, answer, ruby effect or
 * departure holds a gate closed.
 */
#include "heaven/explore/RollingSlotLayer.h"

#include <algorithm>
#include <cstdlib>

#include "Common/AnswerForms.h"
#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/SessionValues.h"
#include "Common/XBaseLayer.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/Currency.h"
#include "data/rules/RuneSlot.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "network/ServerClock.h"
#include "network/commands/UserEventNetwork.h"
#include "network/http/HttpPacket.h"
#include "network/http/XBaseHttpClientFile.h"
#include "ruins/HeavenExploreDelegate.h"
#include "support/TextFormat.h"

namespace {

// The reels stand 60 apart and centre on x 400, where the frame and the lone open-box button stand
// too.
constexpr std::array<float, 6> kReelX{250, 310, 370, 430, 490, 550};
constexpr float kReelY = 235;
constexpr eng::Vec2 kRematchAt{300, 390};
constexpr eng::Vec2 kOpenBoxAt{500, 390};
constexpr float kOpenBoxAloneX = 400;
constexpr eng::Vec2 kCheckAt{190, 390};
constexpr eng::Vec2 kCountAt{300, 345};
constexpr eng::Vec2 kSpentAt{300, 355};
constexpr int kSpentIcon = 5;
constexpr int kMessageZ = 101;

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const SettingTemplate& setting() {
    return ex_pTemplateData->setting();
}

// A fair coin for the reels' rolls and stops: the slot only animates what the server drew.
int coin() {
    return std::rand() % 2;
}

// Each call tosses anew, so neighbouring reels can roll with different sections. isRolling accepts
// both names.
const char* rolling() {
    return coin() == 0 ? "rolling01" : "rolling02";
}

bool isRolling(const std::string& section) {
    return section == "rolling01" || section == "rolling02";
}

bool isPaused(const std::string& section) {
    return section == "pause01" || section == "pause02";
}

}  // namespace

eng::RefPtr<RollingSlotLayer> RollingSlotLayer::create(HeavenExploreDelegate* explore, XBasePopupDelegate* closed,
                                                       XBaseCharacterInfo* topBar, int startCount) {
    eng::RefPtr<RollingSlotLayer> slot = eng::makeRef<RollingSlotLayer>();
    return slot->init(explore, closed, topBar, startCount) ? slot : nullptr;
}

RollingSlotLayer::RollingSlotLayer()
    : ButtonLayer({.claimsMiss = true, .claimsOtherFingers = true}),
      messages_(*this),
      answers_(*this, ladder::formA()) {
    // acceptsTouches asks these four gates together, so one true condition is enough to block the
    // buttons. A new state that must block input needs its own gate here.
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    gates_.closeWhile(InputGate::Answer, [this] { return waiting_; });
    gates_.closeWhile(InputGate::Effect, [this] { return spent_ && spent_->isAnimating(); });
    gates_.closeWhile(InputGate::Leaving, [this] { return leaving_; });
}

RollingSlotLayer::~RollingSlotLayer() {
    // The nodes are shared by reference count and may outlive the slot, while their listener is a
    // plain pointer to it, so it is cleared here. The null checks cover a slot whose init never
    // ran.
    for (const eng::RefPtr<eng::AnimationNode>& node : reels_) {
        if (node) {
            node->setListener(nullptr);
        }
    }
    if (frame_) {
        frame_->setListener(nullptr);
    }
}

bool RollingSlotLayer::init(HeavenExploreDelegate* explore, XBasePopupDelegate* closed, XBaseCharacterInfo* topBar,
                            int startCount) {
    setTouchEnabled(true, kTouchPriority, true);
    explore_ = explore;
    closed_ = closed;
    topBar_ = topBar;
    startCount_ = startCount;

    if (eng::Sprite* dimmer =
            ui::addSprite(*this, "Common/common_chat_window_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft})) {
        // The backdrop's picture is a tenth of the screen each way.
        dimmer->setScaleX(ui::nodeScale(8));
        dimmer->setScaleY(ui::nodeScale(4.8f));
    }
    frame_ = ui::addAnimation(*this, "UIAnimation/rolling_bg.sam", this, {.at = {400, 225}}, {.id = kFrameId});
    for (size_t i = 0; i < reels_.size(); ++i) {
        // Reel ids run from 1 to 6 because 0 is the frame's id. OnAnimSectionEnd takes 1 off again
        // to get the index.
        reels_[i] = ui::addAnimation(*this, "UIAnimation/rolling_slot.sam", this, {.at = {kReelX[i], kReelY}, .z = 1},
                                     {.id = static_cast<int>(i) + 1});
    }
    ui::addLabel(*this, text("rollingslotlayer_002"), {.at = {400, 50}, .size = 17, .color = {240, 200, 0}, .z = 2});
    buttons_.add("Heaven/heaven_rune_match_button.png", {.at = kRematchAt, .z = 2, .tag = kRematchTag},
                 [this] { reMatchButtonTouched(); });
    // The free count and the ruby price share this spot under the re-match button, so
    // refreshButtonLabel shows one of them at most.
    freeLabel_ = ui::addLabel(*this, "", {.at = kCountAt, .size = 15, .z = 2});
    rubyIcon_ = ui::addAtlasLabel(*this, "f", "Common/common_icon_small.png", 30, 30, 'a',
                                  {.at = kCountAt - eng::Vec2{18, 0}, .z = 2});
    priceLabel_ = ui::addLabel(*this, "", {.at = kCountAt + eng::Vec2{4, 0}, .size = 15, .anchor = ui::kLeft, .z = 2});
    if (priceLabel_ != nullptr) {
        // The price is written once here; refreshButtonLabel only shows or hides it.
        priceLabel_->setString(support::formatText("%d", rules::rematchPrice(setting())));
    }
    // The right half is the tick, shown exactly while the box is ticked.
    check_.add("Heaven/heaven_check_button.png", {.at = kCheckAt, .z = 2},
               [this](int) { reMatchCheckButtonTouched(); });
    buttons_.add("Heaven/heaven_box_open_button.png", {.at = kOpenBoxAt, .z = 2, .tag = kOpenBoxTag},
                 [this] { openBoxButtonTouched(); });
    spent_ = XBaseTakeIconLabelLayer::create(nullptr, kSpentIcon, -1);
    if (spent_) {
        spent_->setIconPosition(getWindowPoint(kSpentAt));
        spent_->setVisible(false);
        addChild(spent_, 100);
    }

    // The tutorial step and the tutorial object must both be in place before refreshButtonLabel
    // runs below, since it reads the step and moves the object's anchor.
    moveTutorialStep();
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    tutorial_->addTutorialObject("ROLL_RUNE", kRematchAt);
    tutorial_->addTutorialObject("OPEN_HEAVEN_GOLDBOX", {kOpenBoxAloneX, kOpenBoxAt.y});
    tutorial_->initTutorialUI(this, nullptr, kTutorialScreen);

    const int64_t now = time_error_adjustment();
    for (size_t i = 0; i < reels_.size(); ++i) {
        // Below 1 the reels roll and get a stop time of now or now + 1. Otherwise they rest at
        // once: a startCount of 4 puts reels 1 to 4 on pause02, the match, and reels 5 and 6 on
        // pause01, the miss.
        if (startCount < 1) {
            stopTimes_[i] = static_cast<int>(now + coin());
            reels_[i]->play(rolling());
        } else {
            stopTimes_[i] = -1;
            reels_[i]->play(static_cast<int>(i) < startCount ? "pause02" : "pause01");
        }
    }
    if (startCount < 1) {
        frame_->play("ing");
        refreshButtonLabel(false);
    } else {
        frame_->play("normal");
        refreshButtonLabel(true);
    }
    return true;
}

// Moves the tutorial to the step that fits the slot: opening the box when all six match, else
// rolling, but the latter only from the two exploration steps named below. Outside the tutorial
// group, or on another step with fewer than six matches, nothing changes.
void RollingSlotLayer::moveTutorialStep() {
    if (XBaseTutorialUI::currentGroup() != kTutorialGroup) {
        return;
    }
    const TutorialTemplate* row = XBaseTutorialUI::currentRow();
    const char* target = nullptr;
    if (player().ui.hbsrc == rules::kRuneReels) {
        target = "OPEN_HEAVEN_GOLDBOX";
    } else if (row != nullptr &&
               (row->eventcode == "BUILDING_HEAVEN_EXPLORE" || row->eventcode == "SELECT_HEAVEN_RUIN")) {
        target = "ROLL_RUNE";
    }
    if (target == nullptr) {
        return;
    }
    // Looks the step up by its event code, so the order of the table's rows may change. The first
    // match wins, missing rows are passed over, and without a match the step stays as it is.
    for (int step = 0; step < TutorialTemplate::kTable.groupSize; ++step) {
        const TutorialTemplate* candidate = ex_pTemplateData->find<TutorialTemplate>(kTutorialGroup, step);
        if (candidate != nullptr && candidate->eventcode == target) {
            XBaseTutorialUI::setCurrentStep(step);
            return;
        }
    }
}

bool RollingSlotLayer::isButtonShown(int tag) const {
    const ButtonSet::Button* button = buttons_.find(tag);
    return button != nullptr && button->isVisible();
}

bool RollingSlotLayer::isChecked() const {
    return check_.isTicked();
}

// Sets every button and label for one of four states: all hidden, all six matched with only the
// open-box button, free re-matches left, or paid re-match with price and tick box. Each branch
// sets each part's visibility, so no part is left over from the state before.
void RollingSlotLayer::refreshButtonLabel(bool show) {
    ButtonSet::Button* rematch = buttons_.find(kRematchTag);
    ButtonSet::Button* openBox = buttons_.find(kOpenBoxTag);
    ButtonSet::Button* check = buttons_.find(kCheckTag);
    const auto showCheck = [check](bool shown, bool ticked) {
        if (check != nullptr) {
            nodes::show(check->sprite(), shown);
            nodes::show(check->pressedSprite(), shown && ticked);
        }
    };
    const auto showPrice = [this](bool shown) {
        nodes::show(rubyIcon_, shown);
        nodes::show(priceLabel_, shown);
    };
    const int32_t count = player().ui.hbsrc;
    if (!show) {
        for (ButtonSet::Button* button : {rematch, openBox}) {
            if (button != nullptr) {
                button->setVisible(false);
            }
        }
        nodes::show(freeLabel_, false);
        showPrice(false);
        showCheck(false, false);
    } else if (count >= rules::kRuneReels) {
        if (rematch != nullptr) {
            rematch->setVisible(false);
        }
        nodes::show(freeLabel_, false);
        showPrice(false);
        showCheck(false, false);
        if (openBox != nullptr) {
            openBox->setVisible(true);
            // Both the normal and the pressed picture move, or the button would jump back to x 500
            // while pressed.
            for (eng::Sprite* look : {openBox->sprite(), openBox->pressedSprite()}) {
                if (look != nullptr) {
                    look->setPosition(getWindowPoint({kOpenBoxAloneX, kOpenBoxAt.y}));
                }
            }
        }
    } else {
        for (ButtonSet::Button* button : {rematch, openBox}) {
            if (button != nullptr) {
                button->setVisible(true);
            }
        }
        const xUserInfo& user = player().ui;
        if (rules::freeRematchesLeft(user, setting()) > 0) {
            // With dailyspinrunecnt 5, dsrc 2 and rsrc 1 the text gets 3 and "+1" is put after it.
            // With rsrc 0 nothing is added.
            std::string line =
                support::formatText(text("rollingslotlayer_000"), setting().dailyspinrunecnt - user.dsrc);
            const std::string bonus = user.rsrc >= 1 ? support::formatText("+%d", user.rsrc) : std::string();
            freeLabel_->setString(support::formatText("%s%s", line, bonus));
            nodes::show(freeLabel_, true);
            showPrice(false);
            showCheck(false, false);
        } else {
            nodes::show(freeLabel_, false);
            showPrice(true);
            // The tick is read from the device setting each time; a setting that was never stored
            // counts as 0, unticked.
            showCheck(true, eng::Settings::shared().getInt(kRubySetting, 0) == 1);
        }
    }
    if (tutorial_) {
        // The box's anchor stands on the open-box button, which moves to the middle once all six match.
        const eng::Vec2 box = count >= rules::kRuneReels ? eng::Vec2{kOpenBoxAloneX, kOpenBoxAt.y} : kOpenBoxAt;
        tutorial_->setTutorialObject("OPEN_HEAVEN_GOLDBOX", box);
        const TutorialTemplate* row = XBaseTutorialUI::currentRow();
        const bool onThisStep = row != nullptr && XBaseTutorialUI::currentGroup() == kTutorialGroup;
        if (onThisStep && row->eventcode == "OPEN_HEAVEN_GOLDBOX" && row->sceneno == kTutorialScreen) {
            tutorial_->changeRotatinParentsNode(this);
        }
        // The pointer shows only while the button of the current step is visible, so it disappears
        // while the reels roll.
        const bool follows = onThisStep && ((row->eventcode == "ROLL_RUNE" && isButtonShown(kRematchTag)) ||
                                            (row->eventcode == "OPEN_HEAVEN_GOLDBOX" && isButtonShown(kOpenBoxTag)));
        tutorial_->setRotationVisible(follows);
    }
}

void RollingSlotLayer::reMatchButtonTouched() {
    if (tutorial_) {
        tutorial_->tutorialEventProcess("ROLL_RUNE");
    }
    xUserInfo& user = player().ui;
    if (rules::freeRematchesLeft(user, setting()) > 0) {
        // A free re-match sends a price of 0 and is counted off locally without waiting for the
        // answer. The buttons then stay hidden until the reels rest again.
        requestHeavenRuneSpineRune(0);
        rules::countFreeRematch(user);
        refreshButtonLabel(false);
        return;
    }
    if (!isChecked()) {
        messages_.show(
            {.text = support::formatText(text("rollingslotlayer_001"), rules::rematchPrice(setting()), user.rb),
             .button = text("common_000"),
             .z = kMessageZ},
            [this](Messages::Answer answer) {
                // Any answer but Confirmed leaves ruby and reels untouched.
                if (answer == Messages::Answer::Confirmed) {
                    paidRematch();
                }
            });
        return;
    }
    paidRematch();
}

// Reached with the box ticked or after the player confirms. The shortage check comes before the
// effect, the payment and the request, so a player short of ruby loses nothing and nothing is
// sent.
void RollingSlotLayer::paidRematch() {
    const int32_t price = rules::rematchPrice(setting());
    const rules::Price cost{.currency = rules::Currency::Ruby, .amount = price};
    if (const auto lack = rules::shortage(player(), cost)) {
        prompts::showPopupRubyShortage(messages_, kMessageZ, lack->missing, [this] {
            detachTouch();
            // Nothing in this class sets leaving_ back: from here on its gate stays closed and
            // showsMessages is false.
            leaving_ = true;
        });
        return;
    }
    if (spent_) {
        spent_->setLabel(support::formatText("/%d", price));
        spent_->setVisible(true);
        spent_->startAnimation();
    }
    // The ruby is taken locally before the request goes out, and the top bar is refreshed after
    // that so that it can show the reduced amount.
    rules::pay(player(), cost);
    if (topBar_ != nullptr) {
        topBar_->setLabelRuby();
    }
    requestHeavenRuneSpineRune(price);
    refreshButtonLabel(false);
}

void RollingSlotLayer::reMatchCheckButtonTouched() {
    check_.tap(messages_, {.text = text("rollingslotlayer_003"), .button = text("common_000"), .z = kMessageZ});
}

void RollingSlotLayer::openBoxButtonTouched() {
    const TutorialTemplate* row = XBaseTutorialUI::currentRow();
    // While the tutorial still asks for a roll, the open-box button does nothing.
    if (XBaseTutorialUI::currentGroup() == kTutorialGroup && row != nullptr && row->eventcode == "ROLL_RUNE") {
        return;
    }
    if (tutorial_) {
        tutorial_->tutorialEventProcess("OPEN_HEAVEN_GOLDBOX");
        tutorial_->setRotationVisible(false);
    }
    if (explore_ != nullptr) {
        // The slot does not fetch the reward itself. It hides its buttons and waits for the map to
        // call startGetRewardAnimation.
        explore_->getSlotBoxReward();
    }
    refreshButtonLabel(false);
}

// Without an open message the back key does nothing here; it does not close the slot.
void RollingSlotLayer::backKeyCallback() {
    if (messages_.isOpen()) {
        messages_.closeByBackKey();
    }
}

void RollingSlotLayer::requestHeavenRuneSpineRune(int32_t ruby) {
    // Closes the Answer gate until onHttpRequestCompleted opens it, so no second re-match can
    // start meanwhile.
    waiting_ = true;
    XBaseHttpClientFile::sharedHttpClientFile()->addPostTask(
        ex_strAPIServerURL, UserEventNetwork().getRequestHeavenRuneSpineRune(ruby), kRequestTag, this,
        &RollingSlotLayer::onHttpRequestCompleted);
}

void RollingSlotLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    const AnswerOutcome outcome = answers_.handle(sender, response, [this](const HttpResponsePacket& answer) {
        if (answer.request().tag != kRequestTag) {
            return;
        }
        // The answer must be applied first, since reStartSlotAnimation and the stopping reels read
        // hbsrc from the player.
        UserEventNetwork().resposeDataPacketProcess(answer.json());
        waiting_ = false;
        reStartSlotAnimation();
    });
    // Success has already cleared waiting_ in the handler, and a resent or ignored answer leaves
    // the slot waiting. The remaining outcomes end the wait without spinning the reels.
    if (outcome != AnswerOutcome::Resent && outcome != AnswerOutcome::Ignored && outcome != AnswerOutcome::Succeeded) {
        // The failure's message leads to the update gate, which reloads the player.
        waiting_ = false;
    }
}

void RollingSlotLayer::reStartSlotAnimation() {
    startCount_ = player().ui.hbsrc;
    frame_->play("ing");
    for (size_t i = 0; i < reels_.size(); ++i) {
        // Only the misses spin again; matched reels stay on pause02. If hbsrc goes from 2 to 4,
        // reels 3 to 6 spin, 3 and 4 stop on a match and 5 and 6 miss again.
        if (reels_[i]->currentSection() == "pause01") {
            spin(*reels_[i], static_cast<int>(i));
        }
    }
}

void RollingSlotLayer::spin(eng::AnimationNode& reel, int index) {
    // A fresh time is needed on each spin: the old one has passed, or is -1 after a start at rest,
    // and would stop the reel at the end of its first section.
    stopTimes_[static_cast<size_t>(index)] = static_cast<int>(time_error_adjustment() + coin());
    reel.play(rolling());
}

bool RollingSlotLayer::allReelsPaused() const {
    return std::all_of(reels_.begin(), reels_.end(), [](const eng::RefPtr<eng::AnimationNode>& reel) {
        return reel && isPaused(reel->currentSection());
    });
}

// The end of this section comes back through OnAnimSectionEnd, which closes the slot.
void RollingSlotLayer::startGetRewardAnimation() {
    frame_->play("result");
}

// Picks the next section for whichever node has just finished one. A reel goes from rolling to
// stop01 or stop02, then to the pause of the same number, which it repeats.
void RollingSlotLayer::OnAnimSectionEnd(int id, const std::string& section) {
    if (id == kFrameId) {
        if (section == "result") {
            frame_->pause();
            detachTouch();
            // The map is told last, after the frame is halted and touches are off.
            if (closed_ != nullptr) {
                closed_->endClosePop(this, {.code = kRewarded});
            }
        } else if (section == "normal" || section == "ing") {
            frame_->play(section);
        }
        return;
    }
    if (id < 1 || id > static_cast<int>(reels_.size())) {
        return;
    }
    eng::AnimationNode& reel = *reels_[static_cast<size_t>(id - 1)];
    const int stop = stopTimes_[static_cast<size_t>(id - 1)];
    if (isRolling(section)) {
        // A reel stops only at the end of a section and once the clock is past its time: with a
        // stop time of 1001 it rolls on at 1001 and stops at 1002. With hbsrc 3, id 3 has index 2
        // and gets stop02, while id 4 has index 3 and gets stop01.
        if (stop < time_error_adjustment()) {
            reel.play(id - 1 < player().ui.hbsrc ? "stop02" : "stop01");
        } else {
            reel.play(section);
        }
    } else if (section == "stop01") {
        reel.play("pause01");
    } else if (section == "stop02") {
        reel.play("pause02");
    } else {
        // Replaying the pause keeps section ends coming from a resting reel. The check below needs
        // them when the last reel rests before the others.
        reel.play(section);
    }
    // Only the last reel's section ends lead to this check, and only while the frame plays "ing".
    // Once the frame is on "normal" or "result", the buttons are not brought back from here.
    if (id == static_cast<int>(reels_.size()) && frame_->currentSection() == "ing") {
        if (allReelsPaused()) {
            frame_->play("normal");
            refreshButtonLabel(true);
        } else {
            frame_->play("ing");
        }
    }
}
