/*
 * Fills and shows the league table for the player's stored cups. A refresh picks the league,
 * empties its board in LeaderboardStore, adds the player and then the rivals with random scores,
 * and has the display rebuild its rows from that board. boardID, minScore and maxScore carry the
 * chosen league from SetPlayerLeague to the later steps, so it must run first. The enable and
 * disable handlers tie the listeners and the pyramid to the table's visibility.
 */
#include "game/screens/leaderboard_canvas.h"

#include "framework/base/game_bus.h"
#include "framework/localization/localization_handler.h"
#include "game/core/game_states.h"
#include "game/core/locator.h"
#include "game/core/main_menu_state.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/screens/leaderboard_display.h"
#include "game/screens/leaderboard_store.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/tween/tween_handle.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace Brolt {
namespace {

constexpr int kCupsPerLeague = 100;
constexpr float kFadeInSeconds = 1.0f;

// The null check on current matters: with no current state and an empty mainMenuState handle,
// comparing two null pointers would come out true.
bool IsInMainMenu() {
    GameStates* states = Locator::gameStates.Get();
    IState* current = StateManager::CurrentState();
    return states != nullptr && current != nullptr &&
           current == static_cast<IState*>(states->mainMenuState.Get());
}

}  // namespace

// Integer division gives the index: 250 cups give 2, the third league, and 1200 give 12, which is
// capped to 9. Negative cups are caught first, since -150 / 100 would index at -1.
const League& LeaderboardCanvas::LeagueForCups(int cups) {
    const int index = cups < 0 ? 0 : cups / kCupsPerLeague;
    return kLeagues[index < kLeagueCount ? index : kLeagueCount - 1];
}

// Clearing keeps the last refresh's entries from piling up. The player goes in ahead of the
// rivals, so that the display's stable sort ranks them first on a tie.
void LeaderboardCanvas::UpdateLeaderboard() {
    SetPlayerLeague();
    LeaderboardStore::ClearBoard(boardID);
    UpdatePlayerEntryInLeaderboard();
    for (std::string_view name : NameArray::names) {
        LeaderboardStore::AddEntry(boardID, std::string(name),
                                   Platform::Random::Range(minScore, maxScore));
    }
    UpdateLeaderboardUI();
}

// Also run on a language change, where it renews the title without touching the stored entries or
// the rows.
void LeaderboardCanvas::SetPlayerLeague() {
    const League& league = LeagueForCups(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_CUPS));
    boardID = std::string(league.boardID);
    minScore = league.minScore;
    maxScore = league.maxScore;
    if (Platform::Text* title = titleText.Get()) title->text = Norvik::Localization::LocalizationHandler::GetLocalizedString(league.titleKey);
}

void LeaderboardCanvas::UpdatePlayerEntryInLeaderboard() {
    playerName = PlayerPrefManager::GetString(PlayerPrefManager::PLAYER_NAME);
    playerScore = PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_CUPS);
    LeaderboardStore::AddPlayerEntry(boardID, playerName, playerScore);
}

void LeaderboardCanvas::UpdateLeaderboardUI() {
    LeaderboardDisplayExtension* display = leaderboardDisplayExtension.Get();
    if (display == nullptr) return;
    display->boardID = boardID;
    // Taken from the board itself: after a full refresh it is 50, the player and the 49 names.
    display->entriesToShow = static_cast<int>(LeaderboardStore::GetEntries(boardID).size());
    display->ClearDisplay();
    display->Rebuild();
}

// Compares the cups stored now with the row ranked just above the player's. If that row holds 240
// and the player now has 245, the answer is true; with 240 it is false, as a tie does not count.
// Rank 1 gives true, and a table without a player row gives false.
bool LeaderboardCanvas::IsPlayerMovingUpInLeaderBoard() const {
    const LeaderboardDisplayExtension* display = leaderboardDisplayExtension.Get();
    if (display == nullptr) return false;
    const LeaderboardRow* player = nullptr;
    for (const auto& handle : display->CachedRows()) {
        const LeaderboardRow* row = handle.Get();
        if (row != nullptr && row->isPlayer) player = row;
    }
    if (player == nullptr) return false;
    if (player->entryID == 1) return true;
    const int cups = PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_CUPS);
    for (const auto& handle : display->CachedRows()) {
        const LeaderboardRow* row = handle.Get();
        if (row != nullptr && row->entryID == player->entryID - 1) return row->score < cups;
    }
    return false;
}

void LeaderboardCanvas::FadeIn() {
    Platform::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) return;
    group->alpha = 0.0f;
    Platform::DOFade(*group, 1.0f, kFadeInSeconds).SetUpdate(true);
}

void LeaderboardCanvas::ScrollDownToPlayerEntry() {
    if (LeaderboardDisplayExtension* display = leaderboardDisplayExtension.Get()) {
        display->ScrollDownToPlayerEntry();
    }
}

void LeaderboardCanvas::UpdateUI() {
    if (Platform::Button* button = iBtn.Get()) button->gameObject().SetActive(IsInMainMenu());
}

void LeaderboardCanvas::OnClickInfoButton() {
    if (Platform::GameObject* pyramid = leaderboardPyramidCanvas.Get()) pyramid->SetActive(true);
}

void LeaderboardCanvas::OnLanguageChanged(const std::string&) {
    SetPlayerLeague();
}

void LeaderboardCanvas::OnEnable() {
    // Removed before being added, so that repeated enables leave one registration and one call per
    // event.
    Ondel::GameBus::OnLanguageChanged.Remove(this, &LeaderboardCanvas::OnLanguageChanged);
    Ondel::GameBus::OnLanguageChanged.Add(this, &LeaderboardCanvas::OnLanguageChanged);
    if (Platform::Button* button = iBtn.Get()) {
        button->onClick.Remove(this, &LeaderboardCanvas::OnClickInfoButton);
        button->onClick.Add(this, &LeaderboardCanvas::OnClickInfoButton);
    }
    UpdateUI();
}

void LeaderboardCanvas::OnDisable() {
    Ondel::GameBus::OnLanguageChanged.Remove(this, &LeaderboardCanvas::OnLanguageChanged);
    if (Platform::Button* button = iBtn.Get()) {
        button->onClick.Remove(this, &LeaderboardCanvas::OnClickInfoButton);
    }
    // Closed along with the table, so that it is not still open when the table next appears.
    if (Platform::GameObject* pyramid = leaderboardPyramidCanvas.Get()) pyramid->SetActive(false);
}

void LeaderboardPyramid::OnClickCloseButton() {
    gameObject().SetActive(false);
}

void LeaderboardPyramid::OnEnable() {
    if (Platform::Button* button = closeBtn.Get()) {
        button->onClick.Remove(this, &LeaderboardPyramid::OnClickCloseButton);
        button->onClick.Add(this, &LeaderboardPyramid::OnClickCloseButton);
    }
}

void LeaderboardPyramid::OnDisable() {
    if (Platform::Button* button = closeBtn.Get()) {
        button->onClick.Remove(this, &LeaderboardPyramid::OnClickCloseButton);
    }
}

// Only switches the table's object on. Neither this nor the table's OnEnable rebuilds the rows;
// fresh scores need a call to UpdateLeaderboard.
void RankingPanel::OnEnable() {
    if (LeaderboardCanvas* board = leaderboardCanvas.Get()) board->gameObject().SetActive(true);
}

void RankingPanel::OnDisable() {
    if (LeaderboardCanvas* board = leaderboardCanvas.Get()) board->gameObject().SetActive(false);
}

}  // namespace Brolt
