// The temple (scene 79), the entry to the divine beasts: the beast table by degree, three to a page, each
// beast with the pieces held against those a summon costs, and its summon (5031) once enough are held. The
// first tab lists the summoned beasts, each with a hero slot where the beast is put on a hero through the
// hero picker or taken off (5032). Tapping a summoned beast opens its info screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/widgets/BoundListeners.h"

namespace eng {
class AnimationNode;
class Label;
class Sprite;
}  // namespace eng

class DivineEquipHeroPopup;
class XBasePagerArrows;
class XBaseTutorialUI;

class DivineAnimalDegreeRootLayer : public XBaseLayer, public XBaseScrollLayerDelegate, public XBasePopupDelegate {
  public:
    static constexpr int kCloseTag = 1;
    static constexpr int kHelpTag = 100;
    static constexpr int kFirstTabTag = 4;  // tab d is tag 4 + d
    static constexpr int kTabs = 5;
    // A card's pieces are tagged from the beast number.
    static constexpr int kSummonTag = 100;
    static constexpr int kSummonPressedTag = 200;
    static constexpr int kHeroSlotTag = 300;
    static constexpr int kFaceTag = 400;
    static constexpr int kCrossTag = 500;
    static constexpr int kGlowTag = 600;
    static constexpr int kSummonEffectId = 100;
    static constexpr float kFirstColumnX = 230;
    static constexpr float kColumnStep = 175;
    static constexpr float kCardY = 240;

    static constexpr const char* kRequestSummon = "requestBeastSummon";
    static constexpr const char* kRequestEquip = "requestBeastEquip";

    static eng::RefPtr<eng::Scene> scene(const scenes::DivineAnimalDegree& args);
    DivineAnimalDegreeRootLayer();  // use scene()
    ~DivineAnimalDegreeRootLayer() override;
    bool initLoadData(int degree, int page, int summonPosition);

    void requestDivineBeastSummon(int beastNo);
    void requestDivineBeastEquip(int ownBeastNo, int heroNo);

    // The handlers, as a touch calls them.
    void summonButtonTouched(int tag);
    void leftButtonTouched(int tag);
    void heroSelectButtonTouched(int tag);
    void ownDivineBeastTouched(int tag);

    void endClosePop(eng::Node* layer, const PopupResult& result) override;
    void scrollLayerScrollingStarted(XBaseScrollLayer* sender) override;
    void scrollLayerScrolledToPageNumber(XBaseScrollLayer* sender, unsigned page) override;

    // What the tests look at.
    int degree() const { return degree_; }
    int pageCount() const { return pageCount_; }
    int currentPage() const;
    int cardCount() const { return cardCount_; }
    const std::vector<int32_t>& beastList() const { return beastList_; }
    bool isSummonPlaying() const { return summonPlaying_; }
    DivineEquipHeroPopup* heroPicker() const { return picker_.get(); }
    XBaseScrollLayerClip* pager() const { return pager_.get(); }
    XBasePagerArrows* arrows() const { return arrows_.get(); }
    eng::AnimationNode* summonEffect() const { return summonEffect_.get(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    // A summoned card's hero face and cross, null while no hero carries the beast (or off tab 0).
    eng::Sprite* heroFace(int beastNo) const;
    eng::Sprite* heroCross(int beastNo) const;
    eng::Label* statusLine(int beastNo, int line) const;
    eng::Sprite* badge(int degree) const;

  protected:
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;

  private:
    struct Card {
        int32_t beastNo = 0;
        int page = 0;
        float x = 0;
        eng::Layer* layer = nullptr;
        std::array<eng::Label*, 2> lines{};
        eng::Sprite* glow = nullptr;
        eng::AnimationNode* wave = nullptr;
        eng::Sprite* face = nullptr;
        eng::Sprite* cross = nullptr;
    };

    void buildTabs();
    void buildPages(int startPage);
    eng::RefPtr<eng::Layer> buildPage(int page);
    void buildDegreeCard(eng::Layer& layer, int page, int column, int32_t beastNo);
    void buildSummonedCard(eng::Layer& layer, int page, int column, int32_t beastNo);
    void addCommonCardPieces(eng::Layer& layer, float x, int32_t beastNo, float nameY, float shadowY);
    void refreshFaces();
    void placeFace(Card& card);
    void summonEffectEnded(const std::string& section);
    bool isOnCurrentPage(int32_t beastNo) const;
    bool tutorialWaitsForCall() const;
    void lockScrolling(bool locked);
    bool acceptsTouches() const;
    bool onTouchBegan(const eng::Touch& touch) override;

    int degree_ = 0;
    int startPage_ = 0;
    int summonPosition_ = -1;
    int cardCount_ = 0;
    int pageCount_ = 1;
    std::vector<int32_t> beastList_;
    std::vector<Card> cards_;
    int32_t waitingBeast_ = 0;
    bool summonPlaying_ = false;

    std::vector<eng::RefPtr<eng::Layer>> pages_;
    eng::RefPtr<XBaseScrollLayerClip> pager_;
    eng::RefPtr<XBasePagerArrows> arrows_;
    eng::Label* title_ = nullptr;
    std::array<eng::Sprite*, kTabs> badges_{};
    AnimationEnds summonEnds_;
    eng::RefPtr<eng::AnimationNode> summonEffect_;
    eng::RefPtr<DivineEquipHeroPopup> picker_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
};
