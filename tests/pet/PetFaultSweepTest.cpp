// The pets' fault sweep: each request of the upbringing scene (equipping, upbringing, slots, the property
// change, the reincarnation) made by the veteran once for each way an answer can fail. The player must get
// back to a screen that works (the scene goes on, or an error message leads through the update gate), and
// the server must hold the action applied once or not at all, never twice, and never half of it.
#include <optional>
#include <ostream>
#include <string>

#include "HeroJourneyFixture.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "engine/Settings.h"
#include "engine/render/Sprite.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/TestControls.h"
#include "pet/PetReincarnationPopup.h"
#include "pet/PetUpbringingRootLayer.h"
#include "support/SweptRequests.h"

namespace {

using Layer = PetUpbringingRootLayer;
using Kind = server::Fault::Kind;

enum class Action { Equip, Upbring, Slots, ChangeProperty, Reincarnate };

using Request = hero::test::SweptRequest<Action>;
constexpr Request kRequests[] = {
    {"Equip", Action::Equip, 5021, true, false},
    {"Upbring", Action::Upbring, 5022, false, false},
    {"Slots", Action::Slots, 5026, true, false},
    {"ChangeProperty", Action::ChangeProperty, 5028, false, true},
    {"Reincarnate", Action::Reincarnate, 5030, false, true},
};

using FaultCase = hero::test::AnswerFault;

// What the server holds that an action changes.
struct Held {
    std::int32_t opn = 0, opsc = 0, rb = 0;
    std::int64_t gold = 0;
    xOwnPet raised, changed, reborn;

    static Held of(const xUserGameInfo& game) {
        return {.opn = game.ui.opn,
                .opsc = game.ui.opsc,
                .rb = game.ui.rb,
                .gold = game.ui.gd,
                .raised = *game.getOwnPetAtOwnPetNo(300101),
                .changed = *game.getOwnPetAtOwnPetNo(300101),
                .reborn = *game.getOwnPetAtOwnPetNo(400101)};
    }
};

class PetFaultSweep : public hero::test::HeroHubJourney,
                      public ::testing::WithParamInterface<std::tuple<Request, FaultCase>> {
  protected:
    Held server() {
        Held held;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) { held = Held::of(player.game); }));
        return held;
    }
    Layer* openPets() {
        eng::Director::instance().replaceScene(scenes::build(scenes::PetUpbringing{.ownPetNo = 0}), 0);
        Layer* pets = client().waitForScreen<Layer>();
        client().advance(0.5);
        return pets;
    }
    void tapCell(Layer& pets, int index) {
        tapNode(*pets.cell(index));
        client().advance(0.3);
    }
    bool tapButton(Layer& pets, int tag) {
        ButtonSet::Button* button = pets.button(tag);
        if (button == nullptr || !button->isVisible()) {
            return false;
        }
        tapNode(*button->sprite());
        client().advance(0.3);
        return true;
    }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }
    static bool queueEmpty() {
        const XBaseHttpClientFile& http = *XBaseHttpClientFile::sharedHttpClientFile();
        return http.queuedTasks() == 0 && http.pendingAnswers() == 0;
    }
    // The text of the message on show, the scene's or its popup's; empty when none is open.
    static std::string shownText() {
        const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
        if (screen == nullptr) {
            return {};
        }
        if (const auto* layer = dynamic_cast<const Layer*>(screen); layer && layer->reincarnationPopup()) {
            if (const Message* shown = layer->reincarnationPopup()->messages().current()) {
                return shown->text;
            }
        }
        const Message* shown = const_cast<XBaseLayer*>(screen)->messages().current();
        return shown ? shown->text : std::string();
    }
    // An error of the answer ladder is on show (the plain texts: the sample's debug mode is off).
    static bool errorShown() {
        const std::string shown = shownText();
        for (const char* key : {"xbasenetwork_001", "xbasenetwork_003", "xbasenetwork_004"}) {
            if (!shown.empty() && shown == ex_pLocalLanguageDic->text(key)) {
                return true;
            }
        }
        return false;
    }

    // Makes the request by the scene's own buttons.
    void act(Layer& pets, Action action) {
        switch (action) {
            case Action::Equip:
                tapCell(pets, 1);
                ASSERT_TRUE(tapButton(pets, Layer::kEquipTag));
                break;
            case Action::Upbring:
                tapCell(pets, 2);
                ASSERT_TRUE(tapButton(pets, Layer::kUpbringTag));
                break;
            case Action::Slots:
                tapCell(pets, ex_pUserGameInfo->ui.opsc + 1);
                ASSERT_TRUE(client().tapLabel(text("common_109")));
                break;
            case Action::ChangeProperty:
                tapCell(pets, 2);
                ASSERT_TRUE(tapButton(pets, Layer::kChangePropertyTag));
                ASSERT_TRUE(client().tapLabel(text("petupbringingrootlayer_013")));
                break;
            case Action::Reincarnate: {
                tapCell(pets, 3);
                ASSERT_TRUE(tapButton(pets, Layer::kReincarnationTag));
                PetReincarnationPopup* popup = pets.reincarnationPopup();
                ASSERT_NE(popup, nullptr);
                tapNode(*popup->buttons().find(PetReincarnationPopup::kReincarnationTag)->sprite());
                client().advance(0.3);
                ASSERT_TRUE(client().tapLabel(text("petupbringingrootlayer_013")));
                break;
            }
        }
    }

    // Once, or not at all: the server's state after the fault against the one before.
    static void expectOnceOrNone(Action action, const Held& before, const Held& after, const SettingTemplate& setting) {
        switch (action) {
            case Action::Equip:
                EXPECT_TRUE(after.opn == before.opn || after.opn == 200101) << after.opn;
                break;
            case Action::Upbring: {
                const bool applied = after.raised.rpc != before.raised.rpc;
                EXPECT_EQ(after.raised.rpc, before.raised.rpc - (applied ? 1 : 0));
                EXPECT_EQ(after.gold, before.gold - (applied ? 10000 : 0));
                EXPECT_EQ(after.raised.xp > before.raised.xp, applied);
                break;
            }
            case Action::Slots: {
                const bool applied = after.opsc != before.opsc;
                EXPECT_EQ(after.opsc, before.opsc + (applied ? 2 : 0));
                EXPECT_EQ(after.rb, before.rb - (applied ? 450 : 0));
                break;
            }
            case Action::ChangeProperty: {
                const bool applied = after.rb != before.rb;
                EXPECT_EQ(after.rb, before.rb - (applied ? setting.changepetpropertyruby : 0));
                if (!applied) {
                    EXPECT_EQ(after.changed.p1t, before.changed.p1t);
                }
                break;
            }
            case Action::Reincarnate: {
                const bool applied = after.rb != before.rb;
                EXPECT_EQ(after.rb, before.rb - (applied ? setting.highgraderebirthruby : 0));
                if (!applied) {
                    EXPECT_EQ(after.reborn.p1r, before.reborn.p1r);
                }
                break;
            }
        }
    }
};

