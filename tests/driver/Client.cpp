/*
 * Runs the whole game inside the test's process and steers it frame by frame. The constructor puts
 * a manual clock in place of the engine's and starts a hidden host; touches and keys go in through
 * the native entries, followed by frames in which the game handles them. Game time passes only
 * through frame(), which moves clock and host together. The screen is read back by walking the
 * shown scene's nodes, and taps by image or text use that same list. Clock, director and HTTP
 * client are shared by the process, so the destructor has to leave them fit for the next client.
 */
#include "driver/Client.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include <fmt/format.h>

#include "application/NativeEntries.h"
#include "desktop/DesktopHost.h"
#include "engine/Transition.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/GlTestContext.h"

namespace driver {
namespace {

// A frame that waits for another thread's work also lets a little real time pass.
constexpr auto kRealTimePerWaitingFrame = std::chrono::milliseconds(1);
// How long a wait may go on, in real time, for answers that are on the wire.
constexpr auto kRealTimeForAnswers = std::chrono::seconds(30);

// The process id keeps test programs that run side by side apart, the counter the clients within
// one program. Clearing first matters because an ended process may have left a folder under the
// same id.
std::filesystem::path freshFilesDirectory() {
    static int made = 0;
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   fmt::format("solvane-driver-{}-{}", static_cast<long>(getpid()), ++made);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// What the window shows: during a fade, the half that is drawn.
eng::Node* shownScene() {
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = director.runningScene();
    // During a fade the running scene is the transition itself, so one of its two scenes has to be
    // picked.
    if (auto* fade = dynamic_cast<eng::XBaseTransitionFade*>(scene)) {
        return fade->showsIncoming() ? fade->getInScene() : fade->outScene();
    }
    return scene;
}

void collect(const eng::Node& node, std::vector<ScreenItem>& items);

void collectChildren(const eng::Node& node, bool belowZero, std::vector<ScreenItem>& items) {
    for (const auto& child : node.children()) {
        // Only the sign of z is looked at; within each pass the order is that of children().
        if ((child->localZOrder() < 0) == belowZero) {
            collect(*child, items);
        }
    }
}

// In drawing order: children below z 0, the node, the rest; a hidden node hides its subtree.
void collect(const eng::Node& node, std::vector<ScreenItem>& items) {
    if (!node.isVisible()) {
        return;
    }
    collectChildren(node, true, items);
    // A transparent or sizeless node is not listed itself, yet its children are still visited, so
    // a bare container does not hide what it holds.
    if (node.opacity() > 0 && node.contentSize().width > 0 && node.contentSize().height > 0) {
        const eng::Rect box = node.nodeToWorldTransform().apply(eng::Rect{{0, 0}, node.contentSize()});
        if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node); sprite && sprite->texture()) {
            items.push_back({ScreenItem::Kind::Sprite, sprite->texture()->path(), box});
        } else if (const auto* label = dynamic_cast<const eng::Label*>(&node)) {
            items.push_back({ScreenItem::Kind::Label, label->string(), box});
        } else if (const auto* atlas = dynamic_cast<const eng::LabelAtlas*>(&node)) {
            items.push_back({ScreenItem::Kind::Label, atlas->string(), box});
        }
    }
    collectChildren(node, false, items);
}

eng::Vec2 centre(const eng::Rect& box) {
    return {box.midX(), box.midY()};
}

}  // namespace

// files_ is initialised from options_, so options_ must stay declared before it. When the host
// does not start, host_ stays null and error_ is for the test to read: check started() before
// calling anything that uses the host.
Client::Client(Options options)
    : options_(std::move(options)),
      files_(options_.files.empty() ? freshFilesDirectory() : options_.files),
      clock_(std::make_shared<eng::ManualClock>(kStartMilliseconds)) {
    std::filesystem::create_directories(files_);
    // Set before the host starts, so that start-up already runs on the manual clock.
    previousClock_ = eng::setClock(clock_);
    DesktopHost::Setup setup;
    setup.options.width = options_.width;
    setup.options.height = options_.height;
    setup.options.dataDirectory = files_;
    setup.options.assetsDirectory = options_.assets;
    setup.options.language = options_.language;
    setup.options.account = options_.account;
    setup.options.gate = options_.gate;
    setup.visible = false;
    setup.messageBoxes = false;
    host_ = DesktopHost::start(setup, error_);
    if (host_) {
        // A first frame that leaves the clock where it is. It calls beforeEachFrame too, so that
        // hook must not rely on a finished Client.
        frame(0);
    }
}

