/*
 * Exercises the league table from the choice of league by cup count to the rows drawn on screen. A
 * refresh stores the cups as a preference and has the board pick the league's band, draw 49 rivals
 * inside it and rank the player among them; the display then shows only the rows in view. Tests
 * read the results back from the display's cached rows, so those about ranks and rows must build
 * the scene and then refresh. The preference store and the seeded random generator are shared
 * state that the fixture sets up for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/base/game_bus.h"
#include "game/core/player_pref_manager.h"
#include "game/screens/leaderboard_canvas.h"
#include "game/screens/leaderboard_display.h"
#include "game/screens/leaderboard_store.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "support/temp_dir.h"
#include "support/ui_fixture.h"

namespace Brolt {
namespace {

using Prefs = PlayerPrefManager;

constexpr float kRowHeight = 100.0f;
constexpr float kRowSpacing = 10.0f;
// Five whole rows and a bit of the sixth.
constexpr float kViewHeight = 600.0f;
const Platform::Color kGold{1.0f, 0.8f, 0.2f, 1.0f};

// The table on an overlay canvas: a 600-unit view over rows 100 high, and the info button's
// overview, everything switched on.
class LeaderboardTest : public Testing::UITest {
protected:
    // Preferences must be installed before the name is set, and the leaderboard store is cleared
    // so that no table from an earlier test is picked up. The fixed seed gives the same rivals on
    // each run, which the climb and scroll tests need for a player who does not come first.
    void SetUp() override {
        UITest::SetUp();
        store = Platform::PreferenceStore::Open(dir.Path());
        Platform::PlayerPrefs::Install(store.get());
        Prefs::SetString(Prefs::PLAYER_NAME, "Robin");
        LeaderboardStore::ClearAll();
        Platform::Random::InitState(1234);
    }
    // The scene goes first, while the preferences are still installed. The time scale is put back
    // because some tests set it to zero, and the store is uninstalled before the member that owns
    // it is destroyed.
    void TearDown() override {
        UITest::TearDown();
        Platform::Time::SetTimeScale(1.0f);
        LeaderboardStore::ClearAll();
        Platform::PlayerPrefs::Install(nullptr);
    }

    void Build() {
        LoadTestScene([this](Platform::Scene& scene) {
            Platform::GameObject& root = AddOverlayCanvas(scene, "Leaderboard").gameObject();
            group = &root.AddComponent<Platform::CanvasGroup>();
            title = &AddRect(root, "Title", {0.0f, 700.0f}, {800.0f, 100.0f})
                         .gameObject()
                         .AddComponent<Platform::Text>();
            info = &AddImageRect(root, "Info", {450.0f, 700.0f}, {100.0f, 100.0f})
                        .gameObject()
                        .AddComponent<Platform::Button>();
            Platform::RectTransform& view =
                AddRect(root, "View", {0.0f, 0.0f}, {900.0f, kViewHeight});
            viewport = &view;
            content = &Platform::AddUIChild(view.gameObject(), "Content");
            // Content hangs from the top edge of the view with its pivot at the top, so its
            // anchored y is the distance scrolled: 0 puts row 1 at the top, 110 puts row 2 there.
            content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            content->SetPivot({0.5f, 1.0f});
            scroll = &view.gameObject().AddComponent<Platform::ScrollRect>();
            scroll->content = content;
            scroll->horizontal = false;
            scroll->movementType = Platform::MovementType::Clamped;
            display = &view.gameObject().AddComponent<LeaderboardDisplayExtension>();
            display->scrollRect = scroll;
            display->rowHeight = kRowHeight;
            display->rowSpacing = kRowSpacing;
            display->rowTemplate = [](Platform::GameObject& parent) -> LeaderboardRow& {
                Platform::Image& image = AddImageRect(parent, "Row", {}, {900.0f, kRowHeight});
                auto& row = image.gameObject().AddComponent<LeaderboardRow>();
                row.background = image;
                row.playerColor = kGold;
                return row;
            };
            // The pinned copy sits on the view and not on the content, so it does not scroll with
            // the list. It starts off; the display turns it on while the player's own row is out
            // of view.
            pinned = &display->rowTemplate(view.gameObject());
            pinned->gameObject().SetActive(false);
            display->leaderboardIgnoreLayoutEntry = pinned;

            Platform::GameObject& overview = root.CreateChild("Pyramid");
            AddRect(overview, "Panel", {}, {800.0f, 800.0f});
            overviewClose = &AddImageRect(overview, "Close", {}, {100.0f, 100.0f})
                                 .gameObject()
                                 .AddComponent<Platform::Button>();
            overview.AddComponent<LeaderboardPyramid>().closeBtn = overviewClose;
            overview.SetActive(false);
            pyramid = &overview;

            board = &root.AddComponent<LeaderboardCanvas>();
            board->canvasGroup = group;
            board->titleText = title;
            board->iBtn = info;
            board->leaderboardDisplayExtension = display;
            board->leaderboardPyramidCanvas = overview;
        });
        Step();
    }

    // The board takes the cups from the preferences, so they must be stored before the update.
    // Storing them alone redraws nothing, which the climb tests use to compare new cups with an
    // old table.
    void Refresh(int cups) {
        Prefs::SetInt(Prefs::PLAYER_CUPS, cups);
        board->UpdateLeaderboard();
    }

    // Rows come in rank order, so index 0 holds entry 1. Those out of view are included, switched
    // off.
    std::vector<const LeaderboardRow*> Rows() const {
        std::vector<const LeaderboardRow*> rows;
        for (const auto& handle : display->CachedRows()) rows.push_back(handle.Get());
        return rows;
    }
    std::vector<int> RivalScores() const {
        std::vector<int> scores;
        for (const LeaderboardRow* row : Rows()) {
            if (!row->isPlayer) scores.push_back(row->score);
        }
        return scores;
    }
    // Null when no cached row is the player's, so callers assert on it before reading the row.
    const LeaderboardRow* PlayerRow() const {
        for (const LeaderboardRow* row : Rows()) {
            if (row->isPlayer) return row;
        }
        return nullptr;
    }
    // Declared before the store and therefore destroyed after it, so the folder outlives the store
    // opened in it.
    Testing::TempDir dir;
    std::unique_ptr<Platform::PreferenceStore> store;
    Platform::CanvasGroup* group = nullptr;
    Platform::Text* title = nullptr;
    Platform::Button* info = nullptr;
    Platform::Button* overviewClose = nullptr;
    Platform::GameObject* pyramid = nullptr;
    Platform::RectTransform* viewport = nullptr;
    Platform::RectTransform* content = nullptr;
    Platform::ScrollRect* scroll = nullptr;
    LeaderboardDisplayExtension* display = nullptr;
    LeaderboardRow* pinned = nullptr;
    LeaderboardCanvas* board = nullptr;
};

struct LeagueCase {
    int cups;
    int league;  // 1-based
};

// Bands are 100 cups wide and the loop tries both ends of each: league 3 gets 200 and 299. Counts
// below zero stay in the first league, counts past 999 in the last.
TEST(LeagueTest, CupsPlaceThePlayerInTheLeagueOfTheirBand) {
    std::vector<LeagueCase> cases = {{-3, 1},  {0, 1},   {99, 1},   {100, 2},
                                     {199, 2}, {200, 3}, {999, 10}, {5000, 10}};
    for (int league = 1; league <= 10; ++league) {
        cases.push_back({100 * (league - 1), league});
        cases.push_back({100 * (league - 1) + 99, league});
    }
    for (const LeagueCase& c : cases) {
        // Compares addresses, so the function must return a reference to the table's own element
        // and not to a copy.
        EXPECT_EQ(&LeaderboardCanvas::LeagueForCups(c.cups),
                  &LeaderboardCanvas::kLeagues[c.league - 1])
            << c.cups << " cups";
    }
}

TEST(LeagueTest, TheTenLeaguesKeepTheirIdsKeysAndBands) {
    const League expected[] = {
        {"NOVICE", "novice_1", 1, 99},      {"APPRENTICE", "apprentice_1", 100, 199},
        {"SKILLED", "skilled_1", 200, 299}, {"PROFICIENT", "proficient_1", 300, 399},
        {"ADEPT", "adept_1", 400, 499},     {"EXPERT", "expert_1", 500, 599},
        {"MASTER", "master_1", 600, 699},   {"GRANDMASTER", "grandmaster_1", 700, 799},
        {"SUPREME", "Supreme_1", 800, 899}, {"LEGENDARY", "legendary_1", 900, 999},
    };
    for (int index = 0; index < LeaderboardCanvas::kLeagueCount; ++index) {
        const League& league = LeaderboardCanvas::kLeagues[index];
        EXPECT_EQ(league.boardID, expected[index].boardID);
        EXPECT_EQ(league.titleKey, expected[index].titleKey);
        EXPECT_EQ(league.minScore, expected[index].minScore) << league.boardID;
        EXPECT_EQ(league.maxScore, expected[index].maxScore) << league.boardID;
    }
}

// A table needs 49 rivals beside the player to reach 50 rows, and their names must differ. Each
// name holds exactly one space with text on both sides; the set drops duplicates, so a repeat
// would lower the count.
TEST(NameArrayTest, FortyNineDistinctFirstAndLastNames) {
    std::set<std::string_view> seen;
    for (std::string_view name : NameArray::names) {
        const size_t space = name.find(' ');
        ASSERT_NE(space, std::string_view::npos) << name;
        EXPECT_GT(space, 0u) << name;
        EXPECT_LT(space + 1, name.size()) << name;
        EXPECT_EQ(name.find(' ', space + 1), std::string_view::npos) << name;
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), 49u);
}

TEST_F(LeaderboardTest, RefreshSetsTheLeagueBoardBandAndTitle) {
    Build();
    const LeagueCase cases[] = {{0, 1}, {250, 3}, {812, 9}, {5000, 10}};
    for (const LeagueCase& c : cases) {
        Refresh(c.cups);
        const League& league = LeaderboardCanvas::kLeagues[c.league - 1];
        EXPECT_EQ(board->boardID, league.boardID) << c.cups;
        EXPECT_EQ(board->minScore, league.minScore);
        EXPECT_EQ(board->maxScore, league.maxScore);
        EXPECT_EQ(display->boardID, league.boardID);
        EXPECT_EQ(board->playerScore, c.cups);
        EXPECT_EQ(board->playerName, "Robin");
    }
    // The title is left from the last case: 5000 cups lie past the top band and stay in the tenth
    // league.
    EXPECT_EQ(title->text, "Legendary League");
}

TEST_F(LeaderboardTest, TheTableIsFiftyRowsByScoreNumberedFromOneWithThePlayerAtTheirRank) {
    Build();
    // 0 is below the lowest rival score of 1, so the player comes last with 49 above; 999 beats
    // the highest possible rival score of 998, so the player comes first.
    for (int cups : {0, 50, 140, 999}) {
        Refresh(cups);
        const std::vector<const LeaderboardRow*> rows = Rows();
        ASSERT_EQ(rows.size(), 50u) << cups;
        EXPECT_EQ(LeaderboardStore::GetEntries(board->boardID).size(), 50u);
        int players = 0;
        int above = 0;
        std::set<std::string> names;
        for (size_t index = 0; index < rows.size(); ++index) {
            EXPECT_EQ(rows[index]->entryID, static_cast<int>(index) + 1);
            if (index > 0) {
                EXPECT_GE(rows[index - 1]->score, rows[index]->score);
            }
            if (rows[index]->isPlayer) {
                ++players;
                EXPECT_EQ(rows[index]->playerName, "Robin");
                EXPECT_EQ(rows[index]->score, cups);
            } else {
                names.insert(rows[index]->playerName);
                if (rows[index]->score > cups) ++above;
            }
        }
        EXPECT_EQ(players, 1);
        EXPECT_EQ(names.size(), 49u);
        // Rivals with equal cups stand below the player.
        ASSERT_NE(PlayerRow(), nullptr);
        // Only strictly higher scores are counted in above: with 3 rivals ahead and 2 level, the
        // player must be entry 4.
        EXPECT_EQ(PlayerRow()->entryID, above + 1) << cups;
    }
}

TEST_F(LeaderboardTest, RowsColourThePlayersLineAndLeaveRivalsWhite) {
    Build();
    Refresh(120);
    for (const LeaderboardRow* row : Rows()) {
        const Platform::Color expected = row->isPlayer ? kGold : Platform::Color::White();
        EXPECT_EQ(row->background->color, expected) << row->entryID;
    }
    // A reused row of a rival that was the player's must turn white again.
    Prefs::SetString(Prefs::PLAYER_NAME, "Sam");
    // With 0 cups the player drops to the last row, since novice rivals score at least 1, so the
    // row coloured at 120 cups can pass to a rival.
    Refresh(0);
    for (const LeaderboardRow* row : Rows()) {
        if (!row->isPlayer) {
            EXPECT_EQ(row->background->color, Platform::Color::White());
        }
    }
}

// Cups of 50, 150 and so on up to 950 pick each league in turn. The upper limit is exclusive: in
// the band from 100 to 199 rivals score 100 to 198, which leaves a player at 199 ahead of them.
TEST_F(LeaderboardTest, RivalScoresAreDrawnInsideTheBandAnewAtEveryRefresh) {
    Build();
    for (int league = 0; league < LeaderboardCanvas::kLeagueCount; ++league) {
        const League& band = LeaderboardCanvas::kLeagues[league];
        std::vector<int> previous;
        for (int refresh = 0; refresh < 4; ++refresh) {
            Refresh(100 * league + 50);
            const std::vector<int> scores = RivalScores();
            ASSERT_EQ(scores.size(), 49u);
            for (int score : scores) {
                EXPECT_GE(score, band.minScore) << band.boardID;
                EXPECT_LT(score, band.maxScore) << band.boardID;
            }
            // 49 draws from about a hundred values never repeat all at once in practice.
            if (!previous.empty()) {
                EXPECT_NE(scores, previous) << band.boardID;
            }
            previous = scores;
        }
    }
}

TEST_F(LeaderboardTest, ALanguageChangeRetitlesWithoutRedrawingTheRivals) {
    Build();
    Refresh(320);
    const std::vector<int> before = RivalScores();
    // A marker text is needed because the right title is already there; only its replacement
    // proves that the event was handled.
    title->text = "stale";
    Ondel::GameBus::OnLanguageChanged.Invoke("es");
    EXPECT_EQ(title->text, "Proficient League");
    EXPECT_EQ(RivalScores(), before);
    // Off, the table no longer listens.
    board->gameObject().SetActive(false);
    title->text = "stale";
    Ondel::GameBus::OnLanguageChanged.Invoke("fr");
    EXPECT_EQ(title->text, "stale");
}

// Compares newly stored cups with the table as last drawn; no refresh runs in the loop, so the row
// above stays the same. Drawing level is not enough: with 160 above, 160 does not climb and 161
// does.
TEST_F(LeaderboardTest, TheClimbIsSeenOnlyWhenNewCupsPassTheRowAbove) {
    Build();
    Refresh(150);
    const LeaderboardRow* player = PlayerRow();
    ASSERT_NE(player, nullptr);
    ASSERT_GT(player->entryID, 1) << "the seed puts a rival above 150";
    // Entry ids count from 1 and rows from 0, so the row above entry 5 is at index 3. The
    // assertion before this keeps the index from going below zero.
    const int above = Rows()[static_cast<size_t>(player->entryID) - 2]->score;
    struct ClimbCase {
        int cups;
        bool climbs;
    };
    const ClimbCase cases[] = {{150, false}, {above, false}, {above + 1, true}, {above + 60, true}};
    for (const ClimbCase& c : cases) {
        Prefs::SetInt(Prefs::PLAYER_CUPS, c.cups);
        EXPECT_EQ(board->IsPlayerMovingUpInLeaderBoard(), c.climbs) << c.cups << " vs " << above;
    }
}

TEST_F(LeaderboardTest, APlayerAboveTheWholeBandIsFirstAndAlwaysClimbs) {
    Build();
    for (int cups : {99, 199, 999, 5000}) {
        Refresh(cups);
        ASSERT_NE(PlayerRow(), nullptr);
        EXPECT_EQ(PlayerRow()->entryID, 1) << cups;
        // Even 0 cups count as a climb here: the first row has none above it, so the answer does
        // not depend on the new cups.
        Prefs::SetInt(Prefs::PLAYER_CUPS, 0);
        EXPECT_TRUE(board->IsPlayerMovingUpInLeaderBoard()) << cups;
    }
}

TEST_F(LeaderboardTest, WithoutATableNobodyIsPassed) {
    Build();
    // Cups are stored but no refresh has run, so there is no table to compare them with and the
    // answer must be false.
    Prefs::SetInt(Prefs::PLAYER_CUPS, 40);
    EXPECT_FALSE(board->IsPlayerMovingUpInLeaderBoard());
}

TEST_F(LeaderboardTest, FadeInRunsFromClearToOpaqueInOneSecondOfRealTime) {
    Build();
    Refresh(10);
    // With game time stopped, the fade can advance only on unscaled time.
    Platform::Time::SetTimeScale(0.0f);
    board->FadeIn();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    Step(50);
    // The wide range shows that the fade is under way without fixing its curve or an exact frame
    // count.
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.8f);
    Step(60);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(LeaderboardTest, ScrollingBringsThePlayersRowIntoViewAndDrawsOnlyRowsInView) {
    Build();
    // Cups near the bottom of the band put the player far down the table.
    Refresh(2);
    const LeaderboardRow* player = PlayerRow();
    ASSERT_NE(player, nullptr);
    ASSERT_GT(player->entryID, 20);
    const float step = kRowHeight + kRowSpacing;
    const float playerTop = step * static_cast<float>(player->entryID - 1);
    // Unscrolled, the view covers entries 1 to 6, so a rank past 20 is out of sight.
    EXPECT_FALSE(player->gameObject().ActiveSelf());
    EXPECT_TRUE(pinned->gameObject().ActiveSelf()) << "the pinned copy stands in";
    EXPECT_EQ(pinned->entryID, player->entryID);
    EXPECT_EQ(pinned->background->color, kGold);

    Platform::Time::SetTimeScale(0.0f);
    board->ScrollDownToPlayerEntry();
    Step(50);
    const float halfway = content->AnchoredPosition().y;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, playerTop);
    Step(60);
    // Clamped: the row reaches the top of the view unless the list's end stops it first.
    const float end = std::min(playerTop, 50.0f * step - kRowSpacing - kViewHeight);
    EXPECT_NEAR(content->AnchoredPosition().y, end, 0.5f);
    EXPECT_TRUE(player->gameObject().ActiveSelf());
    EXPECT_FALSE(pinned->gameObject().ActiveSelf());
    int drawn = 0;
    for (const LeaderboardRow* row : Rows()) {
        const float top = step * static_cast<float>(row->entryID - 1);
        const bool inView = top + kRowHeight > end && top < end + kViewHeight;
        EXPECT_EQ(row->gameObject().ActiveSelf(), inView) << row->entryID;
        drawn += row->gameObject().ActiveSelf() ? 1 : 0;
    }
    // A 600-unit view touches at most 7 rows: at offset 90 it takes in the last 10 units of row 1
    // and the first 30 of row 7.
    EXPECT_LE(drawn, 7);
}

TEST_F(LeaderboardTest, RowsFollowTheViewWhenTheListIsMovedByHand) {
    Build();
    Refresh(60);
    const float step = kRowHeight + kRowSpacing;
    struct ViewCase {
        float offset;
        int firstShown;  // entry ids, both ends included
        int lastShown;
    };
    // 600 units show rows starting every 110: a row counts once any part of it is inside.
    const ViewCase cases[] = {{0.0f, 1, 6},
                              {20.0f * step, 21, 26},
                              {20.0f * step + 50.0f, 21, 26},
                              {44.0f * step, 45, 50}};
    // At offset 2200 row 20 is hidden, as it ends at 2190. At 2250 row 21 still shows its lower
    // half, since it spans 2200 to 2300, while row 27 starts at 2860, just past the view's end at
    // 2850.
    for (const ViewCase& c : cases) {
        content->SetAnchoredPosition({0.0f, c.offset});
        // The content is moved without going through the board, so the display gets a frame to
        // follow the new offset and switch its rows.
        Step();
        for (const LeaderboardRow* row : Rows()) {
            const bool expected = row->entryID >= c.firstShown && row->entryID <= c.lastShown;
            EXPECT_EQ(row->gameObject().ActiveSelf(), expected)
                << "row " << row->entryID << " at offset " << c.offset;
        }
    }
}

TEST_F(LeaderboardTest, SnapToPutsATargetRowAtTheTopOfTheView) {
    Build();
    Refresh(60);
    // Index 9 is entry 10, whose top lies 990 units down, well short of the 4890 where scrolling
    // ends.
    const LeaderboardRow* target = Rows()[9];
    display->SnapTo(*Platform::RectTransform::Of(target->gameObject()));
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f) << "starts from the top";
    Step(120);
    EXPECT_NEAR(content->AnchoredPosition().y, 9.0f * (kRowHeight + kRowSpacing), 0.5f);
}

TEST_F(LeaderboardTest, TheInfoButtonOpensTheOverviewAndItsCloseButtonShutsIt) {
    Build();
    // The event is raised directly and not by a pointer press, so the handler runs whether or not
    // the button is visible.
    info->onClick.Invoke();
    EXPECT_TRUE(pyramid->ActiveSelf());
    overviewClose->onClick.Invoke();
    EXPECT_FALSE(pyramid->ActiveSelf());
    // Outside the main menu the button is hidden.
    EXPECT_FALSE(info->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace Brolt
