/*
 * Builds a battle's closing window in one go, with its pieces hung one scene height above their
 * places, and then runs it as a chain of animations over lists of nodes. Creation lays out the
 * hero slots and one second layout, chosen by battle type and outcome. The caller then starts one
 * of the three drops; after the hero drop, the hero button cross-fades to the second layout. Flags
 * set around movements and effects feed isBusy, which turns touches away. The go-on and replay
 * buttons both end in close, which tells the delegate.
 */
#include "combat/XBaseRewardPopup.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/popups/PopupLayout.h"
#include "Common/widgets/XBaseEffectUI.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

constexpr eng::Color3B kYellow{240, 200, 0};
constexpr eng::Color3B kRed{190, 10, 10};
constexpr int kDragonStoneType = 61;
constexpr double kDropSeconds = 0.7;

const std::string& serverText(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

// Read when a piece is raised and again when it drops, so the scene height must not change in
// between. With a height of 480, a piece meant for y 300 is raised to 780 and the move of -480
// returns it to 300.
float dropHeight() {
    return static_cast<float>(ex_nSceneHeight);
}

}  // namespace

XBaseRewardPopup::XBaseRewardPopup() : ButtonLayer({.claimsMiss = true, .claimsOtherFingers = true}) {}

eng::RefPtr<XBaseRewardPopup> XBaseRewardPopup::create(XBaseRewardPopupDelegate* delegate, bool goldFirst, bool won,
                                                       const xReward* reward, std::string line1, std::string line2,
                                                       int type, int loseMax, int loseToday, bool guildBoss) {
    if (reward == nullptr) {
        return nullptr;
    }
    eng::RefPtr<XBaseRewardPopup> window = eng::makeRef<XBaseRewardPopup>();
    window->delegate_ = delegate;
    window->goldFirst_ = goldFirst;
    window->won_ = won;
    // Kept by address, not copied: the experience is read again when a drop ends, after the
    // layouts are built.
    window->reward_ = reward;
    window->line1_ = std::move(line1);
    window->line2_ = std::move(line2);
    window->type_ = type;
    window->loseMax_ = loseMax;
    window->loseToday_ = loseToday;
    window->guildBoss_ = guildBoss;
    window->build();
    return window;
}

// Keeps the last row whose accrued experience the total reaches. With level 1 at 0 accrued and 100
// to the next, and level 2 at 100 and 200, a total of 150 passes level 1 (150 is not below 100)
// and stops at 2 (150 is below 300). A total under every row's accrued figure gives 0, and a
// positive maxherolevel caps the result.
int32_t XBaseRewardPopup::getLevel(int64_t exp) {
    int32_t level = 0;
    const int32_t top = ex_pTemplateData->setting().maxherolevel;
    for (int32_t lv = 1; lv < 300; ++lv) {
        const LevelInfoTemplate* row = ex_pTemplateData->find<LevelInfoTemplate>(lv);
        if (row == nullptr) {
            break;
        }
        if (row->accruedexp > exp) {
            continue;
        }
        level = row->lv;
        if ((top > 0 && level >= top) || exp < row->accruedexp + row->nextlvexp) {
            break;
        }
    }
    return level;
}

// Types 2, 7 and 8 get the summary whether won or lost; type 9 gets item columns when won and the
// summary when lost; the rest get item columns or the loss text. The frame and hero slots are
// built for each of them.
void XBaseRewardPopup::build() {
    setVisible(true);
    initPopup();
    initHeroRewardPopup();
    switch (type_) {
        case 2:
        case 7:
        case 8:
            layout_ = Layout::Result;
            initTrainRewardPopup();
            break;
        case 9:
            layout_ = won_ ? Layout::HelpItem : Layout::Result;
            if (won_) {
                initItemRewardPopup(true);
            } else {
                initTrainRewardPopup();
            }
            break;
        default:
            layout_ = won_ ? Layout::Item : Layout::Loss;
            if (won_) {
                initItemRewardPopup(false);
            } else {
                initLoseItemRewardPopup();
            }
            break;
    }
}

