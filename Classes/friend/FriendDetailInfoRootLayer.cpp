/*
 * Fetches another player's hero list and shows one hero at a time, with portraits, four slot tabs
 * and two extra views for the pet and the divine beast. initLoadData builds empty places and posts
 * the request; the answer passes through takeHeroList and, after a delay, layOut, which sets
 * ready_ and so lets touches through. From then on setHeroUI changes the hero and showTab redraws
 * a tab, with hero_, tab_ and previousTab_ as shared state. The pet and beast views borrow the
 * tab's space, so their changes must be undone before a tab is drawn again.
 */
#include "friend/FriendDetailInfoRootLayer.h"

#include <algorithm>

#include "Common/AnswerForms.h"
#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/GuildArgs.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/widgets/StandingPictures.h"
#include "Common/widgets/XBaseDegreeStars.h"
#include "data/rules/OtherPlayerHeroes.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/DivineTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/PetTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "network/http/HttpPacket.h"
#include "support/TextFormat.h"

namespace friends {
namespace {

// One centre for each portrait, 83 to 85 apart. The backs, pictures, buttons and marker all take
// their place from here, so they move together.
constexpr std::array<float, FriendDetailInfoRootLayer::kPortraits> kPortraitX{104, 189, 273, 356, 439, 523, 607, 691};
constexpr float kPortraitY = 425;
constexpr float kPortraitLevelY = 394;
// Indexed by tab number, in the same order as kTabImages. showTab places the marker with it, so a
// tab number passed there must lie in 0 to 3.
constexpr std::array<float, 4> kTabY{119, 179, 239, 299};
constexpr std::array<const char*, 4> kTabImages{"Common/common_top_menu_inventory.png",
                                                "Common/common_top_menu_soul.png", "Common/common_top_menu_bringup.png",
                                                "Common/common_top_menu_dragonstone.png"};
constexpr float kTabX = 742;
constexpr eng::Vec2 kPetGlowAt{226, 295};
constexpr eng::Vec2 kPetAt{228, 322};
// The two ids let OnAnimSectionEnd tell the small glow in the corner from the one on the pet tab.
constexpr int kPetGlowId = 1;
constexpr int kPetTabGlowId = 2;
// The loading look lies under the messages (z 101), so an error shows with the circle turning behind it.
constexpr int kLoadingZ = 100;
constexpr double kQuarterTurnSeconds = 0.5;
constexpr eng::Vec2 kPetTabNestBottom{220, 355};

}  // namespace

eng::RefPtr<eng::Scene> FriendDetailInfoRootLayer::scene(const scenes::FriendDetail& args) {
    eng::RefPtr<FriendDetailInfoRootLayer> layer = eng::makeRef<FriendDetailInfoRootLayer>();
    return layer->initLoadData(args) ? sceneWith(layer) : nullptr;
}

FriendDetailInfoRootLayer::~FriendDetailInfoRootLayer() = default;

bool FriendDetailInfoRootLayer::initLoadData(const scenes::FriendDetail& args) {
    if (!init(Scene::FriendDetail)) {
        return false;
    }
    // Kept before the request, which needs userNo; closeButtonTouched later reads fromScene to
    // find the way back.
    args_ = args;
    // One error message at a time; its close restarts the client, the circle turning behind it.
    AnswerPolicy policy;
    policy.meeting = AnswerPolicy::Meeting::Once;
    answers().setPolicy(policy);

    addSprite("Etc/friend_detail_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    heroTitle_ = addLabel("", {.at = {219, 45}, .size = 18, .z = 3});
    // Stays empty when arenaRankPlace finds no place for the rank, and the label then shows
    // nothing.
    std::string rank;
    if (const std::optional<rules::RankPlace> place = rules::arenaRankPlace(args.arenaRank)) {
        rank = support::formatText(text("frienddetailinfoscene_000"), place->group, place->place);
    }
    rank_ = addLabel(rank, {.at = {219, 88}, .size = 15, .z = 3});
    buildPanel();
    buildTabs();
    // groups_ holds plain pointers. The local reference ends with each pass, and from then on the
    // node lives as a child of this layer.
    for (eng::Node*& node : groups_) {
        eng::RefPtr<eng::Node> layer = eng::Node::create();
        addChild(layer, 2);
        node = layer.get();
    }
    buildEquipSlots();
    buildSoulSlots();
    buildEmblems();
    buildStoneSlots();
    buildPortraits();
    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .z = 10, .tag = kCloseTag});
    // The picture is a strip of 75 x 75 glyphs that starts at '0', so the label is given digits
    // only.
    petDegree_ = addAtlasLabel("", "Building/pet_degree.png", 75, 75, '0', {.at = kPetAt, .z = 7, .scale = 0.5f});
    // Built hidden, and shown by divineBeastButtonTouched. Creation may give null, which is why
    // later uses test stars_ first or go through nodes::show.
    stars_ = XBaseStarDegreeLayer::create({220, 115});
    if (stars_) {
        stars_->setStarDegree(0);
        stars_->setVisible(false);
        addChild(stars_, 6);
    }
    showGroup(kEquipTab);
    requestHeroList();
    return true;
}

