#include "building/gamble/GambleRewardLook.h"

#include "building/shop/ShopDetail.h"

#include "Common/RewardLines.h"

#include "Common/Builders.h"
#include "Common/TextUtil.h"
#include "data/rules/Deliveries.h"
#include "data/state/Numbering.h"
#include "data/state/ResultRecords.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

constexpr float kBigIconCell = 60;
constexpr float kLayeredScale = 0.9f;
constexpr float kHeroScale = 0.82f;
constexpr double kTurnSeconds = 1.5;

// The cell of the big icon sheet that shows an amount of the kind; -1 for none.
int amountCell(int32_t kind) {
    switch (kind) {
        case rules::kGiftEnergy:
        case rules::kGiftBonusEnergy:
            return 2;
        case rules::kGiftRuby:
            return 5;
        case rules::kGiftGold:
            return 7;
        case rules::kGiftArmyPoints:
            return 9;
        case rules::kGiftDia:
            return 6;
        case rules::kGiftHonour:
            return 4;
        case rules::kGiftSoulStones:
            return 12;
        default:
            return -1;
    }
}

std::string plusCount(int32_t count) {
    return count > 1 ? support::formatText("+%d", count) : std::string();
}

}  // namespace

GambleBoxLook gambleBoxLook(const xGambleRewardData& reward, const xTemplateData& store, const TextDictionary& texts) {
    GambleBoxLook look;
    auto& layers = look.layers;
    switch (reward.gt) {
        case rules::kGiftItem: {
            const ItemTemplate* item = store.find<ItemTemplate>(reward.pn);
            if (item == nullptr) {
                return look;
            }
            const int32_t category = numbering::itemCategory(reward.pn);
            if (category == numbering::kDragonStone) {
                const int grade = (reward.etc1 - 1) / 3;
                layers[0] = {support::formatText("Hero/dragon_stone_bg_%d.png", grade), {}, kLayeredScale};
                layers[1] = {support::formatText("Hero/dragon_stone_%d.png", grade), {}, kLayeredScale, 90};
                layers[2] = {
                    support::formatText("Hero/dragon_stone_emblem_%d.png", reward.pn % 1000), {}, kLayeredScale};
            } else if (category == numbering::kSoul) {
                layers[0] = {support::formatText("Item/soul_bg_%d.png", item->souldegree), {}, kLayeredScale};
                layers[1] = {support::formatText("Item/soul_rt_%d.png", item->souldegree), {}, kLayeredScale, -360};
                layers[2] = {support::formatText("Item/soul_%d_0.png", item->soultype1), {}, kLayeredScale};
            } else if (category >= 1 && category <= 5) {
                layers[0] = {item->imgpath};
            }
            if (reward.cnt > 1) {
                look.count = support::formatText(texts.text("common_007"), reward.cnt);
            }
            return look;
        }
        case rules::kGiftHero:
            if (const HeroTemplate* hero = store.find<HeroTemplate>(reward.pn)) {
                layers[0] = {hero->imgpath1, {}, kHeroScale};
            }
            return look;
        case rules::kGiftDivineItem:
            layers[0] = {support::formatText("Item/divine_%d.png", reward.pn)};
            look.count = plusCount(reward.cnt);
            return look;
        case rules::kGiftDivineBeastPieces:
            layers[0] = {support::formatText("Character/da_%d_i.png", reward.pn)};
            look.count = plusCount(reward.cnt);
            return look;
        case rules::kGiftDivineStones:
            layers[0] = {"Common/common_spritstone.png"};
            look.count = plusCount(reward.cnt);
            return look;
        default:
            break;
    }
    const int cell = amountCell(reward.gt);
    if (cell < 0) {
        return look;
    }
    layers[0] = {"Common/common_icon_big.png",
                 eng::Rect{{static_cast<float>(cell) * kBigIconCell, 0}, {kBigIconCell, kBigIconCell}}};
    if (reward.gt == rules::kGiftGold) {
        if (reward.cnt > 1) {
            look.count = getStr10thousandLabel(reward.cnt, texts.text("common_008"), "%d");
        }
    } else {
        look.count = plusCount(reward.cnt);
    }
    return look;
}

