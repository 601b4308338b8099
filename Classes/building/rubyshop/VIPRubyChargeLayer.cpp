/*
 * Runs the ruby shop, which switches between a grid of products and a page for each VIP level. The
 * bonus rates are requested once the scene has entered, and touches are swallowed until they are
 * known. A purchase goes from a tile or the monthly window through a confirm message to the
 * payment, then after two waits to a read of the ruby totals, whose difference from the old
 * balance is the gain shown. A second path starts from a store receipt, which is saved before it
 * is sent for checking. busy_, waiting_ and monthlyPurchase_ carry a running purchase across these
 * steps, and one timer counts down both the bonus event and the monthly product.
 */
#include "building/rubyshop/VIPRubyChargeLayer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/SessionValues.h"
#include "Common/Sound.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/popups/PopupLayout.h"
#include "Common/scenes/VillageArgs.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/AtomicFile.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/commands/PayNetwork.h"
#include "network/http/AppFiles.h"
#include "network/http/HttpPacket.h"
#include "support/JavaBridge.h"
#include "support/TextFormat.h"

namespace {

constexpr const char* kAreaCodeSetting = "strAreaCode";
constexpr const char* kTimerKey = "rubyShopSecond";
// Tiles are placed by their top left corner and labels by their middle. Column 0 starts at 79, and
// its labels sit at 185, half of a 212 wide tile further on.
constexpr float kColumnX[3] = {79, 299, 516};
constexpr float kRowY[2] = {118, 238};
constexpr float kLabelX[3] = {185, 406, 623};
constexpr float kMarkX[3] = {80, 301, 518};
constexpr eng::Size kLabelBox{89, 18};
constexpr float kLabelSize = 15;
// The VIP badges: a strip of 110 x 30 cells, cell n at x = n x 110.
constexpr const char* kBadgeStrip = "Common/common_character_info_vip.png";
constexpr eng::Size kBadgeCell{110, 30};
constexpr float kGaugeWidth = 160;
constexpr eng::Vec2 kGaugeAt{285, 410};
// A VIP level's page: its text in a window that scrolls up and down.
constexpr eng::Vec2 kPageAt{110, 115};
constexpr eng::Size kPageSize{400, 236};
constexpr int kPageBackTag = 700;

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}
const xTemplateData& store() {
    return *ex_pTemplateData;
}

}  // namespace

VIPRubyChargeLayer::VIPRubyChargeLayer() = default;

// The list is global and would outlive the layer, so it is emptied here.
VIPRubyChargeLayer::~VIPRubyChargeLayer() {
    ex_pLuckyTicketBuyAddItemData->clear();
}

eng::RefPtr<eng::Scene> VIPRubyChargeLayer::scene(const scenes::RubyCharge& /*args*/) {
    // None of the opener's values changes what the shop shows.
    eng::RefPtr<VIPRubyChargeLayer> layer = eng::makeRef<VIPRubyChargeLayer>();
    return layer->initLoadData() ? sceneWith(layer) : nullptr;
}

// The order matters: the products are chosen before initRubyChargeSprite reads the grid, the
// labels exist before replaceRubyInfo and setVipRubyState fill them, and onViewSet comes last
// because it shows and hides what the earlier steps made.
bool VIPRubyChargeLayer::initLoadData() {
    if (!init(Scene::RubyCharge)) {
        return false;
    }
    // Totals read without "prb" would count the whole balance as spent: a server failure, not a credit.
    answers().setPolicy({.requiredKeys = {{kOwnRubyTag, "prb"}}});
    // A level below the first row's threshold has no page of its own: the pages start at level 0.
    vipPage_ = std::max(player().ui.vde, 0);
    products_ = rules::rubyShopProducts(store());
    initBg();
    initButtons();
    initGageSprite();
    initVIPInfo();
    initRubyChargeSprite();
    replaceRubyInfo();
    setVipRubyState();
    onViewSet(true);
    addBackKeyCloser([this] {
        if (!monthlyPopup_) {
            return false;
        }
        closeMonthlyPopup();
        return true;
    });
    // Answers true without closing anything, so the back key is used up while the age window is
    // open, a purchase runs or the bonus is still unknown.
    addBackKeyCloser([this] { return ageCheck_ != nullptr || busy_ || waiting_ || waitingPayEvent_; });
    return true;
}

// This busy state lasts until applyPayEvent lifts it. It is separate from the member busy_, which
// stands for a running purchase.
void VIPRubyChargeLayer::onEnterTransitionDidFinish() {
    XBaseLayer::onEnterTransitionDidFinish();
    setBusy(true);
    post(kPayEventTag, PayNetwork{}.getRequestPayEventData());
}

bool VIPRubyChargeLayer::onTouchBegan(const eng::Touch& touch) {
    if (waitingPayEvent_ || busy_ || waiting_) {
        return true;  // taken and ignored, as every touch until the bonus is known and while a purchase runs
    }
    return XBaseLayer::onTouchBegan(touch);
}

