#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

// Three programs share the vertex layout; a batch takes the cheapest one that gives the same pixels. The
// tinted one multiplies the picture by the vertex colour; the plain one leaves out a multiply by white;
// the flat one, for a picture of one colour (the white texture of solid colours among them), leaves out
// the picture and multiplies that colour by the vertex colour.
constexpr const char* kTintedVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying mediump vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

constexpr const char* kTintedFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying mediump vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// The picture alone, for batches whose every vertex colour is white and for the copy of lasting layers.
// The texture coordinates go out at full precision; each fragment program reads them at its own.
constexpr const char* kPlainVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
uniform vec4 u_projection;
varying highp vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
}
)";

constexpr const char* kPlainFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// Texture coordinates at full precision where the GPU has it, so that each pixel samples its own texel
// in a window wider than half-precision numbers tell apart.
constexpr const char* kCopyFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
uniform highp sampler2D u_texture;
#else
precision mediump float;
uniform mediump sampler2D u_texture;
#endif
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

constexpr const char* kFlatVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
uniform vec4 u_projection;
varying lowp vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_color = a_color;
}
)";

constexpr const char* kFlatFragmentShader = R"(
precision mediump float;
uniform lowp vec4 u_color;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = u_color * v_color;
}
)";

enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2 };

GLuint compileShader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        logError("Renderer: shader does not compile: {}", info);
    }
    return shader;
}

// Premultiplies a straight-alpha colour and packs it as the bytes R, G, B, A.
std::uint32_t packPremultiplied(Color4B c) {
    const unsigned a = c.a;
    const auto mul = [a](unsigned v) { return static_cast<std::uint32_t>((v * a + 127) / 255); };
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(mul(c.r)), static_cast<std::uint8_t>(mul(c.g)),
                                   static_cast<std::uint8_t>(mul(c.b)), static_cast<std::uint8_t>(a)};
    std::uint32_t packed;
    static_assert(sizeof packed == sizeof bytes);
    std::memcpy(&packed, bytes, sizeof packed);
    return packed;
}

constexpr std::uint32_t kWhite = 0xffffffff;

// The alpha byte of a colour packed by packPremultiplied.
std::uint8_t alphaOf(std::uint32_t packed) {
    std::uint8_t bytes[4];
    std::memcpy(bytes, &packed, sizeof bytes);
    return bytes[3];
}

// True when every channel of a times b comes out the same however it is rounded: one side of each
// product is 0 or 255.
bool exactProduct(std::uint32_t a, std::uint32_t b) {
    std::uint8_t x[4];
    std::uint8_t y[4];
    std::memcpy(x, &a, sizeof x);
    std::memcpy(y, &b, sizeof y);
    for (int i = 0; i < 4; ++i) {
        if (x[i] != 0 && x[i] != 255 && y[i] != 0 && y[i] != 255) {
            return false;
        }
    }
    return true;
}

}  // namespace

Renderer::Bounds Renderer::visibleBounds(const Vec2 (&corners)[4], float u0, float v0, float u1, float v1,
                                         const Texture2D& texture, const Bounds& whole) {
    const Rect& seen = texture.visibleRect();
    const float width = static_cast<float>(texture.pixelsWide());
    const float height = static_cast<float>(texture.pixelsHigh());
    if (seen.size.width >= width && seen.size.height >= height) {
        return whole;
    }
    constexpr Bounds kNone{1, 1, 0, 0};
    if (seen.size.width <= 0 || seen.size.height <= 0) {
        return kNone;
    }
    // The part of [0, 1] along one side of the quad, from texture coordinate a0 to a1, that samples within
    // lo to hi; false when none does.
    const auto span = [](float a0, float a1, float lo, float hi, float& from, float& to) {
        if (a0 == a1) {
            from = 0;
            to = 1;
            return lo < a0 && a0 < hi;
        }
        float p = (lo - a0) / (a1 - a0);
        float q = (hi - a0) / (a1 - a0);
        if (p > q) {
            std::swap(p, q);
        }
        from = std::max(p, 0.0f);
        to = std::min(q, 1.0f);
        return from < to;
    };
    // s runs from corner 0 to corner 1 (u0 to u1), t from corner 0 to corner 2 (v1 to v0).
    float s0 = 0;
    float s1 = 1;
    float t0 = 0;
    float t1 = 1;
    if (!span(u0, u1, (seen.minX() - 1) / width, (seen.maxX() + 1) / width, s0, s1) ||
        !span(v1, v0, (seen.minY() - 1) / height, (seen.maxY() + 1) / height, t0, t1)) {
        return kNone;
    }
    if (s0 == 0 && s1 == 1 && t0 == 0 && t1 == 1) {
        return whole;
    }
    const Vec2 origin = corners[0];
    const Vec2 along{corners[1].x - origin.x, corners[1].y - origin.y};
    const Vec2 up{corners[2].x - origin.x, corners[2].y - origin.y};
    Bounds bounds{1e30f, 1e30f, -1e30f, -1e30f};
    for (const float s : {s0, s1}) {
        for (const float t : {t0, t1}) {
            const float x = origin.x + s * along.x + t * up.x;
            const float y = origin.y + s * along.y + t * up.y;
            bounds.add({x, y, x, y});
        }
    }
    return bounds;
}

