/*
 * Carries out scene changes at one fixed point of the frame, so that a timer, action or input
 * handler can ask for a new scene without its own being torn down under it. replaceScene only
 * fills pending_; step runs the scheduler, the actions and the fade, and then lets switchScene
 * take pending_ over. A fade is itself a scene: while it runs, running_ and fade_ hold the same
 * object, until endFade puts the incoming scene in its place.
 */
#include "engine/Director.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transition.h"
#include "engine/render/TextureCache.h"

namespace eng {

Director& Director::instance() {
    // Never destroyed: nodes still alive at exit would otherwise reach a director that is gone.
    static Director* director = new Director;
    return *director;
}

Director::Director() = default;
Director::~Director() = default;

Scene* Director::runningScene() const {
    return running_.get();
}

Scene* Director::activeScene() const {
    if (pending_) {
        if (auto* fade = dynamic_cast<XBaseTransitionFade*>(pending_.get())) {
            return fade->getInScene();
        }
        return pending_.get();
    }
    if (fade_) {
        return fade_->getInScene();
    }
    return running_.get();
}

bool Director::isTransitionRunning() const {
    return fade_ != nullptr;
}

void Director::runWithScene(RefPtr<Scene> scene) {
    replaceScene(std::move(scene));
}

void Director::replaceScene(RefPtr<Scene> scene) {
    const auto* fade = dynamic_cast<const XBaseTransitionFade*>(scene.get());
    // A fade without an incoming scene is refused too, because endFade calls the scene it gets
    // without a check. A refused call leaves an earlier pending_ in place.
    if (!scene || (fade && !fade->getInScene())) {
        logError("replaceScene without a scene");
        return;
    }
    pending_ = std::move(scene);
}

void Director::replaceScene(RefPtr<Scene> scene, double fadeSeconds, Color3B color) {
    // A null scene takes the other branch, where the plain overload logs and refuses it, so no
    // fade is built around nothing.
    if (scene && fadeSeconds > 0) {
        replaceScene(XBaseTransitionFade::create(fadeSeconds, std::move(scene), color));
    } else {
        replaceScene(std::move(scene));
    }
}

void Director::step(double dt) {
    if (!animating_) {
        return;
    }
    // Paused frames count as well; only a stopped director leaves the number alone.
    ++frames_;
    if (skipNextDelta_) {
        dt = 0;
        skipNextDelta_ = false;
    }
    if (!paused_) {
        scheduler_.update(dt);
        actions_.update(dt);
        if (fade_) {
            fade_->advance(dt);
            if (fade_->isFinished()) {
                endFade();
            }
        }
    }
    // Outside the pause check, so a scene asked for while paused still comes up. A fade begun that
    // way stands still until resume.
    switchScene();
    if (sceneChanged_) {
        // The scene before is gone (unless something still holds it): what only the caches hold was its.
        sceneChanged_ = false;
        removeUnusedSceneData();
    }
}

void Director::endFade() {
    // Emptying fade_ first makes isTransitionRunning() false for the callbacks below, while the
    // local reference keeps the fade alive through its onExit and cleanup.
    RefPtr<XBaseTransitionFade> fade = std::move(fade_);
    RefPtr<Scene> incoming = fade->finish();
    running_ = incoming;
    fade->onExit();
    fade->cleanup();
    incoming->onEnterTransitionDidFinish();
    sceneChanged_ = true;
}

void Director::switchScene() {
    if (!pending_) {
        return;
    }
    // Taken out before any callback runs: a scene asked for in onExit or onEnter then lands in the
    // empty pending_ and waits for the next step.
    RefPtr<Scene> next = std::move(pending_);
    if (fade_) {
        endFade();  // a fade still running ends before the next switch
    }
    // Read only now, because endFade above may have changed running_: the scene the old fade
    // brought in is the one that leaves.
    RefPtr<Scene> outgoing = running_;
    if (auto fade = dynamicPointerCast<XBaseTransitionFade>(next)) {
        touches_.cancelAll();
        fade_ = fade;
        running_ = fade;
        fade->begin(std::move(outgoing));
        // A fade can be over as soon as it has begun. Ending it here matters most when paused, as
        // step would not advance it.
        if (fade->isFinished()) {
            endFade();
        }
        return;
    }
    if (outgoing) {
        // The old scene is exited and cleaned up completely before the next one enters; there is
        // none at the first switch.
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
    }
    running_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
    sceneChanged_ = true;
}

void Director::render(Renderer& renderer) {
    if (!animating_) {
        return;
    }
    // The local reference holds the scene for the whole visit, even if running_ changes meanwhile.
    if (RefPtr<Scene> scene = running_) {
        scene->visit(renderer, AffineTransform::identity());
    }
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    // A resume without a pause changes nothing, so it does not cost a frame its time.
    if (paused_) {
        paused_ = false;
        skipNextDelta_ = true;
    }
}

void Director::startAnimation() {
    if (!animating_) {
        animating_ = true;
        skipNextDelta_ = true;  // the host's clock ran on while stopped
    }
}

void Director::touchBegan(int id, Vec2 window) {
    if (isTransitionRunning()) {
        return;
    }
    touches_.touchBegan(id, window);
}

void Director::touchMoved(int id, Vec2 window) {
    touches_.touchMoved(id, window);
}
void Director::touchEnded(int id, Vec2 window) {
    touches_.touchEnded(id, window);
}
void Director::touchCancelled(int id, Vec2 window) {
    touches_.touchCancelled(id, window);
}

void Director::backKey() {
    if (isTransitionRunning()) {
        return;
    }
    keys_.backKey();
}

void Director::reset() {
    pending_.reset();
    sceneChanged_ = false;
    RefPtr<Scene> old = std::move(running_);
    RefPtr<XBaseTransitionFade> fade = std::move(fade_);
    if (fade) {
        RefPtr<Scene> incoming = fade->finish();  // ends the outgoing scene
        fade->onExit();
        fade->cleanup();
        // The incoming scene replaces the fade in old, so the block below exits that scene and the
        // fade is not exited twice.
        old = std::move(incoming);
    }
    if (old) {
        old->onExit();
        old->cleanup();
    }
    scheduler_.clear();
    actions_.clear();
    touches_.clear();
    keys_.clear();
    paused_ = false;
    skipNextDelta_ = false;
    animating_ = true;
    interval_ = 1.0 / 60;
    frames_ = 0;
}

}  // namespace eng