// The second text and the three details share one style and a box of 200 x 285, and differ only in
// their top edge: 103, then 134, 154 and 174. The boxes overlap, so texts shown together have to
// keep apart by line breaks, as petButtonTouched does.
void FriendDetailInfoRootLayer::buildPanel() {
    addSprite("Common/popup_input_window2.png", {.at = {613, 67}, .z = 1});
    title_ = addLabel("", {.at = {613, 67}, .size = 15, .z = 2});
    const ui::TextStyle box{.size = 15,
                            .anchor = ui::kTopLeft,
                            .box = {200, 285},
                            .align = eng::TextAlignment::Left,
                            .valign = eng::VerticalTextAlignment::Top,
                            .z = 2};
    ui::TextStyle at = box;
    at.at = {488, 103};
    second_ = addLabel("", at);
    const std::array<float, 3> detailY{134, 154, 174};
    for (size_t i = 0; i < details_.size(); ++i) {
        at.at = {488, detailY[i]};
        details_[i] = addLabel("", at);
    }
}

void FriendDetailInfoRootLayer::buildTabs() {
    for (int tab = 0; tab < 4; ++tab) {
        // The tab number is captured by value and also gives the tag. Only the equipment tab names
        // a sound here; the others pass an empty one.
        buttons_.add(kTabImages[static_cast<size_t>(tab)],
                     {.at = {kTabX, kTabY[static_cast<size_t>(tab)]},
                      .z = 3,
                      .tag = kFirstTabTag + tab,
                      .looks = 1,
                      .sound = tab == kEquipTab ? "basic_button" : ""},
                     [this, tab](int) { tabTouched(tab); });
    }
    tabMarker_ = addSprite("Common/common_top_menu_select.png", {.at = {kTabX, kTabY[0]}, .z = 4, .scale = 0.8f});
}

// Draws all the places at once, however many heroes come later, and leaves their level texts
// empty. layOut adds pictures and buttons for the heroes that exist. The marker starts on the
// first place because layOut begins with hero 0.
void FriendDetailInfoRootLayer::buildPortraits() {
    for (int i = 0; i < kPortraits; ++i) {
        const eng::Vec2 at{kPortraitX[static_cast<size_t>(i)], kPortraitY};
        addSprite("Etc/friend_detail_portrait_back.png", {.at = at, .z = 1});
        portraitLevels_[static_cast<size_t>(i)] =
            addLabel("", {.at = {at.x - 30, kPortraitLevelY}, .size = 13, .anchor = ui::kLeft, .z = 5});
    }
    portraitMarker_ = addSprite("Game/formation_select_button.png", eng::Rect{0, 0, 100, 100},
                                {.at = {kPortraitX[0], kPortraitY}, .z = 3, .scale = 0.8f});
}

void FriendDetailInfoRootLayer::requestHeroList() {
    // Closes the request gate before the request goes out, so no touch can slip in between.
    showLoading();
    post(kRequestTag, HeroNetwork{}.getRequestFriendOwnHeroList(args_.userNo));
}

