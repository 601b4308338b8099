/*
 * Finds other players by typed nickname or from a list of candidates sent by the server, and sends
 * them friend requests. The left side holds a panel for one found player, a message label and the
 * table of candidates; a search empties the table before it shows its result. Both lookups mark
 * the screen busy, and onHttpRequestCompleted tells their answers apart by tag, processes the
 * packet, and then fills the view from the shared globals. Friend requests are sent only after a
 * confirmed message and do not wait for an answer.
 */
#include "friend/FriendFindLayer.h"

#include <algorithm>
#include <cctype>

#include "Common/ScreenMetrics.h"
#include "Common/TextUtil.h"
#include "data/rules/Friends.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/commands/FriendNetwork.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace friends {
namespace {

// The parameter is unsigned char because toupper is undefined for negative values, which bytes of
// non-ASCII text become where char is signed.
std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

}  // namespace

// Returns the key of the refusal text, or an empty view when the search may go ahead. Case is
// ignored only if the player's own name passes isEnglishNumber: with "Hero7" accepted there,
// typing "hero7" is refused too, as both become "HERO7". Other names must match exactly.
std::string_view ownNicknameRefusal(std::string_view typed, std::string_view own) {
    if (typed == own || (isEnglishNumber(own) && upper(typed) == upper(own))) {
        return "friendfindscene_009";
    }
    return {};
}

// Returns null when the layer can't be set up, so no half-built scene is handed out.
eng::RefPtr<eng::Scene> FriendFindLayer::scene(bool requestRandom) {
    eng::RefPtr<FriendFindLayer> layer = eng::makeRef<FriendFindLayer>();
    return layer->initLoadData(requestRandom) ? sceneWith(layer) : nullptr;
}

bool FriendFindLayer::initLoadData(bool requestRandom) {
    if (!initFrame(kFindTab)) {
        return false;
    }
    // Badges counted once, the built-in friend's gift included.
    setBadges(rules::takeableGiftCount(*ex_pUserGameInfo, true), rules::receivedRequestCount(*ex_pUserGameInfo));
    // Creates result_, which showResult writes to without a check, so it has to come before the
    // message below.
    initLeft();
    initRight();
    // A guest never asks for candidates and sees the same text as a player whose candidate list
    // comes back empty.
    if (!requestRandom || ex_bIsGuest) {
        showResult("friendfindscene_001");
        return true;
    }
    setBusy(true);
    post(kRandomTag, FriendNetwork{}.getRequestRandFriendList(kRandomCount));
    return true;
}

void FriendFindLayer::initRight() {
    buildRightBack();
    addLabel(text("friendfindscene_000"), {.at = {585, 152}, .size = 17, .z = 2});
    // The input box is placed in window coordinates, so the position is converted here, while the
    // other pieces pass theirs unconverted.
    search_ = XBaseEditInputLayer::create(this, "Etc/friend_find_search_back.png", getWindowX(585), getWindowY(215), "",
                                          20, kMaxTyped);
    if (search_) {
        addChild(search_, 3);
    }
    if (ButtonSet::Button* find = buttons_.add("Common/common_button.png",
                                               {.at = {580, 298}, .anchor = ui::kTopLeft, .z = 2, .tag = kSearchTag},
                                               [this] { friendFindButtonTouched(); })) {
        // The button hangs from its top left corner, so its caption is centred by adding half the
        // sprite's size, turned back into design units: a width of 120 units puts the text at x =
        // 640.
        const eng::Rect box = find->sprite()->boundingBox();
        addLabel(text("friendfindscene_002"),
                 {.at = {580 + ui::designLength(box.size.width) / 2, 298 + ui::designLength(box.size.height) / 2},
                  .size = 17,
                  .z = 3});
    }
}

