/*
 * Plays the game without a person, by reading the scene and answering with presses and pointer
 * events. On each call TakeEvents first lets the handlers for popups, adverts, prompts, the
 * game-over screen, the chest and the menu run, then steers the shooter if a level is in play.
 * Steering refills a snapshot of borders, shooter, balls, pick-ups and boss, asks the planner for
 * a world x and sends that point as a finger position. Play is touched through pointer events,
 * while the other handlers call the popup, button or advert service directly. The waits are
 * counters of calls, so they assume one call per frame.
 */
#include "app/bot/bot_input_source.h"

#include <utility>

#include "framework/base/closable_popup.h"
#include "framework/monetization/daily_rewards_popup.h"
#include "framework/screens/consent_settings_popup.h"
#include "game/core/enemy_spawner.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/state_manager.h"
#include "game/entities/bounce_behaviour.h"
#include "game/entities/currency.h"
#include "game/entities/currency_spawner.h"
#include "game/entities/custom_gravity.h"
#include "game/entities/enemy.h"
#include "game/entities/enemy_boss.h"
#include "game/entities/normal_player.h"
#include "game/entities/player.h"
#include "game/entities/player_movement.h"
#include "game/entities/weapon.h"
#include "game/screens/boss_rewards.h"
#include "game/screens/bottom_panel.h"
#include "game/screens/home_panel.h"
#include "game/screens/game_over_screen_handler.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/services/sandbox/sandbox_ad_network_service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace App {

namespace {

// Turns a ball's local x scale into its radius: a scale of 6 gives a radius of 3.
constexpr float kBallRadiusPerScale = 0.5f;
// Used as a period, not a one-off delay: Play is tried on menu frames 60, 120, 180 and so on.
constexpr int kMenuLookFrames = 60;
// Shared by two separate counters, popupFrames and promptFrames, so the two kinds of popup are
// timed independently.
constexpr int kPopupReadFrames = 40;
constexpr int kAdvertCloseFrames = 30;
// Past the 0.25 s tap debounce at the game's 100 frames a second, with time to read.
constexpr int kGameOverReadFrames = 60;

bool IsShown(const Platform::Handle<Platform::GameObject>& object) {
    return object && object->ActiveInHierarchy();
}

// Unlike the object overload, this one also wants the button to be interactable. A visible but
// disabled revive button therefore counts as not shown, and the game-over answer falls back to
// Continue.
bool IsShown(const Platform::Handle<Platform::Button>& button) {
    return button && button->gameObject().ActiveInHierarchy() && button->IsInteractable();
}
constexpr int kChestLookFrames = 100;

// The live popup of type T at the root `name` of the current scene, while it shows.
template <class T>
T* ShownPopup(const char* name) {
    Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
    if (scene == nullptr) return nullptr;
    Platform::GameObject* root = scene->FindRoot(name);
    if (root == nullptr || !root->ActiveInHierarchy()) return nullptr;
    T* popup = root->GetComponent<T>();
    // The root can be active while its content is hidden, so both have to be active before the
    // popup counts as showing.
    if (popup == nullptr || !popup->content || !popup->content->gameObject().ActiveInHierarchy()) {
        return nullptr;
    }
    return popup;
}

// Takes the inner face of each border box, told apart by object name. A "Floor" box centred at y
// -38 and 4 high puts floorTop at -36. A border that is absent or not a box leaves the snapshot's
// default in place.
void ObserveBorders(FieldSnapshot& field) {
    for (const auto& border : Brolt::Locator::borders) {
        const Platform::Collider* collider = border.Get();
        const auto* box = dynamic_cast<const Platform::BoxCollider*>(collider);
        if (box == nullptr) continue;
        const Platform::Transform& transform = box->transform();
        const Platform::Vector3 scale = transform.LossyScale();
        const Platform::Vector3 centre = transform.Position() + box->Center();
        const float halfWidth = box->Size().x * scale.x * 0.5f;
        const float halfHeight = box->Size().y * scale.y * 0.5f;
        const std::string& name = box->gameObject().Name();
        if (name == "Floor") field.floorTop = centre.y + halfHeight;
        if (name == "Left") field.leftEdge = centre.x + halfWidth;
        if (name == "Right") field.rightEdge = centre.x - halfWidth;
    }
}

void ObserveBalls(FieldSnapshot& field) {
    Brolt::EnemySpawner* spawner = Brolt::Locator::enemySpawner.Get();
    if (spawner == nullptr) return;
    for (Brolt::Enemy* enemy : spawner->GetActiveEnemyList()) {
        FieldSnapshot::Ball ball;
        const Platform::Vector3 position = enemy->transform().Position();
        ball.x = position.x;
        ball.y = position.y;
        // Without a rigidbody the velocity stays at zero, and the planner then predicts a ball
        // that starts at rest.
        if (Platform::Rigidbody* body = enemy->GetRigidbody()) {
            const Platform::Vector3 velocity = body->Velocity();
            ball.vx = velocity.x;
            ball.vy = velocity.y;
        }
        ball.radius = enemy->transform().LocalScale().x * kBallRadiusPerScale;
        if (auto* bounce = enemy->gameObject().GetComponent<Brolt::BounceBehaviour>()) {
            ball.bounceUp = bounce->GetBounceForce();
            ball.sideways = bounce->GetXVelocity();
            // The planner gives a gliding ball no predicted flight and does not aim at it, so this
            // flag keeps the ball out of both danger and targeting.
            ball.isGliding = !bounce->EnableBounceBehaviour();
        }
        field.balls.push_back(ball);
    }
}

void ObservePickups(FieldSnapshot& field) {
    Brolt::CurrencySpawner* spawner = Brolt::Locator::currencySpawner.Get();
    if (spawner == nullptr) return;
    for (Brolt::Currency* pickup : spawner->GetActiveObjectsList()) {
        const Platform::Vector3 position = pickup->transform().Position();
        const Brolt::CurrencyType type = pickup->GetCurrencyType();
        // The flag marks the three power types; other currency counts as ordinary. In the planner
        // it takes 25 units off the distance, so a power-up 20 away scores -5 and beats a coin 1
        // away.
        field.pickups.push_back({position.x, position.y,
                                 type == Brolt::CurrencyType::ghostpower ||
                                     type == Brolt::CurrencyType::freezepower ||
                                     type == Brolt::CurrencyType::coinblastpower});
    }
}

}  // namespace

