/*
 * Builds the scenes from which pictures of the widgets and popups are made. Three functions fill
 * the shared player state, table rows and texts; two lists pair a picture name with a function
 * that puts nodes on a stage and runs it to the moment to be shown. The entries don't call the
 * three functions themselves, so a caller has to fill the data before it runs an entry. Rows
 * needed by a single scene are put by that entry just before it creates its widget.
 */
#include "PictureSetUps.h"

#include <string>

#include "Common/Builders.h"
#include "Common/ButtonSet.h"
#include "Common/ScreenMetrics.h"
#include "Common/popups/XBaseBackKeyPopup.h"
#include "Common/popups/XBaseCloudLayer.h"
#include "Common/popups/XBaseEffectBreath.h"
#include "Common/popups/XBaseImageNoticeLayer.h"
#include "Common/popups/XBaseNotiWindow.h"
#include "Common/popups/XBasePopupCutIn.h"
#include "Common/popups/XBasePopupHelp.h"
#include "Common/popups/XBasePopupNotice.h"
#include "Common/popups/XBasePopupWindow.h"
#include "Common/popups/XBaseProgressCircleLayer.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBaseDegreeStars.h"
#include "Common/widgets/XBaseEditInputLayer.h"
#include "Common/widgets/XBaseEffectUI.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "Common/widgets/XBottomSmallIconSetLayer.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Sprite.h"