Renderer::Renderer() {
    vertices_.reserve(static_cast<std::size_t>(kMaxQuads) * 4);
    draws_.reserve(512);
    merged_.reserve(512);
    mergedLast_.reserve(512);
    ordered_.reserve(2048 * 4);
    clips_.reserve(16);
    covers_.reserve(8);
    pieces_.reserve(1024);
    cut_.reserve(64);
    previous_.reserve(512);
    ages_.reserve(512);
    steady_.reserve(512);
    changing_.reserve(512);
    layers_.held.reserve(512);
    previousVertices_.reserve(2048 * 4);
    Image white;
    white.width = white.height = 1;
    white.pixels = {255, 255, 255, 255};
    white_ = Texture2D::create(std::move(white), true);
}

Renderer::~Renderer() {
    if (programs_[0] != 0) {
        for (const unsigned program : programs_) {
            glDeleteProgram(program);
        }
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
    releaseLayers();
}

void Renderer::releaseLayers() {
    if (layers_.framebuffer != 0) {
        glDeleteFramebuffers(1, &layers_.framebuffer);
        glDeleteTextures(1, &layers_.texture);
    }
    layers_.texture = 0;
    layers_.framebuffer = 0;
    layers_.width = 0;
    layers_.height = 0;
    layers_.held.clear();
}

void Renderer::createGpuObjects() {
    static constexpr const char* kSources[kShadings][2] = {{kTintedVertexShader, kTintedFragmentShader},
                                                           {kPlainVertexShader, kPlainFragmentShader},
                                                           {kFlatVertexShader, kFlatFragmentShader},
                                                           {kPlainVertexShader, kCopyFragmentShader}};
    for (int i = 0; i < kShadings; ++i) {
        const GLuint vertex = compileShader(GL_VERTEX_SHADER, kSources[i][0]);
        const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, kSources[i][1]);
        const GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glBindAttribLocation(program, kPosition, "a_position");
        glBindAttribLocation(program, kTexCoord, "a_texCoord");
        glBindAttribLocation(program, kColor, "a_color");
        glLinkProgram(program);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            logError("Renderer: a quad program does not link");
        }
        programs_[i] = program;
        projectionUniforms_[i] = glGetUniformLocation(program, "u_projection");
        if (i == static_cast<int>(Shading::Flat)) {
            flatColorUniform_ = glGetUniformLocation(program, "u_color");
        }
        const GLint sampler = glGetUniformLocation(program, "u_texture");
        if (sampler >= 0) {
            glUseProgram(program);
            glUniform1i(sampler, 0);
        }
    }

    GLint range[2] = {};
    GLint precision = 0;
    glGetShaderPrecisionFormat(GL_FRAGMENT_SHADER, GL_HIGH_FLOAT, range, &precision);
    if (precision == 0) {
        glGetShaderPrecisionFormat(GL_FRAGMENT_SHADER, GL_MEDIUM_FLOAT, range, &precision);
    }
    copyPrecision_ = precision;

    // Every batch draws quads with the same index pattern, so one static index buffer serves them all.
    std::vector<GLushort> indices(static_cast<std::size_t>(kMaxQuads) * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        const GLushort quad[6] = {base,
                                  static_cast<GLushort>(base + 1),
                                  static_cast<GLushort>(base + 2),
                                  static_cast<GLushort>(base + 2),
                                  static_cast<GLushort>(base + 1),
                                  static_cast<GLushort>(base + 3)};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + q * 6);
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.capacity() * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
}

void Renderer::forgetGpuObjects() {
    std::fill(std::begin(programs_), std::end(programs_), 0u);
    std::fill(std::begin(projectionUniforms_), std::end(projectionUniforms_), -1);
    flatColorUniform_ = -1;
    vertexBuffer_ = 0;
    indexBuffer_ = 0;
    layers_.texture = 0;
    layers_.framebuffer = 0;
    layers_.width = 0;
    layers_.height = 0;
    layers_.held.clear();
    previous_.clear();
    target_ = -1;
}

void Renderer::recoverLostContext() {
    vertices_.clear();
    draws_.clear();
    batchStart_ = 0;
    clips_.clear();
    inFrame_ = false;
    forgetGpuObjects();
    Texture2D::forgetAllGpuObjects();
    TextureCache::shared().reloadFileTextures();
}