// Builds a fresh snapshot, so its lists are allocated anew; the per-frame path uses the overload
// below.
FieldSnapshot BotInputSource::Observe() {
    FieldSnapshot field;
    Observe(field);
    return field;
}

void BotInputSource::Observe(FieldSnapshot& field) {
    // The lists are moved out before the reset because assigning a new snapshot would drop their
    // storage. Clearing them keeps the capacity, and they go back in empty.
    std::vector<FieldSnapshot::Ball> balls = std::move(field.balls);
    std::vector<FieldSnapshot::Pickup> pickups = std::move(field.pickups);
    // Puts every other value back to its default, so a boss or a reach from an earlier frame
    // cannot linger when its source is gone.
    field = FieldSnapshot{};
    balls.clear();
    pickups.clear();
    field.balls = std::move(balls);
    field.pickups = std::move(pickups);
    ObserveBorders(field);
    if (Brolt::Player* player = Brolt::Locator::player.Get()) {
        const Platform::Vector3 position = player->transform().Position();
        field.playerX = position.x;
        field.playerY = position.y;
        // The planner divides by shotSpeed to lead a target, so a zero or negative speed is not
        // copied and the default stays.
        if (player->weapon != nullptr && player->weapon->speed > 0.0f) {
            field.shotSpeed = player->weapon->speed;
        }
        // With a rate of 0 the planner would predict a shooter that never moves. At the default
        // 20, each 0.01 s step closes a fifth of the remaining distance.
        if (player->speed > 0.0f) field.followRate = player->speed;
        if (const auto* box = dynamic_cast<const Platform::BoxCollider*>(player->playerCollider)) {
            const Platform::Vector3 scale = box->transform().LossyScale();
            // The planner wants half extents in world units: a box 6 wide at scale 1 gives 3.
            field.playerHalfWidth = box->Size().x * scale.x * 0.5f;
            field.playerHalfHeight = box->Size().y * scale.y * 0.5f;
        }
        const Platform::Camera* camera = Platform::Camera::Main();
        // For another kind of player, or with no main camera, the reach stays at its huge defaults
        // and the field's edges alone bound the shooter.
        if (const auto* shooter = dynamic_cast<const Brolt::NormalPlayer*>(player);
            shooter != nullptr && camera != nullptr) {
            const auto reach =
                Brolt::PlayerMovement::ReachOnRow(*shooter, *camera, shooter->cameraDistance);
            field.playerMinX = reach.lower;
            field.playerMaxX = reach.upper;
        }
    }
    ObserveBalls(field);
    ObservePickups(field);
    if (const Brolt::GameplayScreenHandler* level = Brolt::Locator::gameplayScreenHandler.Get()) {
        if (const Brolt::EnemyBoss* boss = level->enemyBoss.Get()) {
            field.hasBoss = true;
            field.bossX = boss->transform().Position().x;
        }
    }
}

