/*
 * Runs in-app purchases from catalogue to grant. Initialise reads the catalogue and registers it
 * with the store, and the store's ready answer sets the two service pointers that the price,
 * purchase and restore calls depend on. A delivered purchase enters through ProcessPurchase, which
 * compares its transaction id with a list kept in PlayerPrefs, tells the success listeners and
 * then reports to the attribution service. The manager adds no coins itself: listeners of the
 * static events do the granting.
 */
#include "framework/monetization/iap_manager.h"

#include <deque>
#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/base/common_game_bus.h"
#include "framework/base/logs_manager.h"
#include "framework/base/ui_controller.h"
#include "framework/services/profile/game_user_profile.h"
#include "framework/services/remote_config/iap_catalogue.h"
#include "framework/services/remote_config/rc_real_values.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/services/attribution_service.h"
#include "platform/store/player_prefs.h"

namespace Ondel {
namespace {

constexpr const char* kDefaultCurrency = "USD";
constexpr const char* kSandboxFailureReason = "Sandbox Purchase Failure";
// Consumable transactions already granted, newest last, one a line. A store that delivers one
// again (a crash before completion was recorded, a restore) must not grant twice.
constexpr const char* kProcessedTransactionsKey = "k_IapProcessedTransactions";
// Bounds the stored text: adding a 65th id pushes out the oldest.
constexpr std::size_t kRememberedTransactions = 64;

using Platform::PlayerPrefs;

struct ReceiptParts {
    std::string transactionId;
    std::string purchaseData;
    std::string signature;
};

// The store's receipt: {"Store", "TransactionID", "Payload"}, where Payload is JSON text
// holding the purchase data under "json" and its signature under "signature".
ReceiptParts ReadReceipt(const std::string& receipt) {
    ReceiptParts parts;
    // With exceptions turned off, unreadable text gives a discarded value that is not an object,
    // so it ends in the check below instead of throwing.
    nlohmann::json outer = nlohmann::json::parse(receipt, nullptr, false);
    if (!outer.is_object()) return parts;
    if (auto id = outer.find("TransactionID"); id != outer.end() && id->is_string()) {
        parts.transactionId = id->get<std::string>();
    }
    auto payloadMember = outer.find("Payload");
    // Whatever was found so far is still returned: a receipt with a transaction id but no usable
    // payload gives the id and two empty strings, which is enough to detect a repeat.
    if (payloadMember == outer.end()) return parts;
    nlohmann::json payload =
        payloadMember->is_string()
            ? nlohmann::json::parse(payloadMember->get<std::string>(), nullptr, false)
            : *payloadMember;
    if (!payload.is_object()) return parts;
    if (auto data = payload.find("json"); data != payload.end() && data->is_string()) {
        parts.purchaseData = data->get<std::string>();
    }
    if (auto signature = payload.find("signature");
        signature != payload.end() && signature->is_string()) {
        parts.signature = signature->get<std::string>();
    }
    return parts;
}

std::string DecimalText(double price) {
    std::ostringstream text;
    // A default stream writes 4.99 as "4.99" and 5.0 as "5", without the padding zeros of
    // std::to_string.
    text << price;
    return text.str();
}

Platform::StoreProductType ToStoreType(IAPProductType type) {
    switch (type) {
        case IAPProductType::NON_CONSUMABLE:
            return Platform::StoreProductType::NonConsumable;
        case IAPProductType::SUBSCRIPTION:
            return Platform::StoreProductType::Subscription;
        // Leaves the switch for the shared return, which also serves as the answer for a value
        // outside the three cases.
        case IAPProductType::CONSUMABLE:
            break;
    }
    return Platform::StoreProductType::Consumable;
}

void ShowInfo(const std::string& title, const std::string& message) {
    if (UIController* controller = UIController::Instance()) {
        controller->ShowInfoPopup(title, message);
    }
}

// Splits the stored text into ids, oldest first. Blank lines are dropped, so empty text gives an
// empty list.
std::deque<std::string> ProcessedTransactions() {
    std::deque<std::string> ids;
    std::istringstream lines(PlayerPrefs::GetString(kProcessedTransactionsKey));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) ids.push_back(line);
    }
    return ids;
}

}  // namespace

