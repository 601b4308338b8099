// The army skills (scene 7): the skills open at the player's level, four to a page, each with its level,
// its bonus now and at the next level and the skill points the next level costs. A level-up is applied at
// once and sent (5006) without waiting; the answer only reports an error.
#pragma once

#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBaseEffectUI.h"
#include "data/rules/ArmySkills.h"

class XBasePagerArrows;
class XBaseScrollLayerClip;
class XBaseTakeIconLabelLayer;
class XBaseTutorialUI;

namespace scenes {
struct ArmySkill;
}

class ArmySkillRootLayer : public XBaseLayer,
                           public XBaseCharacterInfoTouchedDelegate,
                           public XBaseScrollLayerDelegate,
                           public XBaseEffectUIDelegate {
  public:
    static constexpr int kCloseTag = 1;
    static constexpr int kHelpTag = 4;
    static constexpr int kLevelUpTagBase = 100;
    static constexpr int kSkillsPerPage = 4;

    static eng::RefPtr<eng::Scene> scene(const scenes::ArmySkill& args);
    ArmySkillRootLayer();
    ~ArmySkillRootLayer() override;

    // A level-up button (100 + the skill's index in the list).
    void armySkillButtonTouched(int tag);
    void closeButtonTouched(int tag) override;
    // The help holds the pages still while it is open.
    void helpButtonTouched(int tag) override;
    void characterInfoTouched(eng::Node* frame, int tag) override;
    void scrollLayerScrollingStarted(XBaseScrollLayer* sender) override;
    void scrollLayerScrolledToPageNumber(XBaseScrollLayer* sender, unsigned page) override;
    void endUIEffect(XBaseEffectUI* effect) override;
    void onEnterForeground() override;

    const std::vector<rules::ArmySkillInfo>& skills() const { return skills_; }
    int pageCount() const;
    XBaseScrollLayerClip* pager() const { return pager_.get(); }
    XBasePagerArrows* arrows() const { return arrows_.get(); }
    ButtonSet::Button* levelUpButton(size_t index) const;
    eng::Label* spLabel() const { return spLabel_; }
    eng::Label* levelLabel(size_t index) const { return entries_[index].level; }
    eng::Label* costLabel(size_t index) const { return entries_[index].cost; }
    bool isEffectRunning() const { return gates_.isClosed(InputGate::Effect); }

  private:
    struct Entry {
        eng::Sprite* icon = nullptr;
        eng::Label* level = nullptr;
        eng::Label* bonus = nullptr;
        eng::Label* next = nullptr;
        eng::Label* cost = nullptr;
        ButtonSet::Button* button = nullptr;
    };

    bool init();
    eng::RefPtr<eng::Layer> buildPage(int page);
    void refreshEntry(size_t index);
    void refreshButtons();
    void showPointsMessage();

    std::vector<rules::ArmySkillInfo> skills_;
    std::vector<Entry> entries_;
    eng::RefPtr<XBaseScrollLayerClip> pager_;
    eng::RefPtr<XBasePagerArrows> arrows_;
    eng::RefPtr<XBaseCharacterInfo> statusFrame_;
    eng::RefPtr<XBaseEffectUI> effect_;
    eng::RefPtr<XBaseTakeIconLabelLayer> flyer_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    eng::Label* spLabel_ = nullptr;
};