void FriendDetailInfoRootLayer::showLoading() {
    loading_ = true;
    gates_.close(InputGate::Request);
    // The two sprites are created on the first call and merely shown again on later ones.
    if (!loadingBack_) {
        loadingBack_ = addSprite("Common/common_chat_window_back.png", {.at = {400, 240}, .z = kLoadingZ});
        if (loadingBack_) {
            const eng::Size size = loadingBack_->contentSize();
            // Guards the division. A back picture of 100 x 60 would ask nodeScale for 8 in both
            // directions, to cover 800 x 480.
            if (size.width > 0 && size.height > 0) {
                loadingBack_->setScale(ui::nodeScale(800 / size.width), ui::nodeScale(480 / size.height));
            }
        }
        loadingCircle_ = addSprite("Game/loading_progress_circle.png", {.at = {400, 240}, .z = kLoadingZ});
    }
    nodes::show(loadingBack_, true);
    nodes::show(loadingCircle_, true);
    if (loadingCircle_) {
        // Any earlier turn is stopped first, or two chains would run on the circle and each would
        // call loadingQuarterTurned.
        loadingCircle_->stopAllActions();
        loadingCircle_->runAction(eng::Sequence::create({eng::RotateBy::create(kQuarterTurnSeconds, 90),
                                                         eng::CallFunc::create([this] { loadingQuarterTurned(); })}));
    }
}

// Keeps the circle going by starting the next quarter turn itself. ready_ is looked at only
// between turns of half a second: if it is set 0.7 s after the start, the look ends and the gate
// opens at about 1.0 s.
void FriendDetailInfoRootLayer::loadingQuarterTurned() {
    // The look ends on a quarter turn once the heroes are laid out; an error keeps it turning behind its message.
    if (ready_ || !loadingCircle_) {
        nodes::show(loadingBack_, false);
        nodes::show(loadingCircle_, false);
        loading_ = false;
        gates_.open(InputGate::Request);
        return;
    }
    loadingCircle_->runAction(eng::Sequence::create(
        {eng::RotateBy::create(kQuarterTurnSeconds, 90), eng::CallFunc::create([this] { loadingQuarterTurned(); })}));
}

void FriendDetailInfoRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers().handle(sender, response, [this](const HttpResponsePacket& ok) {
        if (ok.request().tag == kRequestTag) {
            HeroNetwork network;
            network.resposeDataPacketProcess(ok.json());
            // Ownership of the parsed list passes to takeHeroList, as the network object lives
            // only for this answer.
            takeHeroList(network.getFriendOwnHeroListResultData());
        }
    });
}

// A missing list becomes an empty one, so the rest of the screen has a single case for "no
// heroes". ready_ stays false until layOut, which holds back touches and keeps the circle turning
// during the delay.
void FriendDetailInfoRootLayer::takeHeroList(std::unique_ptr<xFriendOwnHeroList> list) {
    list_ = list ? std::move(list) : std::make_unique<xFriendOwnHeroList>();
    ready_ = false;
    scheduleOnce(
        "layOut", [this](float) { layOut(); }, kLayoutDelay);
}

// Gives nullptr without a list, for a negative index and past the end: with three heroes, 0 to 2
// are valid and 3 is not. The pointer leads into list_, so it must not be kept once takeHeroList
// replaces the list.
const xFriendOwnHero* FriendDetailInfoRootLayer::heroAt(int index) const {
    if (!list_ || index < 0 || index >= static_cast<int>(list_->m_arrHero.size())) {
        return nullptr;
    }
    return &list_->m_arrHero[static_cast<size_t>(index)];
}

// Three heroes give 3, eleven give 8. Heroes beyond the last place stay in the list but cannot be
// picked.
int FriendDetailInfoRootLayer::portraitCount() const {
    return static_cast<int>(std::min<size_t>(heroCount(), kPortraits));
}

void FriendDetailInfoRootLayer::layOut() {
    ready_ = true;
    suppressSlotSound_ = true;
    buildPetButton();
    setHeroUI(0);
    for (int i = 0; i < portraitCount(); ++i) {
        // portraitCount is never larger than the list, so heroAt cannot give null inside this
        // loop.
        const xFriendOwnHero& hero = *heroAt(i);
        const HeroTemplate* row = ex_pTemplateData->find<HeroTemplate>(hero.hn);
        const eng::Vec2 at{kPortraitX[static_cast<size_t>(i)], kPortraitY};
        // A hero without a table row loses only the picture; the button and the level text are
        // still set.
        if (row != nullptr) {
            replacePicture(*this, portraits_[static_cast<size_t>(i)], row->imgpath2, {.at = at, .z = 4});
        }
        // The tag is looked up first, so laying out again would not put a second button on the
        // same place.
        if (!buttons_.find(kFirstPortraitTag + i)) {
            // The whole place takes the touch, whatever its picture.
            if (ButtonSet::Button* place =
                    buttons_.add("Etc/friend_detail_portrait_back.png",
                                 {.at = at, .z = 2, .tag = kFirstPortraitTag + i, .looks = 1, .sound = ""},
                                 [this, i](int) { characterImageTouched(i); })) {
                place->sprite()->setOpacity(0);
            }
        }
        portraitLevels_[static_cast<size_t>(i)]->setString(support::formatText("Lv.%d", hero.lv));
    }
}

