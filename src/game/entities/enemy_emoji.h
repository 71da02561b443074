#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace Brolt {

/// One face of a size body, with its default, hit and frozen state objects. When the face is
/// created each template is built as a child of its state object.
class EnemyEmoji : public Platform::Behaviour {
public:
    Platform::GameObject* emojiDefault = nullptr;
    Platform::GameObject* emojiHit = nullptr;
    Platform::GameObject* emojiFreeze = nullptr;
    Platform::Template emojiDefaultTemplate;
    Platform::Template emojiHitTemplate;
    Platform::Template emojiFreezeTemplate;

protected:
    void Awake() override;
};

}  // namespace Brolt
