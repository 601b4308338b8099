// The short dialogue before a quest's popup, played like a film scene on the village layer: the screen
// dims, black bars slide in, and the lines of the quest's talk group appear one per tap with the
// speaker's figure, name and text. The village starts it, forwards taps and removes it when it has ended.
#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/animation/AnimationNode.h"

namespace eng {
class Label;
class Node;
class Sprite;
}  // namespace eng

struct DungeonTalkTemplate;

// One line the village shows.
struct VillageTalkData {
    int align = 0;        // 0 speaker on the left, 1 on the right
    int speakerType = 0;  // 0 a character of the story, 4 the player's main hero
    int speakerNo = 0;
};

class VillageTalkPopup : private eng::AnimationListener {
  public:
    // What a tap did.
    enum Tap { Ignored = 0, NextLine = 1, Ended = 2 };
    static constexpr int kZ = 100;
    static constexpr int kGroupSize = 50;
    static constexpr double kBarSeconds = 0.5;
    static constexpr double kBarPause = 0.2;
    static constexpr double kFadeSeconds = 0.5;

    // The village's lines of a talk group: its rows with showtime 2 up to the first missing row. Rows of
    // any speaker but a story character (0) or the main hero (4) are left out.
    static std::vector<const DungeonTalkTemplate*> villageLines(int group);

    VillageTalkPopup();
    ~VillageTalkPopup() override;
    VillageTalkPopup(const VillageTalkPopup&) = delete;
    VillageTalkPopup& operator=(const VillageTalkPopup&) = delete;

    // Starts the dialogue of the group on the parent. False, with nothing shown, when the player is below
    // the quest's level or the group has no line for the village: the owner shows the quest at once.
    bool initVisibleChattingWindow(eng::Node* parent, int group, int questNo);
    // One tap.
    Tap villiageChattingStartWindowProcess();
    // Takes every piece off the parent.
    void removeLayer(eng::Node* parent);

    bool isActive() const { return active_; }
    bool isFading() const { return fading_; }
    bool areBarsMoving() const { return barsMoving_; }
    int lineIndex() const { return index_; }
    int lineCount() const { return static_cast<int>(figures_.size()); }
    const std::vector<VillageTalkData>& lines() const { return data_; }
    eng::AnimationNode* figure(int line) const { return figures_[static_cast<size_t>(line)].get(); }
    eng::Label* nameLabel(int line) const { return names_[static_cast<size_t>(line)].get(); }
    eng::Label* textLabel(int line) const { return texts_[static_cast<size_t>(line)].get(); }
    eng::Sprite* dimmer() const { return dimmer_.get(); }

  private:
    void showLine(int line, bool fade);
    void OnAnimSectionEnd(int id, const std::string& section) override;

    bool active_ = false;
    bool fading_ = false;
    bool barsMoving_ = false;
    int index_ = 0;
    eng::RefPtr<eng::Sprite> dimmer_;
    eng::RefPtr<eng::Sprite> topBar_;
    eng::RefPtr<eng::Sprite> bottomBar_;
    std::vector<eng::RefPtr<eng::AnimationNode>> figures_;
    std::vector<eng::RefPtr<eng::Label>> names_;
    std::vector<eng::RefPtr<eng::Label>> texts_;
    std::vector<VillageTalkData> data_;
};
