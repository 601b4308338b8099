/*
 * Sorts the rows of one dialogue group into an opening and a closing part and plays each part page
 * by page. The init call builds all pages hidden, stages the opening figures and slides the bars
 * in; the bars' callback then shows page 0. From there the two process methods go through advance,
 * which swaps pages until it reports the part finished. The closing part waits for
 * visibleEndChatWindow and uses the same bars and balloon. While cinematic_ (bars sliding) or
 * fading_ (page fading) is set, advance refuses to move, so whoever sets one must clear it in a
 * callback.
 */
#include "combat/TalkPopup.h"

#include <algorithm>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/popups/XBaseEffectBreath.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Ease.h"

namespace {

constexpr int kDepth = 1000;
constexpr int kShowOpening = 0;
constexpr int kShowClosing = 1;
constexpr int kNpc = 0;
constexpr int kHero = 1;
constexpr int kMonster = 2;
constexpr int kMainHero = 4;
constexpr double kBarSeconds = 0.5;
constexpr double kFadeSeconds = 0.5;
constexpr float kOffStage = 150;
constexpr eng::Color3B kNameColor{240, 200, 0};
constexpr const char* kBalloonSection = "start1";

// Standing points in design units, y counted down from the top. A hero slot marks the bottom-left
// corner of the figure, a monster slot the bottom-right corner; stageIn converts them. Hero slot 0
// belongs to the main hero.
constexpr eng::Vec2 kHeroSlots[TalkPopup::kStageSlots] = {{143, 318}, {47, 318},  {69, 248},
                                                          {158, 248}, {248, 248}, {237, 318}};
constexpr eng::Vec2 kMonsterSlots[TalkPopup::kStageSlots] = {{656, 316}, {750, 316}, {726, 248},
                                                             {640, 248}, {552, 248}, {562, 316}};
// Both sides share these depths. They all lie below kDepth, so bars, portraits and texts cover the
// figures.
constexpr int kSlotDepths[TalkPopup::kStageSlots] = {960, 959, 958, 957, 955, 956};

const xTemplateData& store() {
    return *ex_pTemplateData;
}

// An unknown number gives an empty path, which sprite() turns into a blank sprite.
std::string heroPicture(int32_t heroNo) {
    const HeroTemplate* hero = store().find<HeroTemplate>(heroNo);
    return hero != nullptr ? hero->imgpath1 : std::string();
}

std::string monsterPicture(int32_t monsterNo) {
    const MobTemplate* mob = store().find<MobTemplate>(monsterNo);
    return mob != nullptr ? mob->imgpath1 : std::string();
}

// An empty path or a failed load yields a blank sprite, so callers use the result without a null
// test.
eng::RefPtr<eng::Sprite> sprite(const std::string& path) {
    eng::RefPtr<eng::Sprite> made = path.empty() ? nullptr : eng::Sprite::create(path);
    return made ? made : eng::Sprite::create();
}

}  // namespace

TalkPopup::TalkPopup() {
    // The arrays start zeroed, and 0 would count as an occupied slot, so they are filled with -1,
    // the mark that putOnStage and stageIn test for. The main hero then gets slot 0 of both parts
    // and stands on stage even without a line to speak.
    opening_.heroes.fill(-1);
    opening_.monsters.fill(-1);
    closing_.heroes.fill(-1);
    closing_.monsters.fill(-1);
    opening_.heroes[0] = ex_pUserGameInfo->ui.mhn;
    closing_.heroes[0] = ex_pUserGameInfo->ui.mhn;
}

TalkPopup::~TalkPopup() {
    // The balloon is a child of the battle layer and can outlive the popup, so it must not keep
    // calling a destroyed listener.
    if (balloon_) {
        balloon_->setListener(nullptr);
    }
}

