// The pet material scenes: strengthening (scene 56), synthesis (55) and the stimulant (95). Each spends one
// owned pet, the material, on another, the main pet: the player picks both from a paged strip that slides up
// from the bottom, starts the action, watches the cut animation while the server decides, and sees the
// outcome in a result window whose button builds the scene again. The three are one screen; a
// PetMaterialKind holds everything in which they differ, and the rules (data/rules/PetMaterials.h) hold
// which pets each offers and what an outcome changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/scenes/PetArgs.h"
#include "data/rules/PetMaterials.h"
#include "engine/animation/AnimationNode.h"
#include "pet/PetCutAnimation.h"
#include "pet/PetInfoSpriteLayer.h"
#include "pet/PetTopButtonLayer.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class HeroNetwork;
class PetDetail;
class PetInfoPopup;
class PetInfoLayer;
class PetStimulantEffectLayer;
class PetStimulantRangeLayer;
class XBaseProgressCircleLayer;
class XBaseTutorialUI;

// Everything in which the three material scenes differ.
struct PetMaterialKind {
    Scene scene;
    rules::PetMaterialAction action;
    const char* requestTag;
    std::string (HeroNetwork::*request)(int32_t mainOwnPetNo, int32_t materialOwnPetNo);
    bool tutorial;           // a tutorial overlay, and the close button's "CLOSE_BUTTON" event
    const char* bagFullKey;  // the bag check before the request and its message; null for none
    const char* noMainKey;   // the message when no pet can be the main pet
    const char* nest;
    const char* titleKey;
    eng::Vec2 titleAt;
    const char* actionKey;
    const char* cancelKey;
    int pictureMode;               // of the pet pictures (PetInfoSpriteLayer::Mode)
    bool spendsMaterialAtStart;    // the material leaves the player's pets as the action starts
    const char* successKey;        // the success window's text at (640, 220)
    const char* secondSuccessKey;  // and a second one at (640, 280); null for none
    eng::Vec2 successButtonAt;
    const char* goldKey;   // failure texts: with bonus gold (one integer) …
    const char* itemKey;   // … with a bonus item (its name and count) …
    const char* plainKey;  // … and with neither
    bool detailBlocksTouches;
    bool stimulantPanels;  // the range and effect panels, and the level cap on picking the main pet
};

namespace petmaterial {
const PetMaterialKind& strengthen();
const PetMaterialKind& synthesis();
const PetMaterialKind& stimulant();
}  // namespace petmaterial

