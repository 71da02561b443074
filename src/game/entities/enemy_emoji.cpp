#include "game/entities/enemy_emoji.h"

namespace Brolt {

void EnemyEmoji::Awake() {
    const struct {
        Platform::GameObject* state;
        const Platform::Template& visual;
    } states[] = {
        {emojiDefault, emojiDefaultTemplate},
        {emojiHit, emojiHitTemplate},
        {emojiFreeze, emojiFreezeTemplate},
    };
    for (const auto& [state, visual] : states) {
        if (state != nullptr && visual) Platform::Instantiate(visual, state, "Visual");
    }
}

}  // namespace Brolt
