// Draws the widgets on screens of 800 x 480 and 1280 x 720 and saves each picture under build/screens/ to be looked at.
#include <filesystem>
#include <string>

#include "Common/Builders.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBaseDegreeStars.h"
#include "Common/widgets/XBaseEditInputLayer.h"
#include "Common/widgets/XBaseEffectUI.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "Common/widgets/XBottomSmallIconSetLayer.h"
#include "WidgetFixture.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "support/GlTestContext.h"

namespace {

using widgets::test::kNow;

// At the design size and at a wider phone's, whose scale is 1.5.
class FrameworkWidgetPictures : public widgets::test::WidgetTest, public ::testing::WithParamInterface<eng::Size> {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        const auto [width, height] = GetParam();
        setScreenMetrics(static_cast<int>(width), static_cast<int>(height), static_cast<int>(width),
                         static_cast<int>(height));
        ASSERT_TRUE(gl.ok()) << gl.error();
        auto backdrop = eng::LayerColor::create({46, 84, 60, 255});
        backdrop->setContentSize(GetParam());
        root->addChild(backdrop, -10);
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
        level.nextlvexp = 1000;
        level.accruedexp = 5000;
        putRow(12, level);
        HeroTemplate hero;
        hero.herono = 3;
        hero.imgpath2 = "Hero/hero_face_3.png";
        putRow(3, hero);
        xUserInfo& user = ex_pUserGameInfo->ui;
        user = {.um = "Ayla",
                .vde = 3,
                .ofn = 50,
                .mhn = 3,
                .mhlv = 12,
                .gd = 1234567,
                .rb = 250,
                .dia = 48,
                .ce = 72,
                .eurt = static_cast<std::int32_t>(kNow + 347)};
        ex_pUserGameInfo->ownHeroes.push_back({.hn = 3, .lv = 12, .xp = 5620});
        ex_pLanguageDic->set("xbasecharacterinfo_000", "%lld0K");
        ex_pLanguageDic->set("xbasecharacterinfo_001", "%lld XP to next level");
        ex_pLanguageDic->set("common_006", "%d s");
        ex_pLocalLanguageDic->set("xbasepopupcutin_003", "Quartermaster Bo");
    }
    void save(const std::string& name) {
        renderer.beginFrame(gl.size());
        director().render(renderer);
        renderer.endFrame();
        const std::filesystem::path folder = std::filesystem::path(SOLVANE_BUILD_ROOT) / "screens";
        std::filesystem::create_directories(folder);
        const std::string size = std::to_string(static_cast<int>(GetParam().width));
        EXPECT_TRUE(eng::test::writePng(renderer.readWindowPixels(), (folder / (name + "_" + size + ".png")).string()));
    }

    eng::test::GlTestContext gl{static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)};
    eng::Renderer renderer;
};

TEST_P(FrameworkWidgetPictures, StatusFrameRowsAndStars) {
    root->addChild(XBaseCharacterInfo::create(nullptr, 0));
    root->addChild(XBottomSmallIconSetLayer::create(nullptr, 26));
    auto time =
        XBaseTimeLabel::create(nullptr, {400, 200}, 3725, 0, XBaseTimeLabel::kCountDown, XBaseTimeLabel::kHourMinSec);
    root->addChild(time);
    auto honor = XBaseHonorDegreeStarLayer::create({200, 300}, 25);
    root->addChild(honor);
    auto stars = XBaseStarDegreeLayer::create({400, 300});
    stars->setStarDegree(3);
    root->addChild(stars);
    root->addChild(XHeroIconLayer::create({600, 250}, 3, "Ayla", 2));
    root->addChild(XBaseEditInputLayer::create(nullptr, "Common/popup_input_window.png", getWindowX(200),
                                               getWindowY(380), "Your name", 17, 6));
    tick(2);
    save("widget_status_frame");
}

TEST_P(FrameworkWidgetPictures, NpcChatAndCinematic) {
    NpcMentTemplate line;
    line.npcno = 3;
    line.ment = "The supply wagons are in. Take what you need before the next raid!";
    putRow(3, 0, line);
    auto cutIn = eng::makeRef<XBaseNpcCutIn>();
    cutIn->createNpcCutIn(3, XBaseNpcCutIn::kChat, XBaseNpcCutIn::kCorner);
    root->addChild(cutIn);
    run(0.5);
    save("widget_npc_cut_in");
    cutIn->removeFromParent();

    auto cinematic = eng::makeRef<XBaseSimpleSinematicLayer>();
    cinematic->createSimpleSinematicLayer("Etc/invade_character_pirate.png",
                                          "Your harbour is mine! Hand over the gold or watch it burn.",
                                          "Captain Blackwake", 0);
    root->addChild(cinematic, 100);
    run(1.0);
    save("widget_cinematic");
}

TEST_P(FrameworkWidgetPictures, TutorialEffectsAndTakeIcons) {
    TutorialTemplate row;
    row.tutorialgroupno = 1;
    row.sceneno = 8;
    row.eventcode = "CLOSE_BUTTON";
    row.buttondescribe = "Close the bag";
    row.scale = 1.0f;
    putRow(1, 0, row);
    ex_pTemplateData->tutorialGroup = 1;
    ButtonSet buttons(*root);
    ButtonSet::Button* close = buttons.add("Common/common_close_button.png", {.at = {740, 60}}, [] {});
    auto tutorial = eng::makeRef<XBaseTutorialUI>();
    tutorial->addTutorialObject("CLOSE_BUTTON", *close->sprite());
    tutorial->initTutorialUI(root.get(), nullptr, 8);

    auto effect = eng::makeRef<XBaseEffectUI>();
    effect->init(root.get(), nullptr);
    effect->successEffect(getWindowPoint({200, 300}), 25);
    auto take = XBaseTakeIconLabelLayer::create(nullptr, 7, 6);
    take->setLabel("1500");
    take->setLabel2("20");
    take->setIconPosition(getWindowPoint({450, 330}));
    take->startAnimation();
    root->addChild(take);
    auto small = XBaseSmallTakeIconLabelLayer::create(nullptr, 7, 8);
    small->setLabel("300");
    small->setLabel2("45");
    small->setIconType3(21);
    small->setLabel3("1");
    small->setIconPosition(getWindowPoint({620, 380}));
    small->startAnimation();
    root->addChild(small);
    run(0.35);
    auto level = eng::makeRef<XBaseEffectUI>();
    level->init(root.get(), nullptr);
    level->levelUpEffect(getWindowPoint({120, 420}), 1.0f);
    run(0.3);
    save("widget_tutorial_effects");
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameworkWidgetPictures, ::testing::Values(eng::Size{800, 480}, eng::Size{1280, 720}));

}  // namespace
