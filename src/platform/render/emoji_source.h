#pragma once

#include <string>
#include <string_view>

#include "platform/render/render_device.h"

namespace Platform {

/// Where the emoji atlas gets its pictures: a colour emoji font at its own size.
class EmojiSource {
public:
    virtual ~EmojiSource() = default;
    /// False when the font could not be opened; the atlas then draws placeholders.
    virtual bool IsAvailable() const = 0;
    /// Names the font for log lines (its path).
    virtual std::string Description() const = 0;
    /// The picture of one emoji (a UTF-8 sequence) in straight RGBA at the font's size; an
    /// empty image when the font has no picture for it.
    virtual PixelImage Render(std::string_view utf8) = 0;
};

}  // namespace Platform
