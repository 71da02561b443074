#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Ondel {

/// The achievement ids of the game-services console, 18 characters each. They are
/// configuration: "AchievementIds" in the configuration file, an object of name -> id;
/// placeholders of the right length stand in for the ids it does not give.
class GameServiceIds {
public:
    GameServiceIds() = delete;

    static std::string achievement_unstoppable;
    static std::string achievement_the_line_breaker;
    static std::string achievement_theme_addict;
    static std::string achievement_geared_up;
    static std::string achievement_boombastic;
    static std::string achievement_big_spender;
    static std::string achievement_master_stroke;
    static std::string achievement_rising_star;
    static std::string achievement_times_ticking;
    static std::string achievement_well_timed;

    static constexpr std::size_t kIdLength = 18;

    /// Reads the optional "AchievementIds" object; an id that is not 18 characters of text, or
    /// a name it does not know, is logged and skipped.
    static void LoadConfiguration(const nlohmann::json& config);
    /// Back to the placeholders. Called at boot, before loading.
    static void ResetConfiguration();
};

/// The one further id the framework names; it follows GameServiceIds.
class AchivementIds {
public:
    AchivementIds() = delete;
    static const std::string& achievement_unstoppable();
};

}  // namespace Ondel
