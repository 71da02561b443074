#include "platform/input/input_system.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "support/input_fixture.h"

namespace {

using Platform::Input;
using Platform::KeyCode;
using Platform::Vector2;
using Testing::InputSnapshot;

constexpr Vector2 kPoint{120.0f, 300.0f};

struct PointerFrame {
    bool isHeld;
    bool isDown;
    bool isUp;
};

std::vector<PointerFrame> PointerFrames(const std::vector<InputSnapshot>& snapshots) {
    std::vector<PointerFrame> frames;
    for (const InputSnapshot& snapshot : snapshots) {
        frames.push_back({snapshot.isHeld, snapshot.isDown, snapshot.isUp});
    }
    return frames;
}

bool operator==(const PointerFrame& a, const PointerFrame& b) {
    return a.isHeld == b.isHeld && a.isDown == b.isDown && a.isUp == b.isUp;
}

void PrintTo(const PointerFrame& frame, std::ostream* out) {
    *out << "{held " << frame.isHeld << ", down " << frame.isDown << ", up " << frame.isUp << "}";
}

constexpr PointerFrame kIdle{false, false, false};
constexpr PointerFrame kDown{true, true, false};
constexpr PointerFrame kHeld{true, false, false};
constexpr PointerFrame kUp{false, false, true};

class InputSystemTest : public Testing::InputTest {};

TEST_F(InputSystemTest, PressGivesDownOnceThenHeldUntilReleaseGivesUpOnce) {
    StartLoop();
    snapshots.clear();

    source.Press(kPoint);
    Step(3);
    source.Release();
    Step(2);

    EXPECT_EQ(PointerFrames(Taken()), (std::vector<PointerFrame>{kDown, kHeld, kHeld, kUp, kIdle}));
}

TEST_F(InputSystemTest, PressAndReleaseInOneFrameGiveDownThenUpOnTheNextFrame) {
    StartLoop();
    snapshots.clear();

    source.Tap(kPoint);
    Step(3);

    EXPECT_EQ(PointerFrames(Taken()), (std::vector<PointerFrame>{kDown, kUp, kIdle}));
    EXPECT_EQ(Taken()[0].position, kPoint);
    EXPECT_EQ(Taken()[1].position, kPoint);
}

TEST_F(InputSystemTest, TwoTapsInOneFrameAreBothSeenInOrder) {
    StartLoop();
    snapshots.clear();

    source.Tap({10.0f, 10.0f});
    source.Tap({20.0f, 20.0f});
    Step(5);

    std::vector<InputSnapshot> taken = Taken();
    EXPECT_EQ(PointerFrames(taken), (std::vector<PointerFrame>{kDown, kUp, kDown, kUp, kIdle}));
    EXPECT_EQ(taken[0].position, Vector2(10.0f, 10.0f));
    EXPECT_EQ(taken[2].position, Vector2(20.0f, 20.0f));
}

TEST_F(InputSystemTest, ReleaseAndPressInOneFrameGiveUpThenDownOnTheNextFrame) {
    StartLoop();
    source.Press(kPoint);
    Step();
    snapshots.clear();

    source.Release();
    source.Press(kPoint);
    Step(2);

    EXPECT_EQ(PointerFrames(Taken()), (std::vector<PointerFrame>{kUp, kDown}));
}

TEST_F(InputSystemTest, EveryReaderOfAFrameSeesTheSameEdges) {
    // Two fixed steps per 0.01 s frame: a down read in FixedUpdate must not be lost or doubled.
    Platform::Time::SetFixedDeltaTime(0.005f);
    StartLoop(true);
    snapshots.clear();

    source.Press(kPoint);
    Step();
    int64_t pressFrame = Platform::Time::FrameCount();

    std::vector<std::string> readers;
    for (const InputSnapshot& snapshot : snapshots) {
        if (snapshot.frame != pressFrame) continue;
        readers.push_back(snapshot.hook);
        EXPECT_TRUE(snapshot.isDown) << snapshot.hook;
        EXPECT_TRUE(snapshot.isHeld) << snapshot.hook;
    }
    EXPECT_EQ(readers,
              (std::vector<std::string>{"FixedUpdate", "FixedUpdate", "Update", "LateUpdate"}));

    Step();
    for (const InputSnapshot& snapshot : snapshots) {
        if (snapshot.frame == pressFrame + 1) {
            EXPECT_FALSE(snapshot.isDown) << snapshot.hook;
        }
    }
}

TEST_F(InputSystemTest, PositionFollowsMovesWhileHeldAndStaysAfterRelease) {
    StartLoop();
    snapshots.clear();

    source.Press({100.0f, 100.0f});
    Step();
    source.MoveTo({150.0f, 120.0f});
    source.MoveTo({200.0f, 140.0f});
    Step();
    source.Release({210.0f, 150.0f});
    Step(2);

    std::vector<InputSnapshot> taken = Taken();
    ASSERT_EQ(taken.size(), 4u);
    EXPECT_EQ(taken[0].position, Vector2(100.0f, 100.0f));
    EXPECT_EQ(taken[1].position, Vector2(200.0f, 140.0f));
    EXPECT_EQ(taken[2].position, Vector2(210.0f, 150.0f));
    EXPECT_EQ(taken[3].position, Vector2(210.0f, 150.0f));
    EXPECT_EQ(Input::MousePosition().z, 0.0f);
}

TEST_F(InputSystemTest, BackKeyIsDownOnlyOnTheFrameItWasPressed) {
    StartLoop();
    snapshots.clear();

    source.PressKey(KeyCode::Escape);
    Step(2);

    std::vector<InputSnapshot> taken = Taken();
    EXPECT_TRUE(taken[0].isBackDown);
    EXPECT_FALSE(taken[1].isBackDown);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
}

TEST_F(InputSystemTest, TextTypedBetweenFramesArrivesTogetherForOneFrame) {
    StartLoop();
    snapshots.clear();

    source.Type("pl");
    source.Type("ay\xC3\xA9");
    source.PressKey(KeyCode::Backspace);
    Step();
    EXPECT_EQ(Latest().text, "play\xC3\xA9");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));

    Step();
    EXPECT_EQ(Latest().text, "");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
}

