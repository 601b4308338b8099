// The windows of a ruin that someone holds: the occupation of an own ruin (an enemy occupies it; the player
// may retake it or, once it may be explored again, explore it all the same), the guardian of an own ruin (a
// guild mate shields it), and a guild mate's ruin that an enemy occupies (the player may help). One mechanism
// with three descriptions: the page shows the player who holds the ruin and a button on that player (the
// information icon, or the hero frame that the icon marks, as the realm says); an own ruin's page counts down to the
// end of the hold. The owner hears popupButton1Touched and popupButton2Touched for the choices, userInfoButtonTouched
// for the player shown, and popupCloseButtonTouched when the count-down ends (also on coming back from the background
// after it ended). An own ruin is looked up again in the player's list at every use, so a list the server refreshed
// meanwhile counts; a guild mate's is the record the owner hands over.
#pragma once

#include <cstdint>
#include <optional>

#include "Common/popups/PopupButtonPage.h"
#include "Common/popups/PopupWindowPage.h"
#include "Common/widgets/BoundListeners.h"
#include "data/state/OwnRecords.h"
#include "ruins/RuinRealm.h"

class RuinStatePopup : public PopupWindowPage {
  public:
    enum class Kind { Occupation, Guardian, Help };

    RuinStatePopup(Kind kind, const ruins::RuinRealm& realm, eng::Node& parent, XBasePopupWindowDelegate* owner);
    ~RuinStatePopup() override;

    // Opens the window for the player's own ruin of that number.
    void open(int ruinNo);
    // Opens the window for another player's ruin.
    void open(const xOpendRuinsData& ruin);
    // The owner calls it when the application comes back to the foreground while the window is open.
    void onEnterForeground();
    // Closes the window as its close button does.
    void closePop();

    int ruinNo() const { return ruinNo_; }
    XBaseTimeLabel* countDown() const { return countDown_.get(); }
    // The button that shows the player: the information icon or the hero frame.
    ButtonSet::Button* infoButton() const;

    struct Description;

  private:
    static constexpr int kInfoTag = 0;

    const Description& description() const;
    const xOpendRuinsData* ruin() const;
    bool beforeExploreAgain() const;
    eng::RefPtr<PopupButtonPage> createPage();
    void restartCountDown(const xOpendRuinsData& ruin);
    void infoButtonTouched(int tag);
    void endTimeup();

    void popupClosePop(XBasePopupWindow* window, const PopupResult& result) override;
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;

    void openWindowOnPage();

    Kind kind_;
    const ruins::RuinRealm& realm_;
    int ruinNo_ = -1;
    std::optional<xOpendRuinsData> handed_;  // another player's ruin, as the owner handed it
    eng::RefPtr<PopupButtonPage> page_;
    eng::RefPtr<XBaseTimeLabel> countDown_;
    TimeUpHandler timeUp_{[this] { endTimeup(); }};
};

class RuinOccupyPopup : public RuinStatePopup {
  public:
    RuinOccupyPopup(const ruins::RuinRealm& realm, eng::Node& parent, XBasePopupWindowDelegate* owner)
        : RuinStatePopup(Kind::Occupation, realm, parent, owner) {}
    void createPopRuinOccupyPopup(int ruinNo) { open(ruinNo); }
};

class RuinHelpPopup : public RuinStatePopup {
  public:
    RuinHelpPopup(const ruins::RuinRealm& realm, eng::Node& parent, XBasePopupWindowDelegate* owner)
        : RuinStatePopup(Kind::Help, realm, parent, owner) {}
    void createPopRuinHelpPopup(const xOpendRuinsData& ruin) { open(ruin); }
};

class RuinGuardianPopup : public RuinStatePopup {
  public:
    RuinGuardianPopup(const ruins::RuinRealm& realm, eng::Node& parent, XBasePopupWindowDelegate* owner)
        : RuinStatePopup(Kind::Guardian, realm, parent, owner) {}
    void createPopRuinGuardianPopup(int ruinNo) { open(ruinNo); }
};
