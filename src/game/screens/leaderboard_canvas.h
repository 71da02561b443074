#pragma once

#include "platform/core/behaviour.h"

namespace Brolt {

/// The league table as the post-game sequence sees it. Until the league is built the player
/// has no rivals, so nobody is ever passed and the table is never shown; the league replaces
/// this class whole.
class LeaderboardCanvas : public Platform::Behaviour {
public:
    bool IsPlayerMovingUpInLeaderBoard() const { return false; }
    void UpdateLeaderboard() {}
    void FadeIn() {}
    void ScrollDownToPlayerEntry() {}
};

}  // namespace Brolt
