// Hero detail (scene 12, like the strengthen tab, but off the back stack): the combat values of the
// player's heroes as the server computes them (2010), one hero at a time with a large picture, fourteen
// values on the left and degree, job, hit points and skill on the right; a row of up to eight portraits
// switches the hero. The hub opens it; its close goes back to the hub.
#pragma once

#include <array>
#include <memory>

#include "Common/XBaseLayer.h"
#include "Common/scenes/HeroArgs.h"
#include "network/commands/CombatNetwork.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class HeroDetailRootLayer : public XBaseLayer {
  public:
    static constexpr int kCloseTag = 10;
    static constexpr int kPortraits = 8;
    static constexpr int kValueRows = 14;
    static constexpr const char* kRequestTag = "RequestHeroDetail";

    static eng::RefPtr<eng::Scene> scene(const scenes::HeroDetail& args);
    HeroDetailRootLayer() = default;

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void characterImageTouched(int tag);

    // What the tests look at.
    bool hasAnswer() const { return combatants_ != nullptr; }
    int selectedIndex() const { return selected_; }
    int portraitCount() const;
    eng::Label* title() const { return title_; }
    eng::Label* value(int row) const { return values_[static_cast<size_t>(row)]; }
    eng::Label* rightValue(int row) const { return rightValues_[static_cast<size_t>(row)]; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }

  protected:
    void closeButtonTouched(int tag) override;

  private:
    bool initScreen(const scenes::HeroDetail& args);
    void requestApiCombatantData();
    void receiveDataUISetting();
    void setHeroUI(int index);

    int selected_ = 0;
    std::unique_ptr<xCombatantRequestData> combatants_;
    eng::Label* title_ = nullptr;
    std::array<eng::Label*, kValueRows> values_{};
    std::array<eng::Label*, 5> rightValues_{};
    eng::Sprite* picture_ = nullptr;
    eng::Sprite* marker_ = nullptr;
};
