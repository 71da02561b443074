#include "game/entities/face_selection.h"

#include "game/entities/enemy_emoji.h"
#include "platform/core/game_object.h"

namespace Brolt {
namespace {

void SetShown(Platform::GameObject* state, bool shown) {
    if (state != nullptr) state->SetActive(shown);
}

}  // namespace

std::optional<FaceStates> ShowOnlyFace(const std::vector<EnemyEmoji*>& faces, int index) {
    for (EnemyEmoji* face : faces) {
        if (face == nullptr) continue;
        SetShown(face->emojiDefault, false);
        SetShown(face->emojiHit, false);
        SetShown(face->emojiFreeze, false);
    }
    if (index < 0 || index >= static_cast<int>(faces.size()) ||
        faces[static_cast<size_t>(index)] == nullptr) {
        return std::nullopt;
    }
    const EnemyEmoji& face = *faces[static_cast<size_t>(index)];
    SetShown(face.emojiDefault, true);
    return FaceStates{face.emojiDefault, face.emojiHit, face.emojiFreeze};
}

}  // namespace Brolt
