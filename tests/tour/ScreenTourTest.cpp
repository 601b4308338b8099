// The screen tour: one table opens every screen, popup and widget from the fixture state (the player of the
// pictures, the sample tables and dictionaries of content/), steps it a little, draws it at 800 x 480 and at
// 1280 x 720 and saves build/<preset>/screens/NAME_WIDTHxHEIGHT.png. A row fails on a missing image, sound,
// animation or animation section, a missing text key, a format that does not fit its arguments, or a label
// whose text overflows its box; the tour fails when the table of scenes can build a screen with no row.
// ScreenTourChecks proves each check with a tiny row that has its one fault. ScreenTourScenes opens every
// number of the table of scenes and finds a real screen under it.
#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseSceneManager.h"
#include "Common/popups/XBaseFrame.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/GuildArgs.h"
#include "Common/scenes/NotAvailableLayer.h"
#include "Common/scenes/SceneTable.h"
#include "PictureSetUps.h"
#include "SampleBattle.h"
#include "Tour.h"
#include "WidgetFixture.h"
#include "combat/CombatEnterData.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/animation/AnimationData.h"
#include "engine/animation/AnimationNode.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/GlTestContext.h"
#include "support/SampleContent.h"
#include "support/SceneRecords.h"
#include "support/TextFormat.h"

namespace {

using Faults = std::vector<std::string>;

// The scene numbers that the table of scenes can build and no row opens.
// A screen of the tests' own, which no area builds and no row names.
struct RowlessScreen {
    static constexpr Scene kScene = static_cast<Scene>(999);
};

std::vector<Scene> scenesWithoutRow() {
    std::vector<Scene> missing;
    for (const Scene number : scenes::scenesWithBuilders()) {
        if (std::none_of(tour::allRows().begin(), tour::allRows().end(),
                         [&](const tour::Row& row) { return row.scene == number; })) {
            missing.push_back(number);
        }
    }
    return missing;
}

// A sound output that writes down each file that is not there.
class CheckingAudio : public eng::AudioBackend {
  public:
    explicit CheckingAudio(Faults& faults) : faults_(faults) {}
    void playMusic(const std::string& file, bool) override { check(file); }
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
    unsigned playEffect(const std::string& file, bool, float) override {
        check(file);
        return 1;
    }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAll() override {}
    void resumeAll() override {}
    void preloadEffect(const std::string& file) override { check(file); }
    void unloadEffect(const std::string&) override {}

