#pragma once

#include "framework/base/mono_parent.h"
#include "framework/localization/localize_data.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

namespace Norvik::Localization {

/// Keeps only the font and material of the label on its object in the current language; the
/// text stays what its owner writes. Follows every change from creation to destruction.
class LocalizedFontAsset : public Ondel::MonoParent {
public:
    Platform::Handle<Platform::Text> _txtLabel;
    FontType fontType = FontType::Regular;
    FontMaterialType materialType = FontMaterialType::Normal;

    void ApplyFont();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Norvik::Localization