// Opening rows become pages unless skipOpening is set, closing rows if withClosing is set. Closing
// pages are built here too, but stay hidden until visibleEndChatWindow. A null node leaves the
// popup untouched.
void TalkPopup::initVisibleChattingWindow(eng::Node* node, int group, int, bool skipOpening, bool withClosing) {
    if (node == nullptr) {
        return;
    }
    parent_ = node;
    fading_ = false;
    cinematic_ = false;
    opening_.index = 0;
    closing_.index = 0;
    visible_ = true;
    topBar_ = sprite("Dungeon/combat_talk_sinematic.png");
    bottomBar_ = sprite("Dungeon/combat_talk_sinematic.png");
    ui::place(*node, topBar_, {.at = {0, -10}, .anchor = ui::kTopLeft, .z = kDepth + 10});
    ui::place(*node, bottomBar_, {.at = {0, 390}, .anchor = ui::kTopLeft, .z = kDepth + 10});
    if (skipOpening) {
        topBar_->setVisible(false);
        bottomBar_->setVisible(false);
    } else {
        // The page list is still empty here; the callback runs later and sees what the loop below
        // has added. With no opening pages the bars simply stay until the first advance finishes
        // the part.
        slideBarsIn([this] {
            cinematic_ = false;
            if (!opening_.pages.empty()) {
                showPage(opening_, false);
            }
        });
    }
    // The first missing index ends the group, so rows must be numbered from 0 without gaps: with
    // rows 0, 1 and 3, row 3 is never read. Rows past kGroupSize are not read either.
    for (int index = 0; index < kGroupSize; ++index) {
        const DungeonTalkTemplate* row = store().find<DungeonTalkTemplate>(group, index);
        if (row == nullptr) {
            break;
        }
        if (row->showtime == kShowOpening && !skipOpening) {
            addPage(opening_, *row);
        } else if (row->showtime == kShowClosing && withClosing) {
            addPage(closing_, *row);
        }
    }
    // Has to follow the loop, because addPage fills the slots that stageIn turns into sprites.
    if (!skipOpening) {
        stageIn(opening_);
    }
    balloon_ = ui::makeAnimation("UIAnimation/TalkBalloon.sam", this);
    // A parking point until placeBalloon finds a speaker.
    balloon_->setPosition({1000, 1000});
    node->addChild(balloon_, kDepth + 20);
    balloon_->play(kBalloonSection);
}

// Takes the current positions of the bars as their resting places, shifts both outwards by the
// height of the top bar and slides them back, so callers must place the bars first. It sets
// cinematic_ but leaves clearing it to the callback; without that, advance would answer kBusy for
// good.
void TalkPopup::slideBarsIn(std::function<void()> then) {
    const float height = ui::windowLength(topBar_->contentSize().height);
    const eng::Vec2 top = topBar_->position();
    const eng::Vec2 bottom = bottomBar_->position();
    topBar_->setVisible(true);
    bottomBar_->setVisible(true);
    topBar_->setPosition({top.x, top.y + height});
    bottomBar_->setPosition({bottom.x, bottom.y - height});
    cinematic_ = true;
    // The callback comes after 0.5 + 0.2 = 0.7 seconds. Figures staged at the same time need 0.5,
    // so they stand in place when the first page reads their positions for the balloon.
    topBar_->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kBarSeconds, top), eng::DelayTime::create(0.2), eng::CallFunc::create(std::move(then))}));
    bottomBar_->runAction(eng::MoveTo::create(kBarSeconds, bottom));
}