// Every piece starts one window height above its place; the drop brings it down.
void XBaseRewardPopup::initPopup() {
    back_ = eng::RefPtr<eng::Sprite>(
        ui::addSprite(*this, "Common/common_popup_back.png", {.at = {160, -30}, .anchor = ui::kTopLeft}));
    flag_ = eng::RefPtr<eng::Sprite>(
        ui::addSprite(*this, won_ ? "Common/common_reward_blue_flag.png" : "Common/common_reward_red_flag.png",
                      {.at = {280, 53}, .anchor = ui::kTopLeft, .z = 1}));
    for (eng::Node* node : {static_cast<eng::Node*>(back_.get()), static_cast<eng::Node*>(flag_.get())}) {
        if (node != nullptr) {
            node->setPosition({node->position().x, node->position().y + dropHeight()});
        }
    }
}

namespace {

// Lifts a node by the distance drop takes it down, and returns it so that it can wrap a creation
// call. Each node must pass through once: a second lift would leave it one scene height too high
// after the drop.
eng::Node* raised(eng::Node* node) {
    if (node != nullptr) {
        node->setPosition({node->position().x, node->position().y + dropHeight()});
    }
    return node;
}

}  // namespace

// Lifts both button pictures and the caption and appends them to the group, so callers must not
// raise them again. Returns null and leaves the group alone when the button cannot be made.
ButtonSet::Button* XBaseRewardPopup::addButton(int tag, eng::Vec2 at, const std::string& caption,
                                               std::function<void()> handler, std::vector<eng::Node*>& group) {
    ButtonSet::Button* button =
        buttons_.add("Common/common_button.png", {.at = at, .anchor = ui::kTopLeft, .z = 5, .tag = tag},
                     [handler = std::move(handler)](int) { handler(); });
    if (button == nullptr) {
        return nullptr;
    }
    eng::Label* label = popups::addButtonLabel(*this, *button->sprite(), 16, caption, 6);
    for (eng::Node* node : {static_cast<eng::Node*>(button->sprite()), static_cast<eng::Node*>(button->pressedSprite()),
                            static_cast<eng::Node*>(label)}) {
        if (node != nullptr) {
            group.push_back(raised(node));
        }
    }
    return button;
}

