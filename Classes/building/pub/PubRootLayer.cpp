/*
 * Runs the pub screen: it pages through the mercenaries on offer, shows the chosen one and hires
 * it for gold. initPrevLoadData() fills list_ and builds the nodes; after that, paging and icon
 * touches change list_.selected, and refresh() redraws the screen from it. A hire goes from
 * employButtonTouched() through a confirmation to requestHireHero(), and the answer comes back
 * through onHttpRequestCompleted() to applyHire(), whose message rebuilds the scene. While the
 * opening cut-in shows, the list is not drawn until closeCutIn() calls refresh().
 */
#include "building/pub/PubRootLayer.h"

#include "Common/NodeUtil.h"
#include "Common/Sound.h"
#include "Common/TextUtil.h"
#include "Common/XBaseSceneManager.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/popups/XBaseEffectBreath.h"
#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/scenes/VillageArgs.h"
#include "Common/widgets/XBaseDegreeStars.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "building/pub/PubHonorHelpPopup.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "network/commands/HeroNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/TextFormat.h"

namespace {

constexpr const char* kLastGradeKey = "nLastHonorGrade";
constexpr int kHireHeroNo = 21;  // the tutorial's hero
constexpr eng::Color3B kGold{240, 200, 0};
constexpr eng::Color3B kOrange{255, 127, 0};
constexpr eng::Color3B kRed{190, 10, 10};
constexpr eng::Color3B kGreen{80, 180, 50};
constexpr eng::Color3B kDimmed{90, 90, 90};
constexpr float kStatTop = 140;
constexpr float kStatStep = 20;
constexpr int kCutInZ = 30;
constexpr int kStatusZ = 28;
constexpr int kBusyZ = 99;

// Row headings in the order of the values array in refreshMercenaryInfo(): power, magic, special,
// hp, job, skill name. Both are walked with one index, so they must change together.
constexpr std::array<const char*, 6> kHeadings{"common_191", "common_059", "common_193",
                                               "common_090", "common_140", "common_194"};
constexpr std::array<const char*, 5> kJobTexts{"common_107", "common_173", "common_106", "common_066", "common_076"};

// Two columns, filled row by row, 85 apart: slot 3 is column 1, row 1, so its centre is (175,
// 270).
eng::Vec2 slotCentre(int i) {
    return {90.0f + 85.0f * static_cast<float>(i % 2), 185.0f + 85.0f * static_cast<float>(i / 2)};
}

}  // namespace

eng::RefPtr<eng::Scene> PubRootLayer::scene(const scenes::Pub& args) {
    eng::RefPtr<PubRootLayer> layer = eng::makeRef<PubRootLayer>();
    return layer->initPrevLoadData(args.mercenary) ? sceneWith(layer) : nullptr;
}

// Each gate stays shut for as long as its condition holds, so the code below only sets and clears
// the flags; a flag left set would keep touches out for good.
PubRootLayer::PubRootLayer() {
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    gates_.closeWhile(InputGate::Answer, [this] { return requestPending_; });
    gates_.closeWhile(InputGate::Effect, [this] { return imageChanging_; });
}

// status_ was created with a pointer to this layer, so its touch handling is detached before the
// layer goes.
PubRootLayer::~PubRootLayer() {
    if (status_) {
        status_->detachTouch();
    }
}