void Renderer::beginFrame(Size windowPixels, Color4B clearColor) {
    if (programs_[0] == 0) {
        createGpuObjects();
    }
    if (!clips_.empty()) {
        logWarning("Renderer: {} scissors were not popped last frame", clips_.size());
        clips_.clear();
    }
    if (windowPixels.width != window_.width || windowPixels.height != window_.height || clearColor != clearColor_) {
        previous_.clear();  // nothing drawn before is what this frame would draw
        target_ = -1;       // and what the target allows is looked at again
    }
    window_ = windowPixels;
    clearColor_ = clearColor;
    vertices_.clear();
    draws_.clear();
    batchStart_ = 0;
    stats_ = {};
    inFrame_ = true;
    firstFlush_ = true;
    if (capture_ != nullptr) {
        capture_->batches.clear();
        capture_->vertices.clear();
        return;
    }

    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    if (target != target_) {
        // Lasting layers are copied only into a framebuffer that keeps what they keep (8 bits a channel, one
        // sample a pixel), of a size whose pixels the copy's texture coordinates tell apart.
        target_ = target;
        previous_.clear();
        GLint bits[3] = {};
        GLint multisampled = 0;
        glGetIntegerv(GL_RED_BITS, &bits[0]);
        glGetIntegerv(GL_GREEN_BITS, &bits[1]);
        glGetIntegerv(GL_BLUE_BITS, &bits[2]);
        glGetIntegerv(GL_SAMPLE_BUFFERS, &multisampled);
        const float side = std::max(window_.width, window_.height);
        layersPossible_ = bits[0] == 8 && bits[1] == 8 && bits[2] == 8 && multisampled == 0 && side >= 1 &&
                          side * std::ldexp(1.0f, -std::min(copyPrecision_, 62)) < 0.5f;
    }
    glViewport(0, 0, static_cast<GLsizei>(window_.width), static_cast<GLsizei>(window_.height));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    appliedScissor_ = {-1, -1, -1, -1};
    scissorOn_ = false;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    appliedBlend_ = BlendMode::Normal;
    blending_ = true;
    glClearColor(clearColor.r / 255.0f, clearColor.g / 255.0f, clearColor.b / 255.0f, clearColor.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    const float sx = window_.width > 0 ? 2.0f / window_.width : 0.0f;
    const float sy = window_.height > 0 ? 2.0f / window_.height : 0.0f;
    for (int i = kShadings - 1; i >= 0; --i) {
        glUseProgram(programs_[i]);
        glUniform4f(projectionUniforms_[i], sx, sy, -1.0f, -1.0f);
    }
    appliedShading_ = Shading::Tinted;
    flatColorSet_ = false;
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
}

void Renderer::endFrame() {
    flush();
    if (!clips_.empty()) {
        logWarning("Renderer: {} scissors left open at the end of the frame", clips_.size());
        clips_.clear();
    }
    inFrame_ = false;
    lastStats_ = stats_;
}

void Renderer::endBatch() {
    const std::size_t count = vertices_.size() - batchStart_;
    if (count == 0) {
        return;
    }
    ++stats_.batches;
    stats_.quads += static_cast<int>(count / 4);
    if (capture_ != nullptr) {
        ++stats_.drawCalls;
        capture_->batches.push_back({batchTextureObject_, batchBlend_, batch_.opaque, currentClip(),
                                     static_cast<int>(capture_->vertices.size()), static_cast<int>(count)});
        capture_->vertices.insert(capture_->vertices.end(), vertices_.begin(), vertices_.end());
        vertices_.clear();
        batchStart_ = 0;
        batch_ = {};
        return;
    }
    const ClipBox clip = clips_.empty() ? ClipBox{} : clips_.back();
    const bool flat = batchTextureObject_->isUniform() && batch_.exact;
    const Shading shading = flat ? Shading::Flat : batch_.tinted ? Shading::Tinted : Shading::Plain;
    draws_.push_back({batchTexture_, batchTextureObject_, batchTextureObject_->contentVersion(),
                      flat ? batchTextureObject_->uniformColor() : kWhite, batchBlend_, shading, batch_.opaque,
                      !clips_.empty(), clip, static_cast<int>(batchStart_ / 4), static_cast<int>(count / 4),
                      batch_.bounds, batch_.visible, -1, 0, 0});
    batchStart_ = vertices_.size();
    batch_ = {};
}

void Renderer::Bounds::add(const Bounds& other) {
    left = std::min(left, other.left);
    bottom = std::min(bottom, other.bottom);
    right = std::max(right, other.right);
    top = std::max(top, other.top);
}

bool Renderer::Bounds::meets(const Bounds& other) const {
    // A pixel's margin more than the pixels either can touch.
    return left < other.right + 1 && other.left < right + 1 && bottom < other.top + 1 && other.bottom < top + 1;
}

bool Renderer::Draw::sameState(const Draw& other) const {
    return texture == other.texture && blend == other.blend && shading == other.shading && opaque == other.opaque &&
           flatColor == other.flatColor && clipped == other.clipped && (!clipped || clip == other.clip);
}

bool Renderer::mergeDraws() {
    merged_.clear();
    mergedLast_.clear();
    for (int i = 0; i < static_cast<int>(draws_.size()); ++i) {
        const Draw& draw = draws_[i];
        // Drawn earlier, together with a batch of its state, it keeps its place against every batch it
        // overlaps: none lies between. Each batch of a run in between is looked at, not only the run's
        // whole bounds: a run of scattered batches (the bars and labels of a battle's heroes) spans the
        // window without covering it.
        int into = -1;
        for (int g = static_cast<int>(merged_.size()) - 1;
             g >= 0 && g >= static_cast<int>(merged_.size()) - kMergeReach; --g) {
            if (merged_[g].sameState(draw)) {
                into = g;
                break;
            }
            if (!merged_[g].bounds.meets(draw.bounds)) {
                continue;
            }
            bool meets = false;
            for (int d = merged_[g].firstQuad; d >= 0 && !meets; d = draws_[d].next) {
                meets = draws_[d].bounds.meets(draw.bounds);
            }
            if (meets) {
                break;
            }
        }
        if (into < 0) {
            merged_.push_back(draw);
            merged_.back().firstQuad = i;  // the first batch of the run, until the stream is ordered
            mergedLast_.push_back(i);
            continue;
        }
        draws_[mergedLast_[into]].next = i;
        mergedLast_[into] = i;
        merged_[into].quads += draw.quads;
        merged_[into].bounds.add(draw.bounds);
        merged_[into].visible.add(draw.visible);
    }
    if (merged_.size() == draws_.size()) {
        return false;
    }
    ordered_.clear();
    for (Draw& run : merged_) {
        const int first = static_cast<int>(ordered_.size() / 4);
        for (int d = run.firstQuad; d >= 0; d = draws_[d].next) {
            const auto from = vertices_.begin() + static_cast<std::ptrdiff_t>(draws_[d].firstQuad) * 4;
            ordered_.insert(ordered_.end(), from, from + static_cast<std::ptrdiff_t>(draws_[d].quads) * 4);
        }
        run.firstQuad = first;
    }
    return true;
}

void Renderer::flush() {
    endBatch();
    const bool first = firstFlush_;
    firstFlush_ = false;
    if (draws_.empty()) {
        if (first) {
            previous_.clear();
        }
        return;
    }
    // One upload of the whole stream, then each batch from its place in it, changing only what differs
    // (uploads since the last time bound textures of their own).
    appliedTexture_ = 0;
    const bool merged = mergeDraws();
    std::vector<Draw>& draws = merged ? merged_ : draws_;
    std::vector<Vertex>& stream = merged ? ordered_ : vertices_;
    bool redraw = false;
    const bool lasting = first && lastingLayers(draws, stream, redraw);
    const auto copied = static_cast<int>(stream.size() / 4);
    if (lasting) {
        // The picture of the lasting layers, its rows bottom first, one texel a pixel.
        const float w = window_.width;
        const float h = window_.height;
        stream.push_back({0, 0, 0, 0, kWhite});
        stream.push_back({w, 0, 1, 0, kWhite});
        stream.push_back({0, h, 0, 1, kWhite});
        stream.push_back({w, h, 1, 1, kWhite});
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.size() * sizeof(Vertex)), stream.data(),
                 GL_STREAM_DRAW);
    if (lasting && redraw && !drawLayers(draws)) {
        layers_.held.clear();
    } else if (lasting) {
        // The picture goes first, in the place of the batches it holds: none of the others lies under them.
        std::size_t kept = 0;
        std::size_t held = 0;
        for (std::size_t i = 0; i < draws.size(); ++i) {
            if (held < layers_.held.size() && layers_.held[held] == static_cast<int>(i)) {
                ++held;
            } else {
                draws[kept++] = draws[i];
            }
        }
        draws.resize(kept);
        const Bounds whole{0, 0, window_.width, window_.height};
        draws.insert(draws.begin(), {layers_.texture, nullptr, 0, kWhite, BlendMode::Normal, Shading::Copy, true, false,
                                     ClipBox{}, copied, 1, whole, whole, -1, 0, 0});
    }
    cutCovered(draws, stream);
    for (const Draw& draw : draws) {
        submit(draw, std::span<const ClipBox>(pieces_).subspan(static_cast<std::size_t>(draw.firstPiece),
                                                               static_cast<std::size_t>(draw.pieces)));
    }
    // What draws next, this renderer or another, finds no scissor on and blending as the frame began.
    if (scissorOn_) {
        glDisable(GL_SCISSOR_TEST);
        scissorOn_ = false;
    }
    if (!blending_) {
        glEnable(GL_BLEND);
        blending_ = true;
    }
    vertices_.clear();
    draws_.clear();
    batchStart_ = 0;
}

