// The strengthen screen (scene 82): one summoned beast raised by one strengthen level for spirit stones
// (5035), with the cost and the stones held, what the next level adds, and the beast's accrued attributes
// at its level in a detail panel that takes the picture's place. It stands on the beast screens' frame.
#pragma once

#include <array>
#include <string>

#include "Common/scenes/HeavenArgs.h"
#include "Common/widgets/BoundListeners.h"
#include "divinebeast/DivineBeastFrame.h"

class DivineAnimalStrengthenRootLayer : public DivineBeastFrameLayer {
  public:
    static constexpr int kStrengthenTag = 23;
    static constexpr int kDetailTag = 600;
    static constexpr const char* DIVINEANIMALSTRENGTHEN_REQUEST_STRENGTH = "RequestBeastStrength";
    static constexpr const char* DIVINEANIMALSTRENGTHEN_REQUEST_DIVINEANIMAL_ANIMAL_EQUIP = "RequestBeastEquip";
    static constexpr const char* DIVINEANIMALSTRENGTHEN_EFFECT = "UIAnimation/awakening_effect.sam";
    static constexpr const char* DIVINEANIMALSTRENGTHEN_EFFECT_PLAY_TAG = "awakening_effect";
    static constexpr const char* DIVINEANIMALSTRENGTHEN_BACK_EFFECT_ANI = "UIAnimation/beast_bottom_effect.sam";
    static constexpr const char* DIVINEANIMALSTRENGTHEN_BACK_EFFECT_PLAY2_TAG = "start";

    static eng::RefPtr<eng::Scene> scene(const scenes::DivineAnimalStrengthen& args);
    DivineAnimalStrengthenRootLayer();  // use scene()
    bool initLoadData(int32_t beastNo);

    void requestApiStrengthen(int newLevel);
    void strengthButtonTouched(int tag);
    void infoButtonTouched(int tag);

    // What the tests look at.
    eng::Label* costLine() const { return cost_; }
    eng::Label* holdingsLine() const { return holdings_; }
    eng::Label* messageLine() const { return message_; }
    eng::Label* increaseLine(int line) const { return increases_[static_cast<size_t>(line)]; }
    eng::Label* detailValue(int line) const { return values_[static_cast<size_t>(line)]; }
    bool isDetailShown() const;
    bool isEffectPlaying() const { return effectPlaying_; }

  protected:
    void reopenFor(int32_t beastNo) override;
    bool isScreenBusy() const override { return effectPlaying_; }

  private:
    void buildRightPanel();
    void buildDetailPanel();
    void showDetail(bool shown);
    void effectEnded(const std::string& section);

    eng::Label* cost_ = nullptr;
    eng::Label* holdings_ = nullptr;
    eng::Label* message_ = nullptr;
    eng::Label* buttonLabel_ = nullptr;
    std::array<eng::Label*, 4> increases_{};
    std::array<eng::Label*, 15> names_{};
    std::array<eng::Label*, 15> values_{};
    AnimationEnds effectEnds_;
    eng::RefPtr<eng::AnimationNode> effect_;
    bool effectPlaying_ = false;
};
