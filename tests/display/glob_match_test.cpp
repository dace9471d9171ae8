/*
 * Checks the glob matcher and the rebuild trigger that stands for the fixed pattern "* imms:
 * rebuild please". A star takes the shortest stretch that lets the rest match, and its text can be
 * copied into caller buffers.
 */
#include "display/glob_match.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(glob_match, TheRebuildTrigger) {
  EXPECT_TRUE(is_map_rebuild_request("Vandrel imms: rebuild please"));
  EXPECT_TRUE(is_map_rebuild_request(" imms: rebuild please"));
  EXPECT_TRUE(is_map_rebuild_request("a imms: b imms: rebuild please"));
  // Without a character before " imms:" the pattern's leading star and space find nothing to
  // match.
  EXPECT_FALSE(is_map_rebuild_request("imms: rebuild please"));
  EXPECT_FALSE(is_map_rebuild_request("Vandrel imms: rebuild please!"));
  EXPECT_FALSE(is_map_rebuild_request("Vandrel imms: rebuild"));
  EXPECT_FALSE(is_map_rebuild_request(""));
  // The trigger's own test agrees with the pattern it stands for.
  const char* lines[] = {"", " imms: rebuild please", "x imms: rebuild please", "imms: rebuild please",
                         "x imms: rebuild pleasex", " imms: rebuild please imms: rebuild please", "please",
                         "x  imms: rebuild please", "x imms:  rebuild please"};
  for (const char* line : lines)
    EXPECT_EQ(is_map_rebuild_request(line), glob_match("* imms: rebuild please", line)) << line;
}

TEST(glob_match, StarsTakeTheShortestStretchAndCapture) {
  char a[32], b[32], c[32];
  // A null slot skips that star's capture; each buffer holds 32 bytes.
  char* captures[4] = {a, nullptr, b, c};
  // Shortest stretches: the first star takes "1", the uncaptured second "2=3", the third "4", and
  // the last the empty rest.
  EXPECT_TRUE(glob_match("x*=*,*;*", "x1=2=3,4;", captures, 32));
  EXPECT_STREQ(a, "1");
  EXPECT_STREQ(b, "4");
  EXPECT_STREQ(c, "");
  EXPECT_TRUE(glob_match("**tail", "long tail", captures, 32));
  EXPECT_STREQ(a, "long ");
  // Literals before the first star must match at the start, so a leading x fails.
  EXPECT_FALSE(glob_match("a*b", "xab"));
  EXPECT_FALSE(glob_match("a*b*c", "abx"));
}

TEST(glob_match, WithoutStarsAPrefixMatches) {
  EXPECT_TRUE(glob_match("abc", "abc"));
  // A starless pattern only has to match the start of the line.
  EXPECT_TRUE(glob_match("abc", "abcdef"));
  EXPECT_FALSE(glob_match("abc", "ab"));
}

}  // namespace
