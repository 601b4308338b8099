#include "friend/FriendRewardInfoPopup.h"

#include "Common/Builders.h"
#include "Common/RewardLines.h"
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
#include "engine/Layer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace friends {
namespace {

constexpr eng::Color3B kYellow{240, 200, 0};
constexpr eng::Color3B kGreen{80, 180, 50};
constexpr eng::Color3B kBlue{0, 170, 250};
constexpr eng::Vec2 kPictureAt{260, 190};
constexpr float kPictureScale = 0.8f;
constexpr float kTextX = 336;
constexpr float kBigIconCell = 60;
constexpr double kTurnSeconds = 1.5;

const TextDictionary& texts() {
    return *ex_pLanguageDic;
}

// The names of the amount kinds 3 to 9; their cells of the big icon sheet are those of every reward list.
constexpr std::array<const char*, 7> kAmountNames{"common_149", "common_149", "common_057", "common_037",
                                                  "common_024", "common_053", "common_067"};

// Lines wrap inside the window, whose inside ends at x 600.
constexpr float kRightEdge = 600;

eng::Label* addText(eng::Node& page, const std::string& text, eng::Vec2 at, eng::Color3B color = eng::Color3B::kWhite) {
    return ui::addLabel(page, text,
                        {.at = at,
                         .size = 17,
                         .anchor = ui::kTopLeft,
                         .box = {kRightEdge - at.x, 0},
                         .align = eng::TextAlignment::Left,
                         .valign = eng::VerticalTextAlignment::Top,
                         .color = color,
                         .z = 3});
}

}  // namespace

void FriendRewardInfoPopup::createPopFriendRewardInfoPopup(int index, int list) {
    const auto& gifts = list != kInviteList ? ex_pRecommandList->gifts : ex_pFriendInviteList->gifts;
    if (index < 0 || index >= static_cast<int>(gifts.size())) {
        return;
    }
    index_ = index;
    list_ = list;
    XBasePopupWindow* window =
        openWindow(createPopFriendRewardInfoPopupLayer(gifts[static_cast<size_t>(index)]),
                   {.kind = 2, .touchDelay = 0.05f, .title = texts().text("common_136"), .shadow = false});
    if (window != nullptr) {
        window->setLabelButton1(texts().text("common_000"));
    }
}

