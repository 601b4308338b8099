/*
 * Shows one page of the arena ranking in a scrolling column beside the rules text. Opening the
 * screen builds the fixed parts and posts a single request; its answer is kept in ranking_, and a
 * moment later the rows are built from it and the input opens. dataReady_ links these steps: while
 * it is false the Answer gate stays closed. A change of tab replaces the whole scene, so the new
 * layer sends its own request and no old rows need clearing. The row buttons live in rows_, apart
 * from the fixed ones in buttons_, and the touch handlers offer a touch to them first.
 */
#include "building/arena/StadiumRankingScene.h"

#include <cmath>
#include <utility>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/scenes/FriendArgs.h"
#include "data/rules/Arena.h"
#include "data/state/ResultRecords.h"
#include "data/tables/HeroTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Size kListSize{400, 357};
constexpr eng::Vec2 kListTopLeft{8, 89};
constexpr int kRulesHelp = 42;
// The user number whose row answers the info button with a message instead of the detail screen.
constexpr int kUserWithoutProfile = 2;
// The badge sheet is one strip of four equal cells: the first three rows get a cell each and the
// later rows share the last.
constexpr int kBadgeCells = 4;
constexpr double kFailStep = 0.1;

}  // namespace

eng::RefPtr<eng::Scene> StadiumRankingScene::scene(const scenes::StadiumRanking& args) {
    // A failed setup gives a null scene, and the local reference then lets the half-built layer
    // go.
    eng::RefPtr<StadiumRankingScene> layer = eng::makeRef<StadiumRankingScene>();
    return layer->initLoadData(args) ? sceneWith(layer) : nullptr;
}

StadiumRankingScene::StadiumRankingScene() {
    // The conditions read the members through the captured layer, so the rest of the code only has
    // to set dataReady_ and needs no call to open or close this gate.
    gates_.closeWhile(InputGate::Answer, [this] { return !dataReady_; });
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
}
StadiumRankingScene::~StadiumRankingScene() = default;

