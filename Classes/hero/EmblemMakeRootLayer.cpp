#include "hero/EmblemMakeRootLayer.h"

#include <algorithm>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseLayer.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/commands/ItemNetwork.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Vec2 kEmblemAt{226, 244};
constexpr std::array<eng::Vec2, 5> kPieceAt{{{209, 221}, {244, 221}, {254, 252}, {226, 272}, {200, 252}}};
constexpr eng::Color3B kComplete{80, 180, 50};
constexpr eng::Color3B kShort{0, 170, 250};
constexpr const char* kLight = "Hero/emblem_emblem_light.png";
constexpr const char* kUpgradeEvent = "HERO_EMBLEMMAKE_UPGRADE_BUTTON";
constexpr const char* kCloseEvent = "HERO_EMBLEMMAKE_CLOSE_BUTTON";
constexpr int kTutorialScene = 16;
constexpr double kPieceFadeSeconds = 0.35;
constexpr double kLightDelay = 0.4;

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

// The emblem picture's frame of a level: five levels to a frame, ten frames.
int frameOf(int32_t level) {
    return std::clamp((level - 1) / 5, 0, 9);
}

eng::Sprite* addLightFrame(eng::Node& parent, int frame, eng::Vec2 at, int z) {
    const eng::RefPtr<eng::Sprite> sheet = eng::Sprite::create(kLight);
    if (!sheet) {
        return nullptr;
    }
    const eng::Size size = sheet->contentSize();
    const float width = size.width / 10;
    return ui::addSprite(parent, kLight, eng::Rect{width * static_cast<float>(frame), 0, width, size.height},
                         {.at = at, .z = z});
}

}  // namespace

eng::RefPtr<EmblemMakeRootLayer> EmblemMakeRootLayer::create(XBasePopupDelegate* delegate, int heroNo, int emblemKind,
                                                             int scrollItemNo, int scrollOwnItemNo) {
    eng::RefPtr<EmblemMakeRootLayer> popup = eng::makeRef<EmblemMakeRootLayer>(delegate);
    return popup->init(heroNo, emblemKind, scrollItemNo, scrollOwnItemNo) ? popup : nullptr;
}

bool EmblemMakeRootLayer::init(int heroNo, int emblemKind, int scrollItemNo, int scrollOwnItemNo) {
    heroNo_ = heroNo;
    emblemKind_ = emblemKind;
    scrollItemNo_ = scrollItemNo;
    scrollOwnItemNo_ = scrollOwnItemNo;
    const xUserGameInfo& player = *ex_pUserGameInfo;
    const xOwnHero* hero = player.getOwnHeroAtHeroNo(heroNo);
    if (hero == nullptr || ex_pTemplateData->find<ItemTemplate>(scrollItemNo) == nullptr) {
        return false;
    }
    clearedNormal_ = player.ui.lcndn;
    const ItemTemplate* scroll = ex_pTemplateData->find<ItemTemplate>(scrollItemNo);
    level_ = rules::emblemLevel(*hero, scroll->itemtype);
    recipe_ = rules::viewRecipe(player, *ex_pTemplateData, rules::emblemRecipe(*ex_pTemplateData, scrollItemNo),
                                {.first = clearedNormal_, .others = clearedNormal_});
    startFromRecipe();
    buildFrame({.panel = "Hero/emblem_make_back.png",
                .panelAt = {12, 26},
                .closeAt = {680, 80},
                .mainAt = {575, 364},
                .materialsAt = {{{140, 110}, {84, 218}, {140, 319}, {252, 319}, {310, 220}, {252, 111}}},
                .lightAt = kEmblemAt,
                .lightScale = 3.5f,
                .iconScale = 0.6f,
                .shortCount = eng::Color3B::kWhite});
    buildEmblem();
    title_ = ui::addLabel(*this, "", {.at = {571, 124}, .size = 17, .z = 3});
    countLine_ = ui::addLabel(*this, "", {.at = {587, 196}, .size = 16, .z = 3});
    body_ = ui::addLabel(*this, "",
                         {.at = {456, 161},
                          .size = 16,
                          .anchor = ui::kTopLeft,
                          .box = {264, 150},
                          .align = eng::TextAlignment::Left,
                          .valign = eng::VerticalTextAlignment::Center,
                          .z = 3});
    refreshMainButton();
    refreshRightText();
    effect_ = eng::makeRef<XBaseEffectUI>();
    effect_->init(this, this);
    initMakingTutorial(state_ == UpgradeState::Ready, kUpgradeEvent, kCloseEvent, kTutorialScene);
    return true;
}

void EmblemMakeRootLayer::buildEmblem() {
    ui::addSprite(*this, "Hero/emblem_emblem_back.png", {.at = kEmblemAt, .z = 2});
    if (const eng::RefPtr<eng::Sprite> emblems = eng::Sprite::create("Hero/emblem_emblem_emblem.png")) {
        const eng::Size size = emblems->contentSize();
        const float quarter = size.width / 4;
        const int kind = std::clamp(emblemKind_ - 41, 0, 3);
        ui::addSprite(*this, "Hero/emblem_emblem_emblem.png",
                      eng::Rect{quarter * static_cast<float>(kind), 0, quarter, size.height},
                      {.at = kEmblemAt, .z = 2});
    }
    const int frame = frameOf(level_);
    const int lit = level_ <= 0 ? 0 : level_ - 5 * frame;
    for (int k = 0; k < kPieces; ++k) {
        eng::Sprite* piece = addLightFrame(*this, frame, kPieceAt[static_cast<size_t>(k)], 2);
        if (piece != nullptr) {
            piece->setRotation(72.0f * static_cast<float>(k));
            piece->setVisible(k < lit);
        }
        pieces_[static_cast<size_t>(k)] = piece;
    }
}

