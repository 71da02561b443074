#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/trace/frame_tracer.h"
#include "game/core/player_pref_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/game_app_fixture.h"

namespace {

using Brolt::PlayerPrefManager;

// The splash, the menu and about eight seconds of level 1 under the bot.
constexpr int64_t kFrames = 1200;

/// What one boot showed and did.
struct BootRecord {
    /// One line per object of the active scene after the first frame and after the last.
    std::vector<std::string> treeAtStart;
    std::vector<std::string> treeAtEnd;
    /// The frame tracer's line for every frame.
    std::vector<std::string> trace;
};

void AddTree(const Platform::GameObject& object, const std::string& parentPath,
             std::vector<std::string>& lines) {
    const std::string path = parentPath + "/" + object.Name();
    const Platform::Vector3 position = object.transform().Position();
    std::string line = path + (object.ActiveSelf() ? " on" : " off") + " at " +
                       std::to_string(position.x) + "," + std::to_string(position.y);
    // What the object shows, so that a different picture or label counts as a difference.
    if (const auto* image = object.GetComponent<Platform::Image>()) {
        line += " image " + image->sprite.emoji + image->sprite.name;
    }
    if (const auto* text = object.GetComponent<Platform::Text>()) line += " text " + text->text;
    lines.push_back(line);
    for (size_t i = 0; i < object.ChildCount(); ++i) AddTree(object.Child(i), path, lines);
}

std::vector<std::string> Tree() {
    std::vector<std::string> lines;
    const Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
    if (scene == nullptr) return lines;
    for (size_t i = 0; i < scene->RootCount(); ++i) AddTree(scene->Root(i), "", lines);
    return lines;
}

/// The first line where two records differ, for a readable failure.
std::string FirstDifference(const std::vector<std::string>& first,
                            const std::vector<std::string>& second) {
    for (size_t i = 0; i < first.size() && i < second.size(); ++i) {
        if (first[i] != second[i]) {
            return "line " + std::to_string(i + 1) + ":\n  first boot:  " + first[i] +
                   "\n  second boot: " + second[i];
        }
    }
    if (first.size() != second.size()) {
        return std::to_string(first.size()) + " lines against " + std::to_string(second.size());
    }
    return "";
}

/// A returning player's seeded level 1, played by the bot.
class RepeatBootTest : public Testing::GameAppTest {
protected:
    RepeatBootTest() {
        setup.isAutoplay = true;
        setup.seed = 7;
        // The balances, the level and the score too: the first play keeps them, and the top
        // panel and the home panel show them.
        setup.storedInts = {{PlayerPrefManager::STORY_SHOWN, 1},
                            {PlayerPrefManager::TUTORIAL_SHOWN, 1},
                            {PlayerPrefManager::CURRENT_LEVEL, 1},
                            {PlayerPrefManager::TOTAL_KILLS, 0},
                            {PlayerPrefManager::PLAYER_COINS, 0},
                            {PlayerPrefManager::PLAYER_CUPS, 0},
                            {PlayerPrefManager::PLAYER_GEMS, 0}};
    }

    BootRecord Play() {
        BootRecord record;
        StepFrames(1);
        record.treeAtStart = Tree();
        record.trace.push_back(App::FrameTracer::FrameLine());
        for (int64_t frame = 1; frame < kFrames; ++frame) {
            StepFrames(1);
            record.trace.push_back(App::FrameTracer::FrameLine());
        }
        record.treeAtEnd = Tree();
        return record;
    }
};

TEST_F(RepeatBootTest, ASecondBootInTheSameProcessBuildsAndPlaysTheSameAsTheFirst) {
    const BootRecord first = Play();
    ASSERT_NE(first.trace.back().find("\"GameplayState\""), std::string::npos)
        << "the level did not start, so there was no play to compare: " << first.trace.back();
    ASSERT_FALSE(first.treeAtStart.empty());

    BootWith(setup);
    const BootRecord second = Play();

    EXPECT_EQ(FirstDifference(first.treeAtStart, second.treeAtStart), "");
    EXPECT_EQ(FirstDifference(first.trace, second.trace), "");
    EXPECT_EQ(FirstDifference(first.treeAtEnd, second.treeAtEnd), "");
}

}  // namespace
