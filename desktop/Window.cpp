/*
 * Opens an SDL window with an OpenGL ES 2 context and shows a fixed-size picture in it.
 * createPicture builds a texture behind a framebuffer and a small program that draws it;
 * beginFrame directs drawing into that framebuffer, and present then draws the texture onto the
 * real window and swaps. Letterbox holds the scaling for both directions: present places the
 * picture with it, and toPicture maps the pointer back. The GL calls need this window's context to
 * be current, which open sees to.
 */
#include "desktop/Window.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>

#include "engine/render/DriverAllocations.h"

namespace {

// Turns the corners from clip space, -1..1, into texture coordinates, 0..1: corner (-1, 1) reads
// uv (0, 1).
constexpr const char* kVertexShader = R"(
attribute vec2 corner;
varying vec2 uv;
void main() {
    uv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
})";

constexpr const char* kFragmentShader = R"(
precision mediump float;
varying vec2 uv;
uniform sampler2D picture;
void main() {
    gl_FragColor = texture2D(picture, uv);
})";

// Returns 0 on failure, with the driver's log in error; 0 is never the name of a shader, so
// callers can test for it.
unsigned compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("cannot compile the window's shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The size in window units, the ones SDL's mouse positions use. On a high-density screen it
// differs from the pixel size that present works with.
eng::Size windowSize(SDL_Window* window) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

Letterbox Letterbox::fit(eng::Size picture, eng::Size window) {
    // An empty picture or window has no usable scale, so the box is the whole window and nothing
    // is divided by zero.
    if (picture.width <= 0 || picture.height <= 0 || window.width <= 0 || window.height <= 0) {
        return {{0, 0, window.width, window.height}, picture};
    }
    // The smaller ratio makes both sides fit. An 800x600 picture in a 1600x900 window gets min(2,
    // 1.5) = 1.5, is shown at 1200x900 and leaves a bar of 200 on the left and on the right.
    const float scale = std::min(window.width / picture.width, window.height / picture.height);
    const eng::Size shown{picture.width * scale, picture.height * scale};
    return {{(window.width - shown.width) / 2, (window.height - shown.height) / 2, shown.width, shown.height}, picture};
}

eng::Vec2 Letterbox::toPicture(eng::Vec2 window) const {
    if (area.size.width <= 0 || area.size.height <= 0) {
        return {};
    }
    // Undoes fit: for an 800x600 picture shown at 1200x900 from x = 200, the window point (800,
    // 450) gives x = (800 - 200) * 800 / 1200 = 400 and y = 300. A point on the left bar comes out
    // negative and is clamped to 0.
    const float x = (window.x - area.origin.x) * picture.width / area.size.width;
    const float y = (window.y - area.origin.y) * picture.height / area.size.height;
    return {std::clamp(x, 0.0f, picture.width), std::clamp(y, 0.0f, picture.height)};
}

// A failure before the Window object exists undoes the earlier steps by hand, in reverse order;
// once result owns the window and context, its destructor does that.
std::unique_ptr<Window> Window::open(int width, int height, bool visible, std::string& error) {
    [[maybe_unused]] const eng::DriverAllocations driver;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the game draws in order and never tests depth
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    SDL_Window* window =
        SDL_CreateWindow("Solvane Saga", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL ES 2 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);
    SDL_StopTextInput();  // SDL starts with it on; the game opens it when an edit box asks
    std::unique_ptr<Window> result(
        new Window(window, context, {static_cast<float>(width), static_cast<float>(height)}));
    if (!result->createPicture(error)) {
        return nullptr;
    }
    result->present();  // the driver sets up its drawing on the first draw
    return result;
}

Window::Window(SDL_Window* window, void* context, eng::Size picture)
    : window_(window), context_(context), picture_(picture) {}

// The GL objects go first, while their context still exists. After a failed createPicture some
// names are still 0, which the glDelete calls ignore.
Window::~Window() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    glDeleteProgram(program_);
    glDeleteBuffers(1, &corners_);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::createPicture(std::string& error) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The null source only reserves storage; the pixels come from drawing through the framebuffer.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(picture_.width), static_cast<GLsizei>(picture_.height),
                 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter needs mipmaps, which this texture does not have, and plain ES 2
    // samples sizes that are not powers of two only with edge clamping. Without these settings the
    // picture could come out black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "cannot draw into a picture of the window's size";
        return false;
    }
    const unsigned vertex = compile(GL_VERTEX_SHADER, kVertexShader, error);
    const unsigned fragment = vertex ? compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!fragment) {
        // vertex is 0 if that was the shader that failed, and deleting 0 does nothing.
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // A binding takes effect only at the next link, so it comes before glLinkProgram; present
    // feeds the corners through attribute 0.
    glBindAttribLocation(program_, 0, "corner");
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here and live as long as the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // Triangle strip order: bottom left, bottom right, top left, top right.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    return true;
}

unsigned Window::id() const {
    return SDL_GetWindowID(window_);
}

// Only the framebuffer is bound: the viewport, blending and scissor stay as present or later code
// left them.
void Window::beginFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void Window::present() {
    int width = 0;
    int height = 0;
    // Viewports are in pixels, so the box is fitted to the drawable size and not to the window
    // size.
    SDL_GL_GetDrawableSize(window_, &width, &height);
    const Letterbox box = Letterbox::fit(picture_, {static_cast<float>(width), static_cast<float>(height)});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A scissor left on by the game would cut the clear as well, and blending would mix the
    // picture with the black beneath it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL counts rows from the bottom; the box is centred, so its bottom margin equals its top one.
    glViewport(static_cast<GLint>(box.area.origin.x), static_cast<GLint>(box.area.origin.y),
               static_cast<GLsizei>(box.area.size.width), static_cast<GLsizei>(box.area.size.height));
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glEnableVertexAttribArray(0);
    glDisableVertexAttribArray(1);  // the game's other attributes; it sets them again every frame
    glDisableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    SDL_GL_SwapWindow(window_);
    // The frame is drawn before the next begins, as a phone's swap waits: a driver whose swap does not
    // wait (a window with no display) would take frames ahead, each holding all its drawing commands.
    glFinish();
}

// Fits anew on each call, so the mapping follows a resize at once.
eng::Vec2 Window::toPicture(int x, int y) const {
    return Letterbox::fit(picture_, windowSize(window_)).toPicture({static_cast<float>(x), static_cast<float>(y)});
}
