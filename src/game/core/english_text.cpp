#include "game/core/english_text.h"

#include <array>
#include <utility>

namespace Brolt {
namespace {

using KeyText = std::pair<std::string_view, std::string_view>;

// English is the one language the game has for now; the localization tables replace this.
constexpr std::array kEnglishTexts{
    KeyText{"default_name", "Player"},
    KeyText{"powerup_text_1", "Ghost!"},
    KeyText{"powerup_text_2", "Freeze!"},
    KeyText{"powerup_text_3", "Coin Blast!"},
    KeyText{"no_internet_1", "No Internet"},
    KeyText{"no_internet_2", "Please check your connection and try again."},
    KeyText{"no_videos_found", "No Videos"},
    KeyText{"no_video_at_moment", "There is no video at the moment. Please try again later."},
    KeyText{"support_1", "Support"},
    KeyText{"txt_support_msg", "Tell us what went wrong and we will get back to you soon."},
    KeyText{"opps_1", "Oops!"},
    KeyText{"level_x", "LEVEL {0}"},
    KeyText{"Unlocks_at_txt", "Unlocks at level {0}"},
    KeyText{"Coming_soon_toast", "Coming soon!"},
    KeyText{"shop_screen_free", "FREE"},
    KeyText{"duo_3", "Duo"},
    KeyText{"duo_2", "Two shots side by side"},
    KeyText{"trio_3", "Trio"},
    KeyText{"trio_2", "Three shots in a row"},
    KeyText{"quad_3", "Quad"},
    KeyText{"quad_2", "Four shots at once"},
    KeyText{"five_3", "High Five"},
    KeyText{"five_2", "Five shots fanned wide"},
    KeyText{"novice_1", "Novice League"},
    KeyText{"apprentice_1", "Apprentice League"},
    KeyText{"skilled_1", "Skilled League"},
    KeyText{"proficient_1", "Proficient League"},
    KeyText{"adept_1", "Adept League"},
    KeyText{"expert_1", "Expert League"},
    KeyText{"master_1", "Master League"},
    KeyText{"grandmaster_1", "Grandmaster League"},
    KeyText{"Supreme_1", "Supreme League"},
    KeyText{"legendary_1", "Legendary League"},
};

}  // namespace

std::string EnglishTextForKey(std::string_view key) {
    for (const auto& [known, text] : kEnglishTexts) {
        if (known == key) return std::string(text);
    }
    return std::string(key);
}

}  // namespace Brolt