namespace {

// The screen point over the centre of the home panel's Play button; false while it is not
// shown.
bool FindPlayButton(Platform::Vector2& at) {
    Brolt::MainMenuScreenHandler* menu = Brolt::Locator::mainMenuScreenHandler.Get();
    Brolt::BottomPanel* bar = menu != nullptr ? menu->GetBottomPanel() : nullptr;
    Brolt::HomePanel* home = bar != nullptr ? bar->GetHomePanel() : nullptr;
    Platform::Button* play = home != nullptr ? home->playBtn.Get() : nullptr;
    // A missing link anywhere in the chain above leaves play null, so one test covers them all.
    if (play == nullptr || !play->gameObject().ActiveInHierarchy()) return false;
    const auto* rect = Platform::RectTransform::Of(play->gameObject());
    const Platform::Canvas* canvas = rect != nullptr ? rect->GetCanvas() : nullptr;
    if (canvas == nullptr) return false;
    Platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (0, 0) and (4, 2)
    // give (2, 1).
    return canvas->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f, at);
}

}  // namespace

void BotInputSource::PressPlayAfterAPause(std::vector<Platform::InputEvent>& into) {
    // The lift comes before the menu check, so a touch begun on the last call is released even if
    // the menu has gone meanwhile.
    if (isPressingPlay) {
        into.push_back(Platform::InputEvent::PointerUp(playPoint));
        isPressingPlay = false;
    }
    if (!Brolt::StateManager::IsOnMainMenu()) {
        menuFrames = 0;
        return;
    }
    // A person looks at the menu for a moment before pressing Play, and presses again when a
    // popup that opened meanwhile took the touch.
    if (++menuFrames % kMenuLookFrames != 0) return;
    // A failed search leaves the count running, so the next try comes a full period later.
    if (!FindPlayButton(playPoint)) return;
    // The point is kept in playPoint so that the release on the next call lands exactly where the
    // press did.
    into.push_back(Platform::InputEvent::PointerDown(playPoint));
    isPressingPlay = true;
}

