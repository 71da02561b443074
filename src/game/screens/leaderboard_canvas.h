#pragma once

#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace Platform {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace Platform

namespace Brolt {

class LeaderboardDisplayExtension;

/// One league: its board, its title and the band its rivals' scores are drawn from.
struct League {
    std::string_view boardID;
    std::string_view titleKey;
    int minScore = 0;
    int maxScore = 0;
};

/// The league table: the player among 49 rivals of the league their cups place them in. The
/// rivals' scores are drawn anew at every refresh; the table shows in the ranking tab and, after
/// a level, when the player is about to pass the row above.
class LeaderboardCanvas : public Platform::Behaviour {
public:
    static constexpr int MIN_NOVICE = 1, MAX_NOVICE = 99;
    static constexpr int MIN_APPRENTICE = 100, MAX_APPRENTICE = 199;
    static constexpr int MIN_SKILLED = 200, MAX_SKILLED = 299;
    static constexpr int MIN_PROFICIENT = 300, MAX_PROFICIENT = 399;
    static constexpr int MIN_ADEPT = 400, MAX_ADEPT = 499;
    static constexpr int MIN_EXPERT = 500, MAX_EXPERT = 599;
    static constexpr int MIN_MASTER = 600, MAX_MASTER = 699;
    static constexpr int MIN_GRANDMASTER = 700, MAX_GRANDMASTER = 799;
    static constexpr int MIN_SUPREME = 800, MAX_SUPREME = 899;
    static constexpr int MIN_LEGENDARY = 900, MAX_LEGENDARY = 999;

    static constexpr std::string_view BoardID_NOVICE = "NOVICE";
    static constexpr std::string_view BoardID_APPRENTICE = "APPRENTICE";
    static constexpr std::string_view BoardID_SKILLED = "SKILLED";
    static constexpr std::string_view BoardID_PROFICIENT = "PROFICIENT";
    static constexpr std::string_view BoardID_ADEPT = "ADEPT";
    static constexpr std::string_view BoardID_EXPERT = "EXPERT";
    static constexpr std::string_view BoardID_MASTER = "MASTER";
    static constexpr std::string_view BoardID_GRANDMASTER = "GRANDMASTER";
    static constexpr std::string_view BoardID_SUPREME = "SUPREME";
    static constexpr std::string_view BoardID_LEGENDARY = "LEGENDARY";

    static constexpr std::string_view KEY_NOVICE = "novice_1";
    static constexpr std::string_view KEY_APPRENTICE = "apprentice_1";
    static constexpr std::string_view KEY_SKILLED = "skilled_1";
    static constexpr std::string_view KEY_PROFICIENT = "proficient_1";
    static constexpr std::string_view KEY_ADEPT = "adept_1";
    static constexpr std::string_view KEY_EXPERT = "expert_1";
    static constexpr std::string_view KEY_MASTER = "master_1";
    static constexpr std::string_view KEY_GRANDMASTER = "grandmaster_1";
    static constexpr std::string_view KEY_SUPREME = "Supreme_1";
    static constexpr std::string_view KEY_LEGENDARY = "legendary_1";

    static constexpr int kLeagueCount = 10;
    static constexpr League kLeagues[kLeagueCount] = {
        {BoardID_NOVICE, KEY_NOVICE, MIN_NOVICE, MAX_NOVICE},
        {BoardID_APPRENTICE, KEY_APPRENTICE, MIN_APPRENTICE, MAX_APPRENTICE},
        {BoardID_SKILLED, KEY_SKILLED, MIN_SKILLED, MAX_SKILLED},
        {BoardID_PROFICIENT, KEY_PROFICIENT, MIN_PROFICIENT, MAX_PROFICIENT},
        {BoardID_ADEPT, KEY_ADEPT, MIN_ADEPT, MAX_ADEPT},
        {BoardID_EXPERT, KEY_EXPERT, MIN_EXPERT, MAX_EXPERT},
        {BoardID_MASTER, KEY_MASTER, MIN_MASTER, MAX_MASTER},
        {BoardID_GRANDMASTER, KEY_GRANDMASTER, MIN_GRANDMASTER, MAX_GRANDMASTER},
        {BoardID_SUPREME, KEY_SUPREME, MIN_SUPREME, MAX_SUPREME},
        {BoardID_LEGENDARY, KEY_LEGENDARY, MIN_LEGENDARY, MAX_LEGENDARY},
    };
    /// League n holds 100 (n - 1) to 100 (n - 1) + 99 cups; fewer is the first, more the last.
    static const League& LeagueForCups(int cups);

    Platform::Handle<Platform::GameObject> leaderboardPyramidCanvas;
    Platform::Handle<Platform::CanvasGroup> canvasGroup;
    Platform::Handle<Platform::Text> titleText;
    Platform::Handle<LeaderboardDisplayExtension> leaderboardDisplayExtension;
    Platform::Handle<Platform::Button> iBtn;
    std::string boardID = "NOVICE";
    std::string playerName = "You";
    int playerScore = 0;
    int minScore = 1;
    int maxScore = 100;

    void UpdateLeaderboard();
    void SetPlayerLeague();
    void UpdatePlayerEntryInLeaderboard();
    void UpdateLeaderboardUI();
    /// On the rows shown now, which still hold the cups of the last refresh.
    bool IsPlayerMovingUpInLeaderBoard() const;
    void FadeIn();
    void ScrollDownToPlayerEntry();
    void UpdateUI();
    void OnClickInfoButton();
    void OnLanguageChanged(const std::string& language);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// The overview of the ten leagues, opened by the table's info button.
class LeaderboardPyramid : public Platform::Behaviour {
public:
    Platform::Handle<Platform::Button> closeBtn;

    void OnClickCloseButton();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// The ranking tab's panel: the table is its own canvas, shown while the tab is.
class RankingPanel : public Platform::Behaviour {
public:
    Platform::Handle<LeaderboardCanvas> leaderboardCanvas;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Brolt
