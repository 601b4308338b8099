/*
 * Shows the player's friends as pages of slots and lets the selected one be inspected, fought or
 * trained with, at the cost of a ticket. A slot's number is its position in friends_, and the
 * list, the pager and the action buttons meet in selected_, which is -1 when nothing is chosen.
 * The ground is built once, either straight from initLoadData() or when the trainer's cut-in is
 * closed, so members such as pager_ and the ticket labels are null until then. Ticket purchases
 * and the trainer's refresh change the player's data first and report to the server afterwards,
 * while a training is recorded only when its answer arrives. Messages and prompts lock the list
 * while they are open, and the tutorial can keep it locked after they close.
 */
#include "building/armytrain/ArmyTrainRootLayer.h"

#include <algorithm>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/FriendArgs.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/CombatNetwork.h"
#include "network/http/AppFiles.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

constexpr int kTrainerNpc = 5;
constexpr int kTrainerUserNo = 1;
// The higher number covers the lower: pager 2, buttons 3, captions 4, status frame 28, ticket
// effect 29, cut-in 30. The ticket button also sits at 30, but buildGround() creates it only when
// the cut-in is gone or was never shown.
constexpr int kCutInZ = 30;
constexpr int kStatusZ = 28;
constexpr int kTakeZ = 29;
constexpr int kButtonZ = 3;
constexpr int kPagerZ = 2;
constexpr float kSlotY = 348;
constexpr float kPictureY = 401;
constexpr float kPortraitScale = 0.7534f;
constexpr eng::Vec2 kTicketAt{105, 125};
constexpr eng::Rect kListClip{{104, 204}, {696, 276}};
constexpr float kPageWidthOffset = 218;
// The index is shared: the actions table, the tags in select() and actionLabels_ must all keep
// this order, or a button lands at another one's height with the wrong caption.
constexpr std::array<float, 3> kActionY{290, 236, 182};  // info, combat, train
// The slots' own tags repeat the screen buttons' numbers; in the screen's one button set they stand apart.
constexpr int kSlotButtonTags = 1000;
constexpr const char* kSlotFrames = "Building/army_armytrain_button.png";

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const xTemplateData& store() {
    return *ex_pTemplateData;
}

// Cool-downs and ticket recharging are all measured against this adjusted clock; mixing in the
// device's own time would make slots and countdowns disagree.
int64_t now() {
    return static_cast<int64_t>(time_error_adjustment());
}

// False as well when the tutorial has no current row, so callers need no check of their own.
bool tutorialWaitsFor(std::string_view event) {
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    return step != nullptr && step->eventcode == event;
}

// The centre of a slot within its own page, since each page is a layer of its own: slot 0 gives
// 170, slot 1 gives 285, and the first slot of the next page gives 170 again.
float slotX(int index) {
    return 170.0f + 115.0f * static_cast<float>(index % ArmyTrainRootLayer::kSlotsPerPage);
}

// The picture of a listed friend: the trainer's own, the friend's profile picture when the files directory
// holds one under a plain name (a messenger id naming another folder never names a file), else the portrait of
// its main hero.
std::string friendPicture(const xFriendShipData& friendship, float& scale) {
    // Set before the early returns, so the trainer's picture and a profile picture are drawn at
    // full size; only a hero portrait is reduced.
    scale = 1.0f;
    if (friendship.uno == kTrainerUserNo) {
        return "Building/army_armytrain_npc.png";
    }
    if (isPlainPathComponent(friendship.mbid)) {
        const std::string name = support::formatText("MumbiImage/%s.jpg", friendship.mbid);
        // The check takes the name relative to the files directory, while the sprite needs the
        // full path, so the directory is put in front only in the result.
        if (isFileExist(name)) {
            return appFilePath() + name;
        }
    }
    scale = kPortraitScale;
    const HeroTemplate* hero = store().find<HeroTemplate>(friendship.mhn);
    return hero != nullptr ? hero->imgpath2 : std::string("Hero/hero_face_1.png");
}

}  // namespace

// A failed load gives a null scene, so callers must be ready for null.
eng::RefPtr<eng::Scene> ArmyTrainRootLayer::scene(const scenes::ArmyTrain& args) {
    eng::RefPtr<ArmyTrainRootLayer> layer = eng::makeRef<ArmyTrainRootLayer>();
    return layer->initLoadData(args) ? sceneWith(layer) : nullptr;
}

// Both effects stay in the tree and are reused: at the end of their section they are paused and
// hidden, and the next use shows them again. The section name is compared so that the end of
// another section changes nothing.
ArmyTrainRootLayer::ArmyTrainRootLayer()
    : healEnded_([this](const std::string& section) {
          if (section == "buff_heal" && heal_) {
              heal_->pause();
              heal_->setVisible(false);
          }
      }),
      levelUpEnded_([this](const std::string& section) {
          if (section == "levelup" && levelUp_) {
              // Clearing this flag reopens the Effect gate set below; if it stayed true, the gate
              // would remain closed after the level-up had gone from view.
              userLevelUp_ = false;
              levelUp_->pause();
              levelUp_->setVisible(false);
          }
      }) {
    // The gates ask these conditions through callbacks, so code that opens a message or sets
    // training_ or userLevelUp_ needs no separate call to block input, but has to reset the flag
    // to give input back.
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    gates_.closeWhile(InputGate::Effect, [this] { return training_ || userLevelUp_; });
}

// The status frame was given this layer as its touch receiver and is reference counted, so it may
// outlive the layer; it is detached before the layer goes.
ArmyTrainRootLayer::~ArmyTrainRootLayer() {
    if (status_) {
        status_->detachTouch();
    }
}