std::string IAPManager::googleAPIKey;
bool IAPManager::isBuyingProduct = false;
Platform::Event<const ProductInfo&> IAPManager::OnPurchaseSuccessfulEvent;
Platform::Event<const std::string&> IAPManager::OnPurchaseFailedEvent;
Platform::Event<bool> IAPManager::OnRestoreCompletedEvent;
Platform::Event<bool> IAPManager::OnIAPInitializeEvent;
// Puts the shared static state back to its starting values, which also drops listeners left on the
// events and means googleAPIKey has to be set again afterwards. It stands below the statics it
// touches because objects in one source file are constructed in order of definition.
const Platform::RunState::Entry iapManagerRunState("IAPManager", [] {
    IAPManager::googleAPIKey.clear();
    IAPManager::isBuyingProduct = false;
    IAPManager::OnPurchaseSuccessfulEvent.Clear();
    IAPManager::OnPurchaseFailedEvent.Clear();
    IAPManager::OnRestoreCompletedEvent.Clear();
    IAPManager::OnIAPInitializeEvent.Clear();
});

std::string IAPManager::RemoveAdsKey() {
    return IapCatalogue::RemoveAdsKey();
}

void IAPManager::Awake() {
    SingletonMono<IAPManager>::Awake();
    // Only the instance registers with the store; a duplicate component would otherwise register
    // the catalogue a second time with itself as listener.
    if (Instance() == this) Initialise();
}

void IAPManager::Initialise() {
    if (hasInitialised) return;
    // Set before the work, so a lookup made from inside it, which calls Initialise again, returns
    // at once instead of registering twice.
    hasInitialised = true;
    SetINAPPProducts();
    std::vector<Platform::StoreProductDefinition> definitions;
    for (const ProductInfo& product : iapManager.productInfos) {
        definitions.push_back({product.productId, ToStoreType(product.productType)});
    }
    if (definitions.empty()) {
        LOG_WARNING("store", "the product catalogue is empty; the store sells nothing this run");
    }
    Platform::StoreService::Current().Initialize(std::move(definitions), this);
}

void IAPManager::SetINAPPProducts() {
    iapManager.productInfos = IapCatalogue::ReadCatalogue(RCRealValues::IapProducts());
}

// Returns before the outcome is known: a started purchase ends later in ProcessPurchase or
// OnPurchaseFailed. The two refusals below end with a popup and do not raise
// OnPurchaseFailedEvent.
void IAPManager::PurchaseProduct(const ProductInfo& product) {
    isBuyingProduct = true;
    if (!IsStoreReady()) {
        ShowInfo("IAP Failed", "IAP not initialized or got some error.");
        return;
    }
    const Platform::StoreProduct* storeProduct = storeController->FindProduct(product.productId);
    if (storeProduct == nullptr || !storeProduct->availableToPurchase) {
        ShowInfo("Product Not Found", "Product \n" + product.productId + "\nis not found");
        return;
    }
    LogsManager::LogInLine({ClassMethodName(), product.productId});
    storeController->InitiatePurchase(product.productId);
}

void IAPManager::RestoreAllProducts() {
    if (!IsInternetOn(true)) return;
    if (extensionProvider == nullptr) {
        LOG_WARNING("store", "restore asked for before the store is ready");
        // Answers false so that a caller waiting for the event is not left hanging when the store
        // is not ready.
        OnRestoreCompletedEvent.Invoke(false);
        return;
    }
    // The callback captures nothing and uses only the static event, so it does not need this
    // manager to be alive when the answer comes.
    extensionProvider->RestoreTransactions([](bool result) {
        LOG_INFO("store", std::string("restore finished: ") + (result ? "true" : "false"));
        OnRestoreCompletedEvent.Invoke(result);
    });
}

