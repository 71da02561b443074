#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "framework/base/string_constants.h"

namespace Ondel {

/// A colour as RGBA, each channel 0 to 255.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    friend bool operator==(const Color32&, const Color32&) = default;
};

/// The maker's web pages. Configuration values: never written in code but for placeholders.
struct WebUrlValues {
    std::string PrivacyPolicy;
    std::string TermsOfServices;
    std::string Support;
    /// The store's product page of this app: store page address + application id.
    std::string RateUs;
    std::string CurrentAppURLOnCurrentStore;
};

struct MailIdValues {
    std::string Support;
};

/// Shared constants of the framework, and the maker's addresses from configuration.
class Constants : public StringConstants {
public:
    static constexpr float WaitingTimeToShowRewardOnWaiting = 0.75f;  // seconds

    static constexpr Color32 Color_Red{255, 0, 0, 255};
    static constexpr Color32 Color_Black{0, 0, 0, 255};
    static constexpr Color32 Color_White{255, 255, 255, 255};
    static constexpr Color32 Color_SelectedThemeOutline{68, 181, 250, 255};
    static constexpr Color32 Color_AvailableThemeOutline{151, 123, 239, 255};
    static constexpr Color32 Color_GameDarkPurple{54, 17, 74, 255};
    static constexpr Color32 Color_FULL_TRASNPARENT{54, 17, 74, 0};
    static constexpr Color32 Color_Services_Sign_Out{255, 255, 255, 255};
    static constexpr Color32 Color_Services_Sign_In{0, 255, 0, 255};

    static const WebUrlValues& WebUrl();
    static const MailIdValues& MailIds();
    static void SetWebUrl(WebUrlValues webUrl);
    static void SetMailIds(MailIdValues mailIds);

    /// Reads the members "WebUrl" {"PrivacyPolicy", "TermsOfServices", "Support", "StorePage",
    /// "ApplicationId"} and "MailIds" {"Support"} of a configuration object. Absent members keep
    /// their values; a member that is not text is logged and ignored.
    static void LoadConfiguration(const nlohmann::json& config);
    /// Back to the placeholders (example.com addresses). Called at boot, before loading.
    static void ResetConfiguration();
};

}  // namespace Ondel
