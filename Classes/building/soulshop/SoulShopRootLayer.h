// The soul shop (scene 36): five soul masters in a row and a grid of the unworn souls. The server hands out
// the outcomes of the next summons as one batch; each summon reveals the next outcome, takes the current
// master's price and adds the soul at once, and reports the reveal (data/rules/SoulSummon.h, which the local
// server applies too). The screen also offers the summon in sequence, the paid call of the fourth master, the
// soul absorber for a soul of the grid, and the ways to the catalogue, the hero soul tab and the six-soul summon.
#pragma once

#include <array>
#include <cstdint>

#include "Common/XBaseLayer.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBaseEffectUI.h"

namespace eng {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace eng
class SoulAbsorberRootLayer;
class XBaseNpcCutIn;
class XBaseTutorialUI;

class SoulShopRootLayer : public XBaseLayer, public XBaseEffectUIDelegate, public XBaseCharacterInfoTouchedDelegate {
  public:
    static constexpr int kHelpTag = 2;
    static constexpr int kCloseTag = 3;
    static constexpr int kFirstSoulTag = 5;  // grid positions 0 to 7: 5 to 12
    static constexpr int kFourthMasterTag = 18;
    static constexpr int kSummonTag = 19;
    static constexpr int kExplanationTag = 20;
    static constexpr int kHeroTag = 21;
    static constexpr int kSequenceTag = 22;
    static constexpr int kSixSummonTag = 23;
    static constexpr const char* kListTag = "RequestSoulList";
    static constexpr const char* kSummonRequestTag = "RequestSoulSummon";
    static constexpr const char* kSequenceRequestTag = "RequestSoulSeaunceSummon";

    // What closing the open message does.
    enum class PopupKind { None = 0, DiskFull = 1001, GoldShort = 1002, FourthCall = 1003, RubyShort = 1006 };

    static eng::RefPtr<eng::Scene> scene(const scenes::SoulShop& args);

    SoulShopRootLayer();  // use scene()
    ~SoulShopRootLayer() override;
    bool initLoadData(int fromScene, bool greet);

    // The handlers, as a touch calls them.
    void summonButtonTouched(int tag);
    void sequenceButtonTouched(int tag);
    void fourthMasterButtonTouched(int tag);
    void soulButtonTouched(int tag);
    void explanationButtonTouched(int tag);
    void heroButtonTouched(int tag);
    void sixSummonButtonTouched(int tag);

    void endUIEffect(XBaseEffectUI* effect) override;
    void characterInfoTouched(eng::Node* frame, int tag) override;
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onEnterForeground() override;
    void resetTimeEnd() override;

    // Ready, and no request, message, help, absorber, effect, greeting or scene change in the way.

    // What the tests and the tour look at.
    bool isReady() const { return ready_; }
    bool isEffectBusy() const { return effectBusy_; }
    bool isGreeting() const { return greeting_; }
    int masterIndex() const { return masterIndex_; }
    int gridLevel(int position) const { return levels_[static_cast<size_t>(position)]; }
    PopupKind popupKind() const { return popupKind_; }
    SoulAbsorberRootLayer* absorber() const { return absorber_.get(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    ButtonSet::Button* fourthMasterPlate() const { return fourthPlate_; }
    eng::Label* priceLabel() const { return price_; }
    eng::Label* soulStoneLabel() const { return soulStones_; }

  protected:
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;
    bool onTouchBegan(const eng::Touch& touch) override;

  private:
    struct GridSoul {
        eng::Sprite* background = nullptr;
        eng::Sprite* soul = nullptr;
        eng::Sprite* ring = nullptr;
        eng::Sprite* plate = nullptr;
        eng::Label* level = nullptr;
    };

    void buildScreen();
    void buildMasters();
    void buildGrid();
    void buildButtons();
    void showGridSoul(int position, int32_t ownItemNo, int level);
    void setMasterIndex();
    void refreshFourthMaster();
    void refreshAfterSummon();
    void requestBatch(int32_t fourthMasterCall);
    void summonReveal();
    void flySoulIn(int position, int32_t itemNo);
    void dropSoulStones(int dropped, eng::Vec2 iconTo, eng::Vec2 countTo, bool move);
    void showSequenceResult();
    void callFourthMaster();
    void onViewPopup(PopupKind kind, const std::string& message, const std::string& button);
    void absorberClosed();
    void greetingTouched();
    void tutorialEvent(std::string_view name);
    void rebuild();

    int fromScene_ = 0;
    bool greeting_ = false;
    int masterIndex_ = 0;
    int nextGrid_ = 0;
    std::array<int, 8> levels_{};
    bool ready_ = false;
    bool effectBusy_ = false;
    bool waiting_ = false;
    bool leaving_ = false;
    PopupKind popupKind_ = PopupKind::None;
    int64_t sequenceGold_ = 0;
    int32_t sequenceCount_ = 0;
    int32_t sequenceStones_ = 0;

    std::array<std::array<eng::RefPtr<eng::Sprite>, 2>, 5> masters_{};
    std::array<eng::Label*, 5> masterNames_{};
    std::array<GridSoul, 8> grid_{};
    eng::Label* price_ = nullptr;
    eng::Label* soulStones_ = nullptr;
    ButtonSet::Button* fourthPlate_ = nullptr;
    eng::Label* fourthText_ = nullptr;
    eng::LabelAtlas* dropIcon_ = nullptr;
    eng::LabelAtlas* dropCount_ = nullptr;
    std::array<eng::Node*, 4> sequencePieces_{};
    ClosedHandler absorberEvents_;
    eng::RefPtr<SoulAbsorberRootLayer> absorber_;
    eng::RefPtr<XBaseNpcCutIn> cutIn_;
    eng::RefPtr<XBaseEffectUI> effect_;
    eng::RefPtr<XBaseCharacterInfo> status_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
};
