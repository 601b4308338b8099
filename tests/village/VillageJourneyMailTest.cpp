// Journeys to the village's mail box and lucky box, with the real client and a real local server: two pages
// of mail received, one refused for a full bag; a lucky box opened. Each ends by logging in again and
// finding the player the server kept.
#include "Common/lists/XBasePagerArrows.h"
#include "Common/popups/FriendAwakeRewardPopup.h"
#include "JourneyFixture.h"
#include "data/rules/Inventory.h"
#include "engine/render/Sprite.h"
#include "localserver/accounts/StartingMail.h"
#include "network/commands/UserEventNetwork.h"
#include "village/luckybox/LuckyboxRootLayer.h"
#include "village/mail/DeliveryScene.h"

namespace village::test {
namespace {

class SideScreenJourney : public VillageJourneyFixture {
  protected:
    VillageRootLayer* reenterVillage() {
        enterVillage();
        client().advance(1);
        return client().waitForScreen<VillageRootLayer>();
    }
    // Opens the mail box from the village's mail icon and waits for its list.
    DeliveryScene* openMail() {
        VillageRootLayer* village = reenterVillage();
        if (village == nullptr) {
            return nullptr;
        }
        tapNode(*village->topIcons().icon(VillageTopIcons::Mail));
        DeliveryScene* box = client().waitForScreen<DeliveryScene>();
        if (box == nullptr || !client().waitUntil([&] { return box->pager() != nullptr && box->IsTouchEnable(); },
                                                  kAnswerWait, "the list")) {
            return nullptr;
        }
        return box;
    }
    // Takes an entry of the page in sight and closes the report.
    void take(DeliveryScene& box, int entry) {
        const ButtonSet::Button* button = box.receiveButton(entry);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        tapNode(*button->sprite());
        ASSERT_TRUE(client().waitUntil([&] { return box.messages().isOpen(); }, kAnswerWait, "the report"));
        EXPECT_EQ(box.popupReason(), DeliveryScene::PopupReason::Report);
        ASSERT_TRUE(client().tapLabel("OK")) << client().describeScreen();
        client().advance(0.3);
        EXPECT_FALSE(button->isVisible());
        EXPECT_EQ(box.receiveLabel(entry)->string(), "Taken");
    }
    // The first entry of the code (and amount, when given) in the list.
    int entryOf(const std::string& code, int amount = -1) const {
        const auto& mails = ex_pItemDeliveryList->mails;
        for (size_t i = 0; i < mails.size(); ++i) {
            if (mails[i].itemCode == code && (amount < 0 || mails[i].itemAmount == amount)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

TEST_F(SideScreenJourney, ReceiveTwoPagesOfMailOneRefusedForAFullBag) {
    start("veteran");
    const int rubies = ex_pUserGameInfo->ui.rb;
    const int ore = ex_pUserGameInfo->getOwnItemAtItemNo(20072)->cnt;
    const int honour = ex_pUserGameInfo->ui.hr;
    DeliveryScene* box = openMail();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(ex_pUserGameInfo->dlc, 8);
    EXPECT_EQ(box->pageCount(), 2);
    EXPECT_EQ(box->countLabel()->string(), "Waiting: 8");
    EXPECT_FALSE(box->arrows()->leftArrow()->isVisible());
    EXPECT_TRUE(box->arrows()->rightArrow()->isVisible());

    // Page 1: the rubies and the ore, whose stack grows by the ten that came.
    take(*box, entryOf("5:0"));
    const int oreEntry = entryOf("1:20072");
    ASSERT_LT(oreEntry, DeliveryScene::kEntriesPerPage);
    take(*box, oreEntry);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, rubies + 50);
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtItemNo(20072)->cnt, ore + 10);
    EXPECT_EQ(box->countLabel()->string(), "Waiting: 6");

    // A take button of page 2 does nothing while page 1 is in sight; the arrow moves on.
    const int honourEntry = entryOf("9:0");
    ASSERT_GE(honourEntry, DeliveryScene::kEntriesPerPage);
    box->onRecvButtonTouched(DeliveryScene::kReceiveTagBase + honourEntry);
    EXPECT_FALSE(box->isRequestPending());
    tapNode(*box->arrows()->rightArrow()->sprite());
    ASSERT_TRUE(
        client().waitUntil([&] { return box->currentPage() == 1 && !box->pager()->isMoving(); }, 3, "the second page"));
    EXPECT_TRUE(box->arrows()->leftArrow()->isVisible());
    EXPECT_FALSE(box->arrows()->rightArrow()->isVisible());
    take(*box, honourEntry);
    EXPECT_EQ(ex_pUserGameInfo->ui.hr, honour + 300);

    // With two free bag slots, the 120 potions (three slots) are refused before anything is asked; the bag
    // opens and comes back to the mail box.
    const int32_t used = static_cast<int32_t>(ex_pUserGameInfo->slotItems.size());
    editPlayer([&](server::PlayerRecord& player) { server::setInt(player.userInfo(), "osc", used + 2); });
    logIn();
    box = openMail();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->dlc, 5);
    const int bigStack = entryOf("1:20001", 120);
    ASSERT_GE(bigStack, 0);
    ASSERT_EQ(ex_pItemDeliveryList->mails[static_cast<size_t>(bigStack)].itemAmount, 120);
    if (bigStack >= DeliveryScene::kEntriesPerPage) {
        tapNode(*box->arrows()->rightArrow()->sprite());
        client().waitUntil([&] { return box->currentPage() == 1 && !box->pager()->isMoving(); }, 3, "page 2");
    }
    const size_t requestsBefore = game().controls().requests().size();
    tapNode(*box->receiveButton(bigStack)->sprite());
    client().advance(0.2);
    ASSERT_TRUE(box->messages().isOpen());
    EXPECT_EQ(box->messages().current()->text, "Your bag is full. Open the bag to make room?");
    EXPECT_EQ(box->popupReason(), DeliveryScene::PopupReason::BagFull);
    EXPECT_EQ(game().controls().requests().size(), requestsBefore);
    ASSERT_TRUE(client().tapLabel("OK"));
    ASSERT_TRUE(client().waitUntil(
        [] {
            const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
            return screen && screen->sceneNo() == Scene::Bag;
        },
        5, "the bag"));
    client().pressBack();
    box = client().waitForScreen<DeliveryScene>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return box->pager() != nullptr; }, kAnswerWait, "the list again"));
    EXPECT_EQ(ex_pUserGameInfo->dlc, 5);

