// The village's top icons (option, friends, event, gold box, potion, fan page), the mail and lucky-box
// buttons below them, their badges, and the pirate-invasion corner with its count-down. The icons open
// their screens and windows through the village; the fan page runs through the publisher SDK's network
// check and ticket before its web view opens.
#pragma once

#include <cstdint>
#include <string>

#include "Common/widgets/XBaseTimeLabel.h"
#include "engine/animation/AnimationNode.h"

class ButtonSet;
class VillageRootLayer;
class XBaseTutorialUI;

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class VillageTopIcons : public XBaseTimeLabelDelegate, private eng::AnimationListener {
  public:
    enum Tag : int {
        Option = 21,
        Friends = 22,
        Event = 23,
        GoldBox = 24,
        Potion = 25,
        FanPage = 26,
        Mail = 27,
        LuckyBox = 28,
        Pirate = 201,
    };
    // The top row's x places: each shown icon of event and gold box moves the next ones 68 to the left.
    static constexpr float kRowY = 40;
    static constexpr float kIconStep = 68;

    explicit VillageTopIcons(VillageRootLayer& village);
    ~VillageTopIcons() override;
    VillageTopIcons(const VillageTopIcons&) = delete;
    VillageTopIcons& operator=(const VillageTopIcons&) = delete;

    // The icons of the visit (initTopSet): option, friends, event with mail and lucky box, gold box, potion,
    // fan page; then the row's places.
    void build(ButtonSet& buttons);
    // Places and shows event, gold box, potion and fan page; `value` above 0 stands for the player's ofn (a
    // function that is opening).
    void refreshTopButtonSet(int value);
    void addTutorialTargets(XBaseTutorialUI& tutorial) const;
    // Moves the targets after a refresh.
    void moveTutorialTargets(XBaseTutorialUI& tutorial) const;
    // The icon a tutorial's function opening plays on, or null.
    eng::Sprite* openingSprite(int openFunction) const;

    // The pirate corner, built by the quest column when it has room.
    void showPirateCorner(ButtonSet& buttons, bool shown);
    bool isPirateCornerShown() const { return pirateShown_; }
    void refreshPirateTimeCallFunc();
    void refreshPirateTime(float delay);
    void endTimeup(XBaseTimeLabel* label) override;
    // Confirming the wait-time reset offer.
    void payInvasionReset();

    // The fan page's steps after the SDK answers.
    void networkStatusReceived(int status);
    void ticketReceived(const char* ticket);

    eng::Sprite* icon(int tag) const;
    bool isIconShown(int tag) const;
    eng::Sprite* badge(int tag) const;
    eng::Label* badgeLabel(int tag) const;
    XBaseTimeLabel* pirateLabel() const { return pirateLabel_.get(); }
    eng::AnimationNode* pirateAnimation() const { return pirateAnimation_.get(); }

  private:
    void iconTouched(int tag);
    void pirateTouched();
    void placeBadge(int tag, float x);
    void setIcon(int tag, bool shown, float x);
    void playPirate(const char* section);
    void OnAnimSectionEnd(int id, const std::string& section) override;

    VillageRootLayer& village_;
    ButtonSet* buttons_ = nullptr;
    struct Parts;
    std::unique_ptr<Parts> parts_;
    eng::RefPtr<XBaseTimeLabel> pirateLabel_;
    eng::RefPtr<eng::AnimationNode> pirateAnimation_;
    eng::RefPtr<eng::AnimationNode> pirateEffect_;
    eng::RefPtr<eng::Sprite> piratePlate_;
    bool pirateShown_ = false;
};