void Renderer::submit(const Draw& draw, std::span<const ClipBox> boxes) {
    const ClipBox window{0, 0, static_cast<int>(window_.width), static_cast<int>(window_.height)};
    // Over an opaque source the blend gives the source itself: the GPU is spared reading what lies under.
    if (draw.opaque == blending_) {
        draw.opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
        blending_ = !draw.opaque;
    }
    if (!draw.opaque && appliedBlend_ != draw.blend) {
        glBlendFunc(GL_ONE, draw.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        appliedBlend_ = draw.blend;
    }
    if (appliedShading_ != draw.shading) {
        glUseProgram(programs_[static_cast<int>(draw.shading)]);
        appliedShading_ = draw.shading;
    }
    if (draw.shading == Shading::Flat && !(flatColorSet_ && appliedFlatColor_ == draw.flatColor)) {
        std::uint8_t c[4];
        std::memcpy(c, &draw.flatColor, sizeof c);
        glUniform4f(flatColorUniform_, c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f);
        appliedFlatColor_ = draw.flatColor;
        flatColorSet_ = true;
    }
    if (draw.shading != Shading::Flat && appliedTexture_ != draw.texture) {
        glBindTexture(GL_TEXTURE_2D, draw.texture);
        appliedTexture_ = draw.texture;
    }
    for (const ClipBox& scissor : boxes) {
        const bool scissored = !(scissor == window);
        if (scissored != scissorOn_) {
            scissored ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
            scissorOn_ = scissored;
        }
        if (scissored && !(scissor == appliedScissor_)) {
            glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
            appliedScissor_ = scissor;
        }
        ++stats_.drawCalls;
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(draw.quads * 6), GL_UNSIGNED_SHORT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(draw.firstQuad) * 6 * sizeof(GLushort)));
    }
}

