/*
 * Shows the pet table as a book, with a paged grid of slots on the right and the chosen pet on the
 * left. init fills pets_ once from the tables, builds both pages and then posts a request for the
 * discovered pets. The answer updates ex_pUserGameInfo, and showDiscovered redraws both pages from
 * there. After that, paging redraws only the grid, and touching a slot redraws only the left page
 * and the marker.
 */
#include "pet/PetExplanationScene.h"

#include <algorithm>

#include "Common/AnswerForms.h"
#include "Common/NodeUtil.h"
#include "Common/Sound.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/PetTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/commands/HeroNetwork.h"
#include "network/http/HttpPacket.h"
#include "pet/PetBreathing.h"
#include "support/TextFormat.h"

namespace {

// The pet table's places: ten degrees of up to a hundred pets each.
constexpr int kDegrees = 10;
constexpr int kIndexes = 100;
constexpr int kSeventhDegree = 7;
constexpr int kColumns = 3;
constexpr int kDegreeCell = 75;
constexpr float kTextSize = 16;
constexpr eng::Color3B kNameColor{0, 170, 250};
constexpr eng::Color3B kSkillColor{240, 200, 0};
constexpr eng::Vec2 kLargePoint{220, 230};
constexpr eng::Vec2 kLeftDegreePoint{222, 52};
constexpr float kSkillWidth = 300;

// Cuts one cell from a strip of 75-pixel pictures: degree 1 starts at x = 0 and degree 7 at 6 × 75
// = 450. The clamp puts anything below 1 on the first cell and anything above 7 on the last.
eng::Rect degreeCell(int degree) {
    return {static_cast<float>(std::clamp(degree - 1, 0, 6) * kDegreeCell), 0, kDegreeCell, kDegreeCell};
}

}  // namespace

// Gives null when init fails, so no half-built scene is handed out.
eng::RefPtr<eng::Scene> PetExplanationScene::scene(const scenes::PetExplanation&) {
    eng::RefPtr<PetExplanationScene> layer = eng::makeRef<PetExplanationScene>();
    return layer->init() ? sceneWith(layer) : nullptr;
}

bool PetExplanationScene::init() {
    if (!XBaseLayer::init(Scene::PetExplanation)) {
        return false;
    }
    gates_.closeWhile(InputGate::Message, [this] { return messages_.isOpen(); });
    answers().setPolicy(ladder::formD());
    initBG();
    initCommonButton();
    initPetBag();
    initPetInfo();
    // Sent last, because the handler of the answer writes to the counter, slots and labels made
    // above.
    requestPetExplanation();
    return true;
}

void PetExplanationScene::initBG() {
    addSprite("Building/pet_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    addSprite("Building/pet_book.png", {.at = {400, 240}});
    notice_ = addLabel(ex_pUserGameInfo->isSSSPetAcceptEnable() ? text("petexplanationscene_003") : std::string(),
                       {.at = {400, 450}, .size = kTextSize, .z = 1});
}

void PetExplanationScene::initCommonButton() {
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 2, .tag = kCloseTag, .sound = ""});
}

