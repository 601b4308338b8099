/*
 * Runs the whole screen from one number, index_, which yields the class (index / 2), the sex
 * (index % 2), the portrait, the gauge values and the confirmation text. OK leads through a chain
 * of steps: the nickname check, the class's confirmation, the recommender question where it
 * applies, and then the creation request. The recommender window stands beside that chain; its
 * search leaves a user number that the creation sends along. Both requests mark the screen busy,
 * and their answers meet in onHttpRequestCompleted(), which tells them apart by the request's tag.
 */
#include "startup/CharacterSelectRootLayer.h"

#include <cstdlib>

#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/TextUtil.h"
#include "Common/scenes/CombatArgs.h"
#include "data/state/ResultRecords.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/commands/FriendNetwork.h"
#include "network/http/XBaseHttpClientFile.h"

namespace {

// Tags 1 to 9 belong to the class rows, three to each class, so these two start at 10.
constexpr int kOkTag = 10;
constexpr int kRecommenderTag = 11;
// Counted in characters, not bytes. The input field is created with the larger
// kNicknameMaxCharacters, so these limits are applied when OK is touched.
constexpr int kMinNickname = 2;
constexpr int kMaxNickname = 6;
constexpr int kMinRecommender = 2;

// These values index kClasses, kGauges and classes_, and the creation request sends them as the
// class, so their order must not change. The rows on the screen stand in another order: paladin,
// archer, assassin from the top.
enum Job { kAssassin = 0, kPaladin = 1, kArcher = 2 };

// Per class: its art's word, the tag of its mark (then man and woman), the top of its row and the
// confirmation text.
struct ClassRow {
    // Part of the file names of the class's portraits, buttons, name and description.
    const char* word;
    int markTag;
    float top;
    const char* confirmation;
};
constexpr std::array<ClassRow, 3> kClasses{{
    {"assassin", 7, 302, "characterselectscene_015"},
    {"paladin", 1, 72, "characterselectscene_016"},
    {"archer", 4, 187, "characterselectscene_017"},
}};

// The five gauges of each class, in percent.
constexpr std::array<std::array<float, 5>, 3> kGauges{{
    {70, 50, 10, 25, 80},  // assassin
    {50, 70, 80, 10, 10},  // paladin
    {70, 40, 10, 80, 35},  // archer
}};
// In the column order of kGauges: caption k stands beside the gauge that shows column k.
constexpr std::array<const char*, 5> kGaugeCaptions{"characterselectscene_000", "characterselectscene_001",
                                                    "common_083", "common_155", "characterselectscene_002"};

// The centre of each portrait's bottom edge, by character index.
constexpr std::array<float, CharacterSelectRootLayer::kCharacters> kPortraitX{430, 405, 385, 385, 415, 385};
constexpr float kPortraitBottom = 440;

// Seconds. In a swap the old portrait is gone after 0.15, the new one starts at 0.3 and is full at
// 0.45, when the next selection is accepted.
constexpr double kSwapFade = 0.15;
constexpr double kSwapDelay = 0.3;
constexpr double kSexButtonsFade = 0.25;
constexpr double kGaugeMove = 0.25;

// Index 3, for example, gives class 1 and an odd remainder:
// Game/character_select_paladin_woman.png.
std::string portraitOf(int index) {
    const char* sex = index % 2 == 0 ? "man" : "woman";
    return std::string("Game/character_select_") + kClasses[index / 2].word + "_" + sex + ".png";
}

}  // namespace

// An empty name has its own message; a wrong length and a forbidden character share the other. A
// name of one or of seven characters therefore gives characterselectscene_004. The returned views
// point at literals, so they stay valid after the call.
std::string_view nicknameProblem(std::string_view nickname) {
    if (nickname.empty()) {
        return "characterselectscene_003";
    }
    const int characters = UTF8Strlen(nickname);
    if (characters < kMinNickname || characters > kMaxNickname || !isKoreaChinaJapanEnglishNumber(nickname)) {
        return "characterselectscene_004";
    }
    return {};
}

