#include "platform/render/sdl/sdl_render_device.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/core/log.h"
#include "platform/render/image_ops.h"

namespace Platform {
namespace {

constexpr const char* kLogCategory = "render";
// Half the width of the faded rim that smooths the edges of filled shapes, in pixels.
constexpr float kRimHalfWidth = 0.5f;
constexpr int kFewestArcSegments = 2;
constexpr int kMostArcSegments = 24;
// Discs wider than this are filled as triangles instead of being kept as textures.
constexpr int kLargestDiscDiameter = 512;
constexpr size_t kMostCachedDiscs = 64;
// Scaled or tinted draws smaller than this are cheap enough as they are.
constexpr int kSmallestCachedDrawPixels = 64 * 64;
constexpr size_t kMostDrawCacheBytes = size_t{48} << 20;
// A cached copy not drawn for this many frames is freed (a closed popup's backdrop).
constexpr int64_t kDrawCacheKeptFrames = 120;

// Not run state: only makes texture ids unique, which holds across boots too.
std::atomic<uint64_t> nextTextureId{1};

class SdlTexture final : public Texture {
public:
    SdlTexture(SDL_Texture* sdlTexture, int textureWidth, int textureHeight,
               std::shared_ptr<SdlRenderDevice::RendererLife> rendererLife)
        : texture(sdlTexture),
          width(textureWidth),
          height(textureHeight),
          life(std::move(rendererLife)),
          id(nextTextureId++) {}
    ~SdlTexture() override {
        // SDL frees a renderer's textures with it; freeing one again would crash.
        if (texture != nullptr && life->renderer != nullptr) SDL_DestroyTexture(texture);
    }
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int Width() const override { return width; }
    int Height() const override { return height; }