// heroIndex goes to rules::pubList(), and the reload after a hire passes list_.selected back in,
// so that the new scene can start from the same entry. Returns false when the base class fails to
// start, before the list is made.
bool PubRootLayer::initPrevLoadData(int heroIndex) {
    if (!init(Scene::Pub)) {
        return false;
    }
    heroIndex_ = heroIndex;
    // A granted hire whose answer carries no hero could not be shown: it goes the way of a server failure.
    answers().setPolicy({.requiredKeys = {{kHireRequestTag, "hn"}}});
    cutIn_ = eng::makeRef<XBaseNpcCutIn>();

    eng::Settings& store = eng::Settings::shared();
    const int gradeMax = rules::employGradeMax(*ex_pUserGameInfo, *ex_pTemplateData);
    // The list is made with the grade stored by the visit before, and only then is the present
    // grade saved. Saved first, the two would be equal and the list could not tell a newly reached
    // grade.
    list_ = rules::pubList(*ex_pUserGameInfo, *ex_pTemplateData, store.getInt(kLastGradeKey, -1), heroIndex);
    store.setInt(kLastGradeKey, gradeMax);

    initBgSprite();
    initMercenaryImg();
    initMercenaryInfo();
    honorPopup_ = std::make_unique<PubHonorHelpPopup>(*this, &honorEvents_);

    // The flag is used up here. exitButtonTouched() and closeButtonTouched() set it again on
    // leaving, while the reload after a hire does not, so that reload goes straight to refresh().
    if (PUB_CUTIN_WILL_SHOW) {
        PUB_CUTIN_WILL_SHOW = false;
        cutInShowing_ = true;
        cutIn_->createNpcCutIn(kCutInNpc, XBaseNpcCutIn::kChat, XBaseNpcCutIn::kCorner);
        addChild(cutIn_, kCutInZ);
    } else {
        refresh();
    }

    tutorial_ = eng::makeRef<XBaseTutorialUI>();
    if (hire_) {
        tutorial_->addTutorialObject("PUB_HIRE_BUTTON", *hire_->sprite());
    }
    if (ButtonSet::Button* close = buttons_.find(kCloseTag)) {
        tutorial_->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    tutorial_->initTutorialUI(this, nullptr, sceneNumber(Scene::Pub));
    // The tutorial's rotation is hidden under the cut-in, and closeCutIn() shows it again. Without
    // a cut-in, a visible rotation means that the tutorial is guiding the player, and its hero is
    // selected at once.
    if (cutInShowing_) {
        tutorial_->setRotationVisible(false);
    } else if (tutorial_->getRotationVisible()) {
        selectHero21();
    }

    status_ = XBaseCharacterInfo::create(this, 0);
    if (status_) {
        addChild(status_, kStatusZ);
    }
    addBackKeyCloser([this] { return honorPopup_->closeByBackKey(); });
    return true;
}

void PubRootLayer::initBgSprite() {
    addSprite("Building/pub_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    light_ = addSprite("Dungeon/dungeon_light_effect.png", {.at = {405, 150}, .scale = 0.1f});
    honorText_ =
        addLabel(support::formatText(text("pubscene_000"), ex_pUserGameInfo->ui.hr), {.at = {400, 447}, .size = 17});
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .tag = kHelpTag});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .tag = kCloseTag});
    if (ButtonSet::Button* honor = buttons_.add("Etc/pub_honor_get_button.png", {.at = {660, 440}, .tag = kHonorTag},
                                                [this](int tag) { pubHonorHelpButtonTouched(tag); })) {
        honor->setVisible(false);
    }
    buttons_.add("Building/pet_prev_button.png", {.at = {90, 425}, .tag = kPrevTag, .sound = ""},
                 [this](int tag) { prevButtonTouched(tag); });
    buttons_.add("Building/pet_next_button.png", {.at = {180, 425}, .tag = kNextTag, .sound = ""},
                 [this](int tag) { nextButtonTouched(tag); });
}