void EmblemMakeRootLayer::refreshRightText() {
    if (state_ == UpgradeState::Ready || state_ == UpgradeState::Made) {
        title_->setString(text("emblemmakescene_000"));
        body_->setString(text(state_ == UpgradeState::Ready ? "emblemmakescene_001" : "emblemmakescene_002"));
        countLine_->setString("");
        return;
    }
    const int selected = recipe_.selected;
    if (selected < 0) {
        return;
    }
    const rules::RecipeMaterial& material = recipe_.materials[static_cast<size_t>(selected)];
    const bool complete = !material.missing();
    title_->setString(material.name);
    countLine_->setString(material.valid ? support::formatText("%s     %d / %d", text("emblemmakescene_004"),
                                                               material.ownCount, material.needCount)
                                         : std::string());
    countLine_->setColor(complete ? kComplete : kShort);
    body_->setString(text(complete ? "common_018" : state_ == UpgradeState::Unreachable ? "common_016" : "common_017"));
}

void EmblemMakeRootLayer::refreshMainButton() {
    switch (state_) {
        case UpgradeState::Unreachable:
        case UpgradeState::LevelTooLow:  // the upgrade never takes these three
        case UpgradeState::Preview:
        case UpgradeState::Highest:
            hideMainButton();
            break;
        case UpgradeState::Searchable:
            showMainButton(text("common_167"));
            break;
        case UpgradeState::Ready:
            showMainButton(text("common_108"));
            break;
        case UpgradeState::Made:
            showMainButton(text("common_055"));
            break;
    }
}

void EmblemMakeRootLayer::mainButtonTouched(int /*tag*/) {
    if (isBusy()) {
        return;
    }
    switch (state_) {
        case UpgradeState::Unreachable:
        case UpgradeState::LevelTooLow:
        case UpgradeState::Preview:
        case UpgradeState::Highest:
            setPlayEffect("basic_button");
            break;
        case UpgradeState::Searchable: {
            setPlayEffect("basic_button");
            searchSelectedMaterial({.fromScene = 9,
                                    .makeItemNo = scrollItemNo_,
                                    .heroNo = heroNo_,
                                    .select2 = emblemKind_,
                                    .firstClearDungeonNo = clearedNormal_});
            break;
        }
        case UpgradeState::Ready:
            setPlayEffect("item_make_effect");
            if (tutorial_) {
                tutorial_->tutorialEventProcess(kUpgradeEvent);
            }
            hideCursor();
            if (eng::Sprite* glow = light()) {
                glow->runAction(eng::Sequence::create(
                    {eng::DelayTime::create(kLightDelay), eng::CallFunc::create([glow] { glow->setVisible(true); })}));
            }
            startMaking({.target = {202, 228}, .moveSeconds = 0.1, .twoLegs = true, .fadeSeconds = 0.25});
            break;
        case UpgradeState::Made:
            setPlayEffect("basic_button");
            closeTouched();
            startClose(closeCode());
            break;
    }
}

void EmblemMakeRootLayer::commit() {
    if (effect_) {
        effect_->iconLevelUpEffect(getWindowPoint(kEmblemAt), false);
    }
    changeState(UpgradeState::Made);
    const auto level = rules::upgradeEmblem(*ex_pUserGameInfo, *ex_pTemplateData, heroNo_, scrollOwnItemNo_);
    if (!level) {
        animationFinished();
        return;
    }
    upgraded_ = true;
    newLevel_ = *level;
    // The upgrade is already applied; the answer can only report an error.
    XBaseLayer::postOptimistic(kRequestTag, ItemNetwork{}.getRequesEmblemUpgrade(heroNo_, scrollOwnItemNo_));
}

void EmblemMakeRootLayer::endUIEffect(XBaseEffectUI* /*effect*/) {
    if (!upgraded_) {
        return;
    }
    const int32_t before = newLevel_ - 1;
    const int lit = before <= 0 ? 0 : (before - 1) % kPieces + 1;
    const auto done = [this] { return eng::CallFunc::create([this] { animationFinished(); }); };
    if (lit < kPieces) {
        if (eng::Sprite* piece = pieces_[static_cast<size_t>(lit)]) {
            piece->setOpacity(0);
            piece->setVisible(true);
            piece->runAction(eng::Sequence::create({eng::FadeIn::create(kPieceFadeSeconds), done()}));
            return;
        }
    } else {
        for (eng::Sprite* piece : pieces_) {
            nodes::show(piece, false);
        }
        if (eng::Sprite* next = addLightFrame(*this, std::clamp(frameOf(before) + 1, 0, 9), kPieceAt[0], 2)) {
            next->setOpacity(0);
            next->runAction(eng::Sequence::create({eng::FadeIn::create(kPieceFadeSeconds), done()}));
            return;
        }
    }
    animationFinished();
}

void EmblemMakeRootLayer::closeTouched() {
    if (tutorial_) {
        tutorial_->tutorialEventProcess(kCloseEvent);
    }
}
