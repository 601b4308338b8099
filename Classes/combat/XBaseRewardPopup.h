// The window that closes every battle but the arena's: it drops in from above with the party's experience
// and level-ups (the hero window), then the gold, ruby, honour, energy, soul-point, free-run and item
// rewards, or a loss or result summary, and reports whether the player goes on or replays.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Common/widgets/ButtonLayer.h"
#include "Common/widgets/XBaseEffectUI.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "engine/render/Sprite.h"
#include "network/commands/CombatScript.h"

class XBaseRewardPopup;

class XBaseRewardPopupDelegate {
  public:
    virtual ~XBaseRewardPopupDelegate() = default;
    virtual void popupRewardClosePop(XBaseRewardPopup* window) = 0;
};

class XBaseRewardPopup : public ButtonLayer, public XBaseEffectUIDelegate, public XBaseTakeIconLabelLayerDelegate {
  public:
    static constexpr int kHeroButton = 110;
    static constexpr int kGoOnButton = 111;
    static constexpr int kReplayButton = 112;

    enum class Layout { Item, HelpItem, Result, Loss };

    // The reward record must outlive the window.
    static eng::RefPtr<XBaseRewardPopup> create(XBaseRewardPopupDelegate* delegate, bool goldFirst, bool won,
                                                const xReward* reward, std::string line1, std::string line2, int type,
                                                int loseMax, int loseToday, bool guildBoss);

    void startRewardDownHeroWindowAnimation();
    void startRewardDownGoldAndItemWindowAnimation();
    void startRewardLoseGoldAndItemWindowAnimation();
    void startRewardGoldAndItemWindowAnimation();

    // 1 when the player asked for a replay.
    int replay() const { return replay_; }
    Layout layout() const { return layout_; }
    bool isBusy() const { return moving_ || expRunning_ || levelUpRunning_ || lightRunning_; }
    // The level an experience total reaches on the level table.
    static int32_t getLevel(int64_t exp);
    // The columns shown: title and amount texts, in order.
    struct Column {
        std::string title;
        std::string amount;
        std::string icon;
        std::string overlay;  // a dragon stone's emblem over its icon
    };
    const std::vector<Column>& columns() const { return columns_; }
    const std::string& lossLine() const { return lossLine_; }
    // The filled hero slots: hero number and whether the battle raised its level.
    struct HeroSlot {
        int32_t heroNo = 0;
        bool levelUp = false;
    };
    const std::vector<HeroSlot>& heroSlots() const { return heroSlots_; }

    // The level-up effect of a hero slot and the experience labels report their ends here.
    void endUIEffect(XBaseEffectUI* effect) override;
    void endTakeIconLabelAnimation(XBaseTakeIconLabelLayer* layer) override;

  private:
    friend eng::RefPtr<XBaseRewardPopup> eng::makeRef<XBaseRewardPopup>();
    XBaseRewardPopup();
    bool acceptsTouches() const override { return !isBusy(); }
    // A touch while the window is busy is swallowed and does nothing.
    bool onTouchBegan(const eng::Touch& touch) override { return isBusy() || ButtonLayer::onTouchBegan(touch); }

    void build();
    void initPopup();
    void initHeroRewardPopup();
    void initItemRewardPopup(bool help);
    void initTrainRewardPopup();
    void initLoseItemRewardPopup();
    ButtonSet::Button* addButton(int tag, eng::Vec2 at, const std::string& caption, std::function<void()> handler,
                                 std::vector<eng::Node*>& group);
    void drop(const std::vector<eng::Node*>& nodes, std::function<void()> then);
    void endRewardHeroWindowAnimation();
    void endRewardGoldAndItemWindowAnimation();
    void close(int replay);

    XBaseRewardPopupDelegate* delegate_ = nullptr;
    bool goldFirst_ = false;
    bool won_ = false;
    const xReward* reward_ = nullptr;
    std::string line1_, line2_;
    int type_ = 0;
    int loseMax_ = 0;
    int loseToday_ = 0;
    bool guildBoss_ = false;
    Layout layout_ = Layout::Item;
    int replay_ = 0;
    bool closed_ = false;
    bool moving_ = false;
    bool expRunning_ = false;
    bool levelUpRunning_ = false;
    bool lightRunning_ = false;

    eng::RefPtr<eng::Sprite> back_, flag_;
    std::vector<eng::Node*> heroNodes_;   // dropped with the hero window
    std::vector<eng::Node*> heroFaded_;   // faded out when the hero window gives way
    std::vector<eng::Node*> heroButton_;  // button 110 and its label
    std::vector<eng::Node*> itemNodes_;   // the columns and the title line
    std::vector<eng::Node*> lights_;
    std::vector<eng::Node*> goOn_;         // button 111 and its label
    std::vector<eng::Node*> replayNodes_;  // button 112 and its label
    std::vector<eng::Node*> summary_;      // shadow and lines of the result and loss layouts
    std::vector<eng::Node*> heroGauges_;   // hidden, not faded, when the hero window gives way
    std::vector<eng::RefPtr<XBaseTakeIconLabelLayer>> expLabels_;
    std::array<eng::RefPtr<XBaseEffectUI>, 6> effects_;  // one per hero slot
    std::vector<HeroSlot> heroSlots_;
    std::vector<eng::Vec2> heroSpots_;
    std::vector<size_t> heroSlotIndex_;  // the slot (0-5) of each filled hero slot
    std::vector<Column> columns_;
    std::string lossLine_;
};