// The slots are built once for one page and reused; refreshMercenaryIcon() fills them. An icon's
// handler reads the slot's index at touch time, so it follows the page now shown.
void PubRootLayer::initMercenaryImg() {
    gradePlate_ = addSprite("Etc/friend_diamond_count_back.png", {.at = {130, 120}});
    gradePlateLabel_ = addLabel("", {.at = {130, 120}, .size = 15, .z = 1});
    nodes::show(gradePlate_, false);
    nodes::show(gradePlateLabel_, false);
    for (int i = 0; i < rules::kPubPageSize; ++i) {
        Slot& slot = slots_[static_cast<size_t>(i)];
        const eng::Vec2 at = slotCentre(i);
        // The selection frame is wider than a slot's back and lies under the backs, so it rims the chosen
        // slot without covering its neighbours.
        slot.back = addSprite("Building/pet_bag_bg.png", {.at = at, .z = 1});
        // The icon's picture follows the page; the slot remembers which entry it shows.
        slot.icon = buttons_.add("Game/pirate_invation_icon.png",
                                 {.at = at, .z = 2, .tag = kFirstIconTag + i, .looks = 1, .sound = ""},
                                 [this, i](int) { mercenaryIconSelect(slots_[static_cast<size_t>(i)].index); });
        slot.newBadge =
            addSprite("Building/pub_icon_new.png", {.at = {at.x + 40, at.y + 40}, .anchor = {1, 0}, .z = 3});
        // This sprite is made only to learn the sheet's size: the frame is the sheet's left half,
        // so the width is halved. Without the picture the slot gets no frame.
        if (eng::RefPtr<eng::Sprite> frame = eng::Sprite::create("Game/formation_select_button.png")) {
            const eng::Size size = frame->texture()->contentSize();
            slot.frame = addSprite("Game/formation_select_button.png", eng::Rect{{0, 0}, {size.width / 2, size.height}},
                                   {.at = at, .z = 0});
        }
        // 38 less in x and 30 less in y than the slot's centre: slot 3 has its centre at (175,
        // 270) and its badge at (137, 240).
        const eng::Vec2 badge{52.0f + 85.0f * static_cast<float>(i % 2), 155.0f + 85.0f * static_cast<float>(i / 2)};
        slot.levelBadge = addSprite("Hero/inventory_hero_dipose.png", {.at = badge, .z = 3});
        slot.level = addLabel("", {.at = badge, .size = 13, .z = 4});
        for (eng::Node* node : {static_cast<eng::Node*>(slot.back), static_cast<eng::Node*>(slot.newBadge),
                                static_cast<eng::Node*>(slot.frame), static_cast<eng::Node*>(slot.levelBadge),
                                static_cast<eng::Node*>(slot.level)}) {
            nodes::show(node, false);
        }
        nodes::show(slot.icon, false);
    }
    stars_ = XBaseHonorDegreeStarLayer::create({400, 130}, 0);
    if (stars_) {
        stars_->setVisible(false);
        addChild(stars_, 2);
    }
    gradeTitle_ = addLabel(text("pubscene_001"), {.at = {400, 407}, .size = 17, .color = kGold, .z = 2});
}

// Hints start hidden, and refreshEmployButtonState() shows at most one of them, which is why the
// level and gold hints can share the spot (660, 430).
eng::Label* PubRootLayer::addHint(const std::string& hint, eng::Vec2 at) {
    eng::Label* label = addLabel(hint, {.at = at, .size = 17, .color = kRed, .z = 2});
    nodes::show(label, false);
    return label;
}

void PubRootLayer::initMercenaryInfo() {
    nameLine_ = addLabel("", {.at = {660, 118}, .size = 21});
    for (size_t k = 0; k < kHeadings.size(); ++k) {
        // Each row lies 20 below the one before: the first at y 140, the sixth at 140 + 20 * 5 =
        // 240, above the skill text that starts at 280.
        const float y = kStatTop + kStatStep * static_cast<float>(k);
        headings_[k] = addLabel(text(kHeadings[k]), {.at = {590, y}, .size = 17, .box = {140, 30}, .color = kOrange});
        values_[k] = addLabel("", {.at = {660, y}, .size = 17, .anchor = ui::kLeft, .align = eng::TextAlignment::Left});
        nodes::show(headings_[k], false);
    }
    skillDescription_ = addLabel("", {.at = {670, 280}, .size = 17, .anchor = ui::kTop, .box = {240, 0}});
    priceBox_ = addSprite("Common/popup_input_window2.png", {.at = {660, 374}});
    goldIcon_ = addAtlasLabel("h", "Common/common_icon_small.png", 30, 30, 'a', {.at = {605, 374}, .z = 1});
    priceLabel_ = addLabel("", {.at = {670, 374}, .size = 15, .z = 1});
    for (eng::Node* node : {static_cast<eng::Node*>(priceBox_), goldIcon_, static_cast<eng::Node*>(priceLabel_)}) {
        nodes::show(node, false);
    }
    emptyText_ = addLabel(text("pubscene_002"), {.at = {580, 210}, .size = 15, .box = {170, 150}});
    nodes::show(emptyText_, false);

    hire_ =
        buttons_.add("Common/common_button.png", {.at = {598, 394}, .anchor = ui::kTopLeft, .z = 2, .tag = kHireTag},
                     [this](int tag) { employButtonTouched(tag); });
    hireLabel_ = addLabel(text("common_036"), {.at = {664, 424}, .size = 17, .z = 3});
    exit_ =
        buttons_.add("Common/common_button.png", {.at = {598, 300}, .anchor = ui::kTopLeft, .z = 2, .tag = kExitTag},
                     [this](int tag) { exitButtonTouched(tag); });
    exitLabel_ = addLabel(text("pubscene_005"), {.at = {664, 330}, .size = 17, .z = 3});
    levelHint_ = addHint("", {660, 430});
    honorHint_ = addHint("", {660, 405});
    goldHint_ = addHint("", {660, 430});
    hiredText_ = addLabel(text("pubscene_014"), {.at = {670, 400}, .size = 17, .z = 2});
    nodes::show(hiredText_, false);
    for (ButtonSet::Button* button : {hire_, exit_}) {
        nodes::show(button, false);
    }
    nodes::show(hireLabel_, false);
    nodes::show(exitLabel_, false);
}

