/*
 * Fills the layer with cloud sprites and gives each its own endless motion, chosen by the kind at
 * creation. Drifting and zooming clouds are built at once and repeat by RepeatForever, while
 * streaming clouds appear after the delay and restart themselves with new random values. The layer
 * holds the sprites as children, and clouds_ only lists them. A cloud whose picture cannot be
 * loaded is left out, so the list may be shorter than the kind suggests.
 */
#include "Common/popups/XBaseCloudLayer.h"

#include <array>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Ease.h"
#include "engine/render/Sprite.h"

namespace {

constexpr std::string_view kMapCloud = "Dungeon/dungeon_map_cloud.png";
constexpr std::string_view kLoginCloud = "Game/login_cloud.png";
constexpr eng::Vec2 kCloudHome{480, 240};

// The shared random source in the C library's lrand48 range.
int32_t rollBelow(int32_t bound) {
    // A cloud picture taller than two thirds of the design height gives a negative bound; that
    // yields 0 here, as does a bound of 0, which would otherwise divide by zero.
    return bound > 0 ? eng::random().nextInt() % bound : 0;
}

struct StreamStart {
    float x, y;  // offsets added to the rolls b and c
    uint8_t opacity;
    double seconds;
};
// The row is picked by the cloud's tag. In the first row x rolls from 0 to 99 and y from -100 to
// -51; in the fourth, x rolls from 1050 to 1149 and y from 240 to 289.
constexpr std::array<StreamStart, 6> kStreamStarts{{
    {0, -100, 255, 7},
    {0, -150, 255, 7},
    {-250, 240, 150, 3.5},
    {1050, 240, 150, 3.5},
    {900, -100, 255, 7},
    {-100, -150, 255, 7},
}};

}  // namespace

eng::RefPtr<XBaseCloudLayer> XBaseCloudLayer::create(int kind, float delay) {
    eng::RefPtr<XBaseCloudLayer> layer = eng::makeRef<XBaseCloudLayer>();
    layer->init(kind, delay);
    return layer;
}

void XBaseCloudLayer::init(int kind, float delay) {
    kind_ = kind;
    delay_ = delay;
    switch (kind) {
        case kDrifting:
            buildDrifting();
            break;
        case kZooming:
            buildZooming();
            break;
        case kStreaming:
            // Until the delay has passed the layer is empty, and clouds() returns an empty list.
            scheduleOnce(
                "XBaseCloudLayer.stream", [this](float) { buildStreaming(); }, delay);
            break;
        default:
            break;
    }
}

// Two clouds start at x -168 and two further left at -810, so that the second pair trails the
// first. Heights and speeds are rolled for each cloud separately.
void XBaseCloudLayer::buildDrifting() {
    constexpr std::array<float, 4> kStartX{-168, -810, -168, -810};
    for (float x : kStartX) {
        eng::RefPtr<eng::Sprite> cloud = eng::Sprite::create(kMapCloud);
        if (!cloud) {
            continue;
        }
        // The start height leaves room for one and a half clouds below it.
        const auto bound = static_cast<int32_t>(kDesignHeight - 1.5f * cloud->contentSize().height);
        // With a design height of 480 and a cloud 200 high, the bound is 480 - 300 = 180 and the
        // roll gives 0 to 179.
        const eng::Vec2 start{x, static_cast<float>(rollBelow(bound))};
        ui::place(*this, cloud, {.at = start, .anchor = ui::kTopLeft, .scale = 2});
        // One crossing takes 20 to 39 s.
        const double seconds = 20 + rollBelow(20);
        // Read after placing, so that it holds the position in the coordinates that MoveTo
        // expects.
        const eng::Vec2 home = cloud->position();
        // MoveBy is relative, so without the almost instant jump home each round would start where
        // the last one ended and the cloud would leave the screen for good.
        cloud->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::MoveBy::create(seconds, {958, 350 * ex_fScale / ex_fScaleFactor}),
                                   eng::MoveTo::create(0.00001, home)})));
        clouds_.push_back(cloud.get());
    }
}

