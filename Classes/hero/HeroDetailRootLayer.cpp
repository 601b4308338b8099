/*
 * Lays the screen out once with empty labels, asks the server for the heroes' combat values and
 * fills the labels in when the answer arrives. initScreen builds the fixed parts, sets the busy
 * state and posts the request; onHttpRequestCompleted keeps the decoded answer in combatants_, and
 * receiveDataUISetting turns it into portraits a moment later. From then on setHeroUI redraws
 * whatever depends on the chosen hero, for the first one shown as for a touched portrait. The
 * fourteen values and the hit points come from the answer, while images, job and skill come from
 * the local template table, joined by m_nCharId.
 */
#include "hero/HeroDetailRootLayer.h"

#include <algorithm>

#include "Common/ScreenMetrics.h"
#include "Common/widgets/StandingPictures.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hero/InventoryCharacterInfo.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Color3B kHeader{250, 120, 0};
constexpr eng::Color3B kValue{80, 180, 50};
constexpr eng::Color3B kRightName{0, 170, 250};
// Seconds between an accepted answer and the portraits; receiveDataUISetting, which ends the busy
// state, runs only after it.
constexpr double kShowDelay = 0.1;
// The left names' box: wider than the values' 120 so that the longest name stays on one line; the values are
// right-aligned beside them.
constexpr float kNameWidth = 150;

// The left panel, row by row: the value's name and its field.
struct ValueRow {
    const char* name;
    // A pointer to member, so that one loop in setHeroUI can read a different value per row from
    // whichever hero is shown.
    int32_t xCombatantMemberData::*field;
};
// The order here is the order on screen, and a row's index is also its index in values_. Too many
// rows do not compile, but too few do: the rest would be null names and null fields, so change
// kValueRows together with the table.
constexpr std::array<ValueRow, HeroDetailRootLayer::kValueRows> kValueTable{{
    {"common_119", &xCombatantMemberData::m_nNa},
    {"common_127", &xCombatantMemberData::m_nNd},
    {"common_179", &xCombatantMemberData::m_nSa},
    {"common_180", &xCombatantMemberData::m_nSd},
    {"common_063", &xCombatantMemberData::m_nMa},
    {"common_064", &xCombatantMemberData::m_nMd},
    {"common_190", &xCombatantMemberData::m_nEva},
    {"common_068", &xCombatantMemberData::m_nHit},
    {"common_083", &xCombatantMemberData::m_nBlk},
    {"common_084", &xCombatantMemberData::m_nDes},
    {"common_155", &xCombatantMemberData::m_nCri},
    {"common_156", &xCombatantMemberData::m_nPat},
    {"common_157", &xCombatantMemberData::m_nCdu},
    {"common_158", &xCombatantMemberData::m_nCdd},
}};
// The first four names pair by index with the value beside them. The fifth heads the skill
// description, whose text starts lower down at a place of its own.
constexpr std::array<const char*, 5> kRightNames{"herodetailscene_004", "herodetailscene_005", "herodetailscene_009",
                                                 "common_194", "herodetailscene_006"};
constexpr std::array<eng::Vec2, 5> kRightNamePlaces{{{633, 102}, {633, 120}, {633, 138}, {633, 156}, {633, 194}}};
// One entry per portrait column. The badge of a column lies 26 to 31 units left of its portrait
// and 31 above it, so a moved portrait needs its badge moved too.
constexpr std::array<float, HeroDetailRootLayer::kPortraits> kPortraitX{104, 189, 273, 356, 439, 523, 607, 691};
constexpr std::array<float, HeroDetailRootLayer::kPortraits> kBadgeX{74, 158, 245, 329, 413, 496, 580, 664};
constexpr float kPortraitY = 425;
constexpr float kBadgeY = 394;

}  // namespace

// Gives null when initScreen fails; the layer then goes away with its last reference and no scene
// is made around it.
eng::RefPtr<eng::Scene> HeroDetailRootLayer::scene(const scenes::HeroDetail& args) {
    eng::RefPtr<HeroDetailRootLayer> layer = eng::makeRef<HeroDetailRootLayer>();
    return layer->initScreen(args) ? sceneWith(layer) : nullptr;
}

