/*
 * Looks an owned pet up by its number, builds a page of sprites and labels for it and hands that
 * page to a window opened through the base class. The page is made anew for each opening from the
 * state at that moment, and only the glow changes afterwards. Pointers to the pieces are kept for
 * the accessors and dropped before each build and again when the window goes. PetDetail passes its
 * own handlers as the popup's owner, so the window's events come back to its flag.
 */
#include "pet/PetInfoPopup.h"

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/PetTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "data/text/TextDictionary.h"
#include "engine/Layer.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "pet/PetBreathing.h"
#include "support/TextFormat.h"

namespace {

constexpr float kTextSize = 17;
constexpr int kDegreeCell = 75;
constexpr eng::Color3B kNameColor{0, 170, 250};
constexpr eng::Color3B kSkillColor{240, 200, 0};
constexpr float kPropertyNameX = 390;
constexpr float kPropertyValueX = 515;
constexpr float kPropertyTop = 238;
constexpr float kRowStep = 20;
// The description stands below the rows the pet's kind has: 268 + 20 per property.
constexpr float kSkillTop = 268;
constexpr float kSkillWidth = 240;

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

eng::Label* leftLabel(eng::Node& parent, std::string_view shown, eng::Vec2 at,
                      eng::Color3B color = eng::Color3B::kWhite, eng::Size box = {}) {
    return ui::addLabel(parent, shown,
                        {.at = at,
                         .size = kTextSize,
                         .anchor = ui::kLeft,
                         .box = box,
                         .align = eng::TextAlignment::Left,
                         .color = color,
                         .z = 1});
}

}  // namespace

PetInfoPopup::PetInfoPopup(eng::Node& parent, XBasePopupWindowDelegate* owner) : PopupWindowPage(parent, owner) {}

PetInfoPopup::~PetInfoPopup() = default;

void PetInfoPopup::createPopPetInfoPopup(int ownPetNo) {
    // This test has to come first: the page builder dereferences the same lookup without checking
    // it. For an unknown number no window opens and the previous number stays.
    if (ex_pUserGameInfo->getOwnPetAtOwnPetNo(ownPetNo) == nullptr) {
        return;
    }
    // Set before the window is opened, because the page builder takes no argument and reads the
    // number from here.
    ownPetNo_ = ownPetNo;
    XBasePopupWindow* window = openWindow(createPopPetInfoPopupLayer(), {.buttonMode = 1,
                                                                         .kind = 2,
                                                                         .touchDelay = 0.05f,
                                                                         .z = 100,
                                                                         .title = text("petinfopopup_000"),
                                                                         .message = "",
                                                                         .shadow = false});
    window->setLabelButton1(text("common_000"));
}