const ProductInfo* IAPManager::GetProductInfoById(int index) {
    // Allows a lookup before Awake has run. The returned pointer leads into the catalogue vector
    // and must not be kept across a call to SetINAPPProducts, which replaces the contents.
    Initialise();
    if (index < 0 || index >= static_cast<int>(iapManager.productInfos.size())) return nullptr;
    return &iapManager.productInfos[static_cast<std::size_t>(index)];
}

const ProductInfo* IAPManager::GetProductInfoByName(std::string_view id) {
    Initialise();
    // The first match wins if the catalogue lists an id twice.
    for (const ProductInfo& product : iapManager.productInfos) {
        if (product.productId == id) return &product;
    }
    return nullptr;
}

std::string IAPManager::GetProductPrice(std::string_view id) const {
    // The empty answer tells IAPButton::SetPrice to keep the price it already shows.
    if (!IsStoreReady()) return "";
    const Platform::StoreProduct* product = storeController->FindProduct(id);
    return product != nullptr ? product->localizedPriceString : "";
}

std::string IAPManager::GetProductCurrency(std::string_view id) const {
    if (!IsStoreReady()) return kDefaultCurrency;
    const Platform::StoreProduct* product = storeController->FindProduct(id);
    // A product that carries no currency code is treated like an unknown one.
    if (product == nullptr || product->isoCurrencyCode.empty()) return kDefaultCurrency;
    return product->isoCurrencyCode;
}

void IAPManager::ProcessPurchaseRewards(std::string_view id) {
    const ProductInfo* entry = GetProductInfoByName(id);
    // An id outside the catalogue reaches no listener, so nothing is granted for it here.
    if (entry == nullptr) {
        LOG_WARNING("store", "a purchase of " + std::string(id) + " is not in the catalogue");
        return;
    }
    // A copy: a listener may reread the catalogue.
    const ProductInfo granted = *entry;
    OnPurchaseSuccessfulEvent.Invoke(granted);
}

void IAPManager::OnPurchaseFailure(const std::string& reason) {
    LogsManager::LogInLine({ClassMethodName(), reason});
    OnPurchaseFailedEvent.Invoke(reason);
}

void IAPManager::ValidatePurchaseWithAttribution(const Platform::StoreProduct& product) {
    const ReceiptParts receipt = ReadReceipt(product.receipt);
    // Without purchase data only the validation is skipped; the revenue event below is sent either
    // way.
    if (receipt.purchaseData.empty()) {
        LOG_WARNING("store", "the receipt of " + product.id + " has no purchase data to validate");
    } else {
        Platform::AttributionService::Current().ValidateAndSendInAppPurchase(
            googleAPIKey, receipt.signature, receipt.purchaseData,
            DecimalText(product.localizedPrice), product.isoCurrencyCode);
    }
    SendRevenueEvent(product);
}

void IAPManager::SendRevenueEvent(const Platform::StoreProduct& product) {
    // The content type is the part after the last dot: "com.game.coins_500" gives "coins_500", and
    // an id without a dot is used whole.
    const std::size_t lastDot = product.id.rfind('.');
    const std::string contentType =
        lastDot == std::string::npos ? product.id : product.id.substr(lastDot + 1);
    Platform::AttributionService::Current().SendEvent(
        "af_purchase", {{"af_currency", product.isoCurrencyCode},
                        {"af_revenue", DecimalText(product.localizedPrice)},
                        {"af_quantity", "1"},
                        {"af_content_id", product.id},
                        {"af_content_type", contentType}});
}

void IAPManager::OnSandboxPurchaseSuccess(const ProductInfo& product) {
    // Goes straight to the listeners: no receipt is read, no transaction remembered and no revenue
    // reported.
    ProcessPurchaseRewards(product.productId);
}

void IAPManager::OnSandboxPurchaseFailure() {
    OnPurchaseFailure(kSandboxFailureReason);
}

