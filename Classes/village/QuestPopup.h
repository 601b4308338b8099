// One quest of the player's list in a window: the quest giver, title and text, the mission with its
// progress and the rewards. An offered quest above the player's level shows locked, with a hint (and, once
// army training is open, a way there); a completed quest plays the quest-complete animation. The owner
// acts on the buttons and removes the popup once it has closed.
#pragma once

#include <array>
#include <string_view>

#include "Common/widgets/ButtonLayer.h"
#include "Common/widgets/CompletionFlourish.h"

class QuestPopup;
class XBaseNpcCutIn;
class XBaseTutorialUI;
struct QuestTemplate;

namespace eng {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace eng

class QuestPopupDelegate {
  public:
    // The popup has finished closing.
    virtual void onQuestPopupClose(QuestPopup* popup) = 0;
    // The main button (or the army-training choice) was used.
    virtual void onQuestPopupButtonTouched(QuestPopup* popup) = 0;
    virtual void onQuestPopupCloseButtonTouched(QuestPopup* popup) = 0;

  protected:
    ~QuestPopupDelegate() = default;
};

class QuestPopup : public ButtonLayer {
  public:
    static constexpr int kTouchPriority = -10;
    static constexpr int kMainTag = 0;
    static constexpr int kCloseTag = 1;
    static constexpr int kArmyTrainTag = 3;

    // The short form leaves out the mission and reward panels and the complete animation.
    static eng::RefPtr<QuestPopup> create(QuestPopupDelegate* delegate, bool shortForm = false);

    // Shows the quest at that position of the player's quest list. Showing an offered quest unlocked
    // accepts it (state 2).
    void setQuest(int index, bool locked);
    void setLabelButton(std::string_view text);
    // Lets the touches go and tells the owner that the popup has closed.
    void questPopupClose();
    // Fades the window in; the village shows it without.
    void startOpenAnimation();

    void buttonTouched(int tag);
    // Sound and the owner told; the back key passes -100.
    void closeButtonTouched(int tag);

    int questIndex() const { return index_; }
    bool isLocked() const { return locked_; }
    // The army-training button was chosen (in the locked form): the owner opens army training.
    bool choseArmyTrain() const { return armyTrainChosen_; }
    const QuestTemplate* quest() const { return quest_; }
    eng::Label* title() const { return title_; }
    eng::Label* text() const { return text_; }
    eng::Label* hint() const { return hint_; }
    eng::Label* mission() const { return mission_; }
    eng::Label* buttonLabel() const { return buttonLabel_; }
    eng::Label* rewardLabel(int row) const { return rewardLabels_[row]; }
    eng::LabelAtlas* rewardIcon(int row) const { return rewardIcons_[row]; }
    eng::Sprite* lowLevelPanel() const { return lowLevelPanel_; }
    bool armyTrainButtonShown() const;
    bool isCompleteAnimationPlaying() const;

    QuestPopup();  // use create

  private:
    void init(QuestPopupDelegate* delegate, bool shortForm);
    void showRewards(const QuestTemplate& quest);
    void startQuestCompleteAnimation();

    QuestPopupDelegate* delegate_ = nullptr;
    int index_ = -1;
    bool locked_ = false;
    bool shortForm_ = false;
    bool armyTrainChosen_ = false;
    const QuestTemplate* quest_ = nullptr;
    eng::RefPtr<XBaseNpcCutIn> cutIn_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    eng::Sprite* window_ = nullptr;
    eng::Sprite* lowLevelPanel_ = nullptr;
    eng::Label* title_ = nullptr;
    eng::Label* text_ = nullptr;
    eng::Label* hint_ = nullptr;
    eng::Label* mission_ = nullptr;
    eng::Label* buttonLabel_ = nullptr;
    std::array<eng::LabelAtlas*, 3> rewardIcons_{};
    std::array<eng::Label*, 3> rewardLabels_{};
    // The complete animation: background, left and right wings, label and its white flash.
    CompletionFlourish complete_;
};
