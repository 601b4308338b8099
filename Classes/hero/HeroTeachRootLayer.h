// Hero teaching (scene 50): a hired hero that has not taught yet (the teacher) passes a share of its level,
// emblems and awakening to another hired hero (the student), picked in HeroSelectPopup, for gold or, at a
// VIP degree that allows it, for ruby. The screen shows both heroes, the projected gains and the teaching
// itself; the rule is data/rules/HeroTeaching.h. The hub opens it and it goes back to the hub.
#pragma once

#include <array>

#include "Common/XBaseLayer.h"
#include "Common/scenes/HeroArgs.h"
#include "data/rules/HeroTeaching.h"
#include "engine/animation/AnimationNode.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class HeroSelectPopup;
struct xOwnHero;

class HeroTeachRootLayer : public XBaseLayer, private eng::AnimationListener {
  public:
    static constexpr int kHelpTag = 1;
    static constexpr int kCloseTag = 2;
    static constexpr int kSeniorTag = 100;
    static constexpr int kTeachTag = 200;
    static constexpr int kChooseTag = 300;
    static constexpr int kDetailTag = 400;
    static constexpr int kChangeTag = 500;
    static constexpr int kEndTag = 700;
    static constexpr const char* kTeachRequestTag = "HeroTeach";

    static eng::RefPtr<eng::Scene> scene(const scenes::HeroTeach& args);
    HeroTeachRootLayer() = default;

    void seniorToggleTouched(int tag);
    void teachButtonTouched(int tag);
    void chooseStudentTouched(int tag);
    void detailButtonTouched(int tag);
    void endButtonTouched(int tag);

    // What the tests look at.
    int studentNo() const { return student_; }
    bool isSenior() const { return senior_; }
    bool isTeaching() const { return teaching_; }
    HeroSelectPopup* picker() const { return picker_.get(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Label* studentGain(int row) const { return gains_[static_cast<size_t>(row)]; }
    eng::Label* projected(int row) const { return infoProjected_[static_cast<size_t>(row)]; }
    eng::Node* infoWindow() const { return info_; }

  protected:
    void closeButtonTouched(int tag) override;

  private:
    bool initScreen(const scenes::HeroTeach& args);
    void buildTeacher(const xOwnHero& teacher);
    void buildStudentPart();
    void studentChosen(int heroNo);
    void rightTextReset();
    void showSenior();
    void teachConfirmed();
    void teachEnd();
    void showInfo(bool shown);
    void showButton(int tag, bool shown);
    rules::TeachKind kind() const { return senior_ ? rules::TeachKind::Senior : rules::TeachKind::Normal; }
    xOwnHero* teacher() const;
    xOwnHero* student() const;
    void OnAnimSectionEnd(int id, const std::string& section) override;

    int teacher_ = 0;
    int student_ = 0;
    bool senior_ = false;
    bool teaching_ = false;
    bool infoShown_ = false;
    eng::RefPtr<HeroSelectPopup> picker_;
    std::array<eng::Label*, 2> prompts_{};
    eng::Label* chooseLabel_ = nullptr;
    eng::Label* changeLabel_ = nullptr;
    eng::Label* studentTitle_ = nullptr;
    std::array<eng::Label*, 5> values_{};  // level, special, power, magic, hp
    std::array<eng::Label*, 5> gains_{};
    eng::Sprite* studentPicture_ = nullptr;
    eng::Node* info_ = nullptr;
    std::array<eng::Label*, 7> infoCurrent_{};  // pel, sel, mel, hel, arp, ars, arm
    std::array<eng::Label*, 7> infoProjected_{};
    eng::RefPtr<eng::AnimationNode> animation_;
    eng::Label* endText_ = nullptr;
    eng::Label* endLabel_ = nullptr;
};
