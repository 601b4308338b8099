// Whole frames of the real game: the client started through the test driver (the desktop host's entries,
// a hidden 1280 × 720 window, a stepped clock) against the local server, logged in as the well-stocked
// member, resting in the village. Prints "what<TAB>figure<TAB>limit<TAB>ok|MISS" lines and "# ..." notes.
//
// - allocations: operator new on the main thread during idle village frames (advanced and drawn) in which
//   no shown text changes, once the village has settled (its one-off movements over, a minute in). The GL driver's own
//   C allocations are not the game's and are not counted.
// - frames, in the village, in a six-against-six battle, in the pet upbringing scene, the hero hub, the shipyard
//   and its exploration map, the ruin-plunder and guild-help dashboards, the guild hub and its war, the heaven
//   hub and its map, and the divine beasts: a whole frame of the game (update and draw, ended by reading one
//   pixel back so that the GPU's work is counted) against SDL's "opengles2" renderer drawing the same quads: one frame
//   of the game is captured batch by batch (texture, blend, clip and the transformed corners) and drawn through
//   SDL_RenderGeometry with the same textures read back from the GPU, and the same one-pixel read. Neither side
//   presents. The sides take turns in short runs of frames, many rounds over, so that both meet the same load on the
//   machine; the figure is the median of the rounds' ratios. SDL is given each sprite as the scene asked for it (its
//   picture, its tint, over or adding light), batch by batch in drawing order; solid colours go to it without a
//   texture, as SDL draws them. What the game's renderer saves by knowing its pictures (no blending under opaque ones,
//   no multiply by white, no sampling of a picture of one colour), by drawing batches of one state that nothing
//   between overlaps as one, and by copying what has stayed the same for a while from one picture is the game's own.
// - the game's own work: the same frames with the update and the draw's traversal and batching, the
//   batches captured instead of sent to GL, against the whole frame.
//
// With --rounds, instead: rounds of village, dungeon map and a short battle, each screen opened through the
// table of scenes as the game opens it, run for a little game time and drawn. The live heap (what operator
// new holds in use, on every thread of the game) after 200 rounds
// against after 20 (malloc's whole figure, the GL driver's C allocations too, is printed beside it), and the peak
// resident memory of the run against this program's empty mode
// (--empty-window: only a 1280 × 720 GL window, cleared and shown for a second), started by it.
//
// The local server runs as its own program, in a process of its own, as the game's servers do for a phone:
// neither its memory nor its threads are the game's.
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "Common/XBaseLayer.h"
#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/GuildArgs.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/scenes/PetArgs.h"
#include "Common/scenes/SceneNo.h"
#include "Common/scenes/SceneTable.h"
#include "Common/scenes/VillageArgs.h"
#include "CountingAllocator.h"
#include "application/NativeEntries.h"
#include "combat/CombatEnterData.h"
#include "combat/CombatRootLayer.h"
#include "data/state/UserGameInfo.h"
#include "desktop/DesktopHost.h"
#include "desktop/JavaStandIn.h"
#include "driver/Client.h"
#include "engine/Director.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "localserver/LocalServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/accounts/StartingAccounts.h"
#include "network/commands/CombatScript.h"
#include "support/ServerProcess.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

bool row(const char* what, double figure, double limit, const char* format = "%.0f") {
    const bool ok = figure <= limit;
    std::printf("%s\t", what);
    std::printf(format, figure);
    std::printf("\t");
    std::printf(format, limit);
    std::printf("\t%s\n", ok ? "ok" : "MISS");
    return ok;
}

// The texts shown now, in drawing order.
std::vector<std::string> shownTexts(const driver::Client& client) {
    std::vector<std::string> texts;
    for (const driver::ScreenItem& item : client.screen()) {
        if (item.kind == driver::ScreenItem::Kind::Label) {
            texts.push_back(item.name);
        }
    }
    return texts;
}

// One frame as the host runs it: the clock moves, the game advances and draws.
void drawnFrame(driver::Client& client) {
    // The clock counts whole milliseconds; the fractions are carried to the next frame.
    static double pending = 0;
    pending += driver::kFrameSeconds * 1000;
    const double whole = std::floor(pending);
    pending -= whole;
    client.clock().advance(static_cast<int64_t>(whole));
    client.host().frame(driver::kFrameSeconds, true);
}

