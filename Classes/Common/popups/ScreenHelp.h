// The help of a screen, which its help button opens: the help popup with the screen's own help number. While
// it is open the screen's buttons rest (InputGate::Window) and the back key closes it; either of its buttons
// closes it too.
#pragma once

#include <functional>

#include "Common/InputGates.h"
#include "Common/popups/XBasePopupHelp.h"

class ScreenHelp : private XBasePopupHelpDelegate {
  public:
    static constexpr int kZ = 100;

    ScreenHelp(eng::Node& screen, InputGates& gates) : screen_(screen), gates_(gates) {}
    virtual ~ScreenHelp();
    ScreenHelp(const ScreenHelp&) = delete;
    ScreenHelp& operator=(const ScreenHelp&) = delete;

    // Opens the help of the number at that z, with what the screen does once it has closed; nothing while one
    // is open.
    void open(int helpNo, std::function<void()> closed = {}, int z = kZ);
    bool isOpen() const { return popup_ != nullptr; }
    XBasePopupHelp* popup() const { return popup_.get(); }
    // The back key: closes the open help as its close button would. False when none is open.
    bool closeByBackKey();

  private:
    void popupHelpCancelClose(XBasePopupHelp* popup) override;

    eng::Node& screen_;
    InputGates& gates_;
    eng::RefPtr<XBasePopupHelp> popup_;
    std::function<void()> closed_;
};