// The order matters: the friends come before the ground that draws them, the background before the
// tutorial that looks up its close button, and the cut-in decision before the tutorial that reads
// cutInShown_.
bool ArmyTrainRootLayer::initLoadData(const scenes::ArmyTrain& args) {
    if (!init(Scene::ArmyTrain)) {
        return false;
    }
    args_ = args;
    // A training's answer without its experience cannot be shown: it is a server failure, and the restart reloads
    // what the server gave. Any "rs" but 0 fails it, 2 as well.
    answers().setPolicy({.rs2IsServerFailure = true, .requiredKeys = {{kTrainTagName, "rxp"}}});
    cutIn_ = eng::makeRef<XBaseNpcCutIn>();
    for (eng::RefPtr<XBaseEffectUI>& effect : effects_) {
        effect = eng::makeRef<XBaseEffectUI>();
        effect->init(this, this);
    }
    // Slot i stands for friends_[i] from here on. Reordering this list after the pages are built
    // would make touches act on a different friend from the one drawn.
    friends_ = rules::armyTrainFriends(player());

    buildBackground();
    initTrainAnimation();
    initTrainCompleteAnimation();
    openGroundOrTrainer();
    initTutorial();
    initStatusFrame();
    initAnimations();
    return true;
}

// Back from a battle or the ground itself, the ground shows at once; from elsewhere the trainer speaks first.
void ArmyTrainRootLayer::openGroundOrTrainer() {
    // Coming from this screen itself counts as a return, which is why the records stacked below
    // carry ArmyTrain as fromScene: the player is spared the trainer's speech.
    const int from = args_.fromScene;
    if (from == sceneNumber(Scene::Combat) || from == sceneNumber(Scene::ArmyTrain)) {
        buildGround();
        if (from == sceneNumber(Scene::Combat)) {
            // Back from a battle with a friend: the page that friend is on.
            const auto found = std::find_if(friends_.begin(), friends_.end(), [&](const rules::ArmyTrainFriendData& f) {
                return f.userNo == args_.friendUserNo;
            });
            if (found != friends_.end() && pager_) {
                // The friend's position divided by the slots per page is its page. The arrows were
                // set for page 0 while the pager was built, so they are refreshed again; a friend
                // no longer listed leaves page 0 open.
                pager_->selectPage(static_cast<unsigned>((found - friends_.begin()) / kSlotsPerPage));
                refreshArrowButton();
            }
        }
    } else {
        // While this is set, onTouchBegan() and onTouchEnded() keep every touch from the buttons,
        // and the ground does not exist yet.
        cutInShown_ = true;
        cutIn_->createNpcCutIn(kTrainerNpc, XBaseNpcCutIn::kChat, XBaseNpcCutIn::kCorner);
        addChild(cutIn_, kCutInZ);
    }
}

void ArmyTrainRootLayer::initTutorial() {
    if (tutorialWaitsFor("ARMYTRAIN_TRAIN_BUTTON")) {
        // Left before the training: the tutorial asks for the trainer again.
        XBaseTutorialUI::setCurrentStep(XBaseTutorialUI::currentStep() - 1);
    }
    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    if (ButtonSet::Button* close = buttons_.find(kCloseTag)) {
        tutorial_->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    // Fixed points that repeat the layout of slot 0: its picture at about slotX(0) and kPictureY,
    // and the train button where select() puts it for that slot, with its left edge at 103 and
    // kActionY 182. They have to move with those values.
    tutorial_->addTutorialObject("ARMYTRAIN_NPC_CLICK", eng::Vec2{169, 401});
    tutorial_->addTutorialObject("ARMYTRAIN_TRAIN_BUTTON", eng::Vec2{178, 207});
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(Scene::ArmyTrain));
    // The cut-in covers the spot the tutorial would point at; closeCutIn() turns this back on once
    // the ground stands.
    if (cutInShown_) {
        tutorial_->setRotationVisible(false);
    }
}

void ArmyTrainRootLayer::initStatusFrame() {
    status_ = XBaseCharacterInfo::create(this, 0);
    if (status_) {
        addChild(status_, kStatusZ);
    }
    take_ = XBaseTakeIconLabelLayer::create(nullptr, 0, -1);
    if (take_) {
        // The icon starts from the ticket panel, so the effect for a spent or bought ticket
        // appears where the count changes. The position is given in window coordinates, hence the
        // conversion.
        take_->setIconPosition(getWindowPoint(kTicketAt));
        addChild(take_, kTakeZ);
    }
}

