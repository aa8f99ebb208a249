/*
 * Checks who gets called when a callback is invoked: listeners added twice, removed, owned by
 * destroyed objects, added during a call, or made from plain functions. A counting component adds
 * a different amount for each handler, so one total tells which handlers ran and how often.
 */
#include "engine/reflect/Callback.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

class Counter : public engine::Component {
public:
    int calls = 0;
    float last = 0.0F;
    engine::Callback<float>* chain = nullptr;

    void OnValue(float value) {
        ++calls;
        last = value;
    }
    // Adds 100 so that its calls stay apart from the single counts: 102 means two runs of OnValue
    // and one of this.
    void OnOther(float) { calls += 100; }
    // Subscribes a second handler while the callback runs.
    void SubscribeMore(float) {
        // Counts itself before subscribing, so a handler run too early would show up as an extra
        // call.
        ++calls;
        chain->Add<&Counter::OnValue>(*this);
    }
};

TEST(Callback, ListenersAreOwnerAndHandler) {
    TestWorld tw;
    Counter& counter = *tw->CreateObject("C").AddComponent<Counter>();
    engine::Callback<float> callback;
    callback.Add<&Counter::OnValue>(counter);
    callback.Add<&Counter::OnValue>(counter);
    callback.Add<&Counter::OnOther>(counter);
    callback.Invoke(1.5F);
    EXPECT_EQ(counter.calls, 102) << "the same listener added twice runs twice";
    // A freshly built listener of the same owner and handler removes both registrations, not the other.
    callback.Remove(engine::Bind<&Counter::OnValue>(counter));
    counter.calls = 0;
    callback.Invoke(2.0F);
    EXPECT_EQ(counter.calls, 100);
}

// After the step the counter no longer exists and must not be read; the checks go through the
// callback alone.
TEST(Callback, ListenersOfDestroyedOwnersAreDroppedUncalled) {
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("C");
    Counter& counter = *object.AddComponent<Counter>();
    engine::Callback<float> callback;
    callback.Add<&Counter::OnValue>(counter);
    tw->Destroy(object);
    tw.Step();
    EXPECT_FALSE(callback.HasListeners());
    callback.Invoke(3.0F);
    EXPECT_EQ(callback.ListenerCount(), 0U);
}

TEST(Callback, ListenersAddedWhileRunningWaitForTheNextCall) {
    TestWorld tw;
    Counter& counter = *tw->CreateObject("C").AddComponent<Counter>();
    engine::Callback<float> callback;
    counter.chain = &callback;
    callback.Add<&Counter::SubscribeMore>(counter);
    callback.Invoke(1.0F);
    EXPECT_EQ(counter.calls, 1);
    callback.Invoke(1.0F);
    // The second call runs SubscribeMore and the one OnValue added during the first, giving 1 + 2.
    // The OnValue added during this call waits in turn.
    EXPECT_EQ(counter.calls, 3);
}

TEST(Callback, CodeListenersWithoutOwnerAndRemovalByCopy) {
    engine::Callback<> callback;
    int calls = 0;
    // Lambdas cannot be compared, so removing one needs a copy of the listener that was added.
    // Afterwards only the other runs: 11 + 10 = 21.
    const auto listener = engine::Listener<>::Function([&calls] { ++calls; });
    callback.Add(listener);
    callback.Add(engine::Listener<>::Function([&calls] { calls += 10; }));
    callback.Invoke();
    EXPECT_EQ(calls, 11);
    callback.Remove(listener);
    callback.Invoke();
    EXPECT_EQ(calls, 21);
}

} // namespace