// panel_ collects the pieces that describe one found player so they can be shown and hidden
// together. result_ stays out of it, since it carries the message when the panel is hidden.
void FriendFindLayer::initLeft() {
    result_ = addLabel("", {.at = {210, 270}, .size = 17, .z = 2});
    panel_.push_back(addSprite("Etc/friend_cell_back_1.png", {.at = {44, 88}, .anchor = ui::kTopLeft, .z = 1}));
    panel_.push_back(addSprite("Airships/explore_friend_sample.png", {.at = {74, 118}, .z = 2, .scale = 0.7f}));
    foundName_ = addLabel("", {.at = {120, 108}, .size = 17, .anchor = ui::kLeft, .z = 2});
    panel_.push_back(foundName_);
    panel_.push_back(addLabel(text("common_034"), {.at = {120, 127}, .size = 15, .anchor = ui::kLeft, .z = 2}));
    if (ButtonSet::Button* request =
            buttons_.add("Etc/friend_cell_button.png", {.at = {326, 118}, .z = 2, .tag = kFoundRequestButton},
                         [this] { findFriendRequestButtonTouched(); })) {
        panel_.push_back(request->sprite());
        panel_.push_back(addLabel(text("common_162"), {.at = {326, 118}, .size = 15, .z = 3}));
    }
    for (eng::Node* node : panel_) {
        if (node) {
            node->setVisible(false);
        }
    }
}

// The name label belongs to panel_ and changes with the rest, so its visibility answers for the
// whole panel.
bool FriendFindLayer::showsResultPanel() const {
    return foundName_ != nullptr && foundName_->isVisible();
}

// An empty key clears the message.
void FriendFindLayer::showResult(std::string_view key) {
    result_->setString(key.empty() ? std::string() : text(key));
}

// Empty input is ignored, and the player's own nickname is answered locally without a request.
void FriendFindLayer::friendFindButtonTouched() {
    const std::string typed = search_ ? search_->getEditText() : std::string();
    if (typed.empty()) {
        return;
    }
    const std::string_view refusal = ownNicknameRefusal(typed, ex_pUserGameInfo->ui.um);
    if (!refusal.empty()) {
        rebuildTable(0);
        showResult(refusal);
        return;
    }
    // Remembered because the box may hold other text by the time the answer arrives, and the
    // result panel shows the name that was searched for.
    typed_ = typed;
    setBusy(true);
    post(kFindTag, FriendNetwork{}.getRequestFriendSearch(typed));
}

// The packet is processed before the view is filled, because the view reads the globals and not
// the response. An answer with another tag changes nothing in this callback.
void FriendFindLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        const std::string& tag = ok.request().tag;
        if (tag == kFindTag) {
            FriendNetwork{}.resposeDataPacketProcess(ok.json());
            setBusy(false);
            showFound(typed_);
        } else if (tag == kRandomTag) {
            FriendNetwork{}.resposeDataPacketProcess(ok.json());
            setBusy(false);
            initRecommandFriend();
        }
    });
}

void FriendFindLayer::showFound(const std::string& typed) {
    typed_ = typed;
    // The cells go together with the table's rows, so the table never counts rows that cells_
    // lacks.
    cells_.clear();
    rebuildTable(0);
    setLeftInfo();
}

// Starts from a blank message and a hidden panel, so nothing of an earlier search remains
// whichever branch returns.
void FriendFindLayer::setLeftInfo() {
    showResult({});
    for (eng::Node* node : panel_) {
        if (node) {
            node->setVisible(false);
        }
    }
    if (ex_bIsGuest) {
        showResult("friendfindscene_003");
        return;
    }
    // A zero uno counts as nobody found and must be ruled out before fss is read.
    if (ex_pFriendSearch->uno == 0) {
        showResult("friendfindscene_004");
        return;
    }
    // States 0 and 4 show the panel with its request button; 1, 2 and 3 each give their own
    // message instead, and other values leave the left side blank.
    switch (ex_pFriendSearch->fss) {
        case 0:
        case 4:
            foundName_->setString(typed_);
            for (eng::Node* node : panel_) {
                if (node) {
                    node->setVisible(true);
                }
            }
            break;
        case 1:
            showResult("friendfindscene_006");
            break;
        case 2:
            showResult("friendfindscene_007");
            break;
        case 3:
            showResult("friendfindscene_008");
            break;
        default:
            break;
    }
}