Client::~Client() {
    if (host_) {
        // The HTTP client outlives this game: its queue goes, and the answers on the wire are delivered (and
        // discarded) while the director still runs, so that the next client starts with a quiet transport.
        XBaseHttpClientFile* http = XBaseHttpClientFile::sharedHttpClientFile();
        http->releaseAllRequestQueue();
        // Bounded in real time, so a lost answer cannot hold the destructor for ever. These frames
        // still call beforeEachFrame, so whatever it captured must outlive the client.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (http->pendingAnswers() > 0 && std::chrono::steady_clock::now() < limit) {
            frame();
            std::this_thread::sleep_for(kRealTimePerWaitingFrame);
        }
    }
    // The host goes before the clock is restored and the folder removed, since its tear-down may
    // still use both.
    host_.reset();
    // A request that the game's tear-down sent belongs to no game now: the next client must not wait behind it.
    XBaseHttpClientFile::sharedHttpClientFile()->releaseAllRequestQueue();
    eng::setClock(previousClock_);
    if (options_.files.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(files_, ignored);
    }
}

JavaStandIn& Client::java() {
    return host_->java();
}
DesktopPlatform& Client::platform() {
    return host_->platform();
}

void Client::frame(double seconds) {
    if (options_.beforeEachFrame) {
        options_.beforeEachFrame();
    }
    // The clock counts whole milliseconds; the fractions are carried to the next frame.
    pendingMilliseconds_ += seconds * 1000;
    // At 1/60 s a frame is 16.67 ms: the clock moves 16 and 0.67 is carried, then 17 with 0.33
    // carried. The host gets the exact seconds.
    const double whole = std::floor(pendingMilliseconds_);
    clock_->advance(static_cast<int64_t>(whole));
    pendingMilliseconds_ -= whole;
    host_->frame(seconds, false);
}

void Client::advance(double seconds) {
    // A rest of half a frame or less is dropped, which also keeps rounding from adding a tiny
    // extra frame: 0.03 s runs as 16.7 and 13.3 ms, 0.02 s as one frame.
    for (; seconds > kFrameSeconds / 2; seconds -= kFrameSeconds) {
        frame(std::min(seconds, kFrameSeconds));
    }
}

void Client::tap(eng::Vec2 point) {
    native::touchBegan(0, point.x, toWindowY(point.y));
    frame();
    native::touchEnded(0, point.x, toWindowY(point.y));
    frame();
}

bool Client::tapItem(ScreenItem::Kind kind, std::string_view name) {
    const std::vector<ScreenItem> items = screen();
    // Searched from the end, as the last drawn is on top. Labels must match whole, images by their
    // ending, so "ok.png" also finds "book.png". True means that the tap was sent, not that this
    // item took it.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        const bool matches =
            item->kind == kind && (kind == ScreenItem::Kind::Label ? item->name == name : item->name.ends_with(name));
        if (matches) {
            tap(centre(item->box));
            return true;
        }
    }
    std::fprintf(stderr, "driver: nothing on screen shows \"%.*s\"\n%s", static_cast<int>(name.size()), name.data(),
                 describeScreen().c_str());
    return false;
}

bool Client::tapImage(std::string_view path) {
    return tapItem(ScreenItem::Kind::Sprite, path);
}
bool Client::tapLabel(std::string_view text) {
    return tapItem(ScreenItem::Kind::Label, text);
}

