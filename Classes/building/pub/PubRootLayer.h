// The pub (scene 32): the heroes of the hero table for hire, grouped by honour degree six to a page, with the
// chosen hero large beside its stars, stats and skill, its price and the hire button or the reason it cannot
// be hired yet. A hire waits for the server (5003) and then reopens the pub on the same entry. An NPC greets
// the player on the first visit after start and after each time the pub was left by its own buttons; the
// honour button opens the honour help, which leads to where honour is earned.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Common/XBaseLayer.h"
#include "Common/popups/WindowHandlers.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "data/rules/Pub.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class PubHonorHelpPopup;
class XBaseHonorDegreeStarLayer;
class XBaseNpcCutIn;
class XBaseTutorialUI;

class PubRootLayer : public XBaseLayer, public XBaseCharacterInfoTouchedDelegate {
  public:
    static constexpr int kHelpTag = 1008;
    static constexpr int kCloseTag = 1009;
    static constexpr int kHireTag = 1010;
    static constexpr int kHonorTag = 1011;
    static constexpr int kExitTag = 1012;
    static constexpr int kPrevTag = 1013;
    static constexpr int kNextTag = 1014;
    // Icon slots carry their list index as tag; these tags only name the buttons of the set.
    static constexpr int kFirstIconTag = 2000;
    static constexpr const char* kHireRequestTag = "setHeroHire";
    static constexpr int kCutInNpc = 3;
    static constexpr int kHelpZ = 102;
    // What the open message stands for.
    enum class MessageKind { HeroCap = 0, GoldLack = 1, HireConfirm = 2, Hired = 3 };

    // The NPC greets on the next entry; the close and exit buttons set it again.
    inline static bool PUB_CUTIN_WILL_SHOW = true;

    static eng::RefPtr<eng::Scene> scene(const scenes::Pub& args);

    PubRootLayer();  // use scene()
    ~PubRootLayer() override;
    bool initPrevLoadData(int heroIndex);

    // The handlers, as a touch calls them.
    void mercenaryIconSelect(int index);
    void employButtonTouched(int tag);
    void prevButtonTouched(int tag);
    void nextButtonTouched(int tag);
    void exitButtonTouched(int tag);
    void pubHonorHelpButtonTouched(int tag);
    void closeCutIn();

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onEnterForeground() override;
    void characterInfoTouched(eng::Node* frame, int tag) override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

    // No message, window, help, request or image change open, and not leaving.
    bool isSceneMoveEnable() const { return IsTouchEnable() && !cutInShowing_; }

    // What the tests look at.
    const rules::PubList& list() const { return list_; }
    int selected() const { return list_.selected; }
    bool isCutInShowing() const { return cutInShowing_; }
    bool isHonorPopupOpen() const;
    PubHonorHelpPopup* honorPopup() const { return honorPopup_.get(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    ButtonSet::Button* iconButton(int slot) const { return slots_[static_cast<size_t>(slot)].icon; }
    eng::Label* hireLabel() const { return hireLabel_; }
    eng::Label* priceLabel() const { return priceLabel_; }
    eng::Label* honorHint() const { return honorHint_; }
    eng::Label* goldHint() const { return goldHint_; }
    eng::Label* levelHint() const { return levelHint_; }
    eng::Label* hiredText() const { return hiredText_; }
    eng::Label* emptyText() const { return emptyText_; }
    eng::Label* gradePlateLabel() const { return gradePlateLabel_; }
    eng::Sprite* newBadge(int slot) const { return slots_[static_cast<size_t>(slot)].newBadge; }
    eng::Sprite* light() const { return light_; }
    XBaseCharacterInfo* statusFrame() const { return status_.get(); }

  protected:
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;

  private:
    struct Slot {
        eng::Sprite* back = nullptr;
        ButtonSet::Button* icon = nullptr;
        int index = -1;  // the list entry the slot shows; -1 none or a filler
        eng::Sprite* newBadge = nullptr;
        eng::Sprite* frame = nullptr;
        eng::Sprite* levelBadge = nullptr;
        eng::Label* level = nullptr;
    };

    void initBgSprite();
    void initMercenaryImg();
    void initMercenaryInfo();
    eng::Label* addHint(const std::string& text, eng::Vec2 at);

    // The refresh: the page, the info, the hire state and the page buttons.
    void refresh();
    void refreshMercenaryIcon(int first);
    void refreshMercenaryInfo();
    void refreshEmployButtonState();
    void refreshPrevNextButton();
    void showLargeImage();
    const rules::PubMercenarInfo* selectedEntry() const;
    bool tutorialTargets(std::string_view name) const;
    void selectHero21();

    void requestHireHero(int heroNo);
    void applyHire(const HttpResponsePacket& answer);
    void showMessage(MessageKind kind, const std::string& message, const std::string& button,
                     const std::string& button2 = {});
    void messageClosed(MessageKind kind, Messages::Answer answer);
    void leaveFor(eng::RefPtr<eng::Scene> scene, float fade);
    void honorPlaceTouched(int place);

    rules::PubList list_;
    int heroIndex_ = -1;
    int64_t hirePrice_ = 0;  // the price of the entry being hired, by its ownership before the hire
    bool cutInShowing_ = false;
    bool requestPending_ = false;
    bool imageChanging_ = false;

    std::array<Slot, rules::kPubPageSize> slots_{};
    eng::Sprite* light_ = nullptr;
    eng::Label* honorText_ = nullptr;
    eng::Sprite* gradePlate_ = nullptr;
    eng::Label* gradePlateLabel_ = nullptr;
    eng::Sprite* large_ = nullptr;
    eng::RefPtr<XBaseHonorDegreeStarLayer> stars_;
    eng::Label* gradeTitle_ = nullptr;
    eng::Label* nameLine_ = nullptr;
    std::array<eng::Label*, 6> headings_{};
    std::array<eng::Label*, 6> values_{};
    eng::Label* skillDescription_ = nullptr;
    eng::Sprite* priceBox_ = nullptr;
    eng::Node* goldIcon_ = nullptr;
    eng::Label* priceLabel_ = nullptr;
    eng::Label* emptyText_ = nullptr;
    ButtonSet::Button* hire_ = nullptr;
    eng::Label* hireLabel_ = nullptr;
    ButtonSet::Button* exit_ = nullptr;
    eng::Label* exitLabel_ = nullptr;
    eng::Label* levelHint_ = nullptr;
    eng::Label* honorHint_ = nullptr;
    eng::Label* goldHint_ = nullptr;
    eng::Label* hiredText_ = nullptr;

    eng::RefPtr<XBaseNpcCutIn> cutIn_;
    eng::RefPtr<XBaseCharacterInfo> status_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    WindowHandlers honorEvents_{{
        .closed = [this](const PopupResult&) { gates_.open(InputGate::Window); },
        .button1 = [this](const PopupResult& result) { honorPlaceTouched(result.code); },
    }};
    std::unique_ptr<PubHonorHelpPopup> honorPopup_;
};