// Builds portrait, name and text as hidden children of parent_ and puts a hero or monster speaker
// on the part's stage. Pages keep the order of the rows. An unknown speaker type still makes a
// page, with a blank portrait and the name from the row.
void TalkPopup::addPage(Part& part, const DungeonTalkTemplate& row) {
    Page page;
    page.talk = {.align = row.align, .speakerType = row.speakertype, .speakerNo = row.speakerno};
    const bool left = row.align == 0;
    std::string name = row.speakername;
    std::string picture;
    switch (row.speakertype) {
        case kNpc:
            picture = "Dungeon/dungeon_character_npc_" + std::to_string(row.speakerno) + ".png";
            break;
        case kHero:
            picture = heroPicture(row.speakerno);
            // The name in the row wins; the table fills in when it is empty, and an unknown hero
            // stays nameless.
            if (name.empty()) {
                if (const HeroTemplate* hero = store().find<HeroTemplate>(row.speakerno)) {
                    name = hero->name;
                }
            }
            putOnStage(part, kHero, row.speakerno);
            break;
        case kMonster:
            picture = monsterPicture(row.speakerno);
            if (name.empty()) {
                if (const MobTemplate* mob = store().find<MobTemplate>(row.speakerno)) {
                    name = mob->name;
                }
            }
            putOnStage(part, kMonster, row.speakerno);
            break;
        // Not put on stage here, as the constructor has already reserved slot 0. The name comes
        // from ex_pUserGameInfo, whatever the row says.
        case kMainHero:
            picture = heroPicture(ex_pUserGameInfo->ui.mhn);
            name = ex_pUserGameInfo->ui.um;
            break;
        default:
            break;
    }
    page.portrait = sprite(picture);
    // NPC pictures stand in a bottom corner of the screen and are mirrored on the left; the other
    // portraits sit beside the text and are mirrored on the right.
    if (row.speakertype == kNpc) {
        ui::place(*parent_, page.portrait,
                  {.at = {left ? 0.0f : kDesignWidth, kDesignHeight},
                   .anchor = left ? ui::kBottomLeft : ui::kBottomRight,
                   .z = kDepth + 11});
        page.portrait->setFlipX(left);
    } else {
        ui::place(*parent_, page.portrait, {.at = {left ? 67.0f : 715.0f, 395}, .z = kDepth + 11});
        page.portrait->setFlipX(!left);
    }
    // On the right the text box runs from 364 to 364 + 335 = 699, short of the portrait point at
    // 715; on the left it starts at 119, past the portrait point at 67.
    const float x = left ? 119.0f : 364.0f;
    page.name = eng::RefPtr<eng::Label>(ui::addLabel(*parent_, name,
                                                     {.at = {x, 399},
                                                      .size = 17,
                                                      .anchor = ui::kTopLeft,
                                                      .box = {155, 22},
                                                      .align = eng::TextAlignment::Left,
                                                      .valign = eng::VerticalTextAlignment::Top,
                                                      .color = kNameColor,
                                                      .z = kDepth + 12}));
    page.text = eng::RefPtr<eng::Label>(ui::addLabel(*parent_, row.talk,
                                                     {.at = {x, 420},
                                                      .size = 17,
                                                      .anchor = ui::kTopLeft,
                                                      .box = {335, 70},
                                                      .align = eng::TextAlignment::Left,
                                                      .valign = eng::VerticalTextAlignment::Top,
                                                      .z = kDepth + 12}));
    page.portrait->setVisible(false);
    page.name->setVisible(false);
    page.text->setVisible(false);
    part.pages.push_back(std::move(page));
}

// Gives a speaker the first free slot of its side. A number already there is left alone, so a hero
// with three lines stands on stage once. Heroes are searched from slot 1, which leaves room for
// five beside the main hero, against six monsters. When the side is full the speaker gets no
// figure, but its page still plays.
void TalkPopup::putOnStage(Part& part, int speakerType, int32_t number) {
    auto& slots = speakerType == kHero ? part.heroes : part.monsters;
    if (std::find(slots.begin(), slots.end(), number) != slots.end()) {
        return;
    }
    for (size_t slot = speakerType == kHero ? 1 : 0; slot < slots.size(); ++slot) {
        if (slots[slot] == -1) {
            slots[slot] = number;
            return;
        }
    }
}

