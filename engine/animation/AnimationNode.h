// A node that plays one key-frame animation file: it shows nothing until a section is played, plays that
// section once, holds its last frame and tells its listener (id, section name) once. The file's data is
// shared with every other node of the same path.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/animation/AnimationData.h"

namespace eng {

// Told when a played section has ended. The call may play again, on this node or another, and may
// remove the node; it must outlive the nodes it listens to, or be cleared from them first.
class AnimationListener {
  public:
    virtual ~AnimationListener() = default;
    virtual void OnAnimSectionEnd(int id, const std::string& section) = 0;
};

// One cell of a sheet as the current frame shows it: `transform` maps the cell's own rectangle
// (0, 0)-(cell width, cell height) into the node's coordinates.
struct AnimationSprite {
    const AnimationSheet* sheet = nullptr;
    Rect cell;  // pixels of the sheet's image, origin top-left
    AffineTransform transform;
    float alpha = 1;
};

class Texture2D;

class AnimationNode : public Node {
  public:
    // A missing or broken file still makes a node (of no size): its sections end like missing ones.
    static RefPtr<AnimationNode> create(const std::string& path, AnimationListener* listener = nullptr);

    // How long a section that the file lacks (or a file that is missing) takes to end. Screens wait
    // for section ends, so these end too, but never within the frame that played them.
    static constexpr float kMissingSectionSeconds = 0.1f;

    const std::string& path() const { return path_; }
    // The number reported with each section end; 0 unless set.
    int id() const { return id_; }
    void setId(int id) { id_ = id; }
    void setListener(AnimationListener* listener) { listener_ = listener; }

    // Starts the section from its beginning, also when it (or another) is playing or paused, and unpauses.
    void play(std::string_view section);
    // Freezes the clock: a paused node reports nothing. Hidden nodes, in contrast, play on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // True from play until the section ends (a pause does not end it).
    bool isPlaying() const { return playing_; }
    // The section last played, empty before the first play.
    const std::string& currentSection() const { return section_; }
    float elapsed() const { return elapsed_; }
    const AnimationData* data() const { return data_.get(); }

    // The cells of the current frame, in drawing order; none before the first play.
    std::vector<AnimationSprite> currentSprites() const;

    void update(float dt) override;
    // Starts the clock again when the node comes back after a removal that ended its timers.
    void onEnter() override;
    // Draws the current frame's cells with the node's colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    AnimationNode(std::string path, AnimationListener* listener);

  private:
    AnimationSprite spriteOf(const AnimationLayer& layer) const;

    std::string path_;
    std::shared_ptr<const AnimationData> data_;
    const AnimationSection* current_ = nullptr;  // into data_; null for a missing section
    AnimationListener* listener_ = nullptr;
    // The sheets' textures, looked up at the first draw (a missing one stays null and is not asked again).
    std::vector<RefPtr<Texture2D>> textures_;
    bool texturesLoaded_ = false;
    std::string section_;
    int id_ = 0;
    float elapsed_ = 0;
    float duration_ = 0;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace eng