bool StadiumRankingScene::initLoadData(const scenes::StadiumRanking& args) {
    if (!init(Scene::StadiumRanking)) {
        return false;
    }
    // Set before anything is built: the look of the tabs and the start rank of the request both
    // depend on it.
    firstTab_ = args.firstTab;
    // Every failure's message restarts the client; the ranking stops turning as soon as one is handled.
    answers().setPolicy({.clearedFlagFails = true, .meeting = AnswerPolicy::Meeting::Once});
    addSprite("Etc/friend_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addSprite("Building/stadium_rule_back.png", {.at = {581, 48}});
    addLabel(text("stadiumrankingscene_002"), {.at = {581, 48}, .size = 15, .z = 1});
    // A shade behind the rules keeps them readable over the sky.
    addSprite("Building/stadium_rule_text_back.png", {.at = {407, 90}, .anchor = ui::kTopLeft});
    // If the table has no such row the text is empty and the screen still opens.
    const HelpTemplate* rules = ex_pTemplateData->find<HelpTemplate>(kRulesHelp);
    addLabel(rules ? rules->describe : std::string(), {.at = {417, 100},
                                                       .size = 15,
                                                       .anchor = ui::kTopLeft,
                                                       .box = {325, 336},
                                                       .align = eng::TextAlignment::Left,
                                                       .valign = eng::VerticalTextAlignment::Top,
                                                       .z = 1});
    // Both tabs are built by this one helper; x is the tab's left edge in design units. The click
    // sound is left empty because switchTab plays it.
    const auto tab = [this](int tag, float x, const char* key, bool active, void (StadiumRankingScene::*touched)(int)) {
        ButtonSet::Button* button =
            buttons_.add("Etc/friend_top_button.png", {.at = {x, 24}, .anchor = ui::kTopLeft, .tag = tag, .sound = ""},
                         [this, touched](int t) { (this->*touched)(t); });
        if (button) {
            // The active tab shows the right half; touches never change the look.
            button->setOwnerShowsPressed(true);
            nodes::show(button->pressedSprite(), active);
            nodes::show(button->sprite(), !active);
            // The bounding box is in window units and the label's place in design units, so the
            // size is converted before it is halved. A tab 120 design units wide at x 45 would get
            // its label at x 105.
            const eng::Rect box = button->sprite()->boundingBox();
            addLabel(text(key),
                     {.at = {x + ui::designLength(box.size.width) / 2, 24 + ui::designLength(box.size.height) / 2},
                      .size = 15,
                      .z = 2});
        }
    };
    // The two calls pass opposite flags, so exactly one tab has the active look.
    tab(kFirstTabTag, 45, "stadiumrankingscene_000", firstTab_, &StadiumRankingScene::leftTabTouched);
    tab(kSecondTabTag, 180, "stadiumrankingscene_001", !firstTab_, &StadiumRankingScene::rightTabTouched);
    addCloseButton({.at = {734, 5}, .anchor = ui::kTopLeft, .tag = kCloseTag});

    list_ = XBaseScrollLayerExt::scrollNode({{0, 0}, ui::windowSize(kListSize)});
    list_->setAnchorPoint(ui::kTopLeft);
    // With the anchor taken into account, the position below means the list's top-left corner.
    list_->setIgnoreAnchorPointForPosition(false);
    list_->setPosition(getWindowPoint(kListTopLeft));
    list_->setLockHorizontal(true);
    list_->setScrollIndicatorEnable(false);
    list_->setVelocity(0.5f);
    list_->setClipping(true);
    list_->setScrollDelegate(this);
    addChild(list_, 1);
    // Ties the row buttons to this list's content layer and view before initLeftScroll adds any of
    // them.
    rows_.reset(*list_->contentLayer(), ListRowButtons::nodeView(*list_));

    // The second tab asks from the own group: rank / 5000 + 1.
    start_ = firstTab_ ? 1 : rules::rankingSecondTabStart(ex_pStadiumVsUserListArray->record.rk);
    // The input is closed and the circle turns before the request leaves; initLeftScroll ends both
    // on success, the fail step in onHttpRequestCompleted otherwise.
    dataReady_ = false;
    setBusy(true);
    post(kRankingTag, CombatNetwork().getRequestStadiumRankingList(start_, kRows));
    return true;
}

// Row buttons are tagged kFirstRowTag plus the row counted from zero, so row 4 is found under 104.
// infoButtonTouched does the reverse.
ButtonSet::Button* StadiumRankingScene::rowButton(int row) const {
    return rows_.find(kFirstRowTag + row);
}

// Builds the rows in the order of the answer and then opens the input. ranking_ must be set, which
// onHttpRequestCompleted sees to before it schedules this call. An empty list adds no rows but
// still reaches the end, so the screen becomes usable.
void StadiumRankingScene::initLeftScroll() {
    const std::vector<xStadiumRankingItem>& items = ranking_->m_arrRanking;
    // Rows start at whole window pixels.
    const float rowHeight = std::round(ui::windowLength(kRowHeight));
    const float width = ui::windowLength(kListSize.width);
    // The content is at least as tall as the visible list. Before rounding, three rows need 189
    // design units and get 357, while thirty rows need 1890 and get them.
    const float height = std::max(static_cast<float>(items.size()) * rowHeight, ui::windowLength(kListSize.height));
    list_->setContentLayerSize({width, height});
    eng::LayerColor& content = *list_->contentLayer();
    for (size_t i = 0; i < items.size(); ++i) {
        const xStadiumRankingItem& item = items[i];
        // The row's top is computed from the rounded window height and turned back into design
        // units, so the offsets below can be plain design numbers while the rows keep to whole
        // pixels.
        const float top = ui::designLength(static_cast<float>(i) * rowHeight);
        const auto row = [top](float x, float y) { return eng::Vec2{x, top + y}; };
        ui::addSprite(content, "Etc/friend_cell_back_1.png",
                      ui::contentPlace({.at = row(35, 0), .anchor = ui::kTopLeft}));
        // A hero number without a table row leaves out the portrait only; the frame, badge and
        // texts are still drawn.
        const HeroTemplate* hero = ex_pTemplateData->getHeroTemplate(item.m_nMainHeroNo);
        if (hero) {
            ui::addSprite(content, hero->imgpath2,
                          ui::contentPlace({.at = row(46, 10), .anchor = ui::kTopLeft, .z = 1, .scale = 0.57f}));
        }
        ui::addSprite(content, "Airships/explore_friend_list_edge.png",
                      ui::contentPlace({.at = row(40, 6), .anchor = ui::kTopLeft, .z = 2, .scale = 0.77f}));
        // The sheet is loaded here only for its size, from which the cell's rectangle is cut.
        if (eng::RefPtr<eng::Sprite> sheet = eng::Sprite::create("Building/stadium_ranking_back.png")) {
            const eng::Size whole = sheet->texture()->contentSize();
            const float cell = whole.width / kBadgeCells;
            // Row 0 takes cell 0, row 2 takes cell 2, and row 3 and everything after it take cell
            // 3.
            const int index = std::min<int>(static_cast<int>(i), kBadgeCells - 1);
            ui::addSprite(content, "Building/stadium_ranking_back.png",
                          eng::Rect{{cell * static_cast<float>(index), 0}, {cell, whole.height}},
                          ui::contentPlace({.at = row(0, 2), .anchor = ui::kTopLeft, .z = 3, .scale = 0.85f}));
        }
        // The number drawn is the row's position in the list, counted from one; the rank in the
        // item is used only for the detail screen.
        ui::addAtlasLabel(content, support::formatText("%d", static_cast<int>(i) + 1),
                          "Dungeon/combat_damage_number.png", 20, 20, '.',
                          ui::contentPlace({.at = row(28, 32), .z = 4}));
        // Captures by reference, which is fine because it is called only within the same pass of
        // the loop, while row still exists.
        const auto label = [&](const std::string& text, float x, float y) {
            ui::addLabel(
                content, text,
                ui::contentStyle(
                    {.at = row(x, y), .size = 15, .anchor = ui::kTopLeft, .align = eng::TextAlignment::Left, .z = 2}));
        };
        label(item.m_strNick, 110, 10);
        label(support::formatText(text("common_020"), item.m_nMainHeroLv), 110, 34);
        if (eng::RefPtr<eng::Sprite> texture = eng::Sprite::create("Building/army_armytrain_ifno_button.png")) {
            const eng::Size whole = texture->contentSize();
            // The image holds two looks side by side, normal on the left and pressed on the right.
            // Both are placed on the same spot and the pressed one starts hidden.
            const eng::Rect left{{0, 0}, {whole.width / 2, whole.height}};
            const eng::Rect right{{whole.width / 2, 0}, {whole.width / 2, whole.height}};
            eng::Sprite* normal = ui::addSprite(content, "Building/army_armytrain_ifno_button.png", left,
                                                ui::contentPlace({.at = row(244, 3), .anchor = ui::kTopLeft, .z = 2}));
            eng::Sprite* pressed = ui::addSprite(content, "Building/army_armytrain_ifno_button.png", right,
                                                 ui::contentPlace({.at = row(244, 3), .anchor = ui::kTopLeft, .z = 2}));
            // Without the normal half there is neither a button nor a caption; without the pressed
            // half the button is still added, with an empty pressed look.
            if (normal) {
                nodes::show(pressed, false);
                eng::RefPtr<eng::Sprite> pressedLook;
                if (pressed) {
                    pressedLook = eng::RefPtr<eng::Sprite>(pressed);
                }
                // The tag carries the row number, so one handler serves all rows.
                rows_.buttons().add(eng::RefPtr<eng::Sprite>(normal), pressedLook, kFirstRowTag + static_cast<int>(i),
                                    [this](int tag) { infoButtonTouched(tag); });
                const float w = ui::designLength(normal->boundingBox().size.width);
                const float h = ui::designLength(normal->boundingBox().size.height);
                ui::addLabel(content, text("common_136"),
                             ui::contentStyle({.at = row(244 + w / 2, 3 + h / 2), .size = 15, .z = 3}));
            }
        }
    }
    list_->constraintContentImmediatly();
    // Set here and not when the answer arrives, so no touch is accepted during the delay in which
    // the list is known but its rows do not stand yet.
    dataReady_ = true;
    setBusy(false);
}

// Handles only the ranking's own request; an empty response or another tag goes to the base class.
void StadiumRankingScene::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    if (!response || response->request().tag != kRankingTag) {
        XBaseLayer::onHttpRequestCompleted(sender, response);
        return;
    }
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& answer) {
        CombatNetwork network;
        network.resposeDataPacketProcess(answer.json());
        // The layer takes ownership of the list, which therefore outlives the local network
        // object.
        ranking_ = network.getRankingList();
        // An answer without a list is treated as an empty ranking, because initLeftScroll reads
        // ranking_ without a check.
        if (!ranking_) {
            ranking_ = std::make_unique<xStadiumRankingList>();
        }
        runAction(
            eng::Sequence::create({eng::DelayTime::create(0.1), eng::CallFunc::create([this] { initLeftScroll(); })}));
    });
    // Success opens the input through initLeftScroll, and after Resent or Ignored the screen keeps
    // its present state. What remains is a failure, for which no rows will be built, so the input
    // has to be opened here.
    if (outcome != AnswerOutcome::Succeeded && outcome != AnswerOutcome::Resent && outcome != AnswerOutcome::Ignored) {
        // Unlike the arena, the ranking lets the circle go once the failure is handled.
        runAction(eng::Sequence::create({eng::DelayTime::create(kFailStep), eng::CallFunc::create([this] {
                                             dataReady_ = true;
                                             setBusy(false);
                                         })}));
    }
}

