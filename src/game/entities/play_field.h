#pragma once

#include <optional>

namespace Brolt {

/// The world x of the screen's left and right edges in the balls' plane z = 0.
struct ViewEdges {
    float left = 0.0f;
    float right = 0.0f;
};

namespace PlayField {

/// The edges the main camera sees now, at its own depth and the current screen width; empty
/// when there is no main camera.
std::optional<ViewEdges> FindViewEdges();

}  // namespace PlayField

}  // namespace Brolt
