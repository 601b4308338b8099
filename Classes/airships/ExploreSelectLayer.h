// The explore select popup of the exploration map: before a ruin is explored the player picks the hero who
// goes and the reward grade, and sees roughly what the exploration brings. Three pages share one frame, and
// exactly one shows and takes touches: the info page (the hero, the estimate, the grade's price and the buttons
// to explore, to change the hero and to change the grade), the hero page (up to eight heroes) and the grade page
// (the four grades with their prices and the estimate of the one marked). The popup decides nothing about
// money: the choice goes to the owner, which checks the ruby, spends it and sends the exploration.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Common/widgets/ButtonLayer.h"

class XBaseTutorialUI;
namespace eng {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace eng

// The choice handed to the owner.
struct ExploreSelectData {
    int32_t heroNo = 0;
    int32_t ruinNo = 0;  // 1 to 10
    int32_t grade = 0;   // 0 to 3; the request sends grade + 1
    int32_t ruby = 0;    // the grade's price as shown
};

// A page's report to the select layer: which of its buttons, and a value (the marked hero or grade).
class ExploreSelectDelegate {
  public:
    virtual void buttonTouched(eng::Node* sender, int button, int value) = 0;

  protected:
    ~ExploreSelectDelegate() = default;
};

// A page: its own buttons, shown by opacity and taking touches only while it shows.
class ExploreSelectPage : public ButtonLayer {
  public:
    void addTouched();
    void deleteTouched();
    void showPage(bool shown);
    bool isShown() const { return shown_; }

  protected:
    explicit ExploreSelectPage(ExploreSelectDelegate* delegate);
    ExploreSelectDelegate* delegate_;

  private:
    bool shown_ = false;
};

// The info page: the chosen hero, the estimate and the price.
class ExploreSelectInfoLayer : public ExploreSelectPage {
  public:
    static constexpr int kExploreTag = 0;
    static constexpr int kHeroTag = 1;
    static constexpr int kGradeTag = 2;

    static eng::RefPtr<ExploreSelectInfoLayer> create(ExploreSelectDelegate* delegate, int32_t ruinNo);
    ExploreSelectInfoLayer(ExploreSelectDelegate* delegate, int32_t ruinNo);

    void refreshAllInfo(int32_t heroNo, int32_t grade);
    void refreshHeroInfo(int32_t heroNo);
    void refreshRewardInfo(int32_t grade);
    void refreshNeedRubyInfo(int32_t price);
    int32_t getNeedRubyCnt() const { return needRuby_; }

    eng::Label* lineLabel() const { return line_; }
    eng::Label* rewardLabel(int row) const { return rows_[static_cast<size_t>(row)].amount; }
    eng::LabelAtlas* rewardIcon(int row) const { return rows_[static_cast<size_t>(row)].icon; }
    eng::Label* priceLabel() const { return price_; }
    eng::Label* occupationWarning() const { return warning_; }

  private:
    bool build();

    struct RewardRow {
        eng::LabelAtlas* icon = nullptr;
        eng::Label* amount = nullptr;
    };
    int32_t ruinNo_;
    int32_t heroNo_ = 0;
    int32_t grade_ = 0;
    int32_t needRuby_ = 0;
    eng::Label* line_ = nullptr;
    eng::Sprite* heroFrame_ = nullptr;
    eng::Sprite* heroPicture_ = nullptr;
    eng::Label* heroLevel_ = nullptr;
    eng::Label* heroName_ = nullptr;
    std::array<RewardRow, 3> rows_{};
    eng::Label* warning_ = nullptr;
    eng::Sprite* priceFrame_ = nullptr;
    eng::Sprite* rubyIcon_ = nullptr;
    eng::Label* price_ = nullptr;
};

// The hero page: the first eight heroes who may go.
class ExploreHeroSelectLayer : public ExploreSelectPage {
  public:
    static constexpr int kSlots = 8;
    static constexpr int kChooseTag = 0;

    static eng::RefPtr<ExploreHeroSelectLayer> create(ExploreSelectDelegate* delegate);
    explicit ExploreHeroSelectLayer(ExploreSelectDelegate* delegate);

    void setSelectedHeroByHeroNo(int32_t heroNo);
    int32_t markedHero() const { return marked_; }
    const std::vector<int32_t>& candidates() const { return candidates_; }
    ButtonSet::Button* slotButton(int slot) const { return buttons_.find(slot); }

  private:
    bool build();
    void heroSelectTouched(int slot);
    void mark(int slot);

    std::vector<int32_t> candidates_;
    int32_t marked_ = 0;
    eng::Sprite* marker_ = nullptr;
};

// The grade page: four grades, their prices and the estimate of the marked one.
class ExploreRewardUpgradeLayer : public ExploreSelectPage {
  public:
    static constexpr int kChooseTag = 0;

    static eng::RefPtr<ExploreRewardUpgradeLayer> create(ExploreSelectDelegate* delegate, int32_t ruinNo);
    ExploreRewardUpgradeLayer(ExploreSelectDelegate* delegate, int32_t ruinNo);

    // The price of exploration degree 1 to 4 (grade + 1).
    static int32_t getRubyCost(int32_t degree);
    void refreshReward();
    void refreshRubyCnt();
    void reset() { marked_ = 0; }
    int32_t markedGrade() const { return marked_; }
    eng::Label* experienceLabel() const { return experience_; }
    eng::Label* goldLabel() const { return gold_; }
    eng::Label* priceLabel(int card) const { return prices_[static_cast<size_t>(card)]; }

  private:
    bool build();
    void gradeTouched(int card);

    int32_t ruinNo_;
    int32_t marked_ = 0;
    eng::Sprite* marker_ = nullptr;
    std::array<eng::Sprite*, 4> cards_{};
    std::array<eng::LabelAtlas*, 4> rubyIcons_{};
    std::array<eng::Label*, 4> prices_{};
    eng::Label* experience_ = nullptr;
    eng::Label* gold_ = nullptr;
};

class ExploreSelectLayer : public ButtonLayer, public ExploreSelectDelegate {
  public:
    // The choice, or nothing when the popup closed without one.
    using Chosen = std::function<void(std::optional<ExploreSelectData>)>;

    ExploreSelectLayer(eng::Node& owner, Chosen chosen);
    ~ExploreSelectLayer() override;

    void createLayerExploreSelect(int32_t ruinNo);
    // Closes without a choice; the back key passes -100.
    void closeButtonTouched(int tag);
    void closeLayer();
    // The owner removes the popup from the screen once it has heard the choice.
    void removeContainer();
    bool isOpen() const { return container_ != nullptr; }

    void buttonTouched(eng::Node* sender, int button, int value) override;

    int32_t chosenHero() const { return heroNo_; }
    int32_t grade() const { return grade_; }
    ExploreSelectInfoLayer* infoPage() const { return info_.get(); }
    ExploreHeroSelectLayer* heroPage() const { return heroes_.get(); }
    ExploreRewardUpgradeLayer* gradePage() const { return grades_.get(); }

  private:
    static constexpr int kCloseTag = 0;

    void show(ExploreSelectPage* page);

    eng::Node& owner_;
    Chosen chosen_;
    int32_t heroNo_ = 0;
    int32_t grade_ = 0;
    int32_t ruinNo_ = 0;
    eng::RefPtr<eng::Layer> container_;
    eng::RefPtr<ExploreSelectInfoLayer> info_;
    eng::RefPtr<ExploreHeroSelectLayer> heroes_;
    eng::RefPtr<ExploreRewardUpgradeLayer> grades_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
};