// Null when the selection is outside the list, as with an empty one, so callers must test it. The
// pointer leads into list_.entries and holds only while that vector is unchanged.
const rules::PubMercenarInfo* PubRootLayer::selectedEntry() const {
    const int index = list_.selected;
    return index >= 0 && index < static_cast<int>(list_.entries.size()) ? &list_.entries[static_cast<size_t>(index)]
                                                                        : nullptr;
}

// The order matters: refreshMercenaryIcon() hides the frames of all slots, and
// refreshMercenaryInfo() then shows the chosen one's. The integer division rounds down to the
// page's first entry; with 6 to a page, selection 8 gives 8 / 6 * 6 = 6.
void PubRootLayer::refresh() {
    refreshMercenaryIcon(list_.selected / rules::kPubPageSize * rules::kPubPageSize);
    refreshMercenaryInfo();
    refreshEmployButtonState();
    refreshPrevNextButton();
}

// Counts whole pages only, so it relies on the list being filled up to a full page: 12 entries at
// 6 to a page make 2 pages, and next shows on page 0 but not on page 1.
void PubRootLayer::refreshPrevNextButton() {
    const int pages = static_cast<int>(list_.entries.size()) / rules::kPubPageSize;
    const int page = list_.selected / rules::kPubPageSize;
    nodes::show(buttons_.find(kPrevTag), page > 0);
    nodes::show(buttons_.find(kNextTag), page + 1 < pages);
}

// The argument must be the index of a page's first entry. Every slot is cleared before filling, so
// nothing of the page before remains; with an index outside the list only the empty backs stay.
void PubRootLayer::refreshMercenaryIcon(int first) {
    nodes::show(gradePlate_, false);
    nodes::show(gradePlateLabel_, false);
    for (Slot& slot : slots_) {
        nodes::show(slot.back, true);
        for (eng::Node* node : {static_cast<eng::Node*>(slot.newBadge), static_cast<eng::Node*>(slot.frame),
                                static_cast<eng::Node*>(slot.levelBadge), static_cast<eng::Node*>(slot.level)}) {
            nodes::show(node, false);
        }
        nodes::show(slot.icon, false);
        // -1 marks a slot with no selectable entry, which mercenaryIconSelect() turns away;
        // fillers keep it.
        slot.index = -1;
    }
    const auto count = static_cast<int>(list_.entries.size());
    if (first < 0 || first >= count) {
        return;
    }
    // The page's first entry speaks for the whole page: its grade, or the closed text when it is
    // hidden or locked, goes on the plate.
    const rules::PubMercenarInfo& head = list_.entries[static_cast<size_t>(first)];
    if (gradePlateLabel_) {
        const bool closed = head.hidden || head.locked;
        gradePlateLabel_->setString(closed ? text("pubscene_011")
                                           : support::formatText(text("pubscene_012"), head.degree));
        gradePlateLabel_->setColor(closed ? kGreen : kGold);
    }
    nodes::show(gradePlate_, true);
    nodes::show(gradePlateLabel_, true);
    for (int i = 0; i < rules::kPubPageSize && first + i < count; ++i) {
        Slot& slot = slots_[static_cast<size_t>(i)];
        const rules::PubMercenarInfo& entry = list_.entries[static_cast<size_t>(first + i)];
        eng::Sprite* icon = slot.icon ? slot.icon->sprite() : nullptr;
        if (icon == nullptr) {
            continue;
        }
        // The icon sprites are reused from page to page, so the colour has to be set back too, or
        // a filler could keep the dimming of a mercenary never hired.
        if (entry.isFiller()) {
            icon->setTexture(std::string_view("Game/pirate_invation_icon.png"));
            icon->setColor(eng::Color3B::kWhite);
        } else {
            icon->setTexture(std::string_view(entry.iconImage));
            slot.index = first + i;
            if (entry.ownership != rules::Ownership::Never) {
                icon->setColor(eng::Color3B::kWhite);
                nodes::show(slot.levelBadge, true);
                if (slot.level) {
                    slot.level->setString(support::formatText("%d", entry.level));
                }
                nodes::show(slot.level, true);
            } else {
                icon->setColor(kDimmed);
                nodes::show(slot.newBadge, entry.isNew);
            }
        }
        nodes::show(slot.icon, true);
    }
}

