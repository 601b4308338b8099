// The explore result popup: once the ship is back from a ruin, the hero with its new level and experience
// gauge, the experience gained, the gold and up to two items, and a warning when the ruin's occupier kept part
// of the gold; a banner marks the completion. The map has applied the reward already: the popup changes
// nothing and only reports its close.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "Common/widgets/ButtonLayer.h"
#include "Common/widgets/XBaseEffectUI.h"

class XBaseTakeIconLabelLayer;
struct xExploreReward;
namespace eng {
class Label;
class LabelAtlas;
class ProgressTimer;
class Sprite;
}  // namespace eng

class ExploreResultLayer : public ButtonLayer, public XBaseEffectUIDelegate {
  public:
    static constexpr int kCloseTag = 0;
    static constexpr int kConfirmTag = 1;

    ExploreResultLayer(eng::Node& owner, std::function<void()> closed);
    ~ExploreResultLayer() override;

    void createLayerExploreResult(const xExploreReward& reward, int32_t heroNo, bool levelUp);
    void startLabelAnimation();
    void closeButtonTouched(int tag);
    void confirmButtonTouched(int tag);
    void closeLayer();
    void removeContainer();
    bool isOpen() const { return container_ != nullptr; }

    // What the tests look at.
    eng::Label* resultLine() const { return resultLine_; }
    eng::Label* rewardLabel(int row) const { return rows_[static_cast<size_t>(row)].amount; }
    eng::Label* warning() const { return warning_; }
    float gaugePercent() const;
    bool isTakeIconAnimating() const;

  private:
    void buildFrame();
    void buildHero();
    void buildReward();
    void buildBanner();
    void playBanner();

    struct Row {
        eng::LabelAtlas* icon = nullptr;
        eng::Label* amount = nullptr;
    };
    eng::Node& owner_;
    std::function<void()> closed_;
    int32_t heroNo_ = 0;
    bool levelUp_ = false;
    int32_t experience_ = 0;
    eng::RefPtr<eng::Layer> container_;
    eng::RefPtr<XBaseEffectUI> effect_;
    eng::RefPtr<XBaseTakeIconLabelLayer> takeIcon_;
    eng::RefPtr<eng::ProgressTimer> gauge_;
    eng::Sprite* heroFrame_ = nullptr;
    eng::Label* resultLine_ = nullptr;
    std::array<Row, 3> rows_{};
    eng::Label* warning_ = nullptr;
    eng::Sprite* bannerBack_ = nullptr;
    eng::Sprite* bannerLeft_ = nullptr;
    eng::Sprite* bannerRight_ = nullptr;
    eng::Sprite* bannerLabel_ = nullptr;
    eng::Sprite* bannerWhite_ = nullptr;
};
