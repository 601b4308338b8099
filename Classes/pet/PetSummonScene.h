// The pet summon scene (scene 57): four egg slots, two eggs bought with an owned egg or its price and two
// eggs of hatch stones. A touched egg asks first, checks the free pet slots and the payment, takes the
// payment at once and asks the server to hatch. The new pet joins the list, the hatch animation plays, and the
// scene shows the pet with its picture and stats until the player goes on to a fresh summon scene.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Common/XBaseLayer.h"
#include "Common/scenes/PetArgs.h"
#include "engine/animation/AnimationNode.h"
#include "pet/PetEggInfoLayer.h"
#include "pet/PetInfoSpriteLayer.h"
#include "pet/PetTopButtonLayer.h"

class PetInfoLayer;
class PetDetail;
class PetInfoPopup;
struct xOwnPet;

class PetSummonScene : public XBaseLayer,
                       public PetEggInfoLayerDelegate,
                       public eng::AnimationListener,
                       public PetInfoSpriteLayerDelegate,
                       public petTopButtonTouchedDelegate {
  public:
    static constexpr int kCloseTag = 0;
    static constexpr int kHelpTag = 1;
    static constexpr int kSuccessTag = 7;
    static constexpr int kBirthAnimationId = 1;
    static constexpr const char* kRequestSummon = "RequestPetSummon";

    static eng::RefPtr<eng::Scene> scene(const scenes::PetSummon& args = {});
    PetSummonScene();  // use scene()
    ~PetSummonScene() override;
    bool init();

    // Delegates.
    void petEggTouched(eng::Node* layer, int kind) override;
    void petTouched(eng::Node* layer, int ownPetNo) override;
    void petTopButtonTouched(eng::Node* bar, int tab) override;
    void OnAnimSectionEnd(int id, const std::string& section) override;
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

    // Touches, tabs and the back key do nothing while a hatch is out, animating or shown in detail, while
    // the help is open or the scene is leaving.
    void setPetEggTouchState(bool locked);
    void refreshInfo();
    // A hatched pet joins the list, the eggs go and the hatch animation starts; its end shows the pet.
    void startHatchAnimation(const xOwnPet& hatched);

    // What the tests look at.
    PetEggInfoLayer* egg(int kind) const { return eggs_[static_cast<size_t>(kind)].get(); }
    bool isDeciding() const { return deciding_; }
    bool isAnimating() const { return gates_.isClosed(InputGate::Effect); }
    int hatchedPetNo() const { return hatchedPetNo_; }
    eng::AnimationNode* birthAnimation() const { return birth_.get(); }
    PetInfoSpriteLayer* pictureLayer() const { return picture_.get(); }
    PetInfoLayer* statsLayer() const { return stats_.get(); }
    PetInfoPopup* detailPopup() const;
    PetTopButtonLayer* tabBar() const { return tabBar_.get(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }

  protected:
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;

  private:
    // The question before a hatch, or none when the egg cannot be paid (the attempt then says why).
    std::string confirmationText(int kind) const;
    void requestSummonPet();
    void requestHatchPet(int htype, int ctype, int64_t gold, int64_t dia, int64_t ruby);
    void onViewPopup(const std::string& message, const std::string& buttonLabel, Messages::Continuation then);
    void refused(const std::string& message);
    void applySummonAnswer(const HttpResponsePacket& answer);
    void initResultSuccess();
    void successButtonTouched(int tag);

    std::array<eng::RefPtr<PetEggInfoLayer>, 4> eggs_;
    int kind_ = 0;
    bool deciding_ = false;
    int hatchedPetNo_ = 0;
    eng::RefPtr<eng::AnimationNode> birth_;
    eng::RefPtr<PetTopButtonLayer> tabBar_;
    eng::RefPtr<PetInfoSpriteLayer> picture_;
    eng::RefPtr<PetInfoLayer> stats_;
    std::unique_ptr<PetDetail> detail_;
};