namespace {

// A shown framework popup whose only way on is its close button (a prompt such as rate-us),
// other than the ones the bot answers on their own terms.
Ondel::ClosablePopup* ShownClosablePopup() {
    Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
    if (scene == nullptr) return nullptr;
    for (size_t index = 0; index < scene->RootCount(); ++index) {
        Platform::GameObject& root = scene->Root(index);
        // Asked every frame of every root: the cheap test first.
        if (!root.ActiveInHierarchy()) continue;
        auto* popup = root.GetComponent<Ondel::ClosablePopup>();
        // Daily rewards are skipped because AnswerPopupsAfterAPause handles them through their
        // Continue button, once it unlocks.
        if (popup == nullptr || dynamic_cast<Ondel::DailyRewardsPopup*>(popup) != nullptr) continue;
        // The caller invokes buttonClose without a check of its own, so a popup lacking one must
        // not be returned.
        if (!popup->content || !popup->content->gameObject().ActiveInHierarchy() ||
            !popup->buttonClose) {
            continue;
        }
        // The first match in root order wins; any other open prompt waits its turn.
        return popup;
    }
    return nullptr;
}

}  // namespace

void BotInputSource::ClosePromptsAfterAPause() {
    Ondel::ClosablePopup* prompt = ShownClosablePopup();
    if (prompt == nullptr) {
        promptFrames = 0;
        return;
    }
    // A person reads the prompt, then closes it.
    if (++promptFrames != kPopupReadFrames) return;
    // Starting over from zero means a prompt that stays open is pressed again after another 40
    // frames.
    promptFrames = 0;
    prompt->buttonClose->onClick.Invoke();
}

void BotInputSource::AnswerPopupsAfterAPause() {
    auto* consent = ShownPopup<Ondel::ConsentSettingsPopup>("ConsentSettingsPopup");
    auto* tracking = ShownPopup<Ondel::PreATTPopup>("PreATTPopup");
    auto* dailyRewards = ShownPopup<Ondel::DailyRewardsPopup>("DailyRewardsPopup");
    // Continue stays locked for a while; a person reads the week until it can be pressed.
    Platform::Button* dailyContinue =
        dailyRewards != nullptr ? dailyRewards->btnContinue.Get() : nullptr;
    // A locked popup is treated as absent, so its reading time starts when Continue unlocks rather
    // than when the popup opens.
    if (dailyContinue != nullptr && !dailyContinue->IsInteractable()) dailyRewards = nullptr;
    if (consent == nullptr && tracking == nullptr && dailyRewards == nullptr) {
        popupFrames = 0;
        return;
    }
    // A person reads the popup, then agrees or closes it.
    if (++popupFrames != kPopupReadFrames) return;
    popupFrames = 0;
    // One popup is answered per wait, tracking first, then consent, then daily rewards. With two
    // showing, the second is answered 40 frames after the first.
    if (tracking != nullptr) {
        tracking->OnNext();
    } else if (consent != nullptr) {
        consent->OnAgree();
    } else if (dailyContinue != nullptr) {
        dailyContinue->onClick.Invoke();
    }
}

// The chest of a won boss level while it waits for a tap: closed, or opened with okay shown.
static Brolt::BossRewards* WaitingChest(Platform::Button*& press) {
    // Cleared first so that each early return leaves the caller with no button to press.
    press = nullptr;
    const Brolt::GameplayScreenHandler* level = Brolt::Locator::gameplayScreenHandler.Get();
    if (level == nullptr || level->HUDCanvas == nullptr) return nullptr;
    auto* chest = level->HUDCanvas->gameObject().GetComponentInChildren<Brolt::BossRewards>();
    if (chest == nullptr || !chest->bossRewardsInProgress) return nullptr;
    Platform::Button* tap = chest->tapToContinueBtn.Get();
    Platform::Button* okay = chest->okayBtn.Get();
    if (tap != nullptr && tap->gameObject().ActiveInHierarchy()) {
        press = tap;
    } else if (okay != nullptr && okay->gameObject().ActiveInHierarchy()) {
        press = okay;
    }
    // The chest may be returned with press still null, when neither button is showing; the caller
    // then restarts its count.
    return chest;
}

void BotInputSource::OpenChestAfterAPause() {
    Platform::Button* press = nullptr;
    if (WaitingChest(press) == nullptr || press == nullptr) {
        chestFrames = 0;
        return;
    }
    // A person looks at the chest, taps it open, then takes the reward and goes on; the
    // advert's second opening is left alone.
    if (++chestFrames != kChestLookFrames) return;
    // The restart gives the okay button its own 100-frame look after the tap that opened the
    // chest.
    chestFrames = 0;
    press->onClick.Invoke();
}

