/*
 * Shows one row of the help table in the shared panel and reports its closing to a delegate.
 * create runs init, which calls buildPanel before setLabelString, because the title and text
 * labels don't exist until then. Touches are switched on last, once the popup is filled.
 */
#include "Common/popups/XBasePopupHelp.h"

#include "Common/Sound.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace {

constexpr int kHelpNpc = 0;

}  // namespace

eng::RefPtr<XBasePopupHelp> XBasePopupHelp::create(XBasePopupHelpDelegate* delegate, int helpNo) {
    eng::RefPtr<XBasePopupHelp> popup = eng::makeRef<XBasePopupHelp>();
    popup->init(delegate, helpNo);
    return popup;
}

XBasePopupHelp::~XBasePopupHelp() {
    eng::log("Popup XBasePopupHelp::~XBasePopupHelp()");
}

void XBasePopupHelp::init(XBasePopupHelpDelegate* delegate, int helpNo) {
    delegate_ = delegate;
    helpNo_ = helpNo;
    buildPanel({.at = {90, 155},
                .size = 17,
                .anchor = ui::kTopLeft,
                .box = {400, 480},
                .align = eng::TextAlignment::Left,
                .valign = eng::VerticalTextAlignment::Top},
               ex_pLanguageDic->text("common_055"), kHelpNpc);
    setLabelString();
    setTouchEnabled(true, kTouchPriority, true);
}

// Writes the fallback into both labels first, so a helpNo without a row, or tables not yet loaded,
// still leaves defined text; a row that is found then overwrites both.
void XBasePopupHelp::setLabelString() {
    eng::log("Popup XBasePopupHelp::setLabelString()");
    const std::string& fallback = ex_pLanguageDic->text("xbasepopuphelp_000");
    title()->setString(fallback);
    text()->setString(fallback);
    // Before the tables are loaded no row exists.
    const HelpTemplate* row = ex_pTemplateData ? ex_pTemplateData->find<HelpTemplate>(helpNo_) : nullptr;
    if (row) {
        title()->setString(row->title);
        text()->setString(row->describe);
    }
}

void XBasePopupHelp::closeButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    setTouchEnabled(false);
    // The delegate comes last: its owner removes the popup, so no member may be used after this
    // call.
    if (delegate_) {
        delegate_->popupHelpCancelClose(this);
    }
}
