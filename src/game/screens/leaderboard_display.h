#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/render/color.h"

namespace Platform {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace Platform

namespace Brolt {

/// One shown line of the league table.
class LeaderboardRow : public Platform::Behaviour {
public:
    Platform::Color playerColor = Platform::Color::White();
    Platform::Handle<Platform::Image> background;
    Platform::Handle<Platform::Text> rankText;
    Platform::Handle<Platform::Text> nameText;
    Platform::Handle<Platform::Text> scoreText;

    int entryID = 0;
    std::string playerName;
    int score = 0;
    bool isPlayer = false;

    void Init(int entryID, const std::string& playerName, int score, bool isPlayer);
};

/// The scrolling list of one board: rows ordered by score, highest first, numbered from 1.
/// Rows sit at fixed steps down the content, so a row switched off for being out of view
/// leaves its place; only the rows inside the viewport are drawn.
class LeaderboardDisplayExtension : public Platform::Behaviour {
public:
    /// Makes one empty row under `content`; the layout supplies it.
    using RowTemplate = std::function<LeaderboardRow&(Platform::GameObject& content)>;

    LeaderboardDisplayExtension() { ReceiveUpdates(Platform::kLateUpdate); }

    Platform::Handle<Platform::ScrollRect> scrollRect;
    /// The player's row pinned to the foot of the view while the real one is out of sight.
    Platform::Handle<LeaderboardRow> leaderboardIgnoreLayoutEntry;
    RowTemplate rowTemplate;
    float rowHeight = 140.0f;
    float rowSpacing = 14.0f;
    float snapSeconds = 1.0f;

    std::string boardID;
    int entriesToShow = 50;

    const std::vector<Platform::Handle<LeaderboardRow>>& CachedRows() const { return cachedRows; }
    /// Forgets the shown rows (their objects are kept for the next rebuild).
    void ClearDisplay();
    /// Reads the board and shows its first entriesToShow entries by score.
    void Rebuild();
    /// The rectangle of the last cached row marked as the player's; none without one.
    Platform::RectTransform* GetPlayerObject() const;
    void ScrollDownToPlayerEntry();
    void SnapTo(Platform::RectTransform& target);
    /// Switches rows on or off by whether they touch the viewport; runs every frame too.
    void ShowRowsInView();

protected:
    void LateUpdate() override { ShowRowsInView(); }

private:
    Platform::RectTransform* Content() const;
    Platform::RectTransform* Viewport() const;
    LeaderboardRow& RowAt(size_t index, Platform::GameObject& content);

    std::vector<Platform::Handle<LeaderboardRow>> cachedRows;
    std::vector<Platform::Handle<LeaderboardRow>> spareRows;
};

}  // namespace Brolt