// Fills the slots in the order of ownHeroes, three to a row: slot 4 takes column 4 % 3 = 1 and row
// 4 / 3 = 1, which is x 396, y 311. A slot beyond the list, or with pos -1, shows only its frame.
void XBaseRewardPopup::initHeroRewardPopup() {
    static const float kX[] = {264, 396, 523};
    static const float kPlateX[] = {229, 360, 485};
    static const float kY[] = {200, 311};
    static const float kPlateY[] = {163, 276};
    const std::vector<xOwnHero>& heroes = ex_pUserGameInfo->ownHeroes;
    for (size_t i = 0; i < effects_.size(); ++i) {
        const float x = kX[i % 3];
        const float y = kY[i / 3];
        const eng::Vec2 plate{kPlateX[i % 3], kPlateY[i / 3]};
        const bool filled = i < heroes.size() && heroes[i].pos != -1;
        const xOwnHero* hero = filled ? &heroes[i] : nullptr;
        const HeroTemplate* row = hero != nullptr ? ex_pTemplateData->find<HeroTemplate>(hero->hn) : nullptr;
        std::vector<eng::Node*> slot;
        slot.push_back(ui::addSprite(*this, "Common/item_bg.png", {.at = {x, y}, .z = 2}));
        // Made for empty slots too, so that effects_ can be indexed by slot number; one that fails
        // to initialise becomes null, which later code checks.
        effects_[i] = eng::makeRef<XBaseEffectUI>();
        if (!effects_[i]->init(this, this)) {
            effects_[i] = nullptr;
        }
        if (hero != nullptr) {
            if (row != nullptr && !row->imgpath2.empty()) {
                slot.push_back(ui::addSprite(*this, row->imgpath2, {.at = {x, y}, .z = 3}));
            }
            slot.push_back(ui::addSprite(*this, "Hero/inventory_hero_dipose.png", {.at = plate, .z = 4}));
            slot.push_back(ui::addLabel(*this, std::to_string(hero->lv), {.at = plate, .size = 13, .z = 5}));
            eng::Sprite* gaugeBack =
                ui::addSprite(*this, "Common/common_exp_gauge_bg.png", {.at = {x, y + 47}, .z = 4});
            slot.push_back(gaugeBack);
            eng::RefPtr<eng::ProgressTimer> gauge =
                eng::ProgressTimer::create(eng::Sprite::create("Common/common_exp_gauge.png"));
            if (gauge) {
                gauge->setMidpoint({0, 0.5f});
                gauge->setBarChangeRate({1, 0});
                ui::place(*this, gauge, {.at = {x, y + 47}, .z = 5});
                // Progress inside the current level, cut to a whole percent and held between 0 and
                // 100. With xp 133, 100 accrued and 200 to the next level, 33 * 100 / 200 is 16.5
                // and 16 is shown. Without a usable level row it stays 0, which also avoids
                // dividing by zero.
                float percent = 0;
                if (const LevelInfoTemplate* level = ex_pTemplateData->find<LevelInfoTemplate>(hero->lv);
                    level != nullptr && level->lv == hero->lv && level->nextlvexp > 0) {
                    percent = static_cast<float>(
                        static_cast<int>(std::min(100.0, static_cast<double>(hero->xp - level->accruedexp) * 100.0 /
                                                             static_cast<double>(level->nextlvexp))));
                }
                gauge->setPercentage(std::max(percent, 0.0f));
                heroGauges_.push_back(raised(gauge.get()));
                heroNodes_.push_back(gauge.get());
            }
            // Placed at its final spot and kept invisible instead of being raised, since it takes
            // no part in the drop and appears after it.
            eng::RefPtr<XBaseTakeIconLabelLayer> exp = XBaseTakeIconLabelLayer::create(this, 8, -1);
            if (exp) {
                exp->setLabel(support::formatText(".%d", reward_->m_nRewardXp));
                exp->setIconPosition(getWindowPoint({x, y + 47}));
                exp->setVisible(false);
                addChild(exp, 8);
                expLabels_.push_back(exp);
            }
            // The hero's xp is treated as already including this battle's reward. If level 2
            // starts at 100, xp 150 with a reward of 80 means 70 before; the levels 2 and 1
            // differ, so the slot counts as a level-up.
            const int64_t before = hero->xp - reward_->m_nRewardXp;
            // These three lists grow together and are read with one index. With only slots 0 and 2
            // filled, heroSlotIndex_ is {0, 2}, so the second hero finds effects_[2].
            heroSlots_.push_back({hero->hn, getLevel(hero->xp) != getLevel(before)});
            heroSpots_.push_back(getWindowPoint({x, y}));
            heroSlotIndex_.push_back(i);
        }
        for (eng::Node* node : slot) {
            if (node != nullptr) {
                heroNodes_.push_back(raised(node));
                heroFaded_.push_back(node);
            }
        }
    }
    addButton(
        kHeroButton, {330, 375}, serverText("common_078"), [this] { startRewardGoldAndItemWindowAnimation(); },
        heroButton_);
    // Already raised by addButton, so they are added as they are.
    for (eng::Node* node : heroButton_) {
        heroNodes_.push_back(node);
    }
}

namespace {

// The icon keys of the sums that show one cell of the big icon sheet ("abcdefghijklmnop"), and the picture of
// the free runs.
constexpr std::pair<std::string_view, char> kSheetIcons[] = {
    {"GOLD", 'h'}, {"RUBY", 'f'}, {"HONOR", 'e'}, {"ENERGY", 'c'}};
constexpr std::string_view kFreeRunIcon = "FREE_RUN";

// The sheet's characters count from 'a', so 'h' is the eighth cell. A key that is not in the table
// is used as a picture path, except the free-run key, which has its own picture.
eng::Node* addColumnIcon(eng::Node& window, const std::string& key, eng::Vec2 at) {
    for (const auto& [name, cell] : kSheetIcons) {
        if (key == name) {
            return ui::addAtlasLabel(window, std::string(1, cell), "Common/common_icon_big.png", 60, 60, 'a',
                                     {.at = at, .z = 4});
        }
    }
    const std::string picture = key == kFreeRunIcon ? "Airships/heaven_ruin_plunder_free_roll.png" : key;
    return ui::addSprite(window, picture, {.at = at, .z = 4});
}

}  // namespace