void PetExplanationScene::initPetBag() {
    counter_ = addLabel("0 / 0", {.at = {605, 70}, .size = kTextSize, .z = 1});
    // The selection marker goes on the book below the slots, so that its rim rings the chosen slot and the
    // frame's filled middle never covers the pet's picture.
    marker_ = addSprite("Game/formation_select_button.png", eng::Rect{0, 0, 100, 100}, {.at = {480, 140}});
    for (int s = 0; s < kSlots; ++s) {
        // Slots run from left to right and then down: s = 4 gives column 1, row 1.
        const auto c = static_cast<float>(s % kColumns);
        const auto r = static_cast<float>(s / kColumns);
        Slot& slot = slots_[static_cast<size_t>(s)];
        if (ButtonSet::Button* frame = buttons_.add(
                "Building/pet_bag_bg.png", {.at = {480, 140}, .tag = kSlotTagBase + s, .looks = 1, .sound = ""},
                [this](int tag) { selectPetToched(tag); })) {
            slot.frame = frame->sprite();
            // The grid's step is the frame picture's own size plus 15, known only once the button
            // exists. The frame is therefore added at the first slot's place and moved afterwards.
            // The question mark, the picture and the marker all use slot.at later.
            const eng::Size size = slot.frame->contentSize();
            slot.at = {480 + c * (size.width + 15), 140 + r * (size.height + 15)};
            nodes::placeAt(slot.frame, slot.at);
        }
        slot.question = addSprite("Building/pet_bag_question.png", {.at = slot.at, .z = 1});
        nodes::show(slot.question, false);
        // The degree badges have a grid of their own with a step of 75 + 18 = 93, so slot 4 has
        // its badge at 503 + 93 = 596, 163 + 93 = 256.
        slot.degreeAt = {503 + c * (kDegreeCell + 18), 163 + r * (kDegreeCell + 18)};
    }
    pageLabel_ = addLabel(text("petexplanationscene_000"), {.at = {573, 395}, .size = kTextSize, .z = 100});

    // Every pet of the table in degree and index order; the seventh degree only once it is open.
    const bool seventhOpen = ex_pUserGameInfo->isSSSPetAcceptEnable();
    for (int degree = 0; degree < kDegrees; ++degree) {
        for (int index = 0; index < kIndexes; ++index) {
            // A pet's number is degree × 1000 + index, so degree 3, index 7 is 3007. Numbers
            // without a row give null and are passed over. pets_ keeps pointers to the table's
            // rows, which must stay in place while the scene lives.
            const PetInfoTemplate* row = ex_pTemplateData->find<PetInfoTemplate>(degree * 1000 + index);
            // The test goes by the row's own degree, not the loop's. The flag was read once above,
            // so a later change of it doesn't alter the list of an open scene.
            if (row != nullptr && (row->getPetDegree() != kSeventhDegree || seventhOpen)) {
                pets_.push_back(row);
            }
        }
    }

    nodes::placeAt(marker_, slots_[0].at);
    buttons_.add("Building/pet_prev_button.png", {.at = {473, 395}, .z = 2, .tag = kPrevTag, .sound = ""},
                 [this](int tag) { prevButtonTouched(tag); });
    buttons_.add("Building/pet_next_button.png", {.at = {673, 395}, .z = 2, .tag = kNextTag, .sound = ""},
                 [this](int tag) { nextButtonTouched(tag); });

    // Before the answer every slot of the first page shows its degree and a question mark.
    for (int s = 0; s < kSlots && s < static_cast<int>(pets_.size()); ++s) {
        Slot& slot = slots_[static_cast<size_t>(s)];
        // Stored in the slot so that setPetBagInfo can remove it before drawing the badge again.
        slot.degree = addSprite("Building/pet_degree.png", degreeCell(pets_[static_cast<size_t>(s)]->getPetDegree()),
                                {.at = slot.degreeAt, .z = 2, .scale = 0.4f});
        nodes::show(slot.question, true);
    }
}

void PetExplanationScene::initPetInfo() {
    const auto left = [this](eng::Vec2 at, eng::Color3B color, eng::Size box = {}) {
        return addLabel("", {.at = at, .size = kTextSize, .box = box, .color = color, .z = 1});
    };
    // These start empty; setPetInfo fills them when the answer arrives or a slot is touched.
    name_ = left({220, 248}, kNameColor);
    properties_ = left({220, 280}, eng::Color3B::kWhite);
    skill_ = left({220, 325}, kSkillColor, {kSkillWidth, 0});
}

void PetExplanationScene::requestPetExplanation() {
    HeroNetwork network;
    post(kRequestExplanation, network.getRequestPetEncyclopedia());
}

void PetExplanationScene::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& answer) {
        if (answer.request().tag != kRequestExplanation) {
            return;
        }
        // The parser replaces the discovered list (an empty "petnos" leaves it as it was).
        HeroNetwork network;
        network.resposeDataPacketProcess(answer.json());
        // Reads the discovered list from ex_pUserGameInfo and not from the answer, so it must
        // follow the parse.
        showDiscovered();
    });
}

void PetExplanationScene::showDiscovered() {
    setPetBagInfo();
    setPetInfo();
}

// A plain search through the whole list, made for each filled slot of a page and once for the left
// page.
bool PetExplanationScene::isDiscovered(int32_t petNo) const {
    const std::vector<int32_t>& seen = ex_pUserGameInfo->petEncyclopedia;
    return std::find(seen.begin(), seen.end(), petNo) != seen.end();
}

// ---------------------------------------------------------------- the right page

