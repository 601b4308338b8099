// The player's window: SDL with an OpenGL ES 2 context. The game draws into a picture of the size it
// started with; the window shows that picture scaled to fit, with bars where the shapes differ, and the
// pointer is mapped back into the picture.
#pragma once

#include <memory>
#include <string>

#include "engine/Geometry.h"

struct SDL_Window;

// Where a picture of one size sits, scaled to fit and centred, in a window of another.
struct Letterbox {
    eng::Rect area;  // in window units, origin top-left
    eng::Size picture;

    static Letterbox fit(eng::Size picture, eng::Size window);
    // A window point (origin top-left) in picture pixels (origin top-left); outside points are clamped.
    eng::Vec2 toPicture(eng::Vec2 window) const;
};

class Window {
  public:
    // Opens the window and makes its context current. On failure, error says why.
    static std::unique_ptr<Window> open(int width, int height, bool visible, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    eng::Size pictureSize() const { return picture_; }
    unsigned id() const;
    SDL_Window* sdl() const { return window_; }

    // Binds the picture: the game draws its frame after this.
    void beginFrame();
    // Shows the picture scaled into the window.
    void present();
    // The pointer's window position in picture pixels (origin top-left).
    eng::Vec2 toPicture(int x, int y) const;

  private:
    Window(SDL_Window* window, void* context, eng::Size picture);
    bool createPicture(std::string& error);

    SDL_Window* window_;
    void* context_;
    eng::Size picture_;
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    unsigned program_ = 0;
    unsigned corners_ = 0;
};
