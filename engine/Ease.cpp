/*
 * Bends the linear progress of an action along a curve and drives a wrapped action with the
 * result. The function ease() depends on nothing but its arguments. An Ease holds one inner
 * action, takes over its duration and passes start, update and stop on to it, so the inner action
 * gets its progress through the Ease.
 */
#include "engine/Ease.h"

#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;

// Runs from 0 to 1 but dips below 0 on the way: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about
// -0.088.
float backIn(float t) {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}
// The same curve turned around, 1 - backIn(1 - t), so it passes 1 before settling: t = 0.5 gives
// about 1.088.
float backOut(float t) {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float elasticIn(float t, float period) {
    // The ends are returned as they are, since the formula only comes near 0 at the start: its
    // power is still 2^-10 there.
    if (t <= 0 || t >= 1) {
        return t;
    }
    // A quarter period of shift puts the sine at -1 when t reaches 1, so the curve lands on -(1 *
    // -1) = 1.
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) {
        return t;
    }
    // Here the same shift puts the sine at -1 at t = 0, so the curve leaves from -1 + 1 = 0.
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

EaseCurve mirrored(EaseCurve curve) {
    switch (curve) {
        case EaseCurve::RateIn:
            return EaseCurve::RateOut;
        case EaseCurve::RateOut:
            return EaseCurve::RateIn;
        case EaseCurve::SineIn:
            return EaseCurve::SineOut;
        case EaseCurve::SineOut:
            return EaseCurve::SineIn;
        case EaseCurve::ExponentialIn:
            return EaseCurve::ExponentialOut;
        case EaseCurve::ExponentialOut:
            return EaseCurve::ExponentialIn;
        case EaseCurve::BackIn:
            return EaseCurve::BackOut;
        case EaseCurve::BackOut:
            return EaseCurve::BackIn;
        case EaseCurve::ElasticIn:
            return EaseCurve::ElasticOut;
        case EaseCurve::ElasticOut:
            return EaseCurve::ElasticIn;
        default:
            return curve;  // the in-out curves are their own mirror
    }
}

}  // namespace

float ease(EaseCurve curve, float t, float parameter) {
    switch (curve) {
        case EaseCurve::RateIn:
            return std::pow(t, parameter);
        case EaseCurve::RateOut:
            // The inverse function of RateIn: with rate 2, t = 0.25 gives 0.5 here and 0.0625
            // there.
            return std::pow(t, 1 / parameter);
        case EaseCurve::RateInOut:
            // Doubling t gives each half its own 0 to 1 run at half height. With rate 2, t = 0.75
            // becomes 1.5 and gives 1 - 0.5 * 0.25 = 0.875.
            t *= 2;
            return t < 1 ? 0.5f * std::pow(t, parameter) : 1 - 0.5f * std::pow(2 - t, parameter);
        case EaseCurve::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case EaseCurve::SineOut:
            return std::sin(t * kPi / 2);
        case EaseCurve::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1);
        case EaseCurve::ExponentialIn:
            // The power never reaches 0 (2^-10 at t = 0), so the start is set by hand, as is the
            // end of the out curve.
            return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case EaseCurve::ExponentialOut:
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case EaseCurve::ExponentialInOut:
            if (t <= 0 || t >= 1) {
                return t <= 0 ? 0 : 1;
            }
            t *= 2;
            return t < 1 ? 0.5f * std::pow(2.0f, 10 * (t - 1)) : 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
        case EaseCurve::BackIn:
            return backIn(t);
        case EaseCurve::BackOut:
            return backOut(t);
        case EaseCurve::BackInOut:
            return t < 0.5f ? backIn(t * 2) / 2 : backOut(t * 2 - 1) / 2 + 0.5f;
        case EaseCurve::ElasticIn:
            return elasticIn(t, parameter);
        case EaseCurve::ElasticOut:
            return elasticOut(t, parameter);
        case EaseCurve::ElasticInOut:
            if (t <= 0 || t >= 1) {
                return t;
            }
            return t < 0.5f ? elasticIn(t * 2, parameter) / 2 : elasticOut(t * 2 - 1, parameter) / 2 + 0.5f;
    }
    return t;
}

RefPtr<Ease> Ease::create(EaseCurve curve, RefPtr<Action> action, float parameter) {
    if (!action) {
        return nullptr;
    }
    return RefPtr<Ease>(new Ease(curve, std::move(action), parameter));
}

// The base is initialised before the members, so the duration is read before action is moved into
// inner_. The caller must have ruled out null, as create does.
Ease::Ease(EaseCurve curve, RefPtr<Action> action, float parameter)
    : Action(action->duration()), curve_(curve), inner_(std::move(action)), parameter_(parameter) {}

RefPtr<Action> Ease::clone() const {
    return create(curve_, inner_->clone(), parameter_);
}

RefPtr<Action> Ease::reverse() const {
    RefPtr<Action> back = inner_->reverse();
    // An inner action that gives no reverse makes the whole ease give none.
    return back ? RefPtr<Action>(create(mirrored(curve_), std::move(back), parameter_)) : nullptr;
}

void Ease::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Ease::update(float t) {
    // At the end the inner action gets exactly 1, free of the curve's rounding. Before that, the
    // back and elastic curves can hand it values below 0 or above 1.
    inner_->update(t >= 1 ? 1 : ease(curve_, t, parameter_));
}

void Ease::stop() {
    // Without a target the inner action is left alone; with one, it is stopped ahead of the base.
    if (target_) {
        inner_->stop();
    }
    Action::stop();
}

}  // namespace eng