bool Renderer::lastingLayers(const std::vector<Draw>& draws, const std::vector<Vertex>& stream, bool& redraw) {
    const auto same = [&](const Draw& now, const Draw& before) {
        return now.sameState(before) && now.picture == before.picture && now.version == before.version &&
               now.quads == before.quads &&
               std::memcmp(&stream[static_cast<std::size_t>(now.firstQuad) * 4],
                           &previousVertices_[static_cast<std::size_t>(before.firstQuad) * 4],
                           static_cast<std::size_t>(now.quads) * 4 * sizeof(Vertex)) == 0;
    };
    // How many frames in a row each batch has been the same, batch by batch in drawing order.
    const std::size_t count = draws.size();
    const std::size_t before = std::min(count, previous_.size());
    ages_.resize(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        ages_[i] = i < before && same(draws[i], previous_[i]) ? ages_[i] + 1 : 0;
    }
    previous_.assign(draws.begin(), draws.end());
    previousVertices_.assign(stream.begin(), stream.end());
    redraw = false;
    if (!layersPossible_ || stream.size() + 4 > static_cast<std::size_t>(kMaxQuads) * 4) {
        releaseLayers();
        return false;
    }
    // The picture stands for the batches it holds while each is the same and no other batch drawn before
    // one of them meets it: drawn after them, the others then give the same pixels.
    std::vector<int>& held = layers_.held;
    bool valid = !held.empty() && held.back() < static_cast<int>(count);
    for (std::size_t h = 0; valid && h < held.size(); ++h) {
        valid = ages_[static_cast<std::size_t>(held[h])] > 0;
    }
    for (std::size_t i = 0, h = 0; valid && i < count; ++i) {
        if (h < held.size() && held[h] == static_cast<int>(i)) {
            ++h;
            continue;
        }
        for (std::size_t later = h; valid && later < held.size(); ++later) {
            valid = !draws[i].bounds.meets(draws[static_cast<std::size_t>(held[later])].bounds);
        }
    }
    if (!valid) {
        held.clear();
    }
    // Those that have stayed the same for some frames and that nothing changing before them meets: what
    // changes now and then is not drawn twice each time it does.
    steady_.clear();
    changing_.clear();
    long long pixels = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Draw& draw = draws[i];
        const bool lasting =
            ages_[i] >= kSteadyFrames && std::none_of(changing_.begin(), changing_.end(),
                                                      [&](const Bounds& other) { return other.meets(draw.bounds); });
        if (!lasting) {
            changing_.push_back(draw.bounds);
            continue;
        }
        steady_.push_back(static_cast<int>(i));
        ClipBox box;
        scissorOf(draw, box);
        const float w =
            std::min<float>(draw.bounds.right, box.x + box.width) - std::max<float>(draw.bounds.left, box.x);
        const float h =
            std::min<float>(draw.bounds.top, box.y + box.height) - std::max<float>(draw.bounds.bottom, box.y);
        pixels += w > 0 && h > 0 ? static_cast<long long>(w * h) : 0;
    }
    // The copy fills the whole window each frame: it is worth that when what it stands for is at least half
    // of the frame's batches (their draws) and fills at least half of the window (their pixels). More join
    // a picture at most once in kSteadyFrames frames, so that batches settling one after another do not
    // have it drawn anew frame after frame.
    ++framesSinceDrawn_;
    if (steady_.size() > held.size() && (held.empty() || framesSinceDrawn_ >= kSteadyFrames) &&
        2 * steady_.size() >= count && pixels > 0 &&
        2 * pixels >= static_cast<long long>(window_.width * window_.height)) {
        held.assign(steady_.begin(), steady_.end());
        redraw = true;
        framesSinceDrawn_ = 0;
    }
    if (held.empty()) {
        releaseLayers();  // a window's worth of memory, which the screen after may need for its own pictures
    }
    return !held.empty();
}

bool Renderer::drawLayers(const std::vector<Draw>& draws) {
    const int width = static_cast<int>(window_.width);
    const int height = static_cast<int>(window_.height);
    glBindTexture(GL_TEXTURE_2D, 0);  // nothing samples the picture while it is drawn
    appliedTexture_ = 0;
    if (layers_.framebuffer == 0 || layers_.width != width || layers_.height != height) {
        if (layers_.framebuffer == 0) {
            glGenTextures(1, &layers_.texture);
            glGenFramebuffers(1, &layers_.framebuffer);
        }
        glBindTexture(GL_TEXTURE_2D, layers_.texture);
        // Copied pixel for pixel.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, layers_.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layers_.texture, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target_));
        layers_.width = width;
        layers_.height = height;
        if (!complete) {
            logWarning("Renderer: no picture of the window's size can be drawn into; layers are drawn each frame");
            layersPossible_ = false;
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, layers_.framebuffer);
    if (scissorOn_) {
        glDisable(GL_SCISSOR_TEST);
        scissorOn_ = false;
    }
    glClearColor(clearColor_.r / 255.0f, clearColor_.g / 255.0f, clearColor_.b / 255.0f, clearColor_.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const int i : layers_.held) {
        ClipBox box;
        scissorOf(draws[static_cast<std::size_t>(i)], box);
        submit(draws[static_cast<std::size_t>(i)], std::span<const ClipBox>(&box, 1));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target_));
    return true;
}

