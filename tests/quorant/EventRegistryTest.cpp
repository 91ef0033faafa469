// Listener identity and the walk over an event's listeners.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "quorant/EventRegistry.hpp"

using quorant::Dyn;
using quorant::Event;
using quorant::EventListener;
using quorant::EventRegistry;

namespace {

// Listeners given as plain function pointers cannot capture anything, so they log to this global.
// SetUp empties it, and each test therefore starts with no calls recorded.
std::vector<std::string> gCalls;

// The coordinates are cut to int before printing because to_string on a double would write 12.0 as
// "12.000000".
void freeA(double x, double y, int32_t button) {
  gCalls.push_back("A " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) + " " +
                   std::to_string(button));
}
void freeB() { gCalls.push_back("B"); }

struct Listener {
  std::string name;
  void hear() { gCalls.push_back(name); }
  void other() { gCalls.push_back(name + " other"); }
};

class EventRegistryTest : public testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
  // Runs an event with no arguments, which suits listeners that take none or ignore what they get.
  void fire(Event e) { registry.run(e, {}); }
  EventRegistry registry;
};

TEST_F(EventRegistryTest, TheSameListenerIsKeptOnceAndOneRemovalTakesIt) {
  Listener one{"one"}, two{"two"};
  EventListener::Token token = EventListener::Token::make();
  // Both sides of each pair are built by separate constructor calls, so they can only match on
  // what identifies a listener: the function pointer, the object together with the method, or the
  // token. The two lambdas of the last pair have different types, so only the shared token makes
  // them one listener.
  const std::vector<std::pair<EventListener, EventListener>> sameTwice = {
      {EventListener(&freeB), EventListener(&freeB)},
      {EventListener(&one, &Listener::hear), EventListener(&one, &Listener::hear)},
      {EventListener(token, [](EventListener::Args) {}), EventListener(token, [](EventListener::Args) {})},
  };
  for (const auto& [first, again] : sameTwice) {
    registry.add(Event::FOCUS_IN, first);
    registry.add(Event::FOCUS_IN, again);
    EXPECT_EQ(registry.count(Event::FOCUS_IN), 1);
    // Removal is asked for with the second copy, which the registry did not keep. The count must
    // fall back to 0 here, as the next pair starts on the same event.
    registry.remove(Event::FOCUS_IN, again);
    EXPECT_EQ(registry.count(Event::FOCUS_IN), 0);
  }
  // Another object, another method, another token: other listeners.
  registry.add(Event::FOCUS_IN, EventListener(&one, &Listener::hear));
  registry.add(Event::FOCUS_IN, EventListener(&two, &Listener::hear));
  registry.add(Event::FOCUS_IN, EventListener(&one, &Listener::other));
  // Each make() call gives a new token, so this listener and the next one both stay.
  registry.add(Event::FOCUS_IN, EventListener(EventListener::Token::make(), [](EventListener::Args) {}));
  registry.add(Event::FOCUS_IN, EventListener(EventListener::Token::make(), [](EventListener::Args) {}));
  EXPECT_EQ(registry.count(Event::FOCUS_IN), 5);
  // Removing what is not there, or from an event nobody listens to, does nothing.
  registry.remove(Event::FOCUS_IN, EventListener(&freeB));
  registry.remove(Event::TICK, EventListener(&freeB));
  EXPECT_EQ(registry.count(Event::FOCUS_IN), 5);
  fire(Event::FOCUS_IN);
  // Five listeners are called but only three write to gCalls, as the two token lambdas are empty.
  // The names come in the order the listeners were added.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"one", "two", "one other"}));
}

