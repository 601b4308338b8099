/*
 * Builds the page that shows one reward box and opens it in a popup window. The index picks a
 * record from the shared gamble data, gambleBoxLook turns that record into pictures and texts, and
 * the page lays them out with the picture on the left and the text on the right. The name and the
 * first two lines are kept as pointers for the accessors, and each opening replaces them with the
 * new page's labels.
 */
#include "building/gamble/GambleRewardInfoPopup.h"

#include "Common/Builders.h"
#include "building/gamble/GambleRewardLook.h"
#include "data/state/ResultRecords.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Layer.h"
#include "engine/render/Label.h"

namespace {

constexpr eng::Vec2 kPictureAt{260, 190};
constexpr float kPictureScale = 0.8f;
constexpr float kTextSize = 17;
constexpr float kTextX = 336;
constexpr float kTextWidth = 300;

eng::Label* addText(eng::Node& page, const std::string& text, eng::Vec2 at, float width = kTextWidth) {
    return ui::addLabel(page, text,
                        {.at = at,
                         .size = kTextSize,
                         .anchor = ui::kTopLeft,
                         .box = {width, 0},
                         .align = eng::TextAlignment::Left,
                         .valign = eng::VerticalTextAlignment::Top,
                         .z = 3});
}

}  // namespace

void GambleRewardInfoPopup::createPopGambleRewardInfoPopup(int index) {
    // Checked before index_ is written, so a refused index leaves the previous one in place.
    if (index < 0 || index >= static_cast<int>(ex_pGambleData->rewards.size())) {
        return;
    }
    index_ = index;
    XBasePopupWindow* window = openWindow(createPopGambleRewardInfoPopupLayer(index),
                                          {.title = ex_pLanguageDic->text("common_136"), .shadow = false});
    if (window != nullptr) {
        window->setLabelButton1(ex_pLanguageDic->text("common_000"));
    }
}

eng::RefPtr<eng::Node> GambleRewardInfoPopup::createPopGambleRewardInfoPopupLayer(int index) {
    eng::RefPtr<eng::Layer> page = eng::Layer::create();
    ui::addSprite(*page, "Common/common_popup_shadow_big.png", {.at = {400, 250}});
    ui::addSprite(*page, "Hero/dragonstone_popup_slot_back.png", {.at = kPictureAt, .z = 1});
    const xGambleRewardData& reward = ex_pGambleData->rewards[static_cast<size_t>(index)];
    const RewardLook look = gambleBoxLook(reward, *ex_pTemplateData, *ex_pLanguageDic);
    for (size_t k = 0; k < look.layers.size(); ++k) {
        if (look.layers[k]) {
            // Layers are stacked in pairs: 0 and 1 get z 2, 2 and 3 get z 3. Empty layers are
            // skipped but still count.
            addRewardPicture(*page, *look.layers[k], kPictureAt, kPictureScale, 2 + static_cast<int>(k) / 2);
        }
    }
    name_ = addText(*page, look.name, {kTextX, 140});
    texts_[0] = addText(*page, look.line1.text, {kTextX, 178});
    texts_[1] = addText(*page, look.line2.text, {kTextX, 204});
    if (!look.stats.empty() || !look.job.empty()) {
        addText(*page, look.stats, {kTextX, 230});
        addText(*page, look.job, {kTextX, 290});
    }
    for (size_t k = 0; k < look.heroLabels.size(); ++k) {
        if (look.heroLabels[k].empty()) {
            continue;
        }
        // Two columns of figures, label above value, from (336, 178) to (416, 290); the description below.
        const float x = kTextX + (k % 2 == 0 ? 0.0f : 110.0f);
        const float y = 178 + 36 * static_cast<float>(k / 2);
        // The last entry takes the full text width under the columns. With seven entries, 0 to 5
        // fill three rows at y 178, 214 and 250, entry 3 standing at x 446, y 214, and the seventh
        // goes to y 286. The column width of 105 stays inside the step of 110.
        if (k + 1 == look.heroLabels.size()) {
            addText(*page, look.heroLabels[k] + " " + look.heroValues[k], {kTextX, 286});
        } else {
            addText(*page, look.heroLabels[k] + " " + look.heroValues[k], {x, y}, 105);
        }
    }
    return page;
}
