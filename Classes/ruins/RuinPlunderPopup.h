// The window of a plunder target's ruin: its picture and level, whether an enemy occupies it, and the choice of
// the bonus attack or a plain one, which the owner hears as popupButton1Touched and popupButton2Touched. The
// occupation plays over the picture while the ruin is occupied.
#pragma once

#include <optional>

#include "Common/popups/PopupButtonPage.h"
#include "Common/popups/PopupWindowPage.h"
#include "data/state/OwnRecords.h"
#include "engine/animation/AnimationNode.h"
#include "ruins/RuinRealm.h"

class RuinPlunderPopup : public PopupWindowPage, private eng::AnimationListener {
  public:
    RuinPlunderPopup(const ruins::RuinRealm& realm, eng::Node& parent, XBasePopupWindowDelegate* owner)
        : PopupWindowPage(parent, owner), realm_(realm) {}
    ~RuinPlunderPopup() override;

    void createPopRuinPlunderPopup(const xOpendRuinsData& ruin);
    // Closes the window as its close button does.
    void closePop();

    const std::optional<xOpendRuinsData>& ruin() const { return ruin_; }
    eng::AnimationNode* occupation() const { return occupation_.get(); }

  private:
    eng::RefPtr<PopupButtonPage> createPage();
    void OnAnimSectionEnd(int id, const std::string& section) override;
    void popupClosePop(XBasePopupWindow* window, const PopupResult& result) override;

    const ruins::RuinRealm& realm_;
    std::optional<xOpendRuinsData> ruin_;
    eng::RefPtr<PopupButtonPage> page_;
    eng::RefPtr<eng::AnimationNode> occupation_;
};
