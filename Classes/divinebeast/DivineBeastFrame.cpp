/*
 * Builds the parts that the beast screens have in common and handles the touches on them.
 * buildFrame() lays out the layer for one beast number, and the handlers mostly move on by opening
 * a scene, through openScene() or the deriving screen's reopenFor(), and do not update the layout
 * in place. Taking the beast off its hero is the exception: it only redraws the hero slot.
 * Equipping changes the player's state first and posts the request afterwards, so the screens read
 * the new state without waiting for an answer.
 */
#include "divinebeast/DivineBeastFrame.h"

#include "Common/AnswerForms.h"
#include "Common/NodeUtil.h"
#include "Common/Sound.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/widgets/XBaseDegreeStars.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/DivineBeasts.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/DivineTables.h"
#include "data/tables/xTemplateData.h"
#include "divinebeast/DivineBeastLook.h"
#include "divinebeast/DivineEquipHeroPopup.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/commands/HeroNetwork.h"

namespace {

constexpr float kTabX = 47;
// Each event name is used twice, to register a target with the tutorial and to report the touch on
// it, so both places have to share the constant.
constexpr const char* kHeroEvent = "DIVINE_SELECT_HERO_BUTTON";
constexpr const char* kItemTabEvent = "MENU_DIVINE_ITEM";
constexpr const char* kStrengthTabEvent = "MENU_DIVINE_STRENGTHEN";
constexpr const char* kCloseEvent = "CLOSE_BUTTON";

// Needs the global player state to be set before a frame is built; the pointer is used unchecked.
xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

}  // namespace

DivineBeastFrameLayer::DivineBeastFrameLayer(FrameKind kind)
    : kind_(kind),
      pickerEvents_([this](const PopupResult& result) { pickerClosed(result); }),
      appliedAnswers_(*this, ladder::formCApplied()) {}

// The picker was given the address of pickerEvents_, which dies with this layer. A picker that is
// still open has not gone through pickerClosed(), so its touch is detached here.
DivineBeastFrameLayer::~DivineBeastFrameLayer() {
    if (picker_) {
        picker_->detachTouch();
    }
}

// False means init() failed and nothing was built. On success the beast number is stored before
// the other steps, because the top bar, the left column and the picture all read beastNo_.
bool DivineBeastFrameLayer::buildFrame(int32_t beastNo) {
    if (!init(kind_.scene)) {
        return false;
    }
    beastNo_ = beastNo;
    answers().setPolicy(ladder::formC());
    buttons_.setOptions({.dragLimit = 10});
    // Has to exist before buildLeftColumn() and the close button, which register their targets
    // with it. It is not started here; that waits for startTutorial().
    tutorial_ = eng::makeRef<XBaseTutorialUI>();

    addSprite("Heaven/divine_animal_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addSprite("Heaven/divine_animal_left_back.png", {.at = {50, 246}});
    backEffect_ =
        addLoopingAnimation(DIVINEANIMAL_BACK_EFFECT_ANI, DIVINEANIMAL_BACK_EFFECT_PLAY2_TAG, {.at = {400, 240}});
    if (backEffect_ != nullptr) {
        backEffect_->setId(200);
    }
    buildTopBar();
    buildLeftColumn();
    // beast_ stays null when the picture cannot be added, and then nothing bobs.
    if (eng::Sprite* picture =
            addSprite(divinebeast::beastPicture(beastNo_), {.at = {316, 355}, .anchor = ui::kBottom, .z = 1})) {
        beast_ = picture;
        divineAnimalMoveAnimation(*beast_, 0.3f);
    }
    buttons_.add("Heaven/divine_animal_encyclopedia.png", {.at = {624, 34}, .z = 2, .tag = kEncyclopediaTag},
                 [this](int tag) { encyclopediaTouched(tag); });
    addHelpButton({.at = {718, 33}, .z = 2, .tag = kHelpTag});
    ButtonSet::Button* close = addCloseButton({.at = {769, 33}, .z = 2, .tag = kCloseTag, .sound = ""});
    if (close != nullptr) {
        tutorial_->addTutorialObject(kCloseEvent, *close->sprite());
    }

    // The back key's own step after the message and the help: the screen's own popups, then the open hero
    // picker, each closed without a choice.
    addBackKeyCloser([this] {
        if (closeOwnPopupByBackKey()) {
            return true;
        }
        if (!picker_) {
            return false;
        }
        // Takes the picker's normal way out: it reports kClosed, and pickerClosed() then opens the
        // input gate, drops the picker and reopens the screen.
        picker_->closeButtonTouched(kBackKeyTag);
        return true;
    });
    return true;
}

// Call it only after buildFrame() has succeeded, since that creates tutorial_.
void DivineBeastFrameLayer::startTutorial() {
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(kind_.scene));
}

