/*
 * Turns a gift's kind, number, count and level into a RewardLook, and separately draws one picture
 * of such a look. rewardLook branches on the kind: items and heroes are found in the table store
 * and filled in by lookOfItem and lookOfHero, divine gifts go through a local helper, and the
 * remaining kinds are amounts whose icon and name come from amountOf. The look holds its own
 * strings and nothing is kept between calls, so a caller can work it out first and pass its layers
 * to addRewardPicture later.
 */
#include "Common/RewardLook.h"

#include "Common/Builders.h"
#include "Common/RewardLines.h"
#include "Common/TextUtil.h"
#include "data/rules/Deliveries.h"
#include "data/state/Numbering.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "data/text/TextDictionary.h"
#include "engine/Actions.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

// The side of a square icon cell in image pixels; it serves both as the cell's size and as the
// step from one cell to the next.
constexpr float kBigIconCell = 60;
constexpr float kLayeredScale = 0.9f;
constexpr float kPortraitScale = 0.82f;
constexpr double kTurnSeconds = 1.5;

// The cell of the big icon sheet that shows an amount of the kind and the amount's name; cell -1 for a kind
// that is no amount.
struct Amount {
    int cell = -1;
    const char* name = "";
};
Amount amountOf(int32_t kind) {
    switch (kind) {
        case rules::kGiftEnergy:
        case rules::kGiftBonusEnergy:
        case rules::kGiftRuby:
        case rules::kGiftGold:
        case rules::kGiftArmyPoints:
        case rules::kGiftDia:
        case rules::kGiftHonour: {
            // Indexed by the kind's distance from kGiftEnergy, so the kinds listed above must lie
            // 0 to 6 past it and the names must follow their numeric order.
            static constexpr const char* kNames[] = {"common_149", "common_149", "common_057", "common_037",
                                                     "common_024", "common_053", "common_067"};
            // The icon letter becomes a cell number: 'a' is cell 0 and 'c' is cell 2.
            return {rules::giftAmountIconLetter(kind) - 'a', kNames[kind - rules::kGiftEnergy]};
        }
        case rules::kGiftSoulStones:
            return {12, "common_276"};
        default:
            return {};
    }
}

std::string plusCount(int32_t count) {
    return support::formatText("+%d", count);
}

std::string goldCount(int32_t count, const TextDictionary& texts) {
    return getStr10thousandLabel(count, texts.text("common_008"), "%d");
}

void lookOfItem(RewardLook& look, const RewardGift& gift, const ItemTemplate& item, const xTemplateData& store,
                const TextDictionary& texts, const RewardLookStyle& style) {
    auto& layers = look.layers;
    look.name = item.name;
    // A single item carries no count on its icon, so `count` stays empty for 1 or less.
    if (gift.count > 1) {
        look.count = support::formatText(texts.text("common_007"), gift.count);
    }
    const auto description = [&](const std::string& text) {
        // The item's text goes in as an argument and not as the format, so a percent sign in a
        // description is not read as a placeholder.
        return RewardLine{support::formatText(style.descriptionFormat, text), RewardTone::Description};
    };
    const int32_t category = numbering::itemCategory(gift.number);
    // These categories use the item's own image. The test is a range, so it depends on the numeric
    // order of the category constants; dragon stones and souls set their layered pictures in their
    // cases below.
    if (category >= numbering::kEquipment && category <= numbering::kStackedFifth) {
        layers[0] = {item.imgpath};
    }
    switch (category) {
        case numbering::kEquipment:
            look.line1.text = style.equipmentLevel ? support::formatText(texts.text(style.equipmentKey), 0)
                                                   : texts.text(style.equipmentKey);
            look.stats = equipmentStatLine(item, texts);
            look.job = equipmentJobLine(item, texts);
            break;
        case numbering::kConsumable:
            look.line1.text = support::formatText(texts.text("common_033"), gift.count);
            look.line2 = description(item.usebydescribe);
            break;
        case numbering::kCraftScroll:
            look.line1 = description(style.craftScrollMakes ? item.makebydescribe : item.usebydescribe);
            break;
        case numbering::kEmblemScroll:
            look.line1.text = emblemScrollLine(item, texts);
            break;
        case numbering::kStackedFifth:
            look.line1.text = texts.text(style.fifthCategoryKey);
            break;
        case numbering::kDragonStone: {
            // Three levels share one grade of art: levels 1 to 3 give 0, 4 to 6 give 1, and level
            // 7 gives 2.
            const int grade = (gift.level - 1) / 3;
            layers[0] = {support::formatText("Hero/dragon_stone_bg_%d.png", grade), {}, kLayeredScale};
            // Only the middle layer turns, 90 degrees per step of 1.5 s and so a full turn in 6 s,
            // while the background and emblem stand still.
            layers[1] = {support::formatText("Hero/dragon_stone_%d.png", grade), {}, kLayeredScale, 90};
            // The emblem image is chosen by the last three digits of the number: 7012 would give
            // 12.
            layers[2] = {support::formatText("Hero/dragon_stone_emblem_%d.png", gift.number % 1000), {}, kLayeredScale};
            look.line1.text = support::formatText(texts.text("common_115"), gift.level);
            break;
        }
        case numbering::kSoul:
            layers[0] = {support::formatText("Item/soul_bg_%d.png", item.souldegree), {}, kLayeredScale};
            // A full turn every 1.5 s, in the opposite direction to the dragon stone's.
            layers[1] = {support::formatText("Item/soul_rt_%d.png", item.souldegree), {}, kLayeredScale, -360};
            layers[2] = {support::formatText("Item/soul_%d_0.png", item.soultype1), {}, kLayeredScale};
            // A soul given as a reward is described as new: level 1 with 0 experience, followed by
            // what its degree needs at that level, or 0 when the table row is absent.
            look.line1.text =
                support::formatText(texts.text("common_022"), 1, 0, soulFirstLevelExperience(store, item.souldegree));
            look.line2 = {
                support::formatText("%s+%d", texts.text(attributeNameKey(item.soultype1)), item.soulincrement1),
                RewardTone::Stat};
            break;
        default:
            break;
    }
}

