// The arena rank change between two players: a row each with hero, level, name, group and place. The rows
// start in each other's places and swap in one second while a rise or fall animation plays over them. It
// only shows; closing is reported to the owner, which removes it. The arena and the village open it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Common/widgets/ButtonLayer.h"
#include "engine/animation/AnimationNode.h"

class RankingChangePopup;

class RankingChangePopupDelegate {
  public:
    virtual void popupRankingChangeClosePop(RankingChangePopup* /*popup*/) {}

  protected:
    ~RankingChangePopupDelegate() = default;
};

// Group and place of an arena rank: 5000 places to a group.
inline int arenaRankGroup(int rank) {
    return (rank - 1) / 5000 + 1;
}
inline int arenaRankPlace(int rank) {
    return (rank - 1) % 5000 + 1;
}

class RankingChangePopup : public ButtonLayer, private eng::AnimationListener {
  public:
    static constexpr int kTouchPriority = 0;
    static constexpr int kCloseTag = 1;
    static constexpr double kSwapSeconds = 1.0;
    static constexpr double kAnimationDelay = 0.5;

    // One player's row.
    struct Player {
        int rank = 0;
        int heroNo = 0;
        int level = 0;
        std::string name;
    };
    // The nodes of a row, in the order back, hero, level back, level, name, group, place.
    using RowNodes = std::array<eng::Node*, 7>;

    RankingChangePopup();

    // rise 1: the player rose and takes the upper row; 0: the other player did. The owner adds the popup.
    void initVisibleRankingChangePopup(RankingChangePopupDelegate* delegate, int rise, int myRank, int myHeroNo,
                                       int myLevel, std::string_view myName, int otherRank, int otherHeroNo,
                                       int otherLevel, std::string_view otherName);

    // Touches let go and the owner told; the back key passes -100.
    void exitButtonTouched(int tag);

    bool rises() const { return rise_ == 1; }
    const RowNodes& upperRow() const { return upper_; }
    const RowNodes& lowerRow() const { return lower_; }
    eng::Label* message() const { return message_; }
    eng::AnimationNode* animation() const { return animation_.get(); }

  private:
    RowNodes buildRow(const Player& player, bool upper, int z);
    void OnAnimSectionEnd(int id, const std::string& section) override;

    RankingChangePopupDelegate* delegate_ = nullptr;
    int rise_ = 0;
    RowNodes upper_{};
    RowNodes lower_{};
    eng::Label* message_ = nullptr;
    eng::RefPtr<eng::AnimationNode> animation_;
};