// Takes the pet from the first hero in the list, whichever hero is shown later. An opn of 0 counts
// as no pet, and then the degree label is hidden and no pet button is made.
void FriendDetailInfoRootLayer::buildPetButton() {
    const xFriendOwnHero* first = heroAt(0);
    const xOwnPet pet = first ? first->pet : xOwnPet{};
    const PetInfoTemplate* row =
        pet.opn != 0 ? ex_pTemplateData->find<PetInfoTemplate>(numbering::ownPetPetNo(pet.opn)) : nullptr;
    if (pet.opn != 0) {
        // A pet with bulv set names its own glow section; an empty name falls back to
        // "shine_blue", the section used when bulv is 0.
        const char* section = pet.bulv != 0 ? pet.getEffectPlaySectionName() : "shine_blue";
        petGlow_ = addAnimation("UIAnimation/pet_shinecolor.sam", this, {.at = kPetGlowAt, .z = 5, .scale = 0.8f},
                                {.id = kPetGlowId, .section = *section != '\0' ? section : "shine_blue"});
        petNest_ = addSprite("Building/pet_nest.png", {.at = kPetAt, .z = 4, .scale = 0.5f});
        // Without a table row the path is empty, so the button may not come about; the animation
        // is therefore started only on a button that exists.
        const std::string image = row ? support::formatText("Pet/%s_large.png", row->imgpath) : std::string();
        if (ButtonSet::Button* button = buttons_.add(
                image,
                {.at = kPetAt, .anchor = ui::kBottom, .z = 6, .tag = kPetTag, .scale = 0.6f, .looks = 1, .sound = ""},
                [this](int) { petButtonTouched(); })) {
            breathe(*button->sprite());
        }
        if (petDegree_) {
            // The label shows one less than the degree: degree 3 is written as "2".
            petDegree_->setString(std::to_string(numbering::ownPetDegree(pet.opn) - 1));
        }
        petPlus_ = addSprite("Building/pet_plus.png", {.at = {238, 312}, .z = 7, .scale = 0.35f});
        nodes::show(petPlus_, pet.stlv > 0);
    } else {
        petEgg_ = addSprite("Building/pet_egg_blue_button.png", eng::Rect{0, 0, 50, 60},
                            {.at = kPetAt, .z = 6, .scale = 0.8f});
        nodes::show(petEgg_, false);
        petPlus_ = addSprite("Building/pet_plus.png", {.at = {238, 312}, .z = 7, .scale = 0.35f});
        nodes::show(petPlus_, pet.stlv >= 1);
        nodes::show(petDegree_, false);
    }
}

// Plays the section that has just ended once more, which makes each glow run on without end. The
// id picks the glow, and the pointer is tested because either one may not have been made.
void FriendDetailInfoRootLayer::OnAnimSectionEnd(int id, const std::string& section) {
    if (id == kPetGlowId && petGlow_) {
        petGlow_->play(section);
    } else if (id == kPetTabGlowId && petTabGlow_) {
        petTabGlow_->play(section);
    }
}

// Puts a hero on the screen: title, standing picture, beast, then the tab. A tab choice is kept
// from hero to hero, so a viewer on the soul tab stays there.
void FriendDetailInfoRootLayer::setHeroUI(int index) {
    const xFriendOwnHero* hero = heroAt(index);
    if (hero == nullptr) {
        // An empty list: empty places, no hero, nothing to pick.
        hero_ = 0;
        heroTitle_->setString("");
        clearTexts();
        return;
    }
    hero_ = index;
    const HeroTemplate* row = ex_pTemplateData->find<HeroTemplate>(hero->hn);
    // Up to 19 the title is the player's nickname, from 20 on the level with the hero's name;
    // without a table row that name is empty.
    heroTitle_->setString(hero->hn <= 19
                              ? args_.nickname
                              : support::formatText(text("common_021"), hero->lv, row ? row->name : std::string()));
    // Removed before the row is checked, so a hero without a row shows no picture instead of the
    // previous hero's.
    if (heroPicture_) {
        heroPicture_->removeFromParent();
        heroPicture_ = nullptr;
    }
    if (row != nullptr) {
        heroPicture_ = addStandingHero(*this, row->imgpath3, {220, 345}, 1.0f, 3);
    }
    showBeastPicture(*hero);
    // Picking a hero from the pet or beast view goes back to the tab it was opened from. The
    // view's pieces are put away first, because showTab itself neither moves the pet back to its
    // corner nor hides the large beast and the stars.
    if (tab_ == kPetTab || tab_ == kBeastTab) {
        showPetWidgets(false);
        nodes::show(beastLarge_, false);
        nodes::show(static_cast<eng::Node*>(stars_.get()), false);
        showTab(previousTab_);
    } else {
        showTab(tab_);
    }
}

