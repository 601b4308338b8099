// The store editions' purchase path of the ruby shop against the local server: the proofs wait in the
// pending-purchase file until the server has credited them, and a proof the server has taken before is
// refused and stays in the file.
#include <fstream>
#include <sstream>

#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/SceneTable.h"
#include "building/BuildingScenes.h"
#include "building/rubyshop/VIPRubyChargeLayer.h"
#include "data/rules/RubyShop.h"
#include "data/tables/CommerceTables.h"
#include "network/http/AppFiles.h"
#include "support/ScreenServerFixture.h"
#include "support/TextFormat.h"

namespace {

class BuildingRubyShopReceipt : public testing_support::ScreenServerFixture {
  protected:
    void SetUp() override {
        ScreenServerFixture::SetUp();
        useSampleContent();
        building::registerScenes();
    }
    // The member's records as the client holds them after its login.
    bool readPlayer() {
        bool answered = false;
        client().addTask(HttpTaskKind::Post, ex_strAPIServerURL, AccountsAndUserDataNetwork().getRequestUserDataRead(),
                         {}, "userdata", nullptr, [&](XBaseHttpClientFile* sender, HttpResponsePacket* response) {
                             AccountsAndUserDataNetwork().resposeDataPacketProcess(response->json());
                             answered = true;
                             sender->responseAfterRequest(true);
                         });
        return stepUntil([&] { return answered; });
    }
    static std::string pendingFile() { return appFilePath() + std::to_string(ex_pUserGameInfo->uno) + "_purchase.txt"; }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
};

TEST_F(BuildingRubyShopReceipt, TheProofsWaitInTheFileUntilCreditedAndASecondSendIsRefused) {
    ASSERT_TRUE(login("veteran"));
    ASSERT_TRUE(readPlayer());
    eng::Director::instance().replaceScene(scenes::build(scenes::RubyCharge{}));
    VIPRubyChargeLayer* shop = nullptr;
    ASSERT_TRUE(stepUntil([&] {
        shop = running<VIPRubyChargeLayer>();
        return shop != nullptr && !shop->awaitsPayEvent();
    }));
    const PayTemplate* product = shop->products().grid[1];
    ASSERT_NE(product, nullptr);
    const int32_t before = ex_pUserGameInfo->ui.rb;
    const std::string proof = product->productid + ":order-1";

    // The file is written before the check goes out: five lines, the last (store code 1's signature) empty.
    client().setHeld(true);
    shop->onBuyRubyResult(1, 1, "KR", proof.c_str(), "", "", "");
    stepFor(0.1);
    EXPECT_EQ(readFile(pendingFile()), std::to_string(ex_nServerNo) + "\n1\nKR\n" + proof + "\n\n");
    EXPECT_TRUE(shop->isPaying());
    client().setHeld(false);

    // Credited: the file goes, the balance grows by what the server credited, and one popup tells of it.
    ASSERT_TRUE(stepUntil([&] { return !shop->isPaying() || !shownText().empty(); }));
    ASSERT_TRUE(stepUntil([&] { return client().queuedTasks() == 0 && client().pendingAnswers() == 0; }));
    stepFor(0.2);
    const int32_t credited = ex_pUserGameInfo->ui.rb - before;
    EXPECT_GE(credited, product->ruby);
    EXPECT_FALSE(std::filesystem::exists(pendingFile()));
    EXPECT_EQ(shownText(), support::formatText(ex_pLanguageDic->text("viprubychargescene_015"), credited))
        << "the totals read after the check add no second popup";
    ASSERT_TRUE(shop->messages().closeByBackKey());
    stepFor(0.2);

    // The same proof again: refused, nothing credited, and the proof stays on disk.
    shop->onBuyRubyResult(1, 1, "KR", proof.c_str(), "", "", "");
    ASSERT_TRUE(stepUntil([&] { return !shownText().empty(); }));
    ASSERT_TRUE(stepUntil([&] { return client().queuedTasks() == 0 && client().pendingAnswers() == 0; }));
    stepFor(0.2);
    EXPECT_EQ(shownText(), ex_pLanguageDic->text("viprubychargescene_009"));
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, before + credited);
    EXPECT_TRUE(std::filesystem::exists(pendingFile()));
}

}  // namespace
