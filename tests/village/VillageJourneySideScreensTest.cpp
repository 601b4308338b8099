// Journeys through the village's side windows, with the real client and a real local server: the gold box
// of the day, the options with the logout, the blessing, the mail box and the lucky box. Each ends by logging in again
// and finding the player the server kept. (The file sorts beside the village journeys, so that the journeys of the
// program run one after another.)
#include "Common/Sound.h"
#include "Common/lists/XBasePagerArrows.h"
#include "Common/popups/DailyPurchasePopup.h"
#include "Common/popups/FriendAwakeRewardPopup.h"
#include "EventSceneSteps.h"
#include "JourneyFixture.h"
#include "data/rules/Inventory.h"
#include "data/tables/CommerceTables.h"
#include "engine/Settings.h"
#include "engine/render/Sprite.h"
#include "localserver/accounts/StartingMail.h"
#include "network/commands/UserEventNetwork.h"
#include "village/BlessPopup.h"
#include "village/OptionPopup.h"
#include "village/VillageSidePopups.h"
#include "village/luckybox/LuckyboxRootLayer.h"
#include "village/mail/DeliveryScene.h"

namespace village::test {
namespace {

class SideScreenJourney : public VillageJourneyFixture {
  protected:
    // The village again, once the fade from the one before has run.
    VillageRootLayer* reenterVillage() {
        enterVillage();
        client().advance(1);
        return client().waitForScreen<VillageRootLayer>();
    }
    // Taps the gold box icon and waits for its window.
    GoldBoxPopup& openGoldBox(VillageRootLayer& village) {
        tapNode(*village.topIcons().icon(VillageTopIcons::GoldBox));
        GoldBoxPopup& popup = village.sidePopups().goldBox();
        EXPECT_TRUE(client().waitUntil([&] { return popup.isOpen(); }, 2, "the gold box window"));
        client().advance(0.3);
        return popup;
    }
    // Taps the window's button and lets the chest and the rising gold run out.
    void pressButton(const std::string& label) {
        EXPECT_TRUE(client().tapLabel(label)) << client().describeScreen();
        client().advance(3);
    }
};

TEST_F(SideScreenJourney, BuyGoldBoxesUntilRubiesOrTheAllowanceRunOut) {
    start("veteran");
    editPlayer([](server::PlayerRecord& player) {
        player.game.ui.rb = 35;
        player.game.ui.dcbc = 0;
    });
    logIn();
    VillageRootLayer* village = enterVillage();
    ASSERT_NE(village, nullptr);
    client().advance(1);
    const std::int64_t gold = ex_pUserGameInfo->ui.gd;
    const int perDay = ex_pTemplateData->find<VipInfoTemplate>(ex_pUserGameInfo->ui.vde)->dailychestbuycnt;
    const int chestGold = ex_pTemplateData->find<LevelInfoTemplate>(ex_pUserGameInfo->ui.mhlv)->chestgold;
    ASSERT_GE(perDay, 3);

    // 10 and 20 rubies; the third box costs 30 and only 5 are left.
    GoldBoxPopup& popup = openGoldBox(*village);
    pressButton("Open");
    pressButton("Open");
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 5);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + 2 * chestGold);
    ASSERT_TRUE(client().tapLabel("Open"));
    client().advance(0.5);
    EXPECT_FALSE(popup.isOpen());
    EXPECT_EQ(village->topIcons().badgeLabel(VillageTopIcons::GoldBox)->string(), std::to_string(perDay - 2));
    EXPECT_EQ(village->messageKind(), VillageRootLayer::MessageKind::None);
    EXPECT_TRUE(village->messages().isOpen());
    EXPECT_EQ(ex_pUserGameInfo->ui.dcbc, 2);
    client().pressBack();
    client().advance(1);

