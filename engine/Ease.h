// Eases reshape the time of the action they wrap: rate (a power), sine, exponential, back (overshoots)
// and elastic (springs), each as in, out and in-out.
#pragma once

#include "engine/Action.h"

namespace eng {

enum class EaseCurve : uint8_t {
    RateIn,
    RateOut,
    RateInOut,
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
};

// The eased fraction of t (0 to 1). `parameter` is the rate of the rate curves and the period of the
// elastic ones; the others ignore it.
float ease(EaseCurve curve, float t, float parameter);

class Ease : public Action {
  public:
    static RefPtr<Ease> create(EaseCurve curve, RefPtr<Action> action, float parameter);
    RefPtr<Action> clone() const override;
    // The reversed action under the mirrored curve: in becomes out and out in, in-out stays.
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    EaseCurve curve() const { return curve_; }
    Action* inner() const { return inner_.get(); }

  private:
    Ease(EaseCurve curve, RefPtr<Action> action, float parameter);
    EaseCurve curve_;
    RefPtr<Action> inner_;
    float parameter_;
};

inline constexpr float kElasticPeriod = 0.3f;

inline RefPtr<Ease> EaseIn(RefPtr<Action> a, float rate) {
    return Ease::create(EaseCurve::RateIn, std::move(a), rate);
}
inline RefPtr<Ease> EaseOut(RefPtr<Action> a, float rate) {
    return Ease::create(EaseCurve::RateOut, std::move(a), rate);
}
inline RefPtr<Ease> EaseInOut(RefPtr<Action> a, float rate) {
    return Ease::create(EaseCurve::RateInOut, std::move(a), rate);
}
inline RefPtr<Ease> EaseSineIn(RefPtr<Action> a) {
    return Ease::create(EaseCurve::SineIn, std::move(a), 0);
}
inline RefPtr<Ease> EaseSineOut(RefPtr<Action> a) {
    return Ease::create(EaseCurve::SineOut, std::move(a), 0);
}
inline RefPtr<Ease> EaseSineInOut(RefPtr<Action> a) {
    return Ease::create(EaseCurve::SineInOut, std::move(a), 0);
}
inline RefPtr<Ease> EaseExponentialIn(RefPtr<Action> a) {
    return Ease::create(EaseCurve::ExponentialIn, std::move(a), 0);
}
inline RefPtr<Ease> EaseExponentialOut(RefPtr<Action> a) {
    return Ease::create(EaseCurve::ExponentialOut, std::move(a), 0);
}
inline RefPtr<Ease> EaseExponentialInOut(RefPtr<Action> a) {
    return Ease::create(EaseCurve::ExponentialInOut, std::move(a), 0);
}
inline RefPtr<Ease> EaseBackIn(RefPtr<Action> a) {
    return Ease::create(EaseCurve::BackIn, std::move(a), 0);
}
inline RefPtr<Ease> EaseBackOut(RefPtr<Action> a) {
    return Ease::create(EaseCurve::BackOut, std::move(a), 0);
}
inline RefPtr<Ease> EaseBackInOut(RefPtr<Action> a) {
    return Ease::create(EaseCurve::BackInOut, std::move(a), 0);
}
inline RefPtr<Ease> EaseElasticIn(RefPtr<Action> a, float period = kElasticPeriod) {
    return Ease::create(EaseCurve::ElasticIn, std::move(a), period);
}
inline RefPtr<Ease> EaseElasticOut(RefPtr<Action> a, float period = kElasticPeriod) {
    return Ease::create(EaseCurve::ElasticOut, std::move(a), period);
}
// The in-out spring is given its period over the whole action; 0.45 looks like the one-sided 0.3.
inline RefPtr<Ease> EaseElasticInOut(RefPtr<Action> a, float period = kElasticPeriod * 1.5f) {
    return Ease::create(EaseCurve::ElasticInOut, std::move(a), period);
}

}  // namespace eng
