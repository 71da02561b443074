#include "game/entities/collision_detector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/physics_fixture.h"

namespace Brolt {
namespace {

// Records what the detector passes on, by the other collider's object name.
class DetectorLog {
public:
    explicit DetectorLog(CollisionDetector& detector) {
        detector.TriggerEnterEvent.Add(
            [this](Platform::Collider& other) { lines.push_back("enter " + Name(other)); });
        detector.TriggerExitEvent.Add(
            [this](Platform::Collider& other) { lines.push_back("exit " + Name(other)); });
    }
    std::vector<std::string> lines;

private:
    static std::string Name(Platform::Collider& other) { return other.gameObject().Name(); }
};

class CollisionDetectorTest : public Testing::PhysicsTest {
protected:
    // A trigger volume on the child of a dynamic holder, like a ball body's.
    CollisionDetector& MakeVolume(Platform::Vector3 position) {
        Platform::Rigidbody& holder = MakeBall("Holder", position, 0.1f);
        holder.SetUseGravity(false);
        Platform::GameObject& volume = holder.gameObject().CreateChild("Volume");
        auto& sphere = volume.AddComponent<Platform::SphereCollider>();
        sphere.SetRadius(1.0f);
        sphere.SetIsTrigger(true);
        return volume.AddComponent<CollisionDetector>();
    }
};

TEST_F(CollisionDetectorTest, PassesOnTheStartAndEndOfATriggerContactOnceEach) {
    CollisionDetector& detector = MakeVolume({0, 5, 0});
    DetectorLog passedOn(detector);
    Platform::Rigidbody& shot = MakeKinematicSensor("Shot", {0, 0, 0});
    shot.SetVelocity({0.0f, 40.0f, 0.0f});
    Step(40);
    EXPECT_EQ(passedOn.lines, (std::vector<std::string>{"enter Shot", "exit Shot"}));
}

}  // namespace
}  // namespace Brolt