void Renderer::cutCovered(std::vector<Draw>& draws, const std::vector<Vertex>& stream) {
    // A cover cut from a batch costs it a draw of all its quads for each new piece, which is worth it only
    // where the cover hides a sixteenth of the window or more (full-screen backgrounds under panels and
    // popups), and a batch takes a few pieces at most: more when it has only a few quads, whose draws cost
    // next to nothing against the pixels they spare. Smaller covers only leave out what they hide wholly.
    // The covers are cut largest first, so that the pieces go to the cuts that spare the most.
    const int leastCutPixels = static_cast<int>(window_.width * window_.height) / 16;
    constexpr std::size_t kMostPieces = 6;
    constexpr std::size_t kMostPiecesOfFewQuads = 16;
    constexpr int kFewQuads = 4;
    covers_.clear();
    pieces_.clear();
    bool dropped = false;
    for (auto draw = draws.rbegin(); draw != draws.rend(); ++draw) {
        ClipBox box;
        scissorOf(*draw, box);
        // The covers are cut from the pixels the batch can touch, which its scissor may not narrow to.
        const int fromX = std::max(box.x, static_cast<int>(std::floor(draw->visible.left)));
        const int fromY = std::max(box.y, static_cast<int>(std::floor(draw->visible.bottom)));
        const int toX = std::min(box.x + box.width, static_cast<int>(std::ceil(draw->visible.right)));
        const int toY = std::min(box.y + box.height, static_cast<int>(std::ceil(draw->visible.top)));
        const ClipBox touched{fromX, fromY, std::max(0, toX - fromX), std::max(0, toY - fromY)};
        cut_.assign(1, touched);
        const std::size_t mostPieces = draw->quads <= kFewQuads ? kMostPiecesOfFewQuads : kMostPieces;
        for (const ClipBox& cover : covers_) {
            // What is left of the pieces once the cover is cut from them; they stand when that would
            // make too many.
            const std::size_t before = cut_.size();
            bool cuts = false;
            for (std::size_t i = 0; i < before; ++i) {
                const ClipBox piece = cut_[i];  // a copy: the pieces grow below
                const int left = std::max(piece.x, cover.x);
                const int right = std::min(piece.x + piece.width, cover.x + cover.width);
                const int bottom = std::max(piece.y, cover.y);
                const int top = std::min(piece.y + piece.height, cover.y + cover.height);
                if (right <= left || top <= bottom ||
                    ((right - left) * (top - bottom) < leastCutPixels &&
                     (right - left != piece.width || top - bottom != piece.height))) {
                    cut_.push_back(piece);
                    continue;
                }
                cuts = true;
                const ClipBox rest[4] = {
                    {piece.x, piece.y, piece.width, bottom - piece.y},             // below
                    {piece.x, top, piece.width, piece.y + piece.height - top},     // above
                    {piece.x, bottom, left - piece.x, top - bottom},               // left
                    {right, bottom, piece.x + piece.width - right, top - bottom},  // right
                };
                for (const ClipBox& part : rest) {
                    if (part.width > 0 && part.height > 0) {
                        cut_.push_back(part);
                    }
                }
            }
            if (cuts && cut_.size() - before <= mostPieces) {
                cut_.erase(cut_.begin(), cut_.begin() + static_cast<std::ptrdiff_t>(before));
            } else {
                cut_.resize(before);
            }
            if (cut_.empty()) {
                break;
            }
        }
        if (cut_.size() == 1 && cut_[0] == touched) {
            cut_[0] = box;  // nothing cut: drawn as it would be without covers
        }
        draw->firstPiece = static_cast<int>(pieces_.size());
        draw->pieces = static_cast<int>(cut_.size());
        pieces_.insert(pieces_.end(), cut_.begin(), cut_.end());
        if (cut_.empty()) {
            stats_.quads -= draw->quads;
            stats_.covered += draw->quads;
            dropped = true;
            continue;
        }
        if (draw->picture == nullptr || draw->blend != BlendMode::Normal ||
            draw->picture->opaqueRect().size.width <= 0) {
            continue;
        }
        for (int q = draw->firstQuad; q < draw->firstQuad + draw->quads; ++q) {
            addCover(*draw, &stream[static_cast<std::size_t>(q) * 4]);
        }
    }
    if (dropped) {
        std::erase_if(draws, [](const Draw& draw) { return draw.pieces == 0; });
    }
}

