/*
 * Runs the lucky box scene, where the player buys the box offered for their level with rubies and
 * sees what was in it. A confirmed purchase takes the rubies, sends the request and, on the
 * answer, adds the reward to the player and plays the chest's "touch" section; the end of that
 * section opens the reward window. Input is held back by the busy state during the request, by the
 * Effect gate during the animation and by the Window gate while a window is open. Each gate closed
 * here has one place that opens it again, and a new path must keep that pairing.
 */
#include "village/luckybox/LuckyboxRootLayer.h"

#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/popups/FriendAwakeRewardPopup.h"
#include "Common/popups/ShortagePrompts.h"
#include "Common/popups/XBaseImageNoticeLayer.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/scenes/VillageArgs.h"
#include "data/rules/Deliveries.h"
#include "data/rules/Inventory.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"
#include "network/commands/UserEventNetwork.h"
#include "network/http/AppFiles.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace {

// The chest lies under the buttons, which are at 2, and the box's picture covers both.
constexpr int kChestZ = 1;
constexpr int kNoticeZ = 100;

}  // namespace

// The reward window's button and close button both close it.
LuckyboxRootLayer::LuckyboxRootLayer()
    : rewardEvents_({.closed = [this](const PopupResult&) { rewardWindowClosed(); },
                     .button1 = [this](const PopupResult&) { rewardWindow_->close(); }}),
      noticeEvents_([this](const PopupResult&) { noticeClosed(); }) {}
LuckyboxRootLayer::~LuckyboxRootLayer() = default;

// Gives null when the layer fails to initialise, so the caller has to check.
eng::RefPtr<eng::Scene> LuckyboxRootLayer::scene() {
    eng::RefPtr<LuckyboxRootLayer> layer = eng::makeRef<LuckyboxRootLayer>();
    return layer->initLoadData() ? sceneWith(layer) : nullptr;
}

void LuckyboxRootLayer::luckyboxReplaceStack() {
    XBaseSceneManager::create()->stackPush(scenes::stackRecord(scenes::Luckybox{}));
}

// Null when the table's entry for the level does not pass the check. The handlers look the offer
// up again each time instead of keeping the pointer, and each has to cope with null.
const LuckyBoxVerTemplate* LuckyboxRootLayer::offer(int level) {
    const LuckyBoxVerTemplate* box = ex_pTemplateData->getLuckyBoxVerTemplate(level);
    return xTemplateData::checkLuckyBoxVerTemplateData(box) ? box : nullptr;
}

// Gives the full path of one face of the box, or an empty string when the name is refused or the
// file is not there; callers then leave the picture out. An imageurl of "box3" with the face "top"
// gives "Vari/box3_top.png" under appFilePath().
std::string LuckyboxRootLayer::boxPicture(const LuckyBoxVerTemplate& box, std::string_view face) {
    // The image name comes from the server's table and names a file: only a plain name may.
    if (!isPlainPathComponent(box.imageurl)) {
        return {};
    }
    const std::string name = "Vari/" + box.imageurl + "_" + std::string(face) + ".png";
    // The picture is the downloaded one, not a packed file of the same name.
    return isFileExist(name) ? appFilePath() + name : std::string();
}

bool LuckyboxRootLayer::initLoadData() {
    if (!init(Scene::Luckybox)) {
        return false;
    }
    buttons_.setOptions({.skipsAtOrBelowOpacity = 0});
    initBgSprite();
    initBoxAnimation();
    // The window is handed the address of rewardEvents_, so the handlers must exist before it and
    // outlive it.
    rewardWindow_ = std::make_unique<FriendAwakeRewardPopup>(*this, &rewardEvents_);
    // The back key: the message (the base's), then the reward window, then the box's picture.
    addBackKeyCloser([this] { return rewardWindow_->closeByBackKey(); });
    addBackKeyCloser([this] {
        if (!notice_) {
            return false;
        }
        // A second reference, because closing leads to noticeClosed, which gives up notice_; the
        // layer must last until its own call returns.
        const eng::RefPtr<XBaseImageNoticeLayer> notice = notice_;
        notice->closeButtonTouched(kBackKeyTag);
        return true;
    });
    return true;
}