eng::RefPtr<eng::Scene> CharacterSelectRootLayer::scene() {
    eng::RefPtr<CharacterSelectRootLayer> layer = eng::makeRef<CharacterSelectRootLayer>();
    return layer->initScreen() ? sceneWith(layer) : nullptr;
}

// Asked when the screen is built, to place the recommender's button and label, and again in
// confirmed(), to decide on the question. The template data can switch the offer off as well.
bool CharacterSelectRootLayer::isRecommandInputEnable() {
    return !ex_bIsAlreadyRecommand && !ex_bIsGuest && ex_pTemplateData->isSocialRewardEnable();
}

// Builds all the pieces first and selects a character last, because the selection shows, hides and
// animates what was built here.
bool CharacterSelectRootLayer::initScreen() {
    if (!init(Scene::CharacterSelect)) {
        return false;
    }
    buttons_.setOptions({.dragLimit = 0});
    addSprite("Game/character_backgroud.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    if (eng::Sprite* back =
            addSprite("Game/character_select_desc_back.png", {.at = {564, 76}, .anchor = ui::kTopLeft})) {
        back->setVisible(false);
    }
    addSprite("Game/character_select_shadow.png", {.at = {400, 390}});
    addSprite("Game/character_select_name_window.png", {.at = {276, 32}, .anchor = ui::kTopLeft, .z = 2});
    nicknameInput_ =
        XBaseEditInputLayer::create(this, "Game/character_select_name_back.png", getWindowX(400), getWindowY(64),
                                    text("characterselectscene_014"), 17, kNicknameMaxCharacters);
    if (nicknameInput_) {
        addChild(nicknameInput_, 3);
    }
    for (int i = 0; i < kCharacters; ++i) {
        portraits_[i] =
            addSprite(portraitOf(i), {.at = {kPortraitX[i], kPortraitBottom}, .anchor = ui::kBottom, .z = 1});
        // All portraits start hidden; startCharacterSwapAnimation() shows the one selected.
        if (portraits_[i]) {
            portraits_[i]->setVisible(false);
        }
    }
    initDesc();

    if (ButtonSet::Button* ok =
            buttons_.add("Common/common_button.png", {.at = {588, 371}, .anchor = ui::kTopLeft, .z = 4, .tag = kOkTag},
                         [this](int tag) { okButtonTouched(tag); })) {
        // The caption is a sprite of its own, centred on the button: the box is turned back into
        // design units and half of it is added to the button's top left corner. A button 100 units
        // wide would put the caption at x 638.
        const eng::Rect box = ok->sprite()->boundingBox();
        addSprite(
            "Common/common_ok_button.png",
            {.at = {588 + ui::designLength(box.size.width) / 2, 371 + ui::designLength(box.size.height) / 2}, .z = 5});
    }
    // The second number is the top of the sex panel, 20 below the top of the mark in each row.
    buildClass(kPaladin, {22, 72}, 92);
    buildClass(kArcher, {22, 187}, 207);
    buildClass(kAssassin, {22, 302}, 322);

    if (isRecommandInputEnable()) {
        addSprite("Etc/friend_event_back.png", {.at = {717, 35}, .z = 3});
        recommenderLabel_ = addLabel(
            "", {.at = {645, 62}, .size = 17, .anchor = ui::kRight, .align = eng::TextAlignment::Right, .z = 4});
        if (ButtonSet::Button* button = buttons_.add(
                "Common/common_button.png", {.at = {650, 35}, .anchor = ui::kLeft, .z = 4, .tag = kRecommenderTag},
                [this](int tag) { recommandInputButtonTouched(tag); })) {
            // This button is anchored at the middle of its left edge, so only x needs the half
            // width; y is the button's own 35.
            const eng::Rect box = button->sprite()->boundingBox();
            recommenderButtonLabel_ = addLabel(
                text("common_153"), {.at = {650 + ui::designLength(box.size.width) / 2, 35}, .size = 17, .z = 5});
        }
    }
    addBackKeyCloser([this] { return recommandInput_.closeByBackKey(); });

    // Answers: a transport failure is reported at once, in the server failure's words; the creation's three
    // refusals and every result of the search are the screen's own.
    answers().setPolicy({.resend = false,
                         .clearedFlagFails = true,
                         .emptyQueueAtOnce = false,
                         .transportAsServerFailure = true,
                         .handledResultCodes = {kNicknameTaken, kNicknameRefused, kAlreadyCreated}});

    // lrand48() is never negative, so the remainder is a valid index from 0 to 5. index_ is still
    // -1 here, so this first selection also runs the portrait's fade-in.
    setCharacterState(static_cast<int>(lrand48() % kCharacters));
    return true;
}

