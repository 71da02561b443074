#include "framework/base/constants.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/run_state.h"

namespace Ondel {
namespace {

// Placeholders until the configuration file names the real pages; example.com is reserved
// for exactly this use.
constexpr const char* kPlaceholderPrivacyPolicy = "https://example.com/brolt/privacy";
constexpr const char* kPlaceholderTermsOfServices = "https://example.com/brolt/terms";
constexpr const char* kPlaceholderSupportPage = "https://example.com/brolt/support";
constexpr const char* kPlaceholderStorePage = "https://example.com/store/apps/details?id=";
constexpr const char* kPlaceholderApplicationId = "com.example.brolt";
constexpr const char* kPlaceholderSupportMail = "support@example.com";

struct ConstantsState {
    WebUrlValues webUrl;
    MailIdValues mailIds;
    std::string storePage;
    std::string applicationId;
};

void ComposeStoreUrls(ConstantsState& state) {
    state.webUrl.RateUs = state.storePage + state.applicationId;
    state.webUrl.CurrentAppURLOnCurrentStore = state.webUrl.RateUs;
}

ConstantsState PlaceholderState() {
    ConstantsState state;
    state.webUrl.PrivacyPolicy = kPlaceholderPrivacyPolicy;
    state.webUrl.TermsOfServices = kPlaceholderTermsOfServices;
    state.webUrl.Support = kPlaceholderSupportPage;
    state.storePage = kPlaceholderStorePage;
    state.applicationId = kPlaceholderApplicationId;
    ComposeStoreUrls(state);
    state.mailIds.Support = kPlaceholderSupportMail;
    return state;
}

ConstantsState& State() {
    static ConstantsState state = PlaceholderState();
    return state;
}
const Platform::RunState::Entry constantsRunState("Constants", &Constants::ResetConfiguration);

// Copies a text member into `target`; one that is there but not text is logged and skipped.
void ReadText(const nlohmann::json& section, const char* sectionName, const char* key,
              std::string& target) {
    auto member = section.find(key);
    if (member == section.end()) return;
    if (!member->is_string()) {
        LOG_WARNING("config", std::string(sectionName) + "." + key + " is not text; ignored");
        return;
    }
    target = member->get<std::string>();
}

}  // namespace

const WebUrlValues& Constants::WebUrl() {
    return State().webUrl;
}

const MailIdValues& Constants::MailIds() {
    return State().mailIds;
}

void Constants::SetWebUrl(WebUrlValues webUrl) {
    State().webUrl = std::move(webUrl);
}

void Constants::SetMailIds(MailIdValues mailIds) {
    State().mailIds = std::move(mailIds);
}

void Constants::LoadConfiguration(const nlohmann::json& config) {
    if (!config.is_object()) {
        LOG_WARNING("config", "configuration is not an object; web addresses unchanged");
        return;
    }
    ConstantsState& state = State();
    if (auto webUrl = config.find("WebUrl"); webUrl != config.end()) {
        if (webUrl->is_object()) {
            ReadText(*webUrl, "WebUrl", "PrivacyPolicy", state.webUrl.PrivacyPolicy);
            ReadText(*webUrl, "WebUrl", "TermsOfServices", state.webUrl.TermsOfServices);
            ReadText(*webUrl, "WebUrl", "Support", state.webUrl.Support);
            bool hasStorePart = webUrl->contains("StorePage") || webUrl->contains("ApplicationId");
            ReadText(*webUrl, "WebUrl", "StorePage", state.storePage);
            ReadText(*webUrl, "WebUrl", "ApplicationId", state.applicationId);
            if (hasStorePart) ComposeStoreUrls(state);
        } else {
            LOG_WARNING("config", "WebUrl is not an object; ignored");
        }
    }
    if (auto mailIds = config.find("MailIds"); mailIds != config.end()) {
        if (mailIds->is_object()) {
            ReadText(*mailIds, "MailIds", "Support", state.mailIds.Support);
        } else {
            LOG_WARNING("config", "MailIds is not an object; ignored");
        }
    }
}

void Constants::ResetConfiguration() {
    State() = PlaceholderState();
}

}  // namespace Ondel