void VIPRubyChargeLayer::initBg() {
    popups::addFullBackdrop(*this);
    addSprite("Etc/vip_background.png", {.at = {400, 240}});
    title_ = addSprite("Etc/ruby_shop_title.png", {.at = {400, 50}, .z = 2});
    // Two fields with similar names are at work: bpdpe picks the picture once, here, while bdpe
    // decides in replaceRubyInfo whether the banner shows.
    doubleBanner_ =
        addSprite(player().ui.bpdpe == 1 ? "Etc/double_event_vip_top_again.png" : "Etc/double_event_vip_top.png",
                  {.at = {400, 50}, .z = 3});
    hint_ = addLabel(text("viprubychargescene_002"),
                     {.at = {400, 100}, .size = kLabelSize, .box = {560, 20}, .color = {255, 230, 160}, .z = 2});
}

void VIPRubyChargeLayer::initButtons() {
    addCloseButton({.at = {730, 70}, .z = 5, .tag = kCloseTag});
    // The caption starts empty because it depends on the view; onViewSet fills it.
    if (ButtonSet::Button* view = buttons_.add("Common/common_button.png", {.at = {666, 410}, .z = 5, .tag = kViewTag},
                                               [this] { onViewSet(false); })) {
        viewCaption_ = popups::addButtonLabel(*this, *view->sprite(), 17, "", 6);
    }
    // The arrow picture points forward: the previous page's arrow is it mirrored.
    if (ButtonSet::Button* previous = buttons_.add(
            "Etc/event_arrow_button_left.png", {.at = {0, 187}, .anchor = ui::kTopLeft, .z = 5, .tag = kPreviousTag},
            [this] { onArrowButtonTouched(kPreviousTag); })) {
        // The pressed picture is mirrored too, or the arrow would turn round under the finger.
        for (eng::Sprite* half : {previous->sprite(), previous->pressedSprite()}) {
            if (half) {
                half->setFlipX(true);
            }
        }
    }
    buttons_.add("Etc/event_arrow_button_left.png", {.at = {725, 187}, .anchor = ui::kTopLeft, .z = 5, .tag = kNextTag},
                 [this] { onArrowButtonTouched(kNextTag); });
    buttons_.add("Etc/monthly_ruby_button.png", {.at = {0, 160}, .anchor = ui::kTopLeft, .z = 5, .tag = kMonthlyTag},
                 [this] { onMonthlyRubyButtonTouched(); });
}

void VIPRubyChargeLayer::initGageSprite() {
    // The count box: the player's rubies and VIP badge; the gauge: the rubies bought against the next level.
    addSprite("Etc/vip_count_box.png", {.at = {110, 410}, .z = 1});
    addSprite("Common/common_icon_small.png", {{150, 0}, {30, 30}}, {.at = {38, 410}, .z = 2});
    rubyCount_ = addLabel("", {.at = {54, 410},
                               .size = kLabelSize,
                               .anchor = ui::kLeft,
                               .box = {44, 18},
                               .align = eng::TextAlignment::Left,
                               .z = 2});
    addSprite("Etc/vip_gauge_back.png", {.at = kGaugeAt, .z = 1});
    // Anchored at its left end, x = 285 - 80 = 205, so that the horizontal scale set in
    // setVipRubyState makes it grow to the right.
    gaugeFill_ =
        addSprite("Etc/vip_gauge.png", {.at = {kGaugeAt.x - kGaugeWidth / 2, kGaugeAt.y}, .anchor = ui::kLeft, .z = 2});
    gaugeLabel_ = addLabel("", {.at = kGaugeAt, .size = 14, .box = {kGaugeWidth, 18}, .z = 3});
}

void VIPRubyChargeLayer::initVIPInfo() {
    addSprite("Etc/vip_page_back.png", {.at = kPageAt, .anchor = ui::kTopLeft, .z = 1, .tag = kPageBackTag});
    // A page's text scrolls up and down in its window; the window's contents are laid out in window pixels.
    pageScroll_ = XBaseScrollLayerExt::textWindow(kPageAt, kPageSize);
    addChild(pageScroll_, 2);
    // The box fixes only the width. The height follows from the wrapped text, and setVipInfo
    // measures it to size the scrolled content.
    pageText_ = ui::addLabel(*pageScroll_->contentLayer(), "",
                             ui::contentStyle({.at = {0, 0},
                                               .size = 17,
                                               .anchor = ui::kTopLeft,
                                               .box = {kPageSize.width, 0},
                                               .align = eng::TextAlignment::Left}));
}