void Renderer::addCover(const Draw& draw, const Vertex* v) {
    // Only large covers are worth the look, and a few of them are all that screens have.
    constexpr std::size_t kMostCovers = 8;
    constexpr int kLeastCoverPixels = 32 * 32;
    if (alphaOf(v[0].color) != 255 || v[0].y != v[1].y || v[2].y != v[3].y || v[0].x != v[2].x || v[1].x != v[3].x) {
        return;  // see-through, or turned: not a rectangle of the window
    }
    // Bilinear filtering reads the two texels nearest a sample; those at the picture's edges are clamped,
    // so an opaque part that reaches an edge is opaque out to it.
    const Texture2D& picture = *draw.picture;
    const Rect& solid = picture.opaqueRect();
    const float width = static_cast<float>(picture.pixelsWide());
    const float height = static_cast<float>(picture.pixelsHigh());
    // Where along one side of the quad, from window position p0 (texture coordinate a0) to p1 (a1), the
    // samples lie within lo to hi texels of a side of n texels; false when nowhere.
    const auto span = [](float p0, float p1, float a0, float a1, float lo, float hi, float n, float& from, float& to) {
        const float first = lo <= 0 ? -1e30f : (lo + 1) / n;
        const float last = hi >= n ? 1e30f : (hi - 1) / n;
        if (first > last) {
            return false;
        }
        if (a0 == a1) {
            from = std::min(p0, p1);
            to = std::max(p0, p1);
            return first <= a0 && a0 <= last;
        }
        const float t0 = std::clamp((first - a0) / (a1 - a0), 0.0f, 1.0f);
        const float t1 = std::clamp((last - a0) / (a1 - a0), 0.0f, 1.0f);
        const float q0 = p0 + std::min(t0, t1) * (p1 - p0);
        const float q1 = p0 + std::max(t0, t1) * (p1 - p0);
        from = std::min(q0, q1);
        to = std::max(q0, q1);
        return to > from;
    };
    float x0, x1, y0, y1;
    if (!span(v[0].x, v[1].x, v[0].u, v[1].u, solid.minX(), solid.maxX(), width, x0, x1) ||
        !span(v[0].y, v[2].y, v[0].v, v[2].v, solid.minY(), solid.maxY(), height, y0, y1)) {
        return;
    }
    // The pixels whose centres lie strictly inside, within the clip.
    const ClipBox window{0, 0, static_cast<int>(window_.width), static_cast<int>(window_.height)};
    const ClipBox clip = draw.clipped ? draw.clip : window;
    const int left = std::max(clip.x, static_cast<int>(std::ceil(x0)));
    const int right = std::min(clip.x + clip.width, static_cast<int>(std::floor(x1)));
    const int bottom = std::max(clip.y, static_cast<int>(std::ceil(y0)));
    const int top = std::min(clip.y + clip.height, static_cast<int>(std::floor(y1)));
    const int area = (right - left) * (top - bottom);
    if (right - left <= 0 || top - bottom <= 0 || area < kLeastCoverPixels) {
        return;
    }
    // The covers stay largest first; when full, a new one takes the place of the smallest, when larger.
    if (covers_.size() == kMostCovers) {
        if (covers_.back().width * covers_.back().height >= area) {
            return;
        }
        covers_.pop_back();
    }
    const auto place = std::find_if(covers_.begin(), covers_.end(),
                                    [area](const ClipBox& other) { return other.width * other.height < area; });
    covers_.insert(place, {left, bottom, right - left, top - bottom});
}

