// The emblem upgrade popup over the emblem tab: one emblem of one hero raised with one scroll of the bag.
// The scroll's materials stand around the emblem's picture with what the player owns of each; the popup
// says what is missing, leads to the dungeon where a missing one drops, and upgrades: the materials and the
// scroll go and the emblem rises by the scroll's increment at once, and the upgrade is then sent; its answer
// can only report an error.
//
// It reports its close to the tab with one of its Codes: whether the upgrade was made.
#pragma once

#include <array>
#include <cstdint>

#include "Common/widgets/XBaseEffectUI.h"
#include "hero/RecipePopupLayer.h"

// One material of the scroll as the popup shows it.
using EmblemMakeItemMatterialInfo = rules::RecipeMaterial;

class EmblemMakeRootLayer : public RecipePopupLayer, public XBaseEffectUIDelegate {
  public:
    static constexpr const char* kRequestTag = "RequestEmblemMake";
    // The codes of its close's result.
    enum Code { kNotUpgraded = 0, kUpgraded = 1 };
    static constexpr int kPieces = 5;

    // Within reach: dropped in a cleared stage. Never too low, previewed or at the highest.
    using UpgradeState = RecipeState;

    explicit EmblemMakeRootLayer(XBasePopupDelegate* delegate) : RecipePopupLayer(delegate) {}
    static eng::RefPtr<EmblemMakeRootLayer> create(XBasePopupDelegate* delegate, int heroNo, int emblemKind,
                                                   int scrollItemNo, int scrollOwnItemNo);

    void mainButtonTouched(int tag) override;
    void endUIEffect(XBaseEffectUI* effect) override;

    bool isUpgraded() const { return upgraded_; }
    int32_t newLevel() const { return newLevel_; }
    const EmblemMakeItemMatterialInfo& material(int place) const {
        return recipe_.materials[static_cast<size_t>(place)];
    }
    eng::Label* titleLabel() const { return title_; }
    eng::Label* bodyLabel() const { return body_; }
    eng::Label* countLine() const { return countLine_; }
    eng::Sprite* piece(int k) const { return pieces_[static_cast<size_t>(k)]; }

  private:
    bool init(int heroNo, int emblemKind, int scrollItemNo, int scrollOwnItemNo);
    void buildEmblem();
    void refreshRightText();
    void refreshMainButton();

    void stateChanged() override {
        refreshRightText();
        refreshMainButton();
    }
    void commit() override;
    int closeCode() const override { return upgraded_ ? kUpgraded : kNotUpgraded; }
    void closeTouched() override;

    int heroNo_ = 0;
    int emblemKind_ = 0;
    int32_t scrollItemNo_ = 0;
    int32_t scrollOwnItemNo_ = 0;
    int32_t clearedNormal_ = 0;
    int32_t level_ = 0;  // the emblem's level when the popup opened
    int32_t newLevel_ = 0;
    bool upgraded_ = false;
    std::array<eng::Sprite*, kPieces> pieces_{};
    eng::Label* title_ = nullptr;
    eng::Label* body_ = nullptr;
    eng::Label* countLine_ = nullptr;
    eng::RefPtr<XBaseEffectUI> effect_;
};
