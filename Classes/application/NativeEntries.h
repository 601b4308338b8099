// The entries through which the host drives the game, the same for the Android activity and the desktop
// player: the renderer's initialisation and frames, touches, keys, pause and resume. Typed text goes to the
// text input's client through the host's platform (engine/Platform.h). The host calls them on the main (GL)
// thread, with a current OpenGL ES 2 context for initialise, frame and shutdown.
#pragma once

#include "engine/render/Image.h"

namespace native {

// The GL surface was created at this size in pixels. The first call starts the game; a later one means the
// context was lost and made again, and brings the textures back.
void initialize(int width, int height);
// Advances the game by this many seconds and draws a frame.
void frame(double seconds);
// The two halves of a frame, for tests that step the game without drawing and draw only for a picture.
void advance(double seconds);
void draw();
// Draws the current frame and reads it back, rows top first.
eng::Image screenshot();

// Fingers in window pixels with the origin at the top left, as devices report them.
void touchBegan(int id, float x, float y);
void touchMoved(int id, float x, float y);
void touchEnded(int id, float x, float y);
void touchCancelled(int id, float x, float y);

enum class Key { Back, Menu };
// True when the game took the key.
bool keyDown(Key key);

// The application went to the background and came back.
void pause();
void resume();

// Ends the game: the scene, its timers and handlers, and the drawing state go while the GL context is still
// current. The next initialise starts afresh. The desktop calls it before closing its window; a phone
// never does.
void shutdown();

}  // namespace native