// beastSmall_ points to the sprite of the beast button, so pointer and button are dropped together
// before a new one is made. Removing by tag also keeps a single button under kBeastTag. A dbno
// below 1 means no beast, and nothing is added.
void FriendDetailInfoRootLayer::showBeastPicture(const xFriendOwnHero& hero) {
    if (beastSmall_) {
        beastSmall_->removeFromParent();
        beastSmall_ = nullptr;
    }
    buttons_.remove(kBeastTag);
    if (hero.dbno < 1) {
        return;
    }
    if (ButtonSet::Button* beast = buttons_.add(support::formatText("Character/da_%d.png", hero.dbno),
                                                {.at = {170, 205},
                                                 .anchor = ui::kBottom,
                                                 .z = 5,
                                                 .tag = kBeastTag,
                                                 .scale = 0.75f,
                                                 .looks = 1,
                                                 .sound = ""},
                                                [this](int) { divineBeastButtonTouched(); })) {
        beastSmall_ = beast->sprite();
        divineAnimalMoveAnimation(*beastSmall_, 1.0f);
    }
}

void FriendDetailInfoRootLayer::characterImageTouched(int index) {
    // Only the heroes with a portrait can be picked.
    if (!ready_ || index < 0 || index >= portraitCount()) {
        return;
    }
    if (portraitMarker_) {
        nodes::placeAt(portraitMarker_, {kPortraitX[static_cast<size_t>(index)], kPortraitY});
    }
    // Set before setHeroUI, since that call goes on to draw the tab.
    suppressSlotSound_ = true;
    setHeroUI(index);
}

// Does nothing before layOut or without a hero, so the tabs are dead on an empty list. Touching
// the current tab draws it again.
void FriendDetailInfoRootLayer::tabTouched(int tab) {
    if (!ready_ || currentHeroRecord() == nullptr) {
        return;
    }
    if (tab == kEquipTab) {
        suppressSlotSound_ = true;
    }
    // Only the pet and beast views need this clearing; between two slot tabs showTab does the
    // whole change.
    if (tab_ == kPetTab || tab_ == kBeastTab) {
        showPetWidgets(false);
        nodes::show(beastLarge_, false);
        nodes::show(static_cast<eng::Node*>(stars_.get()), false);
        nodes::show(heroPicture_, true);
    }
    showTab(tab);
}

// Records the tab, moves the marker and switches the group, then fills it from the current hero.
// Without a hero it stops after the switch. The pet and beast views set tab_ themselves and do not
// come through here.
void FriendDetailInfoRootLayer::showTab(int tab) {
    tab_ = tab;
    nodes::show(tabMarker_, true);
    nodes::placeAt(tabMarker_, {kTabX, kTabY[static_cast<size_t>(tab)]});
    nodes::show(heroPicture_, true);
    showGroup(tab);
    if (currentHeroRecord() == nullptr) {
        return;
    }
    switch (tab) {
        case kEquipTab:
            setHeroEquipUI();
            break;
        case kSoulTab:
            setHeroSoulUI();
            break;
        case kEmblemTab:
            setHeroEmblemUI();
            break;
        // The dragon stone tab has no case of its own: it takes any number that is not one of the
        // three above.
        default:
            setHeroDragonStroneUI();
            break;
    }
}

