/*
 * Runs a popup in which the souls placed around a main soul are fed to it. The player's data is
 * first read into fodder_ and the shown values, build makes the nodes from them once, and select
 * then refreshes the frame, the text panel and the main button. An absorb goes from
 * mainButtonTouched, through a question for high grades, to moveSouls; the end of its effect
 * reaches endUIEffect and applyAbsorb, which changes the data, redraws and sends the request.
 * absorbing_, closing_ and an open question hold off further touches in the meantime.
 */
#include "Common/popups/SoulAbsorberRootLayer.h"

#include <algorithm>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/SoulDescription.h"
#include "Common/Sound.h"
#include "Common/XBaseLayer.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/commands/ItemNetwork.h"
#include "support/TextFormat.h"

namespace {

// These are layout coordinates. The ui helpers take them as they are, while code that sets or
// animates a node's position passes them through getWindowPoint first.
constexpr eng::Vec2 kMainAt{238, 236};
constexpr eng::Vec2 kMainBadgeAt{213, 214};
// Eight places on a circle of about 150 units around kMainAt: position 0 is 236 - 85 = 151 away,
// position 2 is 238 - 88 = 150. The index is the fodder position, and kFodderBadgeAt must keep the
// same order or the levels would stand beside the wrong souls.
constexpr std::array<eng::Vec2, 8> kFodderAt{
    {{238, 85}, {132, 130}, {88, 237}, {132, 343}, {238, 385}, {344, 342}, {388, 237}, {345, 129}}};
constexpr std::array<eng::Vec2, 8> kFodderBadgeAt{
    {{213, 65}, {107, 111}, {63, 216}, {107, 321}, {213, 366}, {319, 321}, {363, 216}, {320, 111}}};
constexpr std::array<eng::Vec2, 4> kPanelAt{{{605, 151}, {605, 201}, {605, 211}, {605, 298}}};
constexpr std::array<eng::Color3B, 4> kPanelColour{{{0, 170, 250}, {255, 255, 255}, {80, 180, 50}, {250, 120, 0}}};
constexpr float kPanelWidth = 280;
constexpr eng::Vec2 kMainButtonAt{610, 370};
constexpr eng::Vec2 kNoteAt{608, 39};
constexpr float kNoteScale = 0.7f;
constexpr float kMainScale = 1.5f;
constexpr double kRingTurnSeconds = 1.5;
// A soul's pieces run two such moves in a row, so they are hidden after about 0.2 s, shortly
// before the fade of 0.25 s would have ended.
constexpr double kMoveSeconds = 0.1;
constexpr float kMoveEaseRate = 0.8f;
constexpr double kFadeSeconds = 0.25;
// Lies above the popup's own pieces, which go up to z 7.
constexpr int kConfirmZ = 101;

// The tables and the dictionary are used without a null test, so both must be loaded before the
// popup is created.
const xTemplateData& store() {
    return *ex_pTemplateData;
}

const TextDictionary& texts() {
    return *ex_pLanguageDic;
}

void fadeOut(eng::Node* node) {
    if (node) {
        node->runAction(eng::FadeOut::create(kFadeSeconds));
    }
}

}  // namespace

SoulAbsorberRootLayer::SoulAbsorberRootLayer() : ButtonLayer({.dragLimit = 15}), messages_(*this) {}

SoulAbsorberRootLayer::~SoulAbsorberRootLayer() = default;

eng::RefPtr<SoulAbsorberRootLayer> SoulAbsorberRootLayer::create(XBasePopupDelegate* delegate, int ownItemNo) {
    eng::RefPtr<SoulAbsorberRootLayer> popup = eng::makeRef<SoulAbsorberRootLayer>();
    return popup->init(delegate, ownItemNo) ? popup : nullptr;
}

// The soul and its table row are checked before anything is set up, so a failed call leaves
// nothing behind and create returns null. The order after that is fixed: build reads the loaded
// data, and select writes to the labels that build made.
bool SoulAbsorberRootLayer::init(XBasePopupDelegate* delegate, int ownItemNo) {
    const xOwnItem* soul = ex_pUserGameInfo->getOwnItemAtOwnerItemNo(ownItemNo);
    if (soul == nullptr || store().find<ItemTemplate>(soul->in) == nullptr) {
        return false;
    }
    setTouchEnabled(true, 0, true);
    delegate_ = delegate;
    main_ = ownItemNo;
    initLoadData();
    build();
    effect_ = eng::makeRef<XBaseEffectUI>();
    effect_->init(this, this);
    select(kMainSelected);
    return true;
}

