#include "game/entities/game_layers.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/physics/physics_layers.h"

namespace Brolt {
namespace {

TEST(GameLayersTest, OnlyTheListedPairsAreIgnored) {
    Platform::PhysicsLayers layers;
    GameLayers::Configure(layers);
    const std::set<std::pair<int, int>> ignored = {
        {GameLayers::Enemy, GameLayers::Enemy},      {GameLayers::Enemy, GameLayers::Currency},
        {GameLayers::Enemy, GameLayers::Ceiling},    {GameLayers::Currency, GameLayers::Ammo},
        {GameLayers::Currency, GameLayers::Ceiling}, {GameLayers::Ammo, GameLayers::Ammo},
        {GameLayers::Ammo, GameLayers::Player},      {GameLayers::Player, GameLayers::Ceiling},
    };
    const int all[] = {GameLayers::Default, GameLayers::Enemy,  GameLayers::Currency,
                       GameLayers::Ammo,    GameLayers::Player, GameLayers::Ceiling};
    for (int a : all) {
        for (int b : all) {
            const bool isIgnored = ignored.count({a, b}) != 0 || ignored.count({b, a}) != 0;
            EXPECT_EQ(layers.CanCollide(a, b), !isIgnored) << a << " with " << b;
        }
    }
}

}  // namespace
}  // namespace Brolt