// Creates a figure and a shadow for each occupied slot, transparent and shifted outwards, then
// lets them slide and fade in together. The part keeps the sprites because placeBalloon and
// advance need them later.
void TalkPopup::stageIn(Part& part) {
    bool first = true;
    for (int side = 0; side < 2; ++side) {
        const bool heroes = side == 0;
        auto& numbers = heroes ? part.heroes : part.monsters;
        auto& sprites = heroes ? part.heroSprites : part.monsterSprites;
        auto& shadows = heroes ? part.heroShadows : part.monsterShadows;
        for (size_t slot = 0; slot < numbers.size(); ++slot) {
            if (numbers[slot] == -1) {
                continue;
            }
            sprites[slot] = sprite(heroes ? heroPicture(numbers[slot]) : monsterPicture(numbers[slot]));
            shadows[slot] = sprite("Dungeon/combat_character_shadow.png");
            eng::Sprite& figure = *sprites[slot];
            const eng::Vec2 point = getWindowPoint(heroes ? kHeroSlots[slot] : kMonsterSlots[slot]);
            const eng::Size size = figure.contentSize();
            figure.setAnchorPoint({0, 1});
            figure.setScale(ui::nodeScale());
            figure.setFlipX(!heroes);
            // The figure hangs from its top-left corner, so y goes up by its height and a
            // monster's x goes back by its width. At scale 1, a monster 80 wide and 100 high on
            // the window point (656, 200) ends with its corner at (576, 300).
            const eng::Vec2 end{heroes ? point.x : point.x - ui::windowLength(size.width),
                                point.y + ui::windowLength(size.height)};
            const float from = heroes ? -kOffStage : kOffStage;
            figure.setPosition({end.x + from, end.y});
            figure.setOpacity(0);
            parent_->addChild(sprites[slot], kSlotDepths[slot]);
            eng::Sprite& shadow = *shadows[slot];
            shadow.setScale(ui::nodeScale());
            const eng::Size shade = shadow.contentSize();
            // The shadow goes to the middle of the figure's width, raised above the standing point
            // by a sixth of its own height.
            const eng::Vec2 shadowEnd{end.x + ui::windowLength(size.width) / 2,
                                      point.y + ui::windowLength(shade.height) / 6};
            shadow.setPosition({shadowEnd.x + from, shadowEnd.y});
            shadow.setOpacity(0);
            parent_->addChild(shadows[slot], kSlotDepths[slot] - 1);
            std::vector<eng::RefPtr<eng::Action>> steps = {
                eng::Spawn::create({eng::EaseSineIn(eng::MoveTo::create(kFadeSeconds, end)),
                                    eng::EaseSineIn(eng::FadeIn::create(kFadeSeconds))}),
            };
            if (first) {
                // After the first arrival every figure of the part starts breathing.
                steps.push_back(eng::DelayTime::create(0.1));
                // One callback serves the whole part. It reads the sprite arrays when it runs, at
                // 0.6 seconds, so it also finds figures staged after this one, and their 0.5
                // second slides are over by then. It holds a reference to the part, which must
                // still exist at that moment.
                steps.push_back(eng::CallFunc::create([&part] {
                    for (auto* list : {&part.heroSprites, &part.monsterSprites}) {
                        for (const auto& other : *list) {
                            if (other) {
                                XBaseEffectBreath::startCharacterBreathing(*other);
                            }
                        }
                    }
                }));
                first = false;
            }
            figure.runAction(eng::Sequence::create(steps));
            shadow.runAction(eng::Spawn::create({eng::EaseSineIn(eng::MoveTo::create(kFadeSeconds, shadowEnd)),
                                                 eng::EaseSineIn(eng::FadeIn::create(kFadeSeconds))}));
        }
    }
}

// Reveals the page at part.index and moves the balloon to its speaker. An index out of range does
// nothing, which covers a part without pages.
void TalkPopup::showPage(Part& part, bool fade) {
    if (part.index < 0 || part.index >= static_cast<int>(part.pages.size())) {
        return;
    }
    Page& page = part.pages[static_cast<size_t>(part.index)];
    for (eng::Node* node : {static_cast<eng::Node*>(page.portrait.get()), static_cast<eng::Node*>(page.name.get()),
                            static_cast<eng::Node*>(page.text.get())}) {
        node->setVisible(true);
        // A fade still running would overwrite the opacity set next.
        node->stopAllActions();
        node->setOpacity(fade ? 0 : 255);
    }
    // Blocks advance until the page is fully visible. The three fades are equally long, so one
    // callback on the text is enough to clear the flag.
    if (fade) {
        fading_ = true;
        page.portrait->runAction(eng::FadeIn::create(kFadeSeconds));
        page.name->runAction(eng::FadeIn::create(kFadeSeconds));
        page.text->runAction(eng::Sequence::create(
            {eng::FadeIn::create(kFadeSeconds), eng::CallFunc::create([this] { fading_ = false; })}));
    }
    placeBalloon(part);
}

void TalkPopup::hidePage(Page& page) {
    page.portrait->setVisible(false);
    page.name->setVisible(false);
    page.text->setVisible(false);
}

