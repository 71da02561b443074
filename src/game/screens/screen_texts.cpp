/*
 * Looks up a localized text and puts a value into it. Only the first "{0}" is replaced, and a text
 * without one comes back unchanged.
 */
#include "game/screens/screen_texts.h"

#include "framework/localization/localization_handler.h"

namespace Brolt {
namespace {

constexpr std::string_view kPlaceholder = "{0}";

}  // namespace

std::string LocalizedFormat(std::string_view key, const std::string& value) {
    std::string text = Norvik::Localization::LocalizationHandler::GetLocalizedString(key);
    const size_t at = text.find(kPlaceholder);
    if (at != std::string::npos) text.replace(at, kPlaceholder.size(), value);
    return text;
}

}  // namespace Brolt
