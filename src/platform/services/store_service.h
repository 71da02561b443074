#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// How the store treats a product once it is bought.
enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

/// One product the app registers with the store.
struct StoreProductDefinition {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
};

/// What the store knows of a registered product.
struct StoreProduct {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    bool availableToPurchase = false;
    /// The price as the player's store shows it, currency sign included ("$4.99", "4,99 €").
    std::string localizedPriceString;
    double localizedPrice = 0.0;
    /// ISO 4217 ("USD").
    std::string isoCurrencyCode;
    /// The receipt of the last purchase as JSON: "Store", "TransactionID" and "Payload", a JSON
    /// text with the purchase data under "json" and its signature under "signature". Empty
    /// before a purchase.
    std::string receipt;
};

enum class StoreInitializationFailureReason {
    PurchasingUnavailable,
    NoProductsAvailable,
    AppNotKnown
};

enum class StorePurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

/// The reason's name as the store SDK writes it ("UserCancelled").
const char* ToString(StorePurchaseFailureReason reason);
const char* ToString(StoreInitializationFailureReason reason);

/// Hears the store. Every call runs on the main thread from the frame loop, never inside the
/// call that caused it.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(StoreInitializationFailureReason reason) = 0;
    /// A purchase (or a restored one) to grant; the purchase counts as complete when this
    /// returns, so the store never delivers it again.
    virtual void ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product,
                                  StorePurchaseFailureReason reason) = 0;
};

/// The store's purchase service. Main thread only. The installed provider is not owned; until
/// one is installed the fallback is a sandbox store that sells nothing.
class StoreService {
public:
    virtual ~StoreService() = default;

    /// Registers the products; the listener (not owned) hears the answer and every purchase
    /// after. A second call replaces the listener and the products.
    virtual void Initialize(std::vector<StoreProductDefinition> products,
                            StoreListener* listener) = 0;
    /// Null for a product the store does not know or before initialisation.
    virtual const StoreProduct* FindProduct(std::string_view productId) const = 0;
    /// The answer comes to the listener.
    virtual void InitiatePurchase(std::string_view productId) = 0;
    /// Re-delivers the non-consumables bought before through ProcessPurchase, then runs
    /// `onDone` with whether the restore went through.
    virtual void RestoreTransactions(std::function<void(bool)> onDone) = 0;

    static StoreService& Current();
    /// Installs `service` (not owned; it must outlive its installation) or, with null, the
    /// fallback again.
    static void Install(StoreService* service);
};

}  // namespace Platform