void FriendDetailInfoRootLayer::petButtonTouched() {
    const xFriendOwnHero* first = heroAt(0);
    // Opens only from the equipment tab while hero 0 is shown, because the pet belongs to that
    // hero's record.
    if (!ready_ || first == nullptr || first->pet.opn == 0 || hero_ != 0 || tab_ != kEquipTab) {
        return;
    }
    // Saved before tab_ is overwritten; setHeroUI goes back to it when another hero is picked.
    previousTab_ = tab_;
    tab_ = kPetTab;
    showGroup(kPetTab);
    nodes::show(tabMarker_, false);
    nodes::show(heroPicture_, false);
    nodes::show(beastSmall_, false);
    showPetWidgets(true);
    const xOwnPet& pet = first->pet;
    const PetInfoTemplate* row = ex_pTemplateData->find<PetInfoTemplate>(numbering::ownPetPetNo(pet.opn));
    clearTexts();
    const std::string name = row ? row->name : std::string();
    // A bulv of 3 turns the name into "name+3"; at 0 the name stands alone.
    setText(title_, pet.bulv >= 1 ? support::formatText("%s+%d", name, pet.bulv) : name);
    const std::string stimulant =
        pet.stlv < 1 ? text("common_257") : support::formatText(text("frienddetailinfoscene_019"), pet.stlv);
    setText(second_, support::formatText(text("frienddetailinfoscene_018"), pet.lv, stimulant));
    std::string properties;
    std::string spacing;
    // Up to three properties, each a type with its bonus; a type of 0 marks an unused place and is
    // skipped.
    const std::array<std::pair<int32_t, int32_t>, 3> kinds{
        {{pet.p1t, pet.p1r}, {pet.p2t, pet.p2r}, {pet.p3t, pet.p3r}}};
    bool firstShown = true;
    for (const auto& [type, bonus] : kinds) {
        if (type == 0) {
            continue;
        }
        const int32_t value =
            xUserGameInfo::getPetInfoValueByPetNo(numbering::ownPetPetNo(pet.opn), pet.lv, pet.bulv, type, bonus);
        properties += support::formatText(firstShown ? "\n%s +%d\n" : "%s +%d\n", text(attributeNameKey(type)), value);
        // One blank line for each property written, to push the skill text below them in the
        // overlapping box. Two properties give two blank lines, and with the leading break the
        // skill text starts after three line breaks.
        spacing += " \n";
        firstShown = false;
    }
    setText(details_[0], properties);
    setText(details_[1], support::formatText("\n%s%s", spacing, row ? row->skilldescribe : std::string()),
            {240, 200, 0});
}

// Moves the same button, nest and degree label between the corner and the pet tab instead of
// building them twice. The call with false restores places and hides the tab's glow, but leaves it
// to the caller to decide what else is visible.
void FriendDetailInfoRootLayer::showPetWidgets(bool onPetTab) {
    const xFriendOwnHero* first = heroAt(0);
    const xOwnPet pet = first ? first->pet : xOwnPet{};
    ButtonSet::Button* button = buttons_.find(kPetTag);
    if (!onPetTab) {
        if (petTabGlow_) {
            petTabGlow_->setVisible(false);
        }
        // Back on a slot tab: the button group in its corner, shown or not as the tab says.
        if (button) {
            // Read before the move and written back after it, so that placing the button cannot
            // change whether it is shown.
            const bool shown = button->isVisible();
            nodes::placeButton(button, kPetAt);
            button->setVisible(shown);
        }
        if (petNest_) {
            // The pet tab anchors the nest at its bottom edge. Without going back to the centre
            // the nest would sit half its height off kPetAt.
            petNest_->setAnchorPoint(ui::kCenter);
        }
        nodes::placeAt(petNest_, kPetAt);
        nodes::placeAt(petDegree_, kPetAt);
        return;
    }
    if (button) {
        nodes::placeButton(button, {220, 303});
        button->setVisible(true);
    }
    // On the pet tab the nest stands with its bottom edge on the line.
    if (petNest_) {
        petNest_->setAnchorPoint(ui::kBottom);
    }
    nodes::placeAt(petNest_, kPetTabNestBottom);
    nodes::show(petNest_, true);
    nodes::show(static_cast<eng::Node*>(petGlow_.get()), false);
    nodes::placeAt(petDegree_, {220, 303});
    nodes::show(petDegree_, true);
    nodes::show(petPlus_, pet.stlv > 0);
    // Created on the first visit by a pet with bulv above 0, then kept. The pet does not change
    // with the chosen hero, so its section stays right.
    if (pet.bulv > 0 && !petTabGlow_) {
        petTabGlow_ = addAnimation("UIAnimation/pet_shinecolor.sam", this, {.at = {220, 242}, .z = 5},
                                   {.id = kPetTabGlowId, .section = pet.getEffectPlaySectionName()});
    }
    nodes::show(static_cast<eng::Node*>(petTabGlow_.get()), true);
}

