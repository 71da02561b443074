#pragma once

#include <optional>
#include <string>
#include <vector>

// Complete here: the pool's template code is instantiated wherever a VFXSpawner is made.
#include "game/core/effect_text_layout.h"
#include "game/core/fx_main.h"
#include "game/core/pooled_spawner.h"
#include "platform/core/vector.h"

namespace Platform {
class ParticleSystem;
class Transform;
}

namespace Brolt {

/// The pool of effect holders: plays effects by name at a point of the field. Each spawn takes
/// a holder, switches it on, triggers one effect and places that effect's object at `position`
/// (world) with local scale `scale`; the holder goes back by itself when the effect is over.
/// Texts (praise words, coin amounts) are then moved wholly into the main camera's view, and
/// praise words clear of the ones still showing.
class VFXSpawner : public PooledSpawner<FXMain> {
public:
    /// Set in the scene. World units a text keeps from the view's sides.
    float textEdgeMargin = 1.0f;
    /// World units between stacked praise words.
    float textStackGap = 0.3f;
    /// Width of one character of an effect text, in line heights (a bold face's average).
    float textGlyphWidth = 0.58f;
    /// Height a drawn line takes, in line heights (the face's ascent and descent and the
    /// outline reach past the line).
    float textBoxHeight = 1.3f;
    /// The tallest a praise word's line may be in the world; a larger scale (the boss) is
    /// brought down to it so the word fits the view.
    float maxPraiseLineHeight = 5.0f;

    void SpawnBounceDust(Platform::Vector3 position, Platform::Vector3 scale);
    void SpawnSplitExplosion(Platform::Vector3 position, Platform::Vector3 scale);
    /// A praise word 7 times in 11, else the split burst.
    void SpawnTextExplosion(Platform::Vector3 position, Platform::Vector3 scale);
    void SpawnRevive(Platform::Vector3 position, Platform::Vector3 scale);
    /// The rising coin text, started with `text`.
    void SpawnCoinCollected(Platform::Vector3 position, Platform::Vector3 scale,
                            const std::string& text);
    /// Does nothing.
    void SpawnHitImpact(Platform::Vector3 position, Platform::Transform& parent);

protected:
    /// Stocks the holders, then prewarms the effects on one of them.
    void Start() override;
    const Platform::Template& ItemTemplate() const override;

private:
    /// A free holder, switched on.
    FXMain& TakeHolder();
    /// Triggers `fxName` on `holder` and places the effect; false when the holder has no such
    /// effect (it is back in the pool then).
    bool Spawn(FXMain& holder, const std::string& fxName, Platform::Vector3 position,
               Platform::Vector3 scale);
    /// The footprint of the text shown by `effect`, if it shows one.
    std::optional<TextBox> TextBoxOf(const Platform::ParticleSystem& effect) const;
    /// The praise words other holders are showing now, `except` left out.
    std::vector<TextBox> ShownPraiseWords(const FXMain& except) const;
    /// Moves the text of `holder`'s effect into view; `isStacked` also clears it of the shown
    /// praise words. Nothing moves without a main camera.
    void FitText(FXMain& holder, bool isStacked);
};

}  // namespace Brolt
