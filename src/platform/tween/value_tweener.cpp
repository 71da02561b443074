#include "platform/tween/value_tweener.h"

#include <cmath>

#include "platform/core/vector.h"
#include "platform/render/color.h"

namespace Platform {
namespace {

// Rounding of .NET's Math.Round: ties go to the even number (2.5 -> 2).
float SnapComponent(float value) {
    return std::nearbyint(value);
}

float Add(float a, float b) {
    return a + b;
}
float Subtract(float a, float b) {
    return a - b;
}
float Scale(float a, float factor) {
    return a * factor;
}
float Snap(float a) {
    return SnapComponent(a);
}

Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
Vector2 Subtract(Vector2 a, Vector2 b) {
    return a - b;
}
Vector2 Scale(Vector2 a, float factor) {
    return a * factor;
}
Vector2 Snap(Vector2 a) {
    return {SnapComponent(a.x), SnapComponent(a.y)};
}

Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
Vector3 Subtract(Vector3 a, Vector3 b) {
    return a - b;
}
Vector3 Scale(Vector3 a, float factor) {
    return a * factor;
}
Vector3 Snap(Vector3 a) {
    return {SnapComponent(a.x), SnapComponent(a.y), SnapComponent(a.z)};
}

Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
Color Subtract(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
Color Scale(Color a, float factor) {
    return {a.r * factor, a.g * factor, a.b * factor, a.a * factor};
}
// Colours are never snapped.
Color Snap(Color a) {
    return a;
}

}  // namespace

template <class T>
ValueTweener<T>::ValueTweener(TweenSystem& owner, Getter valueGetter, Setter valueSetter,
                              T endValueGiven, float seconds)
    : Tweener(owner, seconds),
      getter(std::move(valueGetter)),
      setter(std::move(valueSetter)),
      endValue(endValueGiven) {}

template <class T>
void ValueTweener<T>::FromCurrent(bool relative) {
    if (!CanChangeFrom()) return;
    T given = endValue;
    endValue = getter();
    startValue = relative ? Add(endValue, given) : given;
    isFrom = true;
    isRelative = false;
    hasManualStart = true;
    Write(startValue);
}

template <class T>
void ValueTweener<T>::FromValue(T value, bool setImmediately, bool relative) {
    if (!CanChangeFrom()) return;
    if (relative) {
        T current = getter();
        endValue = Add(current, endValue);
        value = Add(current, value);
    }
    startValue = value;
    isFrom = true;
    isRelative = false;
    hasManualStart = true;
    if (setImmediately) Write(startValue);
}

template <class T>
bool ValueTweener<T>::Startup() {
    isStartupDone = true;
    if (!hasManualStart) startValue = getter();
    if (isRelative) endValue = Add(startValue, endValue);
    if (changeRule && !isRelative) {
        changeValue = changeRule(startValue, endValue);
        endValue = Add(startValue, changeValue);
    } else {
        changeValue = Subtract(endValue, startValue);
    }
    return true;
}

template <class T>
void ValueTweener<T>::ApplyValue(float elapsed) {
    float factor = EaseAt(elapsed);
    float cycles = IncrementalCycles();
    if (cycles == 0.0f) {
        // The two ends are written exactly, so a caller may wait for value == end.
        if (factor == 0.0f) {
            Write(startValue);
        } else if (factor == 1.0f) {
            Write(endValue);
        } else {
            Write(Add(startValue, Scale(changeValue, factor)));
        }
        return;
    }
    Write(Add(Add(startValue, Scale(changeValue, cycles)), Scale(changeValue, factor)));
}

template <class T>
void ValueTweener<T>::Write(T value) const {
    setter(isSnapping ? Snap(value) : value);
}

template class ValueTweener<float>;
template class ValueTweener<Vector2>;
template class ValueTweener<Vector3>;
template class ValueTweener<Color>;

}  // namespace Platform
