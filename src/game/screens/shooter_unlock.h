#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"

namespace Platform {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace Platform

namespace Brolt {

/// The banner that announces a configurable shooter on the level it becomes available, once
/// per shooter. It looks each time its object is enabled (every entry into the home screen).
class ShooterUnlock : public Platform::Behaviour {
public:
    static constexpr const char* SHOOTER2NAME_KEY = "duo_3";
    static constexpr const char* SHOOTER3NAME_KEY = "trio_3";
    static constexpr const char* SHOOTER4NAME_KEY = "quad_3";
    static constexpr const char* SHOOTER5NAME_KEY = "five_3";
    static constexpr const char* SHOOTER2DESCRIPTION_KEY = "duo_2";
    static constexpr const char* SHOOTER3DESCRIPTION_KEY = "trio_2";
    static constexpr const char* SHOOTER4DESCRIPTION_KEY = "quad_2";
    static constexpr const char* SHOOTER5DESCRIPTION_KEY = "five_2";

    /// Fades the banner; its object is hidden while nothing is announced.
    Platform::Handle<Platform::CanvasGroup> canvasGroup;
    /// The content that scales in.
    Platform::Handle<Platform::RectTransform> parentObj;
    Platform::Handle<Platform::Image> shooterImg;
    Platform::Handle<Platform::Text> shooterNameText;
    Platform::Handle<Platform::Text> shooterDescriptionText;
    Platform::Sprite shooter2;
    Platform::Sprite shooter3;
    Platform::Sprite shooter4;
    Platform::Sprite shooter5;

    /// The first configurable shooter whose unlock level is the stored level, if its banner
    /// was never shown.
    void CheckForShooterUnlock();
    void ShowShooterUnlockScreen(const std::string& playerpref, const Platform::Sprite& sprite,
                                 const std::string& shooterName,
                                 const std::string& shooterDescription);
    /// In, 3 s of game time, out; then the collection tab's dot.
    Platform::Routine ShowAndHidePanel();

protected:
    void OnEnable() override;
};

}  // namespace Brolt