eng::RefPtr<eng::Node> FriendRewardInfoPopup::createPopFriendRewardInfoPopupLayer(const xFriendGift& gift) {
    eng::RefPtr<eng::Layer> page = eng::Layer::create();
    ui::addSprite(*page, "Hero/dragonstone_popup_slot_back.png", {.at = kPictureAt, .z = 1});
    ui::addSprite(*page, "Common/common_popup_shadow_big.png", {.at = {400, 250}});
    pictures_ = {};
    const auto setPicture = [&](int layer, std::string_view path, const eng::Rect* cell = nullptr) {
        eng::Sprite* sprite =
            cell ? ui::addSprite(*page, path, *cell, {.at = kPictureAt, .z = 2 + layer, .scale = kPictureScale})
                 : ui::addSprite(*page, path, {.at = kPictureAt, .z = 2 + layer, .scale = kPictureScale});
        pictures_[static_cast<size_t>(layer)] = sprite;
        return sprite;
    };
    name_ = addText(*page, "", {kTextX, 150}, kYellow);
    lines_[0] = addText(*page, "", {kTextX, 190});
    lines_[1] = addText(*page, "", {kTextX, 190});
    const TextDictionary& dic = texts();
    const xTemplateData& store = *ex_pTemplateData;

    if (gift.gt == rules::kGiftItem) {
        const ItemTemplate* item = store.find<ItemTemplate>(gift.pn);
        const int32_t category = numbering::itemCategory(gift.pn);
        if (item == nullptr) {
            return page;
        }
        switch (category) {
            case numbering::kEquipment:
                addText(*page, support::formatText(dic.text("FriendRewardInfoPopup_000"), 0), {kTextX, 190});
                addText(*page, equipmentStatLine(*item, dic), {kTextX, 230}, kGreen);
                addText(*page, equipmentJobLine(*item, dic), {kTextX, 290});
                break;
            case numbering::kConsumable:
                lines_[0]->setString(support::formatText(dic.text("common_033"), gift.cnt));
                lines_[1]->setString(support::formatText("%s ", item->usebydescribe));
                lines_[1]->setColor(kBlue);
                lines_[1]->setPosition(ui::placePosition(*page, {kTextX, 210}, false));
                break;
            case numbering::kCraftScroll:
                lines_[0]->setString(support::formatText("%s ", item->makebydescribe));
                lines_[0]->setColor(kBlue);
                break;
            case numbering::kEmblemScroll:
                lines_[0]->setString(emblemScrollLine(*item, dic));
                break;
            case numbering::kStackedFifth:
                lines_[0]->setString(dic.text("FriendRewardInfoPopup_001"));
                break;
            case numbering::kSoul: {
                lines_[0]->setString(support::formatText(dic.text("common_022"), 1, 0,
                                                         soulFirstLevelExperience(store, item->souldegree)));
                lines_[1]->setString(
                    support::formatText("%s+%d", dic.text(attributeNameKey(item->soultype1)), item->soulincrement1));
                lines_[1]->setColor(kGreen);
                lines_[1]->setPosition(ui::placePosition(*page, {kTextX, 210}, false));
                setPicture(0, support::formatText("Item/soul_bg_%d.png", item->souldegree));
                if (eng::Sprite* ring = setPicture(1, support::formatText("Item/soul_rt_%d.png", item->souldegree))) {
                    ring->runAction(eng::RepeatForever::create(eng::RotateBy::create(kTurnSeconds, -360)));
                }
                setPicture(2, support::formatText("Item/soul_%d_0.png", item->soultype1));
                name_->setString(item->name);
                return page;
            }
            default:
                return page;
        }
        setPicture(0, item->imgpath);
        name_->setString(support::formatText("%s", item->name));
        return page;
    }
    if (gift.gt == rules::kGiftHero) {
        const HeroTemplate* hero = store.find<HeroTemplate>(gift.pn);
        if (hero == nullptr) {
            return page;
        }
        setPicture(0, hero->imgpath2);
        name_->setString(support::formatText(dic.text("gamblerewardinfopopup_002"), hero->name, hero->degree));
        const std::array<std::pair<const char*, std::string>, 6> rows{{
            {"common_191", support::formatText("%d", hero->initpower)},
            {"common_059", support::formatText("%d", hero->initmagic)},
            {"common_193", support::formatText("%d", hero->initspecial)},
            {"common_090", support::formatText("%d", hero->inithp)},
            {"common_140", heroJobWord(hero->job, dic)},
            {"common_194", support::formatText("%s", hero->skilldescribe)},
        }};
        for (size_t i = 0; i < rows.size(); ++i) {
            const float y = 190 + 20 * static_cast<float>(i);
            addText(*page, dic.text(rows[i].first), {kTextX, y}, kYellow);
            addText(*page, rows[i].second, {416, y});
        }
        return page;
    }
    if (gift.gt < rules::kGiftEnergy || gift.gt > rules::kGiftHonour) {
        return page;
    }
    const int index = rules::giftAmountIconLetter(gift.gt) - 'a';
    const eng::Rect cell{{static_cast<float>(index) * kBigIconCell, 0}, {kBigIconCell, kBigIconCell}};
    setPicture(0, "Common/common_icon_big.png", &cell);
    name_->setString(dic.text(kAmountNames[static_cast<size_t>(gift.gt - rules::kGiftEnergy)]));
    lines_[0]->setString(
        gift.gt == rules::kGiftGold
            ? getStr10thousandLabel(gift.cnt, support::formatText("+%s", dic.text("common_008")), "+%d")
            : support::formatText("+%d", gift.cnt));
    return page;
}

}  // namespace friends
