#include "game/entities/tag_display.h"

#include <string>

#include "framework/base/common_utils.h"
#include "platform/core/transform.h"
#include "platform/render/world_text.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace Brolt {

void ShowTagNumber(Platform::WorldText* text, Platform::Image* bar, Platform::Slider* slider,
                   int tagNum, int fullTag) {
    if (text != nullptr) text->text = Ondel::CommonUtils::FormatLargeValue(std::to_string(tagNum));
    // A tag launched at 0 would make the share NaN (TagDisplayTest).
    const float share =
        fullTag != 0 ? static_cast<float>(tagNum) / static_cast<float>(fullTag) : 0.0f;
    if (bar != nullptr) bar->SetFillAmount(share);
    if (slider != nullptr) slider->SetValue(share);
}

void KeepTagUpright(Platform::Transform* tagCanvas) {
    if (tagCanvas != nullptr) tagCanvas->SetRotation(Platform::Quaternion::Identity());
}

}  // namespace Brolt
