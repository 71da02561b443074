/*
 * Draws a texture or a sprite shape into a UI rect, whole or partly filled. Draw picks the route:
 * a simple or full image goes straight to DrawWhole, while a partial fill sets a clip rect and
 * then draws the whole image through it, so the picture is cut off rather than squeezed. A radial
 * fill repeats this for many narrow strips. Each PushClip needs its PopClip before the method
 * returns, or later drawing would stay clipped.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_draw_context.h"
#include "platform/ui/ui_geometry.h"

namespace Platform {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Cells of the radial fill grid: about one per few pixels, within bounds.
constexpr float kRadialPixelsPerCell = 3.0f;
constexpr int kRadialMinCells = 8;
constexpr int kRadialMaxCells = 64;

// Taking the min and max of all four corners gives an upright rect with no negative size, even
// when the geometry is turned or mirrored.
ScreenRect BoundsOf(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float minX = std::min({a.x, b.x, c.x, d.x});
    float maxX = std::max({a.x, b.x, c.x, d.x});
    float minY = std::min({a.y, b.y, c.y, d.y});
    float maxY = std::max({a.y, b.y, c.y, d.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

// The part of the rect between fractions u0..u1 (from the left) and v0..v1 (from the bottom).
ScreenRect PartOf(const UIGeometry& geometry, float u0, float u1, float v0, float v1) {
    return BoundsOf(geometry.PointAt(u0, v0), geometry.PointAt(u0, v1), geometry.PointAt(u1, v1),
                    geometry.PointAt(u1, v0));
}

// Bottom and any number outside the enum give the downward direction, so an odd fillOrigin still
// draws.
Vector2 OriginDirection(int origin) {
    switch (static_cast<Origin360>(origin)) {
        case Origin360::Right:
            return {1.0f, 0.0f};
        case Origin360::Top:
            return {0.0f, 1.0f};
        case Origin360::Left:
            return {-1.0f, 0.0f};
        case Origin360::Bottom:
            break;
    }
    return {0.0f, -1.0f};
}

// Whether the point (u, v) of the rect lies in the swept part of a radial fill.
bool IsInSweep(float u, float v, Vector2 origin, bool isClockwise, float sweepRadians) {
    Vector2 direction{u - 0.5f, v - 0.5f};
    // The atan2 of cross and dot product is the signed angle from the origin direction, wrapped
    // below into 0 to a full turn. From the bottom origin, the middle of the left side is -90
    // degrees: clockwise that counts as 90, counter-clockwise as 270. Angles are taken in rect
    // fractions, so corners lie on the diagonals even in a rect that is not square.
    float counterClockwise = std::atan2(origin.x * direction.y - origin.y * direction.x,
                                        origin.x * direction.x + origin.y * direction.y);
    float angle = isClockwise ? -counterClockwise : counterClockwise;
    if (angle < 0.0f) angle += kTwoPi;
    return angle <= sweepRadians;
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetFillMethod(FillMethod method) {
    // The same origin number means a different side for each method, so a change of method resets
    // it. The comparison has to come before the assignment.
    if (method != fillMethod) fillOrigin = 0;
    fillMethod = method;
}

ScreenRect Image::FitTexture(const ScreenRect& box, int textureWidth, int textureHeight,
                             bool keepAspect) const {
    // A texture size of zero would divide by zero below, so the box is returned as it is.
    if (!keepAspect || textureWidth <= 0 || textureHeight <= 0) return box;
    // The smaller ratio makes both sides fit: a 50 x 50 texture in a 200 x 100 box scales by 2 to
    // 100 x 100 and is centred with 50 free on each side.
    float scale = std::min(box.width / static_cast<float>(textureWidth),
                           box.height / static_cast<float>(textureHeight));
    float width = static_cast<float>(textureWidth) * scale;
    float height = static_cast<float>(textureHeight) * scale;
    return {box.x + (box.width - width) * 0.5f, box.y + (box.height - height) * 0.5f, width,
            height};
}

void Image::DrawWhole(UIDrawContext& context, const UIGeometry& geometry, Color tint) const {
    RenderDevice& device = context.device;
    ScreenRect box = geometry.Box();
    float degrees = geometry.Degrees();
    // A texture takes precedence; the sprite is looked at only without one.
    if (texture) {
        device.DrawTexture(*texture,
                           FitTexture(box, texture->Width(), texture->Height(), preserveAspect),
                           tint, degrees);
        return;
    }
    float shorterSide = std::min(box.width, box.height);
    // Unturned shapes go straight to the device, which draws them crisp at any size; turned
    // ones and emoji come as textures from the render system.
    bool isStraight = degrees == 0.0f;
    switch (sprite.kind) {
        case SpriteKind::None:
            if (isStraight) {
                device.FillRect(box, tint);
                return;
            }
            if (context.system != nullptr) {
                // A rounded rect with radius 0 stands in for the plain rect, because FillRect
                // takes no angle. Without a render system nothing is drawn.
                context.system->DrawSprite(Sprite::RoundedRect(0.0f), box, tint, degrees);
            }
            return;
        case SpriteKind::RoundedRect:
        case SpriteKind::Capsule:
            if (isStraight) {
                // Half the shorter side turns the ends into half circles: a 100 x 40 capsule gets
                // a radius of 20.
                float fraction = sprite.kind == SpriteKind::Capsule
                                     ? 0.5f
                                     : std::clamp(sprite.cornerFraction, 0.0f, 0.5f);
                device.FillRoundedRect(box, fraction * shorterSide, tint);
                return;
            }
            break;
        case SpriteKind::Circle:
            // FillCircle takes a single radius, so only a box that is square to within a pixel
            // qualifies; others go to DrawSprite.
            if (isStraight && std::abs(box.width - box.height) < 1.0f) {
                device.FillCircle(box.Center(), shorterSide * 0.5f, tint);
                return;
            }
            break;
        case SpriteKind::Emoji:
            break;
    }
    if (context.system != nullptr) context.system->DrawSprite(sprite, box, tint, degrees);
}

void Image::DrawRadial(UIDrawContext& context, const UIGeometry& geometry, Color tint) const {
    // The device has no triangles, so the swept part is covered by a grid of clipped strips:
    // each column of cells inside the sweep becomes one or two clip rects.
    auto cellsFor = [](float pixels) {
        // A width of 90 gives 30 columns; 12 would give 4 and is raised to 8, 600 would give 200
        // and is cut to 64.
        return std::clamp(static_cast<int>(pixels / kRadialPixelsPerCell), kRadialMinCells,
                          kRadialMaxCells);
    };
    int columns = cellsFor(geometry.Width());
    int rows = cellsFor(geometry.Height());
    Vector2 origin = OriginDirection(fillOrigin);
    float sweep = fillAmount * kTwoPi;
    for (int column = 0; column < columns; ++column) {
        float u0 = static_cast<float>(column) / columns;
        float u1 = static_cast<float>(column + 1) / columns;
        int runStart = -1;
        // Runs one row past the end, where isInside is false, so that a run reaching the top edge
        // is closed and drawn too.
        for (int row = 0; row <= rows; ++row) {
            bool isInside =
                row < rows && IsInSweep((u0 + u1) * 0.5f, (row + 0.5f) / static_cast<float>(rows),
                                        origin, fillClockwise, sweep);
            if (isInside && runStart < 0) runStart = row;
            if (!isInside && runStart >= 0) {
                float v0 = static_cast<float>(runStart) / rows;
                float v1 = static_cast<float>(row) / rows;
                context.device.PushClip(PartOf(geometry, u0, u1, v0, v1));
                // Draws the whole image again for each run, so the cost grows with the number of
                // columns.
                DrawWhole(context, geometry, tint);
                context.device.PopClip();
                runStart = -1;
            }
        }
    }
}

void Image::Draw(UIDrawContext& context, const UIGeometry& geometry) const {
    Color tint = FinalColor(geometry);
    if (tint.a <= 0.0f) return;
    if (type == ImageType::Simple || fillAmount >= 1.0f) {
        DrawWhole(context, geometry, tint);
        return;
    }
    // Needed for the radial case too: IsInSweep includes its limit, so a sweep of 0 could still
    // admit cells at angle 0.
    if (fillAmount <= 0.0f) return;
    ScreenRect part;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // A fill of 0.3 from the right shows fractions 0.7 to 1, from the left 0 to 0.3.
            part = fillOrigin == static_cast<int>(OriginHorizontal::Right)
                       ? PartOf(geometry, 1.0f - fillAmount, 1.0f, 0.0f, 1.0f)
                       : PartOf(geometry, 0.0f, fillAmount, 0.0f, 1.0f);
            break;
        case FillMethod::Vertical:
            part = fillOrigin == static_cast<int>(OriginVertical::Top)
                       ? PartOf(geometry, 0.0f, 1.0f, 1.0f - fillAmount, 1.0f)
                       : PartOf(geometry, 0.0f, 1.0f, 0.0f, fillAmount);
            break;
        case FillMethod::Radial360:
            DrawRadial(context, geometry, tint);
            // Returns early because DrawRadial sets its own clips and leaves `part` unset.
            return;
    }
    context.device.PushClip(part);
    DrawWhole(context, geometry, tint);
    context.device.PopClip();
}

}  // namespace Platform
