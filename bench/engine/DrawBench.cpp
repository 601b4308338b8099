// Draws N sprites of one 64 × 64 texture, each moved and turned a little every frame, into an 800 × 480
// window: once through eng::Renderer and the scene graph, once through SDL_RenderCopyEx of SDL's
// "opengles2" renderer. Each frame ends by reading one pixel back, so the GPU's work is counted too.
#include <cmath>
#include <cstdio>
#include <vector>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "engine/Node.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kTexture = 64;

// Fills the image row by row, four bytes a pixel in the order red, green, blue, alpha; pixel (1,
// 1) starts at byte (64 + 1) * 4 = 260.
std::vector<std::uint8_t> picture() {
    std::vector<std::uint8_t> pixels(kTexture * kTexture * 4);
    for (int y = 0; y < kTexture; ++y) {
        for (int x = 0; x < kTexture; ++x) {
            std::uint8_t* p = &pixels[(y * kTexture + x) * 4];
            // A disc of radius 30 about (32, 32) without its edge: (3, 32) gives 29 * 29 = 841 and
            // is opaque, (2, 32) gives exactly 900 and is transparent.
            const bool inside = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30;
            p[0] = static_cast<std::uint8_t>(x * 4);
            p[1] = static_cast<std::uint8_t>(y * 4);
            p[2] = 160;
            p[3] = inside ? 255 : 0;
        }
    }
    return pixels;
}

// Where sprite i of n stands in frame f.
struct Placement {
    float x, y, degrees;
};
// Depends on its arguments alone, so both benchmarks get the same layout for the same frame. x and
// the angle grow by one a frame and wrap at 800 and 360, y stays: sprite 300 in frame 5 stands at
// (11105 % 800, 15900 % 480) = (705, 60), turned 305 degrees.
Placement place(int i, int frame) {
    return {static_cast<float>((i * 37 + frame) % kWidth), static_cast<float>((i * 53) % kHeight),
            static_cast<float>((i + frame) % 360)};
}

SDL_Window* makeWindow() {
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    return SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

void EngineRenderer(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SDL_Window* window = makeWindow();
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        // The inner block ends the renderer, the texture and the nodes before the context is
        // deleted, so their destructors still run with a GL context.
        eng::Renderer renderer;
        eng::Image image{kTexture, kTexture, picture()};
        eng::RefPtr<eng::Texture2D> texture = eng::Texture2D::create(std::move(image));
        eng::RefPtr<eng::Node> root = eng::Node::create();
        std::vector<eng::Sprite*> sprites;
        for (int i = 0; i < count; ++i) {
            eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithTexture(texture);
            // Plain pointers for the timed loop; root has to keep the sprites alive, since the
            // local reference ends with each pass.
            sprites.push_back(sprite.get());
            root->addChild(sprite);
        }
        int frame = 0;
        std::uint8_t pixel[4];
        for (auto _ : state) {
            for (int i = 0; i < count; ++i) {
                const Placement p = place(i, frame);
                sprites[i]->setPosition(p.x, p.y);
                sprites[i]->setRotation(p.degrees);
            }
            renderer.beginFrame({kWidth, kHeight});
            root->visit(renderer, eng::AffineTransform::identity());
            renderer.endFrame();
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            benchmark::DoNotOptimize(pixel);
            ++frame;
        }
        state.counters["draw_calls"] = renderer.lastFrameStats().drawCalls;
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
}

void SdlRenderer(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    // SDL leaves batching off by default when a driver is asked for by name, so it is turned on
    // explicitly.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Window* window = makeWindow();
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    // The hint is only a preference and SDL may fall back to another driver; the name is checked
    // so that no other driver's times are reported as this one's.
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strcmp(info.name, "opengles2") != 0) {
        state.SkipWithError("no opengles2 SDL renderer");
        return;
    }
    std::vector<std::uint8_t> pixels = picture();
    // On a little-endian machine ABGR8888 lies in memory as red, green, blue, alpha, the order
    // picture() writes.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kTexture, kTexture);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kTexture * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    int frame = 0;
    std::uint8_t pixel[4];
    const SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < count; ++i) {
            const Placement p = place(i, frame);
            // SDL's y runs down from the top; the sprite is centred on its place like the engine's.
            const SDL_FRect to{p.x - kTexture / 2.0f, kHeight - p.y - kTexture / 2.0f, kTexture, kTexture};
            // The null centre turns the quad about the middle of its rectangle. A place of (705,
            // 60) gives a top left corner of (673, 388).
            SDL_RenderCopyExF(renderer, texture, nullptr, &to, p.degrees, nullptr, SDL_FLIP_NONE);
        }
        // With batching on, SDL holds the copies back in a queue; the read flushes it, so the
        // frame's draws reach GL inside the timed loop.
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
        benchmark::DoNotOptimize(pixel);
        ++frame;
    }
    // The texture belongs to the renderer, which frees its textures when destroyed, so it has to
    // go first.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

BENCHMARK(EngineRenderer)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(SdlRenderer)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The benchmarks open windows, so video has to be up before they run.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "draw_bench: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
