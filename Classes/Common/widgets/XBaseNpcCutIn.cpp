/*
 * Puts characters on screen from sprites, labels and one looping animation. createNpcCutIn adds
 * its pieces from back to front: the chat backdrop, window and line if asked for, then the
 * portrait, then the name plate and name. The portrait reports back to the layer when a section
 * ends, which restarts the talking. The simple scene builds its pieces at once but hides the
 * speaker; the top bar's action, or a direct call when a bar could not be made, ends the slide and
 * shows them.
 */
#include "Common/widgets/XBaseNpcCutIn.h"

#include <cstdlib>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Platform.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

constexpr std::string_view kTalkSection = "start1";
constexpr std::string_view kBackdrop = "Common/common_chat_window_back.png";
// The backdrop image is stretched over the whole design screen.
constexpr float kBackdropScaleX = 8;
constexpr float kBackdropScaleY = 4.8f;
constexpr int kLinesPerNpc = 15;

// Null means the image could not be used; both callers then stop before adding anything else.
eng::Sprite* addBackdrop(eng::Node& parent) {
    eng::Sprite* backdrop = ui::addSprite(parent, kBackdrop, {.at = {0, 0}, .anchor = ui::kTopLeft});
    if (backdrop) {
        backdrop->setScale(kBackdropScaleX * ex_fScale, kBackdropScaleY * ex_fScale);
    }
    return backdrop;
}

}  // namespace

// The portrait is reference counted and may outlive this layer, so it must not keep the layer as
// its listener.
XBaseNpcCutIn::~XBaseNpcCutIn() {
    if (portrait_) {
        portrait_->setListener(nullptr);
    }
}

void XBaseNpcCutIn::createNpcCutIn(int npcNo, int kind, int placement) {
    npcNo_ = npcNo;
    kind_ = kind;
    placement_ = placement;
    if (kind == kChat) {
        backdrop_ = addBackdrop(*this);
        // Leaves portrait_ null too: without its backdrop the chat kind shows nothing. A failure
        // inside buildChat is milder, since the portrait still follows.
        if (!backdrop_) {
            return;
        }
        buildChat();
    }
    portrait_ =
        eng::AnimationNode::create(support::formatText("NPCAnimation/quest_character_large_%d_talk.sam", npcNo), this);
    if (placement == kInset) {
        ui::place(*this, portrait_, {.at = {720, 373}, .anchor = ui::kBottomRight, .scale = 0.85f});
    } else {
        ui::place(*this, portrait_, {.at = {800, 480}, .anchor = ui::kBottomRight});
    }
    portrait_->play(kTalkSection);
    if (placement == kCorner) {
        namePlate_ =
            ui::addSprite(*this, "Building/army_armytrain_shadow.png", {.at = {603, 438}, .anchor = ui::kTopLeft});
        if (namePlate_) {
            namePlate_->setScale(2 * ex_fScale, 1.5f * ex_fScale);
        }
        // NPC 7 looks up "xbasepopupcutin_007". Numbers outside 0 to 13 get an empty label, so
        // nameLabel() still has a label to return in the corner placement.
        const std::string name = npcNo >= 0 && npcNo < kNamedNpcs
                                     ? ex_pLocalLanguageDic->text(support::formatText("xbasepopupcutin_%03d", npcNo))
                                     : std::string();
        nameLabel_ = ui::addLabel(*this, name, {.at = {687, 453}, .size = 15});
    }
}

void XBaseNpcCutIn::buildChat() {
    chatWindow_ = ui::addSprite(*this, "Common/common_chat_window.png", {.at = {0, 280}, .anchor = ui::kTopLeft});
    if (!chatWindow_) {
        return;
    }
    // Counts the NPC's lines by probing from 0 up to the first missing row, at most 15. Line
    // numbers must therefore run without a gap: with rows 0, 1 and 3 the count is 2 and row 3 is
    // never picked.
    int lines = 0;
    while (lines < kLinesPerNpc && ex_pTemplateData->find<NpcMentTemplate>(npcNo_, lines)) {
        ++lines;
    }
    // This return also keeps the modulo below from dividing by zero.
    if (lines == 0) {
        eng::messageBox("알림", support::formatText("%d 번 엔피씨 대화 내용 없음", npcNo_));
        return;
    }
    // The remainder lies between 0 and lines - 1, and the loop has found each of those rows, so
    // the result can be dereferenced without a test.
    const NpcMentTemplate& row = *ex_pTemplateData->find<NpcMentTemplate>(npcNo_, lrand48() % lines);
    // The guide's lines greet the player by name.
    const std::string line = npcNo_ == 0 ? support::formatText(row.ment, ex_pUserGameInfo->ui.um) : row.ment;
    lineLabel_ = ui::addLabel(*this, line,
                              {.at = {159, 362},
                               .size = 17,
                               .anchor = ui::kTopLeft,
                               .box = {350, 85},
                               .align = eng::TextAlignment::Left,
                               .valign = eng::VerticalTextAlignment::Center});
}