void LuckyboxRootLayer::initBgSprite() {
    addSprite("Vari/luckybox_bg.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    // Without a valid offer the background and the buttons still appear; pressing them then does
    // nothing.
    if (const LuckyBoxVerTemplate* box = offer(ex_pUserGameInfo->ui.mhlv)) {
        if (const std::string top = boxPicture(*box, "top"); !top.empty()) {
            addSprite(top, {.at = {400, 40}});
        }
        if (const std::string left = boxPicture(*box, "left"); !left.empty()) {
            // The left picture ends and the right one begins at x 400, so the two meet in the
            // middle.
            addSprite(left, {.at = {400, 240}, .anchor = ui::kRight});
        }
        if (const std::string right = boxPicture(*box, "right"); !right.empty()) {
            addSprite(right, {.at = {400, 240}, .anchor = ui::kLeft});
        }
    }
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 2, .tag = kCloseTag});
    buttons_.add("Vari/luckybox_open_button.png", {.at = {400, 412}, .z = 2, .tag = kOpenTag},
                 [this] { openBoxButtonTouched(); });
    buttons_.add("Vari/luckybox_characterinfo_button.png", {.at = {700, 300}, .z = 2, .tag = kPictureTag},
                 [this] { characterInfoButtonTouched(); });
}

void LuckyboxRootLayer::initBoxAnimation() {
    // Starts in "start", which OnAnimSectionEnd replays each time it ends, so the chest idles in a
    // loop.
    chest_ = addAnimation("UIAnimation/luckybox_box.sam", this, {.at = {400, 240}, .z = kChestZ}, {.section = "start"});
}

// Asks first, showing the price and the rubies held. Whether they are enough is left to
// buyConfirmed, so the question also appears to a player who is short.
void LuckyboxRootLayer::openBoxButtonTouched() {
    const LuckyBoxVerTemplate* box = offer(ex_pUserGameInfo->ui.mhlv);
    if (box == nullptr) {
        return;
    }
    messages().show({.text = support::formatText(text("luckyboxscene_000"), box->openneedruby, ex_pUserGameInfo->ui.rb),
                     .button = text("common_109")},
                    [this](Messages::Answer answer) {
                        if (answer == Messages::Answer::Confirmed) {
                            buyConfirmed();
                        }
                    });
}

// Both checks come before the rubies are taken, so a refusal costs nothing. With a price of 300
// and 120 rubies held, the shortage prompt is given 180.
void LuckyboxRootLayer::buyConfirmed() {
    const LuckyBoxVerTemplate* box = offer(ex_pUserGameInfo->ui.mhlv);
    if (box == nullptr) {
        return;
    }
    xUserGameInfo& player = *ex_pUserGameInfo;
    if (player.ui.rb < box->openneedruby) {
        prompts::showRubyShortage(*this, int64_t{box->openneedruby} - player.ui.rb);
        return;
    }
    // One free slot is asked for whatever the box may hold, since the reward is not known until
    // the answer comes.
    if (rules::freeBagSlots(player) <= 0) {
        prompts::showBagFull(*this, "common_026", "common_000", {scenes::stackRecord(scenes::Luckybox{})},
                             scenes::Bag{.fromScene = 0, .selectTag = 0});
        return;
    }
    // The rubies go at once; a failed purchase restarts the client, which reads the player again.
    player.ui.rb -= box->openneedruby;
    requestOpenLuckyBox(box->ver, box->openneedruby);
}

void LuckyboxRootLayer::requestOpenLuckyBox(int32_t version, int32_t ruby) {
    // Set before the request goes out; onHttpRequestCompleted takes both back.
    setBusy(true);
    pending_ = true;
    post(kRequestTag, UserEventNetwork{}.getRequestBuyLuckyBox(version, ruby));
}

