/*
 * Builds the board's screen, requests its entries and writes the answers into a fixed set of row
 * labels. A request locks the screen by setting it busy and clearing touchEnabled_; its answer is
 * held back for kShowDelay and then applied by showList or showWritten, which unlock it through
 * answered(). A failed answer unlocks it after the same delay. entries_ decides the scroll height,
 * and lastRead_ is the comment number that the next write sends along. The rows must exist before
 * anything sizes or fills them, so the opening request comes last in the set-up.
 */
#include "guild/GuildChattingLayer.h"

#include <algorithm>
#include <cmath>

#include "Common/AnswerForms.h"
#include "Common/ScreenMetrics.h"
#include "Common/SessionValues.h"
#include "Common/Sound.h"
#include "Common/TextUtil.h"
#include "data/protocol/GuildCommands.h"
#include "data/tables/TableParsers.h"
#include "data/tables/xTemplateData.h"
#include "data/text/ProhibitedWords.h"
#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "network/ServerClock.h"
#include "network/commands/GuildNetwork.h"
#include "network/http/AppFiles.h"
#include "network/http/HttpPacket.h"

namespace {

// Position and size are in design units; initLines turns them into window units before the list
// gets them.
constexpr eng::Vec2 kListTopLeft{65, 102};
constexpr eng::Size kListSize{800, 320};
constexpr eng::Color3B kWriterColour{240, 200, 0};

}  // namespace

eng::RefPtr<eng::Scene> GuildChattingLayer::scene(const scenes::GuildChatting& args) {
    eng::RefPtr<GuildChattingLayer> layer = eng::makeRef<GuildChattingLayer>();
    return layer->initLoadData(args) ? sceneWith(layer) : nullptr;
}

