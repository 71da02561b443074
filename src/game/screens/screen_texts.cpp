#include "game/screens/screen_texts.h"

#include <utility>

#include "platform/core/log.h"

namespace Brolt {
namespace {

struct KeyText {
    std::string_view key;
    std::string_view text;
};

// Stands in for the localization tables until they exist: the English text of each key the
// home screens show.
constexpr KeyText kEnglishTexts[] = {
    {"level_x", "LEVEL {0}"},
    {"Unlocks_at_txt", "Unlocks at level {0}"},
    {"Coming_soon_toast", "Coming soon!"},
    {"duo_3", "Duo"},
    {"duo_2", "Two shots side by side"},
    {"trio_3", "Trio"},
    {"trio_2", "Three shots in a row"},
    {"quad_3", "Quad"},
    {"quad_2", "Four shots at once"},
    {"five_3", "High Five"},
    {"five_2", "Five shots fanned wide"},
};

constexpr std::string_view kPlaceholder = "{0}";

}  // namespace

std::string ScreenTexts::Localized(std::string_view key) {
    for (const KeyText& entry : kEnglishTexts) {
        if (entry.key == key) return std::string(entry.text);
    }
    return std::string(key);
}

std::string ScreenTexts::LocalizedFormat(std::string_view key, const std::string& value) {
    std::string text = Localized(key);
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
