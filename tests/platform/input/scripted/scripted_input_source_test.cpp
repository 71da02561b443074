#include "platform/input/scripted/scripted_input_source.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "support/input_fixture.h"

namespace {

using Platform::Input;
using Platform::KeyCode;
using Platform::Vector2;

class ScriptedInputSourceTest : public Testing::InputTest {};

// The test scene loads on frame 1, so a script's first useful frame is 2.
TEST_F(ScriptedInputSourceTest, ScriptStepsAreSeenOnTheirFrames) {
    ASSERT_TRUE(
        source.LoadScript("# drag across and let go\n"
                          "3 down 100 200\n"
                          "4 move 150 250\n"
                          "6 up\n"
                          "7 scroll 0 -2\n"
                          "7 scroll 0.5 1\n"
                          "8 key Back\n"
                          "9 text hi there\n"));
    StartLoop();
    Step(8);

    std::vector<Testing::InputSnapshot> taken = Taken();
    ASSERT_EQ(taken.size(), 9u);
    auto at = [&](int64_t frame) { return taken[static_cast<size_t>(frame - 1)]; };
    EXPECT_FALSE(at(2).isHeld);
    EXPECT_TRUE(at(3).isDown);
    EXPECT_EQ(at(3).position, Vector2(100.0f, 200.0f));
    EXPECT_EQ(at(4).position, Vector2(150.0f, 250.0f));
    EXPECT_TRUE(at(5).isHeld);
    EXPECT_TRUE(at(6).isUp);
    EXPECT_EQ(at(6).position, Vector2(150.0f, 250.0f)) << "a bare up releases where the pointer is";
    EXPECT_EQ(at(7).scroll, Vector2(0.5f, -1.0f));
    EXPECT_EQ(at(7).position, Vector2(150.0f, 250.0f));
    EXPECT_EQ(at(8).scroll, Vector2{});
    EXPECT_TRUE(at(8).isBackDown);
    EXPECT_EQ(at(9).text, "hi there");
    EXPECT_TRUE(source.IsScriptFinished());
}

TEST_F(ScriptedInputSourceTest, StepsOfOneFrameKeepTheirOrderAndLateStepsComeAtOnce) {
    // Added out of order, and one for a frame that is over by the time the loop runs.
    source.AddStep(5, Platform::InputEvent::PointerUp({5.0f, 5.0f}));
    source.AddStep(4, Platform::InputEvent::PointerDown({4.0f, 4.0f}));
    source.AddStep(1, Platform::InputEvent::Text("a"));
    source.AddStep(4, Platform::InputEvent::Text("b"));
    StartLoop();
    Step(4);

    std::vector<Testing::InputSnapshot> taken = Taken();
    EXPECT_EQ(taken[0].text, "a");
    EXPECT_TRUE(taken[3].isDown);
    EXPECT_EQ(taken[3].text, "b");
    EXPECT_TRUE(taken[4].isUp);
}

TEST_F(ScriptedInputSourceTest, BadLinesAreSkippedWithAWarningAndTheRestRuns) {
    bool isClean = source.LoadScript(
        "2 down 1\n"
        "x down 1 2\n"
        "2 jump 1 2\n"
        "2 key Tab\n"
        "2 scroll 1\n"
        "2 text\n"
        "-1 up\n"
        "3 down 10 20\n");
    EXPECT_FALSE(isClean);
    EXPECT_EQ(TakeProblems().size(), 7u);

    StartLoop();
    Step(2);
    EXPECT_TRUE(Taken()[2].isDown);
}

TEST_F(ScriptedInputSourceTest, ResetRewindsTheScriptAndDropsQueuedCalls) {
    ASSERT_TRUE(source.LoadScript("2 key Escape\n"));
    source.Press({1.0f, 1.0f});
    source.Reset();
    StartLoop();
    Step();

    std::vector<Testing::InputSnapshot> taken = Taken();
    EXPECT_FALSE(taken[0].isDown) << "the queued press was dropped";
    EXPECT_TRUE(taken[1].isBackDown) << "the script plays from its start";
}

TEST_F(ScriptedInputSourceTest, EveryKeyNameOfTheScriptIsKnown) {
    const struct {
        const char* name;
        KeyCode key;
    } cases[] = {
        {"Escape", KeyCode::Escape}, {"Back", KeyCode::Escape},  {"Backspace", KeyCode::Backspace},
        {"Return", KeyCode::Return}, {"Enter", KeyCode::Return}, {"Left", KeyCode::Left},
        {"Right", KeyCode::Right},   {"Home", KeyCode::Home},    {"End", KeyCode::End},
        {"Delete", KeyCode::Delete}, {"Space", KeyCode::Space},
    };
    std::string script;
    int frame = 2;
    for (const auto& entry : cases) script += std::to_string(frame++) + " key " + entry.name + "\n";
    ASSERT_TRUE(source.LoadScript(script));
    StartLoop();
    for (const auto& entry : cases) {
        Step();
        EXPECT_TRUE(Input::GetKeyDown(entry.key)) << entry.name;
    }
}

}  // namespace
