/*
 * Checks the layer matrix on its own, without a world: which pairs may collide, and that the
 * version number moves with a real change and stays put for a refused one.
 */
#include "platform/physics/physics_layers.h"

#include <gtest/gtest.h>

namespace {

using Platform::PhysicsLayers;

TEST(PhysicsLayersTest, IgnoringAPairIsSymmetricAndReversible) {
    PhysicsLayers layers;
    EXPECT_TRUE(layers.CanCollide(4, 9));
    const unsigned before = layers.Version();
    layers.IgnoreLayerCollision(4, 9);
    EXPECT_FALSE(layers.CanCollide(4, 9));
    EXPECT_FALSE(layers.CanCollide(9, 4));
    EXPECT_TRUE(layers.GetIgnoreLayerCollision(9, 4));
    EXPECT_TRUE(layers.CanCollide(4, 4)) << "other pairs untouched";
    EXPECT_NE(layers.Version(), before);
    layers.IgnoreLayerCollision(9, 4, false);
    EXPECT_TRUE(layers.CanCollide(4, 9));
}

TEST(PhysicsLayersTest, LayersOutsideTheRangeNeverCollideAndCannotBeChanged) {
    PhysicsLayers layers;
    const unsigned before = layers.Version();
    layers.IgnoreLayerCollision(-1, 32);
    // An unchanged version shows that the call was refused, as -1 and 32 both lie outside 0 to 31.
    EXPECT_EQ(layers.Version(), before);
    EXPECT_FALSE(layers.CanCollide(32, 0));
    EXPECT_TRUE(layers.CanCollide(31, 0));
}

}  // namespace
