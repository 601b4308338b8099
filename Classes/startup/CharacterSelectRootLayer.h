// Character creation (scene 4): a new account picks one of three classes and a sex, reads the class's
// five gauges, names the character and may name the player who recommended the game. The screen sends
// the creation and, once the character exists, enters the village through the door.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Common/XBaseLayer.h"
#include "Common/widgets/XBaseEditInputLayer.h"
#include "startup/RecommandInputLayer.h"

namespace eng {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace eng

// What is wrong with a nickname: the key of the message that says so, or empty when it may be sent.
std::string_view nicknameProblem(std::string_view nickname);

class CharacterSelectRootLayer : public XBaseLayer,
                                 public XBasePopupWindowDelegate,
                                 public XBaseEditInputLayerDelegate {
  public:
    static constexpr const char* kCreateTag = "CreateUserData";
    static constexpr const char* kFriendFindTag = "requestFriendFind";
    static constexpr int kCharacters = 6;
    static constexpr int kNicknameMaxCharacters = 30;
    // The refusals of the creation that leave the screen as it was.
    static constexpr std::int32_t kNicknameTaken = 11000004;
    static constexpr std::int32_t kNicknameRefused = 11000005;
    static constexpr std::int32_t kAlreadyCreated = 11000007;

    static eng::RefPtr<eng::Scene> scene();

    CharacterSelectRootLayer() = default;

    // Selects a character: 0 to 5, class = index / 2 (assassin, paladin, archer), sex = index % 2 (man, woman).
    void setCharacterState(int index);
    void okButtonTouched(int tag);
    void recommandInputButtonTouched(int tag);
    // Whether the recommender is offered: not for a guest or an account that has named one already.
    static bool isRecommandInputEnable();

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onAppHttpRequestCompleted(XBaseHttpClientFile*, HttpResponsePacket*) override {}

    // What the tests look at.
    int characterIndex() const { return index_; }
    bool isSwapRunning() const { return swapRunning_; }
    std::int32_t recommenderUserNo() const { return recommenderUserNo_; }
    const std::string& recommenderName() const { return recommenderName_; }
    XBaseEditInputLayer* nicknameInput() const { return nicknameInput_.get(); }
    RecommandInputLayer& recommandInput() { return recommandInput_; }
    eng::Label* recommenderLabel() const { return recommenderLabel_; }
    eng::Label* recommenderButtonLabel() const { return recommenderButtonLabel_; }
    eng::ProgressTimer* gauge(int row) const { return gauges_[row]; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }

  private:
    struct ClassPieces {
        ButtonSet::Button* mark = nullptr;
        std::array<ButtonSet::Button*, 2> sexes{};  // man, woman
        eng::Sprite* sexPanel = nullptr;
        eng::Sprite* name = nullptr;
        eng::Sprite* description = nullptr;
    };

    bool initScreen();
    void buildClass(int job, eng::Vec2 mark, float row);
    void initDesc();
    void descInforefresh();
    void startCharacterSwapAnimation(int from, int to);
    void classMarkTouched(int job);
    void showPressed(ButtonSet::Button* button, bool pressed);

    void confirmed(Messages::Answer answer);
    void requestCreateUserDataApi();
    void createCharacterSuccess(bool success);
    void requestFriendFind(const std::string& name);
    void clearRecommender();
    void showMessage(std::string_view key, Messages::Continuation then = {});

    // The recommender window.
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;
    void popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult& result) override;
    void popupClosePop(XBasePopupWindow* window, const PopupResult& result) override;

    // The nickname field.
    void XBaseEditBoxEditingDidBegin(eng::EditBox*) override {}
    void XBaseEditBoxEditingDidEnd(eng::EditBox*) override {}
    void XBaseEditBoxReturn(eng::EditBox*) override {}

    void setRequestInFlight(bool inFlight);

    int index_ = -1;
    bool swapRunning_ = false;
    bool recommendWindowOpen_ = false;
    std::string recommenderName_;
    std::int32_t recommenderUserNo_ = 0;
    std::string searchedName_;
    std::array<ClassPieces, 3> classes_{};
    std::array<eng::Sprite*, kCharacters> portraits_{};
    std::array<eng::ProgressTimer*, 5> gauges_{};
    eng::RefPtr<XBaseEditInputLayer> nicknameInput_;
    eng::Label* recommenderLabel_ = nullptr;
    eng::Label* recommenderButtonLabel_ = nullptr;
    RecommandInputLayer recommandInput_{*this, this};
};