// Expects ownPetNo_ to name a pet the player owns. The kind's table row may be missing, though:
// the page is then still built, with no picture, an empty name and description, and the degree,
// levels and properties taken from the pet itself.
eng::RefPtr<eng::Node> PetInfoPopup::createPopPetInfoPopupLayer() {
    forgetPieces();
    eng::RefPtr<eng::Layer> page = eng::Layer::create();
    const xUserGameInfo& player = *ex_pUserGameInfo;
    const xOwnPet& pet = *player.getOwnPetAtOwnPetNo(ownPetNo_);
    const PetInfoTemplate* kind = ex_pTemplateData->find<PetInfoTemplate>(numbering::ownPetPetNo(pet.opn));

    ui::addSprite(*page, "Building/pet_popup_bg.png", {.at = {484, 250}, .scale = 0.9f});
    const std::string section = pet.getEffectPlaySectionName();
    glow_ = ui::addAnimation(*page, "UIAnimation/pet_shinecolor.sam", this, {.at = {270, 238}},
                             {.id = kGlowId, .visible = !section.empty(), .section = section});
    // A pet without a glow section still gets the animation node, but hidden and paused, so there
    // is nothing to run unseen.
    if (section.empty()) {
        glow_->pause();
    }
    ui::addSprite(*page, "Hero/inventory_shadow.png", {.at = {270, 297}});
    if (kind != nullptr) {
        picture_ = ui::addSprite(*page, support::formatText("Pet/%s_large.png", kind->imgpath),
                                 {.at = {270, 297}, .anchor = ui::kBottom, .z = 1});
    }
    pet::breathe(picture_);
    // The atlas begins at '0' and its first cell stands for degree 1, hence the minus one: degree
    // 3 is written as "2" and draws the third cell.
    degree_ = ui::addAtlasLabel(*page, support::formatText("%d", numbering::ownPetDegree(pet.opn) - 1),
                                "Building/pet_degree.png", kDegreeCell, kDegreeCell, '0',
                                {.at = {407, 168}, .z = 1, .scale = 0.75f});
    plus_ = ui::addSprite(*page, "Building/pet_plus.png", {.at = {422, 153}, .z = 1, .scale = 0.5f});
    // The plus mark goes with the stimulant level, from 1 up, not with the build-up level shown in
    // the name.
    nodes::show(plus_, pet.stlv > 0);

    const std::string name = kind != nullptr ? kind->name : std::string();
    name_ =
        leftLabel(*page, pet.bulv != 0 ? support::formatText("%s + %d", name, pet.bulv) : name, {445, 160}, kNameColor);
    level_ = leftLabel(*page, support::formatText(text("common_020"), pet.lv), {445, 180});
    stimulant_ = leftLabel(*page, pet.stlv < 1 ? text("common_257") : support::formatText(text("common_256"), pet.stlv),
                           {390, 205});
    const int32_t types[kProperties] = {pet.p1t, pet.p2t, pet.p3t};
    for (int k = 0; k < kProperties; ++k) {
        const int32_t type = types[k];
        const int32_t value = player.getPetInfoValueByOwnPetNo(pet.opn, type, k + 1);
        // A slot counts as filled only with both a type and a value. An empty one still gets its
        // two labels, with no text, so the accessors have a label for each slot.
        const bool shown = value != 0 && type > 0;
        const float y = kPropertyTop + kRowStep * static_cast<float>(k);
        propertyNames_[static_cast<size_t>(k)] =
            leftLabel(*page, shown ? text(attributeNameKey(type)) : std::string(), {kPropertyNameX, y});
        propertyValues_[static_cast<size_t>(k)] =
            leftLabel(*page, shown ? support::formatText("+%d", value) : std::string(), {kPropertyValueX, y});
    }
    const int properties = kind != nullptr ? kind->propmaxcnt : 0;
    // The offset uses the number of properties the kind can have, not the number filled. With
    // three, the rows stand at 238, 258 and 278 and the description at 268 + 60 = 328, 50 past the
    // last row.
    skill_ = leftLabel(*page, kind != nullptr ? kind->skilldescribe : std::string(),
                       {kPropertyNameX, kSkillTop + kRowStep * static_cast<float>(properties)}, kSkillColor,
                       {kSkillWidth, 0});
    return page;
}

// The glow is a counted reference, so clearing it gives up this object's share. The rest are plain
// pointers to nodes that belong to the page and would dangle once it is destroyed.
void PetInfoPopup::forgetPieces() {
    glow_ = nullptr;
    picture_ = nullptr;
    degree_ = nullptr;
    plus_ = nullptr;
    name_ = level_ = stimulant_ = skill_ = nullptr;
    propertyNames_.fill(nullptr);
    propertyValues_.fill(nullptr);
}

// Loops the glow by starting the section that has just ended again. The glow may already have been
// forgotten when the event comes, hence the test.
void PetInfoPopup::OnAnimSectionEnd(int id, const std::string& section) {
    if (id == kGlowId && glow_) {
        glow_->play(section);
    }
}

void PetInfoPopup::popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) {
    PopupWindowPage::popupCloseButtonTouched(window, result);
}

void PetInfoPopup::popupClosePop(XBasePopupWindow* window, const PopupResult& result) {
    // Done before the base class passes the event on, so an owner that reads the accessors while
    // handling it finds null and not a piece of the closed page.
    forgetPieces();
    PopupWindowPage::popupClosePop(window, result);
}

// Both handlers capture this object, which is why it can't be copied. The close handler names
// popup_ before that member is constructed, which is fine because it runs only when a window event
// arrives.
PetDetail::PetDetail(eng::Node& scene)
    : events_({.closed = [this](const PopupResult&) { open_ = false; },
               .closeButton = [this](const PopupResult&) { popup_.close(); }}),
      popup_(scene, &events_) {}

void PetDetail::open(int ownPetNo) {
    open_ = true;
    popup_.createPopPetInfoPopup(ownPetNo);
    // Takes the popup's real state: when the pet was not found no window has opened, and the flag
    // set above falls back to false.
    open_ = popup_.isOpen();
}

bool PetDetail::closeByBackKey() {
    // The popup is asked only while the flag is set; otherwise the result is false and the caller
    // can use the key for something else.
    return open_ && popup_.closeByBackKey();
}