    // What the client shows is what the server kept.
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 5);
    EXPECT_EQ(ex_pUserGameInfo->ui.dcbc, 2);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + 2 * chestGold);

    // With rubies enough, the boxes of the day run out; then the button leads to the ruby shop.
    editPlayer([](server::PlayerRecord& player) { player.game.ui.rb = 5000; });
    logIn();
    village = reenterVillage();
    ASSERT_NE(village, nullptr);
    openGoldBox(*village);
    for (int box = 2; box < perDay; ++box) {
        pressButton("Open");
    }
    EXPECT_EQ(ex_pUserGameInfo->ui.dcbc, perDay);
    pressButton("Ruby Shop");
    EXPECT_TRUE(client().waitUntil(
        [] {
            const XBaseLayer* screen = runningRootLayer<XBaseLayer>();
            return screen && screen->sceneNo() == Scene::RubyCharge;
        },
        5, "the ruby shop"));

    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.dcbc, perDay);
    int spent = 0;
    for (int box = 2; box < perDay; ++box) {
        spent += 10 * (box + 1);
    }
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 5000 - spent);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + perDay * std::int64_t{chestGold});
}

// The owner of the blessing window in place of the event scene: it closes the window after a blessing.
struct BlessOwner : XBasePopupWindowDelegate {
    virtual ~BlessOwner() = default;
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult&) override { window->popupClosePop(); }
    void popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult&) override { window->popupClosePop(); }
};

TEST_F(SideScreenJourney, ClaimThePotionAndABlessing) {
    start("veteran");
    editPlayer([](server::PlayerRecord& player) {
        player.game.ui.ce = 10;
        player.game.ui.btgb = 0;
    });
    logIn();
    VillageRootLayer* village = reenterVillage();
    ASSERT_NE(village, nullptr);
    const xUserInfo before = ex_pUserGameInfo->ui;

    // The potion of the day from its icon.
    tapNode(*village->topIcons().icon(VillageTopIcons::Potion));
    PotionPopup& potion = village->sidePopups().potion();
    ASSERT_TRUE(client().waitUntil([&] { return potion.isOpen(); }, 2, "the potion window"));
    client().advance(0.3);
    const int price = potion.current().price;
    const int energy = potion.current().gain;
    pressButton("Buy");
    EXPECT_EQ(ex_pUserGameInfo->ui.ce, before.ce + energy);
    client().pressBack();
    client().advance(1);
    EXPECT_FALSE(potion.isOpen());

    // The blessing window as the event scene's blessing row opens it, on the second grade.
    BlessOwner owner;
    BlessPopup bless(*village, &owner);
    bless.createPopBless(nullptr);
    client().advance(0.3);
    tapNode(*bless.gradeImage(1));
    client().advance(0.2);
    ASSERT_EQ(bless.selectedGrade(), 1);
    const BlessInfoTemplate* grade = BlessPopup::gradeRow(1);
    ASSERT_NE(grade, nullptr);
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_073"))) << client().describeScreen();
    client().advance(1);
    EXPECT_FALSE(bless.isOpen());
    EXPECT_EQ(ex_pUserGameInfo->ui.btgb, 1);

    // The server kept both.
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.ce, before.ce + energy);
    EXPECT_EQ(ex_pUserGameInfo->ui.dpbc, before.dpbc + 1);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, before.rb - price - grade->rubyprice);
    EXPECT_EQ(ex_pUserGameInfo->ui.hr, before.hr + grade->honor);
    EXPECT_EQ(ex_pUserGameInfo->ui.rgbc, before.rgbc + grade->count);
    EXPECT_EQ(ex_pUserGameInfo->ui.btgb, 1);
}

// The device's clock has passed a refill that the server's has not reached when the potion takes the energy
// above the cap: the server never counts that refill, and the client takes the energy from the answer.
TEST_F(SideScreenJourney, APotionAfterARefillOnlyTheDeviceHasCountedKeepsTheServersEnergy) {
    start("veteran");
    const int32_t cap = ex_pTemplateData->setting().maxenergy;
    const int32_t gain = ex_pTemplateData->setting().recoveryenergybypotion;
    editPlayer([&](server::PlayerRecord& player) {
        player.game.ui.ce = cap - gain + 2;
        player.game.ui.ee = 0;
        player.game.ui.eurt = static_cast<int32_t>(game().clock().now() + 30);
        player.game.ui.dpbc = 0;
    });
    logIn();
    VillageRootLayer* village = reenterVillage();
    ASSERT_NE(village, nullptr);
    // A minute of the device's time without a request: its status frame counts the refill.
    client().advance(60);
    ASSERT_EQ(ex_pUserGameInfo->ui.ce, cap - gain + 2 + rules::kEnergyPerRefill);

    tapNode(*village->topIcons().icon(VillageTopIcons::Potion));
    PotionPopup& potion = village->sidePopups().potion();
    ASSERT_TRUE(client().waitUntil([&] { return potion.isOpen(); }, 2, "the potion window"));
    client().advance(0.3);
    pressButton("Buy");
    ASSERT_TRUE(settle());
    EXPECT_EQ(ex_pUserGameInfo->ui.ce, cap + 2);
    EXPECT_TRUE(testing_support::clientAgreesWithServer(game()));
}