eng::RefPtr<eng::Node> addGamblePicture(eng::Node& parent, const GambleBoxPicture& picture, eng::Vec2 at, float scale,
                                        int z) {
    eng::RefPtr<eng::Sprite> sprite =
        picture.cell ? eng::Sprite::create(picture.path, *picture.cell) : eng::Sprite::create(picture.path);
    if (!sprite) {
        return nullptr;
    }
    ui::place(parent, sprite, {.at = at, .z = z, .scale = picture.scale * scale});
    if (picture.turnDegrees != 0) {
        sprite->runAction(eng::RepeatForever::create(eng::RotateBy::create(kTurnSeconds, picture.turnDegrees)));
    }
    return sprite;
}

namespace {

GambleRewardDetail itemDetail(const xGambleRewardData& reward, const ItemTemplate& item, const xTemplateData& store,
                              const TextDictionary& texts) {
    GambleRewardDetail detail;
    detail.name = item.name;
    switch (numbering::itemCategory(reward.pn)) {
        case numbering::kEquipment: {
            detail.line1 = texts.text("gamblerewardinfopopup_000");
            detail.stats = equipmentStatLine(item, texts);
            detail.job = equipmentJobLine(item, texts);
            break;
        }
        case numbering::kConsumable:
            detail.line1 = support::formatText(texts.text("common_033"), reward.cnt);
            detail.line2 = item.usebydescribe;
            break;
        case numbering::kCraftScroll:
            detail.line1 = item.usebydescribe;
            break;
        case numbering::kEmblemScroll:
            detail.line1 = emblemScrollLine(item, texts);
            break;
        case numbering::kStackedFifth:
            detail.line1 = texts.text("gamblerewardinfopopup_001");
            break;
        case numbering::kDragonStone:
            detail.line1 = support::formatText(texts.text("common_115"), reward.etc1);
            break;
        case numbering::kSoul:
            detail.line1 =
                support::formatText(texts.text("common_022"), 1, 0, soulFirstLevelExperience(store, item.souldegree));
            detail.line2 =
                support::formatText("%s+%d", texts.text(attributeNameKey(item.soultype1)), item.soulincrement1);
            break;
        default:
            break;
    }
    return detail;
}

}  // namespace

GambleRewardDetail gambleRewardDetail(const xGambleRewardData& reward, const xTemplateData& store,
                                      const TextDictionary& texts) {
    GambleRewardDetail detail;
    const auto amount = [&](const char* nameKey) {
        detail.name = texts.text(nameKey);
        detail.line1 = support::formatText("+%d", reward.cnt);
    };
    switch (reward.gt) {
        case rules::kGiftItem:
            if (const ItemTemplate* item = store.find<ItemTemplate>(reward.pn)) {
                return itemDetail(reward, *item, store, texts);
            }
            break;
        case rules::kGiftHero:
            if (const HeroTemplate* hero = store.find<HeroTemplate>(reward.pn)) {
                detail.name = support::formatText(texts.text("gamblerewardinfopopup_002"), hero->name, hero->degree);
                detail.heroLabels = {texts.text("common_191"), texts.text("common_059"), texts.text("common_193"),
                                     texts.text("common_090"), texts.text("common_140"), texts.text("common_194")};
                const std::string classWord = heroJobWord(hero->job, texts);
                detail.heroValues = {std::to_string(hero->initpower),
                                     std::to_string(hero->initmagic),
                                     std::to_string(hero->initspecial),
                                     std::to_string(hero->inithp),
                                     classWord,
                                     hero->skilldescribe};
            }
            break;
        case rules::kGiftEnergy:
        case rules::kGiftBonusEnergy:
            amount("common_149");
            break;
        case rules::kGiftRuby:
            amount("common_057");
            break;
        case rules::kGiftGold:
            detail.name = texts.text("common_037");
            detail.line1 =
                support::formatText("+%s", getStr10thousandLabel(reward.cnt, texts.text("common_008"), "%d"));
            break;
        case rules::kGiftArmyPoints:
            amount("common_024");
            break;
        case rules::kGiftDia:
            amount("common_053");
            break;
        case rules::kGiftHonour:
            amount("common_067");
            break;
        case rules::kGiftDivineItem:
            amount("common_220");
            break;
        case rules::kGiftDivineBeastPieces:
            amount("common_278");
            break;
        case rules::kGiftDivineStones:
            amount("common_277");
            break;
        case rules::kGiftSoulStones:
            amount("common_276");
            break;
        default:
            break;
    }
    return detail;
}
