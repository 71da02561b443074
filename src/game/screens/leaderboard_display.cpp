/*
 * Turns a stored board into a scrolling list of reusable row objects. Rebuild sorts the entries,
 * places one row per entry at a fixed step and records them in cachedRows; ShowRowsInView then
 * uses each row's index there to work out which ones the viewport touches. Rows taken off the list
 * wait in spareRows until RowAt hands them out again. Set boardID, entriesToShow and rowTemplate
 * before calling Rebuild.
 */
#include "game/screens/leaderboard_display.h"

#include <algorithm>
#include <numeric>

#include "game/screens/leaderboard_store.h"
#include "platform/core/game_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace Brolt {

void LeaderboardRow::Init(int id, const std::string& name, int value, bool player) {
    entryID = id;
    playerName = name;
    score = value;
    isPlayer = player;
    if (Platform::Image* image = background.Get()) {
        // White is set explicitly because rows are reused: one that last showed the player would
        // otherwise keep playerColor for a rival.
        image->color = isPlayer ? playerColor : Platform::Color::White();
    }
    if (Platform::Text* text = rankText.Get()) text->text = std::to_string(entryID);
    if (Platform::Text* text = nameText.Get()) text->text = playerName;
    if (Platform::Text* text = scoreText.Get()) text->text = std::to_string(score);
}

Platform::RectTransform* LeaderboardDisplayExtension::Content() const {
    const Platform::ScrollRect* scroll = scrollRect.Get();
    return scroll != nullptr ? scroll->content.Get() : nullptr;
}

Platform::RectTransform* LeaderboardDisplayExtension::Viewport() const {
    const Platform::ScrollRect* scroll = scrollRect.Get();
    if (scroll == nullptr) return nullptr;
    if (Platform::RectTransform* viewport = scroll->viewport.Get()) return viewport;
    // With no viewport assigned, the scroll rect's own rectangle serves as the visible area.
    return Platform::RectTransform::Of(scroll->gameObject());
}

void LeaderboardDisplayExtension::ClearDisplay() {
    for (const auto& row : cachedRows) {
        if (LeaderboardRow* shown = row.Get()) {
            shown->gameObject().SetActive(false);
            spareRows.push_back(row);
        }
    }
    cachedRows.clear();
}

// Takes spares from the back and drops handles whose row is gone; a new row is made only when none
// is left. The index serves only to name a new row, and a reused one keeps its old name: after 50
// rows are cleared, Row50 comes back first, so names do not tell the rank.
LeaderboardRow& LeaderboardDisplayExtension::RowAt(size_t index, Platform::GameObject& content) {
    while (!spareRows.empty()) {
        Platform::Handle<LeaderboardRow> spare = spareRows.back();
        spareRows.pop_back();
        if (LeaderboardRow* row = spare.Get()) return *row;
    }
    LeaderboardRow& row = rowTemplate(content);
    row.gameObject().SetName("Row" + std::to_string(index + 1));
    return row;
}

void LeaderboardDisplayExtension::Rebuild() {
    ClearDisplay();
    Platform::RectTransform* content = Content();
    if (content == nullptr || !rowTemplate) return;
    const std::vector<LeaderboardEntry>& entries = LeaderboardStore::GetEntries(boardID);
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Stable, so equal scores keep the order they were added in: the player before rivals.
    std::stable_sort(order.begin(), order.end(), [&entries](size_t a, size_t b) {
        return entries[a].score > entries[b].score;
    });
    // A negative entriesToShow counts as 0, since the cast to size_t would turn it into a huge
    // number.
    const size_t shown = std::min(order.size(), static_cast<size_t>(std::max(entriesToShow, 0)));
    const float step = rowHeight + rowSpacing;
    for (size_t index = 0; index < shown; ++index) {
        const LeaderboardEntry& entry = entries[order[index]];
        LeaderboardRow& row = RowAt(index, content->gameObject());
        Platform::RectTransform* rect = Platform::RectTransform::Of(row.gameObject());
        if (rect != nullptr) {
            // Anchored to the top edge with the pivot at the row's own top, so the offset is the
            // distance down: with a step of 140 + 14 = 154, index 2 sits at -308.
            rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            rect->SetPivot({0.5f, 1.0f});
            rect->SetSizeDelta({rect->SizeDelta().x, rowHeight});
            rect->SetAnchoredPosition({0.0f, -step * static_cast<float>(index)});
        }
        row.Init(static_cast<int>(index) + 1, entry.name, entry.score, entry.isPlayer);
        row.gameObject().SetActive(true);
        // The position in cachedRows must match the index used for the offset above, because
        // ShowRowsInView computes each row's top from it.
        cachedRows.emplace_back(row);
    }
    // The last row has no spacing below it: 50 rows take 154 * 50 - 14 = 7686. No rows must give
    // 0, not -14.
    content->SetSizeDelta({content->SizeDelta().x,
                           shown == 0 ? 0.0f : step * static_cast<float>(shown) - rowSpacing});
    ShowRowsInView();
}