  private:
    void check(const std::string& file) {
        if (!eng::FileUtils::shared().exists(file)) {
            faults_.push_back("no sound " + file);
        }
    }
    Faults& faults_;
};

std::string describe(const eng::Label& label) {
    return "\"" + label.string() + "\"";
}

// What the drawn tree shows wrong: animations without their section, labels that overflow their box.
void inspect(const eng::Node& node, Faults& faults) {
    if (!node.isVisible()) {
        return;
    }
    if (const auto* animation = dynamic_cast<const eng::AnimationNode*>(&node)) {
        if (animation->data() && !animation->currentSection().empty() &&
            animation->data()->section(animation->currentSection()) == nullptr) {
            faults.push_back("no section " + animation->currentSection() + " in " + animation->path());
        }
    }
    if (const auto* label = dynamic_cast<const eng::Label*>(&node)) {
        // Half a pixel for rounding in the layout.
        constexpr float kSlack = 0.5f;
        const eng::Size box = label->dimensions();
        if (box.width > 0 && label->textWidth() > box.width + kSlack) {
            faults.push_back(describe(*label) + " is " + std::to_string(label->textWidth()) + " wide in a box of " +
                             std::to_string(box.width));
        }
        if (box.height > 0 && label->textHeight() > box.height + kSlack) {
            faults.push_back(describe(*label) + " is " + std::to_string(label->textHeight()) + " high in a box of " +
                             std::to_string(box.height));
        }
    }
    for (const auto& child : node.children()) {
        inspect(*child, faults);
    }
}

void takeMisses(Faults& faults) {
    for (TextDictionary* dictionary : {ex_pLanguageDic, ex_pLocalLanguageDic}) {
        const char* which = dictionary == ex_pLanguageDic ? "server" : "packed";
        const size_t count = dictionary->misses();
        for (const std::string& key : dictionary->takeMisses()) {
            faults.push_back(std::string("no ") + which + " text " + key);
        }
        if (count > 16) {
            faults.push_back(std::to_string(count) + " " + which + " text misses in all");
        }
    }
}

void loadSampleContent(xTemplateData& store) {
    ex_pLanguageDic->clear();
    ex_pLocalLanguageDic->clear();
    testing_support::loadSampleTables(store);
    testing_support::loadPackedTexts();
    testing_support::loadServerTexts();
    ex_pLanguageDic->takeMisses();
    ex_pLocalLanguageDic->takeMisses();
}

// One run of the tour's checks at one window size: the fixture state, a stage that stands for a screen, and
// the faults that the checks find in the row built on it.
class TourRun {
  public:
    explicit TourRun(eng::Size size) : size_(size), gl_(width(), height()) {
        if (!gl_.ok()) {
            return;
        }
        // Each row draws in a context of its own: the textures of earlier rows upload again.
        renderer_.recoverLostContext();
        eng::FileUtils::shared().addSearchPath(std::string(SOLVANE_BUILD_ROOT) + "/assets", true);
        director().reset();
        setScreenMetrics(width(), height(), width(), height());
        director().setWindowSize(size_);
        previousClock_ = eng::setClock(clock_);
        // A generator of the row's own, as a screen opened at the pictures' time seeds it: a row draws the same
        // whichever rows ran before it in the process.
        previousRandom_ = eng::setRandom(std::make_shared<eng::Random48>(pictures::kNow));
        XBaseSceneManager::create()->stackClear();
        eng::setPlatform(&platform_);
        eng::AudioEngine::instance().setBackend(&audio_);
        ex_bMainSound = true;
        ex_bEffectSound = true;
        ex_strPlayingBg.clear();
        previousStore_ = ex_pTemplateData;
        ex_pTemplateData = store_.get();
        loadSampleContent(*store_);
        pictures::putPlayer();
        scenes::takeBuiltScenes();

        scene_ = eng::Scene::create();
        root_ = eng::Layer::create();
        auto backdrop = eng::LayerColor::create({46, 84, 60, 255});
        backdrop->setContentSize(size_);
        root_->addChild(backdrop, -10);
        // The stage stands for a screen: like every root layer it carries the letterbox frame over the margins.
        root_->addChild(XBaseFrame::create(0), 9999);
        scene_->addChild(root_);
        director().runWithScene(scene_);
        director().step(0);
        previousSink_ = eng::setLogSink([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::Warning || level == eng::LogLevel::Error) {
                faults_.emplace_back(line);
            }
        });
    }
    ~TourRun() {
        if (!gl_.ok()) {
            return;
        }
        eng::setLogSink(std::move(previousSink_));
        root_.reset();
        scene_.reset();
        director().reset();
        director().setWindowSize({800, 480});
        XBaseSceneManager::create()->stackClear();
        eng::setPlatform(nullptr);
        eng::AudioEngine::instance().setBackend(nullptr);
        eng::setClock(previousClock_);
        eng::setRandom(previousRandom_);
        ex_pTemplateData = previousStore_;
        ex_pLanguageDic->clear();
        ex_pLocalLanguageDic->clear();
        *ex_pUserGameInfo = xUserGameInfo{};
        setScreenMetrics(800, 480, 800, 480);
    }
    TourRun(const TourRun&) = delete;
    TourRun& operator=(const TourRun&) = delete;

    bool ok() const { return gl_.ok(); }
    const std::string& error() const { return gl_.error(); }