// The degree is worked out from the beast's number and not from its table row, so the stars and
// the colour do not depend on the row. Without a row only the name stays empty.
void DivineBeastFrameLayer::buildTopBar() {
    const DivineBeastTemplate* row = ex_pTemplateData->find<DivineBeastTemplate>(beastNo_);
    const int32_t degree = numbering::divineBeastDegree(beastNo_);
    addSprite("Heaven/divine_animal_title.png", {.at = {318, 45}, .z = 1});
    // The fallback colour is the same as that of degree 1, so a degree outside 1 to 4 appears in
    // the same blue.
    addLabel(row != nullptr ? row->name : std::string(),
             {.at = {318, 45}, .size = 16, .color = divinebeast::degreeColor(degree, {0, 170, 250}), .z = 2});
    // A neighbour of 0 means there is no beast on that side. The number only decides how the arrow
    // looks here; arrowTouched() looks the neighbour up again.
    const auto arrow = [this](const char* image, float x, int tag, int32_t neighbour) {
        ButtonSet::Button* button = buttons_.add(image, {.at = {x, 45}, .z = 2, .tag = tag, .looks = 3},
                                                 [this](int touched) { arrowTouched(touched); });
        if (button == nullptr) {
            return;
        }
        button->setOwnerShowsPressed(true);
        if (kind_.dimsArrows) {
            button->setEnabled(neighbour != 0);
        } else {
            button->setVisible(neighbour != 0);
        }
    };
    arrow("Heaven/divine_animal_left_arrow.png", 202, kLeftArrowTag, rules::neighbourBeast(player(), beastNo_, -1));
    arrow("Heaven/divine_animal_right_arrow.png", 435, kRightArrowTag, rules::neighbourBeast(player(), beastNo_, 1));
    eng::RefPtr<XBaseStarDegreeLayer> stars = XBaseStarDegreeLayer::create({319, 95});
    stars->setStarDegree(degree);
    addChild(stars, 2);
}

void DivineBeastFrameLayer::buildLeftColumn() {
    ButtonSet::Button* slot =
        buttons_.add("Heaven/divine_animal_hero_select.png", {.at = {44, 54}, .z = 2, .tag = kHeroSlotTag},
                     [this](int tag) { heroSelectTouched(tag); });
    struct Tab {
        int tag;
        const char* image;
        float y;
    };
    // Both limits are compared with the same progress number, and reaching a limit exactly already
    // opens its tab.
    const FunctionTemplate& open = ex_pTemplateData->functionOpen();
    const int32_t progress = player().ui.ofn;
    const bool itemsOpen = progress >= open.heaven_divine_animal_item;
    const bool strengthenOpen = progress >= open.heaven_divine_animal_strengthen;
    for (const Tab& tab :
         {Tab{kInfoTab, "Heaven/divine_animal_info.png", 127}, Tab{kThingsTab, "Heaven/divine_animal.png", 186},
          Tab{kStrengthTab, "Heaven/divine_animal_strength.png", 244}}) {
        ButtonSet::Button* button = buttons_.add(tab.image, {.at = {kTabX, tab.y}, .z = 2, .tag = tab.tag},
                                                 [this](int tag) { leftTabTouched(tag); });
        if (button == nullptr) {
            continue;
        }
        // Tabs have no pressed look; the screen's own tab shows it for good.
        button->setOwnerShowsPressed(true);
        if (tab.tag == kind_.selectedTab && button->pressedSprite() != nullptr) {
            button->pressedSprite()->setVisible(true);
        }
        // Under ItemsThenStrengthen the strengthen tab needs both limits. With only the item limit
        // reached, info and items show; with only the strengthen limit reached, info stands alone.
        // Under Strengthen just the strengthen tab can be hidden, and under None all three stay.
        bool shown = true;
        if (kind_.tabGate == FrameKind::TabGate::ItemsThenStrengthen) {
            shown = tab.tag == kInfoTab || (itemsOpen && (tab.tag == kThingsTab || strengthenOpen));
        } else if (kind_.tabGate == FrameKind::TabGate::Strengthen) {
            shown = tab.tag != kStrengthTab || strengthenOpen;
        }
        button->setVisible(shown);
        // Targets are registered whether or not the gate lets the tab show, because a gated tab is
        // only hidden and still exists.
        if (kind_.frameTutorial && tab.tag != kInfoTab) {
            tutorial_->addTutorialObject(tab.tag == kThingsTab ? kItemTabEvent : kStrengthTabEvent, *button->sprite());
        }
    }
    if (kind_.frameTutorial && slot != nullptr) {
        tutorial_->addTutorialObject(kHeroEvent, *slot->sprite());
    }
    showFace();
}

