/*
 * Runs a screen that asks the server for a list of guild members and shows them in pages of four
 * rows with a help button each. initLoadData() draws the fixed parts, starts the spinner and sends
 * the request; the answer fills list_, and after a short delay refreshReceiveDataUISetting()
 * builds the pages from it. Until then IsTouchEnable() turns touches away. Texts, requests and the
 * screens that the buttons open come from the HelpBoardRealm, so the code itself hardly knows
 * which realm it serves.
 */
#include "airships/dashboard/GuildHelpDashBoardRootLayer.h"

#include <algorithm>
#include <string>

#include "Common/AnswerForms.h"
#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/lists/XBasePagerArrows.h"
#include "data/protocol/AirshipCommands.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

constexpr int kTextZ = 2;
constexpr int kBadgeZ = 3;
constexpr int kPagerZ = 1;
// One height for each row of a page. setArmySkillLayer() indexes this with 0 to kRowsPerPage - 1,
// so a larger kRowsPerPage needs more heights here.
constexpr float kRowYs[] = {177, 250, 321, 395};
constexpr float kRowTextSize = 17;
constexpr eng::Color3B kHeadColour{240, 200, 0};
constexpr double kAfterAnswer = 0.5;
// Must equal the value that the realms' openChat puts into the return record, or a return from
// chat is no longer recognised when the screen closes.
constexpr int32_t kFromChat = 68;
const eng::Rect kListClip{{77, 129}, {723, 306}};

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

}  // namespace

eng::RefPtr<eng::Scene> GuildHelpDashBoardRootLayer::scene(const HelpBoardRealm& realm, int32_t from) {
    eng::RefPtr<GuildHelpDashBoardRootLayer> layer = eng::makeRef<GuildHelpDashBoardRootLayer>(realm);
    return layer->initLoadData(from) ? sceneWith(layer) : nullptr;
}

eng::RefPtr<eng::Scene> HeavenGuildHelpDashBoardRootLayer::scene(int32_t from) {
    eng::RefPtr<HeavenGuildHelpDashBoardRootLayer> layer = eng::makeRef<HeavenGuildHelpDashBoardRootLayer>();
    return layer->initLoadData(from) ? sceneWith(layer) : nullptr;
}

// The realm is kept by reference, not copied, so it must outlive the layer. The descriptions in
// namespace realms are function statics and meet this.
GuildHelpDashBoardRootLayer::GuildHelpDashBoardRootLayer(const HelpBoardRealm& realm) : realm_(realm) {}

GuildHelpDashBoardRootLayer::~GuildHelpDashBoardRootLayer() = default;

bool GuildHelpDashBoardRootLayer::initLoadData(int32_t from) {
    if (!init(Scene::Dashboard)) {
        return false;
    }
    from_ = from;
    AnswerPolicy policy = ladder::formC();
    policy.meeting = AnswerPolicy::Meeting::Deferred;
    answers().setPolicy(std::move(policy));

    addSprite("Game/event_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    initTopUI();
    const char* heads[] = {"common_216", realm_.secondColumn, "common_218"};
    const float xs[] = {214, 380, 649};
    for (size_t k = 0; k < 3; ++k) {
        addLabel(text(heads[k]), {.at = {xs[k], 119}, .size = 15, .color = kHeadColour});
    }
    // The spinner has to be built before the request below, which shows it at once. The badge
    // needs no answer: it is counted from the player's data right away and again when the list
    // arrives.
    spinner_.build(*this);
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = kTextZ, .tag = kCloseTag});
    requestApiGuildHelpInfoList();
    refreshBadge();
    return true;
}

void GuildHelpDashBoardRootLayer::initTopUI() {
    addSprite("Guild/guild_top_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    buttons_.add("Etc/friend_top_button.png", {.at = {147, 53}, .tag = kPlunderTabTag},
                 [this](int tag) { plunderButtonTouched(tag); });
    addLabel(text(realm_.plunderTabText), {.at = {147, 53}, .size = 15, .z = kTextZ});
    // This tab stands for the screen already open, so it has an empty handler and is disabled, and
    // its pressed sprite is shown by hand in place of the normal one.
    if (ButtonSet::Button* own =
            buttons_.add("Etc/friend_top_button.png", {.at = {296, 53}, .tag = kOwnTabTag}, [](int) {})) {
        own->setOwnerShowsPressed(true);
        own->setEnabled(false);
        nodes::show(own->sprite(), false);
        nodes::show(own->pressedSprite(), true);
    }
    addLabel(text(realm_.ownTabText), {.at = {296, 53}, .size = 15, .z = kTextZ});
    buttons_.add("Etc/friend_cell_button.png", {.at = {643, 53}, .tag = kChatTag},
                 [this](int tag) { guildChatButtonTouched(tag); });
    addLabel(text("common_203"), {.at = {643, 53}, .size = 15, .z = kTextZ});
    badgeBack_ = addSprite("Game/town_message_cnt_bg.png", {.at = {206, 38}, .z = kBadgeZ});
    badgeCount_ = addLabel("", {.at = {206, 38}, .size = 15, .z = kBadgeZ + 1});
}