// Tiles fill the grid row by row: index 4 gives column 1 and row 1, so its corner is at (299,
// 238). The tag is the first product tag plus the index, and onRubyChargeButtonTouched subtracts
// it again to find the slot.
void VIPRubyChargeLayer::initRubyChargeSprite() {
    for (int index = 0; index < rules::kRubyShopProducts; ++index) {
        const size_t slot = static_cast<size_t>(index);
        const int column = index % 3;
        const int row = index / 3;
        const eng::Vec2 at{kColumnX[column], kRowY[row]};
        const int tag = kFirstProductTag + index;
        buttons_.add("Etc/vip_button.png", {.at = at, .anchor = ui::kTopLeft, .z = 2, .tag = tag},
                     [this, tag] { onRubyChargeButtonTouched(tag); });
        char icon[32];
        std::snprintf(icon, sizeof icon, "Etc/ruby_icon_%d.png", index);
        icons_[slot] = addSprite(icon, {.at = {at.x + 10, at.y + 14}, .anchor = ui::kTopLeft, .z = 3});
        // The label heights are those of the top row. The lower row adds 120, the distance between
        // the two tile rows, so its price sits at 179 + 120 = 299.
        const float dy = row == 0 ? 0 : 120;
        const auto label = [&](float y) {
            return addLabel("", {.at = {kLabelX[column], y + dy}, .size = kLabelSize, .box = kLabelBox, .z = 4});
        };
        rubyLabels_[slot] = label(153);
        bonusLabels_[slot] = label(129);
        priceLabels_[slot] = label(179);
        eventMarks_[slot] =
            addSprite("Etc/ruby_event.png", {.at = {kMarkX[column], 120 + dy}, .anchor = ui::kTopLeft, .z = 4});
        // An empty slot still gets its nodes, which keeps slot numbers and tags in step. Only the
        // button and icon need hiding here, as its labels have no text yet.
        if (products_.grid[slot] == nullptr) {
            if (ButtonSet::Button* button = buttons_.find(tag)) {
                button->setVisible(false);
            }
            nodes::show(icons_[slot], false);
        }
    }
}

// The event rate stands in for the default rate and is not added to it: with a default of 5 and an
// event of 20 the rate is 20 during the event and 5 after it.
int32_t VIPRubyChargeLayer::currentRate() const {
    return eventActive_ ? payEvent_.eventRate : payEvent_.defaultRate;
}

// Works out each product's bonus again and has to run after a change of the rates, of the double
// bonus or of the view. The value kept in bonus_ is the one the purchase prompt adds, so the tile
// and the prompt agree.
void VIPRubyChargeLayer::replaceRubyInfo() {
    const bool doubled = player().ui.bdpe == 1;
    const bool productsView = view_ == View::Products;
    for (size_t slot = 0; slot < products_.grid.size(); ++slot) {
        const PayTemplate* product = products_.grid[slot];
        if (product == nullptr) {
            continue;
        }
        if (rubyLabels_[slot]) {
            rubyLabels_[slot]->setString(support::formatText(text("common_007"), product->ruby));
        }
        int32_t bonus = rules::productBonus(product->ruby, currentRate());
        // The double bonus is applied on top of the bonus by rate, and it needs the product's own
        // rubies as well as that bonus.
        if (doubled) {
            bonus = rules::doubledBonus(product->ruby, bonus);
        }
        bonus_[slot] = bonus;
        if (bonusLabels_[slot]) {
            bonusLabels_[slot]->setString(support::formatText("+" + text("common_279"), bonus));
        }
        // The double bonus, a running event or a default rate above 0 is each enough. The mark
        // depends on these conditions and not on the amount, so an event at rate 0 still shows its
        // bonus line.
        const bool marked = doubled || (eventActive_ && !doubled) || payEvent_.defaultRate > 0;
        nodes::show(eventMarks_[slot], marked && productsView);
        nodes::show(bonusLabels_[slot], marked && productsView);
        // Without a price text the label keeps what it showed before.
        if (const std::string price = rules::productPriceText(*product); !price.empty() && priceLabels_[slot]) {
            priceLabels_[slot]->setString(price);
        }
    }
    nodes::show(doubleBanner_, doubled && productsView);
    if (hint_) {
        hint_->setString(text("viprubychargescene_002"));
    }
}

// Takes the pointer by reference because it replaces the sprite: the old one leaves the scene and
// the caller's member is cleared at once, so it cannot point at a removed sprite when no new badge
// follows. Degree 3 cuts the cell at x = 330.
void VIPRubyChargeLayer::showBadge(eng::Sprite*& badge, int degree, eng::Vec2 at, int z) {
    if (badge) {
        badge->removeFromParent();
        badge = nullptr;
    }
    // Below the first level there is no badge to show.
    if (degree < 0) {
        return;
    }
    badge = addSprite(kBadgeStrip, {{degree * kBadgeCell.width, 0}, kBadgeCell}, {.at = at, .z = z});
}

void VIPRubyChargeLayer::setVipRubyState() {
    xUserInfo& user = player().ui;
    // Has to come before vde is overwritten below, since it compares the level the player had with
    // the rubies bought so far. showPurchaseResult reads the outcome to choose its text.
    levelRose_ = rules::vipLevelRises(store(), user.vde, user.vxp);
    if (rubyCount_) {
        rubyCount_->setString(std::to_string(user.rb));
    }
    // The level is derived from vxp each time, so a caller only raises vxp and then calls this
    // method.
    const rules::VipStanding standing = rules::vipStanding(store(), user.vxp);
    user.vde = standing.degree;
    // At the top level there is no next threshold to show, so a text takes its place. Below it,
    // 120 rubies towards 300 read "120/300".
    if (gaugeLabel_) {
        gaugeLabel_->setString(standing.top ? text("viprubychargescene_003")
                                            : support::formatText("%d/%d", user.vxp, standing.next));
    }
    if (gaugeFill_) {
        // The clamp keeps the bar inside its frame: 40 percent gives a scale of 0.4, and anything
        // above 100 stays at 1.
        gaugeFill_->setScaleX(ui::nodeScale(std::clamp(standing.percent(user.vxp), 0.0f, 100.0f) / 100.0f));
    }
    showBadge(badge_, user.vde, {145, 410}, 3);
}

