/*
 * Turns the player's quests into a vertical row of scroll buttons on the village layer. Data runs
 * from the rules into shown_, and from there into entries_, which holds the sprites of the rows
 * actually laid out. Button tags carry the position in shown_, so a touch leads back to its quest
 * through entry(). Emptying, loading and laying out must run in that order, as rebuild() does. The
 * quest numbers in previous_ outlive a rebuild, which keeps scrolls already seen from popping in
 * again.
 */
#include "village/VillageQuestColumn.h"

#include <algorithm>
#include <string>

#include "Common/Builders.h"
#include "Common/ButtonSet.h"
#include "Common/ScreenMetrics.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"
#include "village/VillageRootLayer.h"
#include "village/VillageTopIcons.h"

namespace {

// Above the map, below the top bar.
constexpr int kColumnZ = 22;
constexpr float kPopInScale = 0.3f;
constexpr double kPopInSeconds = 1.0;
constexpr float kMarkSway = 10;
constexpr double kMarkSwaySeconds = 0.25;

// Only the main quest's name is composed, so clientno 7 gives Etc/quest_character_scroll_7.png.
// That result points into owned, which must stay alive and unchanged while the picture name is in
// use.
const char* scrollPicture(const QuestTemplate& quest, std::string& owned) {
    switch (quest.questtype) {
        case rules::kQuestMain:
            owned = support::formatText("%s%d.png", "Etc/quest_character_scroll_", quest.clientno);
            return owned.c_str();
        case rules::kQuestFunction:
            return "Etc/quest_function_open_scroll.png";
        case rules::kQuestNormalDungeon:
            return "Etc/quest_normal_dungeon_scroll.png";
        default:
            return "Etc/quest_boss_dungeon_scroll.png";
    }
}

// The new and finish marks sway right and back, forever.
void QuestStateAni(eng::Sprite& mark) {
    // The two moves cancel out, so the mark is back at its start every half second and does not
    // drift.
    const float d = ui::windowLength(kMarkSway);
    mark.runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(kMarkSwaySeconds, {d, 0}), eng::MoveBy::create(kMarkSwaySeconds, {-d, 0})})));
}

}  // namespace

// The village passes itself in while it is still being constructed, so the references are only
// stored here. It declares its top icons before this column, so they are destroyed after it.
VillageQuestColumn::VillageQuestColumn(VillageRootLayer& village, VillageTopIcons& topIcons)
    : village_(village), topIcons_(topIcons) {}

VillageQuestColumn::~VillageQuestColumn() = default;

void VillageQuestColumn::initQuestData() {
    shown_ = rules::shownQuests(*ex_pUserGameInfo, *ex_pTemplateData);
}

// The pointer leads into shown_ and is void once the list is loaded, laid out or emptied again.
const rules::ShowQuestData* VillageQuestColumn::entry(int index) const {
    return index >= 0 && static_cast<size_t>(index) < shown_.size() ? &shown_[static_cast<size_t>(index)] : nullptr;
}

// Place sets the height on the screen, while tag says what a touch opens. Returns null, with
// nothing placed or registered, when the picture cannot be created.
VillageQuestColumn::Entry* VillageQuestColumn::addEntry(ButtonSet& buttons, const char* picture, int place, int tag,
                                                        bool popIn) {
    eng::RefPtr<eng::Sprite> scroll = eng::Sprite::create(picture);
    if (!scroll) {
        return nullptr;
    }
    // With a scroll 80 wide and 60 high, the centre is at x 50, leaving the margin of 10, and
    // places 0, 1 and 2 lie at y 140, 205 and 270.
    const eng::Size size = scroll->contentSize();
    // Entry n lies n of its own heights and gaps below y 140, where the first is centred.
    const float y = kTop + static_cast<float>(place) * (size.height + kGap);
    const eng::Vec2 at{size.width / 2 + kLeft, y};
    ui::place(village_, scroll, {.at = at, .z = kColumnZ, .tag = tag});
    eng::RefPtr<eng::Sprite> frame = eng::Sprite::create("Etc/quest_charater_scroll_select.png");
    if (frame) {
        ui::place(village_, frame, {.at = at, .z = kColumnZ + 1, .tag = tag});
        frame->setVisible(false);
    }
    if (popIn) {
        scroll->setScale(ui::nodeScale(kPopInScale));
        scroll->runAction(eng::EaseElasticOut(eng::ScaleTo::create(kPopInSeconds, ui::nodeScale())));
    }
    buttons.add(scroll, frame, tag, [this](int touched) {
        // The encyclopedia's 200 is tested first, because every other tag is taken as 100 plus a
        // position: 103 opens entry 3.
        if (touched == VillageRootLayer::kEncyclopediaTag) {
            village_.encyclopediaTouched();
        } else {
            village_.questEntryTouched(touched - VillageRootLayer::kQuestEntryTag);
        }
    });
    entries_.push_back({scroll.get(), frame, nullptr});
    return &entries_.back();
}

