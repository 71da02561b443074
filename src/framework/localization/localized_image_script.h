#pragma once

#include <string>
#include <vector>

#include "framework/base/mono_parent.h"
#include "framework/localization/localize_data.h"
#include "platform/core/handle.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"

namespace Norvik::Localization {

/// A picture of one language.
struct LocalizedSprite {
    LanguageType language = LanguageType::English;
    Platform::Sprite sprite;
};

/// Shows the picture of the current language on the image of its object, from creation to
/// destruction. A language without a picture keeps the one shown before.
class LocalizedImageScript : public Ondel::MonoParent {
public:
    std::vector<LocalizedSprite> data;
    Platform::Handle<Platform::Image> img;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLanguageChanged(const std::string& languageName);
    void Apply(LanguageType language);
};

}  // namespace Norvik::Localization