// Turns to the other view. With reset the view is first set to Vip, so the turn always ends at the
// products, whatever was shown before.
void VIPRubyChargeLayer::onViewSet(bool reset) {
    if (reset) {
        view_ = View::Vip;
    }
    const bool toProducts = view_ == View::Vip;
    view_ = toProducts ? View::Products : View::Vip;
    // Runs after view_ has changed, because it reads view_ to show the marks, the bonus lines and
    // the banner. The loop below therefore only hides marks and bonus lines, for the VIP view.
    replaceRubyInfo();
    setVipInfoVisible(!toProducts);
    if (!toProducts) {
        // The page is built anew on each turn to the VIP view, at the page last looked at or the
        // level reached by the last purchase.
        setVipInfo(vipPage_);
    }
    nodes::show(hint_, toProducts);
    nodes::show(title_, toProducts);
    for (size_t slot = 0; slot < products_.grid.size(); ++slot) {
        const bool shown = toProducts && products_.grid[slot] != nullptr;
        if (ButtonSet::Button* button = buttons_.find(kFirstProductTag + static_cast<int>(slot))) {
            button->setVisible(shown);
        }
        nodes::show(icons_[slot], shown);
        nodes::show(rubyLabels_[slot], shown);
        nodes::show(priceLabels_[slot], shown);
        if (!toProducts) {
            nodes::show(bonusLabels_[slot], false);
            nodes::show(eventMarks_[slot], false);
        }
    }
    if (viewCaption_) {
        viewCaption_->setString(text(toProducts ? "viprubychargescene_000" : "common_058"));
    }
    if (ButtonSet::Button* monthly = buttons_.find(kMonthlyTag)) {
        monthly->setVisible(toProducts);
    }
}

// Switches the arrows, page background, text window, badge and portrait together. The portrait is
// kept while hidden, and setVipInfo replaces it when the page is next built.
void VIPRubyChargeLayer::setVipInfoVisible(bool visible) {
    for (const int tag : {kPreviousTag, kNextTag}) {
        if (ButtonSet::Button* arrow = buttons_.find(tag)) {
            arrow->setVisible(visible);
        }
    }
    nodes::show(getChildByTag(kPageBackTag), visible);
    nodes::show(pageScroll_.get(), visible);
    nodes::show(pageBadge_, visible);
    if (npc_) {
        npc_->setVisible(visible);
    }
}

// A page without a row shows an empty text and no portrait, though its badge is still cut from the
// strip by the page number.
void VIPRubyChargeLayer::setVipInfo(int page) {
    const VipInfoTemplate* row = store().find<VipInfoTemplate>(page);
    if (pageText_ && pageScroll_) {
        // The text goes in first, since the height measured below has to be that of the new text.
        pageText_->setString(row ? row->describe : std::string());
        // The content is the text's height, at least the window's, shown from its top.
        pageText_->setPosition(
            {0, pageScroll_->showContentFromTop(pageText_->contentSize().height * pageText_->scaleY())});
    }
    showBadge(pageBadge_, page, {360, 43}, 4);
    setDisplayNpc(page);
}

void VIPRubyChargeLayer::setDisplayNpc(int page) {
    if (npc_) {
        npc_->removeFromParent();
        npc_ = nullptr;
    }
    // The former portrait is already gone at this point, so a page without a row does not keep the
    // one before.
    const VipInfoTemplate* row = store().find<VipInfoTemplate>(page);
    if (row == nullptr) {
        return;
    }
    npc_ = eng::makeRef<XBaseNpcCutIn>();
    npc_->createNpcCutIn(row->npcno, XBaseNpcCutIn::kPortraitOnly, XBaseNpcCutIn::kInset);
    addChild(npc_, 3);
    // The portrait comes in from transparent.
    layerOpacity(*npc_, 0);
    layerFadeToAnimation(*npc_, 0.3f, 255);
}

// The pages wrap round. With 10 levels they run from 0 to 9: back from 0 leads to 9 and on from 9
// leads to 0. With no levels the arrows do nothing, which also keeps the page from becoming -1.
void VIPRubyChargeLayer::onArrowButtonTouched(int tag) {
    const int max = store().getVipMaxCnt();
    if (max <= 0) {
        return;
    }
    if (tag == kPreviousTag) {
        vipPage_ = vipPage_ <= 0 ? max - 1 : vipPage_ - 1;
    } else {
        vipPage_ = vipPage_ >= max - 1 ? 0 : vipPage_ + 1;
    }
    setVipInfo(vipPage_);
}

