#include "game/entities/face_selection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/entities/enemy_emoji.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "support/engine_fixture.h"

namespace Brolt {
namespace {

constexpr int kFaceCount = 3;

// Three faces whose states all start switched on, as a body left by a hit or a freeze might.
class FaceSelectionTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::GameObject& body = LoadTestScene().CreateGameObject("Body");
        for (int index = 0; index < kFaceCount; ++index) {
            Platform::GameObject& faceObject = body.CreateChild("Face" + std::to_string(index));
            auto& face = faceObject.AddComponent<EnemyEmoji>();
            face.emojiDefault = &faceObject.CreateChild("Default");
            face.emojiHit = &faceObject.CreateChild("Hit");
            face.emojiFreeze = &faceObject.CreateChild("Freeze");
            faces.push_back(&face);
        }
    }

    int CountShown() const {
        int shown = 0;
        for (const EnemyEmoji* face : faces) {
            if (face == nullptr) continue;
            for (const Platform::GameObject* state :
                 {face->emojiDefault, face->emojiHit, face->emojiFreeze}) {
                if (state->ActiveSelf()) ++shown;
            }
        }
        return shown;
    }

    std::vector<EnemyEmoji*> faces;
};

TEST_F(FaceSelectionTest, ShowsOnlyTheDefaultStateOfTheChosenFace) {
    const std::optional<FaceStates> shown = ShowOnlyFace(faces, 1);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->normal, faces[1]->emojiDefault);
    EXPECT_EQ(shown->hit, faces[1]->emojiHit);
    EXPECT_EQ(shown->freeze, faces[1]->emojiFreeze);
    EXPECT_TRUE(faces[1]->emojiDefault->ActiveSelf());
    EXPECT_EQ(CountShown(), 1);
}

struct MissingCase {
    const char* what;
    int index;
    bool isNullEntry;
};

TEST_F(FaceSelectionTest, AMissingFaceGivesNothingAndLeavesEveryFaceOff) {
    const MissingCase cases[] = {{"below the list", -1, false},
                                 {"past the list", kFaceCount, false},
                                 {"a null entry", 2, true}};
    for (const MissingCase& each : cases) {
        ShowOnlyFace(faces, 0);  // one face on, so that switching it off shows
        if (each.isNullEntry) faces[static_cast<size_t>(each.index)] = nullptr;
        EXPECT_FALSE(ShowOnlyFace(faces, each.index).has_value()) << each.what;
        EXPECT_EQ(CountShown(), 0) << each.what;
    }
}

}  // namespace
}  // namespace Brolt
