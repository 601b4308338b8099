#include "desktop/DesktopHost.h"

#include <SDL.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Common/XBaseLayer.h"
#include "application/NativeEntries.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/audio/AudioEngine.h"
#include "support/RunningRootLayer.h"
#include "support/ServiceSettings.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// The packed assets: the player's own folder first, then what the build generated.
void useAssets(const std::filesystem::path& playersFolder) {
    std::vector<std::string> folders;
    if (!playersFolder.empty()) {
        folders.push_back(playersFolder.string());
    }
    folders.push_back(SOLVANE_GENERATED_ASSETS);
    eng::FileUtils::shared().setSearchPaths(std::move(folders));
    eng::AudioEngine::instance().setPathResolver([](std::string_view path) {
        std::string file = eng::FileUtils::shared().fullPathFor(path);
        return file.empty() ? std::string(path) : file;
    });
}

// Once glibc's malloc has seen a large block freed, it raises the size from which blocks come straight from
// the system to that block's, so the decoded pictures and the GL driver's texture storage that come and go
// with the screens would from then on be carved from the heap and stay resident there as holes. A fixed
// threshold (glibc's starting one) has every such block go back to the system when it is freed.
void keepLargeBlocksOutOfTheHeap() {
    constexpr int kLargeBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
}

}  // namespace

std::unique_ptr<DesktopHost> DesktopHost::start(const Setup& setup, std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(setup.options.dataDirectory, made);
    if (made) {
        error = "cannot make the files directory " + setup.options.dataDirectory.string() + ": " + made.message();
        return nullptr;
    }
    keepLargeBlocksOutOfTheHeap();
    std::unique_ptr<Window> window = Window::open(setup.options.width, setup.options.height, setup.visible, error);
    if (!window) {
        return nullptr;
    }
    std::unique_ptr<DesktopHost> host(new DesktopHost(setup, std::move(window)));
    useAssets(setup.options.assetsDirectory);
    eng::FileUtils::shared().setWritablePath(setup.options.dataDirectory.string());
    eng::Settings::openShared(setup.options.dataDirectory / "settings");
    if (!setup.options.gate.empty()) {
        eng::Settings::shared().setString(kGateUrlSetting, setup.options.gate);
        eng::Settings::shared().setString(kAreaListUrlSetting, setup.options.gate);
        eng::Settings::shared().setString(kPlatformUrlSetting, setup.options.gate);
    }
    host->window_->beginFrame();
    native::initialize(setup.options.width, setup.options.height);
    host->logSceneChange();
    return host;
}

DesktopHost::DesktopHost(const Setup& setup, std::unique_ptr<Window> window)
    : window_(std::move(window)),
      platform_(setup.options.dataDirectory.string(), setup.options.language, window_->pictureSize(),
                setup.messageBoxes),
      java_(setup.options.account,
            {.show = [this](std::string_view title, std::string_view text) { platform_.showMessageBox(title, text); },
             .exit = [this] { quit_ = true; }}),
      logScenes_(setup.options.logScenes) {
    setJavaSide(&java_);
    eng::setPlatform(&platform_);
    eng::AudioEngine::instance().setBackend(&audio_);
}

DesktopHost::~DesktopHost() {
    window_->beginFrame();  // the game lets go of its GL objects while the context is current
    native::shutdown();
    eng::AudioEngine::instance().setBackend(nullptr);
    eng::AudioEngine::instance().setPathResolver(nullptr);
    eng::setPlatform(nullptr);
    setJavaSide(nullptr);
}

void DesktopHost::frame(double seconds, bool draw) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handle(event);
    }
    java_.deliverPending();
    if (background_) {
        return;
    }
    if (!draw) {
        native::advance(seconds);
    } else {
        window_->beginFrame();
        native::frame(seconds);
        window_->present();
    }
    logSceneChange();
}

void DesktopHost::logSceneChange() {
    // A screen is reported once its fade is over, when it takes touches.
    if (!logScenes_ || eng::Director::instance().isTransitionRunning()) {
        return;
    }
    const XBaseLayer* screen = runningRootLayer<XBaseLayer>();
    if (screen == nullptr) {
        return;
    }
    const int number = sceneNumber(screen->sceneNo());
    if (screen == loggedScreen_ && number == loggedScene_) {
        return;
    }
    loggedScreen_ = screen;
    loggedScene_ = number;
    std::printf("scene %d\n", number);
    std::fflush(stdout);
}

eng::Image DesktopHost::screenshot() {
    window_->beginFrame();
    return native::screenshot();
}

int DesktopHost::run() {
    Uint64 last = SDL_GetPerformanceCounter();
    while (!quit_) {
        if (background_) {
            // The activity runs no frames while it is in the background; wait for the window to come back.
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, 100)) {
                handle(event);
            }
            java_.deliverPending();
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        frame(seconds);
        // Without vertical sync the swap returns at once: keep to 60 frames a second.
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < kFrameSeconds && SDL_GL_GetSwapInterval() == 0) {
            SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
        }
    }
    return 0;
}

void DesktopHost::pointer(int x, int y, void (*entry)(int, float, float)) {
    const eng::Vec2 at = window_->toPicture(x, y);
    entry(0, at.x, at.y);
}

void DesktopHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !background_) {
                background_ = true;
                native::pause();
            } else if ((event.window.event == SDL_WINDOWEVENT_RESTORED ||
                        event.window.event == SDL_WINDOWEVENT_SHOWN) &&
                       background_) {
                background_ = false;
                native::resume();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
                fingerDown_ = true;
                pointer(event.button.x, event.button.y, native::touchBegan);
            }
            break;
        case SDL_MOUSEMOTION:
            if (fingerDown_) {
                pointer(event.motion.x, event.motion.y, native::touchMoved);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
                fingerDown_ = false;
                pointer(event.button.x, event.button.y, native::touchEnded);
            }
            break;
        case SDL_TEXTINPUT:
            platform_.typeText(event.text.text);
            break;
        case SDL_KEYDOWN:
            if (platform_.isTextInputOpen()) {
                switch (event.key.keysym.sym) {
                    case SDLK_BACKSPACE:
                        platform_.deleteBackward();
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        platform_.finishTextInput(true);
                        break;
                    case SDLK_ESCAPE:  // like the phone's back key, it closes the keyboard first
                        platform_.finishTextInput(false);
                        break;
                    default:
                        break;
                }
            } else if (event.key.keysym.sym == SDLK_ESCAPE && event.key.repeat == 0) {
                native::keyDown(native::Key::Back);
            }
            break;
        default:
            break;
    }
}
