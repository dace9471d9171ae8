#include "util/browser.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "util/background_threads.h"
#include "util/threads.h"

namespace {

// Returns the whole file, or an empty string when the file does not exist yet; wait_for_record
// relies on that empty result to mean "not written".
std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A stand-in browser that records each argument on a line of its own, in brackets.
std::string make_stand_in(temp_dir& dir, const char* name, const std::string& record) {
  std::string script = dir.file(name);
  std::ofstream f(script);
  // printf with '%s' writes each argument exactly as it arrived in argv, so the record shows word
  // splitting or expansion if any took place. The record path is placed inside single quotes, so
  // it must not contain a single quote.
  f << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" << record << "'; done\n";
  f.close();
  // Without the execute bits the launcher could not run the script, and the case would test a
  // failed start instead.
  chmod(script.c_str(), 0755);
  return script;
}

// Waits up to two seconds for the stand-in to write its record.
std::string wait_for_record(const std::string& path) {
  // 100 tries of 20 ms bound the wait at two seconds. A timeout is not an error here: the last
  // read, possibly empty, is returned and the caller's comparison fails.
  for (int i = 0; i < 100 && read_file(path).empty(); i++) sleep_ms(20);
  return read_file(path);
}

struct address_case {
  const char* url;
  // When the address is accepted, this is the exact string expected in the output parameter.
  const char* handed_over;  // null: refused
};

TEST(BrowserAddress, OnlyWebAddressesAndNothingThatReadsAsAnOption) {
  std::string longest = "http://h.test/" + std::string(browser_address_limit - 14, 'a');
  const address_case cases[] = {
      {"http://example.test/page", "http://example.test/page"},
      {"HTTPS://example.test/", "HTTPS://example.test/"},
      {"www.example.test", "http://www.example.test"},
      {"WWW.example.test/x?y=1", "http://WWW.example.test/x?y=1"},
      {"example.org/maps", "http://example.org/maps"},
      {"example.org:8080/help", "http://example.org:8080/help"},
      {"http://[::1]:8080/", "http://[::1]:8080/"},
      {"http://h.test/a;$(touch%20x)&c='q'|`id`", "http://h.test/a;$(touch%20x)&c='q'|`id`"},
      {longest.c_str(), longest.c_str()},
      {"-profile.example.org", nullptr},
      {"--new-window", nullptr},
      {"file:///etc/passwd", nullptr},
      {"/etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"ftp://files.example.test/", nullptr},
      {"mailto:a@b.test", nullptr},
      {"http://", nullptr},
      {"http://-x.test/", nullptr},
      {"http://a.test/ b", nullptr},
      {"http://a.test/\tb", nullptr},
      {"http://a.test/\xe9", nullptr},
      {"example.org:/x", nullptr},
      {"", nullptr},
      {nullptr, nullptr},
  };
  for (const address_case& c : cases) {
    std::string address;
    bool accepted = browser_address(c.url, address);
    EXPECT_EQ(accepted, c.handed_over != nullptr) << (c.url ? c.url : "(null)");
    // The output parameter is checked only on acceptance; its contents after a refusal are not
    // part of the contract tested here.
    if (c.handed_over) {
      EXPECT_EQ(address, c.handed_over);
    }
  }
  std::string too_long = longest + "a";
  std::string address;
  EXPECT_FALSE(browser_address(too_long.c_str(), address));
}

TEST(LaunchBrowser, PassesTheAddressAsOneUninterpretedArgument) {
  background_threads threads;
  temp_dir dir;
  std::string record = dir.file("args");
  launch_browser_set_program(make_stand_in(dir, "fake-browser", record).c_str());
  // The URL holds ';', '$( )', '&' and quotes. A single bracketed line in the record proves it
  // arrived as one argv element that no shell interpreted.
  const char* url = "http://example.invalid/a;$(touch%20x)&c='q'";
  EXPECT_EQ(start_browser(url, threads), browser_start::started);
  EXPECT_EQ(wait_for_record(record), std::string("[") + url + "]\n");
  launch_browser_set_program(nullptr);
}

TEST(LaunchBrowser, FirstProgramThatStartsWins) {
  struct choice_case {
    std::vector<const char*> present;  // which of the programs exist as stand-ins
    const char* chosen;                // null: none starts
  };
  const choice_case cases[] = {
      {{"xdg-open", "sensible-browser", "x-www-browser", "firefox"}, "xdg-open"},
      {{"sensible-browser", "firefox"}, "sensible-browser"},
      {{"x-www-browser"}, "x-www-browser"},
      {{"firefox"}, "firefox"},
      {{}, nullptr},
  };
  for (const choice_case& c : cases) {
    background_threads threads;
    temp_dir dir;
    std::vector<std::string> programs;
    // All four paths are configured in this fixed order, including those never created, so a
    // missing program must fail to start and be skipped rather than end the search.
    for (const char* name : {"xdg-open", "sensible-browser", "x-www-browser", "firefox"})
      programs.push_back(dir.file(name));
    for (const char* name : c.present) make_stand_in(dir, name, dir.file(std::string(name) + ".args"));
    launch_browser_set_programs(programs);
    log_capture log;
    browser_start result = start_browser("www.example.test", threads);
    // The override is cleared before any assertion, so a failing case cannot leave these paths set
    // for later tests.
    launch_browser_set_programs({});
    if (!c.chosen) {
      EXPECT_EQ(result, browser_start::none_started);
      EXPECT_TRUE(log.contains("Error in launch_browser(), no web browser could be started.\n"));
      continue;
    }
    EXPECT_EQ(result, browser_start::started) << c.chosen;
    EXPECT_EQ(wait_for_record(dir.file(std::string(c.chosen) + ".args")), "[http://www.example.test]\n");
    for (const char* name : c.present) {
      if (strcmp(name, c.chosen) != 0) {
        // A program that never ran never created its record, and read_file gives "" for it.
        EXPECT_EQ(read_file(dir.file(std::string(name) + ".args")), "") << name;
      }
    }
  }
}

TEST(LaunchBrowser, RefusedAddressesStartNothingAndAreLogged) {
  background_threads threads;
  temp_dir dir;
  std::string record = dir.file("args");
  launch_browser_set_program(make_stand_in(dir, "fake-browser", record).c_str());
  for (const char* url : {"-profile.example.org", "file:///etc/passwd", "javascript:alert(1)"}) {
    log_capture log;
    EXPECT_EQ(start_browser(url, threads), browser_start::refused) << url;
    EXPECT_FALSE(launch_browser(url, threads));
    EXPECT_TRUE(log.contains("refused an address that is not an http or https web address")) << url;
    // Only a fixed message is logged; the refused address itself must never appear in the log.
    EXPECT_FALSE(log.contains(url)) << "server bytes stay out of the log";
  }
  // This pause gives a wrongly started script time to write its record before the test checks that
  // the record is empty.
  sleep_ms(100);
  EXPECT_EQ(read_file(record), "");
  // A refused address starts no process, so no reaper thread is registered.
  EXPECT_EQ(threads.threads_running(), 0) << "nothing started, nothing to reap";
  launch_browser_set_program(nullptr);
}

// The reaper ends when its browser does (no zombie stays); one whose browser is still open ends
// at the owner's stop without waiting for it, and leaves that child alone.
TEST(LaunchBrowser, ReaperEndsWithTheBrowserOrAtTheStop) {
  temp_dir dir;
  std::string quick_record = dir.file("quick");
  std::string slow_pid = dir.file("slow.pid");
  std::string slow = dir.file("slow-browser");
  {
    std::ofstream f(slow);
    // The pid is written to a temporary name and then renamed, so wait_for_record never reads a
    // partly written number. exec keeps the same pid, so the recorded pid is the sleeping process.
    f << "#!/bin/sh\necho $$ > '" << slow_pid << ".tmp'\nmv '" << slow_pid << ".tmp' '" << slow_pid
      << "'\nexec sleep 60\n";
  }
  chmod(slow.c_str(), 0755);

  background_threads threads;
  launch_browser_set_program(make_stand_in(dir, "quick-browser", quick_record).c_str());
  ASSERT_EQ(start_browser("http://quick.example/", threads), browser_start::started);
  ASSERT_EQ(wait_for_record(quick_record), "[http://quick.example/]\n");
  // Polls for up to four seconds (200 × 20 ms) for the quick browser's reaper to see its child
  // exit and finish.
  for (int i = 0; i < 200 && threads.threads_running() > 0; i++) sleep_ms(20);
  EXPECT_EQ(threads.threads_running(), 0) << "the reaper of a browser that ended";

  launch_browser_set_program(slow.c_str());
  ASSERT_EQ(start_browser("http://slow.example/", threads), browser_start::started);
  std::string pid_text = wait_for_record(slow_pid);
  ASSERT_FALSE(pid_text.empty());
  pid_t pid = (pid_t)atoi(pid_text.c_str());
  // The one reaper left is still waiting on the 60-second sleep.
  EXPECT_EQ(threads.threads_running(), 1);
  auto before = std::chrono::steady_clock::now();
  threads.stop();
  auto took = std::chrono::steady_clock::now() - before;
  EXPECT_LT(took, std::chrono::seconds(5)) << "the stop does not wait for the browser";
  EXPECT_EQ(threads.threads_running(), 0);
  launch_browser_set_program(make_stand_in(dir, "late-browser", dir.file("late")).c_str());
  EXPECT_EQ(start_browser("http://late.example/", threads), browser_start::started)
      << "the browser still starts after the stop; only its reaper is refused";
  EXPECT_EQ(wait_for_record(dir.file("late")), "[http://late.example/]\n");
  launch_browser_set_program(nullptr);
  // The still running browser was left unreaped: this test reaps it.
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  int status = 0;
  // waitpid returns this pid only if no reaper had already collected the child.
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
}

}  // namespace