// Takes in the answer to the request sent on entry. The rates and eventActive_ are set before
// replaceRubyInfo, which reads them, and the monthly end before the test that starts the timer.
void VIPRubyChargeLayer::applyPayEvent(int32_t defaultRate, int32_t eventRate, int64_t start, int64_t end,
                                       int64_t now) {
    waitingPayEvent_ = false;
    payEvent_ = {.defaultRate = defaultRate, .eventRate = eventRate, .start = start, .end = end};
    eventActive_ = payEvent_.activeAt(now);
    // Counts from the server's time, not the device's clock: an end at 1000 with the server at 940
    // leaves 60 ticks.
    eventSecondsLeft_ = eventActive_ ? end - now : 0;
    replaceRubyInfo();
    if (player().ui.fpet > 0) {
        setMonthlyEnd(player().ui.fpet, now);
    }
    if (eventActive_ || monthlyActive_) {
        startMonthlyTimer();
    }
    // Ends the busy state begun when the scene had entered.
    setBusy(false);
}

// Both times are server seconds. An end that is not in the future leaves the product inactive with
// 0 seconds left.
void VIPRubyChargeLayer::setMonthlyEnd(int64_t end, int64_t now) {
    monthlyEnd_ = end;
    monthlySecondsLeft_ = end - now;
    if (monthlySecondsLeft_ < 1) {
        monthlySecondsLeft_ = 0;
        monthlyActive_ = false;
        return;
    }
    monthlyActive_ = true;
    // The first tick runs at once, so that the days show before the first second passes.
    setMonthlyLimitTime();
}

// Both the pay event answer and a monthly purchase may ask for the timer. The flag makes a second
// start do nothing, so the countdowns never run at double speed.
void VIPRubyChargeLayer::startMonthlyTimer() {
    if (timerRunning_) {
        return;
    }
    timerRunning_ = true;
    schedule(kTimerKey, [this](float) { setMonthlyLimitTime(); }, {.interval = 1.0, .delay = 1.0});
}

// One tick of one second for two independent countdowns. Either may end first, and the timer goes
// on until both are over.
void VIPRubyChargeLayer::setMonthlyLimitTime() {
    if (eventActive_) {
        eventSecondsLeft_ -= 1;
        if (eventSecondsLeft_ < 1) {
            eventActive_ = false;
            eventSecondsLeft_ = 0;
            // Only the event's values are cleared. The default rate stays, and currentRate falls
            // back to it now that eventActive_ is false.
            payEvent_.eventRate = 0;
            payEvent_.start = payEvent_.end = 0;
            // The products fall back to the default bonus in the view they are in.
            view_ = view_ == View::Products ? View::Vip : View::Products;
            // This call turns the view over, which is why view_ was turned the other way just
            // before: Products became Vip above and becomes Products again here, with everything
            // redrawn.
            onViewSet(false);
            // An open monthly window worked out its bonus at the event rate and has to be given
            // the default rate too.
            if (monthlyPopup_) {
                monthlyPopup_->setRubyInfo(payEvent_.defaultRate, 0, false);
            }
        }
    }
    if (monthlyActive_) {
        monthlySecondsLeft_ -= 1;
        const int64_t left = monthlySecondsLeft_;
        // Above the long limit the monthly button refuses with a message that gives no number of
        // days. At or below it the days left are named, until they run out at 0 seconds.
        if (left > rules::kMonthlyLongSeconds) {
            monthlyLong_ = true;
            monthlyDays_ = rules::monthlyDaysLeft(left);
        } else {
            monthlyLong_ = false;
            if (left <= 0) {
                monthlyActive_ = false;
                monthlyEnd_ = monthlySecondsLeft_ = 0;
                monthlyDays_ = 0;
            } else {
                monthlyDays_ = rules::monthlyDaysLeft(left);
            }
        }
    }
    // Clearing the flag along with the timer lets a later monthly purchase start it again.
    if (!eventActive_ && !monthlyActive_ && timerRunning_) {
        unschedule(kTimerKey);
        timerRunning_ = false;
    }
}

// With endsPurchase the purchase flags are cleared when the player closes the message and not when
// it appears, so the shop stays locked while it is read.
void VIPRubyChargeLayer::showMessage(const std::string& message, bool endsPurchase) {
    messages().show({.text = message, .button = text("common_000"), .z = 10}, [this, endsPurchase](Messages::Answer) {
        if (endsPurchase) {
            endPurchase();
        }
    });
}

// A product that still runs is answered with a message: the long case first, then the days left,
// such as 3, with the daily rubies. The window to buy it opens only when neither applies.
void VIPRubyChargeLayer::onMonthlyRubyButtonTouched() {
    if (monthlyLong_) {
        showMessage(text("viprubychargescene_028"));
        return;
    }
    if (monthlyDays_ >= 1 && monthlyActive_) {
        showMessage(support::formatText(text("viprubychargescene_027"), monthlyDays_,
                                        products_.monthly ? products_.monthly->flatpeedailyrubyies : 0));
        return;
    }
    monthlyPopup_ = MonthlyRubyPopup::create(this, products_.monthly);
    addChild(monthlyPopup_, kMonthlyZ);
    // Closed for as long as the window is open; closeMonthlyPopup opens it again, so the window
    // must not be removed by another way.
    gates_.close(InputGate::Window);
    monthlyPopup_->setRubyInfo(payEvent_.defaultRate, payEvent_.eventRate, eventActive_);
}

