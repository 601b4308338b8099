// Draws the frame with OpenGL ES 2: textured, tinted quads in window pixels (origin bottom-left),
// gathered into batches that break only where the texture, the blend mode or the clip changes. The
// batches go to the GPU together at the end of the frame (or when the stream is full, or before a texture
// they might sample changes): one upload of all their vertices, and only the state that differs. Quads
// outside the current clip, fully transparent ones, and those that sample only empty texels are dropped
// before they reach the GPU. Each batch spares the GPU what cannot change its pixels: it is scissored to
// where its pictures are not empty (their transparent margins are never filled) and to where no opaque
// part of a picture drawn after it lies over it (a batch such parts cover wholly is left out), a batch
// whose quads are all opaque is drawn without blending, an untinted one without the multiply by its
// colour, and one of a picture of a single colour (solid colours among them) without sampling it. The
// batches that have stayed the same for a while (a screen's background, its panels and buttons), where
// nothing changing is drawn under them, are drawn once into a picture of the window's size, which later
// frames copy pixel for pixel in their place; the rest are drawn over it as before. A frame with nothing
// new to build allocates nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/render/Image.h"

namespace eng {

class Texture2D;

enum class BlendMode : std::uint8_t {
    Normal,    // over, with premultiplied colour
    Additive,  // adds light: glows and flashes
};

// One rectangle of a node, in the node's own coordinates.
struct Quad {
    Rect rect;                     // where it lies in the node
    Texture2D* texture = nullptr;  // null: a solid colour
    Rect textureRect;              // which texture pixels, origin at the texture's top-left
    bool flipX = false;
    bool flipY = false;
    Color4B color{255, 255, 255, 255};  // tint and opacity, straight alpha
    BlendMode blend = BlendMode::Normal;
};

// What a frame sent, batch by batch, kept instead of reaching the GPU: for drawing the same quads through
// another renderer, and for timing the frame's own work apart from the driver's. It holds the quads as they
// were asked for: what the renderer spares the GPU (empty margins, covered batches) is still there.
struct CapturedFrame {
    struct Vertex {
        float x, y;           // window pixels, origin bottom-left
        float u, v;           // texture coordinates, origin at the texture's top-left
        std::uint32_t color;  // premultiplied RGBA, bytes in that order
    };
    struct Batch {
        Texture2D* texture = nullptr;  // the renderer's white texture for solid colours
        BlendMode blend = BlendMode::Normal;
        bool opaque = false;  // every quad fully opaque over its whole texture: drawn without blending
        Rect clip;            // window pixels
        int firstVertex = 0;  // four vertices a quad: bottom-left, bottom-right, top-left, top-right
        int vertexCount = 0;
    };
    std::vector<Batch> batches;
    std::vector<Vertex> vertices;
};

struct RenderStats {
    int batches = 0;    // runs of quads of one texture, blend and clip, in drawing order
    int drawCalls = 0;  // what reached GL: batches of the same state that no other lies between are drawn as one
    int quads = 0;      // quads sent to the GPU
    int culled = 0;     // quads dropped as outside the clip
    int covered = 0;    // quads dropped as wholly under opaque parts of pictures drawn after them
};

class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame over the whole window and clears it. The GL context must be current.
    void beginFrame(Size windowPixels, Color4B clearColor = {0, 0, 0, 255});
    // Sends what is left; the frame's counts move to lastFrameStats().
    void endFrame();
    Size windowSize() const { return window_; }

    void drawQuad(const Quad& quad, const AffineTransform& world);
    // A solid rectangle in window pixels.
    void drawWindowRect(const Rect& windowRect, Color4B color);
    // Square dots of pixelSize window pixels centred on the points (given in the node's coordinates).
    void drawPoints(std::span<const Vec2> points, float pixelSize, Color4B color, const AffineTransform& world);

    // Clips everything drawn until the matching pop to the rectangle (window pixels), within the clip
    // already in force.
    void pushScissor(const Rect& windowRect);
    void popScissor();
    // The clip in force: the window, or the innermost scissor.
    Rect currentClip() const;

