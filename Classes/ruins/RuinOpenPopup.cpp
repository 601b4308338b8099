/*
 * Builds the opening window's page, prices the missing items and carries out the opening. The
 * index is stored first, because the page and the price both depend on it; the refresh then fills
 * in what the page left hidden and keeps the price in cost_. Button 1 decides by that price: it
 * opens at once when nothing is to be paid, else it turns to the owner. Both ways end in
 * ruinOpenInstant, which charges the price of the last refresh.
 */
#include "ruins/RuinOpenPopup.h"

#include "Common/Builders.h"
#include "Common/widgets/AppRequests.h"
#include "data/rules/Materials.h"
#include "data/rules/Ruins.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "engine/Layer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "ruins/RuinPage.h"
#include "support/TextFormat.h"

namespace {

constexpr float kTextSize = 15;
// Clockwise from the top left, with y growing downwards; the count of slot 0 therefore stands at y
// 171 + 26 = 197.
constexpr std::array<eng::Vec2, 4> kItemAt{{{268, 171}, {538, 171}, {538, 268}, {268, 268}}};
constexpr float kCountBelow = 26;
constexpr eng::Color3B kComplete{80, 180, 50};

int ruinNumber(int index) {
    return index + 1;
}

}  // namespace

void RuinOpenPopup::createPopRuinOpen(int index) {
    index_ = index;
    openWindow(createPage(), {.kind = 2, .title = ruins::text(realm_.texts.openTitle), .shadow = false});
    // Has to follow openWindow, since it reaches the page and the button through page() and
    // window().
    refreshRuinOpen();
}

eng::RefPtr<eng::Node> RuinOpenPopup::createPage() {
    eng::RefPtr<eng::Layer> page = eng::Layer::create();
    ruins::addRuinPanel(*page, {400, 213});
    ruins::addRuinPicture(*page, realm_, ruinNumber(index_), {400, 213});
    // A realm without a plate gives null here, and fitPlate then leaves the caption standing
    // alone.
    eng::Sprite* plate = realm_.spotLook.levelPlate != nullptr
                             ? ui::addSprite(*page, realm_.spotLook.levelPlate, {.at = {400, 248}})
                             : nullptr;
    ruins::fitPlate(plate,
                    ui::addLabel(*page, ruins::text(realm_.texts.openCaption), {.at = {400, 248}, .size = kTextSize}));
    for (size_t slot = 0; slot < kItemAt.size(); ++slot) {
        ui::addSprite(*page, "Common/item_bg.png", {.at = kItemAt[slot]});
        // The refresh adds a picture just where this is null, so a pointer kept from an earlier
        // page would leave the new slot empty.
        pictures_[slot] = nullptr;
        counts_[slot] =
            ui::addLabel(*page, "", {.at = kItemAt[slot] + eng::Vec2{0, kCountBelow}, .size = kTextSize, .z = 1});
        if (counts_[slot] != nullptr) {
            // Stays hidden until the refresh finds the slot in use; a ruin that needs fewer items
            // keeps bare frames.
            counts_[slot]->setVisible(false);
        }
    }
    ui::addLabel(*page, ruins::text(realm_.texts.openNote), {.at = {400, 333}, .size = kTextSize});
    ui::addLabel(*page, ruins::text(realm_.texts.openHint),
                 {.at = {400, 352}, .size = kTextSize, .color = {240, 200, 0}});
    const ruins::RubyLine line = ruins::addRubyLine(*page);
    rubyFrame_ = line.frame;
    rubyIcon_ = line.icon;
    rubyLabel_ = line.amount;
    return page;
}

// Can run again on an open page: pictures already there are kept, while counts, price and button
// caption are set anew.
void RuinOpenPopup::refreshRuinOpen() {
    const rules::MaterialView view = rules::viewMaterials(
        *ex_pUserGameInfo, *ex_pTemplateData,
        rules::ruinOpenNeeds(*ex_pTemplateData, *realm_.records, ruinNumber(index_)), ex_pUserGameInfo->ui.lcndn);
    cost_ = view.rubyPrice;
    eng::Node* shown = page();
    // One slot index serves the view, the positions, the pictures and the counts alike.
    for (size_t slot = 0; slot < view.slots.size(); ++slot) {
        const rules::MaterialSlot& material = view.slots[slot];
        if (!material.inUse) {
            continue;
        }
        // An item without a table row has no picture; its count still shows what is needed.
        if (material.listed && pictures_[slot] == nullptr && shown != nullptr) {
            pictures_[slot] = ui::addSprite(*shown, material.icon, {.at = kItemAt[slot]});
        }
        if (eng::Label* count = counts_[slot]) {
            // With 3 owned of 5 needed the label reads "3/5" in white; it turns green once the
            // slot is complete.
            count->setString(support::formatText("%d/%d", material.owned, material.needed));
            count->setColor(material.complete() ? kComplete : eng::Color3B::kWhite);
            count->setVisible(true);
        }
    }
    ruins::RubyLine{rubyFrame_, rubyIcon_, rubyLabel_}.show(cost_);
    if (XBasePopupWindow* frame = window()) {
        // The same test as in popupButton1Touched, so the caption matches what the touch does.
        frame->setLabelButton1(ruins::text(cost_ < 1 ? "ruinopenpopup_005" : "ruinopenpopup_004"));
    }
}

void RuinOpenPopup::popupButton1Touched(XBasePopupWindow* window, const PopupResult& /*result*/) {
    if (cost_ < 1) {
        ruinOpenInstant();
        return;
    }
    const int ruby = ex_pUserGameInfo->ui.rb;
    if (owner() == nullptr) {
        return;
    }
    // Holding exactly the price is enough: 50 ruby against 50 leads to the question, 30 against 50
    // reports 20 missing.
    if (ruby < cost_) {
        owner()->showRubyLackCutInPopup(window, cost_ - ruby);
    } else {
        owner()->showUseRubyCutInPopup(window, cost_);
    }
}

void RuinOpenPopup::ruinOpenInstant() {
    const int ruinNo = ruinNumber(index_);
    // The opening is applied before it is sent, so the answer only reports an error; one that the rule
    // refuses is neither sent nor shown.
    if (!rules::openRuin(*ex_pUserGameInfo, *ex_pTemplateData, *realm_.records, ruinNo, cost_)) {
        return;
    }
    postAppRequest(realm_.openTag, realm_.openRequest(ruinNo, cost_));
    if (owner() != nullptr) {
        owner()->popupButton1Touched(window(), {.code = kOpened, .count = index_});
    }
    // After the ruby question RuinMapWindows has closed the window already, so this call can meet
    // a closed one.
    close();
}
