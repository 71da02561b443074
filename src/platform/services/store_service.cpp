/*
 * Holds the one store service the program talks to and turns failure reasons into text. Current
 * prefers the installed service and otherwise creates a sandbox store on first use, which is kept
 * until the run state is reset.
 */
#include "platform/services/store_service.h"

#include <optional>

#include "platform/core/run_state.h"
#include "platform/services/sandbox/sandbox_store_service.h"

namespace Platform {
namespace {

// Not run state: the boot that installs one removes it at shutdown.
StoreService* installedService = nullptr;

// Code run without a provider buys nothing: an empty price sheet knows no product.
std::optional<SandboxStoreService> fallbackService;
const RunState::Entry fallbackRunState("StoreService fallback", [] { fallbackService.reset(); });

}  // namespace

// The names match the enumerators, and there is no default case, so a compiler can warn when a new
// reason is missing. A value outside the enum ends as "Unknown".
const char* ToString(StorePurchaseFailureReason reason) {
    switch (reason) {
        case StorePurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case StorePurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case StorePurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case StorePurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case StorePurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case StorePurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case StorePurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case StorePurchaseFailureReason::Unknown:
            break;
    }
    return "Unknown";
}

const char* ToString(StoreInitializationFailureReason reason) {
    switch (reason) {
        case StoreInitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case StoreInitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case StoreInitializationFailureReason::AppNotKnown:
            break;
    }
    return "AppNotKnown";
}

StoreService& StoreService::Current() {
    if (installedService != nullptr) return *installedService;
    // With default options the price sheet is empty, so Initialize on this store ends in
    // NoProductsAvailable.
    if (!fallbackService) fallbackService.emplace(SandboxStoreOptions{});
    return *fallbackService;
}

// Only the pointer is kept: the service must outlive its installation, and null brings the
// fallback back. Listeners and products are not carried over.
void StoreService::Install(StoreService* service) {
    installedService = service;
}

}  // namespace Platform
