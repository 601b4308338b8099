// The revenge list: the raids on the player's convoys, four to a page, each with what the raider took and how
// the fight ended. A raid the raider won offers a revenge battle, which the plunder scene starts; a raid that
// failed or was revenged can be deleted, at once and without waiting for the answer.
#pragma once

#include <functional>
#include <optional>

#include "Common/lists/XBaseScrollLayer.h"
#include "Common/widgets/ButtonLayer.h"
#include "data/state/OwnRecords.h"

class XBasePagerArrows;
class XBaseScrollLayerClip;
namespace eng {
class Label;
}  // namespace eng

class RevengeListLayer final : public ButtonLayer, public XBaseScrollLayerDelegate {
  public:
    static constexpr int kCloseTag = 400;
    static constexpr int kLeftTag = 401;
    static constexpr int kRightTag = 402;
    static constexpr int kDeleteTag = 200;
    static constexpr int kRowsPerPage = 4;

    // Hears the record to revenge, or nothing when the list was closed.
    using Closed = std::function<void(std::optional<xPlunderDefenseData> revenge)>;

    static eng::RefPtr<RevengeListLayer> create(Closed closed);
    explicit RevengeListLayer(Closed closed);
    ~RevengeListLayer() override;

    void revengeButtonTouched(int tag);
    void deleteButtonTouched(int tag);
    void closeButtonTouched(int tag);

    void scrollLayerScrollingStarted(XBaseScrollLayer* sender) override;
    void scrollLayerScrolledToPageNumber(XBaseScrollLayer* sender, unsigned page) override;

    // What the tests look at.
    XBaseScrollLayerClip* pager() const { return pager_.get(); }
    XBasePagerArrows* arrows() const { return arrows_.get(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* rowText(int index) const;

  private:
    bool init();
    void initBg();
    void initScrollLayerClip(unsigned page);
    eng::RefPtr<eng::Layer> setRevengeLayer(int page);
    void addRow(eng::Layer& page, int index, float y);

    Closed closed_;
    eng::RefPtr<XBaseScrollLayerClip> pager_;
    eng::RefPtr<XBasePagerArrows> arrows_;
    std::vector<std::pair<int, eng::Label*>> texts_;
};
