/*
 * Builds the whole screen once, mostly hidden, then lets touch handlers move it along: a picked
 * student fills the right half, the teach button asks for confirmation, and a confirmed teaching
 * changes the player state before the animation plays and the request goes out. Both heroes are
 * kept as numbers and looked up again at each use, so a handler can find one missing and stop. The
 * senior toggle decides the kind used alike by the projection, the price and the teaching. The
 * Window gate is closed while the picker is up and the Effect gate while the animation runs, and
 * each must be opened again on the way out.
 */
#include "hero/HeroTeachRootLayer.h"

#include "Common/popups/ShortagePrompts.h"
#include "Common/widgets/StandingPictures.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hero/HeroSelectPopup.h"
#include "network/commands/HeroNetwork.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Color3B kGain{240, 200, 0};
// The picker goes above the animation, and both go above the screen's other nodes, whose stated z
// runs from 1 to 7.
constexpr int kPickerZ = 101;
constexpr int kAnimationZ = 100;
constexpr float kPictureScale = 0.9f;
constexpr const char* kTeachSection = "awakening_effect";

// The student's values, in the order level, special, power, magic, hp.
constexpr std::array<eng::Vec2, 5> kStudentValues{{{578, 386}, {578, 410}, {713, 386}, {714, 410}, {610, 435}}};
// The info window's rows: power, special, magic and hit-point emblems, then power, special and magic awakening.
constexpr std::array<float, 7> kInfoRows{171, 188, 206, 224, 264, 283, 302};

// A number without a template row gives an empty name, so a title at level 12 is then "Lv 12 "
// with nothing after it.
std::string heroName(int heroNo) {
    const HeroTemplate* row = ex_pTemplateData->getHeroTemplate(heroNo);
    return row ? row->name : std::string();
}

std::string levelTitle(const xOwnHero& hero, int level) {
    return support::formatText("Lv %d %s", level, heroName(hero.hn));
}

std::string number(int value) {
    return support::formatText("%d", value);
}

// The leading space keeps the gain off the value, because the two labels meet at the same point.
// No change reads " +0".
std::string gain(int value) {
    return support::formatText(" +%d", value);
}

}  // namespace

// Gives null when the screen cannot be set up, for example when the player does not own the
// teacher, so the result must be checked.
eng::RefPtr<eng::Scene> HeroTeachRootLayer::scene(const scenes::HeroTeach& args) {
    eng::RefPtr<HeroTeachRootLayer> layer = eng::makeRef<HeroTeachRootLayer>();
    return layer->initScreen(args) ? sceneWith(layer) : nullptr;
}

xOwnHero* HeroTeachRootLayer::teacher() const {
    return ex_pUserGameInfo->getOwnHeroAtHeroNo(teacher_);
}

// Zero stands for no student yet; studentChosen stores only positive numbers of heroes that it has
// found.
xOwnHero* HeroTeachRootLayer::student() const {
    return student_ != 0 ? ex_pUserGameInfo->getOwnHeroAtHeroNo(student_) : nullptr;
}

// The teacher's number must be stored before the lookup below, which reads it. The student part is
// built last, and the handlers that use its labels can only run after that.
bool HeroTeachRootLayer::initScreen(const scenes::HeroTeach& args) {
    if (!init(Scene::HeroTeach)) {
        return false;
    }
    teacher_ = args.heroNo;
    const xOwnHero* taught = teacher();
    if (!taught) {
        return false;
    }
    // Buttons fire wherever the finger went, as long as it lifts on them.
    buttons_.setOptions({.dragLimit = 0});
    setBackKeyDelay(0.1);
    // The back key closes the picker first if one is up, and true reports the key as used. Without
    // a picker, false leaves the key to whatever else handles it.
    addBackKeyCloser([this] {
        if (!picker_) {
            return false;
        }
        picker_->closeButtonTouched(kBackKeyTag);
        return true;
    });

    addSprite("Hero/heroteach_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    buildTeacher(*taught);
    // The toggle and the teach button start hidden, because there is nothing to project or teach
    // until studentChosen shows them.
    if (ButtonSet::Button* senior = buttons_.add("Hero/heroteach_advanced_button.png",
                                                 {.at = {400, 348}, .z = 2, .tag = kSeniorTag, .sound = ""},
                                                 [this](int tag) { seniorToggleTouched(tag); })) {
        // The pressed picture shows whether senior teaching is on, not whether a finger is down,
        // so showSenior sets it from senior_.
        senior->setOwnerShowsPressed(true);
        senior->setVisible(false);
    }
    if (ButtonSet::Button* teach =
            buttons_.add("Hero/heroteach_teach_button.png", {.at = {400, 410}, .z = 2, .tag = kTeachTag, .sound = ""},
                         [this](int tag) { teachButtonTouched(tag); })) {
        teach->setVisible(false);
    }
    addHelpButton({.at = {682, 4}, .anchor = ui::kTopLeft, .z = 3, .tag = kHelpTag});
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 3, .tag = kCloseTag});
    buildStudentPart();
    return true;
}