// Expects a column already emptied: clearing entries_ here forgets the old sprites without taking
// them or their buttons off the village.
void VillageQuestColumn::setQuestScrollLayer(ButtonSet& buttons) {
    const xUserGameInfo& player = *ex_pUserGameInfo;
    shown_ = rules::questColumn(shown_, player, *ex_pTemplateData);
    entries_.clear();
    // The reserve keeps the vector from reallocating, so encyclopedia_ and the pointers returned
    // by addEntry stay valid.
    entries_.reserve(kMaxEntries + 1);
    encyclopedia_ = nullptr;
    std::array<int32_t, kMaxEntries> now{};
    for (size_t n = 0; n < shown_.size() && n < kMaxEntries; ++n) {
        const rules::ShowQuestData& quest = shown_[n];
        const QuestTemplate* row = ex_pTemplateData->find<QuestTemplate>(quest.questNo);
        if (!row) {
            continue;
        }
        std::string owned;
        // previous_ starts as zeros, so on the first layout every quest with a nonzero number pops
        // in.
        const bool popIn = std::find(previous_.begin(), previous_.end(), quest.questNo) == previous_.end();
        // The place counts laid-out entries and the tag counts list positions, so a skipped quest
        // leaves no gap in the column and later tags still match shown_.
        Entry* entry = addEntry(buttons, scrollPicture(*row, owned), static_cast<int>(entries_.size()),
                                VillageRootLayer::kQuestEntryTag + static_cast<int>(n), popIn);
        now[n] = quest.questNo;
        if (!entry) {
            continue;
        }
        const char* mark = nullptr;
        bool moves = true;
        // The lock goes before the quest's state and stands still. With openlv 10, level 9 is
        // locked and level 10 is not; quests of other types are not locked here.
        if ((row->questtype == rules::kQuestMain || row->questtype == rules::kQuestFunction) &&
            player.ui.mhlv < row->openlv) {
            mark = "Etc/quest_state_lock.png";
            moves = false;
        } else if (quest.state == rules::kQuestOffered) {
            mark = "Common/common_quest_new.png";
        } else if (quest.state == rules::kQuestDone) {
            mark = "Common/common_quest_finish.png";
        }
        if (mark) {
            const eng::Size size = entry->scroll->contentSize();
            const float y = getDesignPoint(entry->scroll->position()).y;
            // The mark is centred on the scroll's right edge, above both the scroll and its
            // selection frame.
            entry->mark = eng::RefPtr<eng::Sprite>(
                ui::addSprite(village_, mark, {.at = {size.width + kLeft, y}, .z = kColumnZ + 2}));
            if (entry->mark && moves) {
                QuestStateAni(*entry->mark);
            }
        }
    }

    const FunctionTemplate& fo = ex_pTemplateData->functionOpen();
    // The encyclopedia takes a place only if the quests leave one free.
    if (entries_.size() < kMaxEntries && player.ui.ofn >= fo.equipmake_mission) {
        encyclopedia_ = addEntry(buttons, "Etc/encyclopedia_icon.png", static_cast<int>(entries_.size()),
                                 VillageRootLayer::kEncyclopediaTag, false);
        if (encyclopedia_) {
            bool rewardWaits = false;
            for (const xMakeEncyclopedia& record : player.makeEncyclopedia) {
                if (record.eqlv == player.ui.meeqlv && record.rst == 1) {
                    rewardWaits = true;
                }
            }
            if (rewardWaits) {
                const eng::Size size = encyclopedia_->scroll->contentSize();
                const float y = getDesignPoint(encyclopedia_->scroll->position()).y;
                encyclopedia_->mark = eng::RefPtr<eng::Sprite>(ui::addSprite(
                    village_, "Common/common_quest_finish.png", {.at = {size.width + kLeft, y}, .z = kColumnZ + 2}));
                if (encyclopedia_->mark) {
                    QuestStateAni(*encyclopedia_->mark);
                }
            }
        }
    }
    // The encyclopedia counts here too: three quests and the encyclopedia fill the column and turn
    // the pirate corner off.
    topIcons_.showPirateCorner(buttons, entries_.size() < kMaxEntries && player.ui.ofn >= fo.invasion);
    previous_ = now;
}

void VillageQuestColumn::setEmptyQuestScroll(ButtonSet& buttons) {
    // All four tags are removed, whatever the number of entries, since tags follow list positions.
    for (size_t n = 0; n < kMaxEntries; ++n) {
        buttons.remove(VillageRootLayer::kQuestEntryTag + static_cast<int>(n));
    }
    buttons.remove(VillageRootLayer::kEncyclopediaTag);
    for (Entry& entry : entries_) {
        // The button set was given only scroll and frame, so the marks have to be taken off the
        // village here, before clearing entries_ drops the references to them.
        if (entry.mark) {
            entry.mark->removeFromParent();
        }
    }
    entries_.clear();
    encyclopedia_ = nullptr;
    shown_.clear();
}

void VillageQuestColumn::rebuild(ButtonSet& buttons) {
    setEmptyQuestScroll(buttons);
    initQuestData();
    setQuestScrollLayer(buttons);
}

eng::Sprite* VillageQuestColumn::scroll(int index) const {
    return index >= 0 && static_cast<size_t>(index) < entries_.size() ? entries_[static_cast<size_t>(index)].scroll
                                                                      : nullptr;
}

// Null means either an index out of range or an entry without a mark.
eng::Sprite* VillageQuestColumn::stateMark(int index) const {
    return index >= 0 && static_cast<size_t>(index) < entries_.size() ? entries_[static_cast<size_t>(index)].mark.get()
                                                                      : nullptr;
}

eng::Sprite* VillageQuestColumn::selectionFrame(int index) const {
    return index >= 0 && static_cast<size_t>(index) < entries_.size() ? entries_[static_cast<size_t>(index)].frame.get()
                                                                      : nullptr;
}

void VillageQuestColumn::showSelection(int index, bool shown) {
    if (eng::Sprite* frame = selectionFrame(index)) {
        frame->setVisible(shown);
    }
}

// Resetting the reference makes a second call harmless. The next layout decides afresh from the
// player's records whether the mark returns.
void VillageQuestColumn::removeEncyclopediaMark() {
    if (encyclopedia_ && encyclopedia_->mark) {
        encyclopedia_->mark->removeFromParent();
        encyclopedia_->mark.reset();
    }
}
