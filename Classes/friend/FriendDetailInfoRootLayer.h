// Another player's heroes, read only (scene 23): one request for the owner's hero list (5007), then hero by
// hero the picture, name and level, the six equipment slots, the eight soul slots, the four emblems, the six
// dragon-stone slots with the weapon's parts, the divine beast, and with the first hero the owner's pet.
// Nine screens open it with their own number; its close rebuilds that screen, and it pushes nothing.
// At most eight heroes have a portrait; an empty list shows empty places and no hero.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/scenes/FriendArgs.h"
#include "engine/animation/AnimationNode.h"
#include "network/commands/HeroNetwork.h"

namespace eng {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace eng
class XBaseStarDegreeLayer;

namespace friends {

class FriendDetailInfoRootLayer : public XBaseLayer, public eng::AnimationListener {
  public:
    static constexpr const char* kRequestTag = "requestFriendData";
    static constexpr int kCloseTag = 10;
    static constexpr int kFirstPortraitTag = 0;
    static constexpr int kFirstEquipTag = 100;
    static constexpr int kFirstSoulTag = 200;
    static constexpr int kFirstEmblemTag = 300;
    static constexpr int kFirstStoneTag = 400;
    static constexpr int kPetTag = 600;
    static constexpr int kBeastTag = 700;
    static constexpr int kFirstTabTag = 800;
    static constexpr int kPortraits = 8;
    static constexpr double kLayoutDelay = 0.1;

    enum Tab : int { kEquipTab = 0, kSoulTab = 1, kEmblemTab = 2, kStoneTab = 3, kPetTab = 4, kBeastTab = 5 };

    static eng::RefPtr<eng::Scene> scene(const scenes::FriendDetail& args);
    ~FriendDetailInfoRootLayer() override;

    // What the tests and the tour look at.
    bool isReady() const { return ready_; }
    // The loading look is on and touches wait: from the request until the quarter turn after the layout.
    bool isLoading() const { return loading_; }
    int currentHero() const { return hero_; }
    int currentTab() const { return tab_; }
    size_t heroCount() const { return list_ ? list_->m_arrHero.size() : 0; }
    int portraitCount() const;
    eng::Label* heroTitle() const { return heroTitle_; }
    eng::Label* rankLabel() const { return rank_; }
    eng::Label* titleLine() const { return title_; }
    eng::Label* secondLine() const { return second_; }
    eng::Label* detailLine(int n) const { return details_[static_cast<size_t>(n)]; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    bool isSoulSlotLocked(int slot) const;
    bool isStoneSlotLocked(int slot) const;
    int emblemLightsShown(int emblem) const;

    // The hero list arrived: it is laid out kLayoutDelay later.
    void takeHeroList(std::unique_ptr<xFriendOwnHeroList> list);

    void characterImageTouched(int index);
    void tabTouched(int tab);
    void petButtonTouched();
    void divineBeastButtonTouched();
    void heroEquipToggleTouched(int slot);
    void heroSoulToggleTouched(int slot);
    void heroEmblemToggleTouched(int emblem);
    void heroDragonStoneToggleTouched(int slot);

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void OnAnimSectionEnd(int id, const std::string& section) override;

  protected:
    void closeButtonTouched(int tag) override;

  private:
    struct SlotPieces {
        ButtonSet::Button* frame = nullptr;
        eng::Sprite* back = nullptr;
        eng::Sprite* icon = nullptr;
        eng::Sprite* ring = nullptr;
        eng::Sprite* emblem = nullptr;
        eng::Sprite* lock = nullptr;
        eng::Label* level = nullptr;
        std::array<eng::Sprite*, 5> lights{};
    };

    bool initLoadData(const scenes::FriendDetail& args);
    void buildPanel();
    void buildTabs();
    void buildPortraits();
    void buildEquipSlots();
    void buildSoulSlots();
    void buildEmblems();
    void buildStoneSlots();
    void requestHeroList();
    // The screen's own loading look: the darkened screen and the circle, a quarter turn every half second.
    void showLoading();
    void loadingQuarterTurned();
    void layOut();
    void buildPetButton();

    const xFriendOwnHero* heroAt(int index) const;
    const xFriendOwnHero* currentHeroRecord() const { return heroAt(hero_); }
    void setHeroUI(int index);
    void showTab(int tab);
    void showGroup(int tab);
    void setHeroEquipUI();
    void setHeroSoulUI();
    void setHeroEmblemUI();
    void setHeroDragonStroneUI();
    void showBeastPicture(const xFriendOwnHero& hero);
    void showPetWidgets(bool onPetTab);
    void clearTexts();
    void setText(eng::Label* label, const std::string& text, eng::Color3B color = eng::Color3B::kWhite);
    void moveMarker(eng::Sprite* marker, const ButtonSet::Button* onto);
    // Replaces a picture by another (none for an empty path) on the parent.
    eng::Sprite* replacePicture(eng::Node& parent, eng::Sprite*& picture, const std::string& path,
                                const ui::Place& place);
    eng::Node& group(int tab) { return *groups_[static_cast<size_t>(tab)]; }

    scenes::FriendDetail args_;
    std::unique_ptr<xFriendOwnHeroList> list_;
    int hero_ = 0;
    int tab_ = kEquipTab;
    int previousTab_ = kEquipTab;
    bool ready_ = false;
    bool suppressSlotSound_ = false;
    bool loading_ = false;
    eng::Sprite* loadingBack_ = nullptr;
    eng::Sprite* loadingCircle_ = nullptr;

    eng::Label* heroTitle_ = nullptr;
    eng::Label* rank_ = nullptr;
    eng::Label* title_ = nullptr;
    eng::Label* second_ = nullptr;
    std::array<eng::Label*, 3> details_{};
    eng::Sprite* tabMarker_ = nullptr;
    eng::Sprite* portraitMarker_ = nullptr;
    std::array<eng::Sprite*, kPortraits> portraits_{};
    std::array<eng::Label*, kPortraits> portraitLevels_{};
    eng::Sprite* heroPicture_ = nullptr;
    eng::Sprite* beastSmall_ = nullptr;
    eng::Sprite* beastLarge_ = nullptr;
    eng::RefPtr<XBaseStarDegreeLayer> stars_;

    // The four slot groups, each a layer of its own that shows with its tab.
    std::array<eng::Node*, 4> groups_{};
    std::array<SlotPieces, 6> equip_{};
    std::array<SlotPieces, 8> souls_{};
    std::array<SlotPieces, 4> emblems_{};
    std::array<SlotPieces, 6> stones_{};
    std::array<eng::Sprite*, 3> weaponParts_{};
    eng::Sprite* equipMarker_ = nullptr;
    eng::Sprite* soulMarker_ = nullptr;
    eng::Sprite* emblemMarker_ = nullptr;
    eng::Sprite* stoneMarker_ = nullptr;

    // The pet: the button group on the equipment tab, and the pictures of the pet tab.
    eng::RefPtr<eng::AnimationNode> petGlow_;
    eng::Sprite* petNest_ = nullptr;
    eng::LabelAtlas* petDegree_ = nullptr;
    eng::Sprite* petPlus_ = nullptr;
    eng::Sprite* petEgg_ = nullptr;
    eng::RefPtr<eng::AnimationNode> petTabGlow_;
};

}  // namespace friends