void GuildHelpDashBoardRootLayer::refreshBadge() {
    const int32_t count = realm_.readyCount(player(), static_cast<int32_t>(time_error_adjustment()));
    if (badgeCount_ != nullptr) {
        badgeCount_->setString(support::formatText("%d", count));
    }
    nodes::show(badgeBack_, count != 0);
    nodes::show(badgeCount_, count != 0);
}

void GuildHelpDashBoardRootLayer::initScrollLayerClip() {
    // A missing list counts as empty. In both cases no pager or arrows are made, and pager() and
    // arrows() stay null.
    const int entries = list_ ? static_cast<int>(list_->m_arrHelp.size()) : 0;
    if (entries == 0) {
        return;
    }
    // Rounds up, so a part-filled last page still counts: 8 entries give 11 / 4 = 2 pages, and 9
    // give 12 / 4 = 3.
    const int pages = (entries + kRowsPerPage - 1) / kRowsPerPage;
    std::vector<eng::RefPtr<eng::Layer>> layers;
    for (int p = 0; p < pages; ++p) {
        layers.push_back(setArmySkillLayer(p));
    }
    pager_ =
        XBaseScrollLayerClip::nodeWithLayers(layers, static_cast<int>(ui::textLength(130)), ui::windowRect(kListClip));
    addChild(pager_, kPagerZ);
    pager_->selectPage(0);
    pager_->setMarginOffset(0);
    pager_->setShowPagesIndicator(false);
    pager_->setMinimumTouchLengthToChangePage(static_cast<float>(ex_nSceneWidth / 10));
    // The arrows are created on the pager, so the pager has to exist first.
    arrows_ = XBasePagerArrows::create(
        *pager_, this,
        {.left = {33, 283}, .right = {764, 283}, .leftTag = kLeftTag, .rightTag = kRightTag, .showsLabel = false});
    addChild(arrows_, kTextZ);
    arrows_->refresh();
}

eng::RefPtr<eng::Layer> GuildHelpDashBoardRootLayer::setArmySkillLayer(int page) {
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    const std::vector<xHeavenGuildRuinHelpData>& members = list_->m_arrHelp;
    for (int row = 0; row < kRowsPerPage; ++row) {
        // The index runs over the whole list, not the page: page 2, row 1 is entry 9. With 9
        // entries page 2 draws only entry 8 and the loop stops at the next row.
        const int index = page * kRowsPerPage + row;
        if (static_cast<size_t>(index) >= members.size()) {
            break;
        }
        const xHeavenGuildRuinHelpData& member = members[static_cast<size_t>(index)];
        const float y = kRowYs[row];
        ui::addSprite(*layer, "Guild/guild_bar_back.png", {.at = {400, y}});
        // A hero number without a template leaves out the portrait; the rest of the row is still
        // drawn.
        if (const HeroTemplate* hero = ex_pTemplateData->find<HeroTemplate>(member.m_nMainHeroNo)) {
            ui::addSprite(*layer, hero->imgpath2, {.at = {114, y}, .z = 1, .scale = 0.7f});
        }
        ui::addSprite(*layer, "Airships/explore_friend_list_edge.png", {.at = {114, y}, .z = 2, .scale = 0.85f});
        ui::addLabel(*layer, support::formatText("%s", member.m_strNick),
                     {.at = {197, y}, .size = kRowTextSize, .z = 1});
        // A count of zero is shown as a dash, and the help button of that row is hidden further
        // down.
        eng::Label* count = ui::addLabel(
            *layer, member.m_nPrc != 0 ? support::formatText(text("common_219"), member.m_nPrc) : std::string("-"),
            {.at = {380, y}, .size = kRowTextSize, .z = 1});
        counts_.emplace_back(index, count);
        // The tag carries the list index, so it is unique across all pages: entry 9 gets tag 109.
        // The button is parented to the page layer so that it moves with its row, though buttons_
        // holds the buttons of every page.
        ButtonSet::Button* help = buttons_.add("Airships/ruin_plunder_help_button.png",
                                               {.at = {649, y}, .z = 1, .tag = kHelpTag + index, .parent = layer.get()},
                                               [this](int tag) { listHelpButtonTouched(tag); });
        nodes::show(help, member.m_nPrc != 0);
    }
    return layer;
}