struct Village {
    fs::path root;
    std::unique_ptr<testing_support::ServerProcess> server;
    std::unique_ptr<driver::Client> client;
};

// Saves the well-stocked member with a character, so that the start-up leads to the village. A child
// process does it, so that the server's tables never take this process's memory.
bool savePlayer(const server::ServerOptions& options) {
    const pid_t child = fork();
    if (child == 0) {
        server::LocalServer local(options);
        if (local.bind(0) <= 0) {
            _exit(1);
        }
        server::GameServer& game = local.game();
        const std::int64_t now = driver::kStartMilliseconds / 1000;
        game.clock().set(now);
        std::unique_ptr<server::PlayerRecord> player = server::startingPlayer(
            std::string(server::kVeteranMemberId), game.players().nextUserNo(), now, game.nextResetAfter(now));
        server::createCharacter(*player, "Ayla", 0, 1);
        player->memberId = JavaStandIn::memberId(server::kVeteranMemberId);
        _exit(game.players().create(std::move(player)) != nullptr ? 0 : 1);
    }
    int status = 1;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The local server, as its own program in a process of its own as on a phone, and the client resting in
// the village; false with a note when it does not get there.
bool openVillage(Village& village) {
    village.root = fs::temp_directory_path() / ("solvane-frame-bench-" + std::to_string(::getpid()));
    fs::remove_all(village.root);
    fs::create_directories(village.root);
    server::ServerOptions options;
    options.dataDirectory = (village.root / "data").string();
    options.contentDirectory = SOLVANE_DEFAULT_CONTENT_DIR;
    if (!savePlayer(options)) {
        std::printf("# the player could not be saved\n");
        return false;
    }
    village.server = std::make_unique<testing_support::ServerProcess>(SOLVANE_SERVER_PROGRAM, options.dataDirectory,
                                                                      village.root / "server.log");
    if (!village.server->started() ||
        !village.server->post("/test/clock", "{\"set\":" + std::to_string(driver::kStartMilliseconds / 1000) + "}")) {
        std::printf("# no local server\n");
        return false;
    }
    village.client = std::make_unique<driver::Client>(driver::Options{.width = kWidth,
                                                                      .height = kHeight,
                                                                      .account = std::string(server::kVeteranMemberId),
                                                                      .gate = village.server->address()});
    if (!village.client->started()) {
        std::printf("# no window: %s\n", village.client->error().c_str());
        return false;
    }
    const XBaseLayer* last = nullptr;
    double still = 0;
    const bool rests = village.client->waitUntil(
        [&] {
            const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
            still = screen != nullptr && screen == last ? still + driver::kFrameSeconds : 0;
            last = screen;
            return screen != nullptr && screen->sceneNo() == Scene::Village && still > 3;
        },
        120, "the village at rest");
    if (!rests) {
        std::printf("# the start-up did not rest in the village\n");
        return false;
    }
    // The map's slide, the quest column, the notices and the clouds' first crossing (up to 56 seconds, after
    // which each cloud loops) come to rest; the last frames are drawn, which loads what is shown.
    village.client->advance(60);
    for (int i = 0; i < 60; ++i) {
        drawnFrame(*village.client);
    }
    return true;
}

bool idleAllocations(driver::Client& client) {
    constexpr int kFrames = 600;
    int idle = 0;
    size_t worst = 0;
    size_t total = 0;
    size_t bytes = 0;
    for (int i = 0; i < kFrames; ++i) {
        const std::vector<std::string> before = shownTexts(client);
        bench::startCounting();
        drawnFrame(client);
        const bench::AllocationCount count = bench::stopCounting();
        if (shownTexts(client) != before) {
            continue;
        }
        ++idle;
        worst = std::max(worst, count.allocations);
        total += count.allocations;
        bytes += count.bytes;
    }
    std::printf(
        "# allocations: %d of %d village frames (1280 x 720, advanced and drawn) showed no new text; "
        "they made %zu allocations of %zu bytes in all\n",
        idle, kFrames, total, bytes);
    if (idle == 0) {
        std::printf("# allocations: no idle frame to count\n");
        return false;
    }
    return row("allocations in an idle village frame (most)", static_cast<double>(worst), 0);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void advanceClock(driver::Client& client) {
    static double pending = 0;
    pending += driver::kFrameSeconds * 1000;
    const double whole = std::floor(pending);
    pending -= whole;
    client.clock().advance(static_cast<int64_t>(whole));
}

// The game's whole frame into the window's own framebuffer, as on a phone (the desktop's letterboxed picture
// is left out), without presenting it, ended by a one-pixel read.
void wholeFrame(driver::Client& client) {
    advanceClock(client);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    native::frame(driver::kFrameSeconds);
    std::uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

// The game's own work in a frame: the update, and the draw's traversal and batching into a capture.
void ownWork(driver::Client& client, eng::Renderer& capturing) {
    advanceClock(client);
    native::advance(driver::kFrameSeconds);
    capturing.beginFrame({kWidth, kHeight});
    eng::Director::instance().render(capturing);
    capturing.endFrame();
}

// SDL's renderer in a window of its own, with the captured frame's textures and geometry.
class SdlSide {
  public:
    ~SdlSide() {
        for (auto& [texture, sdl] : textures_) {
            SDL_DestroyTexture(sdl);
        }
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
    }

    // Made while the game's context is current, from which the textures are read back; leaves it current.
    bool open(const eng::CapturedFrame& frame, std::string& error) {
        SDL_Window* gameWindow = SDL_GL_GetCurrentWindow();
        SDL_GLContext gameContext = SDL_GL_GetCurrentContext();
        std::map<eng::Texture2D*, eng::Image> pictures;
        for (const eng::CapturedFrame::Batch& batch : frame.batches) {
            if (pictures.find(batch.texture) == pictures.end()) {
                pictures.emplace(batch.texture, readBack(*batch.texture));
            }
        }
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        window_ = SDL_CreateWindow("sdl", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        renderer_ = window_ != nullptr ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_RendererInfo info{};
        if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0 ||
            SDL_strcmp(info.name, "opengles2") != 0) {
            error = "no opengles2 SDL renderer";
            SDL_GL_MakeCurrent(gameWindow, gameContext);
            return false;
        }
        normal_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                             SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                             SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        additive_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                               SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
        for (auto& [texture, picture] : pictures) {
            SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                                 picture.width, picture.height);
            SDL_UpdateTexture(sdl, nullptr, picture.pixels.data(), picture.width * 4);
            // Sampled as the game samples its textures.
            SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
            textures_[texture] = sdl;
        }
        // SDL's y runs down from the top.
        for (const eng::CapturedFrame::Vertex& v : frame.vertices) {
            vertices_.push_back({{v.x, kHeight - v.y},
                                 {static_cast<Uint8>(v.color), static_cast<Uint8>(v.color >> 8),
                                  static_cast<Uint8>(v.color >> 16), static_cast<Uint8>(v.color >> 24)},
                                 {v.u, v.v}});
        }
        size_t most = 0;
        for (const eng::CapturedFrame::Batch& batch : frame.batches) {
            most = std::max(most, static_cast<size_t>(batch.vertexCount / 4));
            const eng::Rect& c = batch.clip;
            // The renderer's white texture stands for a solid colour.
            const bool solid = batch.texture->isUniform() && batch.texture->uniformColor() == 0xffffffff;
            batches_.push_back(
                {solid ? nullptr : textures_[batch.texture],
                 batch.blend == eng::BlendMode::Additive ? additive_ : normal_,
                 SDL_Rect{static_cast<int>(c.origin.x), static_cast<int>(kHeight - c.origin.y - c.size.height),
                          static_cast<int>(c.size.width), static_cast<int>(c.size.height)},
                 batch.firstVertex, batch.vertexCount});
        }
        for (size_t q = 0; q < most; ++q) {
            const int b = static_cast<int>(q * 4);
            for (const int corner : {0, 1, 2, 2, 1, 3}) {
                indices_.push_back(b + corner);
            }
        }
        SDL_GL_MakeCurrent(gameWindow, gameContext);
        return true;
    }

    // One frame of the captured quads, ended by a one-pixel read.
    void frame() {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const Batch& batch : batches_) {
            const bool whole =
                batch.clip.x == 0 && batch.clip.y == 0 && batch.clip.w == kWidth && batch.clip.h == kHeight;
            SDL_RenderSetClipRect(renderer_, whole ? nullptr : &batch.clip);
            if (batch.texture != nullptr) {
                SDL_SetTextureBlendMode(batch.texture, batch.blend);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, batch.blend);
            }
            SDL_RenderGeometry(renderer_, batch.texture, &vertices_[static_cast<size_t>(batch.first)], batch.count,
                               indices_.data(), batch.count / 4 * 6);
        }
        std::uint8_t pixel[4];
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
    }

  private:
    struct Batch {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        SDL_Rect clip;
        int first;
        int count;
    };

    // The texture's pixels as the GPU holds them (glyph pages too, which it holds as colour); a picture of
    // one colour, which the GPU holds as one texel, at its size.
    static eng::Image readBack(eng::Texture2D& texture) {
        eng::Image image{
            texture.pixelsWide(), texture.pixelsHigh(),
            std::vector<std::uint8_t>(static_cast<size_t>(texture.pixelsWide()) * texture.pixelsHigh() * 4, 255)};
        if (texture.isUniform()) {
            const std::uint32_t colour = texture.uniformColor();
            for (size_t i = 0; i < image.pixels.size(); i += 4) {
                std::memcpy(&image.pixels[i], &colour, sizeof colour);
            }
            return image;
        }
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.glName(), 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        glDeleteFramebuffers(1, &framebuffer);
        return image;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_BlendMode normal_{};
    SDL_BlendMode additive_{};
    std::map<eng::Texture2D*, SDL_Texture*> textures_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The frame rows of one scene, which is on screen and running.
bool frameRows(driver::Client& client, const char* scene, double limit) {
    constexpr int kFrames = 10;
    constexpr int kRounds = 30;
    eng::CapturedFrame capture;
    eng::Renderer capturing;
    capturing.setCapture(&capture);
    ownWork(client, capturing);
    const eng::RenderStats stats = capturing.lastFrameStats();
    // The same frame drawn, for the game's count of draw calls.
    eng::Renderer drawing;
    drawing.beginFrame({kWidth, kHeight});
    eng::Director::instance().render(drawing);
    drawing.endFrame();
    const int drawCalls = drawing.lastFrameStats().drawCalls;
    SDL_Window* gameWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext gameContext = SDL_GL_GetCurrentContext();
    // SDL's renderer leaves its own context current when it goes.
    struct GameContextBack {
        SDL_Window* window;
        SDL_GLContext context;
        ~GameContextBack() { SDL_GL_MakeCurrent(window, context); }
    } back{gameWindow, gameContext};
    SdlSide sdl;
    std::string error;
    if (!sdl.open(capture, error)) {
        std::printf("# %s: %s\n", scene, error.c_str());
        return false;
    }
    // Short runs of each side in turn, many times over, so that both meet the same load on the machine;
    // each figure is the median over the rounds.
    std::vector<double> games;
    std::vector<double> owns;
    std::vector<double> others;
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            wholeFrame(client);
        }
        games.push_back(secondsSince(start) / kFrames);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            ownWork(client, capturing);
        }
        owns.push_back(secondsSince(start) / kFrames);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            sdl.frame();
        }
        others.push_back(secondsSince(start) / kFrames);
        ratios.push_back(games.back() / others.back());
        SDL_GL_MakeCurrent(gameWindow, gameContext);
    }
    const double game = median(games);
    const double own = median(owns);
    const double other = median(others);
    std::printf(
        "# %s frame: %d quads in %d batches (%d culled), which the game draws in %d calls; the game %.3f ms, "
        "its own work %.3f ms, SDL %.3f ms a frame\n",
        scene, stats.quads, stats.batches, stats.culled, drawCalls, game * 1000, own * 1000, other * 1000);
    const std::string whole = std::string("whole frame: ") + scene + " / SDL's renderer";
    const std::string work = std::string("own work: ") + scene + " / whole frame (%)";
    const bool fast = row(whole.c_str(), median(ratios), limit, "%.2f");
    const bool lean = row(work.c_str(), 100 * own / game, 5, "%.1f");
    return fast && lean;
}

