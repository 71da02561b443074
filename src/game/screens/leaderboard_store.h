#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Brolt {

/// One line of a board as stored; its place comes from the display.
struct LeaderboardEntry {
    std::string name;
    int score = 0;
    bool isPlayer = false;
};

/// The boards of the league table, keyed by board id. They live for the run only: the table
/// is drawn anew at every refresh, so nothing is worth keeping.
class LeaderboardStore {
public:
    static void ClearBoard(std::string_view boardID);
    static void AddEntry(std::string_view boardID, std::string name, int score);
    static void AddPlayerEntry(std::string_view boardID, std::string name, int score);
    /// The entries in the order they were added; empty for an unknown board.
    static const std::vector<LeaderboardEntry>& GetEntries(std::string_view boardID);
    /// Forgets every board (a new run, a test).
    static void ClearAll();
};

/// The 49 rivals of every league, first and last name.
struct NameArray {
    static constexpr int kCount = 49;
    static const std::string_view names[kCount];
};

}  // namespace Brolt