// The sound plays before the checks, so a touch on the active tab is heard as well although it
// changes nothing.
void StadiumRankingScene::switchTab(bool first) {
    setPlayEffect("basic_button", false);
    if (!IsTouchEnable() || first == firstTab_) {
        return;
    }
    replaceScene(scene(scenes::StadiumRanking{.fromScene = sceneNumber(Scene::Stadium), .firstTab = first}), 0.0f);
}

// The unused number is there because the tab helper takes handlers that accept a button tag.
void StadiumRankingScene::leftTabTouched(int) {
    switchTab(true);
}

void StadiumRankingScene::rightTabTouched(int) {
    switchTab(false);
}

void StadiumRankingScene::infoButtonTouched(int tag) {
    // Tag 103 means row 3. The sign is tested before the conversion to size_t, where a negative
    // row would turn into a huge index.
    const int row = tag - kFirstRowTag;
    if (!IsTouchEnable() || !ranking_ || row < 0 || static_cast<size_t>(row) >= ranking_->m_arrRanking.size()) {
        return;
    }
    const xStadiumRankingItem& item = ranking_->m_arrRanking[static_cast<size_t>(row)];
    if (item.m_nUserNo == kUserWithoutProfile) {
        messages().show({.text = text("common_184"), .button = text("common_000")});
        return;
    }
    openScene(scenes::FriendDetail{.fromScene = sceneNumber(Scene::StadiumRanking),
                                   .userNo = item.m_nUserNo,
                                   .nickname = item.m_strNick,
                                   .arenaRank = item.m_nRank});
}