// A battle of six heroes against six monsters that goes on for minutes: every hit misses.
combat::CombatEnterData sixAgainstSix() {
    auto script = std::make_shared<xCombatData>();
    const int heroes[] = {3, 21, 22, 23, 3, 21};
    const int monsters[] = {417, 418, 419, 417, 418, 419};
    for (int i = 0; i < 6; ++i) {
        xCombatantData hero;
        hero.m_nCharacterId = heroes[i];
        hero.m_nPosition = i;
        hero.m_llCurrentHp = hero.m_llMaxHp = 1000;
        hero.m_nLevel = 12;
        script->m_arrFriend.push_back(hero);
        xCombatantData monster = hero;
        monster.m_nCharacterId = monsters[i];
        monster.m_nLevel = 5;
        script->m_arrEnemy.push_back(monster);
    }
    for (int turn = 0; turn < 100; ++turn) {
        xTurnData round;
        for (int i = 0; i < 6; ++i) {
            xActionData hit;
            hit.m_nActor = i;
            hit.m_nTarget = 10 + i;
            hit.m_nActionType = 0;
            hit.m_arrEffect = {{10 + i, 0, 0, 0}};
            round.m_arrAction.push_back(hit);
            xActionData back;
            back.m_nActor = 10 + i;
            back.m_nTarget = i;
            back.m_nActionType = 0;
            back.m_arrEffect = {{i, 0, 0, 0}};
            round.m_arrAction.push_back(back);
        }
        script->m_arrTurn.push_back(std::move(round));
    }
    script->m_nVersus = 1;
    combat::CombatEnterData args;
    args.combatData = std::move(script);
    args.nOriginKind = 19;
    args.nDungeonNo = 10002;
    args.nReturnRegionIndex = 0;
    args.nReturnStageIndex = 2;
    return args;
}

