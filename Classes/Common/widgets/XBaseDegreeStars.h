// Small shared pieces of the hero and beast screens: a hero's portrait in an item frame with a name plate
// and a number badge; the five stars of half-stars that show a mercenary's honour degree; and the centred
// row of up to five stars of a divine beast's degree. Centres are design points.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Layer.h"
#include "engine/render/Sprite.h"

class XHeroIconLayer : public eng::Layer {
  public:
    // Empty when the hero has no row in the hero table; the badge shows from 1.
    static eng::RefPtr<XHeroIconLayer> create(eng::Vec2 centre, int heroNo, std::string_view name, int badgeNumber);

    XHeroIconLayer(eng::Vec2 centre, int heroNo, std::string_view name, int badgeNumber);

  private:
    void build();

    eng::Vec2 centre_;
    int heroNo_;
    std::string name_;
    int badgeNumber_;
};

class XBaseHonorDegreeStarLayer : public eng::Layer {
  public:
    static eng::RefPtr<XBaseHonorDegreeStarLayer> create(eng::Vec2 centre, int degree);
    void setHonorDegree(int degree);
    void setstarCenterPosition(eng::Vec2 centre);

    // Ten halves, two per star: left half first.
    const std::vector<eng::RefPtr<eng::Sprite>>& halves() const { return halves_; }
    int litHalves() const;

    XBaseHonorDegreeStarLayer(eng::Vec2 centre, int degree) : centre_(centre), degree_(degree) {}

  private:
    void build();

    eng::Vec2 centre_;
    int degree_;
    std::vector<eng::RefPtr<eng::Sprite>> backgrounds_;
    std::vector<eng::RefPtr<eng::Sprite>> halves_;
};

class XBaseStarDegreeLayer : public eng::Layer {
  public:
    static constexpr int kMaxStars = 5;

    // Callers set the degree right after creating the layer.
    static eng::RefPtr<XBaseStarDegreeLayer> create(eng::Vec2 centre);
    // At most five.
    void setStarDegree(int degree);
    void setStarCenterPosition(eng::Vec2 centre);
    void setStartVisible(bool visible);

    int starDegree() const { return degree_; }
    const std::vector<eng::RefPtr<eng::Sprite>>& stars() const { return stars_; }

    explicit XBaseStarDegreeLayer(eng::Vec2 centre) : centre_(centre) {}

  private:
    void layout();

    eng::Vec2 centre_;
    eng::Size starSize_;
    int degree_ = 0;
    std::vector<eng::RefPtr<eng::Sprite>> stars_;
};
