// The reward chest window that the lucky box and the friend-return event share: what it shows for each reward
// kind, its two titles, the reveal that only the lucky box plays, and the button that rests while the chest
// shakes.
#include <memory>
#include <string>
#include <vector>

#include "Common/popups/FriendAwakeRewardPopup.h"
#include "Common/popups/XBasePopupWindow.h"
#include "FrameworkFixture.h"
#include "data/state/ResultRecords.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/TableBlock.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "network/commands/UserEventNetwork.h"
#include "network/http/XBaseHttpClientFile.h"

namespace {

using framework::test::FrameworkTest;

// The screen that owns the window: it writes the window's events down and closes the window as the screens do.
class ChestOwner : public XBaseLayer, public XBasePopupWindowDelegate {
  public:
    static eng::RefPtr<ChestOwner> make() {
        auto layer = eng::makeRef<ChestOwner>();
        layer->init(Scene::FriendAwake);
        return layer;
    }
    // Closing from inside the callback makes the window call popupClosePop() below, so one
    // accepted press is written down as two entries, "button" and then "closed".
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult&) override {
        calls.push_back("button");
        window->popupClosePop();
    }
    void popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult&) override {
        calls.push_back("close");
        window->popupClosePop();
    }
    void popupClosePop(XBasePopupWindow*, const PopupResult&) override { calls.push_back("closed"); }

    std::vector<std::string> calls;
};

// Puts its own table store in place of the global one, holding only the rows added here, so a
// lookup of another number finds nothing. The chest is a local of each test and is gone before
// TearDown releases the owner it refers to.
class FrameworkChestWindow : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        previousStore_ = ex_pTemplateData;
        ex_pTemplateData = &store_;
        // All three rows name the same image. When types 61 and 90 show no picture, it is
        // therefore the item type that decides and not a missing file.
        putItem(20001, 20, "Item/item_icon_none.png");
        putItem(60001, 61, "Item/item_icon_none.png");
        putItem(90001, 90, "Item/item_icon_none.png");
        store_.block<HeroTemplate>().put(
            tables::positionOf(HeroTemplate::kTable, 4),
            std::make_unique<HeroTemplate>(HeroTemplate{.herono = 4, .imgpath2 = "Hero/hero_face_4.png"}));
        // Must be set before a chest is created, because the window takes its title from this
        // dictionary.
        ex_pLanguageDic->set("friendawakescene_006", "Friend Chest");
        ex_pLanguageDic->set("friendawakescene_007", "Lucky Box");
        ex_pLanguageDic->set("common_055", "Close");
        *ex_pFriendReturnData = xFriendReturnData{.rrnrb = 30, .rrcmt1 = "Open it!", .rrcmt2 = "Friends sent it."};
        owner = ChestOwner::make();
        scene = XBaseLayer::sceneWith(owner);
        director().replaceScene(scene, 0);
        run(0.05);
    }
    // The queue is emptied before the hold is lifted, so a request that a test left waiting does
    // not go out. The table pointer returns to the earlier store before store_ is destroyed with
    // the fixture.
    void TearDown() override {
        client().releaseAllRequestQueue();
        client().setHeld(false);
        scene.reset();
        owner.reset();
        *ex_pFriendReturnData = xFriendReturnData{};
        ex_pLanguageDic->clear();
        ex_pTemplateData = previousStore_;
        FrameworkTest::TearDown();
    }
    // The slot comes from positionOf(), so the row lies where a lookup by the same number expects
    // it. The store takes ownership of the row.
    void putItem(int32_t number, int32_t type, const char* image) {
        store_.block<ItemTemplate>().put(
            tables::positionOf(ItemTemplate::kTable, number),
            std::make_unique<ItemTemplate>(ItemTemplate{.itemno = number, .itemtype = type, .imgpath = image}));
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }

    xTemplateData store_;
    xTemplateData* previousStore_ = nullptr;
    eng::RefPtr<ChestOwner> owner;
    eng::RefPtr<eng::Scene> scene;
};