TEST_P(PetFaultSweep, EachFailureEndsInAMessageOrGoesOnAndAppliesOnceAtMost) {
    const auto& [request, fault] = GetParam();
    start();
    eng::Settings::shared().setInt(PetReincarnationPopup::kHoldSetting, 0);
    Layer* pets = openPets();
    ASSERT_NE(pets, nullptr);
    const Held before = server();
    addFault(request.command, fault);
    act(*pets, request.action);
    if (HasFatalFailure()) {
        return;
    }
    // The answers come, or an error message stays; a slot purchase's notice is read when no error took its place.
    ASSERT_TRUE(client().waitUntil([&] { return errorShown() || queueEmpty(); }, hero::test::kAnswerWait,
                                   "the answers or an error"));
    client().advance(0.5);
    if (!errorShown() && shownText() == text("petupbringingrootlayer_014")) {
        ASSERT_TRUE(client().tapLabel(text("common_000")));
    }
    const bool told = hero::test::isTold(fault, request.applied, request.needsRecord);
    EXPECT_EQ(errorShown(), told);
    if (errorShown()) {
        restartFromErrorMessage();
    }
    ASSERT_TRUE(settle());
    expectOnceOrNone(request.action, before, server(), ex_pTemplateData->setting());
    // What the client holds after a login is what the server kept.
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.opn, server().opn);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, server().rb);
    EXPECT_EQ(ex_pUserGameInfo->getOwnPetAtOwnPetNo(300101)->rpc, server().raised.rpc);
}

INSTANTIATE_TEST_SUITE_P(Requests, PetFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("PetFaultSweep", kRequests),
                                            ::testing::ValuesIn(hero::test::kAnswerFaults)),
                         hero::test::faultCaseName<Request>);

}  // namespace