void Client::drag(eng::Vec2 from, eng::Vec2 to, double seconds) {
    // The default 0.25 s gives 15 moves, the last exactly at `to`; at least two, so that a short
    // drag still passes its midpoint.
    const int steps = std::max(2, static_cast<int>(seconds / kFrameSeconds));
    native::touchBegan(0, from.x, toWindowY(from.y));
    frame();
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const eng::Vec2 at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        native::touchMoved(0, at.x, toWindowY(at.y));
        frame();
    }
    native::touchEnded(0, to.x, toWindowY(to.y));
    frame();
}

bool Client::type(std::string_view utf8) {
    if (!host_->platform().isTextInputOpen()) {
        return false;
    }
    host_->platform().typeText(utf8);
    host_->platform().finishTextInput(true);
    frame();
    return true;
}

void Client::pressBack() {
    native::keyDown(native::Key::Back);
    frame();
}

bool Client::awaitsOtherThreads() {
    // waitUntil sleeps only for what is named here; work on another thread that is missing would
    // get no real time to finish.
    return XBaseHttpClientFile::sharedHttpClientFile()->pendingAnswers() > 0 ||
           eng::TextureCache::shared().pendingPreloads() > 0;
}

bool Client::waitUntil(const std::function<bool()>& condition, double limitSeconds, std::string_view what) {
    // Frames with an answer on the wire do not count against the limit, so a busy machine whose local server
    // answers slowly still waits; a real-time bound keeps a lost answer from holding the wait for ever.
    const auto realLimit = std::chrono::steady_clock::now() + kRealTimeForAnswers;
    const XBaseHttpClientFile* http = XBaseHttpClientFile::sharedHttpClientFile();
    // The condition is tested before the first frame, so one that already holds costs no time.
    for (double waited = 0; waited <= limitSeconds;) {
        if (condition()) {
            return true;
        }
        // Both are read before the frame, which may itself take in the answer. Loading pictures
        // earn the sleep but still count against the limit.
        const bool answerOnTheWire = http->pendingAnswers() > 0;
        const bool awaits = awaitsOtherThreads();
        frame();
        if (awaits) {
            std::this_thread::sleep_for(kRealTimePerWaitingFrame);
        }
        // Past the real-time bound every frame counts, so the wait then ends after at most
        // limitSeconds more of game time.
        if (!answerOnTheWire || std::chrono::steady_clock::now() > realLimit) {
            waited += kFrameSeconds;
        }
    }
    std::fprintf(stderr, "driver: waited %.1f s for %.*s in vain\n%s", limitSeconds, static_cast<int>(what.size()),
                 what.data(), describeScreen().c_str());
    return false;
}

std::vector<ScreenItem> Client::screen() const {
    std::vector<ScreenItem> items;
    if (const eng::Node* scene = shownScene()) {
        collect(*scene, items);
    }
    return items;
}

std::vector<TapTarget> Client::tapTargets() const {
    const eng::Node* scene = shownScene();
    // The leading :: is needed: without it the name would find this member instead of the free
    // function.
    return scene ? ::tapTargets(*scene, {static_cast<float>(options_.width), static_cast<float>(options_.height)})
                 : std::vector<TapTarget>{};
}

std::string Client::describeScreen() const {
    std::string text = "on screen:\n";
    for (const ScreenItem& item : screen()) {
        text += fmt::format("  {} \"{}\" at ({:.0f}, {:.0f}) {:.0f} x {:.0f}\n",
                            item.kind == ScreenItem::Kind::Sprite ? "sprite" : "label", item.name, item.box.minX(),
                            item.box.minY(), item.box.size.width, item.box.size.height);
    }
    // Message boxes are not nodes of the scene, so they come from the platform.
    for (const std::string& message : host_->platform().messages()) {
        text += "  message box \"" + message + "\"\n";
    }
    return text;
}

bool Client::savePng(const std::filesystem::path& file) {
    std::error_code ignored;
    // A failure here is not reported; the result is that of writePng alone.
    std::filesystem::create_directories(file.parent_path(), ignored);
    return eng::test::writePng(host_->screenshot(), file.string());
}

}  // namespace driver
