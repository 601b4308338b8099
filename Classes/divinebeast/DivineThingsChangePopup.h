// The reroll of one opened item slot's attribute (5034): the attribute before and after with an effect
// between, paid in the beast's spirit-stone price while the player holds it and in its ruby price otherwise
// (behind a question, or the offer of the ruby shop when short). The item slot screen opens it, sends its
// request and hands it the new attribute; the popup closes only through its close action.
#pragma once

#include <cstdint>
#include <string>

#include "Common/widgets/BoundListeners.h"
#include "Common/widgets/ButtonLayer.h"
#include "divinebeast/DivineSpinner.h"

namespace eng {
class AnimationNode;
class Label;
class Sprite;
}  // namespace eng

class DivineThingsRootLayer;
class XBasePopupDelegate;

class DivineThingsChangePopup : public ButtonLayer {
  public:
    static constexpr int kCloseTag = 0;
    static constexpr int kRerollTag = 1;
    // The message tags of the ruby question and the ruby shortage.
    static constexpr int kRubyQuestionTag = 1004;
    static constexpr int kRubyShortageTag = 1005;
    static constexpr const char* kRequestChange = "RequestThingsChange";
    static constexpr const char* DIVINETHINGSCHANGEPOPUP_EFFECT_ANI = "UIAnimation/dragonstone_effect.sam";
    static constexpr const char* DIVINETHINGSCHANGEPOPUP_EFFECT_PLAY2_TAG = "itemmake2";

    static eng::RefPtr<DivineThingsChangePopup> create(XBasePopupDelegate* delegate, DivineThingsRootLayer* screen,
                                                       int32_t beastNo, int slot);
    DivineThingsChangePopup();  // use create
    ~DivineThingsChangePopup() override;

    void mainButtonTouched(int tag);
    // -100 is the back key: an open question or shortage closes first.
    void closeButtonTouched(int tag);
    // The new attribute, already written into the beast record.
    void receiveData(int type, int value);
    void requestApiDivineItemChange(int ruby);

    // What the tests look at.
    int attributeType() const { return type_; }
    bool isReady() const { return ready_; }
    bool isCutInOpen() const { return cutInOpen_; }
    bool isSpinnerShown() const { return spinner_.isShown(); }
    bool showsRubyPrice() const;
    eng::Label* attributeLine() const { return attribute_; }
    eng::Label* rangeLine() const { return range_; }
    eng::Label* stonePrice() const { return stonePrice_; }
    eng::Label* rubyPrice() const { return rubyPrice_; }
    eng::AnimationNode* effect() const { return effect_.get(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }

  protected:
    bool acceptsTouches() const override;

  private:
    bool initLoadData(XBasePopupDelegate* delegate, DivineThingsRootLayer* screen, int32_t beastNo, int slot);
    void setRubyStone();
    void showAttribute();
    void effectEnded(const std::string& section);

    XBasePopupDelegate* delegate_ = nullptr;
    DivineThingsRootLayer* screen_ = nullptr;
    int32_t beastNo_ = 0;
    int slot_ = 0;
    int type_ = 0;
    bool ready_ = true;
    bool leaving_ = false;
    bool cutInOpen_ = false;
    bool effectPlaying_ = false;
    bool closed_ = false;
    eng::Sprite* icon_ = nullptr;
    eng::Label* attribute_ = nullptr;
    eng::Label* range_ = nullptr;
    eng::Node* stoneBox_ = nullptr;
    eng::Node* rubyBox_ = nullptr;
    eng::Label* stonePrice_ = nullptr;
    eng::Label* rubyPrice_ = nullptr;
    DivineSpinner spinner_;
    AnimationEnds effectEnds_;
    eng::RefPtr<eng::AnimationNode> effect_;
};