void PetExplanationScene::setPetBagInfo() {
    // With no pets, the page stays as initPetBag built it.
    if (pets_.empty()) {
        return;
    }
    counter_->setString("0 / 0");
    const int size = static_cast<int>(pets_.size());
    for (int s = 0; s < kSlots; ++s) {
        Slot& slot = slots_[static_cast<size_t>(s)];
        // Slots are reused from page to page, so each is emptied before the range check below. On
        // a last page with fewer pets, the remaining slots then show only their frames.
        nodes::show(slot.question, false);
        // Addresses of the members are used so that the slot's own pointers become null; otherwise
        // the next redraw would remove the same sprites again.
        for (eng::Sprite** piece : {&slot.degree, &slot.picture}) {
            if (*piece != nullptr) {
                (*piece)->removeFromParent();
                *piece = nullptr;
            }
        }
        // Pages count from 1, so page 2 begins at pets_[kSlots].
        const int i = (page_ - 1) * kSlots + s;
        if (i >= size) {
            continue;
        }
        const PetInfoTemplate& pet = *pets_[static_cast<size_t>(i)];
        slot.degree = addSprite("Building/pet_degree.png", degreeCell(pet.getPetDegree()),
                                {.at = slot.degreeAt, .z = 2, .scale = 0.4f});
        nodes::show(slot.question, true);
        if (isDiscovered(pet.petno)) {
            nodes::show(slot.question, false);
            slot.picture = addSprite(support::formatText("Pet/%s_scroll.png", pet.imgpath),
                                     {.at = slot.at, .z = 1, .tag = kSlotTagBase + s});
        }
    }
    const auto discovered = static_cast<int>(ex_pUserGameInfo->petEncyclopedia.size());
    counter_->setString(support::formatText("%d / %d", discovered, size));
    // Rounds up: one pet more than two full pages gives 2 + 1 = 3 pages.
    pageCount_ = size <= kSlots ? 1 : size / kSlots + (size % kSlots != 0 ? 1 : 0);
    pageLabel_->setString(support::formatText(text("petexplanationscene_001"), page_, pageCount_));
    // Each arrow shows only if there is a page in its direction: on page 1 of 3, only the next
    // button is visible.
    nodes::show(buttons_.find(kPrevTag), pageCount_ > 1 && page_ > 1);
    nodes::show(buttons_.find(kNextTag), pageCount_ > 1 && page_ < pageCount_);
    // The division gives the zero-based page of the chosen pet. The marker thus disappears when
    // the player turns away from that page and comes back with it.
    nodes::show(marker_, selectedIndex_ / kSlots == page_ - 1);
}

// The selection isn't touched here, so the left page keeps showing the pet chosen before.
void PetExplanationScene::nextButtonTouched(int) {
    setPlayEffect("basic_button");
    if (page_ < pageCount_) {
        ++page_;
        setPetBagInfo();
    }
}

void PetExplanationScene::prevButtonTouched(int) {
    setPlayEffect("basic_button");
    // Keeps page_ at 1 or more; at 0 the index in setPetBagInfo would be negative.
    if (page_ > 1) {
        --page_;
        setPetBagInfo();
    }
}

// ---------------------------------------------------------------- the left page

void PetExplanationScene::selectPetToched(int tag) {
    setPlayEffect("basic_button");
    // Each frame's tag is kSlotTagBase plus its slot number. The slot places the marker, while the
    // index over all pages tells on which page the marker belongs.
    selectedSlot_ = tag - kSlotTagBase;
    selectedIndex_ = (page_ - 1) * kSlots + selectedSlot_;
    setPetInfo();
}

void PetExplanationScene::setPetInfo() {
    const int i = (page_ - 1) * kSlots + selectedSlot_;
    // An empty slot on the last page gives an index past the end; the left page and the marker
    // then stay as they are.
    if (pets_.empty() || i < 0 || i >= static_cast<int>(pets_.size())) {
        return;
    }
    const PetInfoTemplate& pet = *pets_[static_cast<size_t>(i)];
    // The badge and the large picture are made anew for each pet, so the old ones must go first or
    // they would pile up.
    if (leftDegree_ != nullptr) {
        leftDegree_->removeFromParent();
    }
    leftDegree_ =
        addSprite("Building/pet_degree.png", degreeCell(pet.getPetDegree()), {.at = kLeftDegreePoint, .z = 1});
    if (large_ != nullptr) {
        large_->removeFromParent();
    }
    large_ = addSprite(support::formatText("Pet/%s_large.png", pet.imgpath),
                       {.at = kLargePoint, .anchor = ui::kBottom, .z = 1});
    if (large_ != nullptr) {
        // Black tinting leaves only the outline of a pet not yet discovered, and such a pet
        // doesn't breathe.
        if (isDiscovered(pet.petno)) {
            large_->setColor(eng::Color3B::kWhite);
            pet::breathe(large_);
        } else {
            large_->setColor(eng::Color3B::kBlack);
        }
    }
    // The texts are filled in for undiscovered pets too; only the picture depends on discovery.
    name_->setString(pet.name);
    properties_->setString(support::formatText(text("petexplanationscene_002"), pet.propmaxcnt));
    skill_->setString(pet.skilldescribe);
    const Slot& slot = slots_[static_cast<size_t>(selectedSlot_)];
    nodes::placeAt(marker_, slot.at);
    // Needed because turning the page may have hidden the marker.
    nodes::show(marker_, true);
}

// ---------------------------------------------------------------- leaving

bool PetExplanationScene::onTouchBegan(const eng::Touch& touch) {
    // The gate is asked first, so a touch that begins while input is closed never reaches the base
    // class.
    return IsTouchEnable() && XBaseLayer::onTouchBegan(touch);
}

void PetExplanationScene::closeButtonTouched(int) {
    // Input may have closed since the touch began, so the gate is asked again before leaving.
    if (!IsTouchEnable()) {
        return;
    }
    setPlayEffect("basic_button");
    sceneReplace();
}
