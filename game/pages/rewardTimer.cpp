/*
 * Steps through five pictures by a chain of one-second invocations, each step hiding the previous
 * digit, showing its own and scheduling the next.
 */
#include "game/pages/rewardTimer.h"

void rewardTimer::bind(vt::Bindings<rewardTimer>& b) {
  b.method("fourFun", &rewardTimer::fourFun)
      .method("threeFun", &rewardTimer::threeFun)
      .method("twoFun", &rewardTimer::twoFun)
      .method("OneFun", &rewardTimer::OneFun)
      .field("one", &rewardTimer::one)
      .field("two", &rewardTimer::two)
      .field("three", &rewardTimer::three)
      .field("four", &rewardTimer::four)
      .field("five", &rewardTimer::five);
}

void rewardTimer::onEnable() {
  // Shown again mid-way, it starts over rather than running two countdowns at once.
  cancelInvoke();
  five.setActive(true);
  // A run that was cut short may have left one of these showing, so all four are hidden.
  for (const vt::ObjectRef* digit : {&four, &three, &two, &one}) digit->setActive(false);
  invoke("fourFun", 1.0);
}

void rewardTimer::fourFun() {
  five.setActive(false);
  four.setActive(true);
  invoke("threeFun", 1.0);
}

void rewardTimer::threeFun() {
  four.setActive(false);
  three.setActive(true);
  invoke("twoFun", 1.0);
}

void rewardTimer::twoFun() {
  three.setActive(false);
  two.setActive(true);
  invoke("OneFun", 1.0);
}

// The chain ends here, four seconds after the start: nothing more is scheduled, so this digit
// stays.
void rewardTimer::OneFun() {
  two.setActive(false);
  one.setActive(true);
}
