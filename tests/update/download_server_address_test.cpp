/*
 * Tests how a host:port override for the download server is parsed and read from the
 * VANDREL_DOWNLOAD_SERVER environment variable. A host alone takes port 80. An empty host or port,
 * port 0, a port above 65535, a space in the host or an empty string is refused with a logged
 * error. When the variable is unset or unparsable, the default host and port 80 are used.
 */
#include "update/download_server_address.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace {

TEST(download_server_address, overrides) {
  struct row {
    const char* text;
    bool ok;
    const char* host;
    int port;
  } rows[] = {
      {"127.0.0.1:8080", true, "127.0.0.1", 8080},
      {"localhost", true, "localhost", 80},
      {"files.example.test:65535", true, "files.example.test", 65535},
      {"127.0.0.1:", false, nullptr, 0},
      {":8080", false, nullptr, 0},
      {"127.0.0.1:0", false, nullptr, 0},
      {"127.0.0.1:65536", false, nullptr, 0},
      {"bad host:80", false, nullptr, 0},
      {"", false, nullptr, 0},
  };
  for (const row& r : rows) {
    download_server_address a;
    log_capture log;
    EXPECT_EQ(parse_download_server_override(r.text, &a), r.ok) << r.text;
    if (r.ok) {
      EXPECT_STREQ(a.host, r.host);
      EXPECT_EQ(a.port, r.port);
    } else {
      EXPECT_TRUE(log.contains("Error in parse_download_server_override(), '" + std::string(r.text) +
                               "' is not host:port, using the default."));
    }
  }
}

TEST(download_server_address, environment_or_default) {
  // The test sets and unsets the variable itself and clears it at the end, so later tests see the
  // default.
  unsetenv("VANDREL_DOWNLOAD_SERVER");
  download_server_address a = download_server_from_environment();
  EXPECT_STREQ(a.host, default_download_host);
  EXPECT_EQ(a.port, 80);
  setenv("VANDREL_DOWNLOAD_SERVER", "127.0.0.1:8999", 1);
  a = download_server_from_environment();
  EXPECT_STREQ(a.host, "127.0.0.1");
  EXPECT_EQ(a.port, 8999);
  setenv("VANDREL_DOWNLOAD_SERVER", "nonsense:port", 1);
  a = download_server_from_environment();
  EXPECT_STREQ(a.host, default_download_host);
  unsetenv("VANDREL_DOWNLOAD_SERVER");
}

}  // namespace
