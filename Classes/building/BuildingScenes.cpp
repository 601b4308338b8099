#include "building/BuildingScenes.h"

#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/SceneTable.h"
#include "building/AchievementLayer.h"
#include "building/ArmyTrainRootLayer.h"
#include "building/GambleRootLayer.h"
#include "building/PubRootLayer.h"
#include "building/ShopRootLayer.h"
#include "building/SixDegreeSummonSoulRootLayer.h"
#include "building/SoulExplanationRootLayer.h"
#include "building/SoulShopRootLayer.h"
#include "building/StadiumRankingScene.h"
#include "building/StadiumRootLayer.h"
#include "building/VIPRubyChargeLayer.h"

namespace building {

void registerScenes() {
    scenes::setBuilder<scenes::RubyCharge>(
        [](const scenes::RubyCharge& args) { return VIPRubyChargeLayer::scene(args); });
    scenes::setBuilder<scenes::Shop>([](const scenes::Shop& args) { return ShopRootLayer::scene(args); });
    scenes::setBuilder<scenes::Achievement>(
        [](const scenes::Achievement& args) { return AchievementLayer::scene(args); });
    scenes::setBuilder<scenes::Pub>([](const scenes::Pub& args) { return PubRootLayer::scene(args); });
    scenes::setBuilder<scenes::SoulExplanation>(
        [](const scenes::SoulExplanation& args) { return SoulExplanationRootLayer::scene(args); });
    scenes::setBuilder<scenes::SoulShop>([](const scenes::SoulShop& args) { return SoulShopRootLayer::scene(args); });
    scenes::setBuilder<scenes::SixDegreeSummonSoul>(
        [](const scenes::SixDegreeSummonSoul& args) { return SixDegreeSummonSoulRootLayer::scene(args); });
    scenes::setBuilder<scenes::Gamble>([](const scenes::Gamble& args) { return GambleRootLayer::scene(args); });
    scenes::setBuilder<scenes::ArmyTrain>(
        [](const scenes::ArmyTrain& args) { return ArmyTrainRootLayer::scene(args); });
    scenes::setBuilder<scenes::Stadium>([](const scenes::Stadium& args) { return StadiumRootLayer::scene(args); });
    scenes::setBuilder<scenes::StadiumRanking>(
        [](const scenes::StadiumRanking& args) { return StadiumRankingScene::scene(args); });
}

}  // namespace building