    // Sends the batches gathered so far.
    void flush();

    // Non-null: from the next frame on, batches go into the capture (cleared at each frame's start) and
    // nothing is sent to GL. Null: frames are drawn again.
    void setCapture(CapturedFrame* capture) { capture_ = capture; }

    const RenderStats& frameStats() const { return stats_; }
    const RenderStats& lastFrameStats() const { return lastStats_; }

    // The pixels drawn so far, rows top first, straight alpha (what a screenshot needs).
    Image readWindowPixels();

    // The GL context was lost and a new one is current: programs and buffers are made anew on the next
    // frame, every texture uploads again, and textures of files are read again.
    void recoverLostContext();

  private:
    using Vertex = CapturedFrame::Vertex;
    struct ClipBox {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const ClipBox&) const = default;
    };
    // Which program draws a batch.
    enum class Shading : std::uint8_t {
        Tinted,  // the picture times the vertex colour
        Plain,   // the picture alone: every vertex colour is white
        Flat,    // the picture's one colour times the vertex colour, each product exact
        Copy,    // the picture of lasting layers, one texel a pixel: the picture alone at full precision
    };
    static constexpr int kShadings = 4;
    // A batch waiting in the stream.
    // Where a run of quads lies, window pixels.
    struct Bounds {
        float left, bottom, right, top;
        void add(const Bounds& other);
        bool meets(const Bounds& other) const;
    };
    // What the batch being gathered is known to be, quad by quad.
    struct Traits {
        bool opaque = true;   // every quad fully opaque
        bool tinted = false;  // some quad's colour is not white
        bool exact = true;    // every quad's colour times the picture's one colour is exact
        Bounds bounds{1e30f, 1e30f, -1e30f, -1e30f};
        // Where its quads can change a pixel: within each, what samples its picture's visible rectangle.
        Bounds visible{1e30f, 1e30f, -1e30f, -1e30f};
    };
    struct Draw {
        unsigned texture;
        Texture2D* picture;       // null for the picture of lasting layers
        std::uint64_t version;    // the picture's content version when it was drawn
        std::uint32_t flatColor;  // the picture's one colour, for flat shading
        BlendMode blend;
        Shading shading;
        bool opaque;  // every quad covers what lies under it: drawn without blending
        bool clipped;
        ClipBox clip;
        int firstQuad;
        int quads;
        Bounds bounds;
        Bounds visible;
        int next;  // the next batch drawn with this one, or -1
        // Which boxes of pieces_ it is drawn in, each once: what it touches outside what later ones cover.
        int firstPiece;
        int pieces;

        bool sameState(const Draw& other) const;
    };

    // The picture of the frame's lasting layers: batches that have stayed the same for some frames, drawn
    // into a picture of the window's size once and copied while they stay the same.
    struct Layers {
        unsigned texture = 0;
        unsigned framebuffer = 0;
        int width = 0;
        int height = 0;
        std::vector<int> held;  // which of the frame's batches it holds, in drawing order; none: no picture
    };

    void createGpuObjects();
    void forgetGpuObjects();
    // Ends the batch being gathered: into the list to draw, or into the capture.
    void endBatch();
    // Joins each batch to the last earlier one of the same state that no batch in between overlaps, into
    // merged_ with their vertices in ordered_; false when none joins, and draws_ and vertices_ stand.
    bool mergeDraws();
    void appendQuad(const Vec2 (&corners)[4], float u0, float v0, float u1, float v1, std::uint32_t color,
                    Texture2D* texture, BlendMode blend);
    // The bounds of the part of a quad (corners in window pixels) that its picture can give a colour other
    // than zero: what samples the picture's visible rectangle, widened by a texel for filtering. Left above
    // right when no part does; `whole`, the quad's bounds, when the picture has no empty margin.
    static Bounds visibleBounds(const Vec2 (&corners)[4], float u0, float v0, float u1, float v1,
                                const Texture2D& texture, const Bounds& whole);
    // Cuts from each batch what the opaque parts of the quads drawn after it cover, into its pieces, and
    // drops the batches that they cover wholly.
    void cutCovered(std::vector<Draw>& draws, const std::vector<Vertex>& stream);
    // Compares the frame's first batches with the last frame's, keeps them for the next, and picks those
    // the picture of lasting layers holds (layers_.held): true when it stands for some, and `redraw` when
    // it is to be drawn anew first.
    bool lastingLayers(const std::vector<Draw>& draws, const std::vector<Vertex>& stream, bool& redraw);
    // Draws the batches it holds into the picture of lasting layers; false when there can be no picture.
    bool drawLayers(const std::vector<Draw>& draws);
    // Deletes the picture of lasting layers.
    void releaseLayers();
    // Sends one batch, once in each of the boxes.
    void submit(const Draw& draw, std::span<const ClipBox> boxes);
    // Adds the window pixels that the quad's picture is opaque at, within the clip, to covers_.
    void addCover(const Draw& draw, const Vertex* quad);
    // The window pixels a batch is drawn within: its clip, narrowed to where its quads can change a pixel.
    // False when that is the whole window, so that no scissor is needed.
    bool scissorOf(const Draw& draw, ClipBox& box) const;

    static constexpr int kMaxQuads = 8192;
    // How many batches back a batch looks for one of its state.
    static constexpr int kMergeReach = 32;

    Size window_;
    std::vector<Vertex> vertices_;  // the frame's stream; the batch being gathered starts at batchStart_
    std::size_t batchStart_ = 0;
    std::vector<Draw> draws_;
    std::vector<Draw> merged_;     // the batches as drawn, when some joined
    std::vector<int> mergedLast_;  // the last batch of each in merged_
    std::vector<Vertex> ordered_;  // the stream in the order of merged_
    std::vector<ClipBox> clips_;
    std::vector<ClipBox> covers_;  // what the opaque quads of the frame's later batches cover, window pixels
    std::vector<ClipBox> pieces_;  // where each batch is drawn, window pixels
    std::vector<ClipBox> cut_;     // a batch's pieces while a cover is cut from them
    // The last frame's first batches and their vertices (what a frame sends before it ends, or before a
    // picture goes up), and what holds the lasting ones.
    std::vector<Draw> previous_;
    std::vector<Vertex> previousVertices_;
    Layers layers_;
    // How many frames in a row a batch stays the same before it goes into the picture.
    static constexpr int kSteadyFrames = 30;
    std::vector<int> ages_;    // for each of the last frame's batches, how many frames in a row it had been the same
    std::vector<int> steady_;  // the batches that could go into the picture now
    std::vector<Bounds> changing_;  // where the others lie
    int framesSinceDrawn_ = 0;      // frames since the picture was last drawn
    bool firstFlush_ = false;       // the frame has sent nothing yet
    int target_ = -1;               // the framebuffer the frames draw into, -1 until a frame began
    bool layersPossible_ = false;   // it keeps 8 bits a colour channel, as the picture of layers does
    Color4B clearColor_{0, 0, 0, 255};
    RefPtr<Texture2D> white_;
    unsigned batchTexture_ = 0;
    Texture2D* batchTextureObject_ = nullptr;
    CapturedFrame* capture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;
    Traits batch_;
    bool flatColorSet_ = false;
    std::uint32_t appliedFlatColor_ = 0;
    int flatColorUniform_ = -1;
    Shading appliedShading_ = Shading::Tinted;
    BlendMode appliedBlend_ = BlendMode::Normal;
    bool blending_ = true;
    ClipBox appliedScissor_;
    bool scissorOn_ = false;
    unsigned appliedTexture_ = 0;
    unsigned programs_[kShadings] = {};
    int projectionUniforms_[kShadings] = {-1, -1, -1, -1};
    int copyPrecision_ = 0;  // bits of the copy's texture coordinates
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    bool inFrame_ = false;
    RenderStats stats_;
    RenderStats lastStats_;
};

}  // namespace eng