TEST_F(EventRegistryTest, TypedListenersGetTheArgumentsConverted) {
  registry.add(Event::MOUSE_DOWN, EventListener(&freeA));
  std::string text;
  registry.add(Event::TEXT_INPUT,
               EventListener(EventListener::Token::make(), [&](EventListener::Args a) { text = a[0].asString(); }));
  // The listener below has to be a plain function pointer, hence the unary plus, and such a lambda
  // cannot capture. A static local can be used without a capture.
  static uint32_t gTick = 0;
  registry.add(Event::TICK, EventListener(+[](uint32_t t) { gTick = t; }));
  registry.run(Event::MOUSE_DOWN, {Dyn(12.0), Dyn(34.0), Dyn(2)});
  registry.run(Event::TEXT_INPUT, {Dyn("héllo")});
  // 4000000000 is above the largest int32_t, 2147483647, but fits in uint32_t, so a conversion
  // that went through a signed 32-bit value would show up here.
  registry.run(Event::TICK, {Dyn(4000000000.0)});
  EXPECT_EQ(gCalls, std::vector<std::string>{"A 12,34 2"});
  EXPECT_EQ(text, "héllo");
  EXPECT_EQ(gTick, 4000000000u);
  // Fewer parameters than the event passes are fine; more are refused.
  EXPECT_NO_THROW(registry.add(Event::MOUSE_DOWN, EventListener(&freeB)));
  // freeA wants three parameters. The mismatch is reported when the listener is added, before the
  // event ever runs.
  EXPECT_THROW(registry.add(Event::FOCUS_IN, EventListener(&freeA)), std::invalid_argument);
}

TEST_F(EventRegistryTest, AWalkCallsEveryListenerPresentAtItsStartAndNotRemovedBeforeItsTurn) {
  std::vector<std::string> calls;
  EventListener::Token t1 = EventListener::Token::make(), t2 = EventListener::Token::make(),
                       t3 = EventListener::Token::make(), t4 = EventListener::Token::make(),
                       late = EventListener::Token::make();
  // Builds a listener that logs its name and then runs the optional extra step. Identity lies in
  // the token alone, so named(t1, "") made inside a callback matches the registered "1" despite
  // its other name and body.
  auto named = [&](EventListener::Token t, std::string name, std::function<void()> also = {}) {
    return EventListener(t, [&calls, name, also](EventListener::Args) {
      calls.push_back(name);
      if (also) also();
    });
  };
  // 1 removes itself, 2 removes 3 before its turn, 4 adds a late listener.
  registry.add(Event::TICK, named(t1, "1", [&] { registry.remove(Event::TICK, named(t1, "")); }));
  registry.add(Event::TICK, named(t2, "2", [&] { registry.remove(Event::TICK, named(t3, "")); }));
  registry.add(Event::TICK, named(t3, "3"));
  registry.add(Event::TICK, named(t4, "4", [&] { registry.add(Event::TICK, named(late, "late")); }));
  registry.run(Event::TICK, {Dyn(0.0)});
  // Listener 1 leaves the list during its own call, yet 2 is not skipped. 3 is gone before its
  // turn, and "late" joins after the walk began, so it has to wait for the next run.
  EXPECT_EQ(calls, (std::vector<std::string>{"1", "2", "4"}));
  calls.clear();
  registry.run(Event::TICK, {Dyn(1.0)});
  // In this run 2 removes the absent 3 without effect, and 4 adds "late" again, which is kept once
  // because its token is already registered.
  EXPECT_EQ(calls, (std::vector<std::string>{"2", "4", "late"}));
}

TEST_F(EventRegistryTest, AListenerErrorEndsTheWalkAndTravelsOut) {
  Listener after{"after"};
  // The throwing listener is added first, so an entry from "after" in gCalls would mean that the
  // walk had gone on past the error.
  registry.add(Event::FOCUS_OUT, EventListener(EventListener::Token::make(),
                                               [](EventListener::Args) { throw std::runtime_error("listener"); }));
  registry.add(Event::FOCUS_OUT, EventListener(&after, &Listener::hear));
  EXPECT_THROW(fire(Event::FOCUS_OUT), std::runtime_error);
  EXPECT_TRUE(gCalls.empty());
  // The error ends only this walk; both listeners stay registered for the next one.
  EXPECT_EQ(registry.count(Event::FOCUS_OUT), 2);
}

}  // namespace