TEST_F(SideScreenJourney, ClaimACurrencyAnItemTheFundThePotionAndABlessingFromTheEvents) {
    start("veteran");
    editPlayer([](server::PlayerRecord& player) {
        player.game.ui.ee = 0;
        player.game.ui.btkf = 0;
        player.game.ui.btgb = 0;
        player.game.ui.kprt = 0;
        player.game.ui.rb = 500;
    });
    logIn();
    VillageRootLayer* village = reenterVillage();
    ASSERT_NE(village, nullptr);
    const xUserInfo before = ex_pUserGameInfo->ui;
    const auto potions = [] {
        const xOwnItem* item = ex_pUserGameInfo->getOwnItemAtItemNo(20001);
        return item ? item->cnt : 0;
    };
    const int potionsBefore = potions();
    EventLayer* events = openEvents(client(), *village);
    ASSERT_NE(events, nullptr);

    // A currency: the welcome gift's gold, added at once and then reported.
    touchRow(client(), *events, rowOf(*events, 102));
    ASSERT_TRUE(settleEvents(client(), *events));
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, before.gd + 10000);
    EXPECT_EQ(events->rows()[static_cast<size_t>(rowOf(*events, 102))].rewardState, kEventTaken);

    // An item: the notice first; the potions are added as it closes.
    touchRow(client(), *events, rowOf(*events, 103));
    ASSERT_TRUE(events->messages().isOpen());
    EXPECT_EQ(potions(), potionsBefore);
    ASSERT_TRUE(client().tapLabel("OK")) << client().describeScreen();
    ASSERT_TRUE(settleEvents(client(), *events));
    EXPECT_EQ(potions(), potionsBefore + 3);

    // The fund and the potion of the day, and the blessing through its window.
    const int fundGold = ex_pTemplateData->find<LevelInfoTemplate>(before.mhlv)->kingdomfund;
    touchRow(client(), *events, rowOf(*events, -1, kEventKingdomFund));
    ASSERT_TRUE(settleEvents(client(), *events));
    EXPECT_EQ(ex_pUserGameInfo->ui.btkf, 1);
    const int potionEnergy = ex_pTemplateData->find<VipInfoTemplate>(before.vde)->recoveryenergybykingdompotion;
    touchRow(client(), *events, rowOf(*events, -1, kEventKingdomPotion));
    ASSERT_TRUE(settleEvents(client(), *events));
    EXPECT_EQ(ex_pUserGameInfo->ui.ee, potionEnergy);
    touchRow(client(), *events, rowOf(*events, -1, kEventBlessing));
    ASSERT_TRUE(events->blessPopup().isOpen());
    client().advance(0.3);
    const BlessInfoTemplate* grade = BlessPopup::gradeRow(0);
    ASSERT_NE(grade, nullptr);
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_073"))) << client().describeScreen();
    ASSERT_TRUE(settleEvents(client(), *events));
    EXPECT_FALSE(events->blessPopup().isOpen());
    EXPECT_EQ(ex_pUserGameInfo->ui.hr, before.hr + grade->honor);
    // Taken today: the blessing row counts down to the next reset.
    EXPECT_EQ(events->rows()[static_cast<size_t>(rowOf(*events, -1, kEventBlessing))].rewardState, kEventNotYet);
    ASSERT_TRUE(queueEmpty(client()));
    const int32_t nextPotion = ex_pUserGameInfo->ui.kprt;

    // The server kept all of it, the next potion's time included.
    logIn();
    const xUserInfo& after = ex_pUserGameInfo->ui;
    EXPECT_EQ(after.gd, before.gd + 10000 + fundGold);
    EXPECT_EQ(potions(), potionsBefore + 3);
    EXPECT_EQ(after.btkf, 1);
    EXPECT_EQ(after.ee, potionEnergy);
    EXPECT_GT(after.kprt, before.kprt);
    EXPECT_EQ(after.kprt, nextPotion);
    EXPECT_EQ(after.btgb, 1);
    EXPECT_EQ(after.hr, before.hr + grade->honor);
    EXPECT_EQ(after.rb, before.rb - grade->rubyprice);
    EXPECT_EQ(after.rgbc, before.rgbc + grade->count);
}