// Runs once, from init. The positions are not filled again later: an absorb just empties some of
// them, so the remaining souls keep their places and tags. The slots come first because the result
// text adds up their experience.
void SoulAbsorberRootLayer::initLoadData() {
    selection_ = kMainSelected;
    slotSoulDataSetting();
    completeSoulDataSetting();
}

void SoulAbsorberRootLayer::slotSoulDataSetting() {
    const xUserGameInfo& player = *ex_pUserGameInfo;
    fodder_ = {};
    const xOwnItem* main = player.getOwnItemAtOwnerItemNo(main_);
    const ItemTemplate* mainRow = main ? store().find<ItemTemplate>(main->in) : nullptr;
    grade_ = mainRow ? mainRow->souldegree : 0;
    // Counts the filled positions apart from the disks, so that skipped disks leave no gap. If
    // disk 1 holds the main soul, disks 0, 2 and 3 fill positions 0, 1 and 2.
    size_t next = 0;
    const size_t shown = std::min<size_t>(player.slotDisks.size(), rules::kSoulDiskShown);
    for (size_t i = 0; i < shown; ++i) {
        const int32_t on = player.slotDisks[i].on;
        // The main soul must not feed itself. Disks whose soul the player does not own, or whose
        // item has no table row, are passed over as well.
        const xOwnItem* soul = on == main_ ? nullptr : player.getOwnItemAtOwnerItemNo(on);
        if (soul == nullptr || store().find<ItemTemplate>(soul->in) == nullptr) {
            continue;
        }
        SoulAbsorberInfo& info = fodder_[next++];
        info.ownItemNo = on;
        info.present = true;
        info.soul = soulDescription(store(), texts(), *soul);
        // An ineligible soul is still shown and can be selected; its message then gives the reason
        // instead of the experience it would bring.
        info.eligible = rules::soulAbsorbable(grade_, info.soul.grade);
        info.absorbExp = rules::absorbExp(store(), *soul);
        info.bonus = info.soul.bonuses(texts(), kSoulBonusesTwo, kSoulBonusesOne);
        info.message = info.eligible ? support::formatText(texts().text("soulabsorberscene_002"), info.absorbExp)
                                     : texts().text(grade_ == 5 ? "soulabsorberscene_004" : "soulabsorberscene_003");
    }
}

// Called at the start and again after each absorb, so it derives everything from the player's
// current data. If the main soul is gone, the values shown before stay.
void SoulAbsorberRootLayer::completeSoulDataSetting() {
    const xOwnItem* main = ex_pUserGameInfo->getOwnItemAtOwnerItemNo(main_);
    if (main == nullptr) {
        return;
    }
    shown_ = soulDescription(store(), texts(), *main);
    xp_ = main->xp;
    level_ = shown_.level;
    target_ = shown_.target;
    bonus_ = shown_.bonuses(texts(), kSoulBonusesTwo, kSoulBonusesOne);
    int64_t total = 0;
    for (const SoulAbsorberInfo& info : fodder_) {
        if (info.present && info.eligible) {
            total += info.absorbExp;
        }
    }
    // At the top level the messages of the souls still present are replaced too, but their
    // eligible flags stay set. refreshMainButton therefore has to test the level before it looks
    // at eligibility.
    if (level_ >= store().setting().maxsoullevel) {
        result_ = texts().text("soulabsorberscene_008");
        for (SoulAbsorberInfo& info : fodder_) {
            if (info.present) {
                info.message = texts().text("soulabsorberscene_009");
            }
        }
    } else if (total > 0) {
        // The level is worked out from the sum, not from the gain alone: with 1000 held and 300 on
        // offer, the text names 300 and the level that 1300 reaches.
        result_ = support::formatText(texts().text("soulabsorberscene_006"), total,
                                      rules::soulLevel(store(), grade_, xp_ + total));
    } else {
        result_ = texts().text("soulabsorberscene_007");
    }
}

