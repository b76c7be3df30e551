// The event pump: posted events and timer ticks by a manual clock.
#include <string>
#include <vector>

#include "fixture.h"

namespace bp::test {
namespace {

const FormSpec& TimerSpec() {
  static const FormSpec spec{.name = "frmMain",
                             .controls = {{.name = "Timer1", .kind = ControlKind::Timer, .enabled = false,
                                           .interval = 1000}}};
  return spec;
}

class PumpTest : public ToolkitTest {};

TEST_F(PumpTest, TimerTicksFromThePumpWhenDue) {
  Form frm(TimerSpec());
  Timer& t = frm.Tmr("Timer1");
  int ticks = 0;
  t.OnTimer = [&] { ++ticks; };
  clock.Advance(5000);
  EXPECT_EQ(DoEvents(), 0);  // disabled
  t.SetEnabled(true);
  clock.Advance(999);
  DoEvents();
  EXPECT_EQ(ticks, 0);
  clock.Advance(1);
  DoEvents();
  DoEvents();  // the same instant does not tick twice
  EXPECT_EQ(ticks, 1);
  clock.Advance(3500);  // late: one tick, then the count starts again
  DoEvents();
  EXPECT_EQ(ticks, 2);
  clock.Advance(1000);
  DoEvents();
  EXPECT_EQ(ticks, 3);
  t.SetInterval(0);
  clock.Advance(10000);
  DoEvents();
  EXPECT_EQ(ticks, 3);
}

TEST_F(PumpTest, ATimerDoesNotTickInsideItsOwnHandler) {
  Form frm(TimerSpec());
  Timer& t = frm.Tmr("Timer1");
  int ticks = 0;
  t.OnTimer = [&] {
    ++ticks;
    clock.Advance(5000);
    DoEvents();  // the handler writes a log line, which pumps
  };
  t.SetEnabled(true);
  clock.Advance(1000);
  DoEvents();
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(t.Firing());
}

TEST_F(PumpTest, PostedEventsRunInOrderOncePerPump) {
  std::vector<std::string> ran;
  PostEvent([&] {
    ran.push_back("a");
    PostEvent([&] { ran.push_back("c"); });  // waits for the next pump
  });
  PostEvent([&] { ran.push_back("b"); });
  EXPECT_EQ(DoEvents(), 2);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(PendingEvents(), 1u);
  DoEvents();
  EXPECT_EQ(ran.back(), "c");
  EXPECT_EQ(DoEvents(), 0);
}

TEST_F(PumpTest, ADestroyedTimerLeavesThePump) {
  auto frm = std::make_unique<Form>(TimerSpec());
  frm->Tmr("Timer1").SetEnabled(true);
  frm.reset();
  clock.Advance(2000);
  EXPECT_EQ(DoEvents(), 0);
}

}  // namespace
}  // namespace bp::test
