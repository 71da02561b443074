#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Platform {

/// What the advert-consent SDK knows about the player's consent.
enum class AdConsentStatus {
    /// No consent-information update has completed yet.
    Unknown,
    /// The player's region needs no consent form.
    NotRequired,
    /// A form is needed and no consent has been given.
    Required,
    /// The player consented on the form.
    Obtained,
};

/// A failed request, in the SDK's words.
struct AdConsentError {
    std::string message;
};

/// The advert-consent SDK: gathers the player's consent to adverts before any is requested.
/// Main thread only; completions run on the main thread from the frame loop, never inside the
/// call that asked for them. The installed provider is not owned; until one is installed the
/// fallback needs no form, and adverts may be requested once its update has answered.
class AdConsentService {
public:
    /// Called once per request: no error on success.
    using Completion = std::function<void(const std::optional<AdConsentError>& error)>;

    virtual ~AdConsentService() = default;

    /// Asks for the player's current consent information; ConsentStatus is up to date when
    /// `onDone` runs without an error.
    virtual void RequestConsentInfoUpdate(Completion onDone) = 0;
    /// Shows the consent form when the status is Required, and runs `onDone` once the player
    /// has dismissed it (an error when the form could not be shown or consent was refused);
    /// without a form `onDone` runs at the next delivery.
    virtual void LoadAndShowConsentFormIfRequired(Completion onDone) = 0;
    virtual AdConsentStatus ConsentStatus() const = 0;
    /// Whether adverts may be requested now.
    virtual bool CanRequestAds() const = 0;

    /// The installed provider, else the fallback.
    static AdConsentService& Current();
    /// Installs `service` (not owned; it must outlive its installation) or, with null, the
    /// fallback again.
    static void Install(AdConsentService* service);
};

}  // namespace Platform