void PubRootLayer::refreshMercenaryInfo() {
    const rules::PubMercenarInfo* entry = selectedEntry();
    if (entry == nullptr) {
        nodes::show(emptyText_, true);
        return;
    }
    nodes::show(emptyText_, false);
    for (Slot& slot : slots_) {
        nodes::show(slot.icon, true);
    }
    // Position within the page: with 6 to a page, selection 8 marks slot 8 % 6 = 2.
    nodes::show(slots_[static_cast<size_t>(list_.selected % rules::kPubPageSize)].frame, true);
    if (gradeTitle_) {
        gradeTitle_->setString(support::formatText(text("pubscene_004"), entry->degree));
    }
    if (nameLine_) {
        nameLine_->setString(support::formatText(text("common_021"), entry->level, entry->name));
    }
    // A job outside the table gives an empty text instead of reading past kJobTexts.
    const std::string job = entry->job >= 0 && entry->job < static_cast<int>(kJobTexts.size())
                                ? text(kJobTexts[static_cast<size_t>(entry->job)])
                                : std::string();
    const std::array<std::string, 6> values{support::formatText("%d", entry->power),
                                            support::formatText("%d", entry->magic),
                                            support::formatText("%d", entry->special),
                                            support::formatText("%d", entry->hp),
                                            job,
                                            entry->skillName};
    for (size_t k = 0; k < values.size(); ++k) {
        nodes::show(headings_[k], true);
        if (values_[k]) {
            values_[k]->setString(values[k]);
        }
    }
    if (skillDescription_) {
        skillDescription_->setString(entry->skillDescription);
    }
    // A dismissed mercenary does not count as owned here, so its price is shown as well.
    const bool owned = entry->ownership == rules::Ownership::Owned;
    for (eng::Node* node : {static_cast<eng::Node*>(priceBox_), goldIcon_, static_cast<eng::Node*>(priceLabel_)}) {
        nodes::show(node, !owned);
    }
    if (!owned && priceLabel_) {
        const auto price = static_cast<int>(rules::hirePrice(*entry, *ex_pTemplateData));
        priceLabel_->setString(getStr10thousandLabel(price, text("common_008"), "%d"));
    }
    showLargeImage();
}

// The old picture is taken down first, so a second call for the same selection leaves one picture,
// not two. mercenaryIconSelect() relies on this: it gets here through refresh() and again from its
// delayed action. No entry, or a filler, leaves the place empty.
void PubRootLayer::showLargeImage() {
    const rules::PubMercenarInfo* entry = selectedEntry();
    if (large_) {
        large_->removeFromParent();
        large_ = nullptr;
    }

    if (entry == nullptr || entry->isFiller()) {
        return;
    }
    if (eng::Sprite* sprite = addSprite(entry->largeImage, {.at = {400, 385}, .anchor = ui::kBottom, .z = 1})) {
        large_ = sprite;
        XBaseEffectBreath::startCharacterBreathingWithScale(*sprite, 1);
    }
    if (stars_) {
        stars_->setHonorDegree(entry->degree);
        stars_->setVisible(true);
    }
}

