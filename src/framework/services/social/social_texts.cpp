#include "framework/services/social/social_texts.h"

#include <utility>

namespace Ondel {
namespace {

constexpr std::pair<std::string_view, std::string_view> kEnglish[] = {
    {"oh_ho", "Oh ho!"},
    {"gc_message_in_to_out",
     "You were signed out of the game services. Sign in again from the settings to keep your "
     "progress safe."},
};

}  // namespace

std::string SocialText(std::string_view key) {
    for (const auto& [known, english] : kEnglish) {
        if (known == key) return std::string(english);
    }
    return std::string(key);
}

}  // namespace Ondel