// Opens the battle and lets its opening run into the fight.
bool openBattle(driver::Client& client) {
    eng::Director::instance().replaceScene(scenes::build(sixAgainstSix()), 0);
    auto* battle = client.waitForScreen<combat::CombatRootLayer>(5);
    if (battle == nullptr) {
        std::printf("# the battle did not open\n");
        return false;
    }
    for (int i = 0; i < 300; ++i) {
        drawnFrame(client);
    }
    return true;
}

// The peak resident memory of this process so far, in bytes.
size_t peakResident() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return static_cast<size_t>(std::stoull(line.substr(6))) * 1024;
        }
    }
    return 0;
}

// A 1280 × 720 GL window as the game's host opens it, cleared and shown for a second; prints its peak.
int emptyWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        return 1;
    }
    for (int i = 0; i < 60; ++i) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        std::uint8_t pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        SDL_GL_SwapWindow(window);
    }
    std::printf("%zu\n", peakResident());
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// Runs this program again in its empty mode and reads the peak it prints.
size_t emptyWindowPeak() {
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) {
        return 0;
    }
    int ends[2];
    if (pipe(ends) != 0) {
        return 0;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(ends[1], STDOUT_FILENO);
        close(ends[0]);
        close(ends[1]);
        execl(self, self, "--empty-window", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    FILE* output = fdopen(ends[0], "r");
    unsigned long long peak = 0;
    if (output == nullptr || std::fscanf(output, "%llu", &peak) != 1) {
        peak = 0;
    }
    if (output != nullptr) {
        std::fclose(output);
    }
    int status = 0;
    if (child > 0) {
        waitpid(child, &status, 0);
    }
    return static_cast<size_t>(peak);
}

// Runs frames for this much game time, drawing one in ten.
void play(driver::Client& client, double seconds) {
    const int frames = static_cast<int>(seconds / driver::kFrameSeconds);
    for (int i = 0; i < frames; ++i) {
        if (i % 10 == 0) {
            drawnFrame(client);
        } else {
            client.frame();
        }
    }
}

bool openScreen(driver::Client& client, eng::RefPtr<eng::Scene> scene, Scene which) {
    if (!scene) {
        return false;
    }
    eng::Director::instance().replaceScene(scene, 0);
    return client.waitUntil(
        [&] {
            const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
            return screen != nullptr && screen->sceneNo() == which;
        },
        10, "the screen");
}

// A screen opened through the table of scenes as the game opens it, once its opening has run and its
// answers have come in.
struct FrameScreen {
    const char* name;
    eng::RefPtr<eng::Scene> (*build)();
    Scene scene;
    double limit;  // of the whole frame against SDL's renderer
};

const FrameScreen kFrameScreens[] = {
    // The pet upbringing scene on the equipped pet.
    {"pet upbringing", [] { return scenes::build(scenes::PetUpbringing{.ownPetNo = ex_pUserGameInfo->ui.opn}); },
     Scene::PetUpbringing, 0.6},
    // The hero hub on the first hero, as the village's portrait opens it, its frames slid in.
    {"hero hub", [] { return scenes::build(scenes::Inventory{.delayEntry = true}); }, Scene::Inventory, 0.6},
    // The shipyard, back from the dungeon map (no guide), its airship come in.
    {"shipyard", [] { return scenes::build(scenes::Shipyard{.fromVillage = false, .fromMap = false}); },
     Scene::Shipyard, 0.75},
    {"exploration map",
     [] { return scenes::build(scenes::Explore{.fromScene = sceneNumber(Scene::Shipyard), .requestList = false}); },
     Scene::Explore, 1.0},
    {"ruin-plunder dashboard",
     [] { return scenes::build(scenes::PlunderDashBoard{.fromScene = 0, .refresh = true, .page = 0}); },
     Scene::Dashboard, 0.5},
    {"guild hub", [] { return scenes::build(scenes::GuildMain{.fromScene = sceneNumber(Scene::Village)}); },
     Scene::GuildMain, 0.75},
    {"guild-help dashboard", [] { return scenes::build(scenes::GuildHelpDashBoard{.fromScene = 0}); }, Scene::Dashboard,
     0.45},
    {"guild war",
     [] { return scenes::build(scenes::GuildWar{.fromScene = sceneNumber(Scene::GuildMain), .fromDoor = false}); },
     Scene::GuildWar, 0.55},
    {"heaven hub", [] { return scenes::build(scenes::HeavenMain{.fromScene = sceneNumber(Scene::Village)}); },
     Scene::HeavenMain, 0.85},
    {"heaven map",
     [] { return scenes::build(scenes::HeavenExplore{.fromScene = sceneNumber(Scene::HeavenMain), .refresh = false}); },
     Scene::HeavenExplore, 1.0},
    {"divine beasts",
     [] { return scenes::build(scenes::DivineAnimalDegree{.degree = 0, .page = 0, .summonPosition = -1}); },
     Scene::DivineAnimalDegree, 0.7},
};

bool openFrameScreen(driver::Client& client, const FrameScreen& screen) {
    if (!openScreen(client, screen.build(), screen.scene)) {
        std::printf("# the %s did not open\n", screen.name);
        return false;
    }
    play(client, 2);
    return true;
}

// A battle of one hit.
combat::CombatEnterData shortBattle() {
    auto script = std::make_shared<xCombatData>();
    xCombatantData hero;
    hero.m_nCharacterId = 3;
    hero.m_llCurrentHp = hero.m_llMaxHp = 1000;
    hero.m_nLevel = 12;
    script->m_arrFriend.push_back(hero);
    xCombatantData monster = hero;
    monster.m_nCharacterId = 417;
    monster.m_llCurrentHp = monster.m_llMaxHp = 10;
    script->m_arrEnemy.push_back(monster);
    xActionData hit;
    hit.m_nActor = 0;
    hit.m_nTarget = 10;
    hit.m_arrEffect = {{10, 0, 0, 10}};
    script->m_arrTurn.push_back({{hit}});
    script->m_nVersus = 1;
    combat::CombatEnterData args;
    args.combatData = std::move(script);
    args.nOriginKind = 19;
    args.nDungeonNo = 10001;
    args.nReturnRegionIndex = 0;
    args.nReturnStageIndex = 0;
    return args;
}

// One round: the village, the dungeon map, a battle to its reward window.
bool round(driver::Client& client) {
    if (!openScreen(client, scenes::build(scenes::Village{.fromScene = 5}), Scene::Village)) {
        std::printf("# rounds: the village did not open\n");
        return false;
    }
    play(client, 2);
    if (!openScreen(client, scenes::build(scenes::DungeonSelect{.nFromScene = 5, .nRegionIndex = 0, .nStageIndex = 0}),
                    Scene::DungeonSelect)) {
        std::printf("# rounds: the map did not open\n");
        return false;
    }
    play(client, 2);
    if (!openScreen(client, scenes::build(shortBattle()), Scene::Combat)) {
        std::printf("# rounds: the battle did not open\n");
        return false;
    }
    auto* battle = driver::Client::currentScreen<combat::CombatRootLayer>();
    if (battle == nullptr || !client.waitUntil([&] { return battle->isRewardShown(); }, 60, "the reward")) {
        std::printf("# rounds: the battle did not end\n");
        return false;
    }
    play(client, 1);
    return true;
}

// The live heap after a number of rounds, each time back in the village for a moment.
bool rounds(driver::Client& client) {
    size_t after20 = 0;
    size_t after200 = 0;
    size_t malloc20 = 0;
    size_t malloc200 = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= 200; ++i) {
        if (!round(client)) {
            return false;
        }
        if (i == 20 || i == 200) {
            // What is in use swings by megabytes with what a frame has in hand (pictures being read, answers
            // on the way): the least of the samples over a few seconds in the village is taken.
            openScreen(client, scenes::build(scenes::Village{.fromScene = 5}), Scene::Village);
            size_t least = SIZE_MAX;
            size_t leastMalloc = SIZE_MAX;
            for (int sample = 0; sample < 30; ++sample) {
                play(client, 0.2);
                least = std::min(least, bench::liveBytes());
                leastMalloc = std::min(leastMalloc, mallinfo2().uordblks);
            }
            (i == 20 ? after20 : after200) = least;
            (i == 20 ? malloc20 : malloc200) = leastMalloc;
        }
    }
    const size_t peak = peakResident();
    const size_t empty = emptyWindowPeak();
    std::printf(
        "# rounds: 200 in %.0f s; the heap in use through operator new (every thread of the game) %.2f MB "
        "after 20, %.2f MB after 200\n",
        secondsSince(start), after20 / 1e6, after200 / 1e6);
    std::printf(
        "# rounds: all of malloc in use (the GL driver's and SDL's C allocations too) %.1f MB after 20, "
        "%.1f MB after 200; each the least of 30 samples over 6 s in the village\n",
        malloc20 / 1e6, malloc200 / 1e6);
    std::printf("# rounds: peak resident %.1f MB, an empty 1280 x 720 GL window %.1f MB\n", peak / 1e6, empty / 1e6);
    const double grown = (static_cast<double>(after200) - static_cast<double>(after20)) / (1024.0 * 1024.0);
    const bool lean = row("live heap: after 200 rounds - after 20 (MB)", grown, 0.25, "%.2f");
    if (empty == 0) {
        std::printf("# rounds: the empty window did not open\n");
        return false;
    }
    const bool small = row("peak memory: rounds / empty GL window", static_cast<double>(peak) / empty, 1.55, "%.2f");
    return lean && small;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--empty-window") {
        return emptyWindow();
    }
    Village village;
    bool ok = openVillage(village);
    if (ok && mode == "--rounds") {
        ok = rounds(*village.client);
    } else if (ok) {
        ok = idleAllocations(*village.client);
        ok = frameRows(*village.client, "village", 0.5) && ok;
        ok = openBattle(*village.client) && frameRows(*village.client, "battle", 0.95) && ok;
        for (const FrameScreen& screen : kFrameScreens) {
            ok =
                openFrameScreen(*village.client, screen) && frameRows(*village.client, screen.name, screen.limit) && ok;
        }
    }
    village.client.reset();
    village.server.reset();
    std::error_code ignored;
    fs::remove_all(village.root, ignored);
    return ok ? 0 : 1;
}