bool Renderer::scissorOf(const Draw& draw, ClipBox& box) const {
    const ClipBox window{0, 0, static_cast<int>(window_.width), static_cast<int>(window_.height)};
    box = draw.clipped ? draw.clip : window;
    // Every pixel whose centre lies within the bounds, within the box.
    const auto within = [](ClipBox outer, const Bounds& bounds) {
        const int left = std::max(outer.x, static_cast<int>(std::floor(bounds.left)));
        const int bottom = std::max(outer.y, static_cast<int>(std::floor(bounds.bottom)));
        const int right = std::min(outer.x + outer.width, static_cast<int>(std::ceil(bounds.right)));
        const int top = std::min(outer.y + outer.height, static_cast<int>(std::ceil(bounds.top)));
        return ClipBox{left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
    };
    // The margins that the pictures leave empty are cut off; a batch without them keeps its clip.
    const ClipBox visible = within(box, draw.visible);
    if (!(visible == within(box, draw.bounds))) {
        box = visible;
    }
    return draw.clipped || !(box == window);
}

Rect Renderer::currentClip() const {
    if (clips_.empty()) {
        return {{0, 0}, window_};
    }
    const ClipBox& box = clips_.back();
    return {{static_cast<float>(box.x), static_cast<float>(box.y)},
            {static_cast<float>(box.width), static_cast<float>(box.height)}};
}

void Renderer::pushScissor(const Rect& windowRect) {
    endBatch();
    const Rect outer = currentClip();
    const float left = std::max(windowRect.origin.x, outer.origin.x);
    const float bottom = std::max(windowRect.origin.y, outer.origin.y);
    const float right = std::min(windowRect.origin.x + windowRect.size.width, outer.origin.x + outer.size.width);
    const float top = std::min(windowRect.origin.y + windowRect.size.height, outer.origin.y + outer.size.height);
    const int x = static_cast<int>(std::lround(left));
    const int y = static_cast<int>(std::lround(bottom));
    clips_.push_back({x, y, std::max(0, static_cast<int>(std::lround(right)) - x),
                      std::max(0, static_cast<int>(std::lround(top)) - y)});
}

void Renderer::popScissor() {
    if (clips_.empty()) {
        logWarning("Renderer: popScissor without a scissor");
        return;
    }
    endBatch();
    clips_.pop_back();
}

void Renderer::appendQuad(const Vec2 (&corners)[4], float u0, float v0, float u1, float v1, std::uint32_t color,
                          Texture2D* texture, BlendMode blend) {
    const unsigned textureName = texture->glName();
    // Dropped when its bounds miss the clip: cheaper than sending it for the GPU to discard.
    float minX = corners[0].x;
    float maxX = minX;
    float minY = corners[0].y;
    float maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    const Rect clip = currentClip();
    if (maxX <= clip.origin.x || minX >= clip.origin.x + clip.size.width || maxY <= clip.origin.y ||
        minY >= clip.origin.y + clip.size.height) {
        ++stats_.culled;
        return;
    }
    const Bounds whole{minX, minY, maxX, maxY};
    const Bounds visible = visibleBounds(corners, u0, v0, u1, v1, *texture, whole);
    // A quad that samples only empty texels changes no pixel. The capture keeps it: it is what was asked.
    if (visible.left > visible.right && capture_ == nullptr) {
        return;
    }
    if (vertices_.size() > batchStart_ && (textureName != batchTexture_ || blend != batchBlend_)) {
        endBatch();
    }
    if (vertices_.size() + 4 > vertices_.capacity()) {
        flush();
    }
    batchTexture_ = textureName;
    batchTextureObject_ = texture;
    batchBlend_ = blend;
    batch_.opaque = batch_.opaque && blend == BlendMode::Normal && texture->isOpaque() && alphaOf(color) == 255;
    batch_.tinted = batch_.tinted || color != kWhite;
    batch_.exact = batch_.exact && texture->isUniform() && exactProduct(texture->uniformColor(), color);
    batch_.bounds.add(whole);
    if (visible.left <= visible.right) {
        batch_.visible.add(visible);
    }
    // Corners: bottom-left, bottom-right, top-left, top-right.
    vertices_.push_back({corners[0].x, corners[0].y, u0, v1, color});
    vertices_.push_back({corners[1].x, corners[1].y, u1, v1, color});
    vertices_.push_back({corners[2].x, corners[2].y, u0, v0, color});
    vertices_.push_back({corners[3].x, corners[3].y, u1, v0, color});
}

void Renderer::drawQuad(const Quad& quad, const AffineTransform& world) {
    if (!inFrame_ || quad.color.a == 0) {
        return;
    }
    Texture2D* texture = quad.texture != nullptr ? quad.texture : white_.get();
    // A texture about to go up (new, or changed, like a glyph page that grew) could change what the
    // batches gathered so far sample, so they go first.
    if (texture->needsUpload() && !vertices_.empty()) {
        flush();
    }
    const unsigned name = texture->glName();
    if (name == 0) {
        return;
    }
    float u0 = 0.5f;
    float v0 = 0.5f;
    float u1 = 0.5f;
    float v1 = 0.5f;
    if (quad.texture != nullptr) {
        const float w = static_cast<float>(texture->pixelsWide());
        const float h = static_cast<float>(texture->pixelsHigh());
        u0 = quad.textureRect.origin.x / w;
        u1 = (quad.textureRect.origin.x + quad.textureRect.size.width) / w;
        v0 = quad.textureRect.origin.y / h;  // top edge of the picture
        v1 = (quad.textureRect.origin.y + quad.textureRect.size.height) / h;
        if (quad.flipX) {
            std::swap(u0, u1);
        }
        if (quad.flipY) {
            std::swap(v0, v1);
        }
    }
    const float left = quad.rect.origin.x;
    const float bottom = quad.rect.origin.y;
    const float right = left + quad.rect.size.width;
    const float top = bottom + quad.rect.size.height;
    const Vec2 corners[4] = {world.apply(Vec2{left, bottom}), world.apply(Vec2{right, bottom}),
                             world.apply(Vec2{left, top}), world.apply(Vec2{right, top})};
    appendQuad(corners, u0, v0, u1, v1, packPremultiplied(quad.color), texture, quad.blend);
}

void Renderer::drawWindowRect(const Rect& windowRect, Color4B color) {
    drawQuad({.rect = windowRect, .color = color}, AffineTransform{});
}

void Renderer::drawPoints(std::span<const Vec2> points, float pixelSize, Color4B color, const AffineTransform& world) {
    if (!inFrame_ || color.a == 0 || pixelSize <= 0) {
        return;
    }
    const std::uint32_t packed = packPremultiplied(color);
    const float half = pixelSize / 2;
    for (const Vec2& point : points) {
        const Vec2 c = world.apply(point);
        const Vec2 corners[4] = {
            {c.x - half, c.y - half}, {c.x + half, c.y - half}, {c.x - half, c.y + half}, {c.x + half, c.y + half}};
        appendQuad(corners, 0.5f, 0.5f, 0.5f, 0.5f, packed, white_.get(), BlendMode::Normal);
    }
}

Image Renderer::readWindowPixels() {
    flush();
    Image image;
    image.width = static_cast<int>(window_.width);
    image.height = static_cast<int>(window_.height);
    if (image.empty()) {
        return {};
    }
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * image.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(&bottomUp[(image.height - 1 - y) * row], row, &image.pixels[y * row]);
    }
    // Back to straight alpha, as picture files expect.
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        const unsigned a = image.pixels[i + 3];
        if (a != 0 && a != 255) {
            for (std::size_t c = 0; c < 3; ++c) {
                image.pixels[i + c] =
                    static_cast<std::uint8_t>(std::min(255u, (image.pixels[i + c] * 255 + a / 2) / a));
            }
        }
    }
    return image;
}

}  // namespace eng
