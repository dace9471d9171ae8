// The queue of windows waiting to be drawn by the main frame's tick.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "display/redraw_queue.h"

namespace {

struct probe : redraw_client {
  explicit probe(std::string name, std::string* log) : name(std::move(name)), log(log) {}
  void redraw_due() override {
    *log += name + " ";
    if (during) during();
  }
  std::string name;
  std::string* log;
  std::function<void()> during;
};

TEST(RedrawQueue, ManyRequestsOnePaintInRequestOrder) {
  std::string log;
  probe a("a", &log), b("b", &log);
  request_redraw(&b);
  request_redraw(&a);
  request_redraw(&b);
  EXPECT_TRUE(redraw_requested(&a));
  paint_requested_redraws();
  EXPECT_EQ(log, "b a ");
  EXPECT_FALSE(redraw_requested(&a));
  paint_requested_redraws();
  EXPECT_EQ(log, "b a ");
  request_redraw(nullptr);
  paint_requested_redraws();
  EXPECT_EQ(log, "b a ");
}

TEST(RedrawQueue, CancelledAndDestroyedClientsAreNotPainted) {
  std::string log;
  probe a("a", &log);
  request_redraw(&a);
  cancel_redraw(&a);
  {
    probe gone("gone", &log);
    request_redraw(&gone);
  }
  paint_requested_redraws();
  EXPECT_EQ(log, "");
}

TEST(RedrawQueue, ChangesDuringThePaintAreSafe) {
  std::string log;
  probe a("a", &log), c("c", &log);
  auto* b = new probe("b", &log);
  // a destroys b, which was also waiting, and asks for itself again: b is skipped, a waits.
  a.during = [&] {
    delete b;
    b = nullptr;
    request_redraw(&a);
  };
  request_redraw(&a);
  request_redraw(b);
  request_redraw(&c);
  paint_requested_redraws();
  EXPECT_EQ(log, "a c ");
  EXPECT_TRUE(redraw_requested(&a));
  a.during = nullptr;
  paint_requested_redraws();
  EXPECT_EQ(log, "a c a ");
}

}  // namespace
