// The plunder dashboard: a realm's ruin-plunder slots, four to a page, each locked, free to start a plunder,
// waiting, plundering another player's ruin with a count-down, or done with a reward to claim. A claimed reward
// is added to the player as its answer comes and shown in the reward popup. Two tabs lead to the guild-help
// dashboard and the guild chat board. One class serves every realm; PlunderBoardRealm says what differs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/widgets/BoundListeners.h"
#include "airships/dashboard/PlunderBoardRealm.h"

class PlunderRewardPopup;
class XBasePagerArrows;
class XBaseScrollLayerClip;
class XBaseTimeLabel;
namespace eng {
class Label;
class Sprite;
}  // namespace eng

// The spinner of the dashboards: a dim backdrop and a turning circle, a quarter turn at least per request,
// and more until the screen's data is ready.
class DashBoardSpinner {
  public:
    void build(eng::Node& screen);
    void visibleProgress();
    bool isShown() const { return shown_; }
    // The data-ready flag the spinner waits for.
    void setDataReady(bool ready) { dataReady_ = ready; }
    bool isDataReady() const { return dataReady_; }

  private:
    void progressAniEnd();

    eng::Sprite* backdrop_ = nullptr;
    eng::Sprite* circle_ = nullptr;
    bool shown_ = false;
    bool dataReady_ = true;
};

class PlunderDashBoardRootLayer : public XBaseLayer, public XBaseScrollLayerDelegate {
  public:
    static constexpr int kCloseTag = 2;
    static constexpr int kOwnTabTag = 3;
    static constexpr int kHelpTabTag = 4;
    static constexpr int kChatTag = 5;
    static constexpr int kLeftTag = 6;
    static constexpr int kRightTag = 7;
    static constexpr int kSlotTag = 100;  // slot i's button has tag 100 + i
    static constexpr int kSlotsPerPage = 4;

    static eng::RefPtr<eng::Scene> scene(const PlunderBoardRealm& realm, int32_t from, bool request, int32_t page);
    explicit PlunderDashBoardRootLayer(const PlunderBoardRealm& realm);
    ~PlunderDashBoardRootLayer() override;
    bool initLoadData(int32_t from, bool request, int32_t page);

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void scrollLayerScrolledToPageNumber(XBaseScrollLayer* sender, unsigned page) override;

    // Touches reach the buttons while no reward popup is open, the data is ready, the spinner rests and the
    // screen stays.
    bool IsTouchEnable() const;
    bool isSceneMoveEnable() const { return IsTouchEnable(); }

    void guildHelpButtonTouched(int tag);
    void guildChatButtonTouched(int tag);
    void explorationButtonTouched(int tag);
    void rewardButtonTouched(int tag);

    // What the tests look at.
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* badge() const { return badgeCount_; }
    eng::Label* rowText(int slot) const;
    PlunderRewardPopup* rewardPopup() const { return reward_.get(); }
    XBaseScrollLayerClip* pager() const { return pager_.get(); }
    XBasePagerArrows* arrows() const { return arrows_.get(); }
    XBaseTimeLabel* helpCountDown() const { return helpCountDown_.get(); }
    const DashBoardSpinner& spinner() const { return spinner_; }

  protected:
    void closeButtonTouched(int tag) override;

  private:
    void initTopUI();
    void initPageScrollTopText();
    void initScrollLayerClip(int32_t page);
    eng::RefPtr<eng::Layer> setScrollLayer(int page);
    void addRow(eng::Layer& page, int slot, const xPlunderRuinInfoData* entry, float y);
    void refreshBadge();
    void requestApiPlunderRuinInfo();
    void requestApiPlunderReward(int32_t slotNo);
    void listAnswered();
    void rewardAnswered(const HttpResponsePacket& answer);
    void rewardClosed();
    void slotTimeEnded();
    void reenter();
    int32_t currentPage() const;

    const PlunderBoardRealm& realm_;
    int32_t from_ = 0;
    int32_t page_ = 0;
    bool rewardShown_ = false;
    DashBoardSpinner spinner_;
    std::vector<xPlunderRuinInfoData> slots_;

    eng::Sprite* badgeBack_ = nullptr;
    eng::Label* badgeCount_ = nullptr;
    TimeUpHandler helpEnds_;
    TimeUpHandler slotEnds_;
    eng::RefPtr<XBaseTimeLabel> helpCountDown_;
    std::vector<eng::RefPtr<XBaseTimeLabel>> slotCountDowns_;
    std::vector<std::pair<int, eng::Label*>> rowTexts_;
    eng::RefPtr<XBaseScrollLayerClip> pager_;
    eng::RefPtr<XBasePagerArrows> arrows_;
    eng::RefPtr<PlunderRewardPopup> reward_;
    std::optional<PlunderRewardLook> pendingReward_;
};

// The heaven twin (stack number 93): the same screen over the heaven realm's description.
class HeavenPlunderDashBoardRootLayer final : public PlunderDashBoardRootLayer {
  public:
    static eng::RefPtr<eng::Scene> scene(int32_t from, bool refresh, int32_t page);
    HeavenPlunderDashBoardRootLayer() : PlunderDashBoardRootLayer(realms::heavenPlunderBoard()) {}
};