    // Builds the row, draws it (saving the picture when asked) and returns every fault the checks found.
    Faults check(const tour::Row& row, bool savePicture) {
        pictures::Stage stage{*root_, [this](double seconds) { run(seconds); },
                              [this](int seconds) {
                                  for (int i = 0; i < seconds; ++i) {
                                      clock_->advance(1000);
                                      director().step(1.0);
                                  }
                              }};
        row.build(stage);
        if (director().runningScene() == nullptr) {
            faults_.push_back(std::string(row.name) + " leaves no running scene");
            return takeFaults();
        }
        draw(savePicture ? row.name : nullptr);
        inspect(*director().runningScene(), faults_);
        takeMisses(faults_);
        const std::vector<Scene> withBuilders = scenes::scenesWithBuilders();
        for (const Scene number : scenes::takeBuiltScenes()) {
            const bool built = std::find(withBuilders.begin(), withBuilders.end(), number) != withBuilders.end();
            const bool hasRow = std::any_of(tour::allRows().begin(), tour::allRows().end(),
                                            [&](const tour::Row& other) { return other.scene == number; });
            if (built && !hasRow) {
                faults_.push_back("scene " + std::to_string(sceneNumber(number)) + " was built and has no row");
            }
        }
        return takeFaults();
    }

  private:
    Faults takeFaults() {
        Faults found;
        found.swap(faults_);
        return found;
    }
    static eng::Director& director() { return eng::Director::instance(); }
    int width() const { return static_cast<int>(size_.width); }
    int height() const { return static_cast<int>(size_.height); }

    void run(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            clock_->advance(1000 / 60);
            director().step(1.0 / 60);
        }
    }
    void draw(const char* name) {
        renderer_.beginFrame(gl_.size());
        director().render(renderer_);
        renderer_.endFrame();
        if (name == nullptr) {
            return;
        }
        const std::filesystem::path folder = std::filesystem::path(SOLVANE_BUILD_ROOT) / "screens";
        std::filesystem::create_directories(folder);
        const std::string file =
            std::string(name) + "_" + std::to_string(width()) + "x" + std::to_string(height()) + ".png";
        EXPECT_TRUE(eng::test::writePng(renderer_.readWindowPixels(), (folder / file).string())) << file;
    }

    eng::Size size_;
    eng::test::GlTestContext gl_;
    eng::Renderer renderer_;
    Faults faults_;
    CheckingAudio audio_{faults_};
    widgets::test::RecordingPlatform platform_;
    std::unique_ptr<xTemplateData> store_ = std::make_unique<xTemplateData>();
    xTemplateData* previousStore_ = nullptr;
    std::shared_ptr<eng::ManualClock> clock_ = std::make_shared<eng::ManualClock>(pictures::kNow * 1000);
    std::shared_ptr<eng::Clock> previousClock_;
    std::shared_ptr<eng::Random> previousRandom_;
    eng::LogSink previousSink_;
    eng::RefPtr<eng::Scene> scene_;
    eng::RefPtr<eng::Layer> root_;
};

using TourParam = std::tuple<size_t, eng::Size>;

class ScreenTour : public ::testing::TestWithParam<TourParam> {
  protected:
    static const tour::Row& row() { return tour::allRows().at(std::get<0>(GetParam())); }
};

TEST_P(ScreenTour, OpensDrawsAndShowsNothingMissing) {
    TourRun run(std::get<1>(GetParam()));
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_EQ(run.check(row(), true), Faults{});
}

std::string rowName(const ::testing::TestParamInfo<TourParam>& info) {
    const auto [index, size] = info.param;
    return std::string(tour::allRows().at(index).name) + "_" + std::to_string(static_cast<int>(size.width));
}

INSTANTIATE_TEST_SUITE_P(Rows, ScreenTour,
                         ::testing::Combine(::testing::Range<size_t>(0, tour::allRows().size()),
                                            ::testing::Values(eng::Size{800, 480}, eng::Size{1280, 720})),
                         rowName);

