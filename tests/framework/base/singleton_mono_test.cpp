#include "framework/base/singleton_mono.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "support/engine_fixture.h"

namespace {

class Radio : public Ondel::SingletonMono<Radio> {};
class Clock : public Ondel::SingletonMono<Clock> {};

// The live copies of T in the loaded scenes, the surviving ones included.
template <class T>
std::vector<T*> LiveCopies(Platform::Engine& engine) {
    std::vector<T*> found;
    for (Platform::Scene* scene :
         {engine.Scenes().ActiveScene(), &engine.Scenes().PersistentScene()}) {
        for (size_t index = 0; index < scene->RootCount(); ++index) {
            for (T* copy : scene->Root(index).GetComponentsInChildren<T>(true)) {
                if (!copy->IsDestroyed()) found.push_back(copy);
            }
        }
    }
    return found;
}

class SingletonMonoTest : public Testing::EngineTest {
protected:
    void RegisterRadioScene(const char* name) {
        TheEngine().Scenes().RegisterScene(name, [](Platform::Scene& scene) {
            Platform::GameObject& object = scene.CreateGameObject("Radio");
            object.AddComponent<Radio>();
            object.CreateChild("Dial");
        });
    }
};

TEST_F(SingletonMonoTest, InstanceIsEmptyUntilTheFirstCopyIsCreated) {
    EXPECT_EQ(Radio::Instance(), nullptr);
    LoadTestScene(
        [](Platform::Scene& scene) { scene.CreateGameObject("Radio").AddComponent<Radio>(); });
    ASSERT_NE(Radio::Instance(), nullptr);
    EXPECT_EQ(Clock::Instance(), nullptr) << "one instance per type";
    EXPECT_EQ(Radio::Instance()->gameObject().GetScene(), &TheEngine().Scenes().PersistentScene())
        << "the first copy survives scene changes";
}

TEST_F(SingletonMonoTest, TheCopyOfTheNextSceneDestroysItselfAndTheFirstSurvives) {
    RegisterRadioScene("First");
    RegisterRadioScene("Second");
    TheEngine().Scenes().LoadScene("First");
    Step();
    Radio* first = Radio::Instance();
    ASSERT_NE(first, nullptr);

    TheEngine().Scenes().LoadScene("Second");
    Step();
    EXPECT_EQ(Radio::Instance(), first);
    ASSERT_EQ(LiveCopies<Radio>(TheEngine()).size(), 1u);
    EXPECT_EQ(LiveCopies<Radio>(TheEngine())[0], first);
    Platform::Scene& second = *TheEngine().Scenes().ActiveScene();
    EXPECT_EQ(second.FindRoot("Radio"), nullptr) << "the later copy's whole object is gone";
    EXPECT_NE(first->gameObject().FindChild("Dial"), nullptr);

    TheEngine().Scenes().LoadScene("First");
    Step();
    EXPECT_EQ(Radio::Instance(), first) << "and again on the way back";
    EXPECT_EQ(LiveCopies<Radio>(TheEngine()).size(), 1u);
}

TEST_F(SingletonMonoTest, ASecondCopyInTheSameSceneGoesAtTheEndOfTheFrame) {
    LoadTestScene([](Platform::Scene& scene) {
        scene.CreateGameObject("A").AddComponent<Radio>();
        scene.CreateGameObject("B").AddComponent<Radio>();
    });
    ASSERT_NE(Radio::Instance(), nullptr);
    EXPECT_EQ(Radio::Instance()->gameObject().Name(), "A");
    EXPECT_EQ(LiveCopies<Radio>(TheEngine()).size(), 1u);
}

}  // namespace
