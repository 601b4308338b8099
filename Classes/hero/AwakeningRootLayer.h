// The awakening tab (scene 49): the hero chosen on the strip with its three awakening values as gauges, the
// four stimulants with their stock and a panel about the chosen one. Identifying spends a stimulant from stock
// (or rubies where the VIP level allows) and waits for the server's three changes, which stay on the hero as
// pending until the player applies them; applying adds them within the hero's maximum at once and sends the
// result. The strip, the tabs, the right tab and the answers are the frame's.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Common/scenes/HeroArgs.h"
#include "data/rules/Awakening.h"
#include "engine/animation/AnimationNode.h"
#include "hero/HeroScrollView.h"
#include "hero/HeroTabRootLayer.h"
#include "hero/HeroTexts.h"

namespace eng {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace eng

// What the tab shows of one hero; built once with the tab.
struct AwakeningCharacterInfo {
    HeroTexts texts;
    int32_t maximum = 0;  // of all three values
};

class AwakeningRootLayer : public HeroTabRootLayer, private eng::AnimationListener {
  public:
    static constexpr int kStimulantTagBase = 30;  // 30 to 33
    static constexpr int kApplyTag = 40;
    static constexpr int kIdentifyTag = 50;
    static constexpr const char* kIdentifyRequestTag = "StimulantIdentify";
    static constexpr const char* kUseRequestTag = "StimulantUse";
    static constexpr double kAnswerSettle = 0.5;  // the answer counts this long after it arrived

    static eng::RefPtr<eng::Scene> scene(const scenes::Awakening& args);
    AwakeningRootLayer();
    ~AwakeningRootLayer() override;
    bool initLoadData(const scenes::Awakening& args);

    // The handlers of the tab's own buttons.
    void materrialTouched(int tag);
    void awakeningTouched(int tag);
    void applicationTouched(int tag);

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;

    // What the tests look at.
    int selectedStimulant() const { return selected_; }
    rules::IdentifyMode modeOf(int index) const { return modes_[static_cast<size_t>(index)]; }
    bool isBusyAwakening() const { return busy_; }
    bool hasAnswer() const { return answered_; }
    bool isSpinning() const { return spinning_; }
    const AwakeningCharacterInfo& info(int heroIndex) const { return infos_[static_cast<size_t>(heroIndex)]; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* titleLabel() const { return title_; }
    eng::Label* textLabel(int k) const { return texts_[static_cast<size_t>(k)]; }
    eng::Label* stockLabel(int k) const { return stockLabels_[static_cast<size_t>(k)]; }
    eng::Label* valueLabel(int row) const { return rows_[static_cast<size_t>(row)].value; }
    eng::Label* changeLabel(int row) const { return rows_[static_cast<size_t>(row)].change; }
    eng::Sprite* upArrow(int row) const { return rows_[static_cast<size_t>(row)].up; }
    eng::Sprite* downArrow(int row) const { return rows_[static_cast<size_t>(row)].down; }
    eng::ProgressTimer* gauge(int row) const { return rows_[static_cast<size_t>(row)].gauge; }

  protected:
    void heroChanged(int oldIndex) override;
    void pushReturnRecord() override;
    // An identification or an application under way closes the screen to input as a popup would.
    bool isPopupOpen() const override { return busy_; }
    const char* tabEvent(HeroTab tab) const override;
    void addTutorialAnchors(XBaseTutorialUI& tutorial) override;
    void rebuildScreen() override;

  private:
    struct StatRow {
        eng::ProgressTimer* gauge = nullptr;
        eng::Label* value = nullptr;
        eng::Sprite* up = nullptr;
        eng::Sprite* down = nullptr;
        eng::Label* change = nullptr;
    };
    struct StimulantTexts {
        std::string name, stock, use;
    };

    void buildScreen(bool slideIn);
    void buildStimulants();
    void buildInfo();
    void buildPanel();
    void refreshStimulant(int index);
    void showStatValues(bool animated);
    void setRightBottomButtonType(rules::IdentifyMode mode);
    void setRightScrollLayerReset();
    void resetPanelTexts();
    void stopHighlights();
    void rubyConfirmed();
    void awakeningProcess(bool byRuby);
    void requestStimulantIdentify(int ruby);
    void awakenMaterrialMoveEnd();
    void OnAnimSectionEnd(int id, const std::string& section) override;
    void visibleProgress();
    void progressAniEnd();
    void updateBottomStart();
    void updateBottomActionEnd();
    void bottomReset();
    void appliactionProcess();
    void lockStrip(bool vertical, bool horizontal);
    int32_t heroNoShown() const;  // the shown hero's number, 0 when none
    static std::array<int32_t, 3> pending(const xOwnHero& hero);
    static std::array<int32_t, 3> values(const xOwnHero& hero);

    int selected_ = -1;
    bool busy_ = false;
    bool answered_ = false;
    int32_t identifyingHeroNo_ = 0;  // the hero the identification in flight was asked for
    bool spinning_ = false;
    std::vector<AwakeningCharacterInfo> infos_;
    std::array<rules::IdentifyMode, rules::kStimulantKinds> modes_{};
    std::array<StimulantTexts, rules::kStimulantKinds> stimulantTexts_{};
    std::array<eng::Sprite*, rules::kStimulantKinds> highlights_{};
    std::array<eng::Label*, rules::kStimulantKinds> stockLabels_{};
    std::array<StatRow, 3> rows_{};
    std::array<eng::Label*, 3> texts_{};
    eng::Label* name_ = nullptr;
    eng::Label* job_ = nullptr;
    eng::Label* title_ = nullptr;
    eng::Label* identifyLabel_ = nullptr;
    eng::Sprite* frame_ = nullptr;
    eng::Sprite* moving_ = nullptr;
    eng::Sprite* dim_ = nullptr;
    eng::Sprite* circle_ = nullptr;
    eng::RefPtr<eng::AnimationNode> effect_;
    eng::RefPtr<eng::AnimationNode> numbox_;
    eng::RefPtr<HeroScrollView> textView_;
};
