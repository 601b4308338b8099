// The arena's ranking (scene 42): up to thirty players in one scrolling column, from rank 1 on the first
// tab or from the player's own group on the second, with the ranking's rules beside them. Each row offers
// that player's heroes; closing always goes back to the arena.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/lists/ListRowButtons.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/scenes/BuildingArgs.h"
#include "network/commands/CombatNetwork.h"

class StadiumRankingScene : public XBaseLayer, public XBaseScrollLayerExtDelegate {
  public:
    static constexpr int kCloseTag = 1;
    static constexpr int kFirstTabTag = 2;
    static constexpr int kSecondTabTag = 3;
    static constexpr int kFirstRowTag = 100;
    static constexpr int kRows = 30;
    static constexpr float kRowHeight = 63;
    static constexpr const char* kRankingTag = "RequestStadiumRankingList";

    static eng::RefPtr<eng::Scene> scene(const scenes::StadiumRanking& args);

    StadiumRankingScene();  // use scene()
    ~StadiumRankingScene() override;
    bool initLoadData(const scenes::StadiumRanking& args);

    void leftTabTouched(int tag);
    void rightTabTouched(int tag);
    void infoButtonTouched(int tag);

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    // The rows' buttons move with the list and take the touches that begin on them inside it.
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onTouchCancelled(const eng::Touch& touch) override;

    // What the tests look at.
    bool isFirstTab() const { return firstTab_; }
    bool isDataReady() const { return dataReady_; }
    int32_t startRank() const { return start_; }
    const xStadiumRankingList* ranking() const { return ranking_.get(); }
    XBaseScrollLayerExt* list() const { return list_.get(); }
    ButtonSet::Button* rowButton(int row) const;
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }

  protected:
    void closeButtonTouched(int tag) override;

  private:
    void initLeftScroll();
    void switchTab(bool first);

    bool firstTab_ = true;
    bool dataReady_ = false;
    int32_t start_ = 1;
    std::unique_ptr<xStadiumRankingList> ranking_;
    eng::RefPtr<XBaseScrollLayerExt> list_;
    ListRowButtons rows_{*this};
};
