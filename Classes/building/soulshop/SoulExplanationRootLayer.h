// The soul catalogue (scene 37), from the soul shop's explanation button: every soul of one grade as a card in
// a sideways picker list, with its picture, name and two attribute increments. Tabs on the right switch the
// grade; the grade-5 tab is there only from the level that opens grade-5 summons. It sends no request.
#pragma once

#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/scenes/BuildingArgs.h"
#include "data/rules/SoulCatalogue.h"

class SoulExplanationRootLayer : public XBaseLayer {
  public:
    static constexpr int kHelpTag = 1;
    static constexpr int kCloseTag = 2;
    // A grade's tab is tagged grade + 2.
    static constexpr int kFirstTabTag = 3;

    static eng::RefPtr<eng::Scene> scene(const scenes::SoulExplanation& args);

    SoulExplanationRootLayer();  // use scene()
    bool initLoadData(int grade);

    void tabTouched(int tag);

    // What the tests look at.
    int grade() const { return grade_; }
    const std::vector<rules::SoulExplanationData>& cards() const { return cards_; }
    XBaseScrollLayerExt* list() const { return list_.get(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    // The centre of card i in the list's content, in design units.
    static float cardCentre(int i, int cards);

  protected:
    void helpButtonTouched(int tag) override;

  private:
    void initList();
    void initTabs();

    int grade_ = 1;
    std::vector<rules::SoulExplanationData> cards_;
    eng::RefPtr<XBaseScrollLayerExt> list_;
};
