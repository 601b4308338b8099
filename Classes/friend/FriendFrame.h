// What the friend screens share: the background and close button, the tab bar of scene 21 with its badges
// (2 the friend list, 3 the received requests, 4 the invitation page, 5 the search), the back of the right
// panel, and the list of 349 x 62 cells on the left with the buttons inside its cells. A screen of the bar
// derives from it, builds its frame with its own tab current, and fills the cells it lists. The event
// screens build the bar of five tabs, whose sixth is the recommendation event; the friend-return event
// builds the frame without the bar.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Common/XBaseLayer.h"
#include "Common/lists/ListRowButtons.h"
#include "Common/lists/XBaseTableView.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace friends {

// The cached profile picture of another player, "MumbiImage/<id>.jpg" in the files directory; empty when the
// id is no plain file name (it would name a file elsewhere).
std::string profileImageName(std::string_view messengerId);

class FriendFrameLayer : public XBaseLayer, public XBaseTableViewDataSource, public XBaseTableViewDelegate {
  public:
    enum Tab : int { kListTab = 2, kRequestsTab = 3, kInviteTab = 4, kFindTab = 5, kEventTab = 6 };
    // The bar of the list, requests and search screens, and the event screens' bar of five tabs.
    enum class TabBar { Four, Five };
    static constexpr int kCloseTag = 1;
    static constexpr int kBusyZ = 100;

    // A tab of the bar was touched.
    void topButtonTouched(int tab);
    ButtonSet::Button* tabButton(int tab) const;
    // The badge of tab 2 or 3: its number, and whether it shows.
    eng::Label* badgeLabel(int tab) const;
    bool isBadgeShown(int tab) const;
    XBaseTableView* table() const { return table_.get(); }
    ButtonSet& cellButtons() { return cellButtons_.buttons(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }

    // XBaseTableViewDataSource, XBaseTableViewDelegate.
    eng::Size cellSizeForTable(XBaseTableView* table) override;
    unsigned numberOfCellsInTableView(XBaseTableView* table) override;
    void tableCellTouched(XBaseTableView* table, XBaseTableViewCell* cell) override;
    void scrollViewDidScroll(XBaseTableScrollView*) override {}
    void scrollViewDidZoom(XBaseTableScrollView*) override {}

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onTouchCancelled(const eng::Touch& touch) override;

  protected:
    FriendFrameLayer();

    // The scene, the background, the close button and the tab bar with `current` shown pressed.
    bool initFrame(int current, TabBar bar = TabBar::Four);
    // A friend screen of its own scene, without the tab bar: the scene, the background and the close button.
    bool initBack(Scene scene);
    // A design point of a cell, given from the cell's top-left corner, as the cell's content places it.
    static eng::Vec2 cellPoint(eng::Vec2 at);
    // The right panel's shadow and title back.
    void buildRightBack();
    void setBadges(int32_t gifts, int32_t requests);
    // Runs before every tab touch, the current tab's included (the requests screen sends its blocking).
    virtual void beforeTab() {}
    // Tab 4 of the five-tab bar when it is not the current tab.
    virtual void inviteTabTouched() {}
    // Leaves for the village, as the close button does on every friend screen.
    void leaveToVillage();
    // The invitation page of tab 4 and of the empty list's button.
    static void openInvitePage();

    // The list: removes the table and the cells' buttons, and with `count` cells builds a new one, of the
    // usual 397 x 360 with its bottom-left corner at (0, 445) unless told otherwise.
    void rebuildTable(unsigned count, eng::Size size = {397, 360}, eng::Vec2 bottomLeft = {0, 445});
    // Empties a cell for its index and gives it a content node of 349 x 62 design units. Places inside a cell
    // are design points from its bottom-left corner, y up. The cell's buttons are dropped with it.
    eng::Node& prepareCell(XBaseTableViewCell& cell, unsigned idx);
    struct CellLook {
        std::string imageName;  // a cached file under the files directory; the fall-back when absent
        std::string fallback;
        std::string nickname;
        std::string secondLine;
        std::string back = "Etc/friend_cell_back_1.png";
        float nicknameY = 40;  // the nickname's centre, from the cell's bottom
    };
    // The back, the profile picture, the nickname and the second line of a cell.
    void fillCellLook(eng::Node& content, const CellLook& look);
    // A button inside a cell: the image's left half with its bottom-left corner at the point.
    ButtonSet::Button* addCellButton(eng::Node& content, unsigned idx, int kind, std::string_view image, eng::Vec2 at,
                                     float scale, std::function<void(unsigned idx)> handler);
    // A picture centred at a point of the cell.
    void addCellPicture(eng::Node& content, std::string_view image, eng::Vec2 centre);
    // The caption of a cell's button, centred in its 94 x 46 box at (325, 30).
    void addCellCaption(eng::Node& content, std::string_view caption);
    void redrawCell(unsigned idx);
    virtual unsigned cellCount() const = 0;
    virtual void fillCell(eng::Node& content, unsigned idx) = 0;

    int selected_ = -1;  // the cell the table reported touched

  private:
    eng::RefPtr<XBaseTableViewCell> tableCellAtIndex(XBaseTableView* table, unsigned idx) override;
    void dropCellButtons(unsigned idx);
    bool inTable(eng::Vec2 location) const;

    int current_ = kListTab;
    TabBar bar_ = TabBar::Four;
    std::array<ButtonSet::Button*, 5> tabs_{};
    std::array<eng::Sprite*, 2> badges_{};
    std::array<eng::Label*, 2> badgeLabels_{};
    eng::RefPtr<XBaseTableView> table_;
    ListRowButtons cellButtons_;
};

}  // namespace friends
