// The battle scene (17): replays a battle the server has already fought. It lays out both sides with their
// gauges and effect players, plays the intro, hands the script to its playback and shows what the playback
// asks for, and at the end drops the reward window chosen by the battle kind, then replays the battle or
// returns to the screen it came from.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Common/SessionValues.h"
#include "Common/XBaseLayer.h"
#include "combat/BattleKinds.h"
#include "combat/CombatEnterData.h"
#include "combat/CombatPlayback.h"
#include "combat/CombatantDetailPopup.h"
#include "combat/StadiumCombatRewardPopup.h"
#include "combat/TalkPopup.h"
#include "combat/XBaseActorMove.h"
#include "combat/XBaseEffectShoot.h"
#include "combat/XBaseRewardPopup.h"
#include "data/rules/BattleRules.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"

namespace combat {

// Acts as the playback's stage as well as the layer: the CombatStage overrides turn each of the
// playback's requests into sprites, nodes and sounds. The other bases report back the end of
// something started here, such as an animation section, a shot or a closed reward window. State
// kept per combatant lives in views_, addressed by side and slot; what the whole field shares,
// such as the darkening or the mover, is a member of the layer.
class CombatRootLayer : public XBaseLayer,
                        public CombatStage,
                        public eng::AnimationListener,
                        public XBaseEffectShootDelegate,
                        public XBaseEffectAttackDelegate,
                        public XBaseRewardPopupDelegate,
                        public StadiumCombatRewardPopupDelegate {
  public:
    static constexpr int kSkipTag = 900;
    static constexpr int kBackgroundTag = 200;
    static constexpr int kBottomBackgroundTag = 201;

    static eng::RefPtr<eng::Scene> scene(const CombatEnterData& args);
    // The highest normal stage whose opening dialogue has played since the last login (which puts it back
    // to 0).
    static inline int32_t& S_nFinalEnterNormalDungeonNo = ::S_nFinalEnterNormalDungeonNo;
    ~CombatRootLayer() override;

    // What tests look at.
    CombatPlayback& playback() { return *playback_; }
    const xReward& reward() const { return reward_; }
    // Borrowed, like arenaPopup(): the layer's own reference keeps the window, and the result is
    // null while no such window exists.
    XBaseRewardPopup* rewardWindow() const { return rewardWindow_.get(); }
    StadiumCombatRewardPopup* arenaPopup() const { return arenaPopup_.get(); }
    // Dereferences detail_, as playback() does playback_, so both are only for a layer whose
    // set-up has made them; the getters that return pointers can give null instead.
    CombatantDetailPopup& detail() { return *detail_; }
    eng::Sprite* characterSprite(Fighter fighter, bool breathing) const;
    eng::ProgressTimer* hpBar(Fighter fighter) const;
    eng::Label* nameLabel(Fighter fighter) const;
    ButtonSet::Button* skipButton() const { return skip_; }
    bool isRewardShown() const { return rewardShown_; }
    bool isExitStarted() const { return exitStarted_; }
    rules::SkipPermission skipPermission() const { return skipPermission_; }
    void skipButtonTouched(int tag);
    TalkPopup* talk() const { return talk_.get(); }
    int32_t talkNo() const { return talkNo_; }
    void touchCombatant(Fighter fighter);

    // The playback's stage.
    void after(double seconds, std::function<void()> call) override;
    void showStill(Fighter fighter) override;
    void showBreathing(Fighter fighter) override;
    void playNode(const NodeKey& node, const std::string& section) override;
    void hideNode(const NodeKey& node) override;
    void playCommon(CommonNode node, Fighter at) override;
    void playSound(const std::string& name) override;
    void setDarkening(bool on) override;
    void flashInPlace(Fighter actor) override;
    void moveToTarget(Fighter actor, Fighter target) override;
    void showHit(Fighter target, HitForm form, int32_t amount, float hpPercent, bool actorIsFriend,
                 Ticket ticket) override;
    void showPoison(Fighter target, int32_t amount, float hpPercent, Ticket ticket) override;
    void showHeal(Fighter target, float hpPercent, Ticket ticket) override;
    void showBuff(Fighter target, size_t buff, Ticket ticket) override;
    void showState(Fighter target, size_t icon, bool on) override;
    void moraleChanged(Fighter fighter) override;
    void hideFallen(Fighter fighter) override;
    void enter(Fighter fighter, int32_t position, Ticket ticket) override;
    void clearField() override;
    void battleEnded() override;

    void OnAnimSectionEnd(int id, const std::string& section) override;
    void actionShootEnd(XBaseEffectShoot* shoot) override;
    void attackEffectStart(XBaseActorMove* mover) override;
    void popupRewardClosePop(XBaseRewardPopup* window) override;
    void popupStadiumCombatRewardClosePop(StadiumCombatRewardPopup* popup) override;

    void onTouchEnded(const eng::Touch& touch) override;

  protected:
    // Protected, with makeRef as a friend, so that outside code cannot put a layer on the stack,
    // where reference counting would not control its life.
    CombatRootLayer() = default;
    friend eng::RefPtr<CombatRootLayer> eng::makeRef<CombatRootLayer>();

  private:
    // One combatant's sprites, gauge group and effect players.
    struct View {
        // views_ holds all twelve views from the start, so this flag tells a slot with a combatant
        // from an empty one, whose pointers are still null.
        bool built = false;
        int32_t character = 0;
        // Borrowed, as are the templates in effects: the owner of the string must outlive the
        // view.
        const std::string* skill = nullptr;
        int32_t order = 0;
        eng::RefPtr<eng::Sprite> still, breathing, flash, afterImage, shadow, gauge, job;
        eng::RefPtr<eng::ProgressTimer> bar;
        eng::RefPtr<eng::Label> name;
        eng::RefPtr<eng::LabelAtlas> damage;
        std::array<eng::RefPtr<eng::AnimationNode>, 2> ready;                                // [special]
        // One place for each pair of attack type and opponent slot, 2 x 6 = 12 for attacks and as
        // many for shots, so attack[1][3] is the special attack on the opponent in slot 3.
        std::array<std::array<eng::RefPtr<eng::AnimationNode>, kSideSize>, 2> attack, shot;  // [special][opponent]
        std::array<eng::RefPtr<eng::AnimationNode>, kStateIcons.size()> states;
        // In the order of kBuffSections, as states follows kStateIcons: buffIndex(101) gives 9,
        // the node of "buff_defencedown", and stateIconIndex(0x4) gives 2, that of "state_sleep".
        std::array<eng::RefPtr<eng::AnimationNode>, kBuffSections.size()> buffs;
        // Same index as buffs, so two different buffs on one combatant keep separate tickets; an
        // empty entry means that none is held.
        std::array<std::optional<Ticket>, kBuffSections.size()> buffTickets;
        eng::RefPtr<eng::AnimationNode> entrance;
        std::optional<Ticket> entranceTicket;
        eng::RefPtr<XBaseEffectShoot> shooter;
        std::optional<Ticket> hitTicket;
        std::array<const EffectTemplate*, 2> effects{};  // [special]
    };
    // Where a combatant stands, in window points.
    struct Spots {
        eng::Vec2 corner;  // the character sprite's bottom-left corner
        eng::Vec2 centre, top, feet;
        int order = 0;
    };

    bool initWith(const CombatEnterData& args);
    // Friends are row 0 and enemies row 1. The slot must already be 0 to 5: a script number such
    // as 13 means enemy slot 3 only once kEnemyBase has been taken off.
    View& view(Fighter fighter) { return views_[fighter.isFriend ? 0 : 1][static_cast<size_t>(fighter.slot)]; }
    const View& view(Fighter fighter) const {
        return views_[fighter.isFriend ? 0 : 1][static_cast<size_t>(fighter.slot)];
    }
    // The position is passed apart from the fighter because a slot is not a place on the field. It
    // selects a row of kGrid, 0 to 8 on the field and 9 for the hidden place far below the screen.
    Spots spotsOf(Fighter fighter, int32_t position) const;
    eng::AnimationNode* nodeFor(const NodeKey& node) const;

    void buildBackground();
    void buildCombatant(Fighter fighter);
    void buildGauge(Fighter fighter);
    void buildEffectPlayers(Fighter fighter);
    void placeCombatant(Fighter fighter, int32_t position, bool offset);
    void placeNodesOf(Fighter fighter);
    void buildCommonNodes();
    void buildStartLabel();
    void buildSkipButton();
    void buildReward();
    void decideDialogue();
    void startIntro();
    void gaugesIn();
    void startLabel();
    void endIntro();
    void endOfBattle();
    void revealReward();
    void startExit(bool replay);

    CombatEnterData args_;
    // Borrowed, like script_: neither is freed here, so both must stay alive as long as the layer
    // does.
    const BattleKind* kind_ = nullptr;
    const xCombatData* script_ = nullptr;
    std::unique_ptr<CombatPlayback> playback_;
    bool won_ = false;
    rules::SkipPermission skipPermission_ = rules::SkipPermission::Hidden;
    std::array<std::array<View, kSideSize>, 2> views_;
    eng::RefPtr<eng::Sprite> top_, bottom_;
    eng::RefPtr<eng::AnimationNode> critical_, counter_;
    std::array<eng::RefPtr<eng::AnimationNode>, 2> special_;
    eng::RefPtr<eng::Sprite> darkening_;
    std::array<eng::RefPtr<eng::Sprite>, 5> startLabel_;  // back, left, right, label, white
    // A plain pointer among counted references: it does not keep the button alive, so it is good
    // only while the button set holds it.
    ButtonSet::Button* skip_ = nullptr;
    eng::RefPtr<eng::Sprite> skipTip_;
    eng::RefPtr<eng::Label> skipTipLabel_;
    // There is one mover for the whole field, whereas each view has a shooter of its own.
    eng::RefPtr<XBaseActorMove> mover_;
    eng::RefPtr<CombatantDetailPopup> detail_;
    eng::RefPtr<TalkPopup> talk_;
    int32_t talkNo_ = 0;
    bool talkHandled_ = false;
    bool closingTalk_ = false;
    bool introStarted_ = false;
    xReward reward_;
    eng::RefPtr<XBaseRewardPopup> rewardWindow_;
    eng::RefPtr<StadiumCombatRewardPopup> arenaPopup_;
    bool rewardShown_ = false;
    bool exitStarted_ = false;
    int timers_ = 0;
    int arrivals_ = 0;
};

}  // namespace combat