void BotInputSource::CloseAdvertAfterAPause() {
    // The cast finds the sandbox network alone; with any other advert service this handler does
    // nothing.
    auto* network =
        dynamic_cast<Platform::SandboxAdNetworkService*>(&Platform::AdNetworkService::Current());
    if (network == nullptr || !network->CanCloseFullScreenAd()) {
        advertFrames = 0;
        return;
    }
    // A person finds the close button first.
    if (++advertFrames != kAdvertCloseFrames) return;
    advertFrames = 0;
    network->CloseFullScreenAd();
}

void BotInputSource::AnswerGameOverAfterAPause() {
    Brolt::GameOverScreenHandler* screen = Brolt::Locator::gameOverScreenHandler.Get();
    if (screen == nullptr || !screen->gameObject().ActiveInHierarchy()) {
        gameOverFrames = 0;
        return;
    }
    // The completed panel's spin goes on to the home screen by itself.
    if (++gameOverFrames < kGameOverReadFrames) return;
    Platform::Button* press = nullptr;
    // The revive offer is looked at before the failed panel, so it is answered first if both are
    // active.
    if (IsShown(screen->reviewPopup)) {
        press = IsShown(screen->reviveHeartsButtonObj) ? screen->reviveHeartsButtonObj.Get()
                                                       : screen->continueButton.Get();
    } else if (IsShown(screen->levelFailedPopup)) {
        press = screen->skipButton.Get();
    }
    // The count is kept when there is nothing to press, so a button that appears after frame 60 is
    // pressed at once.
    if (press == nullptr) return;
    // Starts the wait again, so the panel that follows a press gets its own reading time.
    gameOverFrames = 0;
    press->onClick.Invoke();
}

void BotInputSource::TakeEvents(std::vector<Platform::InputEvent>& into) {
    AnswerPopupsAfterAPause();
    CloseAdvertAfterAPause();
    ClosePromptsAfterAPause();
    AnswerGameOverAfterAPause();
    OpenChestAfterAPause();
    PressPlayAfterAPause(into);
    // Looked up after the handlers have run, since a button they pressed may have changed the
    // game's state.
    Brolt::Player* player = Brolt::Locator::player.Get();
    Platform::Camera* camera = Platform::Camera::Main();
    const bool isPlaying = player != nullptr && camera != nullptr &&
                           Brolt::StateManager::IsInGameplay() &&
                           !Brolt::NormalPlayer::isPlayerPaused;
    if (!isPlaying) {
        // The lift is sent once on leaving play; clearing isHeld stops it from being repeated on
        // later frames.
        if (isHeld) into.push_back(Platform::InputEvent::PointerUp({}));
        isHeld = false;
        return;
    }
    Observe(field);
    const float targetX = planner.ChooseTargetX(field);
    const Platform::Vector3 playerPosition = player->transform().Position();
    // The target takes the shooter's own y and z, so the projection is made on its row and at its
    // depth.
    const Platform::Vector3 screen =
        camera->WorldToScreenPoint({targetX, playerPosition.y, playerPosition.z});
    const Platform::Vector2 at{screen.x, screen.y};
    // The first frame of play puts the finger down, and later frames drag it until play stops.
    into.push_back(isHeld ? Platform::InputEvent::PointerMove(at)
                          : Platform::InputEvent::PointerDown(at));
    isHeld = true;
}

// Clears the touch flags and all the waits without queuing any event, so steering begins again
// with a PointerDown. playPoint can keep its old value, because it is read only while
// isPressingPlay is set.
void BotInputSource::Reset() {
    isHeld = false;
    menuFrames = 0;
    popupFrames = 0;
    isPressingPlay = false;
    advertFrames = 0;
    gameOverFrames = 0;
    promptFrames = 0;
    chestFrames = 0;
}

}  // namespace App
