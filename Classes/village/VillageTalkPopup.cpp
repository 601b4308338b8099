#include "village/VillageTalkPopup.h"

#include "Common/ScreenMetrics.h"
#include "Common/popups/PopupLayout.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

constexpr int kVillageShowTime = 2;
constexpr int kCharacter = 0;
constexpr int kMainHero = 4;
constexpr const char* kTalkSection = "start1";
constexpr eng::Color3B kNameColor{240, 200, 0};

}  // namespace

// A missing row ends the scan, while a row that fails the filter is only skipped: with indices 0,
// 1 and 3 present, row 3 is never reached. The pointers lead into the template table and are not
// owned by the list.
std::vector<const DungeonTalkTemplate*> VillageTalkPopup::villageLines(int group) {
    std::vector<const DungeonTalkTemplate*> lines;
    for (int index = 0; index < kGroupSize; ++index) {
        const DungeonTalkTemplate* row = ex_pTemplateData->find<DungeonTalkTemplate>(group, index);
        if (!row) {
            break;
        }
        // A speaker the village has no figure for would put the figures and the texts out of step.
        if (row->showtime == kVillageShowTime && (row->speakertype == kCharacter || row->speakertype == kMainHero)) {
            lines.push_back(row);
        }
    }
    return lines;
}

VillageTalkPopup::VillageTalkPopup() = default;

// The parent can hold the pieces longer than this object lives, and they point back to it: the
// figures through their listener, the top bar and the texts through callbacks that capture this.
// Both ties are cut here; detaching the pieces is left to removeLayer.
VillageTalkPopup::~VillageTalkPopup() {
    for (const eng::RefPtr<eng::AnimationNode>& figure : figures_) {
        figure->setListener(nullptr);
    }
    for (eng::Sprite* bar : {topBar_.get(), bottomBar_.get()}) {
        if (bar) {
            bar->stopAllActions();
        }
    }
    for (const eng::RefPtr<eng::Label>& text : texts_) {
        text->stopAllActions();
    }
}

// Both refusals come before removeLayer, so a dialogue already on the parent stays as it was. The
// level counts only when the quest is found: with openlv 10, an mhlv of 9 is refused and 10
// passes.
bool VillageTalkPopup::initVisibleChattingWindow(eng::Node* parent, int group, int questNo) {
    const QuestTemplate* quest = ex_pTemplateData->find<QuestTemplate>(questNo);
    const xUserInfo& user = ex_pUserGameInfo->ui;
    if (!parent || (quest && user.mhlv < quest->openlv)) {
        return false;
    }
    const std::vector<const DungeonTalkTemplate*> lines = villageLines(group);
    if (lines.empty()) {
        return false;
    }
    // This also resets the flags and the index and empties the vectors, so it has to come before
    // they are set for the new dialogue.
    removeLayer(parent);
    active_ = true;
    fading_ = false;
    index_ = 0;

    dimmer_ = eng::RefPtr<eng::Sprite>(popups::addBackdrop(*parent, {0, 0}, ui::kTopLeft, 8, 4.8f));
    if (dimmer_) {
        parent->reorderChild(dimmer_.get(), kZ);
    }
    topBar_ = eng::RefPtr<eng::Sprite>(
        ui::addSprite(*parent, "Dungeon/combat_talk_sinematic.png", {.at = {0, -10}, .anchor = ui::kTopLeft, .z = kZ}));
    bottomBar_ = eng::RefPtr<eng::Sprite>(
        ui::addSprite(*parent, "Dungeon/combat_talk_sinematic.png", {.at = {0, 390}, .anchor = ui::kTopLeft, .z = kZ}));
    barsMoving_ = true;
    if (topBar_ && bottomBar_) {
        // The bars were made at their final places; those are kept as targets before each bar is
        // moved out by its own height.
        const float height = ui::windowLength(topBar_->contentSize().height);
        const eng::Vec2 topTarget = topBar_->position();
        const eng::Vec2 bottomTarget = bottomBar_->position();
        topBar_->setPosition(topTarget.x, topTarget.y + height);
        bottomBar_->setPosition(bottomTarget.x, bottomTarget.y - height);
        bottomBar_->runAction(eng::MoveTo::create(kBarSeconds, bottomTarget));
        topBar_->runAction(eng::Sequence::create({eng::MoveTo::create(kBarSeconds, topTarget),
                                                  eng::DelayTime::create(kBarPause), eng::CallFunc::create([this] {
                                                      barsMoving_ = false;
                                                      showLine(0, false);
                                                  })}));
    } else {
        barsMoving_ = false;
    }

    for (const DungeonTalkTemplate* row : lines) {
        VillageTalkData line{.align = row->align, .speakerType = row->speakertype, .speakerNo = row->speakerno};
        const bool hero = line.speakerType == kMainHero;
        const std::string path =
            hero ? support::formatText("NPCAnimation/character_talk_%d.sam", user.mhn)
                 : support::formatText("NPCAnimation/quest_character_large_%d_talk.sam", row->speakerno);
        const bool right = line.align == 1;
        // The id is the vector's size before the push, which is this line's index;
        // OnAnimSectionEnd finds the figure by it.
        eng::RefPtr<eng::AnimationNode> figure = ui::addAnimation(
            *parent, path, this,
            {.at = {right ? 800.0f : 0.0f, 480}, .anchor = right ? ui::kBottomRight : ui::kBottomLeft, .z = kZ},
            {.id = static_cast<int>(figures_.size())});
        // Characters face right on the left side, the hero faces left on the right side. Mirroring turns
        // the figure about its anchor, so it moves by its width back into its own place: right on the left
        // side, left on the right side (moving it right there would put it off the screen).
        if (right == hero) {
            // With a width of 300, a right-hand figure anchored at 800 would cover 800 to 1100
            // once mirrored; the move by -300 brings it back to 500 to 800.
            const float width = ui::windowLength(figure->contentSize().width);
            figure->setScaleX(-figure->scaleX());
            figure->setPosition(figure->position().x + (right ? -width : width), figure->position().y);
        }
        figure->setVisible(false);

        // The text keeps away from the figure's edge: with a speaker on the right it spans 169 to
        // 504, with one on the left 370 to 705.
        const float textX = right ? 169.0f : 370.0f;
        const std::string name = hero ? user.um : row->speakername;
        eng::RefPtr<eng::Label> nameLabel(ui::addLabel(*parent, name,
                                                       {.at = {textX, 402},
                                                        .size = 17,
                                                        .anchor = ui::kTopLeft,
                                                        .box = {155, 22},
                                                        .align = eng::TextAlignment::Left,
                                                        .color = kNameColor,
                                                        .z = kZ}));
        eng::RefPtr<eng::Label> textLabel(ui::addLabel(*parent, row->talk,
                                                       {.at = {textX, 424},
                                                        .size = 17,
                                                        .anchor = ui::kTopLeft,
                                                        .box = {335, 70},
                                                        .align = eng::TextAlignment::Left,
                                                        .valign = eng::VerticalTextAlignment::Top,
                                                        .z = kZ}));
        nameLabel->setVisible(false);
        textLabel->setVisible(false);
        figures_.push_back(figure);
        names_.push_back(nameLabel);
        texts_.push_back(textLabel);
        data_.push_back(line);
    }
    return true;
}

