#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

using Calls = std::vector<std::string>;

// A plain subscriber: not an engine object.
struct Listener {
    std::string name;
    Calls* calls;
    Event<int>* event = nullptr;
    Listener* other = nullptr;

    void OnValue(int value) { calls->push_back(name + " " + std::to_string(value)); }
    void OnValueAgain(int value) { calls->push_back(name + " again " + std::to_string(value)); }
    void RemoveOther(int) {
        calls->push_back(name + " removes");
        event->Remove(other, &Listener::OnValue);
    }
    void RemoveSelf(int) {
        calls->push_back(name + " removes itself");
        event->Remove(this, &Listener::RemoveSelf);
    }
    void AddOther(int) {
        calls->push_back(name + " adds");
        event->Add(other, &Listener::OnValue);
    }
};

// An engine subscriber.
class Watcher : public Behaviour {
public:
    explicit Watcher(Calls* callLog) : calls(callLog) {}
    void OnValue(int value) { calls->push_back("watcher " + std::to_string(value)); }

private:
    Calls* calls;
};

class EventTest : public testing::Test {
protected:
    Calls calls;
    Event<int> event;
    Listener a{"a", &calls, &event};
    Listener b{"b", &calls, &event};
};

TEST_F(EventTest, InvokeCallsSubscribersInOrderWithTheArguments) {
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValueAgain);

    event.Invoke(7);

    EXPECT_EQ(calls, (Calls{"a 7", "b 7", "a again 7"}));
    EXPECT_EQ(event.SubscriberCount(), 3);
}

TEST_F(EventTest, RemoveGoesByObjectAndMemberFunction) {
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnValueAgain);
    event.Add(&b, &Listener::OnValue);

    event.Remove(&a, &Listener::OnValue);
    event.Remove(&b, &Listener::OnValueAgain);  // never added: nothing happens
    event.Invoke(1);

    EXPECT_EQ(calls, (Calls{"a again 1", "b 1"}));
}

TEST_F(EventTest, RemoveThenAddKeepsOneSubscription) {
    for (int i = 0; i < 3; ++i) {
        event.Remove(&a, &Listener::OnValue);
        event.Add(&a, &Listener::OnValue);
    }

    event.Invoke(2);

    EXPECT_EQ(calls, (Calls{"a 2"}));
    EXPECT_EQ(event.SubscriberCount(), 1);
}

TEST_F(EventTest, AddingTwiceSubscribesTwiceAndOneRemoveTakesOneAway) {
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Invoke(1);
    event.Remove(&a, &Listener::OnValue);
    event.Invoke(2);

    EXPECT_EQ(calls, (Calls{"a 1", "a 1", "a 2"}));
}

TEST_F(EventTest, HandlerRemovedDuringInvokeIsSkipped) {
    a.other = &b;
    event.Add(&a, &Listener::RemoveOther);
    event.Add(&b, &Listener::OnValue);

    event.Invoke(1);
    event.Invoke(2);

    EXPECT_EQ(calls, (Calls{"a removes", "a removes"}));
    EXPECT_EQ(event.SubscriberCount(), 1);
}

TEST_F(EventTest, HandlerMayRemoveItselfDuringInvoke) {
    event.Add(&a, &Listener::RemoveSelf);
    event.Add(&b, &Listener::OnValue);

    event.Invoke(1);
    event.Invoke(2);

    EXPECT_EQ(calls, (Calls{"a removes itself", "b 1", "b 2"}));
}

TEST_F(EventTest, HandlerAddedDuringInvokeIsCalledFromTheNextInvokeOn) {
    a.other = &b;
    event.Add(&a, &Listener::AddOther);

    event.Invoke(1);
    event.Remove(&a, &Listener::AddOther);
    event.Invoke(2);

    EXPECT_EQ(calls, (Calls{"a adds", "b 2"}));
}

TEST_F(EventTest, FreeHandlersAreRemovedByTheirToken) {
    Event<int>::Token first =
        event.Add([this](int value) { calls.push_back("first " + std::to_string(value)); });
    event.Add([this](int value) { calls.push_back("second " + std::to_string(value)); });
    event.Remove(first);
    event.Remove(Event<int>::Token{999});

    event.Invoke(3);

    EXPECT_EQ(calls, (Calls{"second 3"}));
}

TEST_F(EventTest, ClearDuringInvokeSkipsTheRemainingHandlers) {
    event.Add([this](int) {
        calls.push_back("clears");
        event.Clear();
    });
    event.Add(&a, &Listener::OnValue);

    event.Invoke(1);
    event.Invoke(2);

    EXPECT_EQ(calls, (Calls{"clears"}));
    EXPECT_FALSE(event.HasSubscribers());
}

TEST_F(EventTest, RemoveAllDropsEverySubscriptionOfOneSubscriber) {
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValueAgain);

    event.RemoveAll(&a);
    event.Invoke(4);

    EXPECT_EQ(calls, (Calls{"b 4"}));
}

class EventSubscriberTest : public Testing::EngineTest {};

TEST_F(EventSubscriberTest, DestroyedBehaviourIsDroppedOnceItIsReallyGone) {
    Calls calls;
    Event<int> event;
    Watcher* watcher = nullptr;
    LoadTestScene([&](Scene& scene) {
        watcher = &scene.CreateGameObject("Watcher").AddComponent<Watcher>(&calls);
    });
    event.Add(watcher, &Watcher::OnValue);

    Destroy(watcher->gameObject());
    event.Invoke(1);  // marked, but it exists until the end of the frame
    Step();
    event.Invoke(2);

    EXPECT_EQ(calls, (Calls{"watcher 1"}));
    EXPECT_EQ(event.SubscriberCount(), 0);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST_F(EventSubscriberTest, SubscribersOfAnUnloadedSceneAreDropped) {
    Calls calls;
    Event<int> event;
    LoadTestScene([&](Scene& scene) {
        event.Add(&scene.CreateGameObject("Watcher").AddComponent<Watcher>(&calls),
                  &Watcher::OnValue);
    });
    LoadTestScene();

    event.Invoke(1);

    EXPECT_TRUE(calls.empty());
}

TEST_F(EventSubscriberTest, HandlerThatDestroysALaterSubscriberDoesNotCrashTheInvoke) {
    Calls calls;
    Event<int> event;
    Watcher* watcher = nullptr;
    LoadTestScene([&](Scene& scene) {
        watcher = &scene.CreateGameObject("Watcher").AddComponent<Watcher>(&calls);
    });
    Handle<Watcher> target = watcher;
    event.Add([&calls, target](int) {
        if (Watcher* alive = target.Get()) Destroy(alive->gameObject());
        calls.push_back("destroyer");
    });
    event.Add(watcher, &Watcher::OnValue);

    event.Invoke(1);
    Step();
    event.Invoke(2);

    EXPECT_EQ(calls, (Calls{"destroyer", "watcher 1", "destroyer"}));
}

}  // namespace
}  // namespace Platform
