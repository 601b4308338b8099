// The windows of an own ruin that someone holds: the occupation (an enemy occupies it; the player may retake
// it or, once it may be explored again, explore it all the same) and the guardian (a guild mate shields it).
// One mechanism with two descriptions: the page shows the player who holds the ruin with a count-down to the
// end of the hold, and an information button on that player. The owner hears popupButton1Touched and
// popupButton2Touched for the choices, userInfoButtonTouched for the player shown, and popupCloseButtonTouched
// when the count-down ends (also on coming back from the background after it ended). The ruin is looked up
// again in the player's list at every use, so a list the server refreshed meanwhile counts.
#pragma once

#include <cstdint>

#include "Common/popups/PopupButtonPage.h"
#include "Common/popups/PopupWindowPage.h"
#include "Common/widgets/BoundListeners.h"

struct xOpendRuinsData;

class RuinStatePopup : public PopupWindowPage {
  public:
    enum class Kind { Occupation, Guardian };

    RuinStatePopup(Kind kind, eng::Node& parent, XBasePopupWindowDelegate* owner);
    ~RuinStatePopup() override;

    // Opens the window for the player's own ruin of that number.
    void open(int ruinNo);
    // The owner calls it when the application comes back to the foreground while the window is open.
    void onEnterForeground();
    // Closes the window as its close button does.
    void closePop();

    int ruinNo() const { return ruinNo_; }
    XBaseTimeLabel* countDown() const { return countDown_.get(); }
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

    Kind kind_;
    int ruinNo_ = -1;
    eng::RefPtr<PopupButtonPage> page_;
    eng::RefPtr<XBaseTimeLabel> countDown_;
    TimeUpHandler timeUp_{[this] { endTimeup(); }};
};

class RuinOccupyPopup : public RuinStatePopup {
  public:
    RuinOccupyPopup(eng::Node& parent, XBasePopupWindowDelegate* owner)
        : RuinStatePopup(Kind::Occupation, parent, owner) {}
    void createPopRuinOccupyPopup(int ruinNo) { open(ruinNo); }
};

class RuinGuardianPopup : public RuinStatePopup {
  public:
    RuinGuardianPopup(eng::Node& parent, XBasePopupWindowDelegate* owner)
        : RuinStatePopup(Kind::Guardian, parent, owner) {}
    void createPopRuinGuardianPopup(int ruinNo) { open(ruinNo); }
};