// The hints and buttons are hidden first, then the one block that rules::hireState() reports
// decides what appears. With no entry selected the player gets the exit button in place of the
// hire button.
void PubRootLayer::refreshEmployButtonState() {
    for (eng::Node* node : {static_cast<eng::Node*>(hireLabel_), static_cast<eng::Node*>(exitLabel_),
                            static_cast<eng::Node*>(levelHint_), static_cast<eng::Node*>(honorHint_),
                            static_cast<eng::Node*>(goldHint_), static_cast<eng::Node*>(hiredText_)}) {
        nodes::show(node, false);
    }
    for (ButtonSet::Button* button : {buttons_.find(kHonorTag), hire_, exit_}) {
        nodes::show(button, false);
    }
    const rules::PubMercenarInfo* entry = selectedEntry();
    if (entry == nullptr) {
        nodes::show(exit_, true);
        nodes::show(exitLabel_, true);
        return;
    }
    const rules::HireState state = rules::hireState(*ex_pUserGameInfo, *ex_pTemplateData, *entry);
    // The parameter named text hides the text() lookup inside the lambda, so callers pass finished
    // strings.
    const auto show = [](eng::Label* label, const std::string& text) {
        if (label) {
            label->setString(text);
            label->setVisible(true);
        }
    };
    switch (state.block) {
        case rules::HireBlock::Honor:
            show(honorHint_, support::formatText(text("pubscene_006"), state.missing));
            nodes::show(buttons_.find(kHonorTag),
                        ex_pUserGameInfo->ui.ofn >= ex_pTemplateData->functionOpen().pub_help);
            break;
        case rules::HireBlock::Gold:
            show(goldHint_, support::formatText(text("pubscene_007"), state.missing));
            break;
        case rules::HireBlock::Level:
            show(levelHint_, support::formatText(text("pubscene_015"), state.missing));
            break;
        case rules::HireBlock::AlreadyOwned:
            nodes::show(hiredText_, true);
            break;
        case rules::HireBlock::None:
            nodes::show(hire_, true);
            show(hireLabel_, text(entry->ownership == rules::Ownership::Dismissed ? "pubscene_013" : "common_036"));
            break;
    }
}

bool PubRootLayer::tutorialTargets(std::string_view name) const {
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    return step != nullptr && step->eventcode == name;
}

// Without hero 21 in the list the selection stays as it was, but the screen is still redrawn, so
// callers can count on a refresh.
void PubRootLayer::selectHero21() {
    for (size_t i = 0; i < list_.entries.size(); ++i) {
        if (list_.entries[i].heroNo == kHireHeroNo) {
            list_.selected = static_cast<int>(i);
            break;
        }
    }
    refresh();
}

// The index is the touched slot's, -1 where it holds no mercenary. Such a touch, or one on the
// entry already selected, is dropped before the gate is shut.
void PubRootLayer::mercenaryIconSelect(int index) {
    if (!IsTouchEnable() || index < 0 || index == list_.selected || index >= static_cast<int>(list_.entries.size()) ||
        list_.entries[static_cast<size_t>(index)].isFiller()) {
        return;
    }
    setPlayEffect("basic_button", false);
    list_.selected = index;
    // The large picture is placed again a frame later, and until then the screen takes no touch.
    imageChanging_ = true;
    refresh();
    // The gate shut above opens only in this action, so the callback must keep clearing
    // imageChanging_; otherwise touches would stay shut out after the first choice.
    runAction(eng::Sequence::create({eng::DelayTime::create(0), eng::CallFunc::create([this] {
                                         showLargeImage();
                                         imageChanging_ = false;
                                     })}));
}

// Paging is held back while the tutorial asks for the hire, so the page with its hero stays in
// view.
void PubRootLayer::prevButtonTouched(int) {
    if (tutorialTargets("PUB_HIRE_BUTTON")) {
        return;
    }
    setPlayEffect("basic_button", false);
    // Goes to the first entry of the page before; the first page has none and keeps its selection.
    // With 6 to a page, selection 13 gives (13 - 6) / 6 * 6 = 6.
    if (list_.selected > rules::kPubPageSize - 1) {
        list_.selected = (list_.selected - rules::kPubPageSize) / rules::kPubPageSize * rules::kPubPageSize;
    }
    refresh();
}

void PubRootLayer::nextButtonTouched(int) {
    if (tutorialTargets("PUB_HIRE_BUTTON")) {
        return;
    }
    setPlayEffect("basic_button", false);
    if (list_.selected < static_cast<int>(list_.entries.size())) {
        // Goes to the first entry of the next page: with 6 to a page, selection 8 gives (8 + 6) /
        // 6 * 6 = 12. Past the end the limit below takes over, 11 for 12 entries, and an empty
        // list ends at -1, which selectedEntry() answers with null.
        list_.selected = (list_.selected + rules::kPubPageSize) / rules::kPubPageSize * rules::kPubPageSize;
    }
    // The last page's next button is hidden, so the selection stays on the list.
    list_.selected = std::min(list_.selected, static_cast<int>(list_.entries.size()) - 1);
    refresh();
}

