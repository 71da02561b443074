#include "platform/render/world_drawable.h"

#include <algorithm>

namespace Platform {
namespace {

std::vector<WorldDrawable*>& LiveDrawables() {
    // Not run state: a list of live objects, which leave it when they go.
    static std::vector<WorldDrawable*> drawables;
    return drawables;
}

}  // namespace

WorldDrawable::~WorldDrawable() {
    std::erase(LiveDrawables(), this);
}

const std::vector<WorldDrawable*>& WorldDrawable::Live() {
    return LiveDrawables();
}

void WorldDrawable::OnEnable() {
    LiveDrawables().push_back(this);
}

void WorldDrawable::OnDisable() {
    std::erase(LiveDrawables(), this);
}

}  // namespace Platform