void XBaseNpcCutIn::OnAnimSectionEnd(int /*id*/, const std::string& section) {
    // The NPC talks for as long as the cut-in exists.
    if (portrait_ && section == kTalkSection) {
        // Starting the section again from its own end makes the loop; the end of another section
        // starts nothing.
        portrait_->play(kTalkSection);
    }
}

void XBaseSimpleSinematicLayer::createSimpleSinematicLayer(std::string_view image, std::string_view text,
                                                           std::string_view name, float delay) {
    backdrop_ = addBackdrop(*this);
    if (!backdrop_) {
        return;
    }
    topBar_ = ui::addSprite(*this, "Dungeon/combat_talk_sinematic.png", {.at = {0, -10}, .anchor = ui::kTopLeft});
    bottomBar_ = ui::addSprite(*this, "Dungeon/combat_talk_sinematic.png", {.at = {0, 390}, .anchor = ui::kTopLeft});
    // Set before the bars are tested, because the direct call at the end of this method has to be
    // able to clear it again.
    animating_ = true;
    if (topBar_ && bottomBar_) {
        // The content size is unscaled, so the factor gives the height as drawn. Each bar starts
        // exactly that far outside its target, the top one above and the bottom one below.
        const float height = topBar_->contentSize().height * ex_fScale;
        const eng::Vec2 topTarget = topBar_->position();
        const eng::Vec2 bottomTarget = bottomBar_->position();
        topBar_->setPosition(topTarget + eng::Vec2{0, height});
        bottomBar_->setPosition(bottomTarget - eng::Vec2{0, height});
        // Only the top bar carries the callback, so the speaker is revealed once. Even with a
        // delay of 0 it comes after 0.7 s, when the character and labels made below exist.
        topBar_->runAction(eng::Sequence::create(
            {eng::DelayTime::create(delay), eng::MoveTo::create(0.5, topTarget), eng::DelayTime::create(0.2),
             eng::CallFunc::create([this] { startChatSinematicAnimationEnd(); })}));
        bottomBar_->runAction(
            eng::Sequence::create({eng::DelayTime::create(delay), eng::MoveTo::create(0.5, bottomTarget)}));
    }
    character_ = ui::addSprite(*this, image, {.at = {800, 480}, .anchor = ui::kBottomRight});
    if (character_) {
        character_->setVisible(false);
    }
    nameLabel_ = ui::addLabel(*this, name,
                              {.at = {150, 399},
                               .size = 17,
                               .anchor = ui::kTopLeft,
                               .box = {155, 22},
                               .align = eng::TextAlignment::Left,
                               .color = {240, 200, 0}});
    nameLabel_->setVisible(false);
    textLabel_ = ui::addLabel(*this, text,
                              {.at = {150, 420},
                               .size = 17,
                               .anchor = ui::kTopLeft,
                               .box = {335, 70},
                               .align = eng::TextAlignment::Left,
                               .valign = eng::VerticalTextAlignment::Top});
    textLabel_->setVisible(false);
    // Without both bars no sequence was started, and nothing else would show the speaker or clear
    // animating_. The call stays last because it reveals only the pieces that exist by then.
    if (!topBar_ || !bottomBar_) {
        startChatSinematicAnimationEnd();
    }
}

void XBaseSimpleSinematicLayer::startChatSinematicAnimationEnd() {
    animating_ = false;
    for (eng::Node* piece : {static_cast<eng::Node*>(character_), static_cast<eng::Node*>(textLabel_),
                             static_cast<eng::Node*>(nameLabel_)}) {
        // The character is null when its image is missing; the name and the text still appear.
        if (piece) {
            piece->setVisible(true);
        }
    }
}