// Builds one class's row and keeps its pieces in classes_[job], where setCharacterState() finds
// them. The name and description of all three classes share one place, so only the chosen class's
// may be visible.
void CharacterSelectRootLayer::buildClass(int job, eng::Vec2 mark, float panelTop) {
    ClassPieces& pieces = classes_[job];
    const ClassRow& row = kClasses[job];
    const std::string word = row.word;
    pieces.sexPanel =
        addSprite("Game/character_select_select_gender.png", {.at = {70, panelTop}, .anchor = ui::kTopLeft, .z = 1});
    pieces.mark = buttons_.add("Common/common_" + word + "_mark_button.png",
                               {.at = mark, .anchor = ui::kTopLeft, .z = 3, .tag = row.markTag},
                               [this, job](int) { classMarkTouched(job); });
    const std::array<const char*, 2> sexes{"man", "woman"};
    const std::array<float, 2> sexX{134, 201};
    for (int sex = 0; sex < 2; ++sex) {
        // The woman of the archers, for example, has index 2 * 2 + 1 = 5 and tag 4 + 1 + 1 = 6.
        const int index = job * 2 + sex;
        pieces.sexes[sex] =
            buttons_.add("Common/common_" + word + "_" + sexes[sex] + "_button.png",
                         {.at = {sexX[sex], mark.y + 23}, .anchor = ui::kTopLeft, .z = 3, .tag = row.markTag + 1 + sex},
                         [this, index](int) { setCharacterState(index); });
    }
    pieces.name = addSprite("Game/character_select_man_" + word + "_label.png", {.at = {665, 122}, .z = 2});
    pieces.description = addSprite("Common/common_" + word + "_desc.png", {.at = {380, 450}, .z = 2});
    // The marks and the sex buttons show their pressed look only for the current choice, which the
    // selection sets: a touch neither shows nor hides it.
    for (ButtonSet::Button* button : {pieces.mark, pieces.sexes[0], pieces.sexes[1]}) {
        if (button) {
            button->setOwnerShowsPressed(true);
        }
        if (button && button->pressedSprite()) {
            button->pressedSprite()->setVisible(false);
        }
    }
}

// Builds the five gauge rows, 34 apart: the fourth has its background at 158 + 102 = 260 and its
// bar at 267. The bars start at 0 and get their values from descInforefresh().
void CharacterSelectRootLayer::initDesc() {
    for (int k = 0; k < static_cast<int>(gauges_.size()); ++k) {
        const float step = 34.0f * static_cast<float>(k);
        addSprite("Game/character_select_gauge_background.png",
                  {.at = {567, 158 + step}, .anchor = ui::kTopLeft, .z = 2});
        if (eng::RefPtr<eng::Sprite> bar = eng::Sprite::create("Game/character_select_gauge.png")) {
            eng::RefPtr<eng::ProgressTimer> gauge = eng::ProgressTimer::create(bar);
            // The midpoint on the left edge and a change rate along x alone make the bar grow from
            // left to right.
            gauge->setMidpoint({0, 0.5f});
            gauge->setBarChangeRate({1, 0});
            gauge->setPercentage(0);
            place(gauge, {.at = {575, 165 + step}, .anchor = ui::kTopLeft, .z = 3});
            // Only a plain pointer is kept, so the gauge has to stay on the screen for as long as
            // descInforefresh() may run.
            gauges_[k] = gauge.get();
        }
        addLabel(text(kGaugeCaptions[k]), {.at = {747, 169 + step}, .size = 16, .z = 3});
    }
}

