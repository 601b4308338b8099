/*
 * Shows what the next airship level costs and brings, and passes the player's choice on without
 * changing any player data. Setup loads the material view first, then builds the labels of every
 * page and both action buttons once; afterwards setRightInfo() switches pages by visibility alone.
 * Touches on a material or on the airship go through the tutorial check to setRightInfo(). The
 * upgrade, close and search buttons each end the popup through finish(), after which the first two
 * call the owner and the search replaces the scene.
 */
#include "airships/AirshipUpgradeLayer.h"

#include <string>

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/popups/PopupLayout.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/SceneTable.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/Airships.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Color3B kIncrease{240, 200, 0};
// One selection sprite frames both the small material icons and the large airship picture, so
// setRightInfo() sets its scale and its place together.
constexpr float kMaterialFrameScale = 1.68f;
constexpr float kAirshipFrameScale = 3.31f;
constexpr eng::Vec2 kAirshipFrameAt{236, 240};
// The dungeon map's number for a material search of the upgrade popup.
constexpr int32_t kSearchOrigin = 25;
// This string is both the name under which the upgrade button is registered with the tutorial and
// the event code that tutorialHoldsTouches() compares with the current step, so the uses must stay
// the same.
constexpr const char* kUpgradeEvent = "UPGRADE_UPGRADE";

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

ui::TextStyle pageText(eng::Vec2 at, eng::Color3B color = eng::Color3B::kWhite) {
    return {.at = at,
            .size = 17,
            .anchor = ui::kTopLeft,
            .align = eng::TextAlignment::Left,
            .valign = eng::VerticalTextAlignment::Top,
            .color = color};
}

// A sentence of the right-hand pages breaks into lines before the panel's edge.
ui::TextStyle pageSentence(eng::Vec2 at) {
    constexpr float kWidth = 300;
    ui::TextStyle style = pageText(at);
    style.box = {kWidth, 0};
    return style;
}

// The increase from this level's value to the next one's, empty when it is below 1.
std::string increase(int32_t now, int32_t next) {
    // From 100 to 120 the text is built with 20. Equal or falling values give an empty string, so
    // the label stays on the page but shows nothing.
    return next - now < 1 ? std::string() : support::formatText(text("airshipupgradelayer_009"), next - now);
}

}  // namespace

eng::RefPtr<AirshipUpgradeLayer> AirshipUpgradeLayer::create(AirshipUpgradeLayerDelegate* owner) {
    eng::RefPtr<AirshipUpgradeLayer> popup = eng::makeRef<AirshipUpgradeLayer>(owner);
    return popup->init() ? popup : nullptr;
}

AirshipUpgradeLayer::AirshipUpgradeLayer(AirshipUpgradeLayerDelegate* owner)
    : ButtonLayer({.claimsMiss = true, .claimsOtherFingers = true}), owner_(owner) {}

AirshipUpgradeLayer::~AirshipUpgradeLayer() = default;

