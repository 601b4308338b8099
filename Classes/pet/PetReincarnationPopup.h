// The reincarnation popup over the upbringing scene: it rerolls the properties of a stimulated pet for ruby
// (5030). A hold toggle, remembered on the device, chooses between rerolling the whole set and keeping the
// property types; the server rolls the new state and the popup shows it behind an awakening effect. The
// popup is a plain layer with its own answer ladder (the common form) and its own messages.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Common/AnswerLadder.h"
#include "Common/InputGates.h"
#include "Common/Messages.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/widgets/ButtonLayer.h"
#include "Common/widgets/TickBox.h"
#include "engine/animation/AnimationNode.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class PetStimulantEffectLayer;
class PetStimulantRangeLayer;
class XBaseHttpClientFile;
class XBaseProgressCircleLayer;
class XBaseTakeIconLabelLayer;
struct HttpResponsePacket;

class PetReincarnationPopup : public ButtonLayer, public eng::AnimationListener, public AnswerHost {
  public:
    static constexpr int kCloseTag = 0;
    static constexpr int kReincarnationTag = 1;
    static constexpr int kHoldTag = 2;
    static constexpr int kAwakeningId = 0;
    static constexpr int kGlowId = 6;
    static constexpr int kTouchPriority = -1;
    static constexpr int kProperties = 3;
    static constexpr const char* kRequestTag = "requestPetReincation";
    // The device setting that remembers the hold toggle (0 or 1).
    static constexpr const char* kHoldSetting = "nPetPropLockChk";

    // The caller adds the popup; `delegate` hears when it has closed.
    static eng::RefPtr<PetReincarnationPopup> create(XBasePopupDelegate* delegate, int ownPetNo);
    PetReincarnationPopup();  // use create
    ~PetReincarnationPopup() override;

    void closeButtonTouched(int tag);
    void reincarnationButtonTouched(int tag);
    void propLockButtonTouched(int tag);
    // The back key: closes an open message and answers false; otherwise whether the popup may close.
    bool backKeyCallback();
    bool isPropLock() const;
    void refreshHoldState();
    void refreshPetProperty();
    void startChangeAnimation();
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response);
    void OnAnimSectionEnd(int id, const std::string& section) override;

    Messages& messages() override { return messages_; }
    bool showsMessages() const override { return isRunning() && !leaving_; }

    // The touch gate: closed while a message is open, an answer is awaited, the spend or awakening effect
    // runs, or the popup is leaving.
    bool IsTouchEnable() const { return gates_.allOpen(); }

    // What the tests look at.
    int ownPetNo() const { return ownPetNo_; }
    bool isWaiting() const { return waiting_; }
    bool isChangeAnimationRunning() const { return changeRunning_; }
    eng::Label* priceLabel() const { return price_; }
    eng::Label* holdLabel() const { return holdText_; }
    eng::Sprite* lockMark(int k) const { return slots_[static_cast<size_t>(k)].lock; }
    eng::Label* propertyName(int k) const { return slots_[static_cast<size_t>(k)].name; }
    eng::Label* propertyValue(int k) const { return slots_[static_cast<size_t>(k)].value; }
    PetStimulantEffectLayer* effectPanel() const { return effectPanel_.get(); }
    PetStimulantRangeLayer* rangePanel() const { return rangePanel_.get(); }
    AnswerLadder& answers() { return answers_; }

  protected:
    bool acceptsTouches() const override { return IsTouchEnable(); }

  private:
    struct Slot {
        eng::Vec2 at;
        eng::Sprite* icon = nullptr;
        eng::Label* name = nullptr;
        eng::Label* value = nullptr;
        eng::Sprite* lock = nullptr;
    };

    bool init(XBasePopupDelegate* delegate, int ownPetNo);
    void initPropLockButtonSprite();
    void initPrice();
    void initPetProperty();
    void reincarnationConfirmed(bool hold);
    void requestPetReincation(int32_t ownPetNo, int32_t ruby, int32_t fp);
    void applyAnswer(const HttpResponsePacket& answer);
    void visibleProgress();
    void progressAniEnd();

    XBasePopupDelegate* delegate_ = nullptr;
    int ownPetNo_ = 0;
    bool waiting_ = false;
    bool busyShown_ = false;
    bool changeRunning_ = false;
    bool leaving_ = false;
    Messages messages_;
    const TickBox hold_{buttons_, kHoldTag, kHoldSetting};
    InputGates gates_;
    AnswerLadder answers_;

    eng::Label* holdText_ = nullptr;
    eng::Label* price_ = nullptr;
    eng::Sprite* picture_ = nullptr;
    eng::RefPtr<eng::AnimationNode> glow_;
    eng::RefPtr<eng::AnimationNode> awakening_;
    std::array<Slot, kProperties> slots_{};
    eng::RefPtr<XBaseTakeIconLabelLayer> spend_;
    eng::RefPtr<XBaseProgressCircleLayer> progress_;
    eng::RefPtr<PetStimulantRangeLayer> rangePanel_;
    eng::RefPtr<PetStimulantEffectLayer> effectPanel_;
};