// Moves each bar from where it stands to the class's value: from assassin to paladin the first
// goes from 70 to 50. Both sexes of a class share one row of values.
void CharacterSelectRootLayer::descInforefresh() {
    const std::array<float, 5>& values = kGauges[index_ / 2];
    for (size_t k = 0; k < gauges_.size(); ++k) {
        if (gauges_[k]) {
            // A move still running is stopped first, or two actions would set the same bar.
            gauges_[k]->stopAllActions();
            gauges_[k]->runAction(eng::ProgressTo::create(kGaugeMove, values[k]));
        }
    }
}

// The pressed look is a separate sprite, shown only while its button is visible. Callers must
// therefore set the button's visibility before they call this.
void CharacterSelectRootLayer::showPressed(ButtonSet::Button* button, bool pressed) {
    if (button && button->pressedSprite()) {
        button->pressedSprite()->setVisible(pressed && button->isVisible());
    }
}

// Brings the whole screen to one character. While a portrait swap runs, a call changes nothing.
// Index 3, for example, shows the paladin's panel, name and description, with his mark and the
// woman's button pressed.
void CharacterSelectRootLayer::setCharacterState(int index) {
    if (swapRunning_ || index < 0 || index >= kCharacters) {
        return;
    }
    const int job = index / 2;
    for (int j = 0; j < static_cast<int>(classes_.size()); ++j) {
        ClassPieces& pieces = classes_[j];
        const bool chosen = j == job;
        for (eng::Sprite* sprite : {pieces.sexPanel, pieces.name, pieces.description}) {
            if (sprite) {
                sprite->setVisible(chosen);
            }
        }
        for (int sex = 0; sex < 2; ++sex) {
            if (pieces.sexes[sex]) {
                pieces.sexes[sex]->setVisible(chosen);
                showPressed(pieces.sexes[sex], chosen && index % 2 == sex);
            }
        }
        showPressed(pieces.mark, chosen);
    }
    // index_ still holds the old character here and must be replaced only after the comparison and
    // the swap. Selecting the current character again starts no swap.
    if (index != index_) {
        startCharacterSwapAnimation(index_, index);
    }
    index_ = index;
    descInforefresh();
}

// Fades the old portrait out and the new one in, holding swapRunning_ up until the new one is
// full. from is -1 on the first selection, when there is nothing to fade out.
void CharacterSelectRootLayer::startCharacterSwapAnimation(int from, int to) {
    swapRunning_ = true;
    if (from >= 0 && portraits_[from]) {
        portraits_[from]->stopAllActions();
        portraits_[from]->runAction(
            eng::Sequence::create({eng::FadeOut::create(kSwapFade),
                                   eng::CallFunc::create([sprite = portraits_[from]] { sprite->setVisible(false); })}));
    }
    eng::Sprite* incoming = portraits_[to];
    if (!incoming) {
        // With no portrait there is no sequence to lower the flag at its end; left up, it would
        // block all later selections.
        swapRunning_ = false;
        return;
    }
    incoming->stopAllActions();
    incoming->setVisible(true);
    incoming->setOpacity(0);
    // The last step ends the swap. No other swap can stop this sequence early, since
    // setCharacterState() refuses to start one while the flag is up.
    incoming->runAction(eng::Sequence::create({eng::DelayTime::create(kSwapDelay), eng::FadeIn::create(kSwapFade),
                                               eng::CallFunc::create([this] { swapRunning_ = false; })}));
}

