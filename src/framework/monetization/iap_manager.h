#pragma once

#include <string>
#include <string_view>

#include "framework/base/singleton_mono.h"
#include "framework/services/remote_config/iap_products.h"
#include "platform/core/event.h"
#include "platform/services/store_service.h"

namespace Ondel {

/// Registers the product catalogue with the store and buys its products. The store counts as
/// ready while the controller and the extension provider are held, from the store's
/// initialised answer on. Main thread only; the store's answers come from the frame loop.
class IAPManager : public SingletonMono<IAPManager>, public Platform::StoreListener {
public:
    IAPProducts iapManager;
    Platform::StoreService* storeController = nullptr;
    /// Where the restore extension comes from.
    Platform::StoreService* extensionProvider = nullptr;

    /// The store's licence public key (base64 RSA, 392 characters). Configuration; never log it.
    static std::string googleAPIKey;
    /// A purchase was started in this run.
    static bool isBuyingProduct;

    static Platform::Event<const ProductInfo&> OnPurchaseSuccessfulEvent;
    static Platform::Event<const std::string&> OnPurchaseFailedEvent;
    static Platform::Event<bool> OnRestoreCompletedEvent;
    static Platform::Event<bool> OnIAPInitializeEvent;

    /// The product id of the remove-ads product, from the built-in catalogue.
    static std::string RemoveAdsKey();

    bool HasInitialised() const { return hasInitialised; }
    bool IsStoreReady() const { return storeController != nullptr && extensionProvider != nullptr; }

    /// Once a run: reads the catalogue and registers every product with the store.
    void Initialise();
    /// The catalogue from the remote value IapProducts; an unreadable one leaves it empty
    /// with a warning.
    void SetINAPPProducts();
    /// Info popups instead of the store when it is not ready or lacks the product.
    void PurchaseProduct(const ProductInfo& product);
    /// Needs the internet (else the no-internet popup); the answer is OnRestoreCompletedEvent.
    void RestoreAllProducts();
    /// Null out of range or unknown.
    const ProductInfo* GetProductInfoById(int index);
    const ProductInfo* GetProductInfoByName(std::string_view id);
    /// The store's price text; "" when the store is not ready or lacks the product.
    std::string GetProductPrice(std::string_view id) const;
    /// The store's ISO currency code, else "USD".
    std::string GetProductCurrency(std::string_view id) const;
    /// Tells the success listeners of the catalogue entry of `id`.
    void ProcessPurchaseRewards(std::string_view id);
    void OnPurchaseFailure(const std::string& reason);
    /// Hands the receipt to the attribution service; granting never waits for it.
    void ValidatePurchaseWithAttribution(const Platform::StoreProduct& product);
    void SendRevenueEvent(const Platform::StoreProduct& product);
    /// Grants as a store purchase does, without the store.
    void OnSandboxPurchaseSuccess(const ProductInfo& product);
    void OnSandboxPurchaseFailure();

    void OnInitialized() override;
    void OnInitializeFailed(Platform::StoreInitializationFailureReason reason) override;
    /// A transaction processed before grants nothing again and reports no second revenue; an
    /// owned remove-ads product still removes ads.
    void ProcessPurchase(const Platform::StoreProduct& product) override;
    void OnPurchaseFailed(const Platform::StoreProduct& product,
                          Platform::StorePurchaseFailureReason reason) override;

protected:
    void Awake() override;

private:
    bool IsTransactionProcessed(const std::string& transactionId) const;
    void RememberTransaction(const std::string& transactionId);

    bool hasInitialised = false;
};

}  // namespace Ondel
