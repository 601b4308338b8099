/*
 * Opening the window looks up the ruin's level, builds the page with empty labels and then fills
 * them through refreshRuinUpgrade, so the labels must exist before the refresh runs. level_ is
 * read once at opening and cost_ at each refresh; the button charges and sends exactly these two,
 * the same numbers the page shows. A touch goes through the ruby check, the local upgrade, the
 * request and the owner's notice, and stops at the first step that refuses.
 */
#include "ruins/RuinUpgradePopup.h"

#include "Common/Builders.h"
#include "Common/widgets/AppRequests.h"
#include "data/rules/Ruins.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "engine/Layer.h"
#include "engine/render/Label.h"
#include "ruins/RuinPage.h"
#include "support/TextFormat.h"

namespace {

constexpr float kTextSize = 15;
constexpr std::array<const char*, 3> kCaptions{"ruinupgradepopup_002", "ruinupgradepopup_003", "ruinupgradepopup_004"};
constexpr std::array<float, 3> kRowY{300, 320, 340};
constexpr float kCaptionX = 286;
constexpr float kValueX = 413;
constexpr eng::Color3B kGold{240, 200, 0};

}  // namespace

void RuinUpgradePopup::createPopRuinUpgrade(int ruinNo) {
    ruinNo_ = ruinNo;
    const xOpendRuinsData* ruin = rules::findOpenRuin(*ex_pUserGameInfo, *realm_.records, ruinNo);
    // A ruin that is not among the opened ones counts as level 0, so the page would then offer
    // level 1.
    level_ = ruin != nullptr ? ruin->lv : 0;
    openWindow(createPage(), {.kind = 2, .title = ruins::text(realm_.texts.upgradeTitle), .shadow = true});
    if (window() != nullptr) {
        window()->setLabelButton1(ruins::text("common_108"));
    }
    refreshRuinUpgrade();
}

eng::RefPtr<eng::Node> RuinUpgradePopup::createPage() {
    eng::RefPtr<eng::Layer> page = eng::Layer::create();
    ruins::addRuinPanel(*page, {400, 213});
    ui::addLabel(*page, ruins::text("ruinupgradepopup_001"), {.at = {400, 138}, .size = 17});
    ruins::addRuinPicture(*page, realm_, ruinNo_, {400, 213});
    plate_ = realm_.spotLook.levelPlate != nullptr
                 ? ui::addSprite(*page, realm_.spotLook.levelPlate, {.at = {400, 248}})
                 : nullptr;
    target_ = ui::addLabel(*page, "", {.at = {400, 248}, .size = kTextSize});
    if (realm_.texts.upgradeFirstNote != nullptr) {
        note_ = ui::addLabel(*page, "", {.at = {400, 320}, .size = kTextSize, .color = kGold});
    }
    // note_ decides between two layouts: a realm with a note gets no rows, and values_ stays
    // unfilled. refreshRuinUpgrade tests note_ in the same way, so both places have to agree.
    for (size_t row = 0; note_ == nullptr && row < kCaptions.size(); ++row) {
        ui::addLabel(*page, ruins::text(kCaptions[row]),
                     {.at = {kCaptionX, kRowY[row]}, .size = kTextSize, .anchor = ui::kLeft});
        values_[row] = ui::addLabel(
            *page, "", {.at = {kValueX, kRowY[row]}, .size = kTextSize, .anchor = ui::kLeft, .color = kGold});
    }
    const ruins::RubyLine line = ruins::addRubyLine(*page);
    rubyFrame_ = line.frame;
    rubyIcon_ = line.icon;
    rubyLabel_ = line.amount;
    return page;
}

void RuinUpgradePopup::refreshRuinUpgrade() {
    cost_ = rules::ruinUpgradePrice(*ex_pTemplateData, *realm_.records, ruinNo_, level_);
    if (target_ != nullptr) {
        // The page names the level to be reached: with level_ 3 it shows 4. The plate is fitted
        // after the text is set, because its fit depends on the label.
        target_->setString(support::formatText(ruins::text("ruinupgradepopup_005"), level_ + 1));
        ruins::fitPlate(plate_, target_);
    }
    if (note_ != nullptr) {
        note_->setString(ruins::text(level_ == 1 ? realm_.texts.upgradeFirstNote : realm_.texts.upgradeLaterNote));
        ruins::RubyLine{rubyFrame_, rubyIcon_, rubyLabel_}.show(cost_);
        return;
    }
    const ruins::UpgradeGains gains = realm_.upgradeGains(*ex_pTemplateData, level_);
    const std::array<std::string, 3> values{
        support::formatText(ruins::text("ruinupgradepopup_006"), gains.gold),
        support::formatText(ruins::text("ruinupgradepopup_006"), gains.experience),
        support::formatText(ruins::text("ruinupgradepopup_007"), gains.hoursSooner)};
    for (size_t row = 0; row < values.size(); ++row) {
        if (values_[row] != nullptr) {
            values_[row]->setString(values[row]);
        }
    }
    ruins::RubyLine{rubyFrame_, rubyIcon_, rubyLabel_}.show(cost_);
}

void RuinUpgradePopup::popupButton1Touched(XBasePopupWindow* window, const PopupResult& /*result*/) {
    const int ruby = ex_pUserGameInfo->ui.rb;
    // Having exactly the price is enough. With 30 ruby and a price of 50 the owner is told that 20
    // are missing, and neither the records nor the server are touched.
    if (ruby < cost_) {
        if (owner() != nullptr) {
            owner()->showRubyLackCutInPopup(window, cost_ - ruby);
        }
        return;
    }
    // The upgrade is applied before it is sent, so the answer only reports an error; one that the rule
    // refuses is neither sent nor shown.
    if (!rules::upgradeRuin(*ex_pUserGameInfo, *realm_.records, ruinNo_, cost_)) {
        return;
    }
    // level_ still holds the level from the opening, since the local upgrade changes the records
    // and not this field; level_ + 1 is therefore the level just reached.
    postAppRequest(realm_.upgradeTag, realm_.upgradeRequest(ruinNo_, level_ + 1, cost_));
    if (owner() != nullptr) {
        owner()->popupButton1Touched(window, {.code = kUpgraded, .count = ruinNo_});
    }
}