bool GuildChattingLayer::initLoadData(const scenes::GuildChatting& /*args*/) {
    if (!XBaseLayer::init(Scene::GuildChatting)) {
        return false;
    }
    // An error that meets one of the board's notices waits for the player to close it (so that a barred
    // word's notice still empties the input); the two that only inform give way at once (answered()).
    AnswerPolicy policy = ladder::formA();
    policy.meeting = AnswerPolicy::Meeting::Deferred;
    // An answer without its entries or its result is no answer the board can show.
    policy.requiredKeys = {{kListTag, "list"}, {kWriteTag, "result"}};
    answers().setPolicy(policy);
    initProhibitXmlParser();
    addSprite("Game/event_background.png", {.at = {400, 240}});
    addSprite("Guild/guild_top_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft, .z = 1});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 5});
    initInputRow();
    initLines();
    requestList();
    return true;
}

void GuildChattingLayer::initProhibitXmlParser() {
    // The cached file is kept per server: on server 3 its name starts with "3_".
    const std::string path =
        appFilePath() + std::to_string(ex_nServerNo) + "_" + std::string(ProhibitXmlParser::kTable.fileName);
    if (!eng::FileUtils::shared().exists(path)) {
        return;
    }
    // The words are cleared only once the file is known to exist. Cleared before that test, a
    // missing file would leave the check with nothing to compare against.
    ex_pTemplateData->prohibitWords.clear();
    ProhibitXmlParser(*ex_pTemplateData).isXMLParsing(path, false);
}

void GuildChattingLayer::initInputRow() {
    addSprite("Guild/guild_search_bar.png", {.at = {312, 58}, .z = 2});
    input_ = XBaseEditInputLayer::create(this, "Guild/guild_search_bar_input.png", getWindowX(312), getWindowY(58), "",
                                         17, kMaxTyped);
    // The input may not have been created, so the methods that read or empty it test the pointer
    // as well.
    if (input_) {
        addChild(input_, 3);
    }
    buttons_.add("Common/common_button.png", {.at = {582, 57}, .z = 2, .tag = kSendTag},
                 [this] { sendButtonTouched(); });
    addLabel(text("guildchatting_000"), {.at = {582, 57}, .size = 16, .z = 3});
    buttons_.add("Airships/plunder_refresh_button.png", {.at = {674, 59}, .z = 2, .tag = kRefreshTag},
                 [this] { refreshButtonTouched(); });
}

void GuildChattingLayer::initLines() {
    list_ = XBaseScrollLayerExt::scrollNode({{0, 0}, ui::windowSize(kListSize)});
    list_->setAnchorPoint(ui::kTopLeft);
    list_->setIgnoreAnchorPointForPosition(false);
    list_->setPosition(getWindowPoint(kListTopLeft));
    list_->setLockHorizontal(true);
    list_->setScrollIndicatorEnable(false);
    list_->setVelocity(0.5f);
    list_->setClipping(true);
    list_->setPickerScroll(true);
    // The picker's step is one row in whole window units. initLines and sizeContent round the row
    // height the same way, so the snapping, the labels and the content height agree.
    list_->setPickerScrollOffset(static_cast<int>(std::round(ui::windowLength(kRowHeight))));
    list_->setScrollDelegate(this);
    addChild(list_, 2);
    // The thirty lines are made once; only their texts change.
    eng::LayerColor& content = *list_->contentLayer();
    // The rounded height is turned back into design units for placing the labels. If a row came to
    // 38.4 window units, it would be laid out as 38; left unrounded, the thirtieth line would sit
    // 29 * 0.4 = 11.6 units away from where the picker stops.
    const float rowHeight = ui::designLength(std::round(ui::windowLength(kRowHeight)));
    for (int i = 0; i < kLines; ++i) {
        const float top = 2 + rowHeight * static_cast<float>(i);
        LineLabels& line = lines_[static_cast<size_t>(i)];
        line.writer = ui::addLabel(content, "",
                                   ui::contentStyle({.at = {30, top},
                                                     .size = 16,
                                                     .anchor = ui::kTopLeft,
                                                     .align = eng::TextAlignment::Left,
                                                     .color = kWriterColour}));
        line.message = ui::addLabel(
            content, "",
            ui::contentStyle(
                {.at = {127, top}, .size = 16, .anchor = ui::kTopLeft, .align = eng::TextAlignment::Left}));
        line.age = ui::addLabel(
            content, "",
            ui::contentStyle(
                {.at = {633, top}, .size = 16, .anchor = ui::kTopRight, .align = eng::TextAlignment::Right}));
    }
    // entries_ is still 0 here, so the content starts with no height and locked until a list
    // arrives.
    sizeContent();
}

// Reads the texts back from the labels, which are the only place the rows are kept. An index
// outside the thirty lines gives three empty strings.
GuildChattingLayer::Line GuildChattingLayer::line(int index) const {
    if (index < 0 || index >= kLines) {
        return {};
    }
    const LineLabels& labels = lines_[static_cast<size_t>(index)];
    const auto read = [](const eng::Label* label) { return label ? label->string() : std::string(); };
    return {read(labels.writer), read(labels.message), read(labels.age)};
}

// The index must lie from 0 to kLines - 1, as it is not tested here; the callers' loops keep to
// that range.
void GuildChattingLayer::setLine(int index, const Line& texts) {
    LineLabels& labels = lines_[static_cast<size_t>(index)];
    const auto write = [](eng::Label* label, const std::string& text) {
        if (label) {
            label->setString(text);
        }
    };
    write(labels.writer, texts.writer);
    write(labels.message, texts.message);
    write(labels.age, texts.age);
}

void GuildChattingLayer::sizeContent() {
    const float rowHeight = std::round(ui::windowLength(kRowHeight));
    // The height covers at most the thirty rows that exist, even if the answer held more.
    const float height = static_cast<float>(std::min(entries_, kLines)) * rowHeight;
    list_->setContentLayerSize({ui::windowLength(kListSize.width), height});
    // In design units thirteen rows take 13 * 24 = 312 of the view's 320 and need no scrolling;
    // fourteen take 336, so from there on the vertical lock is off.
    list_->setLockVertical(entries_ < kScrollingEntries);
    list_->showContentFromTop(height);
}

void GuildChattingLayer::requestList() {
    // Locked before the post, so that a second touch cannot start another request while this one
    // is under way.
    touchEnabled_ = false;
    setBusy(true);
    post(kListTag, GuildNetwork{}.getRequestGuildBoardList());
}

bool GuildChattingLayer::isBadChat() const {
    return input_ && isProhibitedMessage(input_->getEditText(), ex_pTemplateData->prohibitWords);
}

void GuildChattingLayer::sendButtonTouched() {
    if (!takesInput()) {
        return;
    }
    const std::string typed = input_ ? input_->getEditText() : std::string();
    // An empty text and one made only of spaces both end here. " hi " passes and is sent with its
    // spaces, since nothing trims it.
    if (typed.find_first_not_of(' ') == std::string::npos) {
        showNotice("guildchatting_002");
        return;
    }
    if (isBadChat()) {
        // This notice empties the input when it is closed; the one for a blank text leaves the
        // input as it is.
        showNotice("guildchatting_003", true);
        return;
    }
    touchEnabled_ = false;
    setBusy(true);
    // typed is a copy, so the input can be emptied as soon as the request is posted.
    post(kWriteTag, GuildNetwork{}.getRequestGuildBoardWrite(typed, lastRead_));
    emptyInput();
}

void GuildChattingLayer::refreshButtonTouched() {
    if (takesInput()) {
        requestList();
    }
}

void GuildChattingLayer::emptyInput() {
    if (input_ && input_->editBox()) {
        input_->editBox()->setText("");
    }
}

void GuildChattingLayer::showNotice(const char* key, bool emptiesInput) {
    messages().show({.text = text(key), .button = text("common_000")}, [this, emptiesInput](Messages::Answer) {
        if (emptiesInput) {
            emptyInput();
        }
    });
}

void GuildChattingLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    // The callback runs for an answer the policy accepts and only schedules the showing; failures
    // are dealt with below by the outcome.
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        GuildNetwork network;
        network.resposeDataPacketProcess(ok.json());
        if (ok.request().tag == kListTag) {
            auto board = network.getBoardList();
            // The entries are moved into shared storage because the delayed action runs after
            // network and the response handler are gone. An answer with no board becomes an empty
            // list, which showList shows as an empty board.
            auto entries = std::make_shared<std::vector<GuildBoardResultData>>(
                board ? std::move(board->m_arrBoard) : std::vector<GuildBoardResultData>{});
            runAction(eng::Sequence::create(
                {eng::DelayTime::create(kShowDelay), eng::CallFunc::create([this, entries] { showList(*entries); })}));
        } else if (ok.request().tag == kWriteTag) {
            auto written = network.getBoardWrite();
            // Kept alive for the delayed call in the same way as the list above.
            auto shared = std::make_shared<GuildBoardWriteResultData>(written ? std::move(*written)
                                                                              : GuildBoardWriteResultData{});
            runAction(eng::Sequence::create({eng::DelayTime::create(kShowDelay), eng::CallFunc::create([this, shared] {
                                                 showWritten(shared->m_nResult, shared->m_arrBoard);
                                             })}));
        }
    });
    // On these outcomes neither showList nor showWritten runs, so the lock taken by the request
    // has to be released here.
    if (outcome == AnswerOutcome::TransportFailure || outcome == AnswerOutcome::ServerFailure ||
        outcome == AnswerOutcome::SessionExpired) {
        // The two notices that only inform give way to the failure at once; the barred word's waits to be closed.
        if (const Message* open = messages_.current();
            open && messages_.isWaiting() && open->text != text("guildchatting_003")) {
            messages_.displace();
        }
        runAction(eng::Sequence::create({eng::DelayTime::create(kShowDelay), eng::CallFunc::create([this] {
                                             setBusy(false);
                                             touchEnabled_ = true;
                                         })}));
    }
}

