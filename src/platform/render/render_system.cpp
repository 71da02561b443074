#include "platform/render/render_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace Platform {
namespace {

// Texture sizes sprites are drawn from: about half an octave apart, so a sprite that grows or
// shrinks smoothly touches only a handful of cached textures.
constexpr int kSpriteSizeSteps[] = {8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512};
constexpr int kLargestShapeSize = 512;
constexpr float kDefaultLineHeightRatio = 1.36f;
constexpr int kMeasurePixelSize = 100;
// Text sizes below this are rasterised at every whole pixel, below the next in steps of two.
constexpr int kFineTextSizes = 24;
constexpr int kMediumTextSizes = 64;
constexpr int kLargestTextSize = 512;

ShapeKind ShapeOf(SpriteKind kind) {
    switch (kind) {
        case SpriteKind::Circle:
            return ShapeKind::Circle;
        case SpriteKind::RoundedRect:
            return ShapeKind::RoundedRect;
        case SpriteKind::Capsule:
            return ShapeKind::Capsule;
        case SpriteKind::None:
        case SpriteKind::Emoji:
            break;
    }
    return ShapeKind::Circle;
}

}  // namespace

// Not run state: set and cleared by the lifetime of the one it points at.
RenderSystem* RenderSystem::current = nullptr;

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> renderDevice,
                           std::unique_ptr<TextRasterizer> textRasterizer,
                           std::unique_ptr<EmojiAtlas> emojiAtlas)
    : device(std::move(renderDevice)),
      text(std::move(textRasterizer)),
      emoji(std::move(emojiAtlas)),
      shapes(*device),
      worldPass(*this) {
    assert(device != nullptr && text != nullptr && emoji != nullptr &&
           "RenderSystem needs a device, a text rasterizer and an emoji atlas");
    assert(current == nullptr && "a RenderSystem exists already; destroy it first");
    current = this;
    AddPass(worldPass, kWorldPassOrder);
    Screen::SetSize(device->Width(), device->Height());
}

RenderSystem::~RenderSystem() {
    if (Engine::IsBooted()) Engine::Current().RemoveSystem(*this);
    if (current == this) current = nullptr;
}

RenderSystem* RenderSystem::Current() {
    return current;
}

void RenderSystem::AddPass(RenderPass& pass, int order) {
    RemovePass(pass);
    passes.push_back({&pass, order, nextSequence++});
    std::stable_sort(passes.begin(), passes.end(), [](const PassEntry& a, const PassEntry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
}

void RenderSystem::RemovePass(RenderPass& pass) {
    std::erase_if(passes, [&](const PassEntry& entry) { return entry.pass == &pass; });
}

void RenderSystem::OnRender() {
    Screen::SetSize(device->Width(), device->Height());
    Camera* camera = Camera::Main();
    device->BeginFrame(camera != nullptr ? camera->backgroundColor : Color::Black());
    // Headless runs (tests, the bot, the simulator) project and lay out nothing: no pixel
    // would show it.
    passSnapshot.clear();
    if (device->IsDrawing()) passSnapshot = passes;
    for (const PassEntry& entry : passSnapshot) {
        // A pass removed by an earlier one this frame may be gone already.
        bool isStillAdded = std::any_of(passes.begin(), passes.end(), [&](const PassEntry& added) {
            return added.pass == entry.pass;
        });
        if (isStillAdded) entry.pass->Draw(*device);
    }
    device->EndFrame();
    ++frameCount;
}

int RenderSystem::SpritePixelSizeStep(float pixels, int largest) {
    int step = kSpriteSizeSteps[std::size(kSpriteSizeSteps) - 1];
    for (int candidate : kSpriteSizeSteps) {
        if (static_cast<float>(candidate) >= pixels) {
            step = candidate;
            break;
        }
    }
    return std::min(step, largest);
}

int RenderSystem::TextPixelSizeStep(float pixels) {
    int size = static_cast<int>(std::lround(pixels));
    if (size >= kMediumTextSizes) {
        size = (size + 2) / 4 * 4;
    } else if (size >= kFineTextSizes) {
        size = (size + 1) / 2 * 2;
    }
    return std::clamp(size, 1, kLargestTextSize);
}

float RenderSystem::LineHeightPerPixelSize(FontWeight weight) {
    float& ratio = lineHeightRatios[static_cast<int>(weight)];
    if (ratio <= 0.0f) {
        TextStyle style;
        style.weight = weight;
        style.pixelSize = kMeasurePixelSize;
        float measured = text->Measure("Hg", style).y / kMeasurePixelSize;
        ratio = measured > 0.0f ? measured : kDefaultLineHeightRatio;
    }
    return ratio;
}

bool RenderSystem::IsOnScreen(const ScreenRect& rect, float degrees) const {
    float halfWidth = rect.width * 0.5f;
    float halfHeight = rect.height * 0.5f;
    if (degrees != 0.0f) halfWidth = halfHeight = std::hypot(halfWidth, halfHeight);
    Vector2 center = rect.Center();
    return center.x + halfWidth > 0.0f && center.x - halfWidth < device->Width() &&
           center.y + halfHeight > 0.0f && center.y - halfHeight < device->Height();
}

void RenderSystem::DrawTextureIfOnScreen(const Texture& texture, const ScreenRect& rect, Color tint,
                                         float degrees) {
    if (rect.width <= 0.0f || rect.height <= 0.0f || !IsOnScreen(rect, degrees)) return;
    device->DrawTexture(texture, rect, tint, degrees);
}

void RenderSystem::DrawSprite(const Sprite& sprite, const ScreenRect& rect, Color tint,
                              float degrees) {
    if (sprite.IsEmpty() || rect.width <= 0.0f || rect.height <= 0.0f) return;
    if (!IsOnScreen(rect, degrees)) return;
    if (sprite.kind == SpriteKind::Emoji) {
        float side = std::min(rect.width, rect.height);
        int size = SpritePixelSizeStep(side, EmojiAtlas::kLargestUsefulSize);
        std::shared_ptr<Texture> texture = emoji->Get(sprite.emoji, size);
        if (texture == nullptr) return;
        Vector2 center = rect.Center();
        ScreenRect square{center.x - side * 0.5f, center.y - side * 0.5f, side, side};
        device->DrawTexture(*texture, square, tint, degrees);
        return;
    }
    int width = SpritePixelSizeStep(rect.width, kLargestShapeSize);
    int height = SpritePixelSizeStep(rect.height, kLargestShapeSize);
    std::shared_ptr<Texture> texture =
        shapes.Get(ShapeOf(sprite.kind), width, height, sprite.cornerFraction);
    if (texture != nullptr) device->DrawTexture(*texture, rect, tint, degrees);
}

}  // namespace Platform