class PetMaterialRootLayer : public XBaseLayer,
                             public eng::AnimationListener,
                             public XBaseScrollLayerDelegate,
                             public PetInfoSpriteLayerDelegate,
                             public petTopButtonTouchedDelegate {
  public:
    // The fixed buttons; a list cell's tag is its own-pet number.
    static constexpr int kCloseTag = 0;
    static constexpr int kHelpTag = 1;
    static constexpr int kLeftArrowTag = 8;
    static constexpr int kRightArrowTag = 9;
    static constexpr int kSummonTag = 10;
    static constexpr int kMainSelectTag = 11;
    static constexpr int kMaterialSelectTag = 12;
    static constexpr int kActionTag = 13;
    static constexpr int kCancelTag = 14;
    static constexpr int kSuccessTag = 15;
    static constexpr int kFailTag = 16;
    static constexpr int kResultAnimationId = 0;
    static constexpr int kPetsPerPage = 8;

    explicit PetMaterialRootLayer(const PetMaterialKind& kind);  // use the scenes' scene()
    ~PetMaterialRootLayer() override;
    bool initLoadData(int ownPetNo);

    // The handlers, as a touch calls them.
    void leftEggButtonTouched(int tag);
    void rightEggButtonTouched(int tag);
    void petButtonTouched(int ownPetNo);
    void leftArrowButtonTouched(int tag);
    void rightArrowButtonTouched(int tag);
    void actionButtonTouched(int tag);
    void cancelButtonTouched(int tag);
    void successButtonTouched(int tag);
    void failButtonTouched(int tag);
    void petSummonButtonTouched(int tag);

    // Delegates.
    void petTouched(eng::Node* layer, int ownPetNo) override;
    void petTopButtonTouched(eng::Node* bar, int tab) override;
    void scrollLayerScrollingStarted(XBaseScrollLayer* sender) override;
    void scrollLayerScrolledToPageNumber(XBaseScrollLayer* sender, unsigned page) override;
    void OnAnimSectionEnd(int id, const std::string& section) override;
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

    // Touches, tabs and leaving are refused while a message, the help, a request, an animation or the busy
    // indicator is up (and the detail popup, where the kind says so).
    bool isSceneMoveEnable() const { return IsTouchEnable(); }

    // What the tests look at.
    const PetMaterialKind& kind() const { return kind_; }
    int32_t mainPet() const { return main_; }
    int32_t materialPet() const { return material_; }
    const std::vector<int32_t>& petList() const { return list_; }
    bool isListOpen() const { return listOpen_; }
    rules::PetPick listPick() const { return pick_; }
    int pageCount() const { return pageCount_; }
    int currentPage() const;
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    bool isWaiting() const { return waiting_; }
    bool isAnimating() const { return animating_; }
    bool hasAnswerArrived() const { return cut_.hasAnswerArrived(); }
    bool showsResult() const { return resultShown_; }
    const rules::PetMaterialOutcome& outcome() const { return outcome_; }
    eng::AnimationNode* resultAnimation() const { return cut_.node(); }
    eng::Label* resultText() const { return resultText_; }
    PetInfoSpriteLayer* mainPicture() const { return mainPicture_.get(); }
    PetInfoSpriteLayer* materialPicture() const { return materialPicture_.get(); }
    PetInfoSpriteLayer* resultPicture() const { return resultPicture_.get(); }
    PetInfoLayer* resultStats() const { return resultStats_.get(); }
    PetStimulantRangeLayer* rangePanel() const { return range_.get(); }
    PetStimulantEffectLayer* effectPanel() const { return effect_.get(); }
    PetTopButtonLayer* tabBar() const { return tabBar_.get(); }
    eng::Sprite* strip() const { return strip_; }
    PetInfoPopup* detailPopup() const;
    bool isDetailOpen() const;

  protected:
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;

  private:
    // Building.
    void initBgSprite();
    void initSelectionSet();
    void initCenterPetSummon();
    void initPageScrollBg();
    void initArrowButtonSprite();
    void refreshStrengthenButton();
    void showActionButtons(bool shown);
    void showMark(int selectTag, bool shown);
    // Choosing.
    void setSelectLeftPet(int ownPetNo);
    void pickMaterial(int ownPetNo);
    void openList(rules::PetPick pick);
    void refreshOwnPetList(rules::PetPick pick);
    void initScrollLayerClip(int page);
    eng::RefPtr<eng::Layer> setPetListLayer(int page);
    void refreshArrowButton();
    void setScrollLayerMoveDown();
    void startScrollLayerMoveUp();
    void startScrollLayerMoveDown();
    void moveList(float designDy);
    // The action.
    void startAction();
    void requestAction();
    void visibleProgress();
    void progressAniEnd();
    void applyAnswer(const HttpResponsePacket& answer);
    void initResultSuccess();
    void initResultFail();
    void rebuild(int ownPetNo);
    void onViewPopup(const std::string& message);

    const PetMaterialKind& kind_;
    int32_t main_ = 0;
    int32_t material_ = 0;
    std::vector<int32_t> list_;
    rules::PetPick pick_ = rules::PetPick::Main;
    bool listOpen_ = false;
    int pageCount_ = 1;
    int shownPage_ = 0;
    std::vector<int> cellTags_;
    std::vector<eng::RefPtr<eng::Layer>> pageLayers_;
    eng::RefPtr<XBaseScrollLayerClip> pager_;

    // The request and its outcome.
    bool requestActive_ = false;
    bool waiting_ = false;
    int32_t sentMain_ = 0;
    int32_t sentMaterial_ = 0;
    rules::PetMaterialOutcome outcome_;
    // Screen flags.
    bool animating_ = false;
    bool busyShown_ = false;
    bool resultShown_ = false;
    std::unique_ptr<PetDetail> detail_;

    eng::RefPtr<PetTopButtonLayer> tabBar_;
    eng::RefPtr<XBaseProgressCircleLayer> progress_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    pet::PetCutAnimation cut_;
    eng::RefPtr<PetInfoSpriteLayer> mainPicture_;
    eng::RefPtr<PetInfoSpriteLayer> materialPicture_;
    eng::RefPtr<PetInfoSpriteLayer> resultPicture_;
    eng::RefPtr<PetInfoLayer> resultStats_;
    eng::RefPtr<PetStimulantRangeLayer> range_;
    eng::RefPtr<PetStimulantEffectLayer> effect_;
    eng::Sprite* plus_ = nullptr;
    eng::Sprite* strip_ = nullptr;
    eng::Label* title_ = nullptr;
    eng::Label* resultText_ = nullptr;
    std::vector<eng::Node*> nests_;
    eng::Label* mainSelectLabel_ = nullptr;
    eng::Label* materialSelectLabel_ = nullptr;
    eng::Label* actionLabel_ = nullptr;
    eng::Label* cancelLabel_ = nullptr;
};

// The three scenes, each the frame with its kind.
class PetStrengthenRootLayer final : public PetMaterialRootLayer {
  public:
    static eng::RefPtr<eng::Scene> scene(int ownPetNo);
    PetStrengthenRootLayer() : PetMaterialRootLayer(petmaterial::strengthen()) {}
};

class PetSynthesisRootLayer final : public PetMaterialRootLayer {
  public:
    static eng::RefPtr<eng::Scene> scene(int ownPetNo);
    PetSynthesisRootLayer() : PetMaterialRootLayer(petmaterial::synthesis()) {}
};

class PetStimulantRootLayer final : public PetMaterialRootLayer {
  public:
    static eng::RefPtr<eng::Scene> scene(int ownPetNo);
    PetStimulantRootLayer() : PetMaterialRootLayer(petmaterial::stimulant()) {}
};
