#include "village/VillageSidePopups.h"

#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/Currency.h"
#include "data/state/UserGameInfo.h"
#include "village/DailyPurchasePopup.h"
#include "village/VillageMap.h"
#include "village/VillageRootLayer.h"

VillageSidePopups::VillageSidePopups(VillageRootLayer& village)
    : village_(village),
      goldBox_(std::make_unique<GoldBoxPopup>(village, this)),
      potion_(std::make_unique<PotionPopup>(village, this)) {}

VillageSidePopups::~VillageSidePopups() = default;

void VillageSidePopups::openGoldBox() {
    if (village_.blocksTouches()) {
        return;
    }
    village_.setModal(true);
    goldBox_->createPopGoldBox(village_.map().view());
}

void VillageSidePopups::openPotion() {
    if (village_.blocksTouches()) {
        return;
    }
    village_.setModal(true);
    potion_->createPopPotion(village_.map().view());
}

bool VillageSidePopups::closeForBackKey() {
    return goldBox_->closeByBackKey() || potion_->closeByBackKey();
}

void VillageSidePopups::popupButton1Touched(XBasePopupWindow* window, eng::Ref* sender) {
    const bool goldBox = window == goldBox_->window();
    const bool potion = window == potion_->window();
    if (!goldBox && !potion) {
        if (window) {
            window->popupClosePop();
        }
        return;
    }
    if (!sender) {
        // Nothing is left today: the ruby shop, where a higher VIP degree buys more.
        window->popupClosePop();
        village_.jumpTo(sceneNumber(Scene::RubyCharge));
    } else if (XBaseCharacterInfo* frame = village_.statusFrame()) {
        if (goldBox) {
            frame->setLabelGold();
        } else {
            frame->setLabelEnergy(ex_pUserGameInfo->ui.ce, ex_pUserGameInfo->ui.ee);
        }
    }
    if (XBaseCharacterInfo* frame = village_.statusFrame()) {
        frame->setLabelRuby();
    }
    village_.rebuildQuestColumn();
}

void VillageSidePopups::popupClosePop(XBasePopupWindow* /*window*/, eng::Ref* /*sender*/) {
    purchaseClosed();
}

void VillageSidePopups::purchaseClosed() {
    village_.rebuildQuestColumn();
    village_.setModal(false);
    if (village_.map().view()) {
        village_.map().view()->setLockHorizontal(false);
    }
    village_.refreshTopBar();
}

void VillageSidePopups::popupCloseButtonTouched(XBasePopupWindow* window, eng::Ref* /*sender*/) {
    if (window) {
        window->popupClosePop();
    }
}

void VillageSidePopups::showRubyLackCutInPopup(XBasePopupWindow* window, int missing) {
    if (window) {
        window->popupClosePop();
    }
    village_.showShortage({rules::Currency::Ruby, missing});
}