    // The server kept what was taken and left the rest waiting.
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->dlc, 5);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, rubies + 50);
    EXPECT_EQ(ex_pUserGameInfo->ui.hr, honour + 300);
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtItemNo(20072)->cnt, ore + 10);
}

TEST_F(SideScreenJourney, OpenALuckyBox) {
    start("veteran");
    // The lucky box takes the mail icon's place once no mail waits.
    editPlayer([](server::PlayerRecord& player) {
        cJSON_DeleteItemFromObjectCaseSensitive(player.userData.get(), server::kMailboxKey);
        server::setInt(player.userData.get(), "dlc", 0);
    });
    logIn();
    VillageRootLayer* village = reenterVillage();
    ASSERT_NE(village, nullptr);
    const xUserInfo before = ex_pUserGameInfo->ui;
    const LuckyBoxVerTemplate* offer = LuckyboxRootLayer::offer(before.mhlv);
    ASSERT_NE(offer, nullptr);
    tapNode(*village->topIcons().icon(VillageTopIcons::LuckyBox));
    LuckyboxRootLayer* box = client().waitForScreen<LuckyboxRootLayer>();
    ASSERT_NE(box, nullptr);
    client().advance(0.5);

    ASSERT_TRUE(client().tapImage("Vari/luckybox_open_button.png"));
    client().advance(0.2);
    ASSERT_TRUE(box->messages().isOpen());
    EXPECT_EQ(box->messages().current()->text, "Open the lucky box for " + std::to_string(offer->openneedruby) +
                                                   " rubies? You have " + std::to_string(before.rb) + ".");
    ASSERT_TRUE(client().tapLabel("Open"));
    // The rubies go as the request leaves; the chest opens when the answer is in, then the window shows it.
    client().frame();
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, before.rb - offer->openneedruby);
    ASSERT_TRUE(client().waitUntil([&] { return box->isRewardShown(); }, kAnswerWait, "the reward window"));
    EXPECT_FALSE(box->isOpening());
    ASSERT_NE(box->lastReward(), nullptr);
    const xFriendReturnRewardData reward = *box->lastReward();
    EXPECT_TRUE(box->rewardWindow().isOpen());
    EXPECT_EQ(box->rewardWindow().window()->title()->string(), "Lucky Box");
    EXPECT_EQ(box->rewardWindow().reward(), box->lastReward());
    client().advance(1.5);
    ASSERT_TRUE(client().tapLabel("Close")) << client().describeScreen();
    client().advance(0.3);
    EXPECT_FALSE(box->isRewardShown());
    EXPECT_FALSE(box->rewardWindow().isOpen());

    const xUserGameInfo shown = *ex_pUserGameInfo;
    // The back key leaves for the village.
    client().pressBack();
    ASSERT_NE(client().waitForScreen<VillageRootLayer>(), nullptr);

    logIn();
    const xUserInfo& kept = ex_pUserGameInfo->ui;
    EXPECT_EQ(kept.rb, shown.ui.rb) << "reward kind " << reward.giftType;
    EXPECT_EQ(kept.gd, shown.ui.gd);
    EXPECT_EQ(kept.dia, shown.ui.dia);
    EXPECT_EQ(kept.hr, shown.ui.hr);
    EXPECT_EQ(kept.ce, shown.ui.ce);
    EXPECT_EQ(ex_pUserGameInfo->firedHeroes.size(), shown.firedHeroes.size());
    if (reward.giftType == 1) {
        EXPECT_EQ(rules::ownedCount(*ex_pUserGameInfo, reward.primaryNo), rules::ownedCount(shown, reward.primaryNo));
    }
}

}  // namespace
}  // namespace village::test
