/*
 * Plays a whole store inside the process: it matches registered products against a price sheet,
 * decides purchases, writes receipts and remembers what is owned. Requests are checked at once,
 * but their results go into a queue that a hidden per-frame object empties, so listeners are
 * called after the request has returned. The dialog is the exception: a click answers directly.
 * One purchase at a time may be pending, from its acceptance until Answer clears it. Initialize
 * must have been delivered before products can be found, bought or restored.
 */
#include "platform/services/sandbox/sandbox_store_service.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/core/behaviour.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/services/sandbox/sandbox_purchase_dialog.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

namespace Platform {

// Runs the store's queued answers once per frame. It survives scene changes, so a purchase
// started in one scene is still answered after the next one loads.
class StoreDelivery final : public Behaviour {
public:
    // The service is not owned and must call Detach before it goes away.
    explicit StoreDelivery(SandboxStoreService& storeService) : service(&storeService) {
        ReceiveUpdates(kUpdate);
    }
    // Cuts the link from the service's destructor, so an Update that still reaches this object has
    // no dead service to call.
    void Detach() { service = nullptr; }

protected:
    void Update() override {
        if (service != nullptr) service->DeliverCompletions();
    }

private:
    SandboxStoreService* service;
};

namespace {

constexpr const char* kDeliveryName = "SandboxStoreSdk";
constexpr const char* kStoreName = "SandboxStore";
constexpr const char* kPackageName = "com.ondel.android.brolt2";
// Stands where the store's signature would be: the sandbox signs nothing.
constexpr const char* kSandboxSignature = "c2FuZGJveC1zdG9yZS1zaWduYXR1cmU=";

struct CurrencyFormat {
    const char* code;
    const char* prefix;
    const char* suffix;
    char decimalSeparator;
    int decimals;
};

// The usual look of a price in each currency the sandbox is run with.
constexpr CurrencyFormat kCurrencyFormats[] = {
    {"USD", "$", "", '.', 2},      {"EUR", "", " \u20ac", ',', 2}, {"GBP", "\u00a3", "", '.', 2},
    {"INR", "\u20b9", "", '.', 2}, {"JPY", "\u00a5", "", '.', 0},
};

std::string FormatPrice(double price, const std::string& currencyCode) {
    const CurrencyFormat* format = nullptr;
    for (const CurrencyFormat& candidate : kCurrencyFormats) {
        if (currencyCode == candidate.code) format = &candidate;
    }
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", format != nullptr ? format->decimals : 2, price);
    std::string number = digits;
    if (format == nullptr) return currencyCode + " " + number;
    if (format->decimalSeparator != '.') {
        for (char& symbol : number) {
            if (symbol == '.') symbol = format->decimalSeparator;
        }
    }
    return std::string(format->prefix) + number + format->suffix;
}

// Looks through the tree under each root object; a missing scene counts as having none.
bool HasEventSystemIn(const Scene* scene) {
    if (scene == nullptr) return false;
    for (size_t index = 0; index < scene->RootCount(); ++index) {
        if (scene->Root(index).GetComponentInChildren<EventSystem>(true) != nullptr) return true;
    }
    return false;
}

// Also one switched off for a moment: the press that opened the dialog may have switched the
// game's touch off briefly, and a second event system would fight it once it is back.
bool HasEventSystem() {
    SceneManager& scenes = Engine::Current().Scenes();
    return HasEventSystemIn(scenes.ActiveScene()) || HasEventSystemIn(&scenes.PersistentScene());
}

}  // namespace

// The match is exact and case-sensitive: "Success" or an empty text gives nothing.
std::optional<SandboxStoreOutcome> ParseSandboxStoreOutcome(std::string_view text) {
    if (text == "ask") return SandboxStoreOutcome::Ask;
    if (text == "success") return SandboxStoreOutcome::Success;
    if (text == "failure") return SandboxStoreOutcome::Failure;
    if (text == "cancel") return SandboxStoreOutcome::Cancel;
    return std::nullopt;
}

SandboxStoreService::SandboxStoreService(SandboxStoreOptions storeOptions)
    : options(std::move(storeOptions)) {}

SandboxStoreService::~SandboxStoreService() {
    // Without an engine no object is left to clean up, and at process exit the object registry
    // that handles read may already be gone (the fallback is a static).
    if (!Engine::IsBooted()) return;
    if (StoreDelivery* deliveryBehaviour = delivery.Get()) {
        // Detach comes before Destroy so that the behaviour holds no pointer to this service,
        // whenever the object itself goes.
        deliveryBehaviour->Detach();
        Destroy(deliveryBehaviour->gameObject());
    }
    if (GameObject* dialogObject = dialog.Get()) Destroy(*dialogObject);
}

// Rebuilds the product list at once but keeps it hidden: FindProduct returns null until the queued
// step below sets isInitialized. Definitions without a listed price are left out. Calling this
// again empties the list, so product pointers obtained earlier must not be used any more.
void SandboxStoreService::Initialize(std::vector<StoreProductDefinition> definitions,
                                     StoreListener* storeListener) {
    listener = storeListener;
    products.clear();
    isInitialized = false;
    for (const StoreProductDefinition& definition : definitions) {
        for (const SandboxStorePrice& listed : options.prices) {
            if (listed.productId != definition.id) continue;
            StoreProduct product;
            product.id = definition.id;
            product.type = definition.type;
            product.availableToPurchase = true;
            product.localizedPrice = listed.price;
            product.localizedPriceString = FormatPrice(listed.price, options.currencyCode);
            product.isoCurrencyCode = options.currencyCode;
            products.push_back(std::move(product));
            // The first price listed for an id wins; without the break a repeated entry would add
            // the product twice.
            break;
        }
    }
    // Reads the products and the listener when it runs, not when it is queued, so it reports the
    // state left by the latest Initialize.
    Queue([this] {
        if (products.empty()) {
            LOG_INFO("store", "the sandbox store sells none of the registered products");
            if (listener != nullptr) {
                listener->OnInitializeFailed(StoreInitializationFailureReason::NoProductsAvailable);
            }
            return;
        }
        // Set before the listener is told, so that OnInitialized can already look up products and
        // start purchases.
        isInitialized = true;
        LOG_INFO("store", "the sandbox store is ready with " + std::to_string(products.size()) +
                              " products");
        if (listener != nullptr) listener->OnInitialized();
    });
}

// The pointer leads into the products vector and holds only until the next Initialize.
const StoreProduct* SandboxStoreService::FindProduct(std::string_view productId) const {
    if (!isInitialized) return nullptr;
    for (const StoreProduct& product : products) {
        if (product.id == productId) return &product;
    }
    return nullptr;
}

// Casting const away is allowed here because this overload runs on a non-const service, whose
// products are not const either.
StoreProduct* SandboxStoreService::Find(std::string_view productId) {
    return const_cast<StoreProduct*>(std::as_const(*this).FindProduct(productId));
}

// Finds the first reason to refuse, or else marks the product as pending and gets an answer from
// the dialog or the queue. The id is copied because the queued lambdas outlive the caller's view.
void SandboxStoreService::InitiatePurchase(std::string_view productIdView) {
    const std::string productId(productIdView);
    std::optional<StorePurchaseFailureReason> refusal;
    const StoreProduct* product = FindProduct(productId);
    // The order decides which reason is reported. While "sword" is pending, a request for an
    // unknown id fails with ExistingPurchasePending, not ProductUnavailable. Passing the whole
    // chain also proves that product is not null, which ShowDialog relies on.
    if (!isInitialized) {
        refusal = StorePurchaseFailureReason::PurchasingUnavailable;
    } else if (!pendingProductId.empty()) {
        refusal = StorePurchaseFailureReason::ExistingPurchasePending;
    } else if (product == nullptr || !product->availableToPurchase) {
        refusal = StorePurchaseFailureReason::ProductUnavailable;
    } else if (product->type != StoreProductType::Consumable &&
               OwnedProducts().contains(productId)) {
        // Consumables skip the ownership test, so they can be bought again and again.
        refusal = StorePurchaseFailureReason::DuplicateTransaction;
    } else if (options.outcome == SandboxStoreOutcome::Ask && !Engine::IsBooted()) {
        // Only a dialog needs the engine at this point; a fixed outcome can wait in the queue
        // without one.
        refusal = StorePurchaseFailureReason::PurchasingUnavailable;
    }
    if (refusal.has_value()) {
        // A refusal is queued to Fail and not to Answer, because Answer would clear
        // pendingProductId and let a second purchase start beside the first.
        LOG_INFO("store", "sandbox purchase of " + productId + " refused: " + ToString(*refusal));
        // The pending purchase keeps its place; this one alone fails.
        Queue([this, productId, reason = *refusal] { Fail(productId, reason); });
        return;
    }
    pendingProductId = productId;
    if (options.outcome == SandboxStoreOutcome::Ask) {
        ShowDialog(*product);
        return;
    }
    // The outcome is captured now, so a later SetOutcome affects only purchases started after it.
    Queue([this, productId, outcome = options.outcome] { Answer(productId, outcome); });
}

// Delivers each owned non-consumable through ProcessPurchase, the same call a new purchase uses,
// and then reports through onDone. Before initialisation it reports false; with nothing to restore
// it still reports true.
void SandboxStoreService::RestoreTransactions(std::function<void(bool)> onDone) {
    Queue([this, onDone = std::move(onDone)] {
        if (!isInitialized) {
            if (onDone) onDone(false);
            return;
        }
        int restored = 0;
        // The loop walks a copy of the owned set, so a listener that completes or stores something
        // meanwhile cannot upset it.
        for (const std::string& productId : OwnedProducts()) {
            StoreProduct* product = Find(productId);
            // An id remembered from an earlier launch may no longer be registered or priced; it is
            // skipped but stays in the owned set.
            if (product == nullptr || product->type == StoreProductType::Consumable) continue;
            ++restored;
            // A restore at a later launch carries the purchase's receipt, as stores send it.
            if (product->receipt.empty()) WriteReceipt(*product, "SANDBOX.RESTORED." + productId);
            if (listener != nullptr) listener->ProcessPurchase(*product);
        }
        LOG_INFO("store", "sandbox restore delivered " + std::to_string(restored) + " products");
        if (onDone) onDone(true);
    });
}

void SandboxStoreService::DeliverCompletions() {
    std::vector<std::function<void()>> due;
    // Swapping first lets completions call Queue safely: a purchase started inside a callback
    // lands in the emptied queue and is answered at the next call, not in this loop.
    due.swap(queued);
    for (std::function<void()>& completion : due) completion();
}

// Stores the completion and makes sure an object exists to deliver it. The handle is checked on
// each call, so one object serves the whole queue and a lost one is replaced.
void SandboxStoreService::Queue(std::function<void()> completion) {
    queued.push_back(std::move(completion));
    if (delivery.Get() != nullptr) return;
    if (!Engine::IsBooted()) {
        LOG_WARNING("store",
                    "the store was asked without a running engine; the answer waits for the "
                    "next frame loop");
        return;
    }
    GameObject& object =
        Instantiate([this](GameObject& built) { built.AddComponent<StoreDelivery>(*this); },
                    nullptr, kDeliveryName);
    DontDestroyOnLoad(object);
    delivery = object.GetComponent<StoreDelivery>();
}

void SandboxStoreService::Answer(const std::string& productId, SandboxStoreOutcome outcome) {
    // Cleared before the listener hears anything, so it can start the next purchase from its
    // callback. For the same reason productId must not be a reference to pendingProductId, which
    // would be empty by the time it is read.
    pendingProductId.clear();
    switch (outcome) {
        case SandboxStoreOutcome::Success:
        // Ask does not arrive from the callers here, which send it to the dialog first; the case
        // keeps the switch complete.
        case SandboxStoreOutcome::Ask:
            Complete(productId);
            return;
        case SandboxStoreOutcome::Cancel:
            Fail(productId, StorePurchaseFailureReason::UserCancelled);
            return;
        case SandboxStoreOutcome::Failure:
            Fail(productId, StorePurchaseFailureReason::PaymentDeclined);
            return;
    }
}

void SandboxStoreService::ShowDialog(const StoreProduct& product) {
    PurchaseDialogButtons buttons;
    // Copied because the player may answer much later, when another Initialize may have replaced
    // the product that the reference names.
    const std::string productId = product.id;
    GameObject& object = Instantiate(
        [&buttons, &product](GameObject& built) {
            buttons = BuildPurchaseDialog(built, product.id, product.localizedPriceString);
            // Without an event system nobody could answer.
            if (!HasEventSystem()) built.AddComponent<EventSystem>();
        },
        nullptr, kDialogName);
    DontDestroyOnLoad(object);
    dialog = object;
    // Makes one click handler per outcome. The dialog is closed before the answer goes out, so
    // IsDialogShowing is already false when the listener is called, and a new dialog can open from
    // there.
    auto answerWith = [this, productId](SandboxStoreOutcome outcome) {
        return [this, productId, outcome] {
            CloseDialog();
            Answer(productId, outcome);
        };
    };
    buttons.buy->onClick.Add(answerWith(SandboxStoreOutcome::Success));
    buttons.cancel->onClick.Add(answerWith(SandboxStoreOutcome::Cancel));
    buttons.fail->onClick.Add(answerWith(SandboxStoreOutcome::Failure));
    LOG_INFO("store", "the sandbox purchase dialog asks about " + productId);
}

void SandboxStoreService::CloseDialog() {
    if (GameObject* dialogObject = dialog.Get()) Destroy(*dialogObject);
    // Emptying the handle makes Dialog return null from here on, whenever the destroyed object
    // really goes.
    dialog.Reset();
}

// Builds three layers of JSON, each inner one stored as a string: the purchase data inside "json"
// of the payload, and the payload inside "Payload" of the receipt. A reader has to parse three
// times to reach orderId.
void SandboxStoreService::WriteReceipt(StoreProduct& product, const std::string& orderId) {
    const nlohmann::json purchaseData = {
        {"orderId", orderId},      {"packageName", kPackageName},
        {"productId", product.id}, {"purchaseTime", Clock::Current().NowUtcMillis()},
        {"purchaseState", 0},      {"purchaseToken", "sandbox-token-" + orderId},
        {"quantity", 1},           {"acknowledged", false},
    };
    const nlohmann::json payload = {{"json", purchaseData.dump()},
                                    {"signature", kSandboxSignature}};
    const nlohmann::json receipt = {
        {"Store", kStoreName}, {"TransactionID", orderId}, {"Payload", payload.dump()}};
    product.receipt = receipt.dump();
}

void SandboxStoreService::Complete(const std::string& productId) {
    StoreProduct* product = Find(productId);
    if (product == nullptr) return;
    // The counter keeps order ids apart when two purchases fall in the same millisecond:
    // "SANDBOX.5000.1" is followed by "SANDBOX.5000.2".
    ++transactionCount;
    WriteReceipt(*product, "SANDBOX." + std::to_string(Clock::Current().NowUtcMillis()) + "." +
                               std::to_string(transactionCount));
    // Receipt and ownership are both written before the listener is called, so a restore or a
    // repeated purchase requested from its callback already sees the product as owned.
    if (product->type != StoreProductType::Consumable) {
        std::set<std::string> owned = OwnedProducts();
        owned.insert(productId);
        StoreOwned(owned);
    }
    LOG_INFO("store", "sandbox purchase of " + productId + " completed");
    if (listener != nullptr) listener->ProcessPurchase(*product);
}

void SandboxStoreService::Fail(const std::string& productId, StorePurchaseFailureReason reason) {
    LOG_INFO("store", "sandbox purchase of " + productId + " failed: " + ToString(reason));
    if (listener == nullptr) return;
    // A product the store cannot find is replaced by an empty one carrying just the id, so the
    // listener still learns which request failed.
    StoreProduct unknown;
    unknown.id = productId;
    const StoreProduct* product = FindProduct(productId);
    listener->OnPurchaseFailed(product != nullptr ? *product : unknown, reason);
}

// Reads the list afresh on each call and returns a copy; changes last only when passed to
// StoreOwned.
std::set<std::string> SandboxStoreService::OwnedProducts() const {
    if (options.store == nullptr) return unstoredOwned;
    std::set<std::string> owned;
    std::istringstream lines(options.store->GetString(kOwnedKey));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) owned.insert(line);
    }
    return owned;
}

void SandboxStoreService::StoreOwned(const std::set<std::string>& owned) {
    if (options.store == nullptr) {
        unstoredOwned = owned;
        return;
    }
    std::string lines;
    // Replaces the whole list, one id and a line break each: {"gems", "sword"} becomes
    // "gems\nsword\n". An id must not contain a line break, or it would be read back as two.
    for (const std::string& productId : owned) lines += productId + "\n";
    options.store->SetString(kOwnedKey, lines);
}

}  // namespace Platform
