#include "game/screens/screen_texts.h"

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

// Analytics dispatch comes later; the event names and parameters are final.
void FireScreenEvent(const std::string& eventName,
                     std::initializer_list<std::pair<const char*, std::string>> parameters) {
    std::string line = "analytics event " + eventName;
    for (const auto& [name, value] : parameters) line += std::string(" ") + name + "=" + value;
    LOG_INFO("screens", line);
}

}  // namespace Brolt