// The order of cells_ is the order of the rows, since fillCell uses the row number as its index. A
// candidate without a picture address gets an empty image name.
void FriendFindLayer::initRecommandFriend() {
    cells_.clear();
    // The messenger platform's friends would come first; this edition has none.
    for (const xRandFriendData& candidate : ex_pRandFriendDataList->candidates) {
        cells_.push_back({.messengerId = candidate.mbid,
                          .pictureAddress = candidate.piu,
                          .imageName = candidate.piu.empty() ? std::string() : profileImageName(candidate.mbid),
                          .nickname = candidate.nick,
                          .secondLine = support::formatText(text("common_020"), candidate.mhlv)});
    }
    // Rebuilt only once cells_ is complete, because fillCell reads cells_[idx] without a range
    // check.
    rebuildTable(static_cast<unsigned>(cells_.size()));
    if (cells_.empty()) {
        showResult("friendfindscene_001");
    }
}

void FriendFindLayer::fillCell(eng::Node& content, unsigned idx) {
    const FriendFindCellDataSource& cell = cells_[idx];
    fillCellLook(content, {.imageName = cell.imageName,
                           .fallback = "Etc/friend_none.png",
                           .nickname = cell.nickname,
                           .secondLine = cell.secondLine});
    // A candidate already asked gets a picture in place of the button, so the row offers no second
    // request.
    if (cell.requested) {
        addCellPicture(content, "Etc/friend_request.png", {326, 29});
        return;
    }
    addCellButton(content, idx, kRequestKind, "Etc/friend_cell_button.png", {268, 5}, 1.0f,
                  [this](unsigned i) { friendRequestButtonTouched(i); });
    addCellCaption(content, text("common_162"));
}

// Shows the refusal itself, so callers simply return on false.
bool FriendFindLayer::roomForRequest() {
    if (rules::hasRoomForFriend(*ex_pUserGameInfo, ex_pTemplateData->setting())) {
        return true;
    }
    messages().show({.text = text("friendfindscene_012"), .button = text("common_000")});
    return false;
}

void FriendFindLayer::findFriendRequestButtonTouched() {
    if (ex_bIsGuest || !roomForRequest()) {
        return;
    }
    messages().show({.text = text("friendfindscene_010"), .button = text("common_000")},
                    [this](Messages::Answer answer) {
                        if (answer == Messages::Answer::Confirmed) {
                            requestFound();
                        }
                    });
}

void FriendFindLayer::requestFound() {
    // Posted before the scene is replaced. The new scene is created with true, so it asks for
    // fresh candidates and the old search result is gone.
    postOptimistic(kFoundRequestTag, FriendNetwork{}.getRequestDeviceFriendship(ex_pFriendSearch->uno));
    replaceScene(FriendFindLayer::scene(true), 0);
}

void FriendFindLayer::friendRequestButtonTouched(unsigned idx) {
    // The room check stands last because it opens a message; a bad index or a candidate already
    // asked is dropped silently.
    if (idx >= cells_.size() || cells_[idx].requested || !roomForRequest()) {
        return;
    }
    selected_ = static_cast<int>(idx);
    messages().show({.text = text("friendfindscene_010"), .button = text("common_000")},
                    [this, idx](Messages::Answer answer) {
                        if (answer == Messages::Answer::Confirmed) {
                            requestCandidate(idx);
                        }
                    });
}

void FriendFindLayer::requestCandidate(unsigned idx) {
    // Checked again because the confirmation comes later than the tap, and cells_ may have been
    // refilled or emptied in between.
    if (idx >= cells_.size()) {
        eng::messageBox("친구 요청", "친구 요청 에러");
        return;
    }
    FriendFindCellDataSource& cell = cells_[idx];
    postOptimistic(kCandidateRequestTag, FriendNetwork{}.getRequestMumbiFriendship(cell.messengerId));
    // Records the pending request in the player's own list without waiting for the server, with -1
    // in the fields for which the cell holds no number.
    ex_pUserGameInfo->friendships.push_back({.uno = -1,
                                             .mbid = cell.messengerId,
                                             .nick = cell.nickname,
                                             .mhn = -1,
                                             .mhlv = -1,
                                             .state = rules::kFriendRequestSent,
                                             .tsd = -1,
                                             .atc = 0,
                                             .atcrt = -1,
                                             .atwc = -1,
                                             .atlc = -1,
                                             .gdrt = -1,
                                             .tda = 0});
    // Set before the reload, which runs fillCell again and swaps the button for the request
    // picture.
    cell.requested = true;
    if (table()) {
        table()->reloadData();
    }
}

void FriendFindLayer::closeButtonTouched(int /*tag*/) {
    leaveToVillage();
}

}  // namespace friends