// Each kind fills the labels in its own way. A hero puts its two comments in A and B and shows no
// count. A usable item or a currency clears A and B, puts the first comment in C and shows the
// count; its second comment appears nowhere, like the "x" of the first case. The remaining kinds
// leave every label empty.
TEST_F(FrameworkChestWindow, ShowsEachRewardKindAsItsTableSays) {
    struct Case {
        xFriendReturnRewardData reward;
        std::string picture;  // the picture's file, empty for none
        int cell;             // the big icon's cell, -1 for another picture
        std::string count;    // the count label, empty for none
        std::string a, b, c;  // labels A, B and C
    } cases[] = {
        {{.giftType = 6, .count = 5000, .comment1 = "gold", .comment2 = "x"},
         "Common/common_icon_big.png",
         7,
         "+ 5000",
         "",
         "",
         "gold"},
        {{.giftType = 1, .primaryNo = 20001, .count = 3, .comment1 = "potions"},
         "Item/item_icon_none.png",
         -1,
         "+ 3",
         "",
         "",
         "potions"},
        {{.giftType = 2, .primaryNo = 4, .count = 1, .comment1 = "a hero", .comment2 = "in the pub"},
         "Hero/hero_face_4.png",
         -1,
         "",
         "a hero",
         "in the pub",
         ""},
        // A hero without a row still says both lines; a stone, a soul or a missing item shows the lights only.
        {{.giftType = 2, .primaryNo = 5, .comment1 = "a hero", .comment2 = "in the pub"},
         "",
         -1,
         "",
         "a hero",
         "in the pub",
         ""},
        {{.giftType = 1, .primaryNo = 60001, .count = 1, .comment1 = "stone"}, "", -1, "", "", "", ""},
        {{.giftType = 1, .primaryNo = 90001, .count = 1, .comment1 = "soul"}, "", -1, "", "", "", ""},
        {{.giftType = 1, .primaryNo = 20999, .count = 1, .comment1 = "none"}, "", -1, "", "", "", ""},
        {{.giftType = 13, .count = 9, .comment1 = "stones"}, "", -1, "", "", "", ""},
        {{.giftType = 3, .count = 20, .comment1 = "energy"}, "Common/common_icon_big.png", 2, "+ 20", "", "", "energy"},
        {{.giftType = 9, .count = 150, .comment1 = "honour"},
         "Common/common_icon_big.png",
         4,
         "+ 150",
         "",
         "",
         "honour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward.comment1 + " kind " + std::to_string(c.reward.giftType));
        FriendAwakeRewardPopup chest(*owner, owner.get());
        // Until the reward is in, A and B carry the two texts of ex_pFriendReturnData. Checking
        // them here shows that acceptedRewardStatus() really replaces or clears them.
        chest.createPopFrienddAwakeReward(FriendAwakeRewardPopup::kLuckyBox);
        EXPECT_EQ(chest.labelA()->string(), "Open it!");
        EXPECT_EQ(chest.labelB()->string(), "Friends sent it.");
        // The reward is handed in directly, without startOpenChest(), so no request is involved.
        chest.acceptedRewardStatus(&c.reward);
        EXPECT_FALSE(chest.chest()->isVisible());
        EXPECT_EQ(chest.labelA()->string(), c.a);
        EXPECT_EQ(chest.labelB()->string(), c.b);
        EXPECT_EQ(chest.labelC()->string(), c.c);
        // The cast gives null both for no picture and for a picture that is not a sprite, so the
        // branch for an empty name checks chest.picture() itself.
        auto* picture = dynamic_cast<eng::Sprite*>(chest.picture());
        if (c.picture.empty()) {
            EXPECT_EQ(chest.picture(), nullptr);
        } else {
            ASSERT_NE(picture, nullptr);
            // Comparing the pointers works because sprites made from one file share one texture.
            EXPECT_EQ(picture->texture(), eng::Sprite::create(c.picture)->texture());
            if (c.cell >= 0) {
                // One of sixteen equal cells of the strip, its full height.
                const float width = static_cast<float>(picture->texture()->pixelsWide()) / 16;
                // The icon is cut out by its cell number: in a strip 1600 pixels wide, cell 7
                // would start at 700 and be 100 wide.
                EXPECT_FLOAT_EQ(picture->textureRect().origin.x, c.cell * width);
                EXPECT_FLOAT_EQ(picture->textureRect().size.width, width);
                EXPECT_FLOAT_EQ(picture->textureRect().size.height,
                                static_cast<float>(picture->texture()->pixelsHigh()));
            }
        }
        if (c.count.empty()) {
            EXPECT_EQ(chest.countLabel(), nullptr);
        } else {
            ASSERT_NE(chest.countLabel(), nullptr);
            EXPECT_EQ(chest.countLabel()->string(), c.count);
            // 48 design units below the picture.
            EXPECT_FLOAT_EQ(chest.countLabel()->position().y, picture->position().y - 48 * ex_fScale);
        }
        EXPECT_EQ(chest.window()->title()->string(), "Lucky Box");
    }
}

// Plays three chests through one popup object; each create call starts afresh. The reward's kind
// picks the section of the reveal: "square" for the item, "circle" for gold.
TEST_F(FrameworkChestWindow, OnlyTheLuckyBoxPlaysTheReveal) {
    const xFriendReturnRewardData item{.giftType = 1, .primaryNo = 20001, .count = 3};
    const xFriendReturnRewardData gold{.giftType = 6, .count = 100};
    FriendAwakeRewardPopup chest(*owner, owner.get());

    chest.createPopFrienddAwakeReward(FriendAwakeRewardPopup::kLuckyBox);
    EXPECT_FALSE(chest.reveal()->isVisible());
    EXPECT_TRUE(chest.reveal()->isPaused());
    // The reward must come before the animation, because it brings the picture that
    // startLuckyBoxAni() then fades in from opacity 0.
    chest.acceptedRewardStatus(&item);
    chest.startLuckyBoxAni();
    EXPECT_TRUE(chest.reveal()->isVisible());
    EXPECT_EQ(chest.reveal()->currentSection(), "square");
    EXPECT_EQ(chest.picture()->opacity(), 0);
    run(1.0);
    // The picture has faded in and the reveal, its section over, rests hidden.
    EXPECT_EQ(chest.picture()->opacity(), 255);
    EXPECT_FALSE(chest.reveal()->isVisible());
    EXPECT_TRUE(chest.reveal()->isPaused());

    chest.createPopFrienddAwakeReward(FriendAwakeRewardPopup::kLuckyBox);
    chest.acceptedRewardStatus(&gold);
    chest.startLuckyBoxAni();
    EXPECT_EQ(chest.reveal()->currentSection(), "circle");

    // The friend return's chest is titled apart and shows its reward without the reveal.
    client().setHeld(true);
    chest.createPopFrienddAwakeReward(FriendAwakeRewardPopup::kFriendReturn);
    EXPECT_EQ(chest.window()->title()->string(), "Friend Chest");
    // Half a second after this call the chest asks for its reward. The client is held, so the
    // request stays in the queue and the test delivers the reward itself after 0.6 s.
    chest.startOpenChest();
    run(0.6);
    chest.acceptedRewardStatus(&item);
    run(1.0);
    EXPECT_FALSE(chest.reveal()->isVisible());
    // A reveal that has run to its end is hidden too, so hiding alone proves nothing after a full
    // second. The section name shows that none was started.
    EXPECT_EQ(chest.reveal()->currentSection(), "");
}

TEST_F(FrameworkChestWindow, WhileTheChestShakesOnlyTheCloseButtonActs) {
    client().setHeld(true);
    FriendAwakeRewardPopup chest(*owner, owner.get());
    chest.createPopFrienddAwakeReward(FriendAwakeRewardPopup::kFriendReturn);
    // Read before the shake starts, to have the resting place to compare with.
    const eng::Vec2 rest = chest.chest()->position();
    chest.startOpenChest();
    EXPECT_TRUE(chest.isBusy());
    run(0.15);
    EXPECT_NE(chest.chest()->position(), rest);

    // Half a second on, the reward is asked for on the owner's own answers.
    EXPECT_FALSE(chest.isRequestSent());
    // Only 0.15 s have been played, so nothing may be queued yet; the next 0.4 s bring the total
    // to 0.55 s, past the half second.
    EXPECT_EQ(client().queuedTasks(), 0u);
    run(0.4);
    EXPECT_TRUE(chest.isRequestSent());
    // The held client keeps the request countable, and as no answer arrives the chest is still
    // waiting when the buttons are pressed below.
    EXPECT_EQ(client().queuedTasks(), 1u);

    // The popup stands between the window and the owner and drops this press while it is busy: the
    // owner hears nothing and nothing closes.
    chest.window()->buttonTouched(XBasePopupWindow::kButton1Tag);
    EXPECT_TRUE(owner->calls.empty());
    EXPECT_FALSE(chest.isClosing());
    // Closing is passed on even while the chest is busy. The owner answers by closing the window,
    // which calls it back, so both entries are there when this call returns.
    chest.window()->closeButtonTouched(XBasePopupWindow::kCloseTag);
    EXPECT_TRUE(chest.isClosing());
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"close", "closed"}));
    EXPECT_FALSE(chest.isOpen());

    // Once the reward is in, the button shows and reaches the owner.
    chest.createPopFrienddAwakeReward(FriendAwakeRewardPopup::kFriendReturn);
    // Creating a chest again clears the closing mark of the one before, which lets one object
    // serve several chests.
    EXPECT_FALSE(chest.isClosing());
    const xFriendReturnRewardData reward{.giftType = 5, .count = 40};
    // The arrival of the reward ends the busy state, not the passing of time: no frame runs
    // between here and the press.
    chest.acceptedRewardStatus(&reward);
    EXPECT_FALSE(chest.isBusy());
    // Without this the two entries from the first chest would still head the list.
    owner->calls.clear();
    chest.window()->buttonTouched(XBasePopupWindow::kButton1Tag);
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"button", "closed"}));
}

}  // namespace
