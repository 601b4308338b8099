// The short scripted dialogue a battle may open and close with: letterbox bars slide in, the speakers walk
// onto the battlefield, and the lines of the dialogue table show one page at a time with a portrait, the
// speaker's name, the text and a speech balloon over the speaker. The battle scene owns it and drives it
// from its touches.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

struct DungeonTalkTemplate;

class TalkPopup : public eng::Ref, public eng::AnimationListener {
  public:
    // What advancing a part reports.
    static constexpr int kBusy = 0;
    static constexpr int kNextPage = 1;
    static constexpr int kFinished = 2;
    static constexpr int kStageSlots = 6;
    static constexpr int kGroupSize = 50;

    static eng::RefPtr<TalkPopup> create() { return eng::makeRef<TalkPopup>(); }
    ~TalkPopup() override;

    // Builds both parts on the battle layer at depth 1000. The scene number has no effect.
    void initVisibleChattingWindow(eng::Node* node, int group, int sceneNo, bool skipOpening, bool withClosing);
    int chattingStartWindowProcess();
    int chattingEndWindowProcess();
    int getStartChatWindowBackCount() const { return static_cast<int>(opening_.pages.size()); }
    int getEndChatWindowBackCount() const { return static_cast<int>(closing_.pages.size()); }
    void visibleEndChatWindow(eng::Node* node);

    bool isVisible() const { return visible_; }
    bool barsShown() const { return topBar_ && topBar_->isVisible(); }
    bool isBusy() const { return fading_ || cinematic_; }
    // The page shown of a part, -1 before the first and after the last.
    int shownPage(bool opening) const;
    // Hero and monster numbers on stage (-1 empty).
    const std::array<int32_t, kStageSlots>& heroesOnStage(bool opening) const {
        return (opening ? opening_ : closing_).heroes;
    }
    const std::array<int32_t, kStageSlots>& monstersOnStage(bool opening) const {
        return (opening ? opening_ : closing_).monsters;
    }
    eng::Vec2 balloonPosition() const { return balloon_ ? balloon_->position() : eng::Vec2{}; }

    void OnAnimSectionEnd(int id, const std::string& section) override;

  private:
    friend eng::RefPtr<TalkPopup> eng::makeRef<TalkPopup>();
    TalkPopup();

    // One page's speaker: where it stands (0 left, 1 right), its kind and its number.
    struct TalkData {
        int align = 0;
        int speakerType = 0;
        int speakerNo = 0;
    };
    struct Page {
        TalkData talk;
        eng::RefPtr<eng::Sprite> portrait;
        eng::RefPtr<eng::Label> name;
        eng::RefPtr<eng::Label> text;
    };
    struct Part {
        std::vector<Page> pages;
        int index = 0;
        bool finished = false;
        std::array<int32_t, kStageSlots> heroes{};
        std::array<int32_t, kStageSlots> monsters{};
        std::array<eng::RefPtr<eng::Sprite>, kStageSlots> heroSprites, monsterSprites;
        std::array<eng::RefPtr<eng::Sprite>, kStageSlots> heroShadows, monsterShadows;
    };

    void addPage(Part& part, const DungeonTalkTemplate& row);
    void putOnStage(Part& part, int speakerType, int32_t number);
    void stageIn(Part& part);
    void showPage(Part& part, bool fade);
    void hidePage(Page& page);
    void placeBalloon(const Part& part);
    int advance(Part& part);
    void slideBarsIn(std::function<void()> then);

    eng::Node* parent_ = nullptr;
    bool visible_ = false;
    bool fading_ = false;
    bool cinematic_ = false;
    eng::RefPtr<eng::Sprite> topBar_, bottomBar_;
    eng::RefPtr<eng::AnimationNode> balloon_;
    Part opening_;
    Part closing_;
};