namespace pictures {

// Replaces the whole player state before filling it, so a repeated call leaves one hero and not
// two, and nothing remains from an earlier picture.
void putPlayer() {
    *ex_pUserGameInfo = xUserGameInfo{};
    // The initialisers must keep the order in which the fields are declared. Values tie in with
    // the rows put below: hero 3 and level 12 have rows of their own, the energy of 72 is measured
    // against a maximum of 100, and the refill, 347 s away, lies within one period of 600 s.
    ex_pUserGameInfo->ui = {.um = "Ayla",
                            .vde = 3,
                            .ofn = 50,
                            .mhn = 3,
                            .mhlv = 12,
                            .gd = 1234567,
                            .rb = 250,
                            .dia = 48,
                            .ce = 72,
                            .eurt = static_cast<std::int32_t>(kNow + 347)};
    // 62 % of the way through level 12 of the sample level table (accrued 76531, 24278 to the next level).
    ex_pUserGameInfo->ownHeroes.push_back({.hn = 3, .lv = 12, .xp = 91583});
}

// Puts the rows and texts the widget scenes read. The row positions, 12 for the level and 3 for
// the hero, follow the player from putPlayer; if the hero or level changes there, the rows here
// must change too.
void putWidgetRowsAndTexts() {
    SettingTemplate setting;
    setting.maxenergy = 100;
    setting.energyrecoverysecs = 600;
    setting.plunderruinsopenlv = 1;
    putRow(0, setting);
    FunctionTemplate open;
    open.strong_button = 1;
    open.explore_button = 1;
    putRow(0, open);
    LevelInfoTemplate level;
    level.lv = 12;
    // With 91583 experience the hero is 15052 into this level, which leaves 24278 - 15052 = 9226
    // to go.
    level.nextlvexp = 24278;  // as in the sample level table
    level.accruedexp = 76531;
    putRow(12, level);
    HeroTemplate hero;
    hero.herono = 3;
    hero.imgpath2 = "Hero/hero_face_3.png";
    putRow(3, hero);
    // Receives the gold in units of ten thousand: 1234567 gives 123 and reads "1230K".
    ex_pLanguageDic->set("xbasecharacterinfo_000", "%lld0K");
    ex_pLanguageDic->set("xbasecharacterinfo_001", "%lld XP left");
    ex_pLanguageDic->set("common_006", "%d s");
    ex_pLocalLanguageDic->set("xbasepopupcutin_003", "Quartermaster Bo");
}

// Texts go into two separate dictionaries here, so a new key has to be put into the one its popup
// reads from.
void putPopupTexts() {
    ex_pLanguageDic->set("common_055", "Close");
    ex_pLanguageDic->set("xbasepopuphelp_000", "There is no help for this screen yet.");
    ex_pLocalLanguageDic->set("xbasepopupnotice_000", "Notice");
    ex_pLocalLanguageDic->set("common_001", "Confirm");
    ex_pLocalLanguageDic->set("xbasepopupcutin_000", "Elder Maren");
    ex_pLocalLanguageDic->set("xbasepopupcutin_009", "Herald Quill");
}

// The list is built on the first call and kept until the program ends, so the returned reference
// stays valid. The functions capture nothing and work only on the stage they are given, which lets
// an entry be run by itself or more than once.
const std::vector<SetUp>& widgetSetUps() {
    static const std::vector<SetUp> all{
        {"widget_status_frame",
         [](Stage& stage) {
             eng::Node& root = stage.root;
             // No delegate is given to the widgets here; the scene is only looked at and nobody
             // answers its buttons.
             root.addChild(XBaseCharacterInfo::create(nullptr, 0));
             root.addChild(XBottomSmallIconSetLayer::create(nullptr, 26));
             root.addChild(XBaseTimeLabel::create(nullptr, {400, 200}, 3725, 0, XBaseTimeLabel::kCountDown,
                                                  XBaseTimeLabel::kHourMinSec));
             root.addChild(XBaseHonorDegreeStarLayer::create({200, 300}, 25));
             auto stars = XBaseStarDegreeLayer::create({400, 300});
             stars->setStarDegree(3);
             root.addChild(stars);
             root.addChild(XHeroIconLayer::create({600, 250}, 3, "Ayla", 2));
             root.addChild(XBaseEditInputLayer::create(nullptr, "Common/popup_input_window.png", getWindowX(200),
                                                       getWindowY(380), "Your name", 17, 6));
             // The time label has no text until its first tick. It shows 3725 s as 01:02:05 on the
             // first and 01:02:04 on the second.
             stage.tick(2);
         }},
        {"widget_npc_cut_in",
         [](Stage& stage) {
             NpcMentTemplate line;
             line.npcno = 3;
             line.ment = "The supply wagons are in. Take what you need before the next raid!";
             // The line is stored under character 3, at position 0, before the cut-in for
             // character 3 is created, so that it's there when the cut-in looks for it.
             putRow(3, 0, line);
             auto cutIn = eng::makeRef<XBaseNpcCutIn>();
             cutIn->createNpcCutIn(3, XBaseNpcCutIn::kChat, XBaseNpcCutIn::kCorner);
             stage.root.addChild(cutIn);
             stage.run(0.5);
         }},
        {"widget_cinematic",
         [](Stage& stage) {
             // This layer is made empty and then filled by its own create call, unlike the widgets
             // whose static create does both.
             auto cinematic = eng::makeRef<XBaseSimpleSinematicLayer>();
             cinematic->createSimpleSinematicLayer("Etc/invade_character_pirate.png",
                                                   "Your harbour is mine! Hand over the gold or watch it burn.",
                                                   "Captain Blackwake", 0);
             stage.root.addChild(cinematic, 100);
             stage.run(1.0);
         }},
        {"widget_breathing",
         [](Stage& stage) {
             // A character placed by its top-left corner, and a smaller one standing on its lower left corner.
             if (eng::Sprite* pirate = ui::addSprite(stage.root, "Etc/invade_character_pirate.png",
                                                     {.at = {120, 100}, .anchor = ui::kTopLeft})) {
                 // A sprite that couldn't be made is left out and the scene goes on without it.
                 XBaseEffectBreath::startCharacterBreathing(*pirate);
             }
             if (eng::Sprite* small = ui::addSprite(stage.root, "Etc/invade_character_pirate.png",
                                                    {.at = {480, 420}, .anchor = ui::kBottomLeft, .scale = 0.6f})) {
                 // Repeats the scale the sprite was placed with, so the breathing moves around 0.6
                 // and not around full size. The two numbers must be changed together.
                 XBaseEffectBreath::startCharacterBreathingWithScale(*small, 0.6f);
             }
             // Stops the breathing 0.3 s after its start, so the picture shows the figures in the
             // course of the movement.
             stage.run(0.3);
         }},
        {"widget_tutorial_effects",
         [](Stage& stage) {
             eng::Node& root = stage.root;
             TutorialTemplate row;
             // Three values have to agree for the scene to be found: the group here with
             // tutorialGroup below, the scene number with the 8 passed to initTutorialUI, and the
             // event code with the name under which the button is registered.
             row.tutorialgroupno = 1;
             row.sceneno = 8;
             row.eventcode = "CLOSE_BUTTON";
             row.buttondescribe = "Close the bag";
             row.scale = 1.0f;
             putRow(1, 0, row);
             ex_pTemplateData->tutorialGroup = 1;
             // Held by a shared pointer because the set must outlive this function; it is handed
             // to stage.keep at the end. The button pointer returned by add belongs to the set.
             auto buttons = std::make_shared<ButtonSet>(root);
             ButtonSet::Button* close = buttons->add("Common/common_close_button.png", {.at = {740, 60}}, [] {});
             auto tutorial = eng::makeRef<XBaseTutorialUI>();
             // The button is registered before the tutorial starts, so the scene can find its
             // target by name when it is set up.
             tutorial->addTutorialObject("CLOSE_BUTTON", *close->sprite());
             tutorial->initTutorialUI(&root, nullptr, 8);

             auto effect = eng::makeRef<XBaseEffectUI>();
             effect->init(&root, nullptr);
             effect->successEffect(getWindowPoint({200, 300}), 25);
             auto take = XBaseTakeIconLabelLayer::create(nullptr, 7, 6);
             take->setLabel("1500");
             take->setLabel2("20");
             // Labels and position are set before startAnimation, so the movement begins with its
             // final content and from the right place.
             take->setIconPosition(getWindowPoint({450, 330}));
             take->startAnimation();
             root.addChild(take);
             auto small = XBaseSmallTakeIconLabelLayer::create(nullptr, 7, 8);
             small->setLabel("300");
             small->setLabel2("45");
             // The small layer is the one given a third icon and label here; the larger one above
             // shows two.
             small->setIconType3(21);
             small->setLabel3("1");
             small->setIconPosition(getWindowPoint({620, 380}));
             small->startAnimation();
             root.addChild(small);
             // Lets the effects above run ahead before the level-up starts. At the end they are
             // 0.65 s old and the level-up 0.3 s, so one picture catches them each at its own
             // stage.
             stage.run(0.35);
             auto level = eng::makeRef<XBaseEffectUI>();
             level->init(&root, nullptr);
             level->levelUpEffect(getWindowPoint({120, 420}), 1.0f);
             stage.run(0.3);
             // These four were never added to the root by this function, so their last references
             // would go when it returns, before the picture is taken. The two icon layers aren't
             // listed because the root holds them.
             stage.keep.insert(stage.keep.end(), {buttons, tutorial, effect, level});
         }},
    };
    return all;
}

// Works like the widget list, but each entry ends with the same run time, so the popups are all
// seen in their opened state.
const std::vector<SetUp>& popupSetUps() {
    // Popups are looked at once their opening animations are over.
    constexpr double kOpened = 0.7;
    // kOpened is a compile-time constant, which is why the functions can use it without capturing
    // it. An ordinary local variable would not compile here.
    static const std::vector<SetUp> all{
        {"popup_cutin",
         [](Stage& stage) {
             eng::RefPtr<XBasePopupCutIn> popup = XBasePopupCutIn::create(nullptr, 0);
             popup->setMessage("You need 35 more ruby. Get some now?");
             popup->setLabelButton("Get Ruby");
             stage.root.addChild(popup, 101);
             stage.run(kOpened);
         }},
        {"popup_cutin_two_buttons",
         [](Stage& stage) {
             // The second argument picks the layout: 0 above takes one button text, 1 here takes a
             // text for each of two buttons.
             eng::RefPtr<XBasePopupCutIn> popup = XBasePopupCutIn::create(nullptr, 1);
             popup->setMessage(
                 "You need 4 more dia. Buy some at the market, or ask your friends: they can send "
                 "you some every day.");
             popup->setLabelButton1("Market");
             popup->setLabelButton2("Friends");
             stage.root.addChild(popup, 101);
             stage.run(kOpened);
         }},
        {"popup_window",
         [](Stage& stage) {
             eng::RefPtr<XBasePopupWindow> window =
                 XBasePopupWindow::create(nullptr, {}, XBasePopupWindow::kTwoButtons, 0, 0);
             // Title, message and button texts are set before the window joins the stage, so they
             // are in place when the opening runs.
             window->setTitle("Airship Fuel");
             window->setMessage("Buy one unit of fuel for 20 ruby?");
             window->setLabelButton1("Buy");
             window->setLabelButton2("Later");
             stage.root.addChild(window, 100);
             stage.run(kOpened);
         }},
        {"popup_help",
         [](Stage& stage) {
             stage.root.addChild(XBasePopupHelp::create(nullptr, 26), 100);
             stage.run(kOpened);
         }},
        {"popup_notice",
         [](Stage& stage) {
             stage.root.addChild(XBasePopupNotice::create(nullptr,
                                                          "The ruins of the northern isles open at noon. Bring "
                                                          "fuel and a full party, and watch out for pirates."),
                                 100);
             stage.run(kOpened);
         }},
        {"popup_image_notice",
         [](Stage& stage) {
             stage.root.addChild(XBaseImageNoticeLayer::create(nullptr, "Vari/gamble_notice.png"), 100);
             stage.run(kOpened);
         }},
        {"popup_notification",
         [](Stage& stage) {
             eng::RefPtr<XBaseNotiWindow> window = XBaseNotiWindow::create(nullptr, 0);
             stage.root.addChild(window, 103);
             // Started after the window has been added to the stage; the run that follows then
             // covers the animation from its beginning.
             window->startNotiAnimation({2});
             stage.run(kOpened);
         }},
        {"popup_exit",
         [](Stage& stage) {
             eng::RefPtr<XBaseBackKeyPopup> popup = XBaseBackKeyPopup::create();
             popup->setMessage("Do you want to leave Solvane Saga?");
             popup->setLabelButton("Confirm");
             // The highest depth used in this list, which puts the exit question above popups at
             // 100 to 103.
             stage.root.addChild(popup, 10000);
             // This popup's opening is started by hand. The other dialogs in the list are just
             // added and run.
             popup->startOpenAnimation();
             stage.run(kOpened);
         }},
        {"popup_busy_over_map_clouds",
         [](Stage& stage) {
             stage.root.addChild(XBaseCloudLayer::create(XBaseCloudLayer::kDrifting, 0));
             eng::RefPtr<XBaseProgressCircleLayer> busy = XBaseProgressCircleLayer::create();
             // Added after the clouds and, like them, without a depth, so the order of the two
             // calls is what places the circle over them.
             stage.root.addChild(busy);
             busy->startProgressAnimation();
             stage.run(kOpened);
         }},
        {"popup_login_clouds",
         [](Stage& stage) {
             // The clouds are the whole scene here and in the next entry; the entries differ in
             // the kind of movement asked for, and the drifting kind appears behind the busy
             // circle above.
             stage.root.addChild(XBaseCloudLayer::create(XBaseCloudLayer::kZooming, 0));
             stage.run(kOpened);
         }},
        {"popup_invasion_clouds",
         [](Stage& stage) {
             stage.root.addChild(XBaseCloudLayer::create(XBaseCloudLayer::kStreaming, 0));
             stage.run(kOpened);
         }},
    };
    return all;
}

}  // namespace pictures
