// The plunder reward popup: what a finished plunder slot paid, after the dashboard has added it to the player.
// An airship ruin pays gold and honour; a heaven ruin up to three gifts (a fourth and later have no box). The
// popup only shows the reward and reports its close; both of its buttons close it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Common/widgets/ButtonLayer.h"

struct xGiftType;
struct xHeavenPlunderRuinRewardListData;
struct xPlunderRuinRewardData;

// What one box of the popup shows: an icon (a letter of the large icon atlas, or an image), its name and count.
struct PlunderRewardBox {
    char atlasLetter = 0;  // 0: the image
    std::string image;
    std::string nameKey;
    int32_t count = 0;
    bool operator==(const PlunderRewardBox&) const = default;
};
// The popup's look: the explanation lines of the reward kind ("prt") and the three boxes, empty where nothing
// goes.
struct PlunderRewardLook {
    std::string firstLine;  // text keys; empty for a kind without lines
    std::string secondLine;
    std::array<std::optional<PlunderRewardBox>, 3> boxes;
};
PlunderRewardLook plunderRewardLook(const xPlunderRuinRewardData& reward);
PlunderRewardLook plunderRewardLook(const xHeavenPlunderRuinRewardListData& reward);

class PlunderRewardPopup final : public ButtonLayer {
  public:
    static constexpr int kCloseTag = 1;
    static constexpr int kMainTag = 2;

    static eng::RefPtr<PlunderRewardPopup> create(std::function<void()> closed, const PlunderRewardLook& look);
    explicit PlunderRewardPopup(std::function<void()> closed);

    void closeButtonTouched(int tag);
    void mainButtonTouched(int tag);

  private:
    bool init(const PlunderRewardLook& look);
    void initPopupSlot(const PlunderRewardLook& look);

    std::function<void()> closed_;
};
