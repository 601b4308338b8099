// What the guild's journeys and fault sweeps add to the village's journey fixture: the guild building and hub
// of a village entered afresh, taps on the screens' buttons and texts, the message on show, and, for the sweeps,
// a fault set on one command and the end every sweep case comes to.
#pragma once

#include <cstdint>
#include <string>

#include "AnswerFaults.h"
#include "JourneyFixture.h"
#include "data/text/TextDictionary.h"
#include "guild/GuildMainRootLayer.h"
#include "localserver/TestControls.h"

namespace guild::test {

class GuildJourneyFixture : public village::test::VillageJourneyFixture {
  protected:
    // The guild building of a village entered afresh.
    void openGuildBuilding() {
        // A new village, once the old screen (a village too, perhaps) has given way to it.
        enterVillage(6);
        client().advance(0.5);
        VillageRootLayer* village = driver::Client::currentScreen<VillageRootLayer>();
        ASSERT_NE(village, nullptr);
        settle(*village);
        village->buildings().buildTouched(VillageBuildings::Guild);
        client().advance(0.5);
    }
    // The building, and the hub once its record is in; null if the hub did not open.
    GuildMainRootLayer* openHub() {
        openGuildBuilding();
        GuildMainRootLayer* hub = waitFor<GuildMainRootLayer>("the hub");
        EXPECT_TRUE(settle());
        return hub;
    }
    template <typename Screen>
    Screen* waitFor(const char* what = "the screen") {
        Screen* screen = client().waitForScreen<Screen>(10);
        EXPECT_NE(screen, nullptr) << what;
        // Past its fade, which takes no touch.
        client().advance(0.3);
        return screen;
    }
    bool tapText(const char* key) {
        client().advance(0.3);
        const bool tapped = client().tapLabel(ex_pLanguageDic->text(key));
        client().advance(0.3);
        return tapped;
    }
    void tapButton(ButtonSet::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        tapNode(*button->sprite());
        client().advance(0.3);
    }
    // The message on show reads the text of the key (formatted texts compared by their start).
    bool showsMessage(const char* key) {
        XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
        const Message* shown = screen ? screen->messages().current() : nullptr;
        const std::string& text = ex_pLanguageDic->text(key);
        const std::string start = text.substr(0, text.find('%'));
        return shown != nullptr && shown->text.rfind(start, 0) == 0;
    }

    // A sweep case after its request: the answers are in or an error shows, the fault met its request, the
    // player is told of it or not, and an error message leads through the update gate back to a settled client.
    void expectFaultOutcome(const village::test::AnswerFault& fault, bool told) {
        ASSERT_TRUE(client().waitUntil(
            [&] {
                const XBaseHttpClientFile& http = *XBaseHttpClientFile::sharedHttpClientFile();
                return errorShown() || (http.queuedTasks() == 0 && http.pendingAnswers() == 0);
            },
            village::test::kAnswerWait, "the answers or an error"));
        client().advance(1);
        EXPECT_LT(game().controls().faultHitsLeft(), fault.times);
        EXPECT_EQ(errorShown(), told);
        if (errorShown()) {
            restartFromErrorMessage();
        } else {
            EXPECT_NE(driver::Client::currentScreen<XBaseLayer>(), nullptr);
        }
        ASSERT_TRUE(settle());
    }
};

}  // namespace guild::test
