#include "app/trace/frame_tracer.h"

#include <nlohmann/json.hpp>

#include "game/core/enemy_spawner.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/i_state.h"
#include "game/core/locator.h"
#include "game/core/state_manager.h"
#include "game/entities/currency.h"
#include "game/entities/currency_spawner.h"
#include "game/entities/enemy.h"
#include "game/entities/player.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"

namespace App {

namespace {

const char* TypeCode(Brolt::EnemyType type) {
    switch (type) {
        case Brolt::EnemyType::XL: return "XL";
        case Brolt::EnemyType::L: return "L";
        case Brolt::EnemyType::M: return "M";
        case Brolt::EnemyType::S: return "S";
        case Brolt::EnemyType::PowerUp: return "PowerUp";
    }
    return "?";
}

const char* CurrencyCode(Brolt::CurrencyType type) {
    switch (type) {
        case Brolt::CurrencyType::coin: return "coin";
        case Brolt::CurrencyType::cup: return "cup";
        case Brolt::CurrencyType::gem: return "gem";
        case Brolt::CurrencyType::heart: return "heart";
        case Brolt::CurrencyType::ghostpower: return "ghostpower";
        case Brolt::CurrencyType::freezepower: return "freezepower";
        case Brolt::CurrencyType::coinblastpower: return "coinblastpower";
    }
    return "?";
}

std::string StateName() {
    Brolt::IState* state = Brolt::StateManager::CurrentState();
    if (state == nullptr) return "";
    std::string name = state->TypeName();
    // Type names come qualified ("Brolt.GameplayState"); the trace wants the class alone.
    const size_t separator = name.find_last_of(".:");
    return separator == std::string::npos ? name : name.substr(separator + 1);
}

nlohmann::json Balls() {
    nlohmann::json balls = nlohmann::json::array();
    Brolt::EnemySpawner* spawner = Brolt::Locator::enemySpawner.Get();
    if (spawner == nullptr) return balls;
    // The id is the pool slot: unique per pooled ball object for the whole run.
    for (size_t slot = 0; slot < spawner->pool.size(); ++slot) {
        Brolt::Enemy* ball = spawner->pool[slot];
        if (!ball->gameObject().ActiveInHierarchy()) continue;
        const Platform::Vector3 position = ball->transform().Position();
        Platform::Vector3 velocity;
        if (Platform::Rigidbody* body = ball->GetRigidbody()) velocity = body->Velocity();
        balls.push_back({{"id", slot},
                         {"enemy_id", ball->enemyId},
                         {"type", TypeCode(ball->GetEnemyType())},
                         {"tag", ball->currentTagNumber},
                         {"x", position.x},
                         {"y", position.y},
                         {"vx", velocity.x},
                         {"vy", velocity.y}});
    }
    return balls;
}

nlohmann::json Pickups() {
    nlohmann::json pickups = nlohmann::json::array();
    Brolt::CurrencySpawner* spawner = Brolt::Locator::currencySpawner.Get();
    if (spawner == nullptr) return pickups;
    for (Brolt::Currency* pickup : spawner->GetActiveObjectsList()) {
        const Platform::Vector3 position = pickup->transform().Position();
        pickups.push_back({{"type", CurrencyCode(pickup->GetCurrencyType())},
                           {"x", position.x},
                           {"y", position.y}});
    }
    return pickups;
}

nlohmann::json PlayerPosition() {
    Brolt::Player* player = Brolt::Locator::player.Get();
    if (player == nullptr) return nullptr;
    const Platform::Vector3 position = player->transform().Position();
    return {{"x", position.x}, {"y", position.y}};
}

}  // namespace

FrameTracer::FrameTracer(const std::string& path, int64_t everyFrames)
    : out(path, std::ios::out | std::ios::trunc), every(everyFrames < 1 ? 1 : everyFrames) {
    if (!out.is_open()) {
        LOG_ERROR("trace", "cannot write the trace file '" + path + "'");
        return;
    }
    Platform::Engine::Current().AddSystem(*this);
    isAdded = true;
}

FrameTracer::~FrameTracer() {
    if (isAdded && Platform::Engine::IsBooted()) Platform::Engine::Current().RemoveSystem(*this);
    out.flush();
}

void FrameTracer::OnRender() {
    const int64_t frame = Platform::Time::FrameCount();
    if (frame % every != 0) return;
    out << FrameLine() << '\n';
}

std::string FrameTracer::FrameLine() {
    const Brolt::GameplayScreenHandler* level = Brolt::Locator::gameplayScreenHandler.Get();
    nlohmann::json line = {{"frame", Platform::Time::FrameCount()},
                           {"time", Platform::Time::GameTime()},
                           {"state", StateName()},
                           {"balls", Balls()},
                           {"player", PlayerPosition()},
                           {"pickups", Pickups()},
                           {"progress", level != nullptr ? level->levelProgress : 0.0f}};
    return line.dump();
}

}  // namespace App