// A screen that an area registers must get its row; the tour finds one that has none.
TEST(ScreenTourTable, EveryScreenTheTableCanBuildHasARow) {
    EXPECT_EQ(scenesWithoutRow(), std::vector<Scene>{});
    // A screen without a row of its own.
    scenes::setBuilder<RowlessScreen>([](const RowlessScreen&) { return eng::Scene::create(); });
    EXPECT_EQ(scenesWithoutRow(), std::vector<Scene>{RowlessScreen::kScene});
    scenes::setBuilder<RowlessScreen>({});
    EXPECT_EQ(scenesWithoutRow(), std::vector<Scene>{});
}

// A label on the stage, in a box when one is given.
eng::Label* showLabel(pictures::Stage& stage, std::string_view text, eng::Size box = {}) {
    return ui::addLabel(stage.root, text, {.at = {400, 240}, .size = 17, .box = box});
}

// Each check of the tour catches its fault: a tiny row with one fault each, and one without any.
TEST(ScreenTourChecks, EachCheckCatchesItsFault) {
    using Build = std::function<void(pictures::Stage&)>;
    struct Case {
        const char* name;
        Build build;
        std::string fault;  // a part of the one fault expected; empty for none
    };
    const std::vector<Case> cases{
        {"good",
         [](pictures::Stage& stage) {
             ui::addSprite(stage.root, "Common/common_button.png", {.at = {400, 240}});
             ui::addLabel(stage.root, "Fits", {.at = {400, 300}, .size = 17, .box = {200, 30}});
             setPlayEffect("basic_button", false);
         },
         ""},
        {"no_image",
         [](pictures::Stage& stage) {
             ui::addSprite(stage.root, "Common/tour_check_missing.png", {.at = {400, 240}});
         },
         "Common/tour_check_missing.png"},
        {"no_sound", [](pictures::Stage&) { setPlayEffect("tour_check_missing", false); },
         "no sound Sound/tour_check_missing.mp3"},
        {"no_animation",
         [](pictures::Stage& stage) {
             ui::addLoopingAnimation(stage.root, "UIAnimation/tour_check_missing.sam", "start1", {.at = {400, 240}});
         },
         "UIAnimation/tour_check_missing.sam"},
        {"no_section",
         [](pictures::Stage& stage) {
             ui::addLoopingAnimation(stage.root, "UIAnimation/tutorial_effect.sam", "no_such_section",
                                     {.at = {400, 240}});
         },
         "no section no_such_section in UIAnimation/tutorial_effect.sam"},
        {"no_server_text", [](pictures::Stage& stage) { showLabel(stage, ex_pLanguageDic->text("tour_check_000")); },
         "no server text tour_check_000"},
        {"no_packed_text",
         [](pictures::Stage& stage) { showLabel(stage, ex_pLocalLanguageDic->text("tour_check_001")); },
         "no packed text tour_check_001"},
        {"bad_format", [](pictures::Stage& stage) { showLabel(stage, support::formatText("%d of %d", 3)); },
         "does not fit its 1 argument"},
        {"too_wide",
         [](pictures::Stage& stage) {
             showLabel(stage, "One line only", {60, 30})->setWrapping(false);
         },
         "wide in a box of"},
        {"too_high",
         [](pictures::Stage& stage) {
             showLabel(stage, "Two\nlines", {200, 20});
         },
         "high in a box of"},
        {"scene_without_row",
         [](pictures::Stage& stage) {
             eng::Director::instance().replaceScene(scenes::build(RowlessScreen{}));
             stage.run(0.5);
         },
         "scene 999 was built and has no row"},
    };
    scenes::setBuilder<RowlessScreen>([](const RowlessScreen&) { return eng::Scene::create(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TourRun run({800, 480});
        ASSERT_TRUE(run.ok()) << run.error();
        const Faults faults = run.check({c.name, c.build}, false);
        if (c.fault.empty()) {
            EXPECT_EQ(faults, Faults{});
            continue;
        }
        ASSERT_FALSE(faults.empty());
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [&](const std::string& fault) {
            return fault.find(c.fault) != std::string::npos;
        })) << ::testing::PrintToString(faults);
    }
    scenes::setBuilder<RowlessScreen>({});
}

