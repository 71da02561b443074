#pragma once

#include <functional>

#include "platform/tween/tween_path.h"
#include "platform/tween/tweener.h"

namespace Platform {

/// A punch or shake: a Vector3 moved through the points of a TweenPath, starting from the value
/// read at startup, with a fixed ease inside each segment (SetEase, From and SetRelative are
/// ignored). It ends exactly on the start value.
class PathTweener final : public Tweener {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    PathTweener(TweenSystem& owner, Getter valueGetter, Setter valueSetter, TweenPath points,
                Ease segmentEase, float seconds);

    const TweenPath& Path() const { return path; }
    Vector3 StartValue() const { return startValue; }
    void FromCurrent(bool) override {}

protected:
    bool Startup() override;
    void ApplyValue(float elapsed) override;
    bool AcceptsFrom() const override { return false; }

private:
    Getter getter;
    Setter setter;
    TweenPath path;
    Ease segmentEase;
    Vector3 startValue;
};

}  // namespace Platform
