#include "hero/EmblemRootLayer.h"

#include <algorithm>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/widgets/StandingPictures.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hero/HeroScrollView.h"
#include "hero/HeroStrip.h"
#include "hero/HeroTextPanel.h"
#include "support/TextFormat.h"

namespace {

constexpr std::array<eng::Vec2, 4> kSlotAt{{{207, 158}, {464, 158}, {207, 333}, {464, 333}}};
constexpr std::array<eng::Vec2, 4> kMarkAt{{{225, 184}, {483, 184}, {224, 359}, {482, 359}}};
constexpr std::array<eng::Vec2, 4> kBonusAt{{{203, 214}, {464, 214}, {201, 390}, {462, 390}}};
constexpr std::array<std::array<eng::Vec2, 5>, 4> kPieceAt{{
    {{{190, 135}, {224, 136}, {234, 167}, {207, 186}, {180, 168}}},
    {{{448, 135}, {482, 136}, {492, 168}, {465.5f, 186}, {438, 168}}},
    {{{190, 310}, {223, 310}, {233, 342}, {207, 361}, {180, 342}}},
    {{{447, 310}, {481, 310}, {490, 342}, {464, 361}, {437, 342}}},
}};
constexpr eng::Vec2 kButtonAt{595, 378};
constexpr TextStack kTextStack{.view = {220, 236}, .topGap = 2};
// The panel's texts: the emblem's bonus, then its description.
constexpr size_t kStat = 0;
constexpr size_t kDetail = 1;
// The texts stop short of the right tab's open button, which stands over the box's right edge.
constexpr float kTextWidth = 176;
constexpr eng::Vec2 kHeroFeet{334, 345};
constexpr eng::Color3B kGreen{80, 180, 50};
constexpr eng::Color3B kBlue{0, 170, 250};
constexpr eng::Color3B kGold{240, 200, 0};
constexpr double kPieceFadeSeconds = 0.35;
constexpr std::string_view kUpgradeEvent = "HERO_EMBLEM_UPGRADE_BUTTON";

const xTemplateData& store() {
    return *ex_pTemplateData;
}

}  // namespace

eng::RefPtr<eng::Scene> EmblemRootLayer::scene(const scenes::Emblem& args) {
    eng::RefPtr<EmblemRootLayer> layer = eng::makeRef<EmblemRootLayer>();
    return layer->initLoadData(args) ? sceneWith(layer) : nullptr;
}

bool EmblemRootLayer::initLoadData(const scenes::Emblem& args) {
    if (!initFrame(args.heroNo)) {
        return false;
    }
    selectedSlot_ = std::max(rules::emblemSlotOfKind(args.emblemKind), 0);
    for (int i = 0; i < heroCount(); ++i) {
        infos_.push_back(emblemCharacterInfo(*ex_pUserGameInfo, store(), *ex_pLanguageDic, i));
    }
    buildScreen(args.slideIn);
    applyTutorialStep();
    finishFrame();
    addBackKeyCloser([this] {
        if (!popup_) {
            return false;
        }
        eng::RefPtr<EmblemMakeRootLayer> open = popup_;
        open->closeButtonTouched(RecipePopupLayer::kBackKeyTag);
        return true;
    });
    // Back from a material search: the popup opens again, if the scroll is still in the bag.
    if (args.openUpgrade && slotInfo(selectedSlot_).scroll.state == rules::EmblemScrollState::InBag) {
        visibleMakePopUp(selectedSlot_);
    }
    return true;
}

