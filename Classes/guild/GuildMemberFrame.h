// The frame that the member list and the join approvals share (both scene 61): the background, the two tabs
// with the applicant badge, the member count, the close button, the paged list of four rows with its arrows
// and its row buttons, the selected row and the one open question. A screen lays out its column heads and
// its rows, and answers its own requests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/lists/ListRowButtons.h"
#include "Common/lists/XBasePagerArrows.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "network/commands/GuildNetwork.h"

// A row of either list, as the screens keep it.
using GuildMemberData = GuildMemberResultData;

class GuildMemberFrameLayer : public XBaseLayer, public XBaseScrollLayerDelegate {
  public:
    static constexpr int kCloseTag = 0;
    static constexpr int kMemberTabTag = 1;
    static constexpr int kApplicantTabTag = 2;
    static constexpr int kRowsPerPage = 4;

    // What the tests look at.
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    ButtonSet::Button* rowButton(int tag) const { return rows_.find(tag); }
    int32_t pageCount() const { return pages_; }
    int32_t currentPage() const { return page_; }
    int32_t selectedRow() const { return selected_; }
    eng::Label* countLabel() const { return count_; }
    eng::Sprite* badge() const { return badge_; }
    eng::Label* badgeLabel() const { return badgeCount_; }
    XBaseScrollLayerClip* pager() const { return pager_.get(); }
    bool takesInput() const { return acceptsInput() && selected_ < 0 && !messages_.isOpen(); }

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onTouchCancelled(const eng::Touch& touch) override;
    void scrollLayerScrollingStarted(XBaseScrollLayer* sender) override;
    void scrollLayerScrolledToPageNumber(XBaseScrollLayer* sender, unsigned page) override;

  protected:
    GuildMemberFrameLayer();

    // The frame, with the current screen's tab pressed.
    void initBg(bool applicants);
    void addColumnHead(const char* key, float x);
    // The count label: "common_185" with the members and the guild's most.
    void setCount(int32_t members);
    // The badge: the applicants when there are any, else hidden (and its count empty).
    void setBadge(int32_t applicants);
    void showApplicantTab(bool shown);
    // Builds the pages anew for `rows` rows, on the current page (kept within the new count).
    void rebuildPages(size_t rows);
    virtual void fillRow(eng::Layer& page, size_t index, float y) = 0;
    virtual void tabTouched(int tag) = 0;

    // The parts of a row both lists draw: the bar, the portrait and its frame, the rank's group badge.
    void addRowBack(eng::Layer& page, const GuildMemberData& row, float y);
    void addRank(eng::Layer& page, int32_t rank, float badgeX, float placeX, float y);
    // A row button with a normal and a pressed tag (the pressed look's tag is given for the record only).
    ButtonSet::Button* addRowButton(eng::Layer& page, const char* image, float x, float y, int tag,
                                    std::function<void(size_t)> touched, size_t index);

    // Selects the row of a row button when its row lies on the current page.
    bool selectRow(size_t index);
    void clearSelection() { selected_ = -1; }
    // One question at a time, with the list held still; its button runs `confirmed`, its close mark
    // `dismissed` (by default it only clears the selection).
    void ask(const std::string& message, const std::string& button, std::function<void()> confirmed,
             std::function<void()> dismissed = {});

    std::vector<GuildMemberData> list_;
    int32_t selected_ = -1;

  private:
    ListRowButtons rows_;
    std::vector<eng::RefPtr<eng::Layer>> pageLayers_;
    eng::RefPtr<XBaseScrollLayerClip> pager_;
    eng::RefPtr<XBasePagerArrows> arrows_;
    int32_t pages_ = 1;
    int32_t page_ = 0;
    eng::Label* count_ = nullptr;
    eng::Sprite* badge_ = nullptr;
    eng::Label* badgeCount_ = nullptr;
    eng::Label* applicantTabLabel_ = nullptr;
};
