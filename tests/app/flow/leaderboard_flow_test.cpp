/*
 * Checks the league table in its two uses: opened from the ranking tab of the home screen, and
 * shown by itself after a lost level when the player has gained cups. Both go through the same
 * canvas, which the gameplay screen handler holds even while the menu is up. A test boots with a
 * number of cups, brings the table up, and then looks for the player's row among the cached rows
 * and measures whether it lies in the visible part of the list. The second test samples the table
 * on each frame, since it comes and goes without any input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/core/enemy_spawner.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/entities/enemy.h"
#include "game/entities/normal_player.h"
#include "game/screens/bottom_panel.h"
#include "game/screens/bud_tab_button.h"
#include "game/screens/leaderboard_canvas.h"
#include "game/screens/leaderboard_display.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "support/game_app_fixture.h"

namespace {

using Brolt::LeaderboardCanvas;
using Brolt::LeaderboardRow;
using Brolt::Locator;
using Brolt::PlayerPrefManager;
using Brolt::StateManager;
using Tab = Brolt::BottomPanel::Tab;

constexpr int64_t kMenuFrameLimit = 400;

// Like the home screen tests, it leaves the boot to the helper, because the cups must be stored
// before the app starts.
class LeaderboardFlowTest : public Testing::GameAppTest {
protected:
    LeaderboardFlowTest() { isBootedInSetUp = false; }

    /// A returning player with `cups`, on the home screen.
    void BootOnHome(int cups) {
        setup.storedInts = {{PlayerPrefManager::STORY_SHOWN, 1},
                            {PlayerPrefManager::TUTORIAL_SHOWN, 1},
                            {PlayerPrefManager::CURRENT_LEVEL, 3},
                            {PlayerPrefManager::PLAYER_CUPS, cups}};
        ShutdownApp();
        BootApp();
        ASSERT_TRUE(RunUntil([] { return StateManager::IsOnMainMenu(); }, kMenuFrameLimit));
        StepFrames(5);
    }

    // Needs the gameplay screen handler to exist, so it is called after BootOnHome.
    static LeaderboardCanvas& Board() { return *Locator::gameplayScreenHandler->leaderboardCanvas; }
    static Brolt::LeaderboardDisplayExtension& Display() {
        return *Board().leaderboardDisplayExtension;
    }
    static Brolt::BottomPanel& Bar() { return *Locator::mainMenuScreenHandler->GetBottomPanel(); }
    void TapTab(Tab tab) {
        // No frames pass in here, so the caller has to step some before it looks at the result.
        Pointer()->Tap(
            ScreenCentreOf(*Platform::RectTransform::Of(Bar().TabButton(tab)->gameObject())));
    }
    static bool IsBoardShown() { return Board().gameObject().ActiveInHierarchy(); }

    static const LeaderboardRow* PlayerRow() {
        // Walks the cached rows, whether they are in view or not, skips empty handles and gives
        // null when no row is the player's.
        for (const auto& handle : Display().CachedRows()) {
            if (handle && handle->isPlayer) return handle.Get();
        }
        return nullptr;
    }
    /// Whether the whole of `row` lies inside the list's view, as the screen shows it.
    static bool IsInView(const LeaderboardRow& row) {
        const Platform::ScrollRect& scroll = *Display().scrollRect;
        const Platform::Vector2 view =
            ScreenCentreOf(*Platform::RectTransform::Of(scroll.gameObject()));
        const Platform::Vector2 at = ScreenCentreOf(*Platform::RectTransform::Of(row.gameObject()));
        // Heights are in reference units while the centres are in pixels, hence the scale below. A
        // view 1000 high and a row 100 high allow the centres to be 250 - 25 = 225 pixels apart,
        // plus one for rounding.
        const float viewHalf =
            Platform::RectTransform::Of(scroll.gameObject())->GetRect().height * 0.5f;
        const float rowHalf =
            Platform::RectTransform::Of(row.gameObject())->GetRect().height * 0.5f;
        // Screen pixels are half the reference units at 540 x 960.
        const float scale = 0.5f;
        return row.gameObject().ActiveInHierarchy() &&
               std::abs(at.y - view.y) + rowHalf * scale <= viewHalf * scale + 1.0f;
    }
};

TEST_F(LeaderboardFlowTest, TheRankingTabShowsTheLeagueScrolledToThePlayersGoldRow) {
    BootOnHome(12);
    EXPECT_FALSE(IsBoardShown());
    TapTab(Tab::Ranking);
    StepFrames(3);
    ASSERT_TRUE(IsBoardShown());
    EXPECT_EQ(Board().boardID, "NOVICE");
    ASSERT_EQ(Display().CachedRows().size(), 50u);
    const LeaderboardRow* player = PlayerRow();
    ASSERT_NE(player, nullptr);
    // The row must lie well down the table, otherwise it could be in view without any scrolling
    // and the later check would prove nothing.
    ASSERT_GT(player->entryID, 12) << "12 cups sit low in a band of 1 to 98";
    EXPECT_NE(player->background->color, Platform::Color::White());
    EXPECT_TRUE(Board().iBtn->gameObject().ActiveSelf()) << "the overview opens from the menu";

    // At 0.01 s a frame this is 1.1 s, time for the list to move to the player's row.
    StepFrames(110);
    EXPECT_TRUE(IsInView(*player)) << "row " << player->entryID;

    // Another tab hides the table again.
    TapTab(Tab::Home);
    StepFrames(3);
    EXPECT_FALSE(IsBoardShown());
    // The whole visit must leave no problem lines in the log.
    EXPECT_EQ(ProblemLines(), std::vector<std::string>{});
}

TEST_F(LeaderboardFlowTest, CupsThatPassTheRowAboveShowTheClimbBeforeTheGameOverScreen) {
    struct ClimbCase {
        const char* name;
        int cupsGained;
        bool climbs;
    };
    // Starting from 40, a gain of 59 gives 99 cups, above the band that ends at 98, so the player
    // must come first. With no gain there is no climb to show.
    const ClimbCase cases[] = {{"NoCups", 0, false}, {"PastEveryRival", 59, true}};
    for (const ClimbCase& c : cases) {
        SCOPED_TRACE(c.name);
        BootOnHome(40);
        Locator::mainMenuScreenHandler->OnClickPlayButton();
        ASSERT_TRUE(RunUntil([] { return StateManager::IsInGameplay(); }, 100));
        // Changed after the level has begun, so the gain counts as won during play and not as the
        // starting balance.
        PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_CUPS, 40 + c.cupsGained);

        // A ball dropped on the shooter loses the level.
        Brolt::Enemy* ball = Locator::enemySpawner->GetObjectFromPool();
        ball->gameObject().SetActive(true);
        const Platform::Vector3 shooter = Locator::player->transform().Position();
        // Placed at the shooter's own x and 5 units up, so that it comes down on the player.
        ball->InitSpawn(Brolt::EnemyType::M, 99, 100000, {shooter.x, 5.0f, 0.0f});
        ASSERT_TRUE(RunUntil([] { return Brolt::NormalPlayer::isPlayerPaused; }, 500));

        bool wasShown = false;
        float firstAlpha = -1.0f;
        float lastAlpha = 0.0f;
        bool sawPlayerInView = false;
        int64_t shownFrames = 0;
        // The condition doubles as a sampler: it runs as the frames pass, records what the table
        // looks like and ends the wait when the game leaves gameplay.
        ASSERT_TRUE(RunUntil(
            [&] {
                if (IsBoardShown()) {
                    // Read before wasShown is set, so it keeps the opacity of the first visible
                    // frame and later frames do not overwrite it.
                    if (!wasShown) firstAlpha = Board().canvasGroup->alpha;
                    wasShown = true;
                    ++shownFrames;
                    lastAlpha = Board().canvasGroup->alpha;
                    if (const LeaderboardRow* player = PlayerRow()) {
                        sawPlayerInView = sawPlayerInView || IsInView(*player);
                    }
                }
                return !StateManager::IsInGameplay();
            },
            1000));
        // Without new cups the table must not appear at all on the way to the game-over screen.
        EXPECT_EQ(wasShown, c.climbs);
        EXPECT_FALSE(IsBoardShown()) << "switched off before the game-over screen";
        if (c.climbs) {
            EXPECT_LT(firstAlpha, 0.05f) << "fades in from clear";
            // The last visible frame is fully opaque, so the table is switched off without fading
            // out.
            EXPECT_FLOAT_EQ(lastAlpha, 1.0f);
            EXPECT_TRUE(sawPlayerInView);
            ASSERT_NE(PlayerRow(), nullptr);
            EXPECT_EQ(PlayerRow()->entryID, 1) << "the table was refreshed with the new cups";
            // 1 s before the scroll and 3 s after it, of real time at 0.01 s a frame.
            EXPECT_NEAR(static_cast<double>(shownFrames), 400.0, 3.0);
        }
    }
}

}  // namespace
