/*
 * Registers one builder for each kind of building screen, so that a screen can be opened from its
 * arguments without the opener including the layer's class. Each builder hands its arguments to
 * the static scene function of one layer. No scene is made here, so registerScenes has to run
 * before the first of these screens is asked for.
 */
#include "building/BuildingScenes.h"

#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/SceneTable.h"
#include "building/achievement/AchievementLayer.h"
#include "building/arena/StadiumRankingScene.h"
#include "building/arena/StadiumRootLayer.h"
#include "building/armytrain/ArmyTrainRootLayer.h"
#include "building/gamble/GambleRootLayer.h"
#include "building/pub/PubRootLayer.h"
#include "building/rubyshop/VIPRubyChargeLayer.h"
#include "building/shop/ShopRootLayer.h"
#include "building/soulshop/SixDegreeSummonSoulRootLayer.h"
#include "building/soulshop/SoulExplanationRootLayer.h"
#include "building/soulshop/SoulShopRootLayer.h"

namespace building {

void registerScenes() {
    // The argument type in the angle brackets selects the entry, and the lambda must take that
    // same type. The lambdas capture nothing, so they depend on no object that could be gone when
    // a screen is opened.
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
    // The stadium and its ranking have separate argument types, so each can be opened directly.
    scenes::setBuilder<scenes::Stadium>([](const scenes::Stadium& args) { return StadiumRootLayer::scene(args); });
    scenes::setBuilder<scenes::StadiumRanking>(
        [](const scenes::StadiumRanking& args) { return StadiumRankingScene::scene(args); });
}

}  // namespace building
