// Steps through the event scene that the journeys share: opening it from the village's event icon, turning
// to a row's page with the arrows and touching the row's button, and waiting for its answer.
#pragma once

#include <gtest/gtest.h>

#include "Common/lists/XBasePagerArrows.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "JourneyFixture.h"
#include "network/http/XBaseHttpClientFile.h"
#include "village/events/EventLayer.h"

namespace village::test {

inline eng::Vec2 centreOfNode(const eng::Node& node) {
    const eng::Size size = node.contentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

// Taps the event icon and waits until the list has come.
inline EventLayer* openEvents(driver::Client& client, VillageRootLayer& village) {
    client.tap(centreOfNode(*village.topIcons().icon(VillageTopIcons::Event)));
    EventLayer* events = client.waitForScreen<EventLayer>(10);
    if (!events || !client.waitUntil([&] { return !events->rows().empty() && events->isTouchable(); }, kAnswerWait,
                                     "the event list")) {
        return nullptr;
    }
    return events;
}

// Waits until the scene takes touches again or shows a message.
inline bool settleEvents(driver::Client& client, EventLayer& events) {
    return client.waitUntil(
        [&] { return (events.isTouchable() || events.messages().isOpen()) && !events.takeIcon()->isAnimating(); },
        kAnswerWait, "the event scene at rest");
}

// Turns to the row's page with the arrows and touches its button.
inline void touchRow(driver::Client& client, EventLayer& events, int position) {
    const int page = position / EventLayer::kRowsPerPage;
    while (events.currentPage() != page) {
        const ButtonSet::Button* arrow =
            events.currentPage() < page ? events.arrows()->rightArrow() : events.arrows()->leftArrow();
        ASSERT_NE(arrow, nullptr);
        client.tap(centreOfNode(*arrow->sprite()));
        client.advance(0.6);
    }
    const EventLayer::RowNodes* nodes = events.rowNodes(position);
    ASSERT_NE(nodes, nullptr);
    ASSERT_NE(nodes->button, nullptr);
    ASSERT_TRUE(nodes->button->isVisible()) << "row " << position;
    client.tap(centreOfNode(*nodes->button->sprite()));
    client.advance(0.2);
}

// Until every request is answered, the optimistic ones included.
inline bool queueEmpty(driver::Client& client) {
    XBaseHttpClientFile& http = *XBaseHttpClientFile::sharedHttpClientFile();
    return client.waitUntil([&] { return http.queuedTasks() == 0 && http.pendingAnswers() == 0; }, kAnswerWait,
                            "the answers");
}

// The position of a listed event's row, or of a client row (event number -1) by its client kind.
inline int rowOf(const EventLayer& events, int eventNo, int clientKind = 0) {
    const std::vector<EventData>& rows = events.rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].eventNo == eventNo && (eventNo != -1 || rows[i].clientKind == clientKind)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace village::test
