#include "app/pending_actions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>

#include "support/log_capture.h"
#include "util/background_threads.h"
#include "util/browser.h"

namespace {

TEST(PendingUrl, HoldsOneAddressCutAt1023) {
  pending_url pending;
  std::string url;
  // take returns false while nothing is pending.
  EXPECT_FALSE(pending.take(url));
  log_capture log;
  pending.open_url("http://first");
  // The second address replaces the first, and each request is logged.
  pending.open_url("http://second");
  EXPECT_TRUE(log.contains("open_url() - 'http://second'.\n"));
  ASSERT_TRUE(pending.take(url));
  EXPECT_EQ(url, "http://second") << "two clicks in one tick open only the second";
  EXPECT_FALSE(pending.take(url)) << "taken once";
  // A 2000-character address is cut to its first 1023 characters.
  pending.open_url(std::string(2000, 'u').c_str());
  ASSERT_TRUE(pending.take(url));
  EXPECT_EQ(url.size(), 1023u);
  // A null address leaves nothing pending.
  pending.open_url(nullptr);
  EXPECT_FALSE(pending.take(url));
}

TEST(StartBrowserWithFallback, FailureQueuesTheAddressForThePlayer) {
  background_threads threads;
  auto message = std::make_unique<pending_message>();
  // A program path that does not exist, so the launch fails.
  launch_browser_set_program("/nonexistent/firefox");
  EXPECT_FALSE(start_browser_with_fallback("http://host/page", *message, threads));
  // Reset before the ASSERT below, so a failure cannot leave the override in place for later
  // tests.
  launch_browser_set_program(nullptr);
  ASSERT_TRUE(message->is_waiting());
  EXPECT_STREQ(message->text(),
               "\n\nSorry, but I can't seem invoke the FireFox browser.  This is the only browser I currently trust.\n"
               "You can try to get to the link manually by going to:\n\nhttp://host/page\n\n");
  // clear empties the text and ends the waiting state.
  message->clear();
  EXPECT_FALSE(message->is_waiting());
  EXPECT_STREQ(message->text(), "");
}

// A refused address is not offered to the player to copy either.
TEST(StartBrowserWithFallback, RefusedAddressQueuesNothing) {
  background_threads threads;
  auto message = std::make_unique<pending_message>();
  // The program always succeeds, so only the address, which starts with '-', explains the false
  // result and the empty queue.
  launch_browser_set_program("true");
  EXPECT_FALSE(start_browser_with_fallback("-profile.example.org", *message, threads));
  launch_browser_set_program(nullptr);
  EXPECT_FALSE(message->is_waiting());
}

TEST(StartBrowserWithFallback, SuccessQueuesNothing) {
  background_threads threads;
  auto message = std::make_unique<pending_message>();
  // A launch that succeeds returns true and leaves no message waiting.
  launch_browser_set_program("true");
  EXPECT_TRUE(start_browser_with_fallback("http://host/page", *message, threads));
  launch_browser_set_program(nullptr);
  EXPECT_FALSE(message->is_waiting());
}

}  // namespace
