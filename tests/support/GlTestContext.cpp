/*
 * Brings up a hidden SDL window with an OpenGL ES 2 context and draws once, so the driver's
 * first-use set-up is over before a test draws. The constructor and recreateContext() both go
 * through createContext(), which makes the context current and warms it up. A failed step leaves
 * context_ null and SDL's text in error_, so ok() must be checked before drawing. The last
 * function renders the director's scene through a Renderer and reads the window back.
 */
#include "support/GlTestContext.h"

#include <SDL2/SDL.h>

#include "engine/Director.h"
#include "engine/render/DriverAllocations.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"

namespace eng::test {

GlTestContext::GlTestContext(int width, int height) : width_(width), height_(height) {
    [[maybe_unused]] const DriverAllocations driver;
    // SDL_InitSubSystem returns 0 on success. Later contexts in the process skip it, as the
    // destructor leaves video running.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    // SDL applies these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    window_ = SDL_CreateWindow("test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        error_ = SDL_GetError();
        return;
    }
    createContext();
}

GlTestContext::~GlTestContext() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    // The video subsystem stays up for the rest of the process: quitting it unloads the GL driver, which
    // keeps a few allocations for the life of the process, and the leak checker could no longer tell them
    // from ours.
}

void GlTestContext::createContext() {
    // A second guard besides the constructor's, because recreateContext() comes here directly.
    [[maybe_unused]] const DriverAllocations driver;
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        error_ = SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    warmUpDriver();
}

void GlTestContext::warmUpDriver() {
    // The driver sets itself up on the first program and the first draw.
    const char* vertexSource = "attribute vec2 p; void main() { gl_Position = vec4(p, 0.0, 1.0); }";
    const char* fragmentSource = "precision mediump float; void main() { gl_FragColor = vec4(1.0); }";
    const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
    glShaderSource(vertex, 1, &vertexSource, nullptr);
    glCompileShader(vertex);
    const GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(fragment, 1, &fragmentSource, nullptr);
    glCompileShader(fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glUseProgram(program);
    const GLfloat triangle[] = {-1, -1, 1, -1, 0, 1};
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, triangle);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glFinish();
    // The attribute points at the local triangle array, so it must not stay enabled once this
    // function returns.
    glDisableVertexAttribArray(0);
    // A program still in use would only be marked for deletion.
    glUseProgram(0);
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

// The window stays; GL objects made in the old context are lost, so their owners must create them
// again.
void GlTestContext::recreateContext() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    createContext();
}

Color4B GlTestContext::pixel(int x, int y) const {
    // Zeroed, so a failed read gives transparent black instead of stray bytes.
    std::uint8_t rgba[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

Image drawDirectorFrame(GlTestContext& gl, Renderer& renderer) {
    renderer.beginFrame(gl.size());
    Director::instance().render(renderer);
    renderer.endFrame();
    return renderer.readWindowPixels();
}

}  // namespace eng::test