void LuckyboxRootLayer::characterInfoButtonTouched() {
    const LuckyBoxVerTemplate* box = offer(ex_pUserGameInfo->ui.mhlv);
    if (box == nullptr) {
        return;
    }
    const std::string front = boxPicture(*box, "front");
    if (front.empty()) {
        return;
    }
    // The Window gate closes only once the picture layer exists. If creation fails nothing is
    // shown, and closing the gate earlier would leave it shut with no noticeClosed to open it.
    notice_ = XBaseImageNoticeLayer::create(&noticeEvents_, front);
    if (!notice_) {
        return;
    }
    noticeShown_ = true;
    gates_.close(InputGate::Window);
    addChild(notice_, kNoticeZ, kNoticeTag);
}

void LuckyboxRootLayer::noticeClosed() {
    // A second report of the same closing ends here, so the gate is not opened twice.
    if (notice_ == nullptr) {
        return;
    }
    rewardShown_ = false;
    noticeShown_ = false;
    // The move empties notice_ before the layer is removed, while the local reference keeps the
    // layer alive until the end of the method.
    const eng::RefPtr<XBaseImageNoticeLayer> notice = std::move(notice_);
    notice->removeFromParent();
    gates_.open(InputGate::Window);
}

void LuckyboxRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        if (ok.request().tag != kRequestTag) {
            return;
        }
        pending_ = false;
        UserEventNetwork network;
        network.resposeDataPacketProcess(ok.json());
        // Kept as a member because the reward window reads it later, when the chest animation has
        // ended.
        reward_ = network.getRewardData();
        if (reward_) {
            // The player has the reward before the animation starts; the window that follows only
            // displays it.
            applyReward(*reward_);
        }
        opening_ = true;
        // Closed until the "touch" section ends, so the chest must reach that end for input to
        // return.
        gates_.close(InputGate::Effect);
        chest_->play("touch");
    });
    // The request is not settled by these outcomes, so the busy state and pending_ stay as they
    // are. Any other outcome, failure included, clears both below.
    if (outcome == AnswerOutcome::Resent || outcome == AnswerOutcome::Ignored) {
        return;
    }
    pending_ = false;
    setBusy(false);
}

// Adds the reward to the local player by its type: items by number and count, heroes through the
// dismissed list, and the currencies and points as plain amounts. An unknown type changes nothing.
void LuckyboxRootLayer::applyReward(const xFriendReturnRewardData& reward) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    switch (reward.giftType) {
        case rules::kGiftItem:
            player.OwnItemAdd(reward.primaryNo, reward.count);
            return;
        case rules::kGiftHero:
            rules::addDismissedHero(player, *ex_pTemplateData, reward.primaryNo, rules::DismissedHeroCheck::ListOnly);
            return;
        case rules::kGiftEnergy:
        case rules::kGiftBonusEnergy:
        case rules::kGiftRuby:
        case rules::kGiftGold:
        case rules::kGiftArmyPoints:
        case rules::kGiftDia:
        case rules::kGiftHonour:
            rules::addGiftAmount(player, reward.giftType, reward.count);
            return;
        default:
            return;
    }
}

// Drives the chest: "start" loops, and the end of "touch" leads to the reward window. Other
// sections are ignored.
void LuckyboxRootLayer::OnAnimSectionEnd(int /*id*/, const std::string& section) {
    if (section == "start") {
        chest_->play("start");
        return;
    }
    if (section != "touch") {
        return;
    }
    chest_->play("start");
    opening_ = false;
    // The Window gate closes in the same call that opens the Effect gate, so no touch gets in
    // between the animation and the window.
    gates_.open(InputGate::Effect);
    rewardShown_ = true;
    gates_.close(InputGate::Window);
    rewardWindow_->createPopFrienddAwakeReward(FriendAwakeRewardPopup::kLuckyBox);
    rewardWindow_->acceptedRewardStatus(reward_.get());
    rewardWindow_->startLuckyBoxAni();
}

// Opens the gate that OnAnimSectionEnd closed, after which another box can be bought.
void LuckyboxRootLayer::rewardWindowClosed() {
    rewardShown_ = false;
    gates_.open(InputGate::Window);
}

void LuckyboxRootLayer::closeButtonTouched(int tag) {
    // The back key acts as the close button, sound included.
    if (tag == kBackKeyTag) {
        setPlayEffect("basic_button");
    }
    sceneReplace();
}
