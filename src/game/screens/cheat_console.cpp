/*
 * Turns the panel's buttons and level field into static switches or direct writes to the player's
 * stored values. The switches are static, so they can be read without a live panel and outlast its
 * closing; ResetStatics, registered with the run state, puts them back. The typed level does both:
 * it sets a switch and overwrites the stored level.
 */
#include "game/screens/cheat_console.h"

#include <charconv>
#include <optional>

#include "framework/base/saturating_math.h"
#include "game/core/game_coins.h"
#include "game/core/player_pref_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/services/ad_network_service.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace Brolt {

bool CheatConsole::healthMode = false;
bool CheatConsole::currenyCheat = false;
CurrencyType CheatConsole::currencyType = CurrencyType::ghostpower;
bool CheatConsole::levelCheat = false;
int CheatConsole::levelNum = 0;
bool CheatConsole::isAvailable = false;
const Platform::RunState::Entry cheatConsoleRunState("CheatConsole", &CheatConsole::ResetStatics);

namespace {

// Reads, adds and writes back. The saturating sum stops at int's limit, so repeated taps cannot
// wrap a large balance to a negative one.
void AddToStored(const std::string& key, int amount) {
    PlayerPrefManager::SetInt(key,
                              Ondel::SaturatingMath::Add(PlayerPrefManager::GetInt(key), amount));
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A whole number with blanks around it and an optional sign; anything else, or a number out
// of int's range, is none.
std::optional<int> ParseWholeNumber(const std::string& value) {
    size_t begin = 0;
    size_t end = value.size();
    while (begin < end && IsBlank(value[begin])) ++begin;
    while (end > begin && IsBlank(value[end - 1])) --end;
    // std::from_chars accepts a minus sign but no plus, so the plus is stepped over here.
    if (begin < end && value[begin] == '+') ++begin;
    // Blank text and a lone plus sign end here.
    if (begin == end) return std::nullopt;
    int parsed = 0;
    const char* first = value.data() + begin;
    const char* last = value.data() + end;
    const auto [stop, error] = std::from_chars(first, last, parsed);
    // Parsing must also reach the end of the text: "12a" reads 12 but stops at the letter and is
    // refused, while " 12 " was trimmed and gives 12. The error covers missing digits and numbers
    // too large for int.
    if (error != std::errc() || stop != last) return std::nullopt;
    return parsed;
}

}  // namespace

// Repeats the initial values above, so a new switch needs a line in both places. isAvailable is
// cleared too and has to be set after this call.
void CheatConsole::ResetStatics() {
    healthMode = false;
    currenyCheat = false;
    currencyType = CurrencyType::ghostpower;
    levelCheat = false;
    levelNum = 0;
    isAvailable = false;
}

void CheatConsole::OnEnable() {
    // healthMode outlives the panel, so the label is brought in line with it on each opening.
    if (Platform::Text* label = healthModeText.Get()) {
        label->text = healthMode ? HEALTH_MODE_TEXT : ONE_HIT_KILL_TEXT;
    }
    if (Platform::InputField* field = levelNum_InputField.Get()) {
        field->onValueChanged.Remove(this, &CheatConsole::OnLevelNumInputFieldValueChanged);
        field->onValueChanged.Add(this, &CheatConsole::OnLevelNumInputFieldValueChanged);
    }
}

void CheatConsole::OnDisable() {
    if (Platform::InputField* field = levelNum_InputField.Get()) {
        field->onValueChanged.Remove(this, &CheatConsole::OnLevelNumInputFieldValueChanged);
    }
}

void CheatConsole::OnClickHealthModeToggleButton() {
    healthMode = !healthMode;
    if (Platform::Text* label = healthModeText.Get()) {
        label->text = healthMode ? HEALTH_MODE_TEXT : ONE_HIT_KILL_TEXT;
    }
}

void CheatConsole::OnClickAddCoins() {
    GameCoins::Add(COINS_CHEAT);
}

void CheatConsole::OnClickAddCups() {
    AddToStored(PlayerPrefManager::PLAYER_CUPS, CUPS_CHEAT);
}

void CheatConsole::OnClickAddGems() {
    AddToStored(PlayerPrefManager::PLAYER_GEMS, GEMS_CHEAT);
}

void CheatConsole::OnClickAddHearts() {
    AddToStored(PlayerPrefManager::PLAYER_HEARTS, HEARTS_CHEAT);
}

// Runs on each change of the field, not on a final confirmation: typing 12 stores level 1 and then
// level 12. Text that does not parse leaves the last number and the stored level in place.
void CheatConsole::OnLevelNumInputFieldValueChanged(const std::string& value) {
    levelCheat = true;
    const std::optional<int> parsed = ParseWholeNumber(value);
    if (!parsed) return;
    levelNum = *parsed;
    PlayerPrefManager::SetInt(PlayerPrefManager::CURRENT_LEVEL, levelNum);
}

void CheatConsole::OnClickCheatBackButton() {
    gameObject().SetActive(false);
}

// The flag and the type are set together, so the power-up button pressed last decides the drop.
void CheatConsole::OnClickGhostPowerUp() {
    currenyCheat = true;
    currencyType = CurrencyType::ghostpower;
}

void CheatConsole::OnClickFreezePowerUp() {
    currenyCheat = true;
    currencyType = CurrencyType::freezepower;
}

void CheatConsole::OnClickCoinBlastPowerUp() {
    currenyCheat = true;
    currencyType = CurrencyType::coinblastpower;
}

// Ends the forcing only; currencyType keeps its last value.
void CheatConsole::OnClickAllPowerUp() {
    currenyCheat = false;
}

void CheatConsole::OnClickAdInspector() {
    // The callback captures nothing, so it does not depend on the panel still being there when the
    // inspector reports back.
    Platform::AdNetworkService::Current().OpenAdInspector(
        [](const std::optional<Platform::AdError>& error) {
            if (error) {
                LOG_ERROR("cheats", "CheatConsole => AdInspector Error Msg: " + error->message);
            }
        });
}

}  // namespace Brolt
