// Two display-only layers that let a character speak. XBaseNpcCutIn shows one of the game's NPCs as a large
// talking portrait in the lower right corner, with a name plate in its corner placement, and, in its chat
// kind, over a dimmed screen with a chat window holding a random line of that NPC. XBaseSimpleSinematicLayer
// plays a short dialogue scene: two bars slide in over the dimmed screen, then a character, a name and a
// line appear. Neither takes touches; their owners decide when they go.
#pragma once

#include <string>
#include <string_view>

#include "engine/Layer.h"
#include "engine/animation/AnimationNode.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class XBaseNpcCutIn : public eng::Layer, private eng::AnimationListener {
  public:
    // Kinds and placements.
    static constexpr int kPortraitOnly = 0;
    static constexpr int kChat = 1;
    static constexpr int kCorner = 0;  // full size, with the name plate
    static constexpr int kInset = 1;   // 0.85 size, no name plate
    // NPCs with a name in the packed language file.
    static constexpr int kNamedNpcs = 14;

    XBaseNpcCutIn() = default;
    ~XBaseNpcCutIn() override;

    void createNpcCutIn(int npcNo, int kind, int placement);

    int npcNo() const { return npcNo_; }
    eng::AnimationNode* portrait() const { return portrait_.get(); }
    eng::Sprite* namePlate() const { return namePlate_; }
    eng::Label* nameLabel() const { return nameLabel_; }
    eng::Sprite* chatWindow() const { return chatWindow_; }
    eng::Label* lineLabel() const { return lineLabel_; }

  private:
    void buildChat();
    void OnAnimSectionEnd(int id, const std::string& section) override;

    eng::RefPtr<eng::AnimationNode> portrait_;
    int npcNo_ = 0;
    int kind_ = 0;
    int placement_ = 0;
    eng::Sprite* backdrop_ = nullptr;
    eng::Sprite* namePlate_ = nullptr;
    eng::Label* nameLabel_ = nullptr;
    eng::Sprite* chatWindow_ = nullptr;
    eng::Label* lineLabel_ = nullptr;
};

class XBaseSimpleSinematicLayer : public eng::Layer {
  public:
    XBaseSimpleSinematicLayer() = default;

    // The bars start sliding in after the delay; the speaker shows 0.7 s later.
    void createSimpleSinematicLayer(std::string_view image, std::string_view text, std::string_view name, float delay);
    // The bars are still sliding in; the owner does not close the scene meanwhile.
    bool isAnimating() const { return animating_; }

    eng::Sprite* topBar() const { return topBar_; }
    eng::Sprite* bottomBar() const { return bottomBar_; }
    eng::Sprite* character() const { return character_; }
    eng::Label* textLabel() const { return textLabel_; }
    eng::Label* nameLabel() const { return nameLabel_; }

  private:
    void startChatSinematicAnimationEnd();

    bool animating_ = false;
    eng::Sprite* backdrop_ = nullptr;
    eng::Sprite* topBar_ = nullptr;
    eng::Sprite* bottomBar_ = nullptr;
    eng::Sprite* character_ = nullptr;
    eng::Label* textLabel_ = nullptr;
    eng::Label* nameLabel_ = nullptr;
};
