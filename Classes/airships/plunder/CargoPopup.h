// The frame that the plunder scene's three small popups share (the plunder target, the convoy's start and its
// result): a dimmed backdrop, the window with its title and text line, the guide's picture, the close mark,
// a left panel for what the popup is about and a right panel with up to three reward rows, and one button at
// the bottom. Each opening builds a new content layer on the owner at z 100; the owner removes it when the
// popup has reported its close. Touches that hit none of the popup's buttons pass on to the screen below.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "Common/widgets/ButtonLayer.h"

namespace eng {
class Label;
class LabelAtlas;
}  // namespace eng

// What one popup's frame says and where its title stands.
struct CargoFrameLook {
    std::string_view title;
    float titleSize = 20;
    eng::Vec2 titleAt{278, 96};
    std::string_view line;
    std::string_view leftCaption;
    std::string_view buttonText;
};

class CargoPopup : public ButtonLayer {
  public:
    static constexpr int kCloseTag = 0;
    static constexpr int kButtonTag = 1;
    static constexpr int kContentZ = 100;
    // The reward rows' icons, letters of the small icon atlas.
    static constexpr char kGoldIcon = 'h';
    static constexpr char kHonourIcon = 'e';

    ~CargoPopup() override;

    bool isOpen() const { return content_ != nullptr; }
    // The popup's own touches end and its buttons go; the content stays until the owner removes it.
    void closeLayer();
    void removeContainer();
    // The back key's way: as the close mark.
    void closeByBackKey() { closeButtonTouched(-100); }

    // What the tests look at.
    eng::Layer* content() const { return content_.get(); }
    eng::Label* line() const { return line_; }
    eng::Label* rewardLabel(int row) const { return rows_[static_cast<size_t>(row)].value; }
    bool isRewardShown(int row) const;

  protected:
    explicit CargoPopup(eng::Node& owner);

    // Builds the frame of an opening: backdrop, window, title, text line, guide, close mark, both panels with
    // their captions, the hidden reward rows and the bottom button.
    void openFrame(const CargoFrameLook& look);
    void showReward(int row, char icon, int32_t value);
    // Touches at priority -1, taken only on a button.
    void takeTouches();

    virtual void closeButtonTouched(int tag) = 0;
    virtual void bottomButtonTouched(int tag) = 0;

    ButtonSet::Button* bottomButton() const { return buttons_.find(kButtonTag); }

  private:
    struct Row {
        eng::LabelAtlas* icon = nullptr;
        eng::Label* value = nullptr;
    };
    eng::Node& owner_;
    eng::RefPtr<eng::Layer> content_;
    eng::Label* line_ = nullptr;
    std::array<Row, 3> rows_{};
};