bool HeroDetailRootLayer::initScreen(const scenes::HeroDetail& args) {
    if (!init(Scene::Strengthen)) {
        return false;
    }
    // Taken unchecked, because the number of heroes is not known before the answer;
    // receiveDataUISetting brings it into range.
    selected_ = args.heroIndex;
    // A lost connection is offered again with a retry button; while an error shows, later ones show nothing.
    // An "rs" of 2 is a failure here.
    answers().setPolicy(
        {.retryButton = true, .retryButtonText = "herodetailscene_007", .meeting = AnswerPolicy::Meeting::Once});

    addSprite("Hero/hero_detail_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    title_ = addLabel("", {.at = {407, 45}, .size = 20, .z = 1});
    const auto header = [this](eng::Vec2 at, const char* key) {
        addSprite("Common/popup_input_window2.png", {.at = at, .z = 1});
        addLabel(text(key), {.at = at, .size = 15, .color = kHeader, .z = 2});
    };
    header({142, 60}, "herodetailscene_000");
    for (size_t k = 0; k < kValueTable.size(); ++k) {
        // Rows stand 18 apart from 95 down, so the fourteenth (k = 13) lies at 95 + 18 * 13 = 329.
        const float y = 95 + 18 * static_cast<float>(k);
        addLabel(text(kValueTable[k].name),
                 {.at = {110, y}, .size = 16, .box = {kNameWidth, 22}, .align = eng::TextAlignment::Left, .z = 1});
        values_[k] = addLabel("", {.at = {167, y},
                                   .size = 16,
                                   .box = {120, 22},
                                   .align = eng::TextAlignment::Right,
                                   .color = kValue,
                                   .z = 1});
    }
    header({664, 61}, "herodetailscene_001");
    for (size_t k = 0; k < kRightNames.size(); ++k) {
        addLabel(text(kRightNames[k]), {.at = kRightNamePlaces[k],
                                        .size = 16,
                                        .box = {120, 22},
                                        .align = eng::TextAlignment::Left,
                                        .color = kRightName,
                                        .z = 1});
    }
    // Stops at four because the fifth value does not share its name's row; it is added separately
    // below in a wider box.
    for (size_t k = 0; k < 4; ++k) {
        rightValues_[k] = addLabel("", {.at = {704, kRightNamePlaces[k].y}, .size = 16, .z = 1});
    }
    rightValues_[4] = addLabel("", {.at = {578, 212},
                                    .size = 16,
                                    .anchor = ui::kTopLeft,
                                    .box = {210, 0},
                                    .align = eng::TextAlignment::Left,
                                    .valign = eng::VerticalTextAlignment::Top,
                                    .z = 1});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 3, .tag = kCloseTag});
    addSprite("Hero/inventory_shadow.png", {.at = {400, 350}, .z = 1});
    // The busy state begins before the request goes out, so it covers the whole wait.
    setBusy(true);
    requestApiCombatantData();
    return true;
}

// The tag given here is what onHttpRequestCompleted compares to recognise the answer, so both must
// use kRequestTag.
void HeroDetailRootLayer::requestApiCombatantData() {
    post(kRequestTag, CombatNetwork{}.getRequestCombatantData());
}

// Failures are left to answers() and the policy set in initScreen; the lambda deals with an
// accepted answer and ignores one that belongs to another request.
void HeroDetailRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        if (ok.request().tag != kRequestTag) {
            return;
        }
        CombatNetwork network;
        network.resposeDataPacketProcess(ok.json());
        combatants_ = network.getCombatantData();
        // An answer that yields no data becomes an empty one. hasAnswer() then still turns true,
        // and receiveDataUISetting still runs and ends the busy state, with no portraits to show.
        if (!combatants_) {
            combatants_ = std::make_unique<xCombatantRequestData>();
        }
        runAction(eng::Sequence::create(
            {eng::DelayTime::create(kShowDelay), eng::CallFunc::create([this] { receiveDataUISetting(); })}));
    });
}

// Zero before the answer, then the number of heroes capped at kPortraits. An index below it is
// therefore valid both in m_arrMember and in the position tables: eleven heroes give 8, three give
// 3.
int HeroDetailRootLayer::portraitCount() const {
    return combatants_ ? std::min(kPortraits, static_cast<int>(combatants_->m_arrMember.size())) : 0;
}

