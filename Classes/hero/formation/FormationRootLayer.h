// The party formation (scene 10): the nine grid places, the reserve of eight and the hidden-weapon slot.
// The player touches a hero and then where it goes; two heroes swap when the place is taken. Every move
// is written into the heroes' positions at once; the server hears the whole formation (5005) when the
// player leaves by the close button, the back key or the status frame. A reserve hero can be dismissed for
// good (5004), the pub is a shortcut while places are free and the reserve is empty, and the hidden-weapon
// slot is opened for gold through its purchase window (5009, waited for).
#pragma once

#include <array>
#include <memory>

#include "Common/XBaseLayer.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "data/rules/Formation.h"

class HiddenWeaponOpenPopup;
class XBaseTutorialUI;

namespace scenes {
struct Formation;
}

class FormationRootLayer : public XBaseLayer, public XBaseCharacterInfoTouchedDelegate {
  public:
    static constexpr int kHelpTag = 0;
    static constexpr int kCloseTag = 1;
    static constexpr int kReserveTagBase = 3;  // 3 to 10
    static constexpr int kGridTagBase = 11;    // 11 to 19
    static constexpr int kFireTag = 21;
    static constexpr int kPubTag = 22;
    static constexpr int kHiddenSlotTag = 23;
    static constexpr char kOpenSlotTag[] = "requestHiddenWeaponSlotOpen";

    enum class Pick { None, Reserve, Grid, Hidden };

    static eng::RefPtr<eng::Scene> scene(const scenes::Formation& args);
    FormationRootLayer();
    ~FormationRootLayer() override;

    // The places' handlers, as a touch calls them.
    void nonDisposeCharacterButtonTouched(int place);
    void disposeCharacterButtonTouched(int place);
    void hiddenWeaponChracterButtonTouched();
    void heroFireButtonTouched();
    void heroHireButtonTouched();

    void closeButtonTouched(int tag) override;
    void characterInfoTouched(eng::Node* frame, int tag) override;
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onEnterForeground() override;
    // Touches are taken: no request, window, message, help, animation or scene change in the way.
    bool isSceneMoveEnable() const;

    const rules::FormationBoard& board() const { return board_; }
    Pick pick() const { return pick_; }
    int32_t pickedHero() const { return picked_; }
    int32_t allowedCount() const { return allowed_; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    bool isTargetShown(int tag) const;
    bool isPickedShown(int tag) const;
    eng::Label* countLabel() const { return countLabel_; }
    eng::Label* nextPlaceLabel() const { return nextLabel_; }
    eng::Sprite* hiddenLock() const { return hiddenLock_; }
    eng::Sprite* heroPicture(int tag) const;
    HiddenWeaponOpenPopup* purchase() const { return purchase_.get(); }
    bool isOpeningSlot() const { return gates_.isClosed(InputGate::Effect); }
    XBaseCharacterInfo* statusFrame() const { return statusFrame_.get(); }

  private:
    // A place of the screen: its marker halves (target and picked) and the hero's picture.
    struct PlaceNodes {
        eng::Sprite* target = nullptr;
        eng::Sprite* picked = nullptr;
        eng::RefPtr<eng::Sprite> picture;
    };

    bool init();
    void buildLayout();
    void buildPlaces();
    void buildHiddenSlot();
    void buildTutorial();

    // Drawing: the pictures of every place (those that changed since `before` fade in), the count, the
    // hidden slot and the pub shortcut.
    void drawHeroes(const rules::FormationBoard& before);
    void drawPicture(PlaceNodes& place, int32_t heroNo, eng::Vec2 at, bool fadeIn, eng::Vec2 anchor);
    void refreshCount();
    void refreshHiddenSlot();
    void refreshPub();
    // Hides the markers, draws again, writes the positions and refreshes the labels; the pick ends.
    void refresh(const rules::FormationBoard& before);
    void hideMarkers();
    void setTarget(PlaceNodes& place, bool shown);
    void showFireButton(bool shown);

    void pickReserve(int place);
    void pickGrid(int place);
    void pickHidden();
    bool mainHeroAt(int gridPlace) const;

    // Leaving: the positions written and the whole formation sent.
    void saveFormation();
    void openPurchase();
    void purchaseClosed(bool confirmed);
    void requestHiddenWeaponSlotOpen();
    void startHiddenWeaponSlotOpenAnimation(eng::Sprite* sprite, float delay);
    void dismissConfirmed();

    rules::FormationBoard board_;
    int32_t mainHero_ = 0;
    int32_t allowed_ = 0;
    Pick pick_ = Pick::None;
    int32_t picked_ = 0;
    int pickedPlace_ = -1;

    std::array<PlaceNodes, rules::kReservePlaces> reserve_{};
    std::array<PlaceNodes, rules::kGridPlaces> grid_{};
    PlaceNodes hidden_{};
    eng::Sprite* hiddenFrame_ = nullptr;
    eng::Sprite* hiddenLock_ = nullptr;
    eng::Label* hiddenTitle_ = nullptr;
    eng::Sprite* hiddenBadge_ = nullptr;
    eng::Label* hiddenLevel_ = nullptr;
    eng::Sprite* lights_[2] = {nullptr, nullptr};
    eng::Label* countLabel_ = nullptr;
    eng::Label* nextLabel_ = nullptr;
    eng::Label* pubHint_ = nullptr;
    eng::Label* pubLabel_ = nullptr;
    eng::Label* fireLabel_ = nullptr;
    eng::RefPtr<XBaseCharacterInfo> statusFrame_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    std::unique_ptr<HiddenWeaponOpenPopup> purchase_;
};