bool AirshipUpgradeLayer::init() {
    setTouchEnabled(true, kTouchPriority, true);
    // The panel and the pages below read materials_, so it has to be filled before any of them is
    // built.
    initLoadData();
    // The panel is built from asrlv, while the materials, the rewards and the level check go by
    // aslv. The two are separate numbers and must not be swapped.
    panel_ = airships::buildAirshipPanel(*this, buttons_, ex_pUserGameInfo->ui.asrlv, materials_,
                                         [this](int slot) { matterialItemTouched(slot); });
    // Without a ship sprite there is nothing to touch, and the airship page then can't be opened
    // by a touch; the rest of the popup still works.
    if (panel_.airship.ship != nullptr) {
        buttons_.add(
            eng::RefPtr<eng::Sprite>(panel_.airship.ship), nullptr, kAirshipTag,
            [this](int tag) { airshipTouched(tag); }, "");
    }
    buildUpgradePage();
    buildMaterialPages();
    buildAirshipPage();
    buildButtons();
    // This needs the title, all labels and both action buttons to exist. It also decides whether
    // the upgrade button is visible, which the tutorial check at the end of init() reads, so it
    // has to run between the two.
    setRightInfo(Page::Upgrade, -1);

    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    if (ButtonSet::Button* close = buttons_.find(kCloseTag)) {
        tutorial_->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    if (ButtonSet::Button* upgrade = buttons_.find(kUpgradeTag)) {
        tutorial_->addTutorialObject(kUpgradeEvent, *upgrade->sprite());
    }
    // The close and upgrade buttons are registered before this call, so that a step pointing at
    // one of them can find its sprite.
    tutorial_->initTutorialUI(this, nullptr, kTutorialScreen);
    const ButtonSet::Button* upgrade = buttons_.find(kUpgradeTag);
    if (upgrade == nullptr || !upgrade->isVisible()) {
        // A tutorial step that waits for the upgrade goes on: there is no upgrade to make.
        tutorial_->tutorialEventProcess(kUpgradeEvent);
    }
    return true;
}

void AirshipUpgradeLayer::initLoadData() {
    const xUserGameInfo& player = *ex_pUserGameInfo;
    // The view is taken once when the popup opens. Owned counts and the ruby price do not follow
    // later changes to the player; a new popup is needed for fresh numbers.
    materials_ = rules::viewMaterials(player, *ex_pTemplateData,
                                      rules::airshipUpgradeNeeds(*ex_pTemplateData, player.ui.aslv), player.ui.lcndn);
}

bool AirshipUpgradeLayer::isUpgradeEnableLv() const {
    return rules::airshipUpgradeAllowed(ex_pUserGameInfo->ui);
}

void AirshipUpgradeLayer::buildUpgradePage() {
    upgradePage_[0] = ui::addLabel(*this, "", pageSentence({450, 190}));
    upgradePage_[1] = ui::addLabel(*this, "", pageSentence({450, 250}));
    const int32_t level = ex_pUserGameInfo->ui.aslv;
    if (!isUpgradeEnableItem()) {
        upgradePage_[0]->setString(text("airshipupgradelayer_014"));
        upgradePage_[0]->setColor(airships::kCompleteGreen);
        upgradePage_[1]->setString(text("airshipupgradelayer_003"));
        return;
    }
    upgradePage_[0]->setString(text("airshipupgradelayer_000"));
    // When the level check refuses, the text gets the level the airship would reach: an airship at
    // level 7 puts 8 into the sentence.
    upgradePage_[1]->setString(isUpgradeEnableLv() ? text("airshipupgradelayer_001")
                                                   : support::formatText(text("airshipupgradelayer_002"), level + 1));
    upgradePage_[1]->setColor(airships::kHeaderOrange);
}

void AirshipUpgradeLayer::buildMaterialPages() {
    // Pages are made for unused slots too, which keeps the page index equal to the slot index.
    // matterialItemTouched() refuses unused slots, so those pages stay hidden.
    for (int slot = 0; slot < rules::kMaterialSlots; ++slot) {
        const rules::MaterialSlot& material = materials_.slots[static_cast<size_t>(slot)];
        const bool complete = material.complete();
        materialPages_[static_cast<size_t>(slot)] = {
            ui::addLabel(
                *this, support::formatText(text("airshipupgradelayer_004"), material.owned, material.needed),
                {.at = {574, 190}, .size = 17, .color = complete ? airships::kCompleteGreen : airships::kHeaderOrange}),
            ui::addLabel(*this,
                         text(complete                                            ? "airshipupgradelayer_007"
                              : material.searchDungeon != rules::kNoSourceDungeon ? "airshipupgradelayer_005"
                                                                                  : "airshipupgradelayer_006"),
                         pageSentence({450, 250})),
        };
    }
}

void AirshipUpgradeLayer::buildAirshipPage() {
    const int32_t level = ex_pUserGameInfo->ui.aslv;
    // A level without a table row is read from this default row, so both references below always
    // have something to bind to. If the next level has no row and its rewards read as 0, the
    // differences are not positive and increase() leaves those labels empty.
    const AirshipLvTemplate empty{};
    const AirshipLvTemplate* found = ex_pTemplateData->find<AirshipLvTemplate>(level);
    const AirshipLvTemplate* foundNext = ex_pTemplateData->find<AirshipLvTemplate>(level + 1);
    const AirshipLvTemplate& now = found != nullptr ? *found : empty;
    const AirshipLvTemplate& next = foundNext != nullptr ? *foundNext : empty;
    // Convoy labels go into both lists: airshipPage_ shows and hides the whole page, and
    // convoyLabels_ lets setRightInfo() hide that half again. The order of the calls is the order
    // shownLabels() returns.
    const auto add = [this](std::string_view content, eng::Vec2 at, eng::Color3B color, bool convoy) {
        eng::Label* label = ui::addLabel(*this, content, pageText(at, color));
        airshipPage_.push_back(label);
        if (convoy) {
            convoyLabels_.push_back(label);
        }
    };
    const eng::Color3B white = eng::Color3B::kWhite;
    add(text("common_169"), {450, 170}, airships::kHeaderOrange, false);
    add(support::formatText(text("airshipupgradelayer_008"), now.myruinsrewardexp), {450, 190}, white, false);
    add(increase(now.myruinsrewardexp, next.myruinsrewardexp), {620, 190}, kIncrease, false);
    add(support::formatText(text("airshipupgradelayer_010"), now.myruinsrewardgold), {450, 210}, white, false);
    add(increase(now.myruinsrewardgold, next.myruinsrewardgold), {620, 210}, kIncrease, false);
    add(text("common_188"), {450, 250}, airships::kHeaderOrange, true);
    add(support::formatText(text("airshipupgradelayer_011"), now.convoyrewardhonor), {450, 270}, white, true);
    add(increase(now.convoyrewardhonor, next.convoyrewardhonor), {620, 270}, kIncrease, true);
    add(support::formatText(text("airshipupgradelayer_010"), now.convoyrewardgold), {450, 290}, white, true);
    add(increase(now.convoyrewardgold, next.convoyrewardgold), {620, 290}, kIncrease, true);
}

void AirshipUpgradeLayer::buildButtons() {
    buttons_.add("Common/common_close_button.png",
                 {.at = airships::kPanelCloseAt, .anchor = ui::kTopLeft, .z = 4, .tag = kCloseTag, .sound = ""},
                 [this](int tag) { closeButtonTouched(tag); });
    // The upgrade and search buttons lie on the same spot. setRightInfo() hides both before it
    // shows one, so they never cover each other.
    if (ButtonSet::Button* upgrade = buttons_.add(
            "Common/common_button.png", {.at = airships::kPanelButtonAt, .z = 4, .tag = kUpgradeTag, .sound = ""},
            [this](int tag) { upgradeButtonTouched(tag); })) {
        upgradeLabel_ = popups::addButtonLabel(*this, *upgrade->sprite(), 17, text("common_108"), 5);
    }
    if (ButtonSet::Button* search = buttons_.add(
            "Common/common_button.png", {.at = airships::kPanelButtonAt, .z = 4, .tag = kSearchTag, .sound = ""},
            [this](int tag) { dungeonSearchButtonTouched(tag); })) {
        searchLabel_ = popups::addButtonLabel(*this, *search->sprite(), 17, text("airshipupgradelayer_012"), 5);
    }
    selection_ = ui::addSprite(*this, "Common/common_top_menu_select.png", {.at = kAirshipFrameAt, .z = 3});
    nodes::show(selection_, false);
}

void AirshipUpgradeLayer::showActionButton(int tag, bool shown) {
    nodes::show(buttons_.find(tag), shown);
    // The caption is switched along with its button, since hiding only one would leave a bare
    // caption or a blank button.
    nodes::show(tag == kUpgradeTag ? upgradeLabel_ : searchLabel_, shown);
}

std::vector<eng::Label*> AirshipUpgradeLayer::shownLabels() const {
    std::vector<eng::Label*> shown;
    const auto collect = [&](eng::Label* label) {
        // Visibility is the only test, so an increase label with empty text is still returned
        // while its page is shown.
        if (label != nullptr && label->isVisible()) {
            shown.push_back(label);
        }
    };
    for (eng::Label* label : upgradePage_) {
        collect(label);
    }
    for (const auto& page : materialPages_) {
        for (eng::Label* label : page) {
            collect(label);
        }
    }
    for (eng::Label* label : airshipPage_) {
        collect(label);
    }
    return shown;
}

// The slot is read only for Page::Material and must then be a valid index; the other pages pass
// -1. Everything is hidden first, so each case has only to show what belongs to it.
void AirshipUpgradeLayer::setRightInfo(Page page, int slot) {
    page_ = page;
    for (eng::Label* label : upgradePage_) {
        nodes::show(label, false);
    }
    for (const auto& labels : materialPages_) {
        for (eng::Label* label : labels) {
            nodes::show(label, false);
        }
    }
    for (eng::Label* label : airshipPage_) {
        nodes::show(label, false);
    }
    showActionButton(kUpgradeTag, false);
    showActionButton(kSearchTag, false);
    switch (page) {
        case Page::Upgrade:
            panel_.title->setString(text("airshipupgradelayer_013"));
            for (eng::Label* label : upgradePage_) {
                nodes::show(label, true);
            }
            // Only the level decides here. Missing materials do not hide the button, because their
            // ruby price is handed to the owner.
            showActionButton(kUpgradeTag, isUpgradeEnableLv());
            nodes::show(selection_, false);
            break;
        case Page::Material: {
            const rules::MaterialSlot& material = materials_.slots[static_cast<size_t>(slot)];
            panel_.title->setString(material.name);
            for (eng::Label* label : materialPages_[static_cast<size_t>(slot)]) {
                nodes::show(label, true);
            }
            showActionButton(kSearchTag, material.searchable());
            if (selection_ != nullptr) {
                selection_->setScale(ui::nodeScale(kMaterialFrameScale));
                nodes::placeAt(selection_, airships::kMaterialAt[static_cast<size_t>(slot)]);
                selection_->setVisible(true);
            }
            break;
        }
        case Page::Airship: {
            panel_.title->setString(text("airshipupgradelayer_013"));
            // The convoy half appears once ofn reaches the threshold from the function table: with
            // a threshold of 30, 29 hides it and 30 shows it.
            const bool convoys = ex_pUserGameInfo->ui.ofn >= ex_pTemplateData->functionOpen().airships_convoy;
            for (eng::Label* label : airshipPage_) {
                nodes::show(label, true);
            }
            // This has to follow the loop above, which has just made the convoy labels visible
            // with the rest of the page.
            for (eng::Label* label : convoyLabels_) {
                nodes::show(label, convoys);
            }
            if (selection_ != nullptr) {
                selection_->setScale(ui::nodeScale(kAirshipFrameScale));
                nodes::placeAt(selection_, kAirshipFrameAt);
                selection_->setVisible(true);
            }
            showActionButton(kUpgradeTag, isUpgradeEnableLv());
            break;
        }
    }
}

// The step is looked up at each touch, so the hold ends as soon as the tutorial moves on. With no
// current step nothing is held.
bool AirshipUpgradeLayer::tutorialHoldsTouches() const {
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    return step != nullptr && step->eventcode == kUpgradeEvent;
}

void AirshipUpgradeLayer::matterialItemTouched(int slot) {
    setPlayEffect("basic_button");
    // The range is tested before the slot is used as an index, so the order of these conditions
    // matters.
    if (tutorialHoldsTouches() || slot < 0 || slot >= rules::kMaterialSlots ||
        !materials_.slots[static_cast<size_t>(slot)].inUse) {
        return;
    }
    // The search button acts on this slot. Opening the airship page keeps the value, but the
    // search button is hidden there.
    selected_ = slot;
    setRightInfo(Page::Material, slot);
}

void AirshipUpgradeLayer::airshipTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    if (tutorialHoldsTouches()) {
        return;
    }
    setRightInfo(Page::Airship, -1);
}