// These labels are not kept, so the teacher's half is written once and never refreshed. A hero
// without a template row loses only its picture and the name in its title.
void HeroTeachRootLayer::buildTeacher(const xOwnHero& taught) {
    if (const HeroTemplate* row = ex_pTemplateData->getHeroTemplate(taught.hn)) {
        addStandingHero(*this, row->imgpath3, {181, 338}, kPictureScale, 1);
    }
    const rules::HeroTotals totals = rules::heroTotals(*ex_pTemplateData, taught);
    addLabel(levelTitle(taught, taught.lv), {.at = {174, 358}, .size = 15, .z = 2});
    addLabel(number(taught.lv), {.at = {127, 394}, .size = 15, .z = 2});
    addLabel(number(totals.special), {.at = {127, 418}, .size = 15, .z = 2});
    addLabel(number(totals.power), {.at = {265, 394}, .size = 15, .z = 2});
    addLabel(number(totals.magic), {.at = {265, 418}, .size = 15, .z = 2});
    addLabel(number(totals.hp), {.at = {116, 434},
                                 .size = 15,
                                 .anchor = ui::kTopLeft,
                                 .box = {200, 25},
                                 .align = eng::TextAlignment::Left,
                                 .z = 2});
}

// Creates the nodes for every later stage at once. The other methods then only set strings and
// visibility, and use these labels without a null check, so this must run before them. The
// student's picture is the exception: studentChosen makes it.
void HeroTeachRootLayer::buildStudentPart() {
    prompts_[0] =
        addLabel(text("heroteachscene_000"), {.at = {623, 143}, .size = 17, .box = {300, 0}, .color = kGain, .z = 2});
    prompts_[1] = addLabel(text("heroteachscene_001"), {.at = {623, 193}, .size = 17, .box = {300, 0}, .z = 2});
    buttons_.add("Common/common_button.png", {.at = {623, 278}, .z = 2, .tag = kChooseTag},
                 [this](int tag) { chooseStudentTouched(tag); });
    chooseLabel_ = addLabel(text("common_112"), {.at = {623, 278}, .size = 16, .z = 3});
    studentTitle_ = addLabel("", {.at = {626, 358}, .size = 15, .z = 2});
    // Each value ends where its gain begins: at x 578 the value is right-aligned up to that point
    // and the gain left-aligned from it, so they stay side by side however many digits they have.
    for (size_t k = 0; k < kStudentValues.size(); ++k) {
        values_[k] = addLabel("", {.at = kStudentValues[k],
                                   .size = 15,
                                   .anchor = ui::kTopRight,
                                   .box = {200, 22},
                                   .align = eng::TextAlignment::Right,
                                   .z = 2});
        gains_[k] = addLabel("", {.at = kStudentValues[k],
                                  .size = 15,
                                  .anchor = ui::kTopLeft,
                                  .box = {200, 22},
                                  .align = eng::TextAlignment::Left,
                                  .color = kGain,
                                  .z = 2});
    }
    if (ButtonSet::Button* detail =
            buttons_.add("Hero/inventory_detail_info.png", {.at = {733, 358}, .z = 2, .tag = kDetailTag, .sound = ""},
                         [this](int tag) { detailButtonTouched(tag); })) {
        detail->setVisible(false);
    }
    // Changing the student runs the same handler as the first choice; only the place and the size
    // of the button differ.
    buttons_.add("Common/common_button.png", {.at = {622, 85}, .z = 2, .tag = kChangeTag, .scale = 0.7f},
                 [this](int tag) { chooseStudentTouched(tag); });
    showButton(kChangeTag, false);
    changeLabel_ = addLabel(text("common_112"), {.at = {622, 85}, .size = 14, .z = 3});
    // The caption is a node of its own, so hiding or showing the button does not affect it and
    // both must be switched together.
    changeLabel_->setVisible(false);
    info_ = addSprite("Hero/heroteach_info_window.png", {.at = {614, 220}, .z = 4});
    for (size_t k = 0; k < kInfoRows.size(); ++k) {
        infoCurrent_[k] = addLabel("", {.at = {628, kInfoRows[k]}, .size = 15, .z = 5});
        infoProjected_[k] = addLabel("", {.at = {711, kInfoRows[k]}, .size = 15, .color = kGain, .z = 5});
    }
    showInfo(false);
    // This layer is passed as the listener, which is how OnAnimSectionEnd learns that the effect
    // is over.
    animation_ = ui::addAnimation(*this, "UIAnimation/awakening_effect.sam", this, {.at = {624, 226}, .z = kAnimationZ},
                                  {.visible = false});
    endText_ = addLabel(text("heroteachscene_004"), {.at = {400, 160}, .size = 16, .z = 6});
    endText_->setVisible(false);
    buttons_.add("Common/common_button.png", {.at = {400, 230}, .z = 6, .tag = kEndTag},
                 [this](int tag) { endButtonTouched(tag); });
    showButton(kEndTag, false);
    endLabel_ = addLabel(text("common_055"), {.at = {400, 230}, .size = 16, .z = 7});
    endLabel_->setVisible(false);
}