// Every scene number of the table of scenes opens a real screen, never the page that stands in for a screen not
// built yet. The numbers are the table's own (Common/scenes/SceneNo.h, read as written); each opens as the game
// opens it: through the table by each argument record that carries it, from the back stack for a number that a
// record is rebuilt from, and by sceneMoveBySceneNo's table.
struct Opening {
    std::string what;
    Scene number;  // the number it opens under
    Scene screen;  // the screen's own: the record's stack number (a dashboard's 91 to 94), else its number
    std::function<eng::RefPtr<eng::Scene>()> open;
    bool fromStack = false;
};

// The screens not built yet, as the README's "What it does not do" names them ("These areas are not built yet"):
// until each lands, what opens it finds the stand-in page, and this test expects that page. A screen that is
// built fails here until it leaves the list, and the README's line goes with the list's last entry.
constexpr std::array<Scene, 0> kNotBuiltYet{};

// The arguments a record opens with here, made as it opens (from the fixture player): its defaults, but where a
// screen needs some to show itself.
template <typename Args>
Args argumentsOf() {
    if constexpr (std::is_same_v<Args, scenes::Door>) {
        scenes::Door door;
        door.data.nNextScene = sceneNumber(Scene::Village);
        return door;
    } else if constexpr (std::is_same_v<Args, scenes::HeroTeach>) {
        return {.heroNo = ex_pUserGameInfo->ownHeroes.empty() ? -1 : ex_pUserGameInfo->ownHeroes.front().hn};
    } else if constexpr (std::is_same_v<Args, combat::CombatEnterData>) {
        combat::CombatEnterData battle;
        battle.combatData = combat::sample::everyKindScript(true);
        battle.nOriginKind = 19;
        battle.nDungeonNo = 10002;
        return battle;
    } else {
        return Args{};
    }
}

// A record's openings: through the table under its number (and the number it goes by as an opener), and from
// the back stack by each number that rebuilds it.
template <typename Args>
void addOpenings(std::vector<Opening>& openings, const std::string& what) {
    const Scene screen = scenes::detail::stackNumber<Args>();
    openings.push_back({what, Args::kScene, screen, [] { return scenes::build(argumentsOf<Args>()); }});
    if constexpr (requires { Args::kFromNo; }) {
        openings.push_back(
            {what + " as an opener", Args::kFromNo, screen, [] { return scenes::build(argumentsOf<Args>()); }});
    }
    if constexpr (scenes::detail::Rebuilt<Args>) {
        std::vector<Scene> numbers{scenes::detail::stackNumber<Args>()};
        if constexpr (requires { Args::kAlsoStackNo; }) {
            numbers.push_back(Args::kAlsoStackNo);
        }
        for (const Scene number : numbers) {
            openings.push_back(
                {what + " from the back stack", number, screen,
                 [number] { return scenes::buildFromStack(scenes::stackRecord(argumentsOf<Args>(), number)); }, true});
        }
    }
}

// "scenes::Door": a record's name as the code spells it.
template <typename Args>
std::string recordName() {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(Args).name(), nullptr, nullptr, &status);
    std::string spelled = status == 0 ? name : typeid(Args).name();
    std::free(name);
    return spelled;
}

const std::vector<Opening>& openings() {
    static const std::vector<Opening> all = [] {
        std::vector<Opening> list;
        std::apply([&](auto... record) { (addOpenings<decltype(record)>(list, recordName<decltype(record)>()), ...); },
                   testing_support::AllSceneRecords{});
        // The battle's record is the battle area's own.
        addOpenings<combat::CombatEnterData>(list, "the battle");
        for (const Scene number : {Scene::Friends, Scene::RubyCharge, Scene::Restart}) {
            list.push_back({"sceneMoveBySceneNo", number, number,
                            [number] { return scenes::buildByNumber(sceneNumber(number)); }});
        }
        return list;
    }();
    return all;
}

