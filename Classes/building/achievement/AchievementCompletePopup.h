// The achievement complete popup, over the achievement scene when a reward is taken: a short "complete"
// animation, the achievement's name and level, its kind icon and the one or two rewards. It only shows; the
// reward was applied by the scene. Both its buttons (and the back key) ask the owner to close it; the owner
// then calls onAchievementPopupClose and removes it once told it closed.
#pragma once

#include <array>
#include <string_view>

#include "Common/widgets/ButtonLayer.h"
#include "Common/widgets/CompletionFlourish.h"

namespace eng {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace eng

// The owner holds the one popup it opened, so the calls carry nothing more.
class AchievementCompletePopupDelegate {
  public:
    // The popup has closed and may be removed.
    virtual void onAchievementCompletePopupClose() = 0;
    // A button of the popup was pressed (both report here): the owner asks it to close.
    virtual void onAchievementCompletePopupButtonTouched() = 0;
    virtual void onAchievementCompletePopupCloseButtonTouched() = 0;

  protected:
    ~AchievementCompletePopupDelegate() = default;
};

class AchievementCompletePopup : public ButtonLayer {
  public:
    static constexpr int kOkTag = 0;
    static constexpr int kCloseTag = 1;
    static constexpr int kTouchPriority = -1;

    static eng::RefPtr<AchievementCompletePopup> create(AchievementCompletePopupDelegate* delegate);

    AchievementCompletePopup();  // use create()
    ~AchievementCompletePopup() override;
    bool init(AchievementCompletePopupDelegate* delegate);

    void setAchievement(int kind, std::string_view name, int level, int type1, int count1, int type2, int count2);
    void closeButtonTouched(int tag);
    void buttonTouched(int tag);
    // Leaves the touch dispatcher and tells the owner that it closed.
    void onAchievementPopupClose();

    // What the tests look at.
    eng::Label* message() const { return message_; }
    eng::Label* levelText() const { return levelText_; }
    eng::LabelAtlas* rewardIcon(int k) const { return rewardIcons_[static_cast<size_t>(k)]; }
    eng::Label* rewardAmount(int k) const { return rewardAmounts_[static_cast<size_t>(k)]; }

  private:
    void initBg();
    void initLabel();
    void initOrderLeft();
    void initRewardRight();
    void initButton();
    void initLabelAnimation();
    void startLabelCompleteAnimation();

    AchievementCompletePopupDelegate* delegate_ = nullptr;
    eng::Label* message_ = nullptr;
    eng::Label* levelText_ = nullptr;
    std::array<eng::LabelAtlas*, 2> rewardIcons_{};
    std::array<eng::Label*, 2> rewardAmounts_{};
    CompletionFlourish title_;
};