void HeroTeachRootLayer::showButton(int tag, bool shown) {
    if (ButtonSet::Button* button = buttons_.find(tag)) {
        button->setVisible(shown);
    }
}

// Recorded even when the window's sprite is missing, so that the detail button's toggle stays in
// step with the rows.
void HeroTeachRootLayer::showInfo(bool shown) {
    infoShown_ = shown;
    if (info_) {
        info_->setVisible(shown);
    }
    for (size_t k = 0; k < kInfoRows.size(); ++k) {
        infoCurrent_[k]->setVisible(shown);
        infoProjected_[k]->setVisible(shown);
    }
}

// Candidates are checked before the picker is made, so the player gets a message in place of an
// empty list.
void HeroTeachRootLayer::chooseStudentTouched(int /*tag*/) {
    if (rules::studentCandidates(*ex_pUserGameInfo, teacher_).empty()) {
        messages().show({.text = text("heroteachscene_005"), .button = text("common_000")});
        return;
    }
    picker_ = HeroSelectPopup::create([this](int heroNo) { studentChosen(heroNo); }, teacher_);
    // The gate closes only when a picker exists, since only the picker's callback opens it again.
    // Closing it after a failed creation would leave the input blocked.
    if (picker_) {
        addChild(picker_, kPickerZ);
        gates_.close(InputGate::Window);
    }
}