// The numbers of the table of scenes, by their names there.
struct TableScene {
    std::string name;
    std::int32_t number;
};

void PrintTo(const TableScene& scene, std::ostream* out) {
    *out << scene.name << " " << scene.number;
}

std::vector<TableScene> tableScenes() {
    std::vector<TableScene> found;
    std::ifstream header(std::string(SOLVANE_SOURCE_ROOT) + "/Classes/Common/scenes/SceneNo.h");
    bool inEnum = false;
    for (std::string line; std::getline(header, line);) {
        if (line.starts_with("enum class Scene ")) {
            inEnum = true;
        } else if (inEnum && line.starts_with("};")) {
            break;
        } else if (const size_t equals = line.find(" = "); inEnum && equals != std::string::npos) {
            const size_t begin = line.find_first_not_of(' ');
            found.push_back({line.substr(begin, equals - begin), std::stoi(line.substr(equals + 3))});
        }
    }
    return found;
}

// The root layer of a scene: the first child that is one.
XBaseLayer* rootLayer(eng::Scene* scene) {
    if (scene == nullptr) {
        return nullptr;
    }
    for (const auto& child : scene->children()) {
        if (auto* layer = dynamic_cast<XBaseLayer*>(child.get())) {
            return layer;
        }
    }
    return nullptr;
}

class ScreenTourScenes : public ::testing::TestWithParam<TableScene> {};

TEST_P(ScreenTourScenes, EverySceneNumberOpensARealScreen) {
    const TableScene& table = GetParam();
    const Scene number = static_cast<Scene>(table.number);
    std::vector<const Opening*> ways;
    for (const Opening& opening : openings()) {
        if (opening.number == number) {
            ways.push_back(&opening);
        }
    }
    ASSERT_FALSE(ways.empty()) << "nothing opens scene " << table.number;
    for (const Opening* way : ways) {
        SCOPED_TRACE(way->what);
        TourRun run({800, 480});
        ASSERT_TRUE(run.ok()) << run.error();
        std::string built, shown;
        run.check({"scene",
                   [&](pictures::Stage& stage) {
                       // Nothing goes out: the screen is judged as it opens, not by its answers.
                       XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                       client.setHeld(true);
                       const eng::RefPtr<eng::Scene> scene = way->open();
                       const XBaseLayer* layer = rootLayer(scene.get());
                       if (layer == nullptr) {
                           built = "no screen";
                       } else if (dynamic_cast<const NotAvailableLayer*>(layer) != nullptr) {
                           built = "the page of a screen not built yet";
                       } else if (way->fromStack && layer->sceneNo() == Scene::Village && number != Scene::Village) {
                           built = "the village, which stands for a number that rebuilds nothing";
                       }
                       eng::Director::instance().replaceScene(scene);
                       stage.run(0.5);
                       const XBaseLayer* running = rootLayer(eng::Director::instance().runningScene());
                       shown = dynamic_cast<const NotAvailableLayer*>(running) != nullptr ? "the page" : "";
                       client.releaseAllRequestQueue();
                       client.setHeld(false);
                   }},
                  false);
        if (std::find(std::begin(kNotBuiltYet), std::end(kNotBuiltYet), way->screen) != std::end(kNotBuiltYet)) {
            EXPECT_NE(built, "") << "scene " << sceneNumber(way->screen) << " is built now: take it off kNotBuiltYet";
            continue;
        }
        EXPECT_EQ(built, "") << "scene " << table.number << " opens " << built;
        EXPECT_EQ(shown, "") << "scene " << table.number << " leads to the page of a screen not built yet";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenTourScenes, ::testing::ValuesIn(tableScenes()),
                         [](const ::testing::TestParamInfo<TableScene>& scene) { return scene.param.name; });

}  // namespace
