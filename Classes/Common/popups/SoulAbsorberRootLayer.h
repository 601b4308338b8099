// The soul absorber: the popup in which unworn souls feed their experience to one soul, the main soul. The
// soul tab opens it for a soul a hero wears, the soul shop for an unworn one. It shows the main soul in the
// middle and up to eight unworn souls around it, which may feed it by a grade rule; the player absorbs the
// chosen one or all of them at once, a grade 5 or 6 soul after a question. After a short animation the popup
// raises the main soul's experience, removes the absorbed souls and sends them (4013); it stays open for more
// until the player closes it, and then reports to its opener, which removes it and builds its scene again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Messages.h"
#include "Common/SoulDescription.h"
#include "Common/widgets/ButtonLayer.h"
#include "Common/widgets/XBaseEffectUI.h"
#include "data/rules/Souls.h"

class XBasePopupDelegate;
namespace eng {
class Label;
class Sprite;
}  // namespace eng

// One fodder position.
struct SoulAbsorberInfo {
    int32_t ownItemNo = 0;
    bool present = false;
    bool eligible = false;
    int64_t absorbExp = 0;  // the soul's experience and its basic experience
    SoulDescription soul;
    std::string bonus;
    std::string message;
};

class SoulAbsorberRootLayer : public ButtonLayer, public XBaseEffectUIDelegate {
  public:
    static constexpr int kCloseTag = 0;
    static constexpr int kMainButtonTag = 1;
    static constexpr int kFodderTagBase = 3;  // positions 0 to 7: 3 to 10
    static constexpr int kMainSoulTag = 11;
    static constexpr int kMainSelected = 11;
    static constexpr int kBackKeyTag = -100;
    static constexpr const char* kRequestTag = "RequestSoulAbsorber";

    // What the main button does in the state shown.
    enum class MainButton { Hidden, AbsorbAll, AbsorbOne, Close };

    // The popup for the main soul; null when it cannot be made. The opener adds it and removes it after the
    // popup's close reaches its delegate (with an empty result).
    static eng::RefPtr<SoulAbsorberRootLayer> create(XBasePopupDelegate* delegate, int ownItemNo);
    SoulAbsorberRootLayer();  // use create
    ~SoulAbsorberRootLayer() override;

    // The close button; with kBackKeyTag the opener's back key: it cancels an open question, waits for a
    // running absorb, or else closes.
    void closeButtonTouched(int tag);
    void soulSlotTouched(int tag);
    void mainButtonTouched(int tag);
    void endUIEffect(XBaseEffectUI* effect) override;

    // What the tests look at.
    int selection() const { return selection_; }
    const SoulAbsorberInfo& fodder(int position) const { return fodder_[static_cast<size_t>(position)]; }
    int64_t mainExp() const { return xp_; }
    int64_t mainTarget() const { return target_; }
    int32_t mainLevel() const { return level_; }
    MainButton mainButton() const { return mainButton_; }
    bool isAbsorbing() const { return absorbing_; }
    bool isAsking() const { return messages_.isOpen(); }
    eng::Label* panelLabel(int row) const { return panel_[static_cast<size_t>(row)]; }
    eng::Label* mainButtonLabel() const { return mainLabel_; }
    eng::Sprite* gradeFiveNote() const { return note_; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }

  protected:
    bool acceptsTouches() const override { return !absorbing_ && !messages_.isOpen(); }

  private:
    struct FodderNodes {
        eng::Sprite* background = nullptr;
        eng::Sprite* picture = nullptr;
        eng::Sprite* ring = nullptr;
        eng::Sprite* badge = nullptr;
        eng::Label* level = nullptr;
    };

    bool init(XBasePopupDelegate* delegate, int ownItemNo);
    void initLoadData();
    void slotSoulDataSetting();
    void completeSoulDataSetting();
    void build();
    void refreshRightText();
    void refreshMainButton();
    bool anyEligible() const;
    void visible5SoulPopup(int grade);
    void startAllSoulMoveAnimation();
    void startSoulMoveAnimation();
    void moveSouls(const std::vector<int>& positions, bool one);
    void applyAbsorb();
    void select(int selection);
    void close();
    std::vector<int> allMovePositions() const;

    XBasePopupDelegate* delegate_ = nullptr;
    Messages messages_;
    int32_t main_ = 0;
    int32_t grade_ = 0;
    int64_t xp_ = 0;
    int64_t target_ = 0;
    int32_t level_ = 1;
    int selection_ = kMainSelected;
    bool absorbing_ = false;
    bool closing_ = false;
    bool oneMove_ = false;
    MainButton mainButton_ = MainButton::Hidden;
    std::array<SoulAbsorberInfo, rules::kSoulDiskShown> fodder_{};
    std::array<FodderNodes, rules::kSoulDiskShown> nodes_{};
    std::vector<int> moving_;
    // The main soul as shown, with its bonus text and the result of absorbing.
    SoulDescription shown_;
    std::string bonus_, result_;
    eng::Sprite* mainPicture_ = nullptr;
    eng::Label* mainLevelLabel_ = nullptr;
    eng::Sprite* frame_ = nullptr;
    eng::Sprite* note_ = nullptr;
    std::array<eng::Label*, 4> panel_{};
    eng::Label* mainLabel_ = nullptr;
    eng::RefPtr<XBaseEffectUI> effect_;
};