void EmblemRootLayer::buildScreen(bool slideIn) {
    addSprite("Common/common_background_3.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addSprite("Hero/soul_back.png", {.at = {149, 56}, .anchor = ui::kTopLeft});
    for (size_t i = 0; i < ex_pUserGameInfo->ownHeroes.size(); ++i) {
        const HeroTemplate* row = store().getHeroTemplate(ex_pUserGameInfo->ownHeroes[i].hn);
        eng::Sprite* image = row ? addStandingHero(*this, row->imgpath3, kHeroFeet, 1.0f, 1) : nullptr;
        nodes::show(image, static_cast<int>(i) == selectedHeroIndex());
        heroImages_.push_back(image);
    }
    addSprite("Hero/inventory_shadow.png", {.at = {196, 300}, .anchor = ui::kTopLeft});
    buildFrame(true);

    topFrame_ = eng::Node::create();
    addChild(topFrame_, 2);
    eng::Sprite* window =
        ui::addSprite(*topFrame_, "Common/common_top_window.png", {.at = {8, 0}, .anchor = ui::kTopLeft});
    name_ = ui::addLabel(*topFrame_, "", {.at = {21, 58}, .size = 16, .anchor = ui::kTopLeft, .box = {107, 23}});
    job_ = ui::addLabel(*topFrame_, "",
                        {.at = {21, 79}, .size = 13, .anchor = ui::kTopLeft, .box = {107, 15}, .color = kGold});
    enterFrames(topFrame_.get(), window ? window->contentSize().height : 100, nullptr, 0, slideIn, false);
    addSprite("Common/common_center_button.png", {.at = {344, 0}, .anchor = ui::kTopLeft, .z = 2});
    emblemEmblemInit();
    buildRightSide();
    for (int i = 0; i < heroCount(); ++i) {
        showHero(i, false);
    }
    showHero(selectedHeroIndex(), true);
}

void EmblemRootLayer::emblemEmblemInit() {
    constexpr const char* kLight = "Hero/emblem_emblem_light.png";
    const eng::RefPtr<eng::Sprite> emblems = eng::Sprite::create("Hero/emblem_emblem_emblem.png");
    const eng::RefPtr<eng::Sprite> light = eng::Sprite::create(kLight);
    for (int slot = 0; slot < rules::kEmblemSlots; ++slot) {
        const auto s = static_cast<size_t>(slot);
        buttons_.add("Hero/emblem_emblem_back.png",
                     {.at = kSlotAt[s], .z = 2, .tag = kEmblemTagBase + slot, .looks = 1, .sound = ""},
                     [this](int tag) { emblemEmblemTouched(tag); });
        if (emblems) {
            const eng::Size size = emblems->contentSize();
            const float quarter = size.width / 4;
            addSprite("Hero/emblem_emblem_emblem.png",
                      eng::Rect{quarter * static_cast<float>(slot), 0, quarter, size.height},
                      {.at = kSlotAt[s], .z = 2});
        }
    }
    // Every hero's own pieces, shown for the selected hero only.
    for (const EmblemCharacterInfo& info : infos_) {
        HeroNodes& hero = nodes_.emplace_back();
        for (int slot = 0; slot < rules::kEmblemSlots; ++slot) {
            const auto s = static_cast<size_t>(slot);
            const EmblemSlotInfo& emblem = info.slots[s];
            SlotNodes& nodes = hero[s];
            nodes.frame = addSprite("Hero/soul_soul_select.png", {.at = kSlotAt[s], .z = 3});
            nodes.mark = addSprite("Hero/hero_upgrade_icon.png", {.at = kMarkAt[s], .z = 5, .scale = 0.7f});
            nodes.bonus = addLabel(support::formatText("+%d", emblem.bonus), {.at = kBonusAt[s], .size = 17, .z = 5});
            if (!light) {
                continue;
            }
            const eng::Size size = light->contentSize();
            const float frameWidth = size.width / 10;
            const int frame = std::clamp((emblem.level - 1) / 5, 0, 9);
            for (int k = 0; k < kPieces; ++k) {
                eng::Sprite* piece =
                    addSprite(kLight, eng::Rect{frameWidth * static_cast<float>(frame), 0, frameWidth, size.height},
                              {.at = kPieceAt[s][static_cast<size_t>(k)], .z = 3});
                if (piece != nullptr) {
                    piece->setRotation(72.0f * static_cast<float>(k));
                }
                nodes.pieces[static_cast<size_t>(k)] = piece;
            }
        }
    }
}

void EmblemRootLayer::buildRightSide() {
    const HeroTextPanel panel = addTextPanel(kTextStack.view, kTextWidth, texts_);
    title_ = panel.title;
    textBox_ = panel.view;
    texts_[kStat]->setColor(kGreen);
    texts_[kDetail]->setColor(kBlue);

    ButtonSet::Button* upgrade = buttons_.add(
        "Common/common_button.png", {.at = kButtonAt, .anchor = ui::kTopLeft, .z = 3, .tag = kUpgradeTag, .sound = ""},
        [this](int tag) { upgradeButtonTouched(tag); });
    buttons_.add("Common/common_button.png",
                 {.at = kButtonAt, .anchor = ui::kTopLeft, .z = 3, .tag = kShopTag, .sound = ""},
                 [this](int tag) { shopButtonTouched(tag); });
    const eng::Vec2 centre = upgrade ? getDesignPoint(getSpriteCenterPos(upgrade->sprite())) : eng::Vec2{661, 408};
    actionLabel_ = addLabel("", {.at = centre, .size = 16, .z = 5});
    info_ = addLabel("", {.at = centre, .size = 16, .box = {200, 0}, .z = 5});
    upgradeIcon_ = addSprite("Hero/hero_upgrade_icon.png", {.at = {588, 390}, .anchor = ui::kTopLeft, .z = 4});
}

const EmblemSlotInfo& EmblemRootLayer::slotInfo(int slot) const {
    return infos_[static_cast<size_t>(selectedHeroIndex())].slots[static_cast<size_t>(slot)];
}

void EmblemRootLayer::showHero(int heroIndex, bool shown) {
    const EmblemCharacterInfo& info = infos_[static_cast<size_t>(heroIndex)];
    const HeroNodes& hero = nodes_[static_cast<size_t>(heroIndex)];
    for (int slot = 0; slot < rules::kEmblemSlots; ++slot) {
        const auto s = static_cast<size_t>(slot);
        const EmblemSlotInfo& emblem = info.slots[s];
        const SlotNodes& nodes = hero[s];
        const int lit = emblem.level <= 0 ? 0 : (emblem.level - 1) % kPieces + 1;
        for (int k = 0; k < kPieces; ++k) {
            nodes::show(nodes.pieces[static_cast<size_t>(k)], shown && k < lit);
        }
        nodes::show(nodes.mark, shown && emblem.scroll.state == rules::EmblemScrollState::InBag);
        nodes::show(nodes.bonus, shown);
        nodes::show(nodes.frame, shown && slot == selectedSlot_);
    }
    if (!shown) {
        title_->setString("");
        texts_[kStat]->setString("");
        texts_[kDetail]->setString("");
        return;
    }
    name_->setString(info.name);
    job_->setString(info.job);
    setRightScrollLayerReset();
}

void EmblemRootLayer::setRightScrollLayerReset() {
    const EmblemSlotInfo& emblem = slotInfo(selectedSlot_);
    title_->setString(emblem.title);
    texts_[kStat]->setString(emblem.stat);
    texts_[kDetail]->setString(emblem.detail);
    stackTexts(*textBox_, kTextStack, texts_);
    setRightBottomButtonType(emblem.scroll.state);
}

void EmblemRootLayer::setRightBottomButtonType(rules::EmblemScrollState state) {
    const EmblemSlotInfo& emblem = slotInfo(selectedSlot_);
    const bool atTop = emblem.level >= store().setting().maxemblemlevel;
    const bool upgrade = state == rules::EmblemScrollState::InBag;
    const bool shop = state == rules::EmblemScrollState::InMarket && !atTop;
    nodes::show(buttons_.find(kUpgradeTag), upgrade);
    nodes::show(upgradeIcon_, upgrade && !atTop);
    nodes::show(buttons_.find(kShopTag), shop);
    actionLabel_->setString(upgrade && !atTop ? text("common_108") : shop ? text("emblemscene_000") : "");
    if (atTop) {
        info_->setString(text(EMBLEM_MAX_UPGRADE_TEXT[static_cast<size_t>(selectedSlot_)]));
    } else if (state == rules::EmblemScrollState::Nowhere) {
        info_->setString(support::formatText(text("emblemscene_001"), rules::neededScrollGrade(store(), emblem.level)));
    } else {
        info_->setString("");
    }
}

bool EmblemRootLayer::tutorialStepIsUpgrade() {
    const TutorialTemplate* step = XBaseTutorialUI::currentRow();
    return step != nullptr && step->eventcode == kUpgradeEvent;
}

void EmblemRootLayer::applyTutorialStep() {
    if (!tutorialStepIsUpgrade() || infos_.empty()) {
        return;
    }
    // Without a power scroll to use, the tutorial goes on to its close step.
    if (slotInfo(0).scroll.state != rules::EmblemScrollState::InBag) {
        const int close = store().getTutorialCloseButtonOrder(XBaseTutorialUI::currentGroup());
        if (close != -1) {
            XBaseTutorialUI::setCurrentStep(close);
        }
    }
}

bool EmblemRootLayer::stripLockedByTutorial() const {
    // The strip waits only while the upgrade step has the power scroll to use on the selected hero.
    return tutorialStepIsUpgrade() && !infos_.empty() && slotInfo(0).scroll.state == rules::EmblemScrollState::InBag;
}

void EmblemRootLayer::addTutorialAnchors(XBaseTutorialUI& tutorial) {
    if (const ButtonSet::Button* close = buttons_.find(2)) {
        tutorial.addTutorialObject("CLOSE_BUTTON", *close->sprite());
    }
    if (const ButtonSet::Button* upgrade = buttons_.find(kUpgradeTag)) {
        tutorial.addTutorialObject(kUpgradeEvent, *upgrade->sprite());
    }
}

void EmblemRootLayer::emblemEmblemTouched(int tag) {
    if (!isSceneMoveEnable() || tutorialStepIsUpgrade()) {
        return;
    }
    setPlayEffect("basic_button");
    const int slot = tag - kEmblemTagBase;
    if (slot == selectedSlot_ || slot < 0 || slot >= rules::kEmblemSlots) {
        return;
    }
    selectedSlot_ = slot;
    const HeroNodes& hero = nodes_[static_cast<size_t>(selectedHeroIndex())];
    for (int k = 0; k < rules::kEmblemSlots; ++k) {
        nodes::show(hero[static_cast<size_t>(k)].frame, k == slot);
    }
    setRightScrollLayerReset();
}

void EmblemRootLayer::heroChanged(int oldIndex) {
    nodes::show(heroImages_[static_cast<size_t>(oldIndex)], false);
    nodes::show(heroImages_[static_cast<size_t>(selectedHeroIndex())], true);
    showHero(oldIndex, false);
    selectedSlot_ = 0;
    showHero(selectedHeroIndex(), true);
}

void EmblemRootLayer::upgradeButtonTouched(int /*tag*/) {
    if (!isSceneMoveEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    tutorialEvent(kUpgradeEvent);
    strip()->setTouchDispatch(false);
    visibleMakePopUp(selectedSlot_);
}

void EmblemRootLayer::visibleMakePopUp(int slot) {
    const xOwnHero* hero = selectedHero();
    const EmblemSlotInfo& emblem = slotInfo(slot);
    if (hero == nullptr || popup_) {
        return;
    }
    popup_ = EmblemMakeRootLayer::create(this, hero->hn, rules::kEmblemSlotKinds[static_cast<size_t>(slot)],
                                         emblem.scroll.itemNo, emblem.scroll.ownItemNo);
    if (!popup_) {
        return;
    }
    if (tutorial()) {
        tutorial()->setRotationVisible(false);
    }
    upgradePopupOpen_ = true;
    gates_.close(InputGate::Window);
    addChild(popup_, 100);
}

void EmblemRootLayer::endClosePop(eng::Node* /*layer*/, const PopupResult& result) {
    if (popup_) {
        popup_->removeFromParent();
        popup_ = nullptr;
    }
    if (tutorial()) {
        tutorial()->changeRotatinParentsNode(this);
    }
    if (result.code != EmblemMakeRootLayer::kUpgraded) {
        upgradePopupOpen_ = false;
        gates_.open(InputGate::Window);
        return;
    }
    // The popup raised the level already; the tab plays the new piece from the level it shows, then builds
    // itself again. It takes no touches meanwhile.
    playUpgradedPiece();
}

void EmblemRootLayer::playUpgradedPiece() {
    const EmblemSlotInfo& emblem = slotInfo(selectedSlot_);
    SlotNodes& nodes = nodes_[static_cast<size_t>(selectedHeroIndex())][static_cast<size_t>(selectedSlot_)];
    const int32_t level = emblem.level;
    const int lit = level <= 0 ? 0 : (level - 1) % kPieces + 1;
    const auto then = [this] { return eng::CallFunc::create([this] { endClosePopEmblemActionEnd(); }); };
    if (lit < kPieces) {
        eng::Sprite* piece = nodes.pieces[static_cast<size_t>(lit)];
        if (piece == nullptr) {
            endClosePopEmblemActionEnd();
            return;
        }
        piece->setOpacity(0);
        piece->setVisible(true);
        piece->runAction(eng::Sequence::create({eng::FadeIn::create(kPieceFadeSeconds), then()}));
        return;
    }
    for (eng::Sprite* piece : nodes.pieces) {
        if (piece != nullptr) {
            piece->runAction(eng::FadeOut::create(kPieceFadeSeconds));
        }
    }
    constexpr const char* kLight = "Hero/emblem_emblem_light.png";
    const eng::RefPtr<eng::Sprite> light = eng::Sprite::create(kLight);
    eng::Sprite* next = nullptr;
    if (light) {
        const float frameWidth = light->contentSize().width / 10;
        const int frame = std::clamp((level - 1) / 5 + 1, 0, 9);
        next = addSprite(kLight,
                         eng::Rect{frameWidth * static_cast<float>(frame), 0, frameWidth, light->contentSize().height},
                         {.at = kPieceAt[static_cast<size_t>(selectedSlot_)][0], .z = 3});
    }
    if (next == nullptr) {
        endClosePopEmblemActionEnd();
        return;
    }
    next->setOpacity(0);
    next->runAction(eng::Sequence::create({eng::FadeIn::create(kPieceFadeSeconds), then()}));
}

void EmblemRootLayer::endClosePopEmblemActionEnd() {
    if (rebuildStarted_) {
        return;
    }
    rebuildStarted_ = true;
    const xOwnHero* hero = selectedHero();
    openScene(
        scenes::Emblem{
            .originScene = sceneNumber(Scene::Emblem), .heroNo = hero ? hero->hn : -1, .emblemKind = selectedKind()},
        0);
    upgradePopupOpen_ = false;
}

void EmblemRootLayer::shopButtonTouched(int /*tag*/) {
    if (!isSceneMoveEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    const int32_t grade = rules::neededScrollGrade(store(), slotInfo(selectedSlot_).level);
    leaveTo(scenes::Shop{.fromScene = sceneNumber(Scene::Emblem),
                         .pageKind = 0,
                         .preselect1 = -1,
                         .preselect2 = -1,
                         .flag = false,
                         .tab = rules::scrollOfGrade(store(), selectedKind(), grade)});
}

void EmblemRootLayer::pushReturnRecord() {
    const xOwnHero* hero = selectedHero();
    pushReturn(scenes::Emblem{.originScene = sceneNumber(Scene::Emblem),
                              .heroNo = hero ? hero->hn : -1,
                              .emblemKind = selectedKind(),
                              .slideIn = true});
}

void EmblemRootLayer::rebuildScreen() {
    const xOwnHero* hero = selectedHero();
    openScene(
        scenes::Emblem{
            .originScene = sceneNumber(Scene::Emblem), .heroNo = hero ? hero->hn : -1, .emblemKind = selectedKind()},
        0);
}
