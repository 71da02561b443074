#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/services/store_service.h"

namespace Platform {

class GameObject;
class PreferenceStore;
class StoreDelivery;

/// How the sandbox store answers a purchase.
enum class SandboxStoreOutcome {
    /// A dialog that the player answers: buy, cancel or fail.
    Ask,
    Success,
    Failure,
    Cancel,
};

/// "ask", "success", "failure" or "cancel"; nothing for any other text.
std::optional<SandboxStoreOutcome> ParseSandboxStoreOutcome(std::string_view text);

/// A product the sandbox store sells, as a store console would list it.
struct SandboxStorePrice {
    std::string productId;
    double price = 0.0;
};

struct SandboxStoreOptions {
    SandboxStoreOutcome outcome = SandboxStoreOutcome::Ask;
    /// ISO 4217; the price texts follow its usual sign and separator.
    std::string currencyCode = "USD";
    /// Registered products missing here are unknown to the store.
    std::vector<SandboxStorePrice> prices;
    /// Keeps the non-consumables bought, for restores at later launches (not owned; null:
    /// this run only).
    PreferenceStore* store = nullptr;
};

/// The store on one machine with no network and no account: it sells the products of its
/// price sheet, answers each purchase as its outcome says (the default asks the player in a
/// dialog of the engine's UI), writes receipts in the layout of the real store and remembers
/// bought non-consumables so that a restore delivers them again. Consumables are never
/// restored. Answers are queued and delivered from the frame loop by an object that survives
/// scene changes, or when the player answers. Needs a booted engine for answers.
class SandboxStoreService final : public StoreService {
public:
    /// Holds the owned non-consumables, one id a line.
    static constexpr const char* kOwnedKey = "sandbox_store_owned";
    /// The name of the purchase dialog's root object.
    static constexpr const char* kDialogName = "SandboxPurchaseDialog";

    explicit SandboxStoreService(SandboxStoreOptions storeOptions);
    ~SandboxStoreService() override;
    SandboxStoreService(const SandboxStoreService&) = delete;
    SandboxStoreService& operator=(const SandboxStoreService&) = delete;

    void Initialize(std::vector<StoreProductDefinition> definitions,
                    StoreListener* storeListener) override;
    const StoreProduct* FindProduct(std::string_view productId) const override;
    /// Fails at once (at the next delivery) before initialisation, for an unknown product, a
    /// non-consumable already owned, or while another purchase waits for its answer.
    void InitiatePurchase(std::string_view productId) override;
    void RestoreTransactions(std::function<void(bool)> onDone) override;

    SandboxStoreOutcome Outcome() const { return options.outcome; }
    void SetOutcome(SandboxStoreOutcome outcome) { options.outcome = outcome; }
    bool IsDialogShowing() const { return dialog.Get() != nullptr; }
    /// The dialog's root while it shows, else null.
    GameObject* Dialog() const { return dialog.Get(); }

    /// Frame side: runs what was queued before this call. The delivery object calls it once
    /// per frame.
    void DeliverCompletions();

private:
    StoreProduct* Find(std::string_view productId);
    void Queue(std::function<void()> completion);
    void Answer(const std::string& productId, SandboxStoreOutcome outcome);
    void ShowDialog(const StoreProduct& product);
    void CloseDialog();
    void Complete(const std::string& productId);
    static void WriteReceipt(StoreProduct& product, const std::string& orderId);
    void Fail(const std::string& productId, StorePurchaseFailureReason reason);
    std::set<std::string> OwnedProducts() const;
    void StoreOwned(const std::set<std::string>& owned);

    SandboxStoreOptions options;
    StoreListener* listener = nullptr;
    std::vector<StoreProduct> products;
    bool isInitialized = false;
    /// The purchase waiting for the dialog or the queue.
    std::string pendingProductId;
    /// Owned non-consumables when there is no preference store.
    std::set<std::string> unstoredOwned;
    int transactionCount = 0;
    std::vector<std::function<void()>> queued;
    Handle<StoreDelivery> delivery;
    Handle<GameObject> dialog;
};

}  // namespace Platform
