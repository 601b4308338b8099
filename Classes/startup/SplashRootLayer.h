// Two one-screen scenes that an edition may show before the publisher's logo: the maker's logo on white
// (QfLogoRootLayer) and the messenger platform's splash on its yellow (SplashRootLayer). Each shows its
// pictures for a second and then opens the publisher's logo. Leaving empties the drawing caches, so that the
// logos' pictures do not stay in memory.
#pragma once

#include <string_view>
#include <vector>

#include "Common/XBaseLayer.h"
#include "engine/Geometry.h"

class LogoSplashLayer : public XBaseLayer {
  public:
    static constexpr double kShowSeconds = 1.0;
    static constexpr float kFadeSeconds = 0.2f;

    ~LogoSplashLayer() override;

    eng::Size windowSize() const { return windowSize_; }

  protected:
    struct Picture {
        std::string_view path;
        eng::Vec2 at;
    };

    LogoSplashLayer() = default;
    bool initSplash(eng::Color4B fill, const std::vector<Picture>& pictures);

  private:
    void initBasckground(eng::Color4B fill, const std::vector<Picture>& pictures);
    void splashActionEnd();

    eng::Size windowSize_{};
};

class QfLogoRootLayer : public LogoSplashLayer {
  public:
    static eng::RefPtr<eng::Scene> scene();
    QfLogoRootLayer() = default;  // use scene
};

class SplashRootLayer : public LogoSplashLayer {
  public:
    static eng::RefPtr<eng::Scene> scene();
    SplashRootLayer() = default;  // use scene
};