void ArmyTrainRootLayer::buildBackground() {
    addSprite("Building/army_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = kButtonZ, .tag = kHelpTag});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = kButtonZ, .tag = kCloseTag});
}

void ArmyTrainRootLayer::buildGround() {
    // Both the opening and the closing of the cut-in may call this. A second run would register
    // the same button tags again and add a second pager.
    if (groundBuilt_) {
        return;
    }
    groundBuilt_ = true;
    initCharacter();
    initScrollLayerClip();
    buildTicketPanel();
    initGetTrainExp();
    deselect();
}

// The ground has to be built before the list is locked, because lockList() does nothing without a
// pager. The lock keeps the first page in place while the tutorial waits for a touch on the
// trainer.
void ArmyTrainRootLayer::closeCutIn() {
    cutInShown_ = false;
    if (cutIn_) {
        cutIn_->removeFromParent();
    }
    buildGround();
    tutorial_->setRotationVisible(true);
    if (tutorialWaitsFor("ARMYTRAIN_NPC_CLICK")) {
        lockList(true);
    }
}

void ArmyTrainRootLayer::initScrollLayerClip() {
    // Rounds up, so one friend more than a page holds opens a second page. The maximum keeps one
    // page of empty slots when there are no friends at all.
    const int pages = std::max(1, (static_cast<int>(friends_.size()) + kSlotsPerPage - 1) / kSlotsPerPage);
    // Sized for whole pages, including the empty slots at the end, before any page is made:
    // setFriendLayer() writes into these entries by index.
    slots_.assign(static_cast<size_t>(pages * kSlotsPerPage), Slot{});
    std::vector<eng::RefPtr<eng::Layer>> layers;
    for (int page = 0; page < pages; ++page) {
        layers.push_back(setFriendLayer(page));
    }
    pager_ = XBaseScrollLayerClip::nodeWithLayers(std::move(layers), static_cast<int>(ui::textLength(kPageWidthOffset)),
                                                  ui::windowRect(kListClip));
    addChild(pager_, kPagerZ);
    // Chosen before the delegate is set, so this first selection does not report back to the
    // layer; the arrows are set explicitly at the end.
    pager_->selectPage(0);
    pager_->setMarginOffset(50);
    pager_->setDelegate(this);
    pager_->setShowPagesIndicator(false);
    // A drag must cover a tenth of the scene's width to turn the page: 80 units on a scene 800
    // wide. Anything shorter is not taken as a page change.
    pager_->setMinimumTouchLengthToChangePage(static_cast<float>(ex_nSceneWidth) / 10.0f);

    buttons_.add("Building/army_armytrain_arrow_left.png",
                 {.at = {78, 383}, .anchor = ui::kTopLeft, .z = kButtonZ, .tag = kLeftArrowTag},
                 [this](int tag) { leftArrowButtonTouched(tag); });
    buttons_.add("Building/army_armytrain_arrow_right.png",
                 {.at = {688, 383}, .anchor = ui::kTopLeft, .z = kButtonZ, .tag = kRightArrowTag},
                 [this](int tag) { rightArrowButtonTouched(tag); });
    struct Action {
        int tag;
        const char* image;
        const char* caption;
        std::string sound;
        void (ArmyTrainRootLayer::*handler)(int);
    };
    // Info, combat, train, in the order of kActionY. The captions and handlers sit beside their
    // tags so that one loop can build all three.
    const std::array<Action, 3> actions{{
        {kInfoTag, "Building/army_armytrain_ifno_button.png", "armytrainscene_002", "basic_button",
         &ArmyTrainRootLayer::infoButtonTouched},
        {kCombatTag, "Building/army_armytrain_combat_button.png", "armytrainscene_000", "combat_start",
         &ArmyTrainRootLayer::combatButtonTouched},
        {kTrainTag, "Building/army_armytrain_training_button.png", "armytrainscene_001", "basic_button",
         &ArmyTrainRootLayer::trainButtonTouched},
    }};
    for (size_t i = 0; i < actions.size(); ++i) {
        const Action& action = actions[i];
        // The handler is copied into the callback because the table is local to this function; a
        // captured reference to action would dangle at the first touch.
        buttons_.add(
            action.image,
            {.at = {103, kActionY[i]}, .anchor = ui::kTopLeft, .z = kButtonZ, .tag = action.tag, .sound = action.sound},
            [this, handler = action.handler](int tag) { (this->*handler)(tag); });
        actionLabels_[i] =
            addLabel(text(action.caption), {.at = {151, kActionY[i] + 18}, .size = 15, .z = kButtonZ + 1});
    }
    // The buttons were made at a provisional place; select() moves them under the chosen slot
    // before showing them.
    hideActionButtons();
    refreshArrowButton();
}

// Builds one page and fills its entries in slots_. Each slot uses tags t to t + 8: three frames,
// picture, edge, nickname, level badge, level and refresh button. The step between slotTag()
// values must therefore be at least nine.
eng::RefPtr<eng::Layer> ArmyTrainRootLayer::setFriendLayer(int page) {
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    const int64_t time = now();
    for (int k = 0; k < kSlotsPerPage; ++k) {
        const int index = page * kSlotsPerPage + k;
        const int t = slotTag(index);
        const float x = slotX(index);
        Slot& slot = slots_[static_cast<size_t>(index)];
        // This sprite is never added to the page; it only supplies the sheet's size. The sheet
        // holds three equal strips side by side, so a width of 330 gives frames starting at 0, 110
        // and 220.
        if (eng::RefPtr<eng::Sprite> whole = eng::Sprite::create(kSlotFrames)) {
            const eng::Size size = whole->texture()->contentSize();
            const float strip = size.width / 3;
            for (int frame = 0; frame < 3; ++frame) {
                eng::Sprite* sprite = ui::addSprite(
                    *layer, kSlotFrames, eng::Rect{{strip * static_cast<float>(frame), 0}, {strip, size.height}},
                    {.at = {x - 52, kSlotY}, .anchor = ui::kTopLeft, .tag = t + frame});
                if (sprite == nullptr) {
                    continue;
                }
                // Frame 0 is the normal look, 1 the selected one and 2 the cooling down one. All
                // three lie on the same spot and just one is shown at a time.
                sprite->setVisible(frame == 0);
                // Registered under the shifted tag, but the callback passes the plain one, because
                // friendButtonTouched() works out the slot and the page from it.
                slot.frames[static_cast<size_t>(frame)] = buttons_.add(
                    eng::RefPtr<eng::Sprite>(sprite), nullptr, kSlotButtonTags + t + frame,
                    [this, tag = t + frame](int) { friendButtonTouched(tag); }, "");
            }
        }
        // Null both for a slot beyond the end of the list and for a listed friend whose record the
        // player no longer holds; either way the plus sign is drawn.
        const xFriendShipData* friendship = friendshipAt(index);
        if (friendship == nullptr) {
            ui::addSprite(*layer, "Building/army_armytrain_plus.png", {.at = {x, kPictureY}, .z = 1, .tag = t + 3});
            ui::addSprite(*layer, "Airships/explore_friend_list_edge.png",
                          {.at = {x, kPictureY}, .z = 2, .tag = t + 4});
            continue;
        }
        float scale = 1.0f;
        slot.picture = friendPicture(*friendship, scale);
        ui::addSprite(*layer, slot.picture, {.at = {x, kPictureY}, .z = 1, .tag = t + 3, .scale = scale});
        ui::addSprite(*layer, "Airships/explore_friend_list_edge.png", {.at = {x, kPictureY}, .z = 2, .tag = t + 4});
        ui::addLabel(*layer, friendship->nick, {.at = {x - 1, 445}, .size = 13, .z = 3, .tag = t + 5});
        ui::addSprite(*layer, "Hero/inventory_hero_dipose.png", {.at = {x - 25, kPictureY - 25}, .z = 3, .tag = t + 6});
        ui::addLabel(*layer, support::formatText("%d", friendship->mhlv),
                     {.at = {x - 25, kPictureY - 25}, .size = 13, .z = 4, .tag = t + 7});
        if (friendship->uno == kTrainerUserNo) {
            // Only the trainer's cool-down can be bought off, so slot.refresh stays null in all
            // other slots. The button's parent is the page, so that it scrolls with the slot.
            slot.refresh = buttons_.add("Airships/plunder_refresh_button.png",
                                        {.at = {x, 317}, .z = 4, .tag = kSlotButtonTags + t + 8, .parent = layer.get()},
                                        [this, tag = t + 8](int) { refreshButtonTouched(tag); });
            nodes::show(slot.refresh, false);
        }
        if (rules::isTrainingCoolingDown(*friendship, time)) {
            showSlotFrame(index, 2);
            // For an ordinary friend the pointer is null here, so this code relies on
            // nodes::show() accepting null.
            nodes::show(slot.refresh, true);
        }
    }
    return layer;
}

void ArmyTrainRootLayer::buildTicketPanel() {
    addSprite("Common/popup_input_window.png", {.at = kTicketAt});
    buttons_.add("Building/armytrain_ticket_button.png",
                 {.at = {12, 85}, .anchor = ui::kTopLeft, .z = kStatusZ + 2, .tag = kTicketTag},
                 [this](int tag) { ticketButtonTouched(tag); });
    ticketCount_ = addLabel("", {.at = kTicketAt, .size = 15, .z = 1});
    ticketTime_ = XBaseTimeLabel::create(&ticketEnded_, {kTicketAt.x, 155}, 0, 0, XBaseTimeLabel::kCountDown,
                                         XBaseTimeLabel::kHourMinSec);
    if (ticketTime_) {
        ticketTime_->setTimeLabelFontSize(15);
        // Held still until resetLabelTicketRechangeTime() below knows whether a recharge is
        // running at all.
        ticketTime_->stopTimeUpdate();
        addChild(ticketTime_, 1);
    }
    resetLabelTicketRechangeTime();
}

void ArmyTrainRootLayer::showTicketCount() {
    if (ticketCount_) {
        ticketCount_->setString(
            support::formatText("%d/%d", player().ui.ratc, rules::trainingTicketMax(player(), store())));
    }
}

// Brings the tickets up to date and shows the result. It runs when the panel is built, after a
// ticket is spent, when the countdown ends and on the return to the foreground, since tickets may
// have come back in between.
void ArmyTrainRootLayer::resetLabelTicketRechangeTime() {
    const int64_t time = now();
    const bool running = rules::rechargeTrainingTickets(player(), store(), time);
    if (ticketTime_) {
        if (running) {
            ticketTime_->restartUntil(player().ui.atrt, XBaseTimeLabel::CountFrom::SecondLess);
        } else {
            ticketTime_->stopTimeUpdate();
            ticketTime_->setTimeString("");
        }
    }
    // Written last, so that it shows the number of tickets after the recharge rule has been
    // applied.
    showTicketCount();
}

// Null outside the list. The sign is tested before the cast, because a negative number would turn
// into a huge index.
const rules::ArmyTrainFriendData* ArmyTrainRootLayer::getArmyTrainFriendDataAtIndex(int i) const {
    return i >= 0 && static_cast<size_t>(i) < friends_.size() ? &friends_[static_cast<size_t>(i)] : nullptr;
}

// Looked up afresh by user number on each call, and null is possible even for a listed friend, so
// callers must test the result and should not keep it.
xFriendShipData* ArmyTrainRootLayer::friendshipAt(int index) const {
    const rules::ArmyTrainFriendData* entry = getArmyTrainFriendDataAtIndex(index);
    return entry != nullptr ? player().getFriendShipDataAtUserNo(entry->userNo) : nullptr;
}

unsigned ArmyTrainRootLayer::currentPage() const {
    return pager_ ? pager_->getCurrentScreen() : 0;
}

unsigned ArmyTrainRootLayer::pageCount() const {
    return pager_ ? pager_->getTotalScreens() : 0;
}

bool ArmyTrainRootLayer::isListLocked() const {
    return pager_ && pager_->isScrollLocked();
}

const std::string& ArmyTrainRootLayer::slotPicture(int index) const {
    // The function returns a reference, so the empty answer has to outlive the call.
    static const std::string none;
    return index >= 0 && static_cast<size_t>(index) < slots_.size() ? slots_[static_cast<size_t>(index)].picture : none;
}

// Parts 0 to 2 are the frames and part 3 is the refresh button, which is null except for the
// trainer. A negative index becomes huge in the cast and fails the size test.
ButtonSet::Button* ArmyTrainRootLayer::slotButton(int index, int part) const {
    const auto i = static_cast<size_t>(index);
    if (i >= slots_.size() || part < 0 || part > 3) {
        return nullptr;
    }
    return part == 3 ? slots_[i].refresh : slots_[i].frames[static_cast<size_t>(part)];
}

bool ArmyTrainRootLayer::isSlotCoolingDownShown(int index) const {
    const auto i = static_cast<size_t>(index);
    return i < slots_.size() && slots_[i].frames[2] && slots_[i].frames[2]->isVisible();
}

bool ArmyTrainRootLayer::isSlotSelectedShown(int index) const {
    const auto i = static_cast<size_t>(index);
    return i < slots_.size() && slots_[i].frames[1] && slots_[i].frames[1]->isVisible();
}

void ArmyTrainRootLayer::showSlotFrame(int index, int frame) {
    const auto i = static_cast<size_t>(index);
    if (i >= slots_.size()) {
        return;
    }
    for (int f = 0; f < 3; ++f) {
        nodes::show(slots_[i].frames[static_cast<size_t>(f)], f == frame);
    }
}

void ArmyTrainRootLayer::refreshArrowButton() {
    const unsigned page = currentPage();
    nodes::show(buttons_.find(kLeftArrowTag), page > 0);
    // Adding to the page instead of subtracting from the count avoids unsigned wrap-around:
    // without a pager this is 1 < 0, and the arrow stays hidden. On page 0 of 2 it is 1 < 2, and
    // the right arrow shows.
    nodes::show(buttons_.find(kRightArrowTag), page + 1 < pageCount());
}

// Leaves selected_ alone, so callers that mean to end the selection also call deselect().
void ArmyTrainRootLayer::hideActionButtons() {
    for (int tag : {kInfoTag, kCombatTag, kTrainTag}) {
        nodes::show(buttons_.find(tag), false);
    }
    for (eng::Label* label : actionLabels_) {
        nodes::show(label, false);
    }
}

void ArmyTrainRootLayer::deselect() {
    if (selected_ >= 0) {
        const xFriendShipData* friendship = friendshipAt(selected_);
        // The resting frame is worked out anew instead of remembered, because a cool-down may have
        // begun or run out while the slot was selected.
        showSlotFrame(selected_, friendship && rules::isTrainingCoolingDown(*friendship, now()) ? 2 : 0);
    }
    selected_ = -1;
}

void ArmyTrainRootLayer::lockList(bool locked) {
    if (pager_) {
        pager_->setScrollLock(locked);
    }
}

// While the tutorial waits for the training, the trainer must stay in view, so closing a message
// must not free the list.
void ArmyTrainRootLayer::unlockListUnlessTutorial() {
    if (!tutorialWaitsFor("ARMYTRAIN_TRAIN_BUTTON")) {
        lockList(false);
    }
}

bool ArmyTrainRootLayer::onTouchBegan(const eng::Touch& touch) {
    if (cutInShown_) {
        // The touch is claimed so that its end also arrives here, where it closes the cut-in.
        return true;
    }
    return XBaseLayer::onTouchBegan(touch);
}

void ArmyTrainRootLayer::onTouchEnded(const eng::Touch& touch) {
    if (cutInShown_) {
        // With the help window open, the touch belongs to that window and the cut-in stays.
        if (!help_.isOpen()) {
            closeCutIn();
        }
        return;
    }
    XBaseLayer::onTouchEnded(touch);
}

void ArmyTrainRootLayer::friendButtonTouched(int tag) {
    if (!IsTouchEnable()) {
        return;
    }
    const int index = slotIndexOfTag(tag);
    // While the tutorial waits for the train button, slots do not react, which keeps the trainer
    // selected and its buttons visible. While it waits for the trainer, only slot 0 gets through.
    if (tutorialWaitsFor("ARMYTRAIN_TRAIN_BUTTON") || (tutorialWaitsFor("ARMYTRAIN_NPC_CLICK") && index != 0)) {
        lockList(true);
        return;
    }
    if (index == 0) {
        tutorial_->tutorialEventProcess("ARMYTRAIN_NPC_CLICK");
    }
    hideActionButtons();
    // The buttons of all pages share one set, so a slot from a neighbouring page could still be
    // hit. The division takes 60 tags to a page: tag 59 belongs to page 0 and tag 60 to page 1. It
    // has to follow any change in tag spacing or slots per page.
    if (static_cast<unsigned>(tag / 60) != currentPage()) {
        return;
    }
    // A second touch on the selected slot only clears the selection; its action buttons were
    // hidden above.
    if (index == selected_) {
        deselect();
        return;
    }
    deselect();
    setPlayEffect("basic_button", false);
    if (getArmyTrainFriendDataAtIndex(index) == nullptr) {
        // An empty slot leads to the friends, and back here.
        armyTrainReplaceStack(index);
        if (store().isSocialRewardEnable()) {
            sceneMoveBySceneNo(sceneNumber(Scene::Friends), 0.2f);
        } else {
            openScene(scenes::FriendList{});
        }
        return;
    }
    select(index);
}

void ArmyTrainRootLayer::select(int index) {
    selected_ = index;
    showSlotFrame(index, 1);
    // The left edge of the action buttons, 67 left of the slot's centre: slot 0 gives 103 against
    // 170, slot 2 gives 333 against 400.
    const float x = 115.0f * static_cast<float>(index % kSlotsPerPage) + 103.0f;
    const xFriendShipData* friendship = friendshipAt(index);
    const bool trainable = friendship != nullptr && !rules::isTrainingCoolingDown(*friendship, now());
    const std::array<int, 3> tags{kInfoTag, kCombatTag, kTrainTag};
    for (size_t i = 0; i < tags.size(); ++i) {
        ButtonSet::Button* action = buttons_.find(tags[i]);
        nodes::placeButton(action, {x, kActionY[i]});
        // Info and combat are offered during a cool-down too; only training depends on it.
        const bool shown = tags[i] != kTrainTag || trainable;
        nodes::show(action, shown);
        if (action && action->sprite()) {
            // The button's size comes in window units and is converted back to design units before
            // halving. A button measuring 150 by 36 in design units, in the train row of slot 0,
            // puts its caption at 103 + 75 = 178 and 182 + 18 = 200.
            const eng::Size size = action->sprite()->boundingBox().size;
            nodes::placeAt(actionLabels_[i],
                           {x + ui::designLength(size.width) / 2, kActionY[i] + ui::designLength(size.height) / 2});
        }
        nodes::show(actionLabels_[i], shown);
    }
}

void ArmyTrainRootLayer::leftArrowButtonTouched(int) {
    // Page 0 must be turned away here: the page number is unsigned, and subtracting one would wrap
    // to a huge value. A page still moving is left to settle first.
    if (!IsTouchEnable() || !pager_ || pager_->isMoving() || currentPage() == 0) {
        return;
    }
    deselect();
    hideActionButtons();
    pager_->moveToPage(currentPage() - 1);
}

void ArmyTrainRootLayer::rightArrowButtonTouched(int) {
    if (!IsTouchEnable() || !pager_ || pager_->isMoving() || currentPage() + 1 >= pageCount()) {
        return;
    }
    deselect();
    hideActionButtons();
    pager_->moveToPage(currentPage() + 1);
}

void ArmyTrainRootLayer::scrollLayerScrollingStarted(XBaseScrollLayer*) {
    // A drag that began on the status frame's button leaves it unpressed.
    if (status_) {
        status_->buttonTouchEnd(status_->touchedTag());
    }
    // The action buttons belong to the screen, not to the page, so they would stay behind while
    // their slot scrolls away.
    hideActionButtons();
    deselect();
}

void ArmyTrainRootLayer::scrollLayerScrolledToPageNumber(XBaseScrollLayer*, unsigned) {
    // Arrow touches only start the movement; the arrows change when the new page is reported here,
    // and drags take the same path.
    refreshArrowButton();
}

void ArmyTrainRootLayer::infoButtonTouched(int) {
    if (!IsTouchEnable() || selected_ < 0) {
        return;
    }
    const rules::ArmyTrainFriendData* entry = getArmyTrainFriendDataAtIndex(selected_);
    const xFriendShipData* friendship = friendshipAt(selected_);
    if (entry == nullptr || friendship == nullptr) {
        return;
    }
    // The trainer is known by its user number, wherever the list puts it.
    if (entry->userNo == kTrainerUserNo) {
        showMessage(MessageKind::TrainerInfo, text("armytrainscene_011"), text("common_000"));
        return;
    }
    openScene(scenes::FriendDetail{.fromScene = sceneNumber(Scene::ArmyTrain),
                                   .userNo = friendship->uno,
                                   .nickname = friendship->nick,
                                   .arenaRank = -1});
}

void ArmyTrainRootLayer::combatButtonTouched(int) {
    if (!IsTouchEnable() || selected_ < 0) {
        return;
    }
    const xFriendShipData* friendship = friendshipAt(selected_);
    if (friendship == nullptr) {
        return;
    }
    if (friendship->uno == kTrainerUserNo) {
        showMessage(MessageKind::TrainerCombat, text("armytrainscene_010"), text("common_000"));
        return;
    }
    // This local name hides the ui helper namespace for the rest of the function.
    const xUserInfo& ui = player().ui;
    // Both sides are described from data already at hand: the player's main hero from the user
    // info, the opponent's from the friendship record. The door leads on to the battle and is told
    // that it came from here.
    xDoorSceneEnterData entry;
    entry.nNextScene = sceneNumber(Scene::Combat);
    entry.nOriginKind = sceneNumber(Scene::ArmyTrain);
    entry.nTargetUserNo = friendship->uno;
    entry.bVersus = true;
    entry.nMyCharacter = ui.mhn;
    entry.nMyLevel = ui.mhlv;
    entry.szMyName = ui.um;
    entry.nEnemyCharacter = friendship->mhn;
    entry.nEnemyLevel = friendship->mhlv;
    entry.szEnemyName = friendship->nick;
    openScene(scenes::Door{.data = entry});
}

// Checks run from the silent ones to those with a message, and nothing is spent until all have
// passed. A level-up still playing blocks a new training.
void ArmyTrainRootLayer::trainButtonTouched(int) {
    if (!IsTouchEnable() || selected_ < 0 ||
        std::any_of(levelUpFlags_.begin(), levelUpFlags_.end(), [](bool playing) { return playing; })) {
        return;
    }
    const xFriendShipData* friendship = friendshipAt(selected_);
    if (friendship == nullptr) {
        return;
    }
    // select() hides the train button during a cool-down, but that was decided at selection time,
    // so the state is checked again at the touch.
    if (rules::isTrainingCoolingDown(*friendship, now())) {
        showMessage(MessageKind::CoolingDown, text("armytrainscene_012"), text("common_000"));
        return;
    }
    if (player().ui.ratc < 1) {
        const rules::RechargeTime wait = rules::trainingRechargeTime(store());
        std::string message;
        // Leaves out the part that is zero: 0 hours 30 minutes names only the 30 minutes, 2 hours
        // 0 minutes only the 2 hours, and 1 hour 30 minutes names both.
        if (wait.hours < 1) {
            message = support::formatText(text("armytrainscene_015"), wait.minutes);
        } else if (wait.minutes < 1) {
            message = support::formatText(text("armytrainscene_014"), wait.hours);
        } else {
            message = support::formatText(text("armytrainscene_013"), wait.hours, wait.minutes);
        }
        showMessage(MessageKind::NoTicket, message, text("common_000"));
        return;
    }
    // Reported after all refusals, so that a training turned down for lack of a ticket does not
    // move the tutorial on.
    tutorial_->tutorialEventProcess("ARMYTRAIN_TRAIN_BUTTON");
    // The ticket is spent at once; a failed answer restarts the game, which reloads the tickets.
    rules::spendTrainingTicket(player(), store(), now());
    // Spending a ticket can start the recharge, so the countdown is reset along with the count.
    resetLabelTicketRechangeTime();
    hideActionButtons();
    if (take_) {
        take_->setLabel("/1");
        take_->startAnimation();
    }
    startTrainAnimation();
}

// Refusals by the rules come first, then the price, then whether the player can pay. Nothing is
// charged here: the offer's confirmation leads to buyTicket() through messageClosed().
void ArmyTrainRootLayer::ticketButtonTouched(int) {
    if (!IsTouchEnable()) {
        return;
    }
    const std::optional<rules::TicketPurchaseRefusal> refusal = rules::trainingTicketRefusal(player(), store());
    if (refusal == rules::TicketPurchaseRefusal::NotForVip) {
        showMessage(MessageKind::NotForVip, text("armytrainscene_006"), text("common_000"));
        return;
    }
    if (refusal == rules::TicketPurchaseRefusal::NoneLeft || refusal == rules::TicketPurchaseRefusal::NearlyFull) {
        showMessage(
            MessageKind::NoPurchase,
            text(refusal == rules::TicketPurchaseRefusal::NoneLeft ? "armytrainscene_009" : "armytrainscene_007"),
            text("common_000"));
        return;
    }
    const std::optional<rules::Price> price = rules::trainingTicketPrice(player(), store());
    if (!price) {
        return;
    }
    // If the player cannot pay, the prompt gets a record of this screen to return to, marked as
    // coming from the ground itself so that the trainer does not speak again.
    if (const std::optional<rules::Shortage> lack = rules::shortage(player(), *price)) {
        lockList(true);
        prompts::showShortage(
            *this, *lack,
            {.record = scenes::stackRecord(scenes::ArmyTrain{
                 .fromScene = sceneNumber(Scene::ArmyTrain), .friendUserNo = 0, .won = args_.won, .exp = args_.exp})},
            [this](Messages::Answer) { unlockListUnlessTutorial(); });
        return;
    }
    const char* currency = price->currency == rules::Currency::Gold   ? "common_037"
                           : price->currency == rules::Currency::Ruby ? "common_057"
                                                                      : "common_053";
    showMessage(MessageKind::TicketOffer,
                support::formatText(text("armytrainscene_008"), price->amount, text(currency)), text("common_038"));
}

void ArmyTrainRootLayer::buyTicket() {
    const std::optional<rules::Price> price = rules::trainingTicketPrice(player(), store());
    // Price and purchase are evaluated anew because the offer may have been open for a while. If
    // the rule refuses now, nothing is shown as bought and nothing is sent.
    if (!price || !rules::buyTrainingTicket(player(), store())) {
        return;
    }
    if (take_) {
        take_->setLabel(".1");
        take_->startAnimation();
    }
    // The price may be in any of three currencies, so all three labels are redrawn.
    if (status_) {
        status_->setLabelGold();
        status_->setLabelRuby();
        status_->setLabelDia();
    }
    showTicketCount();
    // The ticket is the player's at once; the answer can only report an error.
    postOptimistic(kTicketBuyTag, CombatNetwork().getRequestBuyTrainingTicket());
}

void ArmyTrainRootLayer::refreshButtonTouched(int) {
    if (!IsTouchEnable()) {
        return;
    }
    showMessage(MessageKind::RefreshOffer,
                support::formatText(text("armytrainscene_016"), store().setting().direfreshdia), text("common_089"));
}

// Runs after the player has confirmed the offer. The shortage is tested first, so that too small a
// balance leads to the prompt and the request is never sent.
void ArmyTrainRootLayer::refreshTrainerConfirmed() {
    const rules::Price price = rules::trainerRefreshPrice(store());
    if (const std::optional<rules::Shortage> lack = rules::shortage(player(), price)) {
        lockList(true);
        prompts::showDiaShortage(*this, lack->missing,
                                 {.record = scenes::stackRecord(scenes::ArmyTrain{
                                      .fromScene = sceneNumber(Scene::ArmyTrain), .won = args_.won, .exp = args_.exp})},
                                 [this](Messages::Answer) { unlockListUnlessTutorial(); });
        return;
    }
    if (!rules::refreshTrainer(player(), store())) {
        return;
    }
    if (status_) {
        status_->setLabelDia();
    }
    if (heal_) {
        // The effect belongs to the screen and is placed at the centre of slot 0, the same 170
        // that slotX(0) gives. The callback set in the constructor hides it when its section ends.
        nodes::placeAt(heal_.get(), {170, kPictureY});
        heal_->setVisible(true);
        heal_->play("buff_heal");
    }
    // The trainer's slot: page 0, slot 0.
    const auto trainer = std::find_if(friends_.begin(), friends_.end(),
                                      [](const rules::ArmyTrainFriendData& f) { return f.userNo == kTrainerUserNo; });
    if (trainer != friends_.end()) {
        const int index = static_cast<int>(trainer - friends_.begin());
        showSlotFrame(index, 0);
        nodes::show(slots_[static_cast<size_t>(index)].refresh, false);
        // The selection is dropped without deselect(), as the frame has just been set. The visible
        // actions were chosen during the cool-down and lack the train button; the next touch on
        // the slot selects it again with training offered.
        if (selected_ == index) {
            selected_ = -1;
            hideActionButtons();
        }
    }
    postOptimistic(kRefreshTag, CombatNetwork().getRequestDiTraingRefresh());
}

// Stacks the way back with ArmyTrain as fromScene, so the ground opens directly on return, and
// carries along the last battle result and experience.
void ArmyTrainRootLayer::armyTrainReplaceStack(int index) {
    pushReturn(scenes::ArmyTrain{
        .fromScene = sceneNumber(Scene::ArmyTrain), .friendUserNo = index, .won = args_.won, .exp = args_.exp});
}

// Each message locks the list and messageClosed() gives it back, so messages should go through
// here and not straight to messages().
void ArmyTrainRootLayer::showMessage(MessageKind kind, const std::string& message, const std::string& button) {
    lockList(true);
    messages().show({.text = message, .button = button},
                    [this, kind](Messages::Answer answer) { messageClosed(kind, answer); });
}

void ArmyTrainRootLayer::messageClosed(MessageKind kind, Messages::Answer answer) {
    // Unlocks before acting on the answer: refreshTrainerConfirmed() may open a shortage prompt
    // and lock the list again, and unlocking afterwards would free it behind that prompt.
    unlockListUnlessTutorial();
    if (answer != Messages::Answer::Confirmed) {
        return;
    }
    switch (kind) {
        case MessageKind::RefreshOffer:
            refreshTrainerConfirmed();
            break;
        case MessageKind::TicketOffer:
            buyTicket();
            break;
        // The other kinds are plain notices with nothing to do after confirmation.
        default:
            break;
    }
}

void ArmyTrainRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    if (!response) {
        return;
    }
    answers().handle(sender, response, [this](const HttpResponsePacket& answer) {
        // Purchases and trainer refreshes were already applied when they were sent, so only a
        // training's answer carries something to use here.
        if (answer.request().tag != kTrainTagName) {
            return;
        }
        CombatNetwork network;
        // The answer has to be read into the network object before the experience is asked for.
        network.resposeDataPacketProcess(answer.json());
        trainAnswered(network.getRewardXp());
    });
}