// The picker's answer, whether or not a hero was chosen. A number that is zero, negative or not
// owned leaves the earlier student and the right half as they were.
void HeroTeachRootLayer::studentChosen(int heroNo) {
    if (picker_) {
        picker_->removeFromParent();
        picker_ = nullptr;
    }
    // Must come before the early return below, or leaving the picker without a choice would keep
    // the gate closed.
    gates_.open(InputGate::Window);
    const xOwnHero* chosen = heroNo > 0 ? ex_pUserGameInfo->getOwnHeroAtHeroNo(heroNo) : nullptr;
    if (!chosen) {
        return;
    }
    student_ = heroNo;
    for (eng::Label* prompt : prompts_) {
        prompt->setVisible(false);
    }
    showButton(kChooseTag, false);
    chooseLabel_->setVisible(false);
    // On a change of student the old picture has to go first, or the two would stand on top of
    // each other. Clearing the pointer also covers a new hero without a template row, which gets
    // no picture.
    if (studentPicture_) {
        studentPicture_->removeFromParent();
        studentPicture_ = nullptr;
    }
    if (const HeroTemplate* row = ex_pTemplateData->getHeroTemplate(heroNo)) {
        studentPicture_ = addStandingHero(*this, row->imgpath3, {622, 338}, kPictureScale, 1);
    }
    showButton(kChangeTag, true);
    changeLabel_->setVisible(true);
    // Reads student_, so it can only run once the new number is stored.
    rightTextReset();
    showButton(kDetailTag, true);
    showButton(kTeachTag, true);
    showButton(kSeniorTag, rules::seniorTeachOffered(*ex_pTemplateData, ex_pUserGameInfo->ui.vde));
    // Has to follow the line that may show the toggle, because showSenior skips a hidden one.
    showSenior();
}

// Fills the right half and the info window from two sets of values, the student's own and those
// projected for the current kind. It must run again whenever the student or the kind changes. If
// either hero is missing, the old texts stay.
void HeroTeachRootLayer::rightTextReset() {
    const xOwnHero* from = teacher();
    const xOwnHero* to = student();
    if (!from || !to) {
        return;
    }
    const xTemplateData& tables = *ex_pTemplateData;
    const rules::TaughtValues now = rules::taughtValuesOf(*to);
    const rules::TaughtValues next = rules::projectedValues(tables, *from, *to, kind());
    const rules::HeroTotals current = rules::heroTotals(tables, *to);
    // The third argument replaces the student's own taught values, which gives the totals as they
    // would be after the teaching.
    const rules::HeroTotals projected = rules::heroTotals(tables, *to, next);
    studentTitle_->setString(levelTitle(*to, to->lv));
    // The order must match kStudentValues, as both are read by the same index.
    const std::array<std::pair<int, int>, 5> shown{{{now.lv, next.lv},
                                                    {current.special, projected.special},
                                                    {current.power, projected.power},
                                                    {current.magic, projected.magic},
                                                    {current.hp, projected.hp}}};
    // The gain is the difference, not the new value: a power of 40 projected to 46 shows "40" and
    // " +6".
    for (size_t k = 0; k < shown.size(); ++k) {
        values_[k]->setString(number(shown[k].first));
        gains_[k]->setString(gain(shown[k].second - shown[k].first));
    }
    const std::array<std::pair<int, int>, 7> rows{{{now.pel, next.pel},
                                                   {now.sel, next.sel},
                                                   {now.mel, next.mel},
                                                   {now.hel, next.hel},
                                                   {now.arp, next.arp},
                                                   {now.ars, next.ars},
                                                   {now.arm, next.arm}}};
    // The first four rows are emblem levels and the last three plain numbers. An emblem going from
    // 2 to 3 shows "Lv 2" and "Lv 3"; if it stays at 2, the right column shows a fixed text
    // instead of repeating the level.
    for (size_t k = 0; k < rows.size(); ++k) {
        const bool emblem = k < 4;
        const auto show = [emblem](int value) { return emblem ? support::formatText("Lv %d", value) : number(value); };
        infoCurrent_[k]->setString(show(rows[k].first));
        infoProjected_[k]->setString(rows[k].second == rows[k].first ? text("heroteachscene_006")
                                                                     : show(rows[k].second));
    }
}

void HeroTeachRootLayer::showSenior() {
    ButtonSet::Button* toggle = buttons_.find(kSeniorTag);
    if (toggle && toggle->isVisible() && toggle->pressedSprite()) {
        toggle->pressedSprite()->setVisible(senior_);
    }
}

// The flag must flip first, since the toggle's picture and the projection both read it. The price
// needs no refresh here, because it is worked out when the teach button is touched.
void HeroTeachRootLayer::seniorToggleTouched(int /*tag*/) {
    senior_ = !senior_;
    showSenior();
    if (student_ != 0) {
        rightTextReset();
    }
}