void IAPManager::OnInitialized() {
    // Both pointers must be set before the event is raised, because listeners such as IAPButton
    // ask for prices at once and GetProductPrice answers "" until IsStoreReady holds.
    storeController = &Platform::StoreService::Current();
    extensionProvider = storeController;
    LogsManager::LogInLine({ClassMethodName(), "store ready"});
    OnIAPInitializeEvent.Invoke(true);
}

void IAPManager::OnInitializeFailed(Platform::StoreInitializationFailureReason reason) {
    // The service pointers stay null, so a later PurchaseProduct ends in its popup and prices keep
    // their catalogue text.
    LOG_INFO("store", std::string("the store did not initialise (") + ToString(reason) +
                          "); nothing can be bought this run");
}

// Sorts a delivery into three cases. A new transaction is granted and reported, a repeated
// consumable stops early, and a repeated owned product only restores the ads flag.
void IAPManager::ProcessPurchase(const Platform::StoreProduct& product) {
    const ProductInfo* entry = GetProductInfoByName(product.id);
    // A product missing from the catalogue counts as consumable, so its repeat takes the early
    // exit.
    const bool isConsumable = entry == nullptr || entry->productType == IAPProductType::CONSUMABLE;
    const std::string transactionId = ReadReceipt(product.receipt).transactionId;
    // A receipt without a transaction id cannot be matched, so it never counts as a repeat and is
    // not remembered.
    const bool isRepeat = !transactionId.empty() && IsTransactionProcessed(transactionId);
    if (!isRepeat && !transactionId.empty()) RememberTransaction(transactionId);
    if (isRepeat && isConsumable) {
        LOG_WARNING("store", "transaction " + transactionId + " of " + product.id +
                                 " was granted before; nothing more is granted");
        return;
    }
    const std::string removeAdsKey = RemoveAdsKey();
    // Placed ahead of the repeat exit so that a restore brings ad removal back to a profile that
    // lacks it. The IsAdsRemoved check keeps the bus event from firing again when ads are already
    // off.
    if (!removeAdsKey.empty() && product.id == removeAdsKey && !GameUserProfile::IsAdsRemoved()) {
        CommonGameBus::OnNoAdsPurchased.Invoke();
        GameUserProfile::SetRemoveAds(true, removeAdsKey);
    }
    // An owned product delivered again (a restore) keeps what it gave, and its revenue is not
    // reported twice (IAPManagerTest.ARestoreInTheRunOfThePurchaseReportsNoSecondRevenue).
    if (isRepeat) {
        LOG_INFO("store", "transaction " + transactionId + " of " + product.id + " is owned already");
        return;
    }
    ProcessPurchaseRewards(product.id);
    ValidatePurchaseWithAttribution(product);
}

void IAPManager::OnPurchaseFailed(const Platform::StoreProduct& product,
                                  Platform::StorePurchaseFailureReason reason) {
    LOG_INFO("store", "purchase of " + product.id + " failed: " + ToString(reason));
    // Listeners receive the store's reason as text, through the same path as a sandbox failure.
    OnPurchaseFailure(ToString(reason));
}

bool IAPManager::IsTransactionProcessed(const std::string& transactionId) const {
    // Reads the list from PlayerPrefs on each call, so it also sees ids remembered in earlier
    // runs.
    for (const std::string& processed : ProcessedTransactions()) {
        if (processed == transactionId) return true;
    }
    return false;
}

void IAPManager::RememberTransaction(const std::string& transactionId) {
    std::deque<std::string> ids = ProcessedTransactions();
    // Appended at the back while the trim below takes from the front, so the newest ids survive.
    // With 64 stored, the new one makes 65 and the first is dropped.
    ids.push_back(transactionId);
    while (ids.size() > kRememberedTransactions) ids.pop_front();
    std::string lines;
    // Each id ends with a newline, the separator ProcessedTransactions splits on, so an id must
    // not contain one itself.
    for (const std::string& id : ids) lines += id + "\n";
    PlayerPrefs::SetString(kProcessedTransactionsKey, lines);
}

}  // namespace Ondel