    SDL_Texture* texture;
    int width;
    int height;
    std::shared_ptr<SdlRenderDevice::RendererLife> life;
    // Names the picture in the draw cache, where an address could be reused by a later one.
    uint64_t id;
};

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdlColor(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

uint32_t PackedColor(SDL_Color color) {
    return static_cast<uint32_t>(color.r) << 24 | static_cast<uint32_t>(color.g) << 16 |
           static_cast<uint32_t>(color.b) << 8 | color.a;
}

SDL_FRect ToSdlRect(const ScreenRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

SDL_Rect ToPixelRect(const ScreenRect& rect) {
    // Round the edges, not the size, so that neighbouring rectangles share their border pixel.
    int left = static_cast<int>(std::lround(rect.x));
    int top = static_cast<int>(std::lround(rect.y));
    int right = static_cast<int>(std::lround(rect.x + rect.width));
    int bottom = static_cast<int>(std::lround(rect.y + rect.height));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

int ArcSegments(float radius) {
    int segments = static_cast<int>(std::ceil(std::sqrt(std::max(radius, 0.0f)) * 1.5f));
    return std::clamp(segments, kFewestArcSegments, kMostArcSegments);
}

// Appends a quarter arc of `radius` around `corner`, from `startRadians` over +90 degrees
// (screen angles: y grows downwards, so growing angles turn clockwise).
void AppendArc(std::vector<Vector2>& points, std::vector<Vector2>& normals, Vector2 corner,
               float radius, float startRadians, int segments) {
    for (int i = 0; i <= segments; ++i) {
        float angle = startRadians + (std::numbers::pi_v<float> * 0.5f) * i / segments;
        Vector2 normal{std::cos(angle), std::sin(angle)};
        points.push_back(corner + normal * radius);
        normals.push_back(normal);
    }
}

void SetScaleMode(SDL_Renderer* renderer, SDL_Texture* texture, SDL_ScaleMode mode) {
    SDL_ScaleMode current = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == mode) return;
    // Queued draws read the texture's scale mode only when they run.
    SDL_RenderFlush(renderer);
    SDL_SetTextureScaleMode(texture, mode);
}

std::vector<SDL_Vertex>& VertexScratch() {
    // Not run state: scratch space, refilled on every use.
    static std::vector<SDL_Vertex> vertices;
    return vertices;
}

std::vector<int>& IndexScratch() {
    // Not run state: scratch space, refilled on every use.
    static std::vector<int> indices;
    return indices;
}

}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateForWindow(SDL_Window* window,
                                                                  bool preferHardware) {
    assert(window != nullptr && "CreateForWindow needs an open window");
    if (window == nullptr) return nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    if (preferHardware) {
        sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (sdlRenderer == nullptr) {
            LOG_INFO(kLogCategory, std::string("no hardware renderer (") + SDL_GetError() +
                                       "); drawing in software");
        }
    }
    if (sdlRenderer == nullptr) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (sdlRenderer == nullptr) {
        LOG_ERROR(kLogCategory, std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice(sdlRenderer, nullptr));
    device->SetSmoothRotation(!device->isSoftware);
    LOG_INFO(kLogCategory, "renderer: " + device->RendererName());
    return device;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        LOG_ERROR(kLogCategory, "offscreen size must be positive, got " + std::to_string(width) +
                                    " x " + std::to_string(height));
        return nullptr;
    }
    // No alpha channel, like a window's: a picture of the screen is opaque, and SDL's fast
    // blender would otherwise leave the alpha of blended pixels a step short of full.
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (target == nullptr) {
        LOG_ERROR(kLogCategory,
                  std::string("cannot create an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(target);
    if (sdlRenderer == nullptr) {
        LOG_ERROR(kLogCategory,
                  std::string("cannot create a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(target);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(sdlRenderer, target));
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* sdlRenderer, SDL_Surface* offscreenSurface)
    : renderer(sdlRenderer), surface(offscreenSurface), life(std::make_shared<RendererLife>()) {
    life->renderer = renderer;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    isSoftware =
        SDL_GetRendererInfo(renderer, &info) == 0 &&
        ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0);
}

SdlRenderDevice::~SdlRenderDevice() {
    discs.clear();
    ClearDrawCache();
    life->renderer = nullptr;
    if (frameTarget != nullptr) SDL_DestroyTexture(frameTarget);
    SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
}

int SdlRenderDevice::Width() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return width;
}

int SdlRenderDevice::Height() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return height;
}

std::string SdlRenderDevice::RendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return "unknown";
    return info.name;
}

bool SdlRenderDevice::IsHardwareAccelerated() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

void SdlRenderDevice::SetKeepsLastFrame(bool isKept) {
    assert(!isInFrame && "SetKeepsLastFrame is not valid inside a frame; call it after EndFrame");
    if (isInFrame || isKept == isLastFrameKept) return;
    isLastFrameKept = isKept;
    if (!isKept && frameTarget != nullptr) {
        SDL_DestroyTexture(frameTarget);
        frameTarget = nullptr;
    }
    hasFinishedFrame = false;
}

void SdlRenderDevice::PrepareFrameTarget() {
    if (surface != nullptr) return;
    if (!isLastFrameKept) {
        SDL_SetRenderTarget(renderer, nullptr);
        return;
    }
    // Output size of the window itself, not of a target that may be set.
    SDL_SetRenderTarget(renderer, nullptr);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    if (frameTarget != nullptr && (width != frameTargetWidth || height != frameTargetHeight)) {
        SDL_DestroyTexture(frameTarget);
        frameTarget = nullptr;
        hasFinishedFrame = false;
    }
    if (frameTarget == nullptr && !hasFrameTargetFailed && width > 0 && height > 0) {
        if (SDL_RenderTargetSupported(renderer)) {
            frameTarget = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
        }
        frameTargetWidth = width;
        frameTargetHeight = height;
        if (frameTarget == nullptr) {
            // Drawn straight to the window from now on; reported once, not every frame.
            hasFrameTargetFailed = true;
            LOG_WARNING(kLogCategory, std::string("no frame texture, screenshots of the window "
                                                  "may be stale: ") +
                                          SDL_GetError());
        }
    }
    if (frameTarget != nullptr) SDL_SetRenderTarget(renderer, frameTarget);
}

void SdlRenderDevice::BeginFrame(Color clearColor) {
    assert(!isInFrame && "BeginFrame called twice; call EndFrame first");
    isInFrame = true;
    PrepareFrameTarget();
    clips.clear();
    isClipEmpty = false;
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_Color clear = ToSdlColor(clearColor);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);
}

void SdlRenderDevice::EndFrame() {
    assert(isInFrame && "EndFrame without BeginFrame");
    assert(clips.empty() && "a PushClip has no PopClip in this frame");
    isInFrame = false;
    clips.clear();
    SDL_RenderSetClipRect(renderer, nullptr);
    if (surface != nullptr) {
        SDL_RenderFlush(renderer);
    } else {
        if (frameTarget != nullptr) {
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_SetTextureBlendMode(frameTarget, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer, frameTarget, nullptr, nullptr);
        }
        SDL_RenderPresent(renderer);
    }
    hasFinishedFrame = true;
    DropStaleDrawCache();
    ++frameNumber;
}

bool SdlRenderDevice::CanDraw() const {
    assert(isInFrame && "draw calls are only valid between BeginFrame and EndFrame");
    return isInFrame && !isClipEmpty;
}

void SdlRenderDevice::FillRect(const ScreenRect& rect, Color color) {
    if (!CanDraw() || rect.width <= 0.0f || rect.height <= 0.0f) return;
    SDL_Color fill = ToSdlColor(color);
    if (fill.a == 0) return;
    SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, fill.a);
    SDL_FRect area = ToSdlRect(rect);
    // Blending an opaque colour gives the colour itself; the software renderer blends every
    // pixel regardless, but fills unblended ones at memory speed.
    bool isOpaque = isSoftware && fill.a == 255;
    if (isOpaque) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer, &area);
    if (isOpaque) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::FillRoundedRect(const ScreenRect& rect, float cornerRadius, Color color) {
    if (!CanDraw() || rect.width <= 0.0f || rect.height <= 0.0f) return;
    float radius = std::clamp(cornerRadius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    if (radius < 0.5f) {
        FillRect(rect, color);
        return;
    }
    if (2.0f * radius <= kLargestDiscDiameter) {
        FillRoundedRectFromDisc(rect, radius, color);
        return;
    }
    outlinePoints.clear();
    outlineNormals.clear();
    const float pi = std::numbers::pi_v<float>;
    int segments = radius > 0.0f ? ArcSegments(radius) : 0;
    // Clockwise on screen from the bottom-right corner. A zero radius leaves one point per
    // corner whose diagonal normal pushes both edges out by the rim width.
    Vector2 corners[4] = {{rect.x + rect.width - radius, rect.y + rect.height - radius},
                          {rect.x + radius, rect.y + rect.height - radius},
                          {rect.x + radius, rect.y + radius},
                          {rect.x + rect.width - radius, rect.y + radius}};
    Vector2 diagonals[4] = {{1.0f, 1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}};
    for (int corner = 0; corner < 4; ++corner) {
        if (segments == 0) {
            outlinePoints.push_back(corners[corner]);
            outlineNormals.push_back(diagonals[corner]);
        } else {
            AppendArc(outlinePoints, outlineNormals, corners[corner], radius,
                      pi * 0.5f * static_cast<float>(corner), segments);
        }
    }
    FillOutline(rect.Center(), color);
}

void SdlRenderDevice::FillCircle(Vector2 center, float radius, Color color) {
    if (!CanDraw() || radius <= 0.0f) return;
    int diameter = static_cast<int>(std::lround(radius * 2.0f));
    if (diameter <= kLargestDiscDiameter) {
        if (diameter < 1) return;
        SDL_Color tint = ToSdlColor(color);
        if (tint.a == 0) return;
        const auto& disc = static_cast<const SdlTexture&>(*Disc(diameter));
        if (disc.texture == nullptr) return;
        SDL_Rect area{static_cast<int>(std::lround(center.x - diameter * 0.5f)),
                      static_cast<int>(std::lround(center.y - diameter * 0.5f)), diameter,
                      diameter};
        // A big disc of one colour is drawn from a copy in that colour, as tinted textures are.
        if (isDrawCacheEnabled && diameter * diameter >= kSmallestCachedDrawPixels) {
            DrawKey key{disc.id, 0, 0, diameter, diameter, diameter, diameter, PackedColor(tint)};
            if (SDL_Texture* copy = CachedDrawFor(key, disc.texture, nullptr, tint)) {
                SDL_RenderCopy(renderer, copy, nullptr, &area);
                return;
            }
        }
        SDL_SetTextureColorMod(disc.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(disc.texture, tint.a);
        SDL_RenderCopy(renderer, disc.texture, nullptr, &area);
        return;
    }
    outlinePoints.clear();
    outlineNormals.clear();
    int segments = ArcSegments(radius);
    for (int quarter = 0; quarter < 4; ++quarter) {
        AppendArc(outlinePoints, outlineNormals, center, radius,
                  std::numbers::pi_v<float> * 0.5f * static_cast<float>(quarter), segments);
        // Neighbouring quarters share their end point.
        outlinePoints.pop_back();
        outlineNormals.pop_back();
    }
    FillOutline(center, color);
}

void SdlRenderDevice::FillOutline(Vector2 center, Color color) {
    SDL_Color solid = ToSdlColor(color);
    if (solid.a == 0 || outlinePoints.size() < 3) return;
    SDL_Color faded = solid;
    faded.a = 0;
    std::vector<SDL_Vertex>& vertices = VertexScratch();
    std::vector<int>& indices = IndexScratch();
    vertices.clear();
    indices.clear();
    int count = static_cast<int>(outlinePoints.size());
    vertices.push_back({{center.x, center.y}, solid, {0.0f, 0.0f}});
    // Vertex 1 + 2i is the inner rim point i (solid), 2 + 2i the outer one (transparent).
    for (int i = 0; i < count; ++i) {
        Vector2 inner = outlinePoints[i] - outlineNormals[i] * kRimHalfWidth;
        Vector2 outer = outlinePoints[i] + outlineNormals[i] * kRimHalfWidth;
        vertices.push_back({{inner.x, inner.y}, solid, {0.0f, 0.0f}});
        vertices.push_back({{outer.x, outer.y}, faded, {0.0f, 0.0f}});
    }
    for (int i = 0; i < count; ++i) {
        int next = (i + 1) % count;
        int inner = 1 + 2 * i;
        int outer = inner + 1;
        int nextInner = 1 + 2 * next;
        int nextOuter = nextInner + 1;
        indices.insert(indices.end(), {0, inner, nextInner});
        indices.insert(indices.end(), {inner, outer, nextOuter});
        indices.insert(indices.end(), {inner, nextOuter, nextInner});
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

const Texture* SdlRenderDevice::Disc(int diameter) {
    auto found = discs.find(diameter);
    if (found != discs.end()) return found->second.get();
    // UI radii are few; a flood of sizes (an animated circle) just starts the cache afresh.
    if (discs.size() >= kMostCachedDiscs) discs.clear();
    std::shared_ptr<Texture> disc =
        CreateTexture(RasterizeShape(ShapeKind::Circle, diameter, diameter));
    return discs.emplace(diameter, std::move(disc)).first->second.get();
}

void SdlRenderDevice::FillRoundedRectFromDisc(const ScreenRect& rect, float radius, Color color) {
    SDL_Color tint = ToSdlColor(color);
    if (tint.a == 0) return;
    // Whole pixels, so that corners and body neither overlap (blending twice) nor leave seams.
    SDL_Rect area = ToPixelRect(rect);
    int corner = std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(area.w, area.h) / 2);
    if (area.w <= 0 || area.h <= 0) return;
    if (corner == 0) {
        SDL_SetRenderDrawColor(renderer, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRect(renderer, &area);
        return;
    }
    const auto& disc = static_cast<const SdlTexture&>(*Disc(corner * 2));
    if (disc.texture == nullptr) return;
    SDL_SetTextureColorMod(disc.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(disc.texture, tint.a);
    int right = area.x + area.w - corner;
    int bottom = area.y + area.h - corner;
    const SDL_Rect sources[4] = {{0, 0, corner, corner},
                                 {corner, 0, corner, corner},
                                 {0, corner, corner, corner},
                                 {corner, corner, corner, corner}};
    const SDL_Rect targets[4] = {{area.x, area.y, corner, corner},
                                 {right, area.y, corner, corner},
                                 {area.x, bottom, corner, corner},
                                 {right, bottom, corner, corner}};
    for (int i = 0; i < 4; ++i) SDL_RenderCopy(renderer, disc.texture, &sources[i], &targets[i]);
    SDL_SetRenderDrawColor(renderer, tint.r, tint.g, tint.b, tint.a);
    SDL_Rect body[3] = {{area.x + corner, area.y, area.w - 2 * corner, area.h},
                        {area.x, area.y + corner, corner, area.h - 2 * corner},
                        {right, area.y + corner, corner, area.h - 2 * corner}};
    bool isOpaque = isSoftware && tint.a == 255;
    if (isOpaque) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& piece : body) {
        if (piece.w > 0 && piece.h > 0) SDL_RenderFillRect(renderer, &piece);
    }
    if (isOpaque) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::FillVerticalGradientByRows(const ScreenRect& rect, Color top, Color bottom) {
    SDL_Rect area = ToPixelRect(rect);
    if (area.w <= 0 || area.h <= 0) return;
    bool isOpaque = top.a >= 1.0f && bottom.a >= 1.0f;
    if (isOpaque) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (int row = 0; row < area.h; ++row) {
        float t = (row + 0.5f) / static_cast<float>(area.h);
        SDL_Color shade = ToSdlColor(Color::Lerp(top, bottom, t));
        SDL_SetRenderDrawColor(renderer, shade.r, shade.g, shade.b, shade.a);
        SDL_Rect line{area.x, area.y + row, area.w, 1};
        SDL_RenderFillRect(renderer, &line);
    }
    if (isOpaque) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::FillVerticalGradient(const ScreenRect& rect, Color top, Color bottom) {
    if (!CanDraw() || rect.width <= 0.0f || rect.height <= 0.0f) return;
    // The software renderer fills triangles with blended colours slowly; rows of one colour
    // each are much faster there and look the same.
    if (isSoftware) {
        FillVerticalGradientByRows(rect, top, bottom);
        return;
    }
    SDL_Color topColor = ToSdlColor(top);
    SDL_Color bottomColor = ToSdlColor(bottom);
    float right = rect.x + rect.width;
    float lower = rect.y + rect.height;
    SDL_Vertex vertices[4] = {{{rect.x, rect.y}, topColor, {0.0f, 0.0f}},
                              {{right, rect.y}, topColor, {0.0f, 0.0f}},
                              {{right, lower}, bottomColor, {0.0f, 0.0f}},
                              {{rect.x, lower}, bottomColor, {0.0f, 0.0f}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, vertices, 4, indices, 6);
}

void SdlRenderDevice::DrawTexture(const Texture& texture, const ScreenRect& destination, Color tint,
                                  float degrees, const std::optional<ScreenRect>& source) {
    if (!CanDraw() || destination.width <= 0.0f || destination.height <= 0.0f) return;
    const auto* sdlTexture = dynamic_cast<const SdlTexture*>(&texture);
    bool isOurs = sdlTexture != nullptr && sdlTexture->life == life;
    assert(isOurs && "the texture was made by another device; make it with this one");
    if (!isOurs || sdlTexture->texture == nullptr) return;
    SDL_Color mod = ToSdlColor(tint);
    if (mod.a == 0) return;
    SDL_Rect sourcePixels;
    const SDL_Rect* sourceArea = nullptr;
    if (source) {
        sourcePixels = ToPixelRect(*source);
        if (sourcePixels.w <= 0 || sourcePixels.h <= 0) return;
        sourceArea = &sourcePixels;
    }
    SDL_FRect area = ToSdlRect(destination);
    if (degrees == 0.0f && isDrawCacheEnabled) {
        // The software renderer places copies at whole pixels, cutting the fractions off.
        int width = static_cast<int>(area.w);
        int height = static_cast<int>(area.h);
        SDL_Rect whole = sourceArea != nullptr
                             ? *sourceArea
                             : SDL_Rect{0, 0, sdlTexture->width, sdlTexture->height};
        bool isScaled = width != whole.w || height != whole.h;
        bool isTinted = mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255;
        if ((isScaled || isTinted) && width * height >= kSmallestCachedDrawPixels) {
            DrawKey key{sdlTexture->id, whole.x, whole.y, whole.w,
                        whole.h,        width,   height,  PackedColor(mod)};
            if (SDL_Texture* copy = CachedDrawFor(key, sdlTexture->texture, sourceArea, mod)) {
                SDL_FRect placed{area.x, area.y, static_cast<float>(width),
                                 static_cast<float>(height)};
                SDL_RenderCopyF(renderer, copy, nullptr, &placed);
                return;
            }
        }
    }
    SDL_SetTextureColorMod(sdlTexture->texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(sdlTexture->texture, mod.a);
    bool isPlainTurn = degrees != 0.0f && !isSmoothRotation;
    SetScaleMode(renderer, sdlTexture->texture,
                 isPlainTurn ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (degrees == 0.0f) {
        SDL_RenderCopyF(renderer, sdlTexture->texture, sourceArea, &area);
    } else {
        SDL_RenderCopyExF(renderer, sdlTexture->texture, sourceArea, &area, degrees, nullptr,
                          SDL_FLIP_NONE);
    }
}

void SdlRenderDevice::SetDrawCacheEnabled(bool isEnabled) {
    isDrawCacheEnabled = isEnabled;
    if (!isEnabled) ClearDrawCache();
}

SDL_Texture* SdlRenderDevice::CachedDrawFor(const DrawKey& key, SDL_Texture* source,
                                            const SDL_Rect* sourceArea, const SDL_Color& tint) {
    auto found = drawCache.find(key);
    if (found != drawCache.end()) {
        found->second.lastFrame = frameNumber;
        return found->second.texture;
    }
    // A key seen only this frame may be a step of an animation that never repeats.
    auto [candidate, isNew] = drawCandidates.try_emplace(key, frameNumber);
    if (isNew || candidate->second == frameNumber) return nullptr;
    drawCandidates.erase(candidate);
    size_t bytes = static_cast<size_t>(key.width) * key.height * 4;
    if (drawCacheBytes + bytes > kMostDrawCacheBytes || !SDL_RenderTargetSupported(renderer)) {
        return nullptr;
    }
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, key.width, key.height);
    if (copy == nullptr) return nullptr;
    SDL_Texture* frame = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, copy);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // Unblended, the copy keeps the tinted and stretched pixels with their own alpha, which
    // then blend once, as the direct draw would.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(source, tint.a);
    SetScaleMode(renderer, source, SDL_ScaleModeLinear);
    SDL_Rect whole{0, 0, key.width, key.height};
    SDL_RenderCopy(renderer, source, sourceArea, &whole);
    SDL_RenderFlush(renderer);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, frame);
    // Switching targets resets the clip.
    ApplyClip();
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    drawCacheBytes += bytes;
    drawCache.emplace(key, CachedDraw{copy, frameNumber});
    return copy;
}

void SdlRenderDevice::DropStaleDrawCache() {
    std::erase_if(drawCandidates, [this](const auto& entry) { return entry.second < frameNumber; });
    for (auto it = drawCache.begin(); it != drawCache.end();) {
        if (frameNumber - it->second.lastFrame > kDrawCacheKeptFrames) {
            SDL_DestroyTexture(it->second.texture);
            drawCacheBytes -= static_cast<size_t>(it->first.width) * it->first.height * 4;
            it = drawCache.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderDevice::ClearDrawCache() {
    for (auto& entry : drawCache) SDL_DestroyTexture(entry.second.texture);
    drawCache.clear();
    drawCandidates.clear();
    drawCacheBytes = 0;
}

void SdlRenderDevice::PushClip(const ScreenRect& rect) {
    assert(isInFrame && "PushClip is only valid between BeginFrame and EndFrame");
    clips.push_back(clips.empty() ? rect : clips.back().Intersection(rect));
    ApplyClip();
}

void SdlRenderDevice::PopClip() {
    assert(!clips.empty() && "PopClip without PushClip");
    if (clips.empty()) return;
    clips.pop_back();
    ApplyClip();
}

void SdlRenderDevice::ApplyClip() {
    if (clips.empty()) {
        isClipEmpty = false;
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    SDL_Rect area = ToPixelRect(clips.back());
    // SDL takes an empty clip rectangle for "no clipping" on some backends; skip drawing
    // instead.
    isClipEmpty = area.w <= 0 || area.h <= 0;
    if (!isClipEmpty) SDL_RenderSetClipRect(renderer, &area);
}

std::shared_ptr<Texture> SdlRenderDevice::CreateTexture(const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0) {
        return std::make_shared<SdlTexture>(nullptr, 0, 0, life);
    }
    assert(image.rgba != nullptr && "a PixelImage with a size needs its pixels");
    // The software renderer blends a texture in the target's own layout with its fast blitter
    // and any other layout with a generic one several times slower.
    Uint32 format = isSoftware ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
    SDL_Texture* sdlTexture =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (sdlTexture == nullptr) {
        LOG_ERROR(kLogCategory, "cannot create a " + std::to_string(image.width) + " x " +
                                    std::to_string(image.height) + " texture: " + SDL_GetError());
        return std::make_shared<SdlTexture>(nullptr, image.width, image.height, life);
    }
    if (image.rgba != nullptr) {
        int pitch = image.width * 4;
        if (format == SDL_PIXELFORMAT_RGBA32) {
            SDL_UpdateTexture(sdlTexture, nullptr, image.rgba.get(), pitch);
        } else {
            conversionScratch.resize(static_cast<size_t>(pitch) * image.height);
            SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.get(),
                              pitch, format, conversionScratch.data(), pitch);
            SDL_UpdateTexture(sdlTexture, nullptr, conversionScratch.data(), pitch);
        }
    }
    SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdlTexture, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(sdlTexture, image.width, image.height, life);
}

PixelImage SdlRenderDevice::ReadPixels() {
    assert(!isInFrame && "ReadPixels reads the last finished frame; call it after EndFrame");
    if (isInFrame || !hasFinishedFrame) return {};
    if (surface == nullptr && !isLastFrameKept) return {};
    if (frameTarget != nullptr) SDL_SetRenderTarget(renderer, frameTarget);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    PixelImage image;
    if (width > 0 && height > 0) {
        image.width = width;
        image.height = height;
        image.rgba = std::make_unique<uint8_t[]>(static_cast<size_t>(width) * height * 4);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.get(),
                                 width * 4) != 0) {
            LOG_ERROR(kLogCategory, std::string("cannot read the frame back: ") + SDL_GetError());
            image = {};
        }
    }
    if (frameTarget != nullptr) SDL_SetRenderTarget(renderer, nullptr);
    return image;
}

}  // namespace Platform