// Looks a label up by its index in the whole list and gives null when no row was built for it.
eng::Label* GuildHelpDashBoardRootLayer::countText(int index) const {
    for (const auto& [row, label] : counts_) {
        if (row == index) {
            return label;
        }
    }
    return nullptr;
}

bool GuildHelpDashBoardRootLayer::IsTouchEnable() const {
    return acceptsInput() && spinner_.isDataReady() && !spinner_.isShown();
}

bool GuildHelpDashBoardRootLayer::onTouchBegan(const eng::Touch& touch) {
    if (!IsTouchEnable()) {
        return false;
    }
    return XBaseLayer::onTouchBegan(touch);
}

void GuildHelpDashBoardRootLayer::closeButtonTouched(int tag) {
    // The close button's own taps are filtered in onTouchBegan(), so only the back key's tag is
    // tested here. It is ignored while the list is still loading.
    if (tag == kBackKeyTag && !isSceneMoveEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    // The flag tells the map whether this screen was reached by coming back from chat; the realm
    // passes it on in the map's scene arguments.
    realm_.openMap(*this, from_ == kFromChat);
}

void GuildHelpDashBoardRootLayer::plunderButtonTouched(int /*tag*/) {
    realm_.openPlunderBoard(*this);
}

void GuildHelpDashBoardRootLayer::guildChatButtonTouched(int /*tag*/) {
    realm_.openChat(*this);
}

void GuildHelpDashBoardRootLayer::listHelpButtonTouched(int tag) {
    // A tag below kHelpTag turns into a huge number in the unsigned cast, so the one upper bound
    // check also rejects it: 99 - 100 = -1 becomes the largest size_t.
    const size_t index = static_cast<size_t>(tag - kHelpTag);
    if (list_ && index < list_->m_arrHelp.size()) {
        realm_.openRuinHelp(*this, list_->m_arrHelp[index].m_nUserNo);
    }
}

void GuildHelpDashBoardRootLayer::requestApiGuildHelpInfoList() {
    spinner_.visibleProgress();
    post(realm_.listTag, realm_.listRequest());
}

void GuildHelpDashBoardRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    // An answer without a task gets an empty tag and takes the general path below, as do answers
    // to any request other than the list.
    const std::string tag = response != nullptr && response->task ? response->task->tag : std::string();
    if (tag != realm_.listTag) {
        answers().handle(sender, response);
        return;
    }
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        // The network object lives only for this callback; the parsed list is moved out into
        // list_, which the rows and listHelpButtonTouched() read later. The realm's listCommand
        // decides which of the two getters is asked.
        AirshipsNetwork network;
        network.resposeDataPacketProcess(ok.json());
        list_ = realm_.listCommand == protocol::kHeavenRuinHelpList ? network.getHeavenRuinHelpList()
                                                                    : network.getRuinHelpList();
        // The pages are built half a second after the answer, as an action run by this layer.
        // Touches stay blocked in the meantime.
        runAction(eng::Sequence::create(
            {eng::DelayTime::create(kAfterAnswer), eng::CallFunc::create([this] { refreshReceiveDataUISetting(); })}));
    });
    // These three outcomes build no rows. They only settle the spinner, after the same delay as a
    // good answer.
    if (outcome == AnswerOutcome::TransportFailure || outcome == AnswerOutcome::ServerFailure ||
        outcome == AnswerOutcome::SessionExpired) {
        runAction(eng::Sequence::create(
            {eng::DelayTime::create(kAfterAnswer), eng::CallFunc::create([this] { spinner_.setDataReady(false); })}));
    }
}

// Runs once the delay after a good answer is over. Marking the data ready comes first, and the
// badge is counted again because time has passed since the screen opened.
void GuildHelpDashBoardRootLayer::refreshReceiveDataUISetting() {
    spinner_.setDataReady(true);
    initScrollLayerClip();
    refreshBadge();
}
