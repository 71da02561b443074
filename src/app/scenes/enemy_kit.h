#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/vector.h"

namespace Platform {
class Image;
class Slider;
class WorldText;
}  // namespace Platform

namespace Brolt {
class CollisionDetector;
}  // namespace Brolt

namespace App {

/// A face state's picture for EnemyEmoji: `emoji` one unit across (the body's scale makes it
/// world size), drawn at `sortingOrder`.
Platform::Template EmojiFaceTemplate(char32_t emoji, int sortingOrder);

/// A child `name` of `body`: the sphere that fills the face's square, a trigger on the Enemy
/// layer that meets projectiles, with the detector that reports them.
Brolt::CollisionDetector& AddProjectileTrigger(Platform::GameObject& body, const std::string& name);

/// The number tag: an outlined white text on `tagObject` at `textSortingOrder`, over a dark
/// pill one order below it that follows the text's length (TagBadge).
Platform::WorldText& AddBadgedTag(Platform::GameObject& tagObject, float lineHeight,
                                  int textSortingOrder);

/// The share bar and slider of a tag, both switched off.
struct ShareDisplays {
    Platform::Image* bar = nullptr;
    Platform::Slider* slider = nullptr;
};

/// The share displays on a world canvas `canvasName` of `size` at `localPosition` under `tag`,
/// filled in the selection blue; kept for templates that want them.
ShareDisplays AddShareDisplays(Platform::GameObject& tag, const std::string& canvasName,
                               Platform::Vector2 size, Platform::Vector3 localPosition);

}  // namespace App