void HeroTeachRootLayer::detailButtonTouched(int /*tag*/) {
    showInfo(!infoShown_);
}

// Only asks; nothing is paid or changed yet. Whether the player can afford the price is not
// checked here either, so a shortage shows up after the confirmation, in teachConfirmed.
void HeroTeachRootLayer::teachButtonTouched(int /*tag*/) {
    const xOwnHero* from = teacher();
    if (!from || student_ == 0) {
        return;
    }
    const rules::Price price = rules::teachPrice(*ex_pTemplateData, *from, kind());
    const xUserInfo& user = ex_pUserGameInfo->ui;
    const std::string question =
        senior_ ? support::formatText(text("heroteachscene_003"), static_cast<int32_t>(price.amount), user.rb)
                : support::formatText(text("heroteachscene_002"), price.amount, user.gd);
    // Only the player's own confirmation teaches: a question that an error pushes aside is not one.
    messages().show({.text = question, .button = text("common_000")}, [this](Messages::Answer answer) {
        if (answer == Messages::Answer::Confirmed) {
            teachConfirmed();
        }
    });
}

// The rule reports a shortage, a refusal or success. Only success reaches the animation and the
// request; a shortage opens its prompt, and a refusal ends without a message.
void HeroTeachRootLayer::teachConfirmed() {
    xOwnHero* to = student();
    if (!to) {
        return;
    }
    const rules::TeachOutcome outcome = rules::teach(*ex_pUserGameInfo, *ex_pTemplateData, teacher_, student_, kind());
    if (outcome.shortage) {
        if (outcome.shortage->currency == rules::Currency::Ruby) {
            // The text names the shortfall and the price.
            const rules::Price price = rules::teachPrice(*ex_pTemplateData, *teacher(), kind());
            prompts::showRubyShortage(*this, {outcome.shortage->missing, price.amount});
        } else {
            // The teaching's gold text always names the gold box.
            prompts::showGoldShortage(*this, outcome.shortage->missing, {}, prompts::GoldText::GoldBox);
        }
        return;
    }
    if (outcome.refusal) {
        return;
    }
    // Set before the animation starts, because OnAnimSectionEnd ignores any section that ends
    // while this is false.
    teaching_ = true;
    gates_.close(InputGate::Effect);
    showInfo(false);
    animation_->setVisible(true);
    animation_->play(kTeachSection);
    // The teaching is applied; the answer can only report an error.
    postOptimistic(kTeachRequestTag,
                   HeroNetwork{}.getRequestHeroTeach(teacher_, student_, static_cast<int32_t>(kind())));
    // Only the title is written again. The labels below keep the last projection, such as "12" and
    // " +3"; calling rightTextReset here would project a further teaching on top of this one.
    studentTitle_->setString(levelTitle(*to, to->lv));
}

// teachEnd clears the flag, so a section that ends later changes nothing.
void HeroTeachRootLayer::OnAnimSectionEnd(int /*id*/, const std::string& /*section*/) {
    if (!teaching_) {
        return;
    }
    animation_->pause();
    animation_->setVisible(false);
    teachEnd();
}

// Leaves the end button as the way on. The teach button and the ones that change the student or
// the kind go away, so the finished teaching cannot be started again from here. The gate opens
// last, once the buttons are in their final state.
void HeroTeachRootLayer::teachEnd() {
    endText_->setVisible(true);
    showButton(kEndTag, true);
    endLabel_->setVisible(true);
    for (int tag : {kDetailTag, kChangeTag, kTeachTag, kSeniorTag}) {
        showButton(tag, false);
    }
    changeLabel_->setVisible(false);
    teaching_ = false;
    gates_.open(InputGate::Effect);
}

void HeroTeachRootLayer::endButtonTouched(int tag) {
    closeButtonTouched(tag);
}

// Returns to the teacher's page, not the student's, and the end button leaves by this same way.
void HeroTeachRootLayer::closeButtonTouched(int /*tag*/) {
    openScene(scenes::Inventory{.originScene = sceneNumber(Scene::HeroTeach), .heroNo = teacher_, .delayEntry = true});
}