void HeroDetailRootLayer::receiveDataUISetting() {
    setBusy(false);
    // An answer with more than eight heroes shows the first eight.
    const int count = portraitCount();
    for (int i = 0; i < count; ++i) {
        const xCombatantMemberData& member = combatants_->m_arrMember[static_cast<size_t>(i)];
        const HeroTemplate* row = ex_pTemplateData->getHeroTemplate(member.m_nCharId);
        // A hero without a template row gets no portrait button but keeps its column and badge, so
        // the tags of the others still equal their indexes in the answer.
        if (row) {
            buttons_.add(row->imgpath2,
                         {.at = {kPortraitX[static_cast<size_t>(i)], kPortraitY}, .z = 2, .tag = i, .looks = 1},
                         [this](int tag) { characterImageTouched(tag); });
        }
        // Looked up in the player's own list, not in the answer; a hero missing there gets a badge
        // of 0.
        const xOwnHero* hero = ex_pUserGameInfo->getOwnHeroAtHeroNo(member.m_nCharId);
        const eng::Vec2 badge{kBadgeX[static_cast<size_t>(i)], kBadgeY};
        addSprite("Hero/inventory_hero_dipose.png", {.at = badge, .z = 4});
        addLabel(support::formatText("%d", hero ? hero->lv : 0), {.at = badge, .size = 13, .z = 5});
    }
    // An index past the end of a shorter answer shows the first hero.
    if (selected_ < 0 || selected_ >= count) {
        selected_ = 0;
    }
    // With no heroes there is no marker, and the title and values stay empty. setHeroUI must not
    // run then, since it reads the member list without a check.
    if (count > 0) {
        // The marker is the frame's normal half.
        const auto looks = cutButtonLooks(*this, "Game/formation_select_button.png", 2, {.at = {0, 0}, .z = 1});
        // Made at the origin and put in place by setHeroUI, so it has to be assigned before that
        // call.
        marker_ = looks.empty() ? nullptr : looks.front().get();
        setHeroUI(selected_);
    }
}

// Needs an answer and an index from 0 to portraitCount() - 1, and checks neither:
// receiveDataUISetting corrects the index beforehand and characterImageTouched tests it.
void HeroDetailRootLayer::setHeroUI(int index) {
    const xCombatantMemberData& member = combatants_->m_arrMember[static_cast<size_t>(index)];
    selected_ = index;
    if (marker_) {
        const eng::Vec2 at = getWindowPoint({kPortraitX[static_cast<size_t>(index)], kPortraitY});
        marker_->setPosition(at);
    }
    const HeroTemplate* row = ex_pTemplateData->getHeroTemplate(member.m_nCharId);
    const xOwnHero* hero = ex_pUserGameInfo->getOwnHeroAtHeroNo(member.m_nCharId);
    // Numbers up to and including kMaxMainHeroNo take their name from the player's state, so they
    // have one even without a template row; the others use the row's name, or an empty one.
    const std::string name =
        member.m_nCharId <= kMaxMainHeroNo ? ex_pUserGameInfo->ui.um : (row ? row->name : std::string());
    title_->setString(support::formatText(text("common_021"), hero ? hero->lv : 0, name));
    // The old picture leaves first, or pictures would pile up with each switch. The pointer is
    // cleared because a hero without a template row adds no new one, and the next switch would
    // otherwise use a picture already removed.
    if (picture_) {
        picture_->removeFromParent();
        picture_ = nullptr;
    }
    if (row) {
        picture_ = addStandingHero(*this, row->imgpath3, {400, 345}, 1, 2);
    }
    for (size_t k = 0; k < kValueTable.size(); ++k) {
        values_[k]->setString(support::formatText("%d", member.*kValueTable[k].field));
    }
    // Each text is written on every switch, with 0 or an empty string when the template row is
    // missing, so nothing of the hero shown before stays behind.
    rightValues_[0]->setString(support::formatText(text("herodetailscene_008"), row ? row->degree : 0));
    rightValues_[1]->setString(text(jobTextKey(row ? row->job : -1)));
    rightValues_[2]->setString(support::formatText("%d", member.m_nMaxHp));
    rightValues_[3]->setString(row ? row->skillname : std::string());
    rightValues_[4]->setString(row ? row->skilldescribe : std::string());
}

// The tag is the portrait's index, as given in receiveDataUISetting. Touching the hero already
// shown just draws it again.
void HeroDetailRootLayer::characterImageTouched(int tag) {
    if (tag >= 0 && tag < portraitCount()) {
        setHeroUI(tag);
    }
}

void HeroDetailRootLayer::closeButtonTouched(int /*tag*/) {
    // Nothing was pushed on the way in; the hub opens on its first hero.
    openScene(scenes::Inventory{.originScene = 47});
}
