// The pet encyclopedia (scene 58): a book of every pet of the pet table, nine to a page on the right page.
// Pets the player has ever owned show their picture, the others a question mark; the touched pet's large
// picture, name, number of properties and skill fill the left page. Which pets are discovered the server says
// each time the book opens.
#pragma once

#include <array>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/scenes/PetArgs.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

struct PetInfoTemplate;

class PetExplanationScene : public XBaseLayer {
  public:
    static constexpr int kSlots = 9;
    static constexpr int kCloseTag = 1;
    static constexpr int kPrevTag = 2;
    static constexpr int kNextTag = 3;
    static constexpr int kSlotTagBase = 100;
    static constexpr const char* kRequestExplanation = "PetExplanation";

    static eng::RefPtr<eng::Scene> scene(const scenes::PetExplanation& args = {});
    PetExplanationScene() = default;  // use scene()
    bool init();

    void nextButtonTouched(int tag);
    void prevButtonTouched(int tag);
    void selectPetToched(int tag);
    // Both pages from the discovered list, as the server's answer leaves it.
    void showDiscovered();
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    bool onTouchBegan(const eng::Touch& touch) override;

    // No touch acts while a message is open or the scene is leaving.

    // What the tests look at.
    const std::vector<const PetInfoTemplate*>& petList() const { return pets_; }
    int page() const { return page_; }
    int pageCount() const { return pageCount_; }
    int selectedIndex() const { return selectedIndex_; }
    eng::Label* counterLabel() const { return counter_; }
    eng::Label* pageLabel() const { return pageLabel_; }
    eng::Label* noticeLabel() const { return notice_; }
    eng::Label* nameLabel() const { return name_; }
    eng::Label* propertyLabel() const { return properties_; }
    eng::Label* skillLabel() const { return skill_; }
    eng::Sprite* largePicture() const { return large_; }
    eng::Sprite* selectionMarker() const { return marker_; }
    eng::Sprite* questionMark(int slot) const { return slots_[static_cast<size_t>(slot)].question; }
    eng::Sprite* slotPicture(int slot) const { return slots_[static_cast<size_t>(slot)].picture; }
    eng::Sprite* degreeMark(int slot) const { return slots_[static_cast<size_t>(slot)].degree; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }

  protected:
    void closeButtonTouched(int tag) override;

  private:
    struct Slot {
        eng::Sprite* frame = nullptr;
        eng::Sprite* question = nullptr;
        eng::Sprite* degree = nullptr;
        eng::Sprite* picture = nullptr;
        eng::Vec2 at;        // the frame's centre
        eng::Vec2 degreeAt;  // the degree mark's
    };

    void initBG();
    void initCommonButton();
    void initPetBag();
    void initPetInfo();
    void requestPetExplanation();
    void setPetBagInfo();
    void setPetInfo();
    bool isDiscovered(int32_t petNo) const;

    std::vector<const PetInfoTemplate*> pets_;
    int page_ = 1;
    int pageCount_ = 1;
    int selectedSlot_ = 0;
    int selectedIndex_ = 0;
    std::array<Slot, kSlots> slots_{};
    eng::Label* notice_ = nullptr;
    eng::Label* counter_ = nullptr;
    eng::Label* pageLabel_ = nullptr;
    eng::Sprite* marker_ = nullptr;
    eng::Sprite* leftDegree_ = nullptr;
    eng::Sprite* large_ = nullptr;
    eng::Label* name_ = nullptr;
    eng::Label* properties_ = nullptr;
    eng::Label* skill_ = nullptr;
};
