// The details of one owned pet in a popup window: its picture with its glow, degree, name with build-up
// level, level and stimulant level, its three properties with their values and its skill description. The
// summon scene and the material scenes each keep one and open it when the player touches a pet. It only
// reads the player state and the tables; it sends nothing. Its window's button and close button both ask the
// owner to close it (the owner's popupCloseButtonTouched), and the owner hears popupClosePop once it has gone.
// PetDetail is what an owning scene keeps of it.
#pragma once

#include <array>
#include <string>

#include "Common/popups/PopupWindowPage.h"
#include "Common/popups/WindowHandlers.h"
#include "engine/animation/AnimationNode.h"

namespace eng {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace eng

class PetInfoPopup : public PopupWindowPage, public eng::AnimationListener {
  public:
    static constexpr int kGlowId = 6;
    static constexpr int kProperties = 3;

    PetInfoPopup(eng::Node& parent, XBasePopupWindowDelegate* owner);
    ~PetInfoPopup() override;

    // Opens the window for that own pet; nothing when the player has no such pet.
    void createPopPetInfoPopup(int ownPetNo);

    void OnAnimSectionEnd(int id, const std::string& section) override;

    int ownPetNo() const { return ownPetNo_; }
    eng::AnimationNode* glow() const { return glow_.get(); }
    eng::Sprite* picture() const { return picture_; }
    eng::Sprite* plusMark() const { return plus_; }
    eng::LabelAtlas* degree() const { return degree_; }
    eng::Label* nameLabel() const { return name_; }
    eng::Label* levelLabel() const { return level_; }
    eng::Label* stimulantLabel() const { return stimulant_; }
    eng::Label* propertyName(int k) const { return propertyNames_[static_cast<size_t>(k)]; }
    eng::Label* propertyValue(int k) const { return propertyValues_[static_cast<size_t>(k)]; }
    eng::Label* skillLabel() const { return skill_; }

  protected:
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;
    void popupClosePop(XBasePopupWindow* window, const PopupResult& result) override;

  private:
    eng::RefPtr<eng::Node> createPopPetInfoPopupLayer();
    void forgetPieces();

    int ownPetNo_ = 0;
    eng::RefPtr<eng::AnimationNode> glow_;
    eng::Sprite* picture_ = nullptr;
    eng::LabelAtlas* degree_ = nullptr;
    eng::Sprite* plus_ = nullptr;
    eng::Label* name_ = nullptr;
    eng::Label* level_ = nullptr;
    eng::Label* stimulant_ = nullptr;
    std::array<eng::Label*, kProperties> propertyNames_{};
    std::array<eng::Label*, kProperties> propertyValues_{};
    eng::Label* skill_ = nullptr;
};

// An owning scene's detail popup: the popup, its window's events (its button and close button close it) and
// the scene's "detail open" flag, set as the popup opens and cleared once the window has gone.
class PetDetail {
  public:
    explicit PetDetail(eng::Node& scene);
    PetDetail(const PetDetail&) = delete;
    PetDetail& operator=(const PetDetail&) = delete;

    // Opens the popup for that own pet; the flag stays clear when the player has no such pet.
    void open(int ownPetNo);
    bool isOpen() const { return open_; }
    // The back key's step: the window's close button, when the popup is open.
    bool closeByBackKey();
    PetInfoPopup& popup() { return popup_; }

  private:
    bool open_ = false;
    WindowHandlers events_;  // before the popup, which keeps a pointer to it
    PetInfoPopup popup_;
};