void VillageTalkPopup::showLine(int line, bool fade) {
    if (line < 0 || line >= lineCount()) {
        return;
    }
    const size_t at = static_cast<size_t>(line);
    figures_[at]->setVisible(true);
    figures_[at]->play(kTalkSection);
    for (eng::Label* label : {names_[at].get(), texts_[at].get()}) {
        label->setVisible(true);
        if (fade) {
            label->setOpacity(0);
            label->runAction(eng::FadeIn::create(kFadeSeconds));
        }
    }
    // A second action on the text runs beside the fade for the same 0.5 seconds and then lets taps
    // through again.
    if (fade) {
        fading_ = true;
        texts_[at]->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kFadeSeconds), eng::CallFunc::create([this] { fading_ = false; })}));
    }
}

VillageTalkPopup::Tap VillageTalkPopup::villiageChattingStartWindowProcess() {
    if (!active_ || fading_ || barsMoving_) {
        return Ignored;
    }
    if (index_ < lineCount()) {
        const size_t at = static_cast<size_t>(index_);
        figures_[at]->setVisible(false);
        figures_[at]->pause();
        names_[at]->setVisible(false);
        texts_[at]->setVisible(false);
    }
    // With three lines the taps return NextLine, NextLine and Ended; a fourth finds active_ false
    // and is ignored.
    ++index_;
    if (index_ >= lineCount()) {
        active_ = false;
        if (dimmer_) {
            dimmer_->setVisible(false);
        }
        return Ended;
    }
    showLine(index_, true);
    return NextLine;
}

// The listeners are cut before the vectors are emptied. A piece is detached only when the given
// node is its parent, but its reference is dropped in either case. With nothing built, this merely
// resets the flags and the index.
void VillageTalkPopup::removeLayer(eng::Node* parent) {
    for (size_t line = 0; line < figures_.size(); ++line) {
        figures_[line]->setListener(nullptr);
        for (eng::Node* node :
             {static_cast<eng::Node*>(figures_[line].get()), static_cast<eng::Node*>(names_[line].get()),
              static_cast<eng::Node*>(texts_[line].get())}) {
            if (node->parent() == parent) {
                node->removeFromParent();
            }
        }
    }
    figures_.clear();
    names_.clear();
    texts_.clear();
    data_.clear();
    for (eng::RefPtr<eng::Sprite>* piece : {&dimmer_, &topBar_, &bottomBar_}) {
        if (*piece) {
            (*piece)->setVisible(false);
            (*piece)->stopAllActions();
            if ((*piece)->parent() == parent) {
                (*piece)->removeFromParent();
            }
            piece->reset();
        }
    }
    active_ = false;
    fading_ = false;
    barsMoving_ = false;
    index_ = 0;
}

// Plays the section again, so the figure keeps talking while its line stands.
void VillageTalkPopup::OnAnimSectionEnd(int id, const std::string& /*section*/) {
    if (id >= 0 && id < lineCount()) {
        figures_[static_cast<size_t>(id)]->play(kTalkSection);
    }
}