// The flag makes a second press of upgrade, close or search do nothing, so the owner is called at
// most once. Callers test it themselves before coming here.
void AirshipUpgradeLayer::finish() {
    finished_ = true;
    detachTouch();
    buttons_.clear();
}

void AirshipUpgradeLayer::upgradeButtonTouched(int /*tag*/) {
    if (finished_) {
        return;
    }
    setPlayEffect("basic_button");
    // An upgrade also closes the popup, so both events are reported, the upgrade first, in case
    // the tutorial waits for the one and then the other.
    tutorial_->tutorialEventProcess(kUpgradeEvent);
    tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    finish();
    if (owner_ != nullptr) {
        // The owner call stays last: the owner may let go of the popup in it, so no member should
        // be used afterwards.
        owner_->popupUpgradeButtonTouched(this, materials_.rubyPrice);
    }
}

void AirshipUpgradeLayer::closeButtonTouched(int /*tag*/) {
    if (finished_) {
        return;
    }
    setPlayEffect("basic_button");
    tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    finish();
    if (owner_ != nullptr) {
        owner_->popupUpgradeClosePop(this);
    }
}

void AirshipUpgradeLayer::dungeonSearchButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    if (finished_ || tutorialHoldsTouches() || selected_ < 0) {
        return;
    }
    // selected_ is a valid slot here, because matterialItemTouched() stores only checked ones and
    // the -1 of a fresh popup was turned away above.
    const rules::MaterialSlot& material = materials_.slots[static_cast<size_t>(selected_)];
    const int32_t dungeon = material.searchDungeon;
    const int32_t itemNo = material.itemNo;
    finish();
    XBaseSceneManager::create()->stackClear();
    // From here acceptsTouches() returns false, so the popup takes no more touches while the scene
    // changes. The owner is not called on this path.
    leaving_ = true;
    // The region index comes from the thousands of the dungeon number: 12034 / 1000 is 12 in whole
    // numbers, and minus 10 gives region 2.
    eng::Director::instance().replaceScene(
        scenes::build(scenes::DungeonSelect{.nFromScene = kSearchOrigin,
                                            .nMaterialItemNo = itemNo,
                                            .nRegionIndex = dungeon / 1000 - 10,
                                            .nAirshipLevel = ex_pUserGameInfo->ui.aslv,
                                            .nLuckyTicket = 0}),
        0.2f);
}