// Collects rewards in a fixed order, sums before items, skipping those of zero or less, and shows
// the first three. With 500 gold, no ruby, an m_nRewardSps of 3 and two items, the columns are
// gold, that sum and the first item.
void XBaseRewardPopup::initItemRewardPopup(bool help) {
    struct Entry {
        std::string title, icon, amount;
        std::string overlay;
    };
    std::vector<Entry> entries;
    const auto sum = [&](int value, const char* title, const char* icon) {
        if (value > 0) {
            entries.push_back({serverText(title), icon, support::formatText("+%d", value)});
        }
    };
    sum(reward_->m_nRewardGold, "common_037", "GOLD");
    sum(reward_->m_nRewardRuby, "common_057", "RUBY");
    sum(reward_->m_nRewardHonor, "common_067", "HONOR");
    sum(reward_->m_nBonus, "common_149", "ENERGY");
    sum(reward_->m_nRewardSps, "common_201", "Common/common_spritstone.png");
    if (help && reward_->m_nRuneSpinCnt > 0) {
        entries.push_back({serverText("common_245"), std::string(kFreeRunIcon),
                           support::formatText(serverText("common_246"), reward_->m_nRuneSpinCnt)});
    }
    for (const xOwnItem& item : reward_->m_arrItem) {
        if (item.in <= 0) {
            continue;
        }
        const ItemTemplate* row = ex_pTemplateData->find<ItemTemplate>(item.in);
        if (row == nullptr) {
            continue;
        }
        Entry entry{serverText("common_104"), row->imgpath, support::formatText("%s x %d", row->name, item.cnt)};
        // The icon changes every three levels: dslv 1 to 3 give picture 0, 4 to 6 give 1, 7 to 9
        // give 2. The emblem number is the last three digits of the item number, so 61005 would
        // give 5.
        if (row->itemtype == kDragonStoneType) {
            entry.icon = support::formatText("Hero/dragon_stone_%d.png", std::max(item.dslv - 1, 0) / 3);
            entry.overlay = support::formatText("Hero/dragon_stone_emblem_%d.png", item.in % 1000);
        }
        entries.push_back(std::move(entry));
    }
    static const float kX[] = {279, 400, 518};
    for (size_t i = 0; i < 3; ++i) {
        const float x = kX[i];
        std::vector<eng::Node*> column;
        column.push_back(ui::addSprite(*this, "Common/common_reward_iconbox.png", {.at = {x, 272}, .z = 2}));
        // Every column has its light, which only a filled one shows; the first light's run is the window's.
        if (eng::Sprite* light = ui::addSprite(*this, "Dungeon/buff_light.png", {.at = {x, 272}, .z = 3})) {
            // Starts almost without size and transparent, to be grown at the end of the reveal. It
            // stays out of itemNodes_, because those are faded in or set opaque, which would show
            // the light too early.
            light->setScale(0.00001f);
            light->setOpacity(0);
            light->setVisible(i < entries.size());
            lights_.push_back(raised(light));
        }
        if (i < entries.size()) {
            const Entry& e = entries[i];
            columns_.push_back({e.title, e.amount, e.icon, e.overlay});
            if (!e.title.empty()) {
                column.push_back(ui::addSprite(*this, "Common/popup_input_window.png", {.at = {x, 227}, .z = 2}));
                column.push_back(ui::addLabel(*this, e.title, {.at = {x, 227}, .size = 16, .z = 3}));
            }
            column.push_back(ui::addLabel(*this, e.amount, {.at = {x, 338}, .size = 15, .z = 3}));
            column.push_back(addColumnIcon(*this, e.icon, {x, 272}));
            if (!e.overlay.empty()) {
                column.push_back(ui::addSprite(*this, e.overlay, {.at = {x, 272}, .z = 5}));
            }
        }
        for (eng::Node* node : column) {
            if (node != nullptr) {
                itemNodes_.push_back(raised(node));
            }
        }
    }
    itemNodes_.push_back(raised(ui::addLabel(*this, line1_, {.at = {400, 187}, .size = 16, .z = 3})));
    if (help) {
        itemNodes_.push_back(
            raised(ui::addLabel(*this, line2_, {.at = {400, 207}, .size = 16, .color = kYellow, .z = 3})));
    }
    addButton(
        kGoOnButton, {330, 375}, serverText("common_000"), [this] { close(0); }, goOn_);
    // For the hero-first order the columns are hidden by opacity, ready to fade in, and the button
    // by visibility. The hero drop does not hide itemNodes_ itself, so with an item layout it
    // relies on goldFirst having been false at creation.
    if (!goldFirst_) {
        for (eng::Node* node : itemNodes_) {
            node->setOpacity(0);
        }
        for (eng::Node* node : goOn_) {
            node->setVisible(false);
        }
        if (ButtonSet::Button* button = buttons_.find(kGoOnButton)) {
            button->setVisible(false);
        }
    }
}