void TalkPopup::placeBalloon(const Part& part) {
    if (!balloon_ || part.index >= static_cast<int>(part.pages.size())) {
        return;
    }
    const Page& page = part.pages[static_cast<size_t>(part.index)];
    const eng::Sprite* over = nullptr;
    // An NPC has no figure on stage, so the balloon returns to its parking point.
    if (page.talk.speakerType == kNpc) {
        balloon_->setPosition({1000, 1000});
        return;
    }
    // The number in the row does not matter here: the main hero's figure is the one in slot 0.
    if (page.talk.speakerType == kMainHero) {
        over = part.heroSprites[0].get();
    } else {
        const auto& numbers = page.talk.speakerType == kHero ? part.heroes : part.monsters;
        const auto& sprites = page.talk.speakerType == kHero ? part.heroSprites : part.monsterSprites;
        for (size_t slot = 0; slot < numbers.size(); ++slot) {
            if (numbers[slot] == page.talk.speakerNo) {
                over = sprites[slot].get();
            }
        }
    }
    if (over == nullptr) {
        return;  // a speaker the stage has no room for: the balloon stays where it was
    }
    const eng::Size size = over->contentSize();
    // The figure is anchored by its top-left corner; the balloon floats over its head, to the right.
    const eng::Vec2 corner = over->position();
    // At scale 1, a figure of 80 by 100 with its corner at (143, 300) puts the balloon at (143 +
    // 40 + 35, 300 + 50 + 53) = (218, 403).
    balloon_->setPosition({corner.x + ui::windowLength(size.width) / 2 + ui::textLength(35),
                           corner.y + ui::windowLength(size.height) / 2 + ui::textLength(53)});
}

// A page still fading in counts as shown, since its text is already visible. While the bars slide
// in the text is hidden, which gives -1.
int TalkPopup::shownPage(bool opening) const {
    const Part& part = opening ? opening_ : closing_;
    if (part.finished || part.index >= static_cast<int>(part.pages.size())) {
        return -1;
    }
    const Page& page = part.pages[static_cast<size_t>(part.index)];
    return page.text->isVisible() ? part.index : -1;
}

// With two pages, the first call hides page 0, fades in page 1 and returns kNextPage; the second
// returns kFinished. A finished part answers kBusy, so kFinished is reported once. A part without
// pages finishes on its first accepted call. Bars and balloon must exist, so the init call has to
// come first.
int TalkPopup::advance(Part& part) {
    if (fading_ || cinematic_ || part.finished) {
        return kBusy;
    }
    if (part.index < static_cast<int>(part.pages.size())) {
        hidePage(part.pages[static_cast<size_t>(part.index)]);
    }
    ++part.index;
    if (part.index < static_cast<int>(part.pages.size())) {
        showPage(part, true);
        return kNextPage;
    }
    for (auto* list : {&part.heroSprites, &part.monsterSprites, &part.heroShadows, &part.monsterShadows}) {
        for (const auto& figure : *list) {
            if (figure) {
                figure->stopAllActions();
                figure->setVisible(false);
            }
        }
    }
    // Hidden rather than removed, because the closing part shows the same bars and balloon again.
    // The finished flag is not cleared anywhere, so a part plays once per popup.
    topBar_->setVisible(false);
    bottomBar_->setVisible(false);
    part.finished = true;
    visible_ = false;
    balloon_->pause();
    balloon_->setVisible(false);
    return kFinished;
}

int TalkPopup::chattingStartWindowProcess() {
    return advance(opening_);
}

int TalkPopup::chattingEndWindowProcess() {
    return advance(closing_);
}

// The node argument is unused: the closing part goes to the parent given at init, and without one
// the call does nothing.
void TalkPopup::visibleEndChatWindow(eng::Node*) {
    if (parent_ == nullptr) {
        return;
    }
    visible_ = true;
    // Set before slideBarsIn, which takes these positions as the resting places.
    topBar_->setPosition(getWindowPoint({0, -10}));
    bottomBar_->setPosition(getWindowPoint({0, 390}));
    slideBarsIn([this] {
        cinematic_ = false;
        closing_.index = 0;
        placeBalloon(closing_);
        // The end of the opening paused and hid the balloon, so it has to be shown and started
        // again.
        balloon_->setVisible(true);
        balloon_->play(kBalloonSection);
        showPage(closing_, false);
    });
    stageIn(closing_);
}

// Loops the balloon by restarting its section at each end. A hidden balloon is not restarted,
// which is how the loop stops when a part finishes.
void TalkPopup::OnAnimSectionEnd(int, const std::string& section) {
    if (balloon_ && section == kBalloonSection && balloon_->isVisible()) {
        balloon_->play(kBalloonSection);
    }
}