// The kind is captured by value and comes back with the answer, so messageClosed() needs no stored
// state to know which message was answered.
void PubRootLayer::showMessage(MessageKind kind, const std::string& message, const std::string& button,
                               const std::string& button2) {
    messages().show({.text = message, .button = button, .button2 = button2},
                    [this, kind](Messages::Answer answer) { messageClosed(kind, answer); });
}

// Checks in turn the entry and the touch gate, the room for another hero, and the gold. A full
// roster is therefore reported before a lack of gold, and no request leaves here; that waits for
// the confirmation.
void PubRootLayer::employButtonTouched(int) {
    const rules::PubMercenarInfo* entry = selectedEntry();
    if (entry == nullptr || !IsTouchEnable()) {
        return;
    }
    if (rules::heroCapReached(*ex_pUserGameInfo)) {
        showMessage(MessageKind::HeroCap, text("pubscene_008"), text("common_141"), text("common_000"));
        return;
    }
    const int64_t price = rules::hirePrice(*entry, *ex_pTemplateData);
    if (ex_pUserGameInfo->ui.gd < price) {
        // The prompt gets the missing amount, not the price: with 3200 gold and a price of 5000 it
        // is 1800.
        prompts::showGoldShortage(*this, price - ex_pUserGameInfo->ui.gd);
        return;
    }
    showMessage(MessageKind::HireConfirm, support::formatText(text("pubscene_009"), price), text("common_036"));
}

void PubRootLayer::messageClosed(MessageKind kind, Messages::Answer answer) {
    switch (kind) {
        case MessageKind::HeroCap:
            if (answer == Messages::Answer::Confirmed) {
                openScene(scenes::Formation{});
            }
            break;
        case MessageKind::HireConfirm:
            if (answer == Messages::Answer::Confirmed) {
                if (const rules::PubMercenarInfo* entry = selectedEntry()) {
                    // The price is kept when the request goes out, as applyHire() charges this
                    // figure later without working it out again.
                    hirePrice_ = rules::hirePrice(*entry, *ex_pTemplateData);
                    requestHireHero(entry->heroNo);
                }
            }
            break;
        case MessageKind::Hired:
            // An answer other than Displaced rebuilds the scene, so the list is made anew from the
            // player's changed state with the same selection passed in.
            if (answer != Messages::Answer::Displaced) {
                replaceScene(scene(scenes::Pub{.mercenary = list_.selected}), 0.0f);
            }
            break;
        case MessageKind::GoldLack:
            break;
    }
}

void PubRootLayer::requestHireHero(int heroNo) {
    // Set before post(), so a second touch cannot send another hire while the first is out.
    // onHttpRequestCompleted() clears it.
    requestPending_ = true;
    setBusy(true);
    post(kHireRequestTag, HeroNetwork().getRequestHireHero(heroNo));
}

void PubRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    if (!response) {
        return;
    }
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& answer) {
        if (answer.request().tag == kHireRequestTag) {
            applyHire(answer);
        }
    });
    // A resent request still has its answer to come, and an ignored answer does not end the hire,
    // so both leave the gate shut and the busy state on. Other outcomes, failures among them, give
    // the screen back.
    if (outcome != AnswerOutcome::Resent && outcome != AnswerOutcome::Ignored) {
        requestPending_ = false;
        setBusy(false);
    }
}

void PubRootLayer::applyHire(const HttpResponsePacket& answer) {
    HeroNetwork network;
    // The packet has to be processed first, as getHiredHero() reads what it left behind. Without a
    // hero nothing is charged and no message appears.
    network.resposeDataPacketProcess(answer.json());
    const std::optional<xOwnHero>& hired = network.getHiredHero();
    if (!hired) {
        return;
    }
    // The player's state changes before the gold label is redrawn, which would otherwise show the
    // sum from before the hire.
    rules::applyHire(*ex_pUserGameInfo, *hired, hirePrice_);
    if (status_) {
        status_->setLabelGold();
    }
    tutorial_->tutorialEventProcess("PUB_HIRE_BUTTON");
    showMessage(MessageKind::Hired, text("pubscene_010"), text("common_000"));
}

