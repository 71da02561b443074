#include "framework/services/social/game_service_ids.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/run_state.h"

namespace Ondel {
namespace {

// Stand-ins until the configuration names the console's ids, as long as real ones.
std::string Placeholder(int number) {
    std::string digits = std::to_string(number);
    return "CgkIplaceholder" + std::string(3 - digits.size(), '0') + digits;
}

}  // namespace

std::string GameServiceIds::achievement_unstoppable = Placeholder(1);
std::string GameServiceIds::achievement_the_line_breaker = Placeholder(2);
std::string GameServiceIds::achievement_theme_addict = Placeholder(3);
std::string GameServiceIds::achievement_geared_up = Placeholder(4);
std::string GameServiceIds::achievement_boombastic = Placeholder(5);
std::string GameServiceIds::achievement_big_spender = Placeholder(6);
std::string GameServiceIds::achievement_master_stroke = Placeholder(7);
std::string GameServiceIds::achievement_rising_star = Placeholder(8);
std::string GameServiceIds::achievement_times_ticking = Placeholder(9);
std::string GameServiceIds::achievement_well_timed = Placeholder(10);
const Platform::RunState::Entry gameServiceIdsRunState("GameServiceIds",
                                                       &GameServiceIds::ResetConfiguration);

namespace {

struct NamedId {
    const char* name;
    std::string* id;
};

const NamedId kIds[] = {
    {"achievement_unstoppable", &GameServiceIds::achievement_unstoppable},
    {"achievement_the_line_breaker", &GameServiceIds::achievement_the_line_breaker},
    {"achievement_theme_addict", &GameServiceIds::achievement_theme_addict},
    {"achievement_geared_up", &GameServiceIds::achievement_geared_up},
    {"achievement_boombastic", &GameServiceIds::achievement_boombastic},
    {"achievement_big_spender", &GameServiceIds::achievement_big_spender},
    {"achievement_master_stroke", &GameServiceIds::achievement_master_stroke},
    {"achievement_rising_star", &GameServiceIds::achievement_rising_star},
    {"achievement_times_ticking", &GameServiceIds::achievement_times_ticking},
    {"achievement_well_timed", &GameServiceIds::achievement_well_timed},
};

}  // namespace

void GameServiceIds::ResetConfiguration() {
    int number = 0;
    for (const NamedId& named : kIds) *named.id = Placeholder(++number);
}

void GameServiceIds::LoadConfiguration(const nlohmann::json& config) {
    auto section = config.find("AchievementIds");
    if (section == config.end()) return;
    if (!section->is_object()) {
        LOG_WARNING("config", "AchievementIds is not an object; ignored");
        return;
    }
    for (const auto& [name, value] : section->items()) {
        const NamedId* named = nullptr;
        for (const NamedId& candidate : kIds) {
            if (name == candidate.name) named = &candidate;
        }
        if (named == nullptr) {
            LOG_WARNING("config",
                        "AchievementIds." + name + " is no achievement of this game; ignored");
            continue;
        }
        if (!value.is_string() || value.get_ref<const std::string&>().size() != kIdLength) {
            LOG_WARNING("config", "AchievementIds." + name + " is not an id of " +
                                      std::to_string(kIdLength) + " characters; ignored");
            continue;
        }
        *named->id = value.get<std::string>();
    }
}

const std::string& AchivementIds::achievement_unstoppable() {
    return GameServiceIds::achievement_unstoppable;
}

}  // namespace Ondel