// The friend is looked up again by user number, and if it is gone only the experience is kept.
// Recording the training happens here, not at the touch.
void ArmyTrainRootLayer::trainAnswered(int32_t experience) {
    args_.exp = experience;
    if (xFriendShipData* friendship = player().getFriendShipDataAtUserNo(opponent_)) {
        rules::recordTraining(player(), *friendship);
    }
    waiting_ = false;
    // The animation ends only when the answer is in and the gauge has stopped. If the gauge is
    // still running, this call only clears waiting_ and leaves the end to it.
    if (!gaugeRunning_) {
        endTrainAnimation();
    }
}

void ArmyTrainRootLayer::resetTimeEnd() {
    // The labels do not exist before the ground is built, so there is nothing to reset during the
    // cut-in.
    if (ticketCount_) {
        resetLabelTicketRechangeTime();
    }
}

void ArmyTrainRootLayer::onEnterForeground() {
    // Countdowns may be out of date after time in the background, so tickets and energy are both
    // worked out again after a tenth of a second. Before the ground is built only the energy needs
    // it.
    if (ticketTime_) {
        runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.1), eng::CallFunc::create([this] { resetLabelTicketRechangeTime(); })}));
    }
    if (status_) {
        status_->resetLabelEnergyRechangeTimeDelay(0.1f);
    }
}

void ArmyTrainRootLayer::characterInfoTouched(eng::Node*, int tag) {
    // The stricter question of whether the scene may be left is asked here and for the close
    // button, because both can lead away from this screen.
    if (!isSceneMoveEnable()) {
        return;
    }
    statusFrameTouched(tag);
}

void ArmyTrainRootLayer::helpButtonTouched(int tag) {
    if (!IsTouchEnable() || cutInShown_) {
        return;
    }
    lockList(true);
    help_.open(sceneNumber(Scene::ArmyTrain), [this] {
        if (!tutorialWaitsFor("ARMYTRAIN_TRAIN_BUTTON")) {
            // Closing the help frees the list only if no message is open; otherwise the list stays
            // locked until messageClosed(). The tutorial's lock is left untouched.
            lockList(messages_.isOpen());
        }
    });
    (void)tag;
}

void ArmyTrainRootLayer::closeButtonTouched(int) {
    if (!isSceneMoveEnable()) {
        return;
    }
    // The tutorial hears of the touch before the scene is replaced, while its objects still exist.
    tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    sceneReplace();
}