// Redraws the slot from the player's state, so the state has to be changed before the call. The
// old face and cross go first, which makes repeated calls harmless and leaves both pointers null
// when no hero carries the beast.
void DivineBeastFrameLayer::showFace() {
    for (eng::Sprite** piece : {&face_, &cross_}) {
        if (*piece != nullptr) {
            (*piece)->removeFromParent();
            *piece = nullptr;
        }
    }
    const xOwnHero* carrier = player().getOwnHeroDivineBeast(beastNo_);
    if (carrier == nullptr) {
        return;
    }
    face_ = addSprite(divinebeast::heroFace(carrier->hn), {.at = {43.5f, 53}, .z = 3, .scale = 0.7f});
    // The cross is decoration, not a button: the slot under it takes the touch.
    const auto cross =
        cutButtonLooks(*this, "Common/common_close_button.png", 2, {.at = {70, 27}, .z = 4, .scale = 0.5f});
    cross_ = cross.empty() ? nullptr : cross.front().get();
}

// ---------------------------------------------------------------- the hero slot and its picker

void DivineBeastFrameLayer::requestApiBeastEquip(int heroNo) {
    // Only sends. The caller must already have put the beast on the hero in the player's state, as
    // pickerClosed() does.
    postOptimistic(kRequestEquip, HeroNetwork{}.getRequestBeastEquip(beastNo_, heroNo));
}

// Unlike the equip request this one changes the state itself. Beast number 0 stands for no beast,
// both in the rule and in the request.
void DivineBeastFrameLayer::requestApiBeastUnEquip(int heroNo) {
    rules::equipBeast(player(), 0, heroNo);
    postOptimistic(kRequestEquip, HeroNetwork{}.getRequestBeastEquip(0, heroNo));
}

void DivineBeastFrameLayer::heroSelectTouched(int) {
    // The slot works as a switch: with a carrier a touch takes the beast off, and only a touch on
    // an empty slot goes on to the picker.
    if (const xOwnHero* carrier = player().getOwnHeroDivineBeast(beastNo_)) {
        // Taken off at once; the screen stays as it is but for the empty slot.
        requestApiBeastUnEquip(carrier->hn);
        showFace();
        return;
    }
    if (kind_.frameTutorial) {
        tutorial_->tutorialEventProcess(kHeroEvent);
        tutorial_->setRotationVisible(false);
    }
    picker_ = DivineEquipHeroPopup::create(&pickerEvents_);
    // The gate is closed only when a picker really exists, because pickerClosed() is what opens it
    // again.
    if (picker_) {
        gates_.close(InputGate::Window);
        addChild(picker_, kPickerZ);
    }
}

