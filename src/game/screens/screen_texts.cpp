#include "game/screens/screen_texts.h"

#include <vector>

#include "framework/services/analytics/event_handler.h"
#include "game/core/english_text.h"
#include "platform/core/log.h"

namespace Brolt {
namespace {

constexpr std::string_view kPlaceholder = "{0}";

}  // namespace

std::string LocalizedFormat(std::string_view key, const std::string& value) {
    std::string text = EnglishTextForKey(key);
    const size_t at = text.find(kPlaceholder);
    if (at != std::string::npos) text.replace(at, kPlaceholder.size(), value);
    return text;
}

void FireScreenEvent(const std::string& eventName,
                     std::initializer_list<std::pair<const char*, std::string>> parameters) {
    std::vector<Ondel::EventParameter> ordered;
    for (const auto& [name, value] : parameters) ordered.emplace_back(name, value);
    Ondel::EventHandler::LogEvent(eventName, ordered);
}

}  // namespace Brolt