TEST_F(SideScreenJourney, MuteLogOutLogInStillMuted) {
    start("veteran");
    VillageRootLayer* village = reenterVillage();
    ASSERT_NE(village, nullptr);
    ASSERT_TRUE(ex_bMainSound);
    eng::Settings::shared().setInt("nLastHonorGrade", 3);

    // The music goes off as the switch is touched.
    tapNode(*village->topIcons().icon(VillageTopIcons::Option));
    OptionPopup& option = village->sidePopups().option();
    ASSERT_TRUE(client().waitUntil([&] { return option.isOptionOpen(); }, 2, "the option window"));
    client().advance(0.3);
    client().tap(at({260, 158}));
    client().advance(0.2);
    EXPECT_FALSE(ex_bMainSound);
    EXPECT_FALSE(option.switchOn(OptionPopup::Music)->isVisible());

    // The publisher logout asks first, then logs out and restarts at the update gate.
    client().tap(at({520, 346}));
    client().advance(0.3);
    EXPECT_FALSE(option.isOptionOpen());
    EXPECT_EQ(village->messageKind(), VillageRootLayer::MessageKind::Logout);
    ASSERT_TRUE(client().tapLabel("OK")) << client().describeScreen();
    // The restart follows the logout's answer, which a busy machine may send late.
    ASSERT_TRUE(client().waitUntil([] { return driver::Client::currentScreen<VillageRootLayer>() == nullptr; },
                                   kAnswerWait, "the restart"));
    eng::Settings& store = eng::Settings::shared();
    EXPECT_FALSE(store.getBool(OptionPopup::kMusicKey, true));
    EXPECT_EQ(store.getInt("nLastHonorGrade", 0), -1);
    EXPECT_EQ(store.getInt("nShowSSSPetAccept", 0), -1);
    EXPECT_EQ(store.getInt("LoginType_" + std::to_string(ex_nServerNo), 0), 4);
    EXPECT_FALSE(store.getBool("AgeCheck", true));
    // The start-up runs again by itself; only once it has come to rest does this client log in again.
    const XBaseLayer* last = nullptr;
    double still = 0;
    ASSERT_TRUE(client().waitUntil(
        [&] {
            const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
            still = screen != nullptr && screen == last ? still + driver::kFrameSeconds : 0;
            last = screen;
            return screen && sceneNumber(screen->sceneNo()) >= sceneNumber(Scene::Login) && still > 3;
        },
        60, "the start-up again at rest"));
    client().advance(2);
    ex_pEventInfoList->events.clear();

    // Logged in again, the music stays off and the switch shows it.
    logIn();
    village = reenterVillage();
    ASSERT_NE(village, nullptr);
    EXPECT_FALSE(ex_bMainSound);
    tapNode(*village->topIcons().icon(VillageTopIcons::Option));
    ASSERT_TRUE(client().waitUntil([&] { return village->sidePopups().option().isOptionOpen(); }, 2, "the options"));
    EXPECT_FALSE(village->sidePopups().option().switchOn(OptionPopup::Music)->isVisible());
    ex_bMainSound = true;
}

// The steps of the mail journeys, on the running client.
struct MailSteps {
    driver::Client& client;

