/*
 * Passes the platform's window, frame, touch, key and pause events to the engine's director and
 * the game's application object. One global Game holds the state; initialize makes it and shutdown
 * drops it, and advance and draw do nothing without it.
 */
#include "application/NativeEntries.h"

#include <memory>

#include "Common/GameApplication.h"
#include "application/AreaScenes.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Notifications.h"
#include "engine/Scene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Renderer.h"

namespace native {
namespace {

// Members are destroyed in reverse order, so the application goes while the renderer still exists.
struct Game {
    std::unique_ptr<eng::Renderer> renderer;
    std::unique_ptr<eng::Application> application;
    eng::Size window;
};

std::unique_ptr<Game> g_game;

eng::Director& director() {
    return eng::Director::instance();
}

// Devices count rows from the top; the engine, from the bottom.
eng::Vec2 toEngine(float x, float y) {
    // In a window 480 high, a touch at y 100 becomes 380. Before initialize there is no height,
    // and y passes unchanged.
    return {x, g_game ? g_game->window.height - y : y};
}

// The game's application object. Without one the window shows an empty scene, and pause and resume only
// stop and start the engine and the sound.
std::unique_ptr<eng::Application> makeApplication() {
    registerAreaScenes();
    return std::make_unique<GameApplication>();
}

}  // namespace

void initialize(int width, int height) {
    const eng::Size window{static_cast<float>(width), static_cast<float>(height)};
    director().setWindowSize(window);
    // A later call means a new drawing surface for a running game: the scenes stay. The renderer
    // recovers before the notice goes out, so that listeners can use it.
    if (g_game) {
        g_game->window = window;
        g_game->renderer->recoverLostContext();
        eng::NotificationCenter::instance().post(eng::kContextRestoredNotification);
        return;
    }
    g_game = std::make_unique<Game>(Game{std::make_unique<eng::Renderer>(), makeApplication(), window});
    if (!g_game->application) {
        director().runWithScene(eng::Scene::create());
    } else if (!g_game->application->applicationDidFinishLaunching()) {
        // After a failed launch the renderer stays, and pause and resume take their path without
        // an application.
        g_game->application.reset();
    }
}

void frame(double seconds) {
    advance(seconds);
    draw();
}

void advance(double seconds) {
    if (g_game) {
        director().step(seconds);
    }
}

void draw() {
    if (g_game) {
        g_game->renderer->beginFrame(g_game->window);
        director().render(*g_game->renderer);
        g_game->renderer->endFrame();
    }
}

eng::Image screenshot() {
    if (!g_game) {
        return {};
    }
    // Draws afresh without advancing time, so the pixels show the current state.
    draw();
    return g_game->renderer->readWindowPixels();
}

void touchBegan(int id, float x, float y) {
    director().touchBegan(id, toEngine(x, y));
}
void touchMoved(int id, float x, float y) {
    director().touchMoved(id, toEngine(x, y));
}
void touchEnded(int id, float x, float y) {
    director().touchEnded(id, toEngine(x, y));
}
void touchCancelled(int id, float x, float y) {
    director().touchCancelled(id, toEngine(x, y));
}

bool keyDown(Key key) {
    // False tells the caller that the key was not used here.
    if (key != Key::Back) {
        return false;
    }
    director().backKey();
    return true;
}

void pause() {
    if (g_game && g_game->application) {
        g_game->application->applicationDidEnterBackground();
        return;
    }
    director().pause();
    eng::AudioEngine::instance().pauseAll();
}

void resume() {
    if (g_game && g_game->application) {
        g_game->application->applicationWillEnterForeground();
        return;
    }
    // Undoes pause in reverse order: sound first, then the director.
    eng::AudioEngine::instance().resumeAll();
    director().resume();
}

void shutdown() {
    // The director lets go first, while renderer and application still exist. A later initialize
    // then builds a new Game.
    director().reset();
    g_game.reset();
}

}  // namespace native
