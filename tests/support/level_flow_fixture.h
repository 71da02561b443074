#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/entities/enemy_type.h"
#include "platform/core/vector.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"
#include "support/game_app_fixture.h"

namespace Brolt {
class Enemy;
class GameStates;
class GameplayScreenHandler;
class IState;
class LevelDataTes;
class NormalPlayer;
}  // namespace Brolt

namespace Testing {

/// The whole game booted headless (GameAppTest, 0.01 s frames) with helpers to play a level
/// through the real level controller: enter a level, kill balls through their own damage path,
/// die, revive and measure game and real time. Fails on any error line the game logs.
class LevelFlowTest : public GameAppTest {
protected:
    void TearDown() override;

    /// Boots again with `json` as the values the remote-configuration service serves.
    void RebootWithRemoteConfig(const std::string& json);

    /// Stores `level` as CURRENT_LEVEL with the tutorial already shown, passes through the main
    /// menu with the screen moved down as Play does, and enters the gameplay state.
    void EnterLevel(int level);
    /// Enters the main menu only (the gameplay screen is then on and its controller awake).
    void EnterMainMenu();

    Brolt::GameplayScreenHandler& Level() const;
    Brolt::LevelDataTes& Generator() const;
    Brolt::NormalPlayer& Shooter() const;
    Brolt::GameStates& States() const;
    bool IsCurrent(const Brolt::IState* state) const;
    bool IsInGameplay() const;
    bool IsOnGameOver() const;
    bool IsOnMainMenu() const;

    /// The balls active in the scene, in pool order.
    static std::vector<Brolt::Enemy*> ActiveBalls();
    /// A pooled ball switched on and placed at `position` with no movement (as the boss's drops).
    static Brolt::Enemy& LaunchBallAt(Brolt::EnemyType type, int enemyId, int tag,
                                      Platform::Vector3 position);
    /// Kills `ball` through its damage path with exactly its remaining tag.
    static void Kill(Brolt::Enemy& ball);
    /// Kills, in pool order, the balls active now that `which` picks; halves made by these
    /// deaths are left for the next call. Returns how many died.
    static int KillBalls(const std::function<bool(const Brolt::Enemy&)>& which);
    /// Kills balls, halves included, until the field is empty.
    static void KillEveryBall();
    /// Plays the level by killing every ball each frame, but keeps back the last S ball of the
    /// target, until the generator has released everything and the completion watcher runs.
    /// False if that took more than `maxFrames`.
    bool PlayUntilOneSmallBallIsLeft(int maxFrames = 20000);
    /// The one S ball that PlayUntilOneSmallBallIsLeft kept back.
    static Brolt::Enemy* LastSmallBall();
    bool IsCompletionWatcherRunning() const;
    bool IsHudOn() const;
    /// Whether the audio manager's sound of that name is playing.
    static bool IsSoundPlaying(const std::string& name);

    /// The player's own death: its health runs out.
    void DieNow();
    /// What the game-over screen's revive does: mark the attempt revived, revive the shooter and
    /// go back into play.
    void Revive();

    /// Steps single frames until `done` holds; false if it still does not after `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);
    /// Steps until `seconds` of game time have passed since now.
    void StepGameSeconds(double seconds);
    /// The "State change from ..." lines logged so far, in order.
    std::vector<std::string> StateChangeLines() const;

    /// Actions run inside the frame by a behaviour of the scene: the next Update and LateUpdate
    /// run the `inNext...` action once (then it is cleared), every LateUpdate runs
    /// `inEveryLateUpdate`. They are run from the first frame after EnterLevel/EnterMainMenu.
    std::function<void()> inNextUpdate;
    std::function<void()> inNextLateUpdate;
    std::function<void()> inEveryLateUpdate;

    static double GameNow();
    static double RealNow();

private:
    void AddHooks();

    std::vector<std::string> events;
    bool hasHooks = false;
};

}  // namespace Testing
