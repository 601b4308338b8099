/*
 * Fills three small layers with sprites whose positions follow from a centre and a number. The
 * hero icon is drawn once by its create(). The honour stars throw away all their sprites and build
 * them again on each change of degree or centre, because the degree also picks the image. The
 * beast's star row does the opposite: create() makes its sprites once, stacked on the centre, and
 * layout() later only moves, shows and hides them.
 */
#include "Common/widgets/XBaseDegreeStars.h"

#include <algorithm>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace {

constexpr int kHonorStars = 5;
constexpr int kHalvesPerColour = 10;
// From this degree every half is lit.
constexpr int kFullHonor = 40;

// The upper bound of each band is inclusive, to agree with litHalves(), where a multiple of ten is
// a full set. Degree 20 is ten green halves, and degree 21 starts the purple band with one.
const char* honorColour(int degree) {
    if (degree <= 10) {
        return "Building/pub_hornordegree_blue.png";
    }
    if (degree <= 20) {
        return "Building/pub_hornordegree_green.png";
    }
    if (degree <= 30) {
        return "Building/pub_hornordegree_purple.png";
    }
    return "Building/pub_hornordegree_yellow.png";
}

}  // namespace

eng::RefPtr<XHeroIconLayer> XHeroIconLayer::create(eng::Vec2 centre, int heroNo, std::string_view name,
                                                   int badgeNumber) {
    auto layer = eng::makeRef<XHeroIconLayer>(centre, heroNo, name, badgeNumber);
    layer->build();
    return layer;
}

XHeroIconLayer::XHeroIconLayer(eng::Vec2 centre, int heroNo, std::string_view name, int badgeNumber)
    : centre_(centre), heroNo_(heroNo), name_(name), badgeNumber_(badgeNumber) {}

void XHeroIconLayer::build() {
    const HeroTemplate* hero = ex_pTemplateData->getHeroTemplate(heroNo_);
    if (!hero) {
        return;
    }
    const eng::Vec2 c = centre_;
    ui::addSprite(*this, "Common/item_bg.png", {.at = c});
    ui::addSprite(*this, hero->imgpath2, {.at = c});
    ui::addSprite(*this, "Common/popup_input_window.png", {.at = {c.x, c.y + 46}});
    ui::addLabel(*this, name_, {.at = {c.x, c.y + 46}, .size = 17});
    if (badgeNumber_ >= 1) {
        ui::addSprite(*this, "Hero/inventory_hero_dipose.png", {.at = {c.x - 36, c.y - 36}});
        ui::addLabel(*this, support::formatText("%d", badgeNumber_), {.at = {c.x - 36, c.y - 36}, .size = 13});
    }
}

eng::RefPtr<XBaseHonorDegreeStarLayer> XBaseHonorDegreeStarLayer::create(eng::Vec2 centre, int degree) {
    auto layer = eng::makeRef<XBaseHonorDegreeStarLayer>(centre, degree);
    layer->build();
    return layer;
}

void XBaseHonorDegreeStarLayer::setHonorDegree(int degree) {
    degree_ = degree;
    build();
}

void XBaseHonorDegreeStarLayer::setstarCenterPosition(eng::Vec2 centre) {
    centre_ = centre;
    build();
}

int XBaseHonorDegreeStarLayer::litHalves() const {
    if (degree_ >= kFullHonor || degree_ % kHalvesPerColour == 0) {
        return kHalvesPerColour;
    }
    return degree_ % kHalvesPerColour;
}

void XBaseHonorDegreeStarLayer::build() {
    // The sprites must leave the layer before the lists are cleared. Clearing alone would drop
    // only these references, and the old stars would stay drawn under the new ones.
    for (auto* list : {&backgrounds_, &halves_}) {
        for (const auto& sprite : *list) {
            sprite->removeFromParent();
        }
        list->clear();
    }
    // Loaded only to learn the width that spaces the stars. When the image is missing the layer
    // stays empty, as the old sprites are already gone.
    eng::RefPtr<eng::Sprite> probe = eng::Sprite::create("Building/pub_hornordegree_bg.png");
    if (!probe) {
        return;
    }
    const int w = static_cast<int>(probe->contentSize().width);
    const char* colour = honorColour(degree_);
    const int lit = litHalves();
    for (int star = 0; star < kHonorStars; ++star) {
        // Subtracting 2 puts the third of the five stars on the centre. With a width of 30 and a
        // centre of 100 the stars stand at 40, 70, 100, 130 and 160.
        const eng::Vec2 at{static_cast<float>(static_cast<int>(centre_.x + static_cast<float>((star - 2) * w))),
                           centre_.y};
        if (eng::Sprite* back = ui::addSprite(*this, "Building/pub_hornordegree_bg.png", {.at = at})) {
            backgrounds_.emplace_back(back);
        }
        for (int side = 0; side < 2; ++side) {
            // Both halves use the same image and meet at the star's centre, the first by its right
            // edge, the second by its left edge and mirrored.
            eng::Sprite* half = ui::addSprite(*this, colour, {.at = at, .anchor = side == 0 ? ui::kRight : ui::kLeft});
            if (!half) {
                continue;
            }
            half->setFlipX(side == 1);
            // The list's size is the index of the half about to be added, so this test has to come
            // before the emplace_back. Degree 23 lights three halves: the whole first star and the
            // left half of the second.
            half->setVisible(static_cast<int>(halves_.size()) < lit);
            halves_.emplace_back(half);
        }
    }
}

eng::RefPtr<XBaseStarDegreeLayer> XBaseStarDegreeLayer::create(eng::Vec2 centre) {
    auto layer = eng::makeRef<XBaseStarDegreeLayer>(centre);
    for (int i = 0; i < kMaxStars; ++i) {
        eng::Sprite* star = ui::addSprite(*layer, "Heaven/divine_animal_star.png", {.at = centre});
        if (!star) {
            // A failed load leaves a shorter list, which is why layout() also checks the index
            // against the list's size.
            break;
        }
        layer->starSize_ = star->contentSize();
        layer->stars_.emplace_back(star);
    }
    return layer;
}

void XBaseStarDegreeLayer::setStarDegree(int degree) {
    degree_ = std::clamp(degree, 0, kMaxStars);
    layout();
}

void XBaseStarDegreeLayer::setStarCenterPosition(eng::Vec2 centre) {
    centre_ = centre;
    layout();
}

void XBaseStarDegreeLayer::setStartVisible(bool visible) {
    for (const auto& star : stars_) {
        star->setVisible(visible);
    }
}

void XBaseStarDegreeLayer::layout() {
    for (const auto& star : stars_) {
        star->setVisible(false);
    }
    // Centres the row on the middle of its shown stars. With a width of 30, a centre of 200 and
    // degree 4 the first star is at 200 - 30 * 3 * 0.5 = 155 and the last at 245.
    const int first = static_cast<int>(centre_.x - starSize_.width * static_cast<float>(degree_ - 1) * 0.5f);
    const int step = static_cast<int>(starSize_.width);
    for (int i = 0; i < degree_ && i < static_cast<int>(stars_.size()); ++i) {
        stars_[i]->setPosition(
            getWindowPoint({static_cast<float>(first + i * step), static_cast<float>(static_cast<int>(centre_.y))}));
        stars_[i]->setVisible(true);
    }
}