// A touch on the current class's mark is ignored, so it does not turn a chosen woman back into the
// man.
void CharacterSelectRootLayer::classMarkTouched(int job) {
    if (index_ >= 0 && index_ / 2 == job) {
        return;
    }
    // A class opens on its man.
    setCharacterState(job * 2);
    for (ButtonSet::Button* button : classes_[job].sexes) {
        if (!button) {
            continue;
        }
        // The normal and the pressed look are separate sprites, so both are faded in together.
        for (eng::Sprite* sprite : {button->sprite(), button->pressedSprite()}) {
            if (sprite) {
                sprite->setOpacity(0);
                sprite->runAction(eng::FadeIn::create(kSexButtonsFade));
            }
        }
    }
}

void CharacterSelectRootLayer::showMessage(std::string_view key, Messages::Continuation then) {
    messages().show({.text = text(key), .button = text("common_000")}, std::move(then));
}

// Sends nothing itself: a bad nickname ends in its message, a good one in the class's
// confirmation, whose answer goes to confirmed(). A missing input field counts as an empty name.
void CharacterSelectRootLayer::okButtonTouched(int) {
    const std::string nickname = nicknameInput_ ? nicknameInput_->getEditText() : std::string();
    if (const std::string_view problem = nicknameProblem(nickname); !problem.empty()) {
        showMessage(problem);
        return;
    }
    showMessage(kClasses[index_ / 2].confirmation, [this](Messages::Answer answer) { confirmed(answer); });
}

void CharacterSelectRootLayer::confirmed(Messages::Answer answer) {
    if (answer != Messages::Answer::Confirmed) {
        return;
    }
    // A user number below 1 means no recommender has been found, so the player is asked once more
    // before going on without one.
    if (isRecommandInputEnable() && recommenderUserNo_ < 1) {
        messages().show({.text = text("characterselectscene_011"),
                         .button = text("characterselectscene_012"),
                         .button2 = text("characterselectscene_013")},
                        [this](Messages::Answer choice) {
                            if (choice == Messages::Answer::Confirmed) {
                                requestCreateUserDataApi();
                            } else if (choice == Messages::Answer::Second) {
                                // This choice leaves the creation unsent: after the search the
                                // player has to touch OK again, and with a recommender found the
                                // question is then skipped.
                                recommendWindowOpen_ = true;
                                gates_.close(InputGate::Window);
                                recommandInput_.createPopRecommandInput();
                            }
                        });
        return;
    }
    requestCreateUserDataApi();
}

void CharacterSelectRootLayer::setRequestInFlight(bool inFlight) {
    setBusy(inFlight);
}

// Index 5 is sent as class 2 and sex 0. The recommender's number is 0 when none was found.
void CharacterSelectRootLayer::requestCreateUserDataApi() {
    setRequestInFlight(true);
    const std::string nickname = nicknameInput_ ? nicknameInput_->getEditText() : std::string();
    // Index 0, 2 and 4 are the men; the creation counts a man as 1.
    post(kCreateTag, AccountsAndUserDataNetwork().getRequestCreateUserData(
                         nickname, index_ / 2, index_ % 2 == 0 ? 1 : 0, recommenderUserNo_));
}

void CharacterSelectRootLayer::createCharacterSuccess(bool success) {
    if (!success) {
        return;
    }
    xDoorSceneEnterData entry;
    entry.nNextScene = sceneNumber(Scene::Village);
    openScene(scenes::Door{.data = entry}, 0.0f);
}

// The input gate closed here is opened again in popupClosePop(), so the two must stay paired or
// the screen's input stays held.
void CharacterSelectRootLayer::recommandInputButtonTouched(int) {
    recommendWindowOpen_ = true;
    gates_.close(InputGate::Window);
    recommandInput_.createPopRecommandInput();
}