void VIPRubyChargeLayer::closeMonthlyPopup() {
    if (!monthlyPopup_) {
        return;
    }
    // The call may come from one of the window's own buttons, so this local reference keeps the
    // window alive until the method ends. The member is given up first, and a second call returns
    // at the test above.
    const eng::RefPtr<MonthlyRubyPopup> popup = std::move(monthlyPopup_);
    popup->detachTouch();
    popup->removeFromParent();
    gates_.open(InputGate::Window);
}

void VIPRubyChargeLayer::MonthlPopupXButtonTouched(MonthlyRubyPopup* /*popup*/) {
    closeMonthlyPopup();
}

void VIPRubyChargeLayer::MonthlPopupBuyButtonTouched(MonthlyRubyPopup* /*popup*/, const std::string& rubyText,
                                                     const std::string& priceText) {
    closeMonthlyPopup();
    if (guestRefused()) {
        return;
    }
    // Set before the prompt, since startPayment picks the product by it and the result texts
    // depend on it. endPurchase clears it again when the player declines.
    monthlyPurchase_ = true;
    confirmPurchase(support::formatText(text("viprubychargescene_024"), rubyText, priceText));
}

// Tells the player and answers true when a guest may not buy. Callers have to stop then, before
// they mark a purchase.
bool VIPRubyChargeLayer::guestRefused() {
    if (ex_bIsGuest && store().setting().guestaccess == 0) {
        showMessage(text("viprubychargescene_006"));
        return true;
    }
    return false;
}

void VIPRubyChargeLayer::onRubyChargeButtonTouched(int tag) {
    const int index = tag - kFirstProductTag;
    // The index is checked before it is used on the grid. An open message or a running purchase
    // also ends the touch, so one prompt cannot replace another.
    if (index < 0 || index >= rules::kRubyShopProducts || products_.grid[static_cast<size_t>(index)] == nullptr ||
        messages().isOpen() || busy_) {
        return;
    }
    if (guestRefused()) {
        return;
    }
    selected_ = index;
    const size_t slot = static_cast<size_t>(index);
    const PayTemplate& product = *products_.grid[slot];
    // The prompt counts the bonus in: 500 rubies with a bonus of 50 read "550". The price is taken
    // from the tile, so both show the same text.
    confirmPurchase(support::formatText(text("viprubychargescene_007"), std::to_string(product.ruby + bonus_[slot]),
                                        priceLabels_[slot] ? priceLabels_[slot]->string() : std::string()));
}

// Only an explicit confirmation starts the payment; any other answer ends the purchase and clears
// its flags.
void VIPRubyChargeLayer::confirmPurchase(const std::string& message) {
    messages().show({.text = message, .button = text("common_038"), .z = 10}, [this](Messages::Answer answer) {
        if (answer == Messages::Answer::Confirmed) {
            startPayment();
        } else {
            endPurchase();
        }
    });
}

// Locks the shop before the payment is handed over. The monthly flag goes before the selected
// tile, as selected_ may still hold the tile of an earlier purchase.
void VIPRubyChargeLayer::startPayment() {
    setBusy(true);
    busy_ = true;
    waiting_ = true;
    const PayTemplate* product = monthlyPurchase_ ? products_.monthly
                                                  : (selected_ >= 0 && selected_ < rules::kRubyShopProducts
                                                         ? products_.grid[static_cast<size_t>(selected_)]
                                                         : nullptr);
    if (product == nullptr) {
        // Without a product the purchase ends like a failed payment: code 1 leads to the same
        // message as a payment that was refused.
        PELK_Pay_Return(1, "");
        return;
    }
    const std::string area = eng::Settings::shared().getString(kAreaCodeSetting, "");
    // The order number is built from the merchant value and the device's time, so two purchases
    // made at different moments get different input.
    const std::string order = rules::payOrderId(ex_strPelkMID, deviceTime());
    reqPay(product->productid.c_str(), area.c_str(), order.c_str(), "");
}

// Undoes what startPayment set, and the monthly mark with it, or the next tile bought would be
// paid and reported as the monthly product.
void VIPRubyChargeLayer::endPurchase() {
    setBusy(false);
    busy_ = false;
    waiting_ = false;
    monthlyPurchase_ = false;
}

// Code 0 means the payment went through. The work is put off by kPayResultDelay and so does not
// run inside the caller's own call; after a success a second wait follows before the totals are
// read.
void VIPRubyChargeLayer::PELK_Pay_Return(int code, const char* /*message*/) {
    scheduleOnce(
        "payResult",
        [this, code](float) {
            if (code != 0) {
                showMessage(text("viprubychargescene_008"));
                return;
            }
            // The server credits the purchase on its own; the shop reads the totals a little later.
            scheduleOnce(
                "payCredit", [this](float) { requestOwnRubyInfo(); }, kCreditWait);
        },
        kPayResultDelay);
}

void VIPRubyChargeLayer::requestOwnRubyInfo() {
    post(kOwnRubyTag, AccountsAndUserDataNetwork{}.getRequestOwnRubyInfo());
}

void VIPRubyChargeLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    // The callback sees accepted answers only, and the request's tag tells which of the three
    // requests it belongs to. In each branch the packet has to be parsed before its values are
    // read.
    const AnswerOutcome outcome = answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        const std::string& tag = ok.request().tag;
        if (tag == kPayEventTag) {
            PayNetwork network;
            network.resposeDataPacketProcess(ok.json());
            applyPayEvent(network.getDefaultBonusRuby(), network.getEventBonusRuby(), network.getEventStartTime(),
                          network.getEventEndTime(), network.getServerTime());
        } else if (tag == kOwnRubyTag) {
            AccountsAndUserDataNetwork network;
            network.resposeDataPacketProcess(ok.json());
            ownRubyAnswered(network.getPaidRuby(), network.getFreeRuby(), network.getMonthlyProductEnd(),
                            network.getServerTime());
        } else if (tag == kPayDataTag) {
            waiting_ = false;
            PayNetwork network;
            network.resposeDataPacketProcess(ok.json());
            // An answer without a result record credits nothing, but the totals are read again all
            // the same.
            if (const std::unique_ptr<xPayAuthData> result = network.getPayAuthResultData()) {
                receivePayResult(result->valid, result->ruby);
            }
            // Set before the request goes out, so that ownRubyAnswered updates the balance without
            // a second result message.
            rereadAfterReceipt_ = true;
            requestOwnRubyInfo();
        }
    });
    // After a success, a resend or an ignored answer the purchase keeps its flags, because it may
    // still be under way. Any other outcome drops them, or onTouchBegan would go on swallowing
    // touches.
    if (outcome != AnswerOutcome::Succeeded && outcome != AnswerOutcome::Resent && outcome != AnswerOutcome::Ignored) {
        busy_ = waiting_ = false;
        monthlyPurchase_ = false;
    }
}

void VIPRubyChargeLayer::ownRubyAnswered(int32_t paid, int32_t free, int32_t monthlyEnd, int64_t now) {
    waiting_ = false;
    paidRuby_ = paid;
    freeRuby_ = free;
    // Only a monthly purchase moves the product's end. The timer is asked for here because it may
    // not be running yet, or may have stopped when an earlier countdown ended.
    if (monthlyPurchase_) {
        player().ui.fpet = monthlyEnd;
        setMonthlyEnd(monthlyEnd, now);
        if (monthlyActive_) {
            startMonthlyTimer();
        }
    }
    xUserInfo& user = player().ui;
    // The gain is the new total less the old balance, so it has to be taken before rb is
    // overwritten. With 100 before and 400 paid plus 50 free now, it is 350, and vxp rises by the
    // same 350. After a receipt the credit is already in rb, so matching totals give 0 and nothing
    // is counted twice.
    const int32_t gained = (paid + free) - user.rb;
    user.rb = paid + free;
    user.vxp += gained;
    // Reads the mark and clears it in one step, so it silences this one answer and not the next.
    if (std::exchange(rereadAfterReceipt_, false)) {
        // The check's popup has told the player what came; a second one would only say 0 and push it aside.
        setVipRubyState();
        return;
    }
    showPurchaseResult(gained);
}

void VIPRubyChargeLayer::showPurchaseResult(int32_t gained) {
    // Comes first because it sets levelRose_ and the new level, both of which the message needs.
    setVipRubyState();
    vipPage_ = std::max(player().ui.vde, 0);
    const int32_t daily = products_.monthly ? products_.monthly->flatpeedailyrubyies : 0;
    const int32_t degree = player().ui.vde;
    std::string message;
    // Four texts cover the cases. Those for a new level also take the level, and those for the
    // monthly product also take the rubies paid each day, so the argument lists have to follow
    // their texts.
    if (levelRose_) {
        message = monthlyPurchase_ ? support::formatText(text("viprubychargescene_025"), gained, degree, daily)
                                   : support::formatText(text("viprubychargescene_012"), gained, degree);
    } else {
        message = monthlyPurchase_ ? support::formatText(text("viprubychargescene_026"), gained, daily)
                                   : support::formatText(text("viprubychargescene_015"), gained);
    }
    // A monthly purchase leaves the double bonus in place for a later tile. Once it is used up,
    // replaceRubyInfo lowers the bonuses and hides the banner.
    if (player().ui.bdpe == 1 && !monthlyPurchase_) {
        player().ui.bdpe = 0;  // the double bonus is spent
        replaceRubyInfo();
    }
    showMessage(message);
}