void GuildChattingLayer::showList(const std::vector<GuildBoardResultData>& entries) {
    // Set before sizeContent, which reads it for the height and the lock.
    entries_ = static_cast<int32_t>(entries.size());
    sizeContent();
    // Lines past the answer are emptied, so that no entry of an older list stays on the board.
    for (int i = 0; i < kLines; ++i) {
        if (static_cast<size_t>(i) < entries.size()) {
            const GuildBoardResultData& entry = entries[static_cast<size_t>(i)];
            // The age is the adjusted clock minus the entry's registration time, worked out once
            // here; it stays as written until the row is filled again.
            setLine(i, {entry.m_strNick, entry.m_strComment,
                        getStrHourMinPrev(static_cast<int>(time_error_adjustment() - entry.m_nRegTime))});
        } else {
            setLine(i, {});
        }
    }
    // An empty board keeps the number read last.
    if (!entries.empty()) {
        // The first entry is the newest, so its number is the one the next write reports as read.
        lastRead_ = entries.front().m_nCommentNo;
    }
    answered();
}

// Puts the entries that came back with a write on top of the rows already shown, instead of
// fetching the whole list again. added must be ordered newest first, like the list.
void GuildChattingLayer::showWritten(int32_t result, const std::vector<GuildBoardResultData>& added) {
    // More than thirty added entries are cut to the first thirty, which keeps both loops below
    // inside the labels.
    const int n = static_cast<int>(std::min<size_t>(added.size(), kLines));
    // The count stays within the thirty lines there are.
    entries_ = std::min(entries_ + static_cast<int32_t>(added.size()), static_cast<int32_t>(kLines));
    sizeContent();
    if (result == protocol::kGuildResultRefused) {
        showNotice("guildchatting_001");
    } else if (n > 0) {
        // Moves the old rows down by n, from the bottom up. With n = 2, row 29 takes row 27 and,
        // last, row 2 takes row 0; going from the top, row 4 would copy row 2 after it had been
        // overwritten. With n = 30 nothing is moved and every row is replaced.
        for (int k = kLines - 1; k >= n; --k) {
            setLine(k, line(k - n));
        }
        for (int k = 0; k < n; ++k) {
            const GuildBoardResultData& entry = added[static_cast<size_t>(k)];
            setLine(k, {entry.m_strNick, entry.m_strComment,
                        getStrHourMinPrev(static_cast<int>(time_error_adjustment() - entry.m_nRegTime))});
        }
        lastRead_ = added.front().m_nCommentNo;
    }
    // Reached after a refusal and after an answer without entries too, or the screen would stay
    // busy. An open notice still holds input back, because takesInput() also asks whether a
    // message is open.
    answered();
}

void GuildChattingLayer::closeButtonTouched(int tag) {
    // The back key leaves only while the board takes touches.
    if (tag == kBackKeyTag && !touchEnabled_) {
        return;
    }
    XBaseLayer::closeButtonTouched(tag);
}

void GuildChattingLayer::answered() {
    setBusy(false);
    touchEnabled_ = true;
}
