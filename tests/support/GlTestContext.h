// A real OpenGL ES 2 context for tests, with no display: SDL's offscreen video driver under a hidden
// window. Tests draw through eng::Renderer and read the pixels back.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/render/Image.h"

struct SDL_Window;

namespace eng {
class Renderer;
}

namespace eng::test {

class GlTestContext {
  public:
    // Makes a window of that many pixels and its context current. ok() tells whether that worked.
    explicit GlTestContext(int width = 64, int height = 64);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    // The colour of one window pixel (origin bottom-left), as stored: premultiplied alpha.
    Color4B pixel(int x, int y) const;

    // Destroys the context and makes a new one, as a phone does when the app's surface is lost.
    void recreateContext();

  private:
    void createContext();
    void warmUpDriver();

    int width_;
    int height_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
};

// Writes an image as a PNG file (for looking at what a test drew).
bool writePng(const Image& image, const std::string& path);
// Writes an image as a JPEG file of the given quality (1 to 100); alpha is dropped.
bool writeJpeg(const Image& image, const std::string& path, int quality = 95);

// Draws the director's running scene into the whole window and returns the picture, rows top first.
Image drawDirectorFrame(GlTestContext& gl, Renderer& renderer);

}  // namespace eng::test
