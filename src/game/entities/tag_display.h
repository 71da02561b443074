#pragma once

namespace Platform {
class Image;
class Slider;
class Transform;
class WorldText;
}  // namespace Platform

namespace Brolt {

// The number tag that a ball and the boss carry. Any part may be null; it is skipped.

/// Shows `tagNum` on `text` (large values shortened) and its share of `fullTag` on the bar and
/// the slider. A full tag of 0 shows an empty share instead of dividing by zero.
void ShowTagNumber(Platform::WorldText* text, Platform::Image* bar, Platform::Slider* slider,
                   int tagNum, int fullTag);

/// Turns the tag's canvas upright in the world however the body under it spins; call it every
/// frame.
void KeepTagUpright(Platform::Transform* tagCanvas);

}  // namespace Brolt