Platform::RectTransform* LeaderboardDisplayExtension::GetPlayerObject() const {
    Platform::RectTransform* player = nullptr;
    for (const auto& handle : cachedRows) {
        const LeaderboardRow* row = handle.Get();
        if (row != nullptr && row->isPlayer)
            player = Platform::RectTransform::Of(row->gameObject());
    }
    return player;
}

void LeaderboardDisplayExtension::ScrollDownToPlayerEntry() {
    if (Platform::RectTransform* player = GetPlayerObject()) SnapTo(*player);
}

// Layout is brought up to date before positions are read, and any running scroll is stopped so
// that it does not compete with the tween. The content goes back to the top first, so the slide
// starts there. Negating the summed positions turns a row's downward offset into an upward shift:
// a viewport at 0 and a row at -308 give 308.
void LeaderboardDisplayExtension::SnapTo(Platform::RectTransform& target) {
    Platform::Canvas::ForceUpdateCanvases();
    Platform::RectTransform* content = Content();
    Platform::RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) return;
    if (Platform::ScrollRect* scroll = scrollRect.Get()) scroll->StopMovement();
    content->SetAnchoredPosition({0.0f, 0.0f});
    const Platform::Vector2 end =
        -(viewport->transform().LocalPosition().XY() + target.transform().LocalPosition().XY());
    Platform::DOAnchorPos(*content, end, snapSeconds)
        .SetEase(Platform::Ease::OutSine)
        .SetUpdate(true);
    ShowRowsInView();
}

// With the content scrolled by 300 and a viewport 600 high, the view spans 300 to 900. Index 1
// ends at 294 and is switched off; index 5, from 770 to 910, touches the view and stays on, but as
// the player's row it is not whole, so the pinned copy shows.
void LeaderboardDisplayExtension::ShowRowsInView() {
    Platform::RectTransform* content = Content();
    Platform::RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) return;
    // Distances down from the content's top edge that the viewport spans.
    const float viewTop = content->AnchoredPosition().y;
    const float viewBottom = viewTop + viewport->GetRect().height;
    const float step = rowHeight + rowSpacing;
    bool isPlayerInView = true;
    for (size_t index = 0; index < cachedRows.size(); ++index) {
        LeaderboardRow* row = cachedRows[index].Get();
        if (row == nullptr) continue;
        const float top = step * static_cast<float>(index);
        const bool isInView = top + rowHeight > viewTop && top < viewBottom;
        // Switched only on a change, as this runs every frame.
        if (row->gameObject().ActiveSelf() != isInView) row->gameObject().SetActive(isInView);
        // The pinned copy covers a row only partly in sight too, so the row must be whole.
        if (row->isPlayer) isPlayerInView = top >= viewTop && top + rowHeight <= viewBottom;
    }
    if (LeaderboardRow* pinned = leaderboardIgnoreLayoutEntry.Get()) {
        const Platform::RectTransform* player = GetPlayerObject();
        const bool isPinned = player != nullptr && !isPlayerInView;
        if (isPinned) {
            const LeaderboardRow* row = player->gameObject().GetComponent<LeaderboardRow>();
            // The copy is refilled only when its rank, score or name differs, which spares
            // rewriting the texts each frame.
            if (pinned->entryID != row->entryID || pinned->score != row->score ||
                pinned->playerName != row->playerName) {
                pinned->Init(row->entryID, row->playerName, row->score, true);
            }
        }
        if (pinned->gameObject().ActiveSelf() != isPinned) pinned->gameObject().SetActive(isPinned);
    }
}

}  // namespace Brolt