TEST_F(InputSystemTest, KeysAndTextAfterADeferredReleaseWaitWithIt) {
    StartLoop();
    snapshots.clear();

    source.Tap(kPoint);
    source.PressKey(KeyCode::Escape);
    Step(2);

    std::vector<InputSnapshot> taken = Taken();
    EXPECT_FALSE(taken[0].isBackDown) << "the key came after the release";
    EXPECT_TRUE(taken[1].isUp);
    EXPECT_TRUE(taken[1].isBackDown);
}

TEST_F(InputSystemTest, WheelTurnsOfAFrameAddUpForThatFrameOnlyAndKeepTheirOrder) {
    StartLoop();
    snapshots.clear();

    source.MoveTo(kPoint);
    source.Scroll({0.0f, 1.0f});
    source.Scroll({0.5f, -3.0f});
    Step(2);
    std::vector<InputSnapshot> taken = Taken();
    EXPECT_EQ(taken[0].scroll, Vector2(0.5f, -2.0f));
    EXPECT_EQ(taken[0].position, kPoint) << "the wheel does not move the pointer";
    EXPECT_EQ(taken[1].scroll, Vector2{});

    // Behind a release that has to wait, the wheel waits with it.
    snapshots.clear();
    source.Tap(kPoint);
    source.Scroll({0.0f, 2.0f});
    Step(2);
    taken = Taken();
    EXPECT_EQ(taken[0].scroll, Vector2{});
    EXPECT_TRUE(taken[1].isUp);
    EXPECT_EQ(taken[1].scroll, Vector2(0.0f, 2.0f));
}

TEST_F(InputSystemTest, WithoutTheSystemInTheLoopNoEdgeIsReplayed) {
    StartLoop();
    source.Press(kPoint);
    Step();
    ASSERT_TRUE(Input::GetMouseButtonDown(0));

    TheEngine().RemoveSystem(*system);
    Step();

    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the last known hold stays";
}

TEST_F(InputSystemTest, OnlyThePrimaryButtonIsReported) {
    StartLoop();
    source.Press(kPoint);
    Step();

    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(2));
}

TEST_F(InputSystemTest, NothingLeaksIntoTheNextBoot) {
    StartLoop();
    source.Press(kPoint);
    Step();
    source.Tap(kPoint);  // still pending when the engine goes down
    ASSERT_TRUE(Input::GetMouseButton(0));

    // The same system and source carried over into a second boot.
    TheEngine().RemoveSystem(*system);
    Platform::Engine::Shutdown();
    Platform::Engine::Boot();
    EXPECT_FALSE(Input::GetMouseButton(0)) << "read before the new boot's first latch";
    EXPECT_EQ(Input::MousePosition().XY(), Vector2());
    snapshots.clear();
    StartLoop();
    Step();

    for (const InputSnapshot& snapshot : Taken()) {
        EXPECT_FALSE(snapshot.isHeld || snapshot.isDown || snapshot.isUp)
            << "frame " << snapshot.frame;
        EXPECT_EQ(snapshot.position, Vector2());
    }
}

TEST_F(InputSystemTest, ANewSystemStartsFromNothing) {
    StartLoop();
    source.Press(kPoint);
    Step();
    ASSERT_TRUE(Input::GetMouseButton(0));

    TheEngine().RemoveSystem(*system);
    system = std::make_unique<Platform::InputSystem>(source);

    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition().XY(), Vector2());
}

// A mouse is always somewhere; a finger is there only from its touch to its lift.
TEST_F(InputSystemTest, ATouchSourceHasAPointerOnlyWhileAFingerIsDownOrLifting) {
    StartLoop();
    for (bool isTouch : {false, true}) {
        SCOPED_TRACE(isTouch ? "touch" : "mouse");
        source.isTouch = isTouch;
        Step(1);
        EXPECT_EQ(Input::IsPointerPresent(), !isTouch) << "before the touch";
        source.Press(kPoint);
        Step(1);
        EXPECT_TRUE(Input::IsPointerPresent()) << "the touch";
        Step(1);
        EXPECT_TRUE(Input::IsPointerPresent()) << "held";
        source.Release();
        Step(1);
        EXPECT_TRUE(Input::IsPointerPresent()) << "the lift";
        Step(1);
        EXPECT_EQ(Input::IsPointerPresent(), !isTouch) << "after the lift";
        EXPECT_EQ(Input::MousePosition().XY(), kPoint) << "the position stays where it was";
    }
}

}  // namespace