// A loss moves the go-on button from x 330 to 270 to make room for the replay button at 410.
void XBaseRewardPopup::initTrainRewardPopup() {
    summary_.push_back(
        raised(ui::addSprite(*this, "Common/common_reward_popup_shadow.png", {.at = {400, 266}, .z = 2})));
    summary_.push_back(raised(ui::addLabel(*this, line1_, {.at = {400, 236}, .size = 16, .z = 3})));
    summary_.push_back(raised(ui::addLabel(
        *this, line2_, {.at = {400, guildBoss_ ? 265.0f : 296.0f}, .size = 16, .color = kYellow, .z = 3})));
    if (won_) {
        addButton(
            kGoOnButton, {330, 375}, serverText("common_000"), [this] { close(0); }, goOn_);
    } else {
        addButton(
            kGoOnButton, {270, 375}, serverText("common_000"), [this] { close(0); }, goOn_);
        addButton(
            kReplayButton, {410, 375}, serverText("common_051"), [this] { close(1); }, replayNodes_);
    }
}

void XBaseRewardPopup::initLoseItemRewardPopup() {
    summary_.push_back(
        raised(ui::addSprite(*this, "Common/common_reward_popup_shadow.png", {.at = {400, 266}, .z = 2})));
    // A loseMax_ of 5 and a loseToday_ of 3 fill the text with 5, then 3; a loseToday_ of 6 gives
    // no count line.
    if (type_ == 0 && loseToday_ <= loseMax_) {
        lossLine_ = support::formatText(serverText("xbaserewardpopup_001"), loseMax_, loseToday_);
    }
    summary_.push_back(
        raised(ui::addLabel(*this, lossLine_, {.at = {400, 175}, .size = 14, .color = kYellow, .z = 3})));
    // As build sends types 2, 7, 8 and 9 elsewhere, only types outside 0 to 9 arrive here without
    // getting the red line.
    const bool redLine = type_ == 0 || type_ == 1 || (type_ >= 3 && type_ <= 6);
    summary_.push_back(raised(ui::addLabel(*this, redLine ? serverText("common_134") : std::string(),
                                           {.at = {400, 226}, .size = 20, .color = kRed, .z = 3})));
    summary_.push_back(raised(ui::addLabel(*this, line1_, {.at = {400, 286}, .size = 16, .box = {420, 0}, .z = 3})));
    addButton(
        kGoOnButton, {270, 375}, serverText("common_000"), [this] { close(0); }, goOn_);
    addButton(
        kReplayButton, {410, 375}, serverText("common_051"), [this] { close(1); }, replayNodes_);
}

// The callback hangs on the backdrop's move, which lasts as long as the others; without a backdrop
// it runs at once. Moves are relative, so a node listed twice, or a second drop of the same
// window, would go too far down. The list must hold no null, since nodes are used unchecked.
void XBaseRewardPopup::drop(const std::vector<eng::Node*>& nodes, std::function<void()> then) {
    const eng::Vec2 down{0, -dropHeight()};
    if (back_) {
        back_->runAction(eng::Sequence::create(
            {eng::EaseBackOut(eng::MoveBy::create(kDropSeconds, down)), eng::CallFunc::create([then = std::move(then)] {
                 if (then) {
                     then();
                 }
             })}));
    } else if (then) {
        then();
    }
    for (eng::Node* node : nodes) {
        node->runAction(eng::EaseBackOut(eng::MoveBy::create(kDropSeconds, down)));
    }
}