// Does the part of the start that initPrevLoadData() put off: the first refresh and the tutorial's
// rotation. The light's pulse, one second growing and one shrinking, starts only here.
void PubRootLayer::closeCutIn() {
    cutInShowing_ = false;
    if (cutIn_) {
        cutIn_->removeFromParent();
    }
    if (light_) {
        light_->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::ScaleTo::create(1.0, ui::nodeScale(1.5f)), eng::ScaleTo::create(1.0, ui::nodeScale(0.5f))})));
    }
    refresh();
    tutorial_->setRotationVisible(true);
    // With no one on offer, or hero 21 owned already, the player could not complete this step by
    // hiring, so it is passed here. The rotation is asked for afterwards, as passing the step may
    // change it.
    if (tutorialTargets("PUB_HIRE_BUTTON") && (list_.entries.empty() || ex_pUserGameInfo->IsOwnHero(kHireHeroNo))) {
        tutorial_->tutorialEventProcess("PUB_HIRE_BUTTON");
    }
    if (tutorial_->getRotationVisible()) {
        selectHero21();
    }
}

bool PubRootLayer::onTouchBegan(const eng::Touch& touch) {
    // The touch is claimed whole, so that its end arrives in onTouchEnded(), which closes the
    // cut-in.
    if (cutInShowing_) {
        return true;
    }
    return XBaseLayer::onTouchBegan(touch);
}

void PubRootLayer::onTouchEnded(const eng::Touch& touch) {
    if (cutInShowing_) {
        // Returning after this keeps the touch that closes the cut-in from also acting on the
        // screen beneath.
        closeCutIn();
        return;
    }
    XBaseLayer::onTouchEnded(touch);
}

// Goes to the village directly, whereas closeButtonTouched() leaves through sceneReplace(). Both
// set the flag, so the next entry opens with the cut-in.
void PubRootLayer::exitButtonTouched(int) {
    if (!IsTouchEnable()) {
        return;
    }
    PUB_CUTIN_WILL_SHOW = true;
    openScene(scenes::Village{.fromScene = sceneNumber(Scene::Pub), .questNo = 0, .openOptions = false});
}

void PubRootLayer::closeButtonTouched(int tag) {
    if (!IsTouchEnable() || cutInShowing_) {
        return;
    }
    (void)tag;
    tutorial_->tutorialEventProcess("CLOSE_BUTTON");
    PUB_CUTIN_WILL_SHOW = true;
    sceneReplace();
}

void PubRootLayer::helpButtonTouched(int) {
    if (IsTouchEnable() && !cutInShowing_) {
        help_.open(sceneNumber(Scene::Pub), {}, kHelpZ);
    }
}

void PubRootLayer::pubHonorHelpButtonTouched(int) {
    if (!IsTouchEnable()) {
        return;
    }
    // Unlike the gates in the constructor, this one follows no condition there: it is shut by
    // hand, so the popup's closing has to open it again.
    gates_.close(InputGate::Window);
    honorPopup_->createPopPubHonorHelpPopup();
}

bool PubRootLayer::isHonorPopupOpen() const {
    return honorPopup_ && honorPopup_->isOpen();
}

// The number is the result code of the popup's picture button. One outside 0 to 3 is dropped
// before pushReturn(), so it leaves no return entry behind. Convoys and plunder share the default
// case and the same scene.
void PubRootLayer::honorPlaceTouched(int place) {
    if (place < PubHonorHelpPopup::kArena || place > PubHonorHelpPopup::kPlunder) {
        return;
    }
    // The opened screen comes back to the pub through the back stack.
    pushReturn(scenes::Pub{});
    switch (place) {
        case PubHonorHelpPopup::kArena:
            openScene(scenes::Stadium{.fromScene = sceneNumber(Scene::Pub)});
            break;
        case PubHonorHelpPopup::kBlessing:
            openScene(scenes::Event{});
            break;
        default:
            openScene(scenes::Plunder{});
            break;
    }
    honorPopup_->close();
}

void PubRootLayer::characterInfoTouched(eng::Node*, int tag) {
    if (!isSceneMoveEnable()) {
        return;
    }
    statusFrameTouched(tag);
}

// The energy count is started anew after the time spent in the background; without a status frame
// there is nothing to do.
void PubRootLayer::onEnterForeground() {
    if (status_) {
        status_->resetLabelEnergyRechangeTimeDelay(0.1f);
    }
}
