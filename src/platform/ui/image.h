#pragma once

#include <memory>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace Platform {

struct ScreenRect;
class Texture;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// fillOrigin values per fill method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

/// A picture in a rect, tinted by its colour: the sprite (none: the plain rect; a generated
/// shape; a colour emoji, kept square) or, when set, a texture made at run time. Filled images
/// show only fillAmount of it, cut along the fill method.
class Image : public Graphic {
public:
    Sprite sprite;
    /// Drawn instead of the sprite when set.
    std::shared_ptr<Texture> texture;
    ImageType type = ImageType::Simple;
    /// Meaning depends on the fill method (see the Origin enums).
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Keeps the texture's shape inside the rect; emoji always keep theirs.
    bool preserveAspect = false;

    float FillAmount() const { return fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return fillMethod; }
    /// Changing the method resets fillOrigin to 0.
    void SetFillMethod(FillMethod method);

    void Draw(UIDrawContext& context, const UIGeometry& geometry) const override;

private:
    void DrawWhole(UIDrawContext& context, const UIGeometry& geometry, Color tint) const;
    void DrawRadial(UIDrawContext& context, const UIGeometry& geometry, Color tint) const;
    /// Where a texture of `textureWidth` x `textureHeight` goes inside `box`.
    ScreenRect FitTexture(const ScreenRect& box, int textureWidth, int textureHeight,
                          bool keepAspect) const;

    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
};

}  // namespace Platform
