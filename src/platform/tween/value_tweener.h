#pragma once

#include <functional>

#include "platform/tween/tweener.h"

namespace Platform {

/// A Tweener of a float, Vector2, Vector3 or Color (every channel, alpha included).
template <class T>
class ValueTweener final : public Tweener {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    /// Turns (start, end) into the change at startup, when not relative (Fast rotations).
    using ChangeRule = std::function<T(T, T)>;

    ValueTweener(TweenSystem& owner, Getter valueGetter, Setter valueSetter, T endValue,
                 float seconds);

    void SetChangeRule(ChangeRule rule) { changeRule = std::move(rule); }
    void FromCurrent(bool relative) override;
    /// Starts from `value`; with `relative` the start and the end count from the current value.
    void FromValue(T value, bool setImmediately, bool relative);

    T StartValue() const { return startValue; }
    T EndValue() const { return endValue; }

protected:
    bool Startup() override;
    void ApplyValue(float elapsed) override;

private:
    void Write(T value) const;

    Getter getter;
    Setter setter;
    ChangeRule changeRule;
    T startValue{};
    T endValue{};
    T changeValue{};
};

}  // namespace Platform