// Runs from within the picker's own report, for a choice and for a plain close alike. The gate is
// opened and the picker dropped before the result is used.
void DivineBeastFrameLayer::pickerClosed(const PopupResult& result) {
    gates_.open(InputGate::Window);
    if (picker_) {
        picker_->removeFromParent();
        picker_ = nullptr;
    }
    const std::vector<xOwnHero>& heroes = player().ownHeroes;
    // The code is an index into ownHeroes. With three heroes 0 to 2 pass, while -1 from kClosed
    // fails. The popup's choice starts at 0 even with no heroes, so the upper bound also catches
    // an empty list.
    if (result.code >= 0 && result.code < static_cast<int>(heroes.size())) {
        const int32_t heroNo = heroes[static_cast<size_t>(result.code)].hn;
        // The request goes out only when the rule accepted the change.
        if (rules::equipBeast(player(), beastNo_, heroNo)) {
            requestApiBeastEquip(heroNo);
        }
    }
    // Reopens even when nothing was chosen, so the slot is always built from the current state.
    reopenFor(beastNo_);
}

// ---------------------------------------------------------------- moving on

void DivineBeastFrameLayer::leftTabTouched(int tag) {
    if (tag == kind_.selectedTab) {
        return;
    }
    // The scene being left is named in the arguments of the one being opened.
    const int32_t from = sceneNumber(kind_.scene);
    if (tag == kThingsTab) {
        if (kind_.frameTutorial) {
            tutorial_->tutorialEventProcess(kItemTabEvent);
        }
        openScene(scenes::DivineThings{.fromScene = from, .beastNo = beastNo_, .slotIndex = 0}, 0);
    } else if (tag == kStrengthTab) {
        if (kind_.frameTutorial) {
            tutorial_->tutorialEventProcess(kStrengthTabEvent);
        }
        openScene(scenes::DivineAnimalStrengthen{.fromScene = from, .ownBeastNo = beastNo_}, 0);
    } else if (tag == kInfoTab) {
        openScene(scenes::DivineAnimal{.fromScene = from, .ownBeastNo = beastNo_}, 0);
    }
}

void DivineBeastFrameLayer::arrowTouched(int tag) {
    if (kind_.arrowsWaitForTutorial && tutorial_->getRotationVisible()) {
        return;
    }
    // Left steps by -1 and right by 1. A result of 0 leaves the screen as it is.
    const int32_t next = rules::neighbourBeast(player(), beastNo_, tag == kLeftArrowTag ? -1 : 1);
    if (next != 0) {
        reopenFor(next);
    }
}

void DivineBeastFrameLayer::encyclopediaTouched(int) {
    openScene(scenes::DivineAnimalDegree{.degree = 0, .page = 0, .summonPosition = -1}, 0.2f);
}

void DivineBeastFrameLayer::helpButtonTouched(int) {
    if (!help_.isOpen()) {
        help_.open(sceneNumber(kind_.scene), {}, kHelpZ);
    }
}

void DivineBeastFrameLayer::closeButtonTouched(int) {
    // Checks for itself, so a call that did not pass through the touch handlers is refused on the
    // same grounds.
    if (!acceptsTouches()) {
        return;
    }
    // Reported before the scene is replaced, while this screen and its tutorial still stand.
    tutorial_->tutorialEventProcess(kCloseEvent);
    setPlayEffect("basic_button");
    sceneReplace();
}

// ---------------------------------------------------------------- touches and answers

bool DivineBeastFrameLayer::acceptsTouches() const {
    return acceptsInput() && !help_.isOpen() && !isScreenBusy();
}

bool DivineBeastFrameLayer::onTouchBegan(const eng::Touch& touch) {
    return acceptsTouches() && XBaseLayer::onTouchBegan(touch);
}

void DivineBeastFrameLayer::onTouchMoved(const eng::Touch& touch) {
    if (acceptsTouches()) {
        XBaseLayer::onTouchMoved(touch);
    }
}

void DivineBeastFrameLayer::onTouchEnded(const eng::Touch& touch) {
    // A touch may begin while input is accepted and end after it stopped, for instance when the
    // screen became busy in between. The buttons are told it was cancelled, so that it does not
    // count as a press.
    if (!acceptsTouches()) {
        buttons_.touchCancelled(touch);
        return;
    }
    XBaseLayer::onTouchEnded(touch);
}

void DivineBeastFrameLayer::onAppHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    // The frame's equip requests leave after the state has changed, so their answers go to this
    // ladder and not to the one whose policy buildFrame() sets.
    appliedAnswers_.handle(sender, response);
}