// Starts the hero-first order. The summary is made transparent here and not when it is built,
// because the loss drop shows it straight away.
void XBaseRewardPopup::startRewardDownHeroWindowAnimation() {
    setTouchEnabled(true, -1, true);
    moving_ = true;
    std::vector<eng::Node*> nodes = heroNodes_;
    nodes.push_back(flag_.get());
    // The item layout comes along, still hidden, so that it stands in place when the hero window goes.
    nodes.insert(nodes.end(), itemNodes_.begin(), itemNodes_.end());
    nodes.insert(nodes.end(), lights_.begin(), lights_.end());
    nodes.insert(nodes.end(), goOn_.begin(), goOn_.end());
    nodes.insert(nodes.end(), replayNodes_.begin(), replayNodes_.end());
    nodes.insert(nodes.end(), summary_.begin(), summary_.end());
    for (eng::Node* node : summary_) {
        node->setOpacity(0);
    }
    for (ButtonSet::Button* hidden : {buttons_.find(kGoOnButton), buttons_.find(kReplayButton)}) {
        if (hidden != nullptr) {
            hidden->setVisible(false);
        }
    }
    for (eng::Node* node : replayNodes_) {
        node->setVisible(false);
    }
    std::erase(nodes, nullptr);
    drop(nodes, [this] { endRewardHeroWindowAnimation(); });
}

// Shows the columns without the hero window, whose pieces are hidden and stay raised. It undoes
// the hiding done for the hero-first order, so it works with either value of goldFirst_.
void XBaseRewardPopup::startRewardDownGoldAndItemWindowAnimation() {
    setTouchEnabled(true, -1, true);
    moving_ = true;
    for (eng::Node* node : heroNodes_) {
        node->setVisible(false);
    }
    if (ButtonSet::Button* hero = buttons_.find(kHeroButton)) {
        hero->setVisible(false);
    }
    std::vector<eng::Node*> nodes = itemNodes_;
    nodes.push_back(flag_.get());
    nodes.insert(nodes.end(), lights_.begin(), lights_.end());
    nodes.insert(nodes.end(), goOn_.begin(), goOn_.end());
    for (eng::Node* node : itemNodes_) {
        node->setOpacity(255);
    }
    for (eng::Node* node : goOn_) {
        node->setVisible(true);
    }
    if (ButtonSet::Button* goOn = buttons_.find(kGoOnButton)) {
        goOn->setVisible(true);
    }
    std::erase(nodes, nullptr);
    drop(nodes, [this] { endRewardGoldAndItemWindowAnimation(); });
}

// The loss and result layouts fill summary_ and the item layouts fill itemNodes_, so only one of
// the two lists has nodes to bring down.
void XBaseRewardPopup::startRewardLoseGoldAndItemWindowAnimation() {
    setTouchEnabled(true, -1, true);
    for (eng::Node* node : heroNodes_) {
        node->setVisible(false);
    }
    if (ButtonSet::Button* hero = buttons_.find(kHeroButton)) {
        hero->setVisible(false);
    }
    std::vector<eng::Node*> nodes = summary_;
    nodes.push_back(flag_.get());
    nodes.insert(nodes.end(), goOn_.begin(), goOn_.end());
    if (!won_) {
        nodes.insert(nodes.end(), replayNodes_.begin(), replayNodes_.end());
    }
    // A won battle of the item layout shows its columns in this window too.
    if (layout_ == Layout::Item || layout_ == Layout::HelpItem) {
        for (eng::Node* node : itemNodes_) {
            node->setOpacity(255);
        }
        nodes.insert(nodes.end(), itemNodes_.begin(), itemNodes_.end());
        for (eng::Node* node : goOn_) {
            node->setVisible(true);
        }
        if (ButtonSet::Button* goOn = buttons_.find(kGoOnButton)) {
            goOn->setVisible(true);
        }
    }
    std::erase(nodes, nullptr);
    drop(nodes, [this] { endRewardHeroWindowAnimation(); });
}

