// The remodel popup over the shipyard: the airship's next look, the bonuses of the next remodel level, and the
// four materials it takes with what the player owns of them. The popup sends nothing: its main button reports
// the ruby price of the missing materials to the shipyard, which asks, pays, remodels and animates.
//
// It reports its close through its XBasePopupDelegate: code kRemodelChosen with the price as the count when
// the main button closed it, code 0 when the close button or the back key did.
#pragma once

#include "Common/popups/PopupResult.h"
#include "Common/widgets/ButtonLayer.h"
#include "airships/AirshipPanel.h"
#include "data/rules/Materials.h"

class XBasePopupDelegate;
class XBaseTutorialUI;

class RemodelRootLayer : public ButtonLayer {
  public:
    static constexpr int kCloseTag = 0;
    static constexpr int kMainTag = 1;
    static constexpr int kRemodelChosen = 1;
    static constexpr int kTouchPriority = 0;
    // The remodel popup's tutorial runs under a screen number of its own.
    static constexpr int kTutorialScreen = 45;

    static eng::RefPtr<RemodelRootLayer> create(XBasePopupDelegate* owner);
    explicit RemodelRootLayer(XBasePopupDelegate* owner);
    ~RemodelRootLayer() override;

    // The close button, and the owner's back key with tag -100.
    void closeButtonTouched(int tag);
    void mainButtonTouched(int tag);

    int rubyPrice() const { return materials_.rubyPrice; }
    const rules::MaterialView& materials() const { return materials_; }
    const airships::AirshipPanel& panel() const { return panel_; }
    eng::Label* bonusLabel() const { return bonuses_; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }

  private:
    bool init();
    void initRightInfo();
    void close(const PopupResult& result);

    XBasePopupDelegate* owner_;
    int nextLevel_ = 1;
    rules::MaterialView materials_;
    airships::AirshipPanel panel_;
    eng::Label* bonuses_ = nullptr;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    bool closed_ = false;
};
