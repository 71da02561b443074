/*
 * Resolves store text keys against a built-in English table and fills in one value.
 */
#include "framework/monetization/store_texts.h"

#include <utility>

namespace Ondel {
namespace {

constexpr std::pair<std::string_view, std::string_view> kEnglish[] = {
    {"purchase_title", "Thank You!"},
    {"purchase_success", "Thank you! Your purchase was successful."},
    {"ad_removed_confirm", "Ads have been removed. Enjoy the game!"},
    {"opps_1", "Oops!"},
    {"purchase_fail", "The purchase could not be completed. Nothing was charged."},
    {"restore_popup_title", "Restore Purchases"},
    {"restore_popup_info", "Your earlier purchases have been restored."},
    {"remove_ads", "Remove Ads"},
    {"ads_removed_already", "Ads are already removed."},
    {"n_coins", "Watch a video for {0} coins"},
};

}  // namespace

// The text starts out as the key itself, so a key missing from the table comes back unchanged.
std::string StoreText(std::string_view key, std::string_view value) {
    std::string text(key);
    for (const auto& [known, english] : kEnglish) {
        if (known == key) text = english;
    }
    // Replaces the first "{0}": "n_coins" with "20" gives "Watch a video for 20 coins". An omitted
    // value leaves the slot empty.
    if (const std::size_t slot = text.find("{0}"); slot != std::string::npos) {
        text.replace(slot, 3, value);
    }
    return text;
}

}  // namespace Ondel