// Without experience to show, touches are free again at once. Otherwise the effect flags take over
// from moving_ within this same call, leaving no gap in isBusy once an effect has started.
void XBaseRewardPopup::endRewardHeroWindowAnimation() {
    moving_ = false;
    if (reward_->m_nRewardXp <= 0) {
        return;
    }
    // The flag is set inside the loop, so a party without labels does not wait for a report that
    // would not come, and before startAnimation, so an end reported during that call still clears
    // it.
    for (const eng::RefPtr<XBaseTakeIconLabelLayer>& label : expLabels_) {
        expRunning_ = true;
        label->setVisible(true);
        label->startAnimation();
        setPlayEffect("exp_animation_effect");
    }
    for (size_t i = 0; i < heroSlots_.size(); ++i) {
        const eng::RefPtr<XBaseEffectUI>& effect = effects_[heroSlotIndex_[i]];
        if (heroSlots_[i].levelUp && effect) {
            levelUpRunning_ = true;
            effect->levelUpEffect(heroSpots_[i], 1.0f);
        }
    }
}

// Lifts the level-up part of isBusy, so the hero button responds once the other flags are clear
// too.
void XBaseRewardPopup::endUIEffect(XBaseEffectUI*) {
    levelUpRunning_ = false;
}

void XBaseRewardPopup::endTakeIconLabelAnimation(XBaseTakeIconLabelLayer*) {
    expRunning_ = false;
}

// Runs from the hero button and moves nothing, since both layouts came down together; it only
// swaps which one is seen.
void XBaseRewardPopup::startRewardGoldAndItemWindowAnimation() {
    moving_ = true;
    for (eng::Node* node : heroButton_) {
        node->setVisible(false);
    }
    if (ButtonSet::Button* hero = buttons_.find(kHeroButton)) {
        hero->setVisible(false);
    }
    for (eng::Node* node : heroFaded_) {
        node->runAction(eng::FadeOut::create(0.3));
    }
    for (eng::Node* gauge : heroGauges_) {
        gauge->setVisible(false);
    }
    for (const eng::RefPtr<XBaseEffectUI>& effect : effects_) {
        if (effect) {
            effect->effectLevelUpImageOpacity(0);
        }
    }
    for (eng::Node* node : itemNodes_) {
        node->runAction(eng::FadeIn::create(0.3));
    }
    for (eng::Node* node : summary_) {
        node->runAction(eng::FadeIn::create(0.3));
    }
    for (eng::Node* node : goOn_) {
        node->setVisible(true);
    }
    for (eng::Node* node : replayNodes_) {
        node->setVisible(true);
    }
    for (ButtonSet::Button* shown : {buttons_.find(kGoOnButton), buttons_.find(kReplayButton)}) {
        if (shown != nullptr) {
            shown->setVisible(true);
        }
    }
    // The delay equals the length of the fades, so the lights start when the second layout is
    // fully shown.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.3), eng::CallFunc::create([this] { endRewardGoldAndItemWindowAnimation(); })}));
}

// Reached from the column drop and from the cross-fade. The result and loss layouts have no
// lights, so there it only clears moving_.
void XBaseRewardPopup::endRewardGoldAndItemWindowAnimation() {
    moving_ = false;
    bool first = true;
    for (eng::Node* light : lights_) {
        std::vector<eng::RefPtr<eng::Action>> steps = {
            eng::Spawn::create({ui::scaleTo(0.3, 2), eng::FadeIn::create(0.3)}),
            eng::Spawn::create({ui::scaleTo(0.3, 3), eng::FadeOut::create(0.3)}),
        };
        // The lights run in step, so the first alone plays the sound and clears the flag, after
        // two steps of 0.3 seconds.
        if (first) {
            setPlayEffect("rewar_effect");
            lightRunning_ = true;
            steps.push_back(eng::CallFunc::create([this] { lightRunning_ = false; }));
            first = false;
        }
        light->runAction(eng::Sequence::create(steps));
    }
}

// A second press is ignored through closed_, so the delegate hears of one close only. replay_ is
// set before the call so that the delegate can read it there: 0 to go on, 1 to replay.
void XBaseRewardPopup::close(int replay) {
    if (closed_) {
        return;
    }
    closed_ = true;
    replay_ = replay;
    detachTouch();
    if (delegate_ != nullptr) {
        // No member is used in close after this call, which matters if the delegate lets go of the
        // window in it.
        delegate_->popupRewardClosePop(this);
    }
}
