// The guild war's three popups over the guild hub: the war log, the keepers of one gate of the guild's own
// castle, and the war times with the current opponent. The hub sends their requests and hands them the records;
// they send nothing.
#pragma once

#include <cstdint>

#include "Common/popups/PopupWindowPage.h"
#include "Common/widgets/ButtonLayer.h"

struct GuildKeeperData;
struct GuildWarStatusData;

// How long ago a log entry was, as its text key and figure: minutes under an hour, hours under a day, else days.
struct GuildLogAge {
    const char* key;
    int32_t value;
};
GuildLogAge guildCombatLogAge(int64_t now, int64_t time);

class GuildCombatLogPopupDelegate {
  public:
    virtual void guildCombatLogPopupTouched(eng::Node* /*sender*/, int /*tag*/) {}

  protected:
    ~GuildCombatLogPopupDelegate() = default;
};

// The war log: at most four entries of the log the hub fetched (2053), each with its enemy's mark, what happened
// and how long ago.
class GuildCombatLogPopup : public ButtonLayer {
  public:
    static constexpr int kCloseTag = 0;
    static constexpr size_t kRows = 4;

    static eng::RefPtr<GuildCombatLogPopup> create(GuildCombatLogPopupDelegate* delegate);
    explicit GuildCombatLogPopup(GuildCombatLogPopupDelegate* delegate);

    void closeButtonTouched(int tag);
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }

  private:
    void initBg();
    void initLog();

    GuildCombatLogPopupDelegate* delegate_;
};

// The keepers of one gate of the guild's castle (2050), three places with their portrait, level, name and arena
// rank; a place without a keeper shows only its frame.
class GuildKeeperInfoPopup : public PopupWindowPage {
  public:
    GuildKeeperInfoPopup(eng::Node& parent, XBasePopupWindowDelegate* delegate) : PopupWindowPage(parent, delegate) {}
    void createPopGuildKeeperInfo(int gate, const GuildKeeperData& keepers);
};

// The war's times and the opponent of a status (2051), when there is one.
class GuildCombatInfoPopup : public PopupWindowPage {
  public:
    GuildCombatInfoPopup(eng::Node& parent, XBasePopupWindowDelegate* delegate) : PopupWindowPage(parent, delegate) {}
    void createPopGuildCombatInfo(const GuildWarStatusData* status);
};