void lookOfHero(RewardLook& look, const HeroTemplate& hero, const TextDictionary& texts, const RewardLookStyle& style) {
    look.layers[0] = style.heroPicture == RewardLookStyle::HeroPicture::Portrait
                         ? RewardPicture{hero.imgpath1, {}, kPortraitScale}
                         : RewardPicture{hero.imgpath2};
    look.name = support::formatText(texts.text("gamblerewardinfopopup_002"), hero.name, hero.degree);
    look.heroLabels = {texts.text("common_191"), texts.text("common_059"), texts.text("common_193"),
                       texts.text("common_090"), texts.text("common_140"), texts.text("common_194")};
    // Values pair with the labels above by index, so both lists must keep the same order: power,
    // magic, special, hp, job, skill.
    look.heroValues = {support::formatText("%d", hero.initpower),
                       support::formatText("%d", hero.initmagic),
                       support::formatText("%d", hero.initspecial),
                       support::formatText("%d", hero.inithp),
                       heroJobWord(hero.job, texts),
                       support::formatText("%s", hero.skilldescribe)};
}

}  // namespace

RewardLook rewardLook(const RewardGift& gift, const xTemplateData& store, const TextDictionary& texts,
                      const RewardLookStyle& style) {
    RewardLook look;
    // Shared by the gifts with one whole image and a fixed name. The detail line shows the count
    // even for one (\"+1\"), while the icon's count stays empty until there are at least two.
    const auto plain = [&](std::string path, const char* nameKey) {
        look.layers[0] = {std::move(path)};
        look.name = texts.text(nameKey);
        look.line1.text = plusCount(gift.count);
        look.count = gift.count > 1 ? plusCount(gift.count) : std::string();
    };
    switch (gift.type) {
        case rules::kGiftItem:
            // A number without a row skips the filling and returns the look empty, so callers must
            // expect layers that are not set.
            if (const ItemTemplate* item = store.find<ItemTemplate>(gift.number)) {
                lookOfItem(look, gift, *item, store, texts, style);
            }
            return look;
        case rules::kGiftHero:
            if (const HeroTemplate* hero = store.find<HeroTemplate>(gift.number)) {
                lookOfHero(look, *hero, texts, style);
            }
            return look;
        case rules::kGiftDivineItem:
            plain(support::formatText("Item/divine_%d.png", gift.number), "common_220");
            return look;
        case rules::kGiftDivineBeastPieces:
            plain(support::formatText("Character/da_%d_i.png", gift.number), "common_278");
            return look;
        case rules::kGiftDivineStones:
            plain("Common/common_spritstone.png", "common_277");
            return look;
        default:
            break;
    }
    const Amount amount = amountOf(gift.type);
    // This must come before the cell is used below, since -1 would give a rectangle left of the
    // sheet.
    if (amount.cell < 0) {
        return look;
    }
    // Cell 2 is cut at x = 2 x 60 = 120, and soul stones, cell 12, at x = 720.
    look.layers[0] = {"Common/common_icon_big.png",
                      eng::Rect{{static_cast<float>(amount.cell) * kBigIconCell, 0}, {kBigIconCell, kBigIconCell}}};
    look.name = texts.text(amount.name);
    // Gold is worded by goldCount, and only its detail line has the plus sign; the other amounts
    // have it on the icon as well.
    if (gift.type == rules::kGiftGold) {
        look.line1.text = "+" + goldCount(gift.count, texts);
        look.count = gift.count > 1 ? goldCount(gift.count, texts) : std::string();
    } else {
        look.line1.text = plusCount(gift.count);
        look.count = gift.count > 1 ? plusCount(gift.count) : std::string();
    }
    return look;
}

eng::Sprite* addRewardPicture(eng::Node& parent, const RewardPicture& picture, eng::Vec2 at, float scale, int z) {
    // The two scales multiply: a layer at 0.9 drawn with scale 0.8 ends at 0.72.
    const ui::Place place{.at = at, .z = z, .scale = picture.scale * scale};
    eng::Sprite* sprite = picture.cell ? ui::addSprite(parent, picture.path, *picture.cell, place)
                                       : ui::addSprite(parent, picture.path, place);
    // The null test is needed because a missing picture leaves no sprite to run the turn on.
    if (sprite != nullptr && picture.turnDegrees != 0) {
        sprite->runAction(eng::RepeatForever::create(eng::RotateBy::create(kTurnSeconds, picture.turnDegrees)));
    }
    return sprite;
}