    void tapNode(const eng::Node& node) {
        const eng::Size size = node.contentSize();
        client.tap(node.convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // Opens the mail box from the village's mail icon and waits for its list.
    DeliveryScene* openMail(VillageRootLayer* village) {
        if (village == nullptr) {
            return nullptr;
        }
        tapNode(*village->topIcons().icon(VillageTopIcons::Mail));
        DeliveryScene* box = client.waitForScreen<DeliveryScene>();
        if (box == nullptr || !client.waitUntil([&] { return box->pager() != nullptr && box->IsTouchEnable(); },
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
        ASSERT_TRUE(client.waitUntil([&] { return box.messages().isOpen(); }, kAnswerWait, "the report"));
        EXPECT_EQ(box.popupReason(), DeliveryScene::PopupReason::Report);
        ASSERT_TRUE(client.tapLabel("OK")) << client.describeScreen();
        client.advance(0.3);
        EXPECT_FALSE(button->isVisible());
        EXPECT_EQ(box.receiveLabel(entry)->string(), ex_pLanguageDic->text("common_075"));
    }
    // The first entry of the code (and amount, when given) in the list.
    static int entryOf(const std::string& code, int amount = -1) {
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
    MailSteps steps{client()};
    DeliveryScene* box = steps.openMail(reenterVillage());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(ex_pUserGameInfo->dlc, 8);
    EXPECT_EQ(box->pageCount(), 2);
    EXPECT_EQ(box->countLabel()->string(), "Waiting: 8");
    EXPECT_FALSE(box->arrows()->leftArrow()->isVisible());
    EXPECT_TRUE(box->arrows()->rightArrow()->isVisible());

    // Page 1: the rubies and the ore, whose stack grows by the ten that came.
    steps.take(*box, MailSteps::entryOf("5:0"));
    const int oreEntry = MailSteps::entryOf("1:20072");
    ASSERT_LT(oreEntry, DeliveryScene::kEntriesPerPage);
    steps.take(*box, oreEntry);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, rubies + 50);
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtItemNo(20072)->cnt, ore + 10);
    EXPECT_EQ(box->countLabel()->string(), "Waiting: 6");

    // A take button of page 2 does nothing while page 1 is in sight; the arrow moves on.
    const int honourEntry = MailSteps::entryOf("9:0");
    ASSERT_GE(honourEntry, DeliveryScene::kEntriesPerPage);
    box->onRecvButtonTouched(DeliveryScene::kReceiveTagBase + honourEntry);
    EXPECT_FALSE(box->isRequestPending());
    steps.tapNode(*box->arrows()->rightArrow()->sprite());
    ASSERT_TRUE(
        client().waitUntil([&] { return box->currentPage() == 1 && !box->pager()->isMoving(); }, 3, "the second page"));
    EXPECT_TRUE(box->arrows()->leftArrow()->isVisible());
    EXPECT_FALSE(box->arrows()->rightArrow()->isVisible());
    steps.take(*box, honourEntry);
    EXPECT_EQ(ex_pUserGameInfo->ui.hr, honour + 300);

    // With two free bag slots, the 120 potions (three slots) are refused before anything is asked; the bag
    // opens and comes back to the mail box.
    const int32_t used = static_cast<int32_t>(ex_pUserGameInfo->slotItems.size());
    editPlayer([&](server::PlayerRecord& player) { player.game.ui.osc = used + 2; });
    logIn();
    box = steps.openMail(reenterVillage());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->dlc, 5);
    const int bigStack = MailSteps::entryOf("1:20001", 120);
    ASSERT_GE(bigStack, 0);
    ASSERT_EQ(ex_pItemDeliveryList->mails[static_cast<size_t>(bigStack)].itemAmount, 120);
    if (bigStack >= DeliveryScene::kEntriesPerPage) {
        steps.tapNode(*box->arrows()->rightArrow()->sprite());
        ASSERT_TRUE(
            client().waitUntil([&] { return box->currentPage() == 1 && !box->pager()->isMoving(); }, 3, "page 2"));
    }
    const size_t requestsBefore = game().controls().requests().size();
    steps.tapNode(*box->receiveButton(bigStack)->sprite());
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
        player.serverOnly.mailbox.clear();
        player.game.dlc = 0;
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
    ASSERT_TRUE(client().waitUntil([&] { return box->isOpening(); }, kAnswerWait, "the chest opening"));
    EXPECT_EQ(box->chest()->currentSection(), "touch");
    EXPECT_FALSE(box->rewardWindow().isOpen());
    ASSERT_TRUE(client().waitUntil([&] { return box->isRewardShown(); }, kAnswerWait, "the reward window"));
    EXPECT_FALSE(box->isOpening());
    EXPECT_EQ(box->chest()->currentSection(), "start");
    EXPECT_TRUE(box->rewardWindow().reveal()->isVisible());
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
