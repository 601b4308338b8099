// The door (scene 5): between every screen and its battle, and between login and the village. While the
// door's animation plays it sends one request, preloads the next scene's pictures and applies the answer;
// it opens only when both are ready, then gives way to the battle, the village, the guild war or the
// guild hub. Any failure shows a message and restarts the client at the update gate.
//
//     openScene(scenes::Door{.data = entry});  // entry.nNextScene 17 (a battle) or 6 (the village)
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Common/XBaseLayer.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "combat/BattleKinds.h"
#include "engine/animation/AnimationNode.h"

namespace eng {
class Sprite;
}

class DoorRootLayer : public XBaseLayer, public eng::AnimationListener, public XBaseTutorialUIDelegate {
  public:
    static constexpr int kLights = 9;
    static constexpr const char* kUserReadTag = "RequestUserRead";

    // The door for the record; the door keeps its own copy, names included.
    static eng::RefPtr<eng::Scene> scene(const xDoorSceneEnterData& entry);

    DoorRootLayer() = default;

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    // Answers of actions applied elsewhere: failures only, and like the door's own, one message at most.
    void onAppHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void OnAnimSectionEnd(int id, const std::string& section) override;
    void funtionOpenCloseAnimation() override {}

    // The state the door waits on, for the tests.
    combat::DoorLook look() const { return look_; }
    bool isAnswerReady() const { return answerReady_; }
    bool areImagesReady() const { return imagesReady_; }
    int imagesTotal() const { return imagesTotal_; }
    int imagesLoaded() const { return imagesLoaded_; }
    int lightsDone() const { return lightsDone_; }
    const xDoorSceneEnterData& entry() const { return entry_; }
    const combat::DoorResult& result() const { return result_; }
    const std::string& enemyName() const { return result_.strEnemyName; }

  private:
    bool initLoadData(const xDoorSceneEnterData& entry);
    // Starts the preloads and sends the request of the next scene.
    void setNextScene(int nextScene);

    void buildNormalDoor();
    void buildCaveDoor();
    void buildVersus(bool levelAndName);
    void buildHeavenDoor();

    void preload(std::string_view path);
    void applyUserRead(const HttpResponsePacket& answer);
    bool ready() const { return answerReady_ && imagesReady_; }

    // The doors' waiting loops.
    void showNextLight();
    void lightFaded();
    void checkNormalDoor();
    void openNormalDoor();
    void caveCentreFadedOut();
    void spinnerTurned();
    void spinOnce();
    void leave();

    xDoorSceneEnterData entry_;
    const combat::BattleKind* kind_ = nullptr;
    combat::DoorLook look_ = combat::DoorLook::Normal;
    combat::DoorResult result_;
    bool answerReady_ = false;
    bool imagesReady_ = false;
    int imagesTotal_ = 0;
    int imagesLoaded_ = 0;
    int lightsStarted_ = 0;
    int lightsDone_ = 0;
    bool left_ = false;

    eng::Sprite* leftLeaf_ = nullptr;
    eng::Sprite* rightLeaf_ = nullptr;
    eng::Sprite* centre_ = nullptr;  // the cave's centre light
    std::array<eng::Sprite*, kLights> lights_{};
    eng::Sprite* spinner_ = nullptr;
    eng::RefPtr<eng::AnimationNode> heavenDoor_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
    AnswerLadder appliedAnswers_{*this, {.rs2IsSuccess = true, .meeting = AnswerPolicy::Meeting::Once, .z = 100}};
};