void XBaseCloudLayer::buildZooming() {
    struct Zoom {
        double wait, seconds;
        eng::Vec2 target;
    };
    // The first cloud starts at once and takes 8 s toward one lower corner; the second waits 1 s
    // and takes 12 s toward the other. The unequal lengths keep the two from moving in step.
    constexpr std::array<Zoom, 2> kZooms{{{0, 8, {800, 480}}, {1, 12, {0, 480}}}};
    for (size_t i = 0; i < kZooms.size(); ++i) {
        eng::RefPtr<eng::Sprite> cloud = eng::Sprite::create(kLoginCloud);
        if (!cloud) {
            continue;
        }
        ui::place(*this, cloud, {.at = kCloudHome, .tag = static_cast<int>(i)});
        cloud->setOpacity(100);
        cloud->setFlipX(i == 1);
        eng::Sprite* sprite = cloud.get();
        const Zoom& zoom = kZooms[i];
        // Each round ends with the cloud at its target, twelve times enlarged and faded out, so
        // all of this has to be put back before the next one.
        const auto reset = [sprite] {
            sprite->setPosition(getWindowPoint(kCloudHome));
            sprite->setAnchorPoint(ui::kCenter);
            sprite->setScale(ex_fScale);
            sprite->setOpacity(100);
        };
        // The captures are copies because the lambda runs after this function has returned: zoom
        // refers to a row of a local array. The plain sprite pointer holds, since the action runs
        // on that very sprite.
        const auto zoomForever = [sprite, reset, zoom] {
            sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
                {eng::CallFunc::create(reset),
                 eng::Spawn::create({eng::ScaleTo::create(zoom.seconds, 12 * ex_fScale),
                                     eng::MoveTo::create(zoom.seconds, getWindowPoint(zoom.target)),
                                     eng::FadeOut::create(zoom.seconds)})})));
        };
        // A loop cannot sit inside a sequence: the wait starts it.
        cloud->runAction(
            eng::Sequence::create({eng::DelayTime::create(zoom.wait), eng::CallFunc::create(zoomForever)}));
        clouds_.push_back(sprite);
    }
}

void XBaseCloudLayer::buildStreaming() {
    for (size_t tag = 0; tag < kStreamStarts.size(); ++tag) {
        eng::RefPtr<eng::Sprite> cloud = eng::Sprite::create(kLoginCloud);
        if (!cloud) {
            continue;
        }
        // The tag is the cloud's row in kStreamStarts, so it must stay below the size of that
        // table. Position, opacity and scale are set again by streamCloud.
        ui::place(*this, cloud, {.at = kCloudHome, .tag = static_cast<int>(tag)});
        cloud->setFlipX(tag % 2 == 0);
        clouds_.push_back(cloud.get());
        streamCloud(*cloud);
    }
}

// Runs one flight and calls itself at its end. A RepeatForever would replay the same numbers,
// whereas this way every flight rolls a new start and a new rest.
void XBaseCloudLayer::streamCloud(eng::Sprite& cloud) {
    const StreamStart& start = kStreamStarts[static_cast<size_t>(cloud.tag())];
    const auto b = static_cast<float>(rollBelow(100));
    const auto c = static_cast<float>(rollBelow(50));
    cloud.setPosition(getWindowPoint({b + start.x, c + start.y}));
    cloud.setOpacity(start.opacity);
    cloud.setScale(2.8f * ex_fScale);
    // The cast cuts the halves off, so the rest is a whole number of seconds from 0 to 4: a roll
    // of 7 gives 3.5 and then 3.
    const double rest = static_cast<int>(rollBelow(10) * 0.5);
    // The cloud shrinks to nothing and fades out while it flies, so it is invisible during the
    // rest. The easing makes it start fast and slow down toward the centre.
    cloud.runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::FadeOut::create(start.seconds), eng::ScaleTo::create(start.seconds, 0),
                             eng::EaseOut(eng::MoveTo::create(start.seconds, getWindowPoint({400, 240})), 2)}),
         eng::DelayTime::create(rest), eng::CallFunc::create([this, &cloud] { streamCloud(cloud); })}));
}
