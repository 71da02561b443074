#pragma once

#include <optional>
#include <vector>

namespace Platform {
class GameObject;
}

namespace Brolt {

class EnemyEmoji;

/// The state objects of the face a body shows.
struct FaceStates {
    Platform::GameObject* normal = nullptr;
    Platform::GameObject* hit = nullptr;
    Platform::GameObject* freeze = nullptr;
};

/// Switches every state of every face in `faces` off, then shows the default state of face
/// `index` and returns its states; empty when the list has no face there (out of range or
/// null), with every face left off.
std::optional<FaceStates> ShowOnlyFace(const std::vector<EnemyEmoji*>& faces, int index);

}  // namespace Brolt