// A name under two characters is not searched for, and it also drops a recommender found earlier.
void CharacterSelectRootLayer::popupButton1Touched(XBasePopupWindow*, const PopupResult& result) {
    const std::string& typed = result.text;
    if (UTF8Strlen(typed) < kMinRecommender) {
        clearRecommender();
        recommandInput_.close();
        showMessage("characterselectscene_009");
        return;
    }
    // The name is copied before the window closes, since typed refers into the window's result. It
    // waits here until the answer shows whether such a player exists.
    searchedName_ = typed;
    recommandInput_.close();
    requestFriendFind(typed);
}

// Closing without a search keeps the recommender found before. The flag and the gate are left to
// popupClosePop().
void CharacterSelectRootLayer::popupCloseButtonTouched(XBasePopupWindow*, const PopupResult&) {
    recommandInput_.close();
}

void CharacterSelectRootLayer::popupClosePop(XBasePopupWindow*, const PopupResult&) {
    recommendWindowOpen_ = false;
    gates_.open(InputGate::Window);
}

// Number 0 makes confirmed() ask its question again. Both labels are null when the recommender was
// not offered at build time.
void CharacterSelectRootLayer::clearRecommender() {
    recommenderName_.clear();
    recommenderUserNo_ = 0;
    if (recommenderLabel_) {
        recommenderLabel_->setString("");
    }
    if (recommenderButtonLabel_) {
        recommenderButtonLabel_->setString(text("common_153"));
    }
}

void CharacterSelectRootLayer::requestFriendFind(const std::string& name) {
    setRequestInFlight(true);
    post(kFriendFindTag, FriendNetwork().getRequestFriendSearch(name));
}

void CharacterSelectRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    if (!response) {
        return;
    }
    const bool search = response->request().tag == kFriendFindTag;
    AnswerPolicy policy = answers().policy();
    // Set anew for each answer, before it is handled: a search takes all result codes itself,
    // while a creation takes only those the policy lists beside success.
    policy.allResultCodes = search;
    answers().setPolicy(std::move(policy));
    const AnswerOutcome outcome = answers().handle(sender, response, [this, search](const HttpResponsePacket& answer) {
        // The busy state ends before the answer is acted on, so a message or the door does not
        // open over a busy screen.
        setRequestInFlight(false);
        const std::int32_t rc = answers().lastResultCode();
        if (search) {
            FriendNetwork().resposeDataPacketProcess(answer.json());
            // Result code 0 is not enough: a user number of 0 counts as nobody found and drops an
            // earlier recommender too.
            if (rc == 0 && ex_pFriendSearch->uno != 0) {
                // The name shown is the one the player typed, kept since the search was sent.
                recommenderName_ = searchedName_;
                recommenderUserNo_ = ex_pFriendSearch->uno;
                if (recommenderLabel_) {
                    recommenderLabel_->setString(recommenderName_);
                }
                if (recommenderButtonLabel_) {
                    recommenderButtonLabel_->setString(text("characterselectscene_010"));
                }
            } else {
                clearRecommender();
                showMessage("characterselectscene_009");
            }
            return;
        }
        switch (rc) {
            case 0:
                createCharacterSuccess(true);
                break;
            case kNicknameTaken:
                showMessage("characterselectscene_005");
                break;
            case kNicknameRefused:
                showMessage("characterselectscene_006");
                break;
            case kAlreadyCreated:
                showMessage("characterselectscene_008");
                break;
            default:
                break;
        }
    });
    // After a failure the handler above may not have run, so the busy state is ended here too. A
    // resent request is still under way and keeps the screen busy; an ignored answer leaves the
    // state as it was.
    if (outcome != AnswerOutcome::Resent && outcome != AnswerOutcome::Ignored) {
        setRequestInFlight(false);
    }
}
