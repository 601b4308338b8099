// The item slot screen (scene 81): one summoned beast with its eight item slots, on the beast screens'
// frame. A slot is opened (5033, the server rolls its attribute), a divine item is put in, swapped or taken
// out (5036), and an opened slot's attribute is rerolled in its popup (5034). The slots beyond the second
// open with the heaven tower's progress.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/widgets/BoundListeners.h"
#include "divinebeast/DivineBeastFrame.h"
#include "divinebeast/DivineSpinner.h"

namespace eng {
class AnimationNode;
class Label;
class Sprite;
}  // namespace eng

class DivineItemSelectPopup;
class DivineThingsChangePopup;
struct xOwnDivineBeastData;

class DivineThingsRootLayer : public DivineBeastFrameLayer {
  public:
    static constexpr int kOpenTag = 7;
    static constexpr int kPutInTag = 8;
    static constexpr int kRerollTag = 9;
    static constexpr int kFactoryTag = 100;
    static constexpr int kTakeOutTag = 101;
    static constexpr int kSlotTagBase = 30;
    static constexpr const char* kRequestSlotOpen = "RequestSlopOpen";
    static constexpr const char* kRequestChange = "RequestThingsChange";
    static constexpr const char* kRequestThingsEquip = "RequestThingsEquip";
    static constexpr const char* DIVINETHINGS_BACK_EFFECT_ANI = "UIAnimation/beast_bottom_effect.sam";
    static constexpr const char* DIVINETHINGS_BACK_EFFECT_PLAY2_TAG = "start";
    static constexpr const char* DIVINETHINGS_EFFECT_ANI = "UIAnimation/dragonstone_effect.sam";
    static constexpr const char* DIVINETHINGS_EFFECT_PLAY2_TAG = "itemmake2";
    // How long a slot's answer waits before it shows, and before a failure locks the screen.
    static constexpr double kAnswerDelay = 0.5;

    static eng::RefPtr<eng::Scene> scene(const scenes::DivineThings& args);
    DivineThingsRootLayer();  // use scene()
    ~DivineThingsRootLayer() override;
    bool initLoadData(int32_t beastNo, int slot);

    // The handlers, as a touch calls them.
    void slotTouched(int tag);
    void slotOpenTouched(int tag);
    void animalEquipTouched(int tag);
    void animalUnEquipTouched(int tag);
    void rerollTouched(int tag);
    void factoryTouched(int tag);

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    // The reroll popup's shortage: the ruby shop, behind a fade.
    void openRubyShop();

    // The colour of a value of an attribute type within the beast's range.
    eng::Color3B getDivineColor(int32_t value, int32_t type) const;
    int32_t getAttributeMin(int32_t type) const;
    int32_t getAttributeMax(int32_t type) const;

    // What the tests look at.
    int selectedSlot() const { return selected_; }
    bool isReady() const { return ready_; }
    bool isSpinnerShown() const { return spinner_.isShown(); }
    bool isEffectPlaying() const { return effectPlaying_; }
    eng::Label* nameLabel() const { return name_; }
    eng::Label* valueLabel() const { return value_; }
    eng::Label* itemLine() const { return itemLine_; }
    eng::Label* countLine() const { return countLine_; }
    eng::Sprite* openMarker(int slot) const { return slots_[static_cast<size_t>(slot)].marker; }
    eng::Sprite* slotIcon(int slot) const { return slots_[static_cast<size_t>(slot)].icon; }
    eng::Sprite* factoryHammer() const { return hammer_; }
    DivineItemSelectPopup* itemPicker() const { return itemPicker_.get(); }
    DivineThingsChangePopup* rerollPopup() const { return reroll_.get(); }

  protected:
    void reopenFor(int32_t beastNo) override;
    bool isScreenBusy() const override;
    bool closeOwnPopupByBackKey() override;

  private:
    struct Slot {
        eng::Sprite* window = nullptr;
        eng::Sprite* icon = nullptr;
        eng::Sprite* marker = nullptr;
    };
    void buildSlots();
    void buildButtons();
    void slotTouchedButtonSetting();
    void setRightText();
    void reopenAt(int slot);
    void itemPicked(const PopupResult& result);
    void rerollClosed();
    void refreshReceiveDataUISetting();
    void refreshReceiveDataAttibuteChangeUISetting();
    void receiveDataFail();
    void effectEnded(const std::string& section);
    xOwnDivineBeastData* beast() const;
    int tier() const;

    int selected_ = 0;
    int32_t answeredType_ = 0;
    int32_t answeredValue_ = 0;
    bool ready_ = true;
    bool effectPlaying_ = false;
    std::array<Slot, 8> slots_{};
    eng::Sprite* selection_ = nullptr;
    eng::Sprite* hammer_ = nullptr;
    eng::Label* name_ = nullptr;
    eng::Label* value_ = nullptr;
    eng::Label* itemLine_ = nullptr;
    eng::Label* countLine_ = nullptr;
    std::array<eng::Label*, 4> buttonLabels_{};
    DivineSpinner spinner_;
    AnimationEnds effectEnds_;
    eng::RefPtr<eng::AnimationNode> effect_;
    ClosedHandler itemPickerEvents_;
    ClosedHandler rerollEvents_;
    eng::RefPtr<DivineItemSelectPopup> itemPicker_;
    eng::RefPtr<DivineThingsChangePopup> reroll_;
};