// Works for whichever hero is shown, unlike the pet view, as long as that hero has a beast and the
// equipment tab is open.
void FriendDetailInfoRootLayer::divineBeastButtonTouched() {
    const xFriendOwnHero* hero = currentHeroRecord();
    if (!ready_ || hero == nullptr || hero->dbno < 1 || tab_ != kEquipTab) {
        return;
    }
    previousTab_ = tab_;
    tab_ = kBeastTab;
    showGroup(kBeastTab);
    nodes::show(tabMarker_, false);
    nodes::show(heroPicture_, false);
    nodes::show(beastSmall_, false);
    // Called with false here too: it hides the pet tab's glow and puts the pet pieces back in
    // their corner places.
    showPetWidgets(false);
    // The large picture is made afresh on each visit, since the hero, and with it the beast, may
    // have changed.
    if (beastLarge_) {
        beastLarge_->removeFromParent();
    }
    beastLarge_ = addSprite(support::formatText("Character/da_%d.png", hero->dbno),
                            {.at = {220, 350}, .anchor = ui::kBottom, .z = 5});
    if (beastLarge_) {
        divineAnimalMoveAnimation(*beastLarge_, 1.0f);
    }
    if (stars_) {
        // Whole thousands of the number give the stars: 3002 gives 3.
        stars_->setStarDegree(hero->dbno / 1000);
        stars_->setVisible(true);
    }
    clearTexts();
    const DivineBeastTemplate* row = ex_pTemplateData->find<DivineBeastTemplate>(hero->dbno);
    setText(title_, row ? row->name : std::string());
    std::string values;
    // The index is the attribute type itself. Values {0, 5, 0, 7} list types 1 and 3; zero and
    // negative values are left out.
    for (size_t t = 0; t < hero->dbp.size(); ++t) {
        if (hero->dbp[t] > 0) {
            values += support::formatText("%s +%d\n", text(attributeNameKey(static_cast<int>(t))), hero->dbp[t]);
        }
    }
    setText(second_, values, {80, 180, 50});
}

// Empties every panel text, so a view that fills fewer of them does not keep lines from the one
// before.
void FriendDetailInfoRootLayer::clearTexts() {
    for (eng::Label* label : {title_, second_, details_[0], details_[1], details_[2]}) {
        setText(label, "");
    }
}

// Writes the colour along with the text each time. The labels are shared by the views, and a
// yellow or green left by one would otherwise tint the next.
void FriendDetailInfoRootLayer::setText(eng::Label* label, const std::string& value, eng::Color3B color) {
    if (label) {
        label->setString(value);
        label->setColor(color);
    }
}

// Takes the pointer by reference and clears it with the old sprite, so the caller never holds a
// removed picture. An empty path removes the old one and returns nullptr.
eng::Sprite* FriendDetailInfoRootLayer::replacePicture(eng::Node& parent, eng::Sprite*& picture,
                                                       const std::string& path, const ui::Place& where) {
    if (picture) {
        picture->removeFromParent();
        picture = nullptr;
    }
    if (!path.empty()) {
        picture = ui::addSprite(parent, path, where);
    }
    return picture;
}

void FriendDetailInfoRootLayer::closeButtonTouched(int /*tag*/) {
    // A second touch while the change is under way would otherwise open another scene.
    if (isSceneChanging()) {
        return;
    }
    // The number of the screen that opened this one decides where to go.
    switch (args_.fromScene) {
        case 26:
            openScene(scenes::Explore{.fromScene = 23, .requestList = false});
            break;
        case 33:
            openScene(scenes::Stadium{.fromScene = 23});
            break;
        case 38:
            openScene(scenes::ArmyTrain{.fromScene = 23, .friendUserNo = 0, .won = false, .exp = -1});
            break;
        case 42:
            openScene(scenes::StadiumRanking{.fromScene = 23, .firstTab = true});
            break;
        case 61:
            openScene(scenes::GuildMember{});
            break;
        case 62:
            openScene(scenes::GuildJoinApproved{});
            break;
        case 77:
            openScene(scenes::HeavenExplore{.fromScene = 23, .refresh = false});
            break;
        case 88:
        case 90:
            sceneReplace();
            break;
        default:
            break;
    }
}

}  // namespace friends