// The store-receipt path of the store editions: the proofs are kept in a file until the server took them.
void VIPRubyChargeLayer::onBuyRubyResult(int result, int storeCode, const char* payCountry, const char* receipt,
                                         const char* signature, const char* /*spare*/, const char* error) {
    // The pointers belong to the caller and the scheduled step runs after this method has
    // returned, so the texts are copied now. A null pointer becomes an empty text.
    const auto copy = [](const char* text) { return text != nullptr ? std::string(text) : std::string(); };
    receipt_.storeCode = storeCode;
    receipt_.payCountry = copy(payCountry);
    receipt_.receipt = copy(receipt);
    receipt_.signature = copy(signature);
    scheduleOnce(
        "buyRubyResult",
        [this, result, error = copy(error)](float) {
            // Result 0 is a failure, shown with the store's own error below the message when there
            // is one. Result 1 goes on to the check, and other values end here without a message.
            if (result == 0) {
                showMessage(error.empty() ? text("viprubychargescene_008")
                                          : support::formatText("%s\n(%s)", text("viprubychargescene_008"), error));
                return;
            }
            if (result != 1) {
                return;
            }
            // Saved before the request is sent, so the proofs are already on disk if the app stops
            // before the answer arrives.
            savePurchase();
            setBusy(true);
            // This path does not pass through startPayment, so it has to lock the shop itself.
            busy_ = waiting_ = true;
            post(kPayDataTag, PayNetwork{}.getRequestPayData(receipt_.storeCode, receipt_.payCountry, receipt_.receipt,
                                                             receipt_.signature, 0, 0));
        },
        0);
}

// The player's number is part of the name, so accounts on one device keep separate files: player
// 42 has "42_purchase.txt".
std::string VIPRubyChargeLayer::purchaseFilePath() {
    return appFilePath() + support::formatText("%d_purchase.txt", player().uno);
}

void VIPRubyChargeLayer::savePurchase() {
    // One purchase is kept at a time; a new one takes the place of the last.
    deletePurchase();
    // Five lines: the server number, the store code, the pay country and the store's two proofs.
    eng::AtomicFile file(purchaseFilePath());
    file.write(support::formatText("%d\n%d\n%s\n", ex_nServerNo, receipt_.storeCode, receipt_.payCountry));
    file.write(receipt_.receipt + "\n" + receipt_.signature + "\n");
    file.commit();
}

void VIPRubyChargeLayer::deletePurchase() {
    std::error_code ignored;
    // The form with an error code does not throw, and a file that does not exist counts as no
    // error, so this may be called when nothing was saved.
    std::filesystem::remove(purchaseFilePath(), ignored);
}

// Result 1 credits the rubies, 2 sends the same receipt once more, and 0 reports a failure. Other
// values do nothing.
void VIPRubyChargeLayer::receivePayResult(int valid, int32_t credited) {
    switch (valid) {
        case 1: {
            xUserInfo& user = player().ui;
            // Both values rise before showPurchaseResult, which works out the new level from vxp.
            user.rb += credited;
            user.vxp += credited;
            // The file goes only once the credit is confirmed; a refused receipt stays on disk.
            deletePurchase();
            showPurchaseResult(credited);
            return;
        }
        case 2:
            // The first 2 sets retries to 1 and sends again. A second 2 finds it at 1, sets it
            // back to 0 for the next purchase and falls through to the failure message.
            if (receipt_.retries == 0) {
                receipt_.retries = 1;
                // onBuyRubyResult overwrites the strings of receipt_ while it reads its arguments,
                // so they point into a copy. It leaves retries alone, and that is what limits the
                // repeat to one.
                const Receipt again = receipt_;
                onBuyRubyResult(1, again.storeCode, again.payCountry.c_str(), again.receipt.c_str(),
                                again.signature.c_str(), "", "");
                return;
            }
            receipt_.retries = 0;
            [[fallthrough]];
        case 0:
            showMessage(text("viprubychargescene_009"));
            return;
        default:
            return;
    }
}

// Opens one window at a time. The gate closed here is opened again in popupAgeCheckClose.
void VIPRubyChargeLayer::showAgeCheck() {
    if (ageCheck_) {
        return;
    }
    ageCheck_ = AgeCheckPopup::create(this);
    addChild(ageCheck_, kAgeCheckZ);
    gates_.close(InputGate::Window);
}

void VIPRubyChargeLayer::popupAgeCheckClose(AgeCheckPopup* /*popup*/) {
    if (!ageCheck_) {
        return;
    }
    // The window calls this from its own button, so the local reference keeps it alive until the
    // method returns.
    const eng::RefPtr<AgeCheckPopup> popup = std::move(ageCheck_);
    popup->detachTouch();
    popup->removeFromParent();
    gates_.open(InputGate::Window);
}

// The window is only cut off from touches and not removed, as the whole scene is about to be
// replaced. ageCheck_ stays set, so the close and back buttons remain blocked meanwhile.
void VIPRubyChargeLayer::popupAgeCheckReplaceScene(AgeCheckPopup* /*popup*/) {
    if (ageCheck_) {
        ageCheck_->detachTouch();
    }
    openScene(scenes::Village{.fromScene = sceneNumber(Scene::RubyCharge), .questNo = 0});
}

// Leaving is refused during a purchase, since the layer still has to receive the payment's return
// and read the totals, and while the age window waits for its answer.
void VIPRubyChargeLayer::closeButtonTouched(int /*tag*/) {
    // The shop never returns through the back stack: it always leaves for the village.
    if (busy_ || waiting_ || ageCheck_) {
        return;
    }
    openScene(scenes::Village{.fromScene = sceneNumber(Scene::RubyCharge), .questNo = 0});
}
