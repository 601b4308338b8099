// The event scene with rows of every kind, its last page, the blessing window opened from its blessing
// row, an item reward's notice, and the coupon window that this edition keeps hidden.
#include <functional>

#include "Common/scenes/VillageArgs.h"
#include "Tour.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "engine/Director.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"
#include "village/events/EventLayer.h"

namespace {

using tour::Row;

// The list as the server might send it: a notice, a timed reward still waiting and one that is due,
// counted goals, a join, a partner's code, the friend-return link, a taken reward and an ended event.
void putEvents() {
    const int32_t now = static_cast<int32_t>(time_error_adjustment());
    ex_pUserEventList->events = {
        {.evn = 1, .evmt = 5, .evd = "Double gold in every dungeon this weekend!", .evpt = 0},
        {.evn = 5,
         .evmt = 7,
         .evd = "Log in three days in a row for potions.",
         .rgt = 1,
         .rpn = 20001,
         .rcnt = 3,
         .rtst = 1,
         .evpt = 2,
         .tgn = 3,
         .pgn = 3},
        {.evn = 2,
         .evmt = 6,
         .evd = "Welcome gift: gold for every new adventurer.",
         .rgt = 6,
         .rcnt = 10000,
         .rtst = 1,
         .evpt = 2,
         .tgn = 1,
         .pgn = 1},
        {.evn = 3,
         .evmt = 6,
         .evd = "Hourly supply crate of gold.",
         .rgt = 6,
         .rcnt = 2000,
         .evpt = 1,
         .nrt = now + 3000},
        {.evn = 4,
         .evmt = 5,
         .evd = "Win 10 dungeon battles for rubies.",
         .rgt = 5,
         .rcnt = 30,
         .evpt = 2,
         .tgn = 10,
         .pgn = 3},
        {.evn = 6, .evmt = 5, .evd = "Visit our community page for dia.", .rgt = 8, .rcnt = 5, .evpt = 3, .tgt = 14},
        {.evn = 7,
         .evmt = 7,
         .evd = "A gift code from our partner shop.",
         .rgt = 10,
         .rtst = 2,
         .evpt = 2,
         .tgn = 1,
         .pgn = 1},
        {.evn = 8, .evmt = 8, .evd = "Bring an old friend back to the kingdom.", .evpt = 4},
        {.evn = 9, .evmt = 5, .evd = "First purchase bonus.", .rgt = 5, .rcnt = 100, .rtst = 2, .evpt = 2},
        {.evn = 10, .evmt = 6, .evd = "Launch celebration.", .rgt = 6, .rcnt = 50000, .rtst = 3, .evpt = 2},
    };
}

// The scene with its list request held back, then the list as if it had come.
Row eventScene(const char* name, std::function<void(EventLayer&)> then = {}, double seconds = 0.5) {
    return {name,
            [then, seconds](pictures::Stage& stage) {
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                client.setHeld(true);
                eng::Director::instance().replaceScene(scenes::build(scenes::Event{}));
                stage.run(0.3);
                client.releaseAllRequestQueue();
                client.setHeld(false);
                putEvents();
                ex_pUserGameInfo->ui.btkf = 1;
                ex_pUserGameInfo->ui.btgb = 0;
                ex_pUserGameInfo->ui.kprt = static_cast<int32_t>(time_error_adjustment()) + 5000;
                if (EventLayer* layer = runningRootLayer<EventLayer>()) {
                    layer->eventListArrived();
                    if (then) {
                        then(*layer);
                    }
                }
                stage.run(seconds);
                ex_pUserEventList->events.clear();
            },
            Scene::Event};
}

const tour::Rows eventRows({
    eventScene("event_scene"),
    eventScene("event_scene_last_page",
               [](EventLayer& layer) {
                   if (layer.pager()) {
                       layer.pager()->moveToPage(static_cast<unsigned>(layer.pageCount() - 1));
                   }
               }),
    eventScene("event_blessing_window",
               [](EventLayer& layer) {
                   // The blessing row is the last one.
                   const int last = static_cast<int>(layer.rows().size()) - 1;
                   layer.pager()->selectPage(static_cast<unsigned>(last / EventLayer::kRowsPerPage));
                   layer.scrollLayerScrolledToPageNumber(layer.pager(),
                                                         static_cast<unsigned>(last / EventLayer::kRowsPerPage));
                   layer.onRecvButtonTouched(last + EventLayer::kRowButtonTag);
               }),
    eventScene("event_item_notice",
               [](EventLayer& layer) {
                   ex_pUserGameInfo->ui.osc = static_cast<int32_t>(ex_pUserGameInfo->slotItems.size()) + 10;
                   layer.onRecvButtonTouched(1 + EventLayer::kRowButtonTag);
               }),
    eventScene("event_coupon_window", [](EventLayer& layer) { layer.onCuponButtonTouched(EventLayer::kCouponTag); }),
});

}  // namespace