// Makes the nodes from data already loaded. The panel and the main button's label start out blank
// and get their text from the select call that follows in init.
void SoulAbsorberRootLayer::build() {
    if (eng::Sprite* dim =
            ui::addSprite(*this, "Common/common_chat_window_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft})) {
        dim->setScale(dim->scaleX() * 8, dim->scaleY() * 4.8f);
    }
    ui::addSprite(*this, "Hero/soul_soul_compose_back.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    if (grade_ == 5) {
        note_ = ui::addSprite(*this, "Common/common_noti_window.png", {.at = kNoteAt, .z = 1, .scale = kNoteScale});
        ui::addLabel(*this, texts().text("soulabsorberscene_010"), {.at = kNoteAt, .size = 17, .z = 2});
    }
    buttons_.add("Common/common_close_button.png", {.at = {730, 60}, .anchor = ui::kTopLeft, .z = 2, .tag = kCloseTag},
                 [this](int tag) { closeButtonTouched(tag); });
    if (ButtonSet::Button* main =
            buttons_.add("Common/common_button.png", {.at = kMainButtonAt, .z = 2, .tag = kMainButtonTag, .sound = ""},
                         [this](int tag) { mainButtonTouched(tag); })) {
        const eng::Size size = main->sprite()->contentSize();
        mainLabel_ =
            ui::addLabel(*main->sprite(), "", {.at = {size.width / 2, size.height / 2}, .size = 17, .local = true});
    }
    const auto turn = [](eng::Sprite* ring) {
        if (ring) {
            // Each round is a full turn, so the repeat joins without a jump.
            ring->runAction(eng::RepeatForever::create(eng::RotateBy::create(kRingTurnSeconds, -360)));
        }
    };
    // Empty positions get no nodes and no button, so their pointers stay null, and later code has
    // to allow for that. The z order stacks background, picture, ring, badge and level from 3 to
    // 7.
    for (size_t i = 0; i < fodder_.size(); ++i) {
        const SoulAbsorberInfo& info = fodder_[i];
        FodderNodes& nodes = nodes_[i];
        if (!info.present) {
            continue;
        }
        nodes.background = ui::addSprite(*this, info.soul.background, {.at = kFodderAt[i], .z = 3});
        if (ButtonSet::Button* picture = buttons_.add(
                info.soul.picture,
                {.at = kFodderAt[i], .z = 4, .tag = kFodderTagBase + static_cast<int>(i), .looks = 1, .sound = ""},
                [this](int tag) { soulSlotTouched(tag); })) {
            nodes.picture = picture->sprite();
        }
        nodes.ring = ui::addSprite(*this, info.soul.ring, {.at = kFodderAt[i], .z = 5});
        turn(nodes.ring);
        nodes.badge = ui::addSprite(*this, "Hero/inventory_hero_dipose.png", {.at = kFodderBadgeAt[i], .z = 6});
        nodes.level = ui::addLabel(*this, info.soul.levelText, {.at = kFodderBadgeAt[i], .size = 13, .z = 7});
    }
    ui::addSprite(*this, shown_.background, {.at = kMainAt, .z = 3});
    if (ButtonSet::Button* picture =
            buttons_.add(shown_.picture, {.at = kMainAt, .z = 4, .tag = kMainSoulTag, .looks = 1, .sound = ""},
                         [this](int tag) { soulSlotTouched(tag); })) {
        mainPicture_ = picture->sprite();
    }
    turn(ui::addSprite(*this, shown_.ring, {.at = kMainAt, .z = 5}));
    ui::addSprite(*this, "Hero/inventory_hero_dipose.png", {.at = kMainBadgeAt, .z = 6});
    mainLevelLabel_ = ui::addLabel(*this, support::formatText("%d", level_), {.at = kMainBadgeAt, .size = 15, .z = 7});
    frame_ = ui::addSprite(*this, "Hero/soul_soul_select.png", {.at = kMainAt, .z = 6, .scale = kMainScale});
    for (size_t k = 0; k < panel_.size(); ++k) {
        panel_[k] = ui::addLabel(
            *this, "", {.at = kPanelAt[k], .size = 17, .box = {kPanelWidth, 0}, .color = kPanelColour[k], .z = 2});
    }
}

bool SoulAbsorberRootLayer::anyEligible() const {
    return std::any_of(fodder_.begin(), fodder_.end(),
                       [](const SoulAbsorberInfo& info) { return info.present && info.eligible; });
}

void SoulAbsorberRootLayer::refreshRightText() {
    // kMainSelected is 11 and no index into fodder_, so this case has to leave before the array is
    // read.
    if (selection_ == kMainSelected) {
        panel_[0]->setString(shown_.name);
        panel_[1]->setString(shown_.levelLine);
        panel_[2]->setString(bonus_);
        panel_[3]->setString(result_);
        return;
    }
    const SoulAbsorberInfo& info = fodder_[static_cast<size_t>(selection_)];
    panel_[0]->setString(info.soul.name);
    panel_[1]->setString(info.soul.levelLine);
    panel_[2]->setString(info.bonus);
    panel_[3]->setString(info.message);
}

// The first case that holds wins. A main soul at the top level hides the button whatever is
// selected; with the main soul selected it absorbs all or, if nothing is eligible, closes; with
// another soul selected it shows only if that soul is eligible. The result is stored because
// mainButtonTouched acts on it.
void SoulAbsorberRootLayer::refreshMainButton() {
    if (level_ >= store().setting().maxsoullevel) {
        mainButton_ = MainButton::Hidden;
    } else if (selection_ == kMainSelected) {
        mainButton_ = anyEligible() ? MainButton::AbsorbAll : MainButton::Close;
    } else {
        const SoulAbsorberInfo& info = fodder_[static_cast<size_t>(selection_)];
        mainButton_ = info.present && info.eligible ? MainButton::AbsorbOne : MainButton::Hidden;
    }
    nodes::show(buttons_.find(kMainButtonTag), mainButton_ != MainButton::Hidden);
    if (mainLabel_) {
        switch (mainButton_) {
            case MainButton::Hidden:
                mainLabel_->setString("");
                break;
            case MainButton::AbsorbAll:
                mainLabel_->setString(texts().text("soulabsorberscene_001"));
                break;
            case MainButton::AbsorbOne:
                mainLabel_->setString(texts().text("soulabsorberscene_000"));
                break;
            case MainButton::Close:
                mainLabel_->setString(texts().text("common_055"));
                break;
        }
    }
}

// Takes kMainSelected or a fodder position, unchecked. If the soul has no picture node, the frame
// falls back to the layout point, and around the main soul it is drawn 1.5 times as large.
void SoulAbsorberRootLayer::select(int selection) {
    selection_ = selection;
    if (frame_) {
        const bool main = selection == kMainSelected;
        const eng::Sprite* target = main ? mainPicture_ : nodes_[static_cast<size_t>(selection)].picture;
        // The souls are placed by their centres, as the frame is.
        frame_->setPosition(target ? target->position()
                                   : getWindowPoint(main ? kMainAt : kFodderAt[static_cast<size_t>(selection)]));
        frame_->setScale(ui::nodeScale(main ? kMainScale : 1.0f));
        frame_->setVisible(true);
    }
    refreshRightText();
    refreshMainButton();
}

void SoulAbsorberRootLayer::soulSlotTouched(int tag) {
    if (absorbing_ || closing_ || messages_.isOpen()) {
        return;
    }
    // Tag 5 gives position 2. The main soul's tag 11 would give 8, one past the last position, so
    // it is tested apart. A tag whose soul has been absorbed is ignored.
    const int position = tag - kFodderTagBase;
    if (tag != kMainSoulTag && (position < 0 || position >= static_cast<int>(fodder_.size()) ||
                                !fodder_[static_cast<size_t>(position)].present)) {
        return;
    }
    setPlayEffect("item_click");
    select(tag == kMainSoulTag ? kMainSelected : position);
}

void SoulAbsorberRootLayer::mainButtonTouched(int) {
    // The button's state was fixed by the last refresh, and the code below relies on it: AbsorbOne
    // implies that selection_ is a fodder position with an eligible soul.
    if (absorbing_ || closing_ || messages_.isOpen() || mainButton_ == MainButton::Hidden) {
        return;
    }
    setPlayEffect("basic_button");
    switch (mainButton_) {
        case MainButton::Close:
            close();
            return;
        case MainButton::AbsorbAll:
            // A grade 5 or 6 soul anywhere among the eligible asks first, even past the cap.
            for (const SoulAbsorberInfo& info : fodder_) {
                // The first such soul in position order supplies the grade named in the question;
                // a single yes then covers the whole absorb.
                if (info.present && info.eligible && info.soul.grade >= 5) {
                    visible5SoulPopup(info.soul.grade);
                    return;
                }
            }
            setPlayEffect("soul_summon_suction");
            startAllSoulMoveAnimation();
            return;
        case MainButton::AbsorbOne: {
            const SoulAbsorberInfo& info = fodder_[static_cast<size_t>(selection_)];
            if (info.soul.grade >= 5) {
                visible5SoulPopup(info.soul.grade);
                return;
            }
            setPlayEffect("soul_summon_suction");
            startSoulMoveAnimation();
            return;
        }
        case MainButton::Hidden:
            return;
    }
}

void SoulAbsorberRootLayer::visible5SoulPopup(int grade) {
    messages_.show({.text = support::formatText(texts().text("soulabsorberscene_011"), grade),
                    .button = texts().text("common_000"),
                    .z = kConfirmZ},
                   [this](Messages::Answer answer) {
                       // The close mark, the back key or an error in its place cancel the absorb.
                       if (answer != Messages::Answer::Confirmed) {
                           return;
                       }
                       // The selection cannot have changed while the question was open, since
                       // soulSlotTouched returns early then. It is therefore enough to tell an
                       // absorb of all from an absorb of one.
                       if (selection_ == kMainSelected) {
                           startAllSoulMoveAnimation();
                       } else {
                           startSoulMoveAnimation();
                       }
                   });
}

std::vector<int> SoulAbsorberRootLayer::allMovePositions() const {
    const xOwnItem* main = ex_pUserGameInfo->getOwnItemAtOwnerItemNo(main_);
    // The two lists run in step: entry n of both describes the same soul.
    std::vector<int32_t> eligible;
    std::vector<int> positions;
    for (size_t i = 0; i < fodder_.size(); ++i) {
        if (fodder_[i].present && fodder_[i].eligible) {
            eligible.push_back(fodder_[i].ownItemNo);
            positions.push_back(static_cast<int>(i));
        }
    }
    if (main == nullptr) {
        return {};
    }
    // The popup keeps the experience it shows, which the rule counts from.
    xOwnItem shown = *main;
    shown.xp = static_cast<int32_t>(xp_);
    // Only the number of souls the rule picks is used, so this relies on the rule taking them from
    // the front of the list. If it picks 3 of 5, the first three positions move.
    positions.resize(rules::absorbAllSelection(*ex_pUserGameInfo, store(), shown, eligible).size());
    return positions;
}

void SoulAbsorberRootLayer::startAllSoulMoveAnimation() {
    moveSouls(allMovePositions(), false);
}

void SoulAbsorberRootLayer::startSoulMoveAnimation() {
    // The main soul's value is no fodder position and must not reach moveSouls, which indexes the
    // arrays with it.
    if (selection_ == kMainSelected) {
        return;
    }
    moveSouls({selection_}, true);
}

// Starts the animation and leaves the data alone; the experience changes in applyAbsorb. With no
// positions it returns before absorbing_ is set, as no effect would come to clear it again.
void SoulAbsorberRootLayer::moveSouls(const std::vector<int>& positions, bool one) {
    if (positions.empty()) {
        return;
    }
    absorbing_ = true;
    oneMove_ = one;
    moving_ = positions;
    int64_t moved = 0;
    for (const int position : positions) {
        moved += fodder_[static_cast<size_t>(position)].absorbExp;
    }
    const eng::Vec2 to = getWindowPoint(kMainAt);
    // Decided now, while xp_ still has its old value: with 900 held, a target of 1000 and 150
    // arriving, 1050 passes the target and the level-up effect plays.
    const bool levelUp = xp_ + moved >= target_;
    bool first = true;
    for (const int position : positions) {
        FodderNodes& nodes = nodes_[static_cast<size_t>(position)];
        for (eng::Sprite* piece : {nodes.background, nodes.picture, nodes.ring}) {
            if (piece == nullptr) {
                continue;
            }
            std::vector<eng::RefPtr<eng::Action>> steps{
                eng::MoveTo::create(kMoveSeconds, to),
                eng::EaseIn(eng::MoveTo::create(kMoveSeconds, to), kMoveEaseRate)};
            // Just one piece carries the callback, the first picture found, so the effect and the
            // absorb that follows it happen once however many souls move.
            if (first && piece == nodes.picture) {
                // When the first soul has arrived, the moved souls go and the main soul lights up.
                steps.push_back(eng::CallFunc::create([this, levelUp, one] {
                    // Reads moving_ rather than the caller's list, which no longer exists when the
                    // callback runs. applyAbsorb empties moving_ only after the effect.
                    for (const int p : moving_) {
                        FodderNodes& gone = nodes_[static_cast<size_t>(p)];
                        nodes::show(gone.background, false);
                        nodes::show(gone.picture, false);
                        nodes::show(gone.ring, false);
                    }
                    const eng::Vec2 at = mainPicture_ ? mainPicture_->position() : getWindowPoint(kMainAt);
                    if (levelUp) {
                        if (one) {
                            setPlayEffect("strengthen_level_up");
                        }
                        effect_->iconLevelUpEffect(at, false);
                    } else {
                        effect_->iconEffect(at);
                    }
                }));
            }
            piece->runAction(eng::Spawn::create({eng::Sequence::create(steps), eng::FadeOut::create(kFadeSeconds)}));
        }
        if (nodes.picture) {
            // The flag stays set past a soul without a picture, so the next one that has a picture
            // takes over the callback.
            first = false;
        }
        fadeOut(nodes.badge);
        fadeOut(nodes.level);
    }
    if (first) {
        // No picture to wait for: apply at once.
        applyAbsorb();
    }
}

void SoulAbsorberRootLayer::endUIEffect(XBaseEffectUI*) {
    // The end of an effect counts only while an absorb is running, so a stray call cannot apply
    // anything.
    if (absorbing_) {
        applyAbsorb();
    }
}

// Works on the local data first: the positions are emptied, the rule changes the player's state,
// and the texts are then read afresh from it. The request goes out last with the same soul
// numbers.
void SoulAbsorberRootLayer::applyAbsorb() {
    std::vector<int32_t> absorbed;
    for (const int position : moving_) {
        SoulAbsorberInfo& info = fodder_[static_cast<size_t>(position)];
        if (!info.present || !info.eligible) {
            continue;
        }
        absorbed.push_back(info.ownItemNo);
        // Clearing both flags takes the soul out of the next total and out of the search for the
        // next selection below.
        info.present = false;
        info.eligible = false;
        buttons_.remove(kFodderTagBase + position);
        // The picture belongs to the button just removed, so the pointer must not be kept for
        // select or a later move.
        nodes_[static_cast<size_t>(position)].picture = nullptr;
    }
    moving_.clear();
    rules::absorbSouls(*ex_pUserGameInfo, store(), main_, absorbed);
    completeSoulDataSetting();
    if (mainLevelLabel_) {
        mainLevelLabel_->setString(support::formatText("%d", level_));
    }
    // After a single absorb the first soul still eligible is selected, so the player can go on at
    // once. After an absorb of all, or with none left, the main soul is.
    int next = kMainSelected;
    if (oneMove_) {
        for (size_t i = 0; i < fodder_.size(); ++i) {
            if (fodder_[i].present && fodder_[i].eligible) {
                next = static_cast<int>(i);
                break;
            }
        }
    }
    setPlayEffect("item_click");
    select(next);
    if (!absorbed.empty()) {
        // Already applied: the answer can only report a refusal, which reaches the running screen.
        XBaseLayer::postOptimistic(kRequestTag, ItemNetwork{}.getRequesSoulAbsorber(main_, absorbed));
    }
    // Cleared at the very end, so touches stay shut out until the data, the selection and the
    // button agree again.
    absorbing_ = false;
}

void SoulAbsorberRootLayer::closeButtonTouched(int tag) {
    // With a question open, the back key answers the question and leaves the popup standing, while
    // the close button does nothing.
    if (tag == kBackKeyTag && messages_.isOpen()) {
        messages_.closeByBackKey();
        return;
    }
    if (absorbing_ || closing_ || messages_.isOpen()) {
        return;
    }
    setPlayEffect("basic_button");
    close();
}

void SoulAbsorberRootLayer::close() {
    // Set at once and not cleared again, so a second touch before the action runs cannot report
    // the close twice.
    closing_ = true;
    // One step, then the opener hears of it; the opener removes or replaces the popup.
    runAction(eng::Sequence::create({eng::DelayTime::create(0), eng::CallFunc::create([this] {
                                         detachTouch();
                                         // The delegate may drop its reference to the popup during
                                         // the call; this one keeps the object alive until the
                                         // callback is done.
                                         eng::RefPtr<SoulAbsorberRootLayer> self(this);
                                         if (delegate_) {
                                             delegate_->endClosePop(this, {});
                                         }
                                     })}));
}