void StadiumRankingScene::closeButtonTouched(int) {
    if (!IsTouchEnable()) {
        return;
    }
    openScene(scenes::Stadium{.fromScene = sceneNumber(Scene::StadiumRanking)});
}

// The row buttons are asked first, and the base class sees the touch only if they decline it.
bool StadiumRankingScene::onTouchBegan(const eng::Touch& touch) {
    return rows_.touchBegan(touch, IsTouchEnable(), buttons_) || XBaseLayer::onTouchBegan(touch);
}

// A touch the row buttons report as theirs stops here, so the base class does not act on it a
// second time. Ending and cancelling follow the same rule.
void StadiumRankingScene::onTouchMoved(const eng::Touch& touch) {
    if (!rows_.touchMoved(touch)) {
        XBaseLayer::onTouchMoved(touch);
    }
}

void StadiumRankingScene::onTouchEnded(const eng::Touch& touch) {
    // Whether input is open is asked again at the end of the touch, since it may have changed
    // since the finger went down.
    if (!rows_.touchEnded(touch, IsTouchEnable())) {
        XBaseLayer::onTouchEnded(touch);
    }
}

void StadiumRankingScene::onTouchCancelled(const eng::Touch& touch) {
    if (!rows_.touchCancelled(touch)) {
        XBaseLayer::onTouchCancelled(touch);
    }
}
