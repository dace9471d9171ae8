// The main frame's parts of the text display that need no window: the partial-line tick and
// the main column's extent.
#include <gtest/gtest.h>

#include "app/main_column.h"
#include "display/partial_line_ticker.h"
#include "support/text_doubles.h"

namespace {

// Output stub that reports a partial line while 'partial' is set and counts flushes, clearing
// 'partial' on each flush.
class recording_output : public null_text_output {
 public:
  bool has_partial_line() const override { return partial; }
  void flush_partial_line() override {
    flushes++;
    partial = false;
  }
  bool partial = false;
  int flushes = 0;
};

TEST(PartialLineTicker, FlushesOnTheThirdConsecutiveTickOnly) {
  recording_output out;
  partial_line_ticker ticker;
  out.partial = true;
  // Three ticks in a row with a partial line flush it once and reset the tick count to 0.
  ticker.tick(out);
  ticker.tick(out);
  EXPECT_EQ(out.flushes, 0);
  ticker.tick(out);
  EXPECT_EQ(out.flushes, 1);
  EXPECT_EQ(ticker.ticks(), 0);

  // A newline arriving between ticks starts the count again.
  out.partial = true;
  ticker.tick(out);
  ticker.tick(out);
  // One tick without a partial line breaks the run, so the next two partial ticks do not flush;
  // only the third in a row does.
  out.partial = false;
  ticker.tick(out);
  out.partial = true;
  ticker.tick(out);
  ticker.tick(out);
  EXPECT_EQ(out.flushes, 1);
  ticker.tick(out);
  EXPECT_EQ(out.flushes, 2);
}

TEST(MainColumn, SideColumnsFromTheSettings) {
  struct row {
    main_column_settings settings;
    int width;
    main_column expected;
  };
  main_column_settings none;
  main_column_settings hints;
  hints.hint_buttons = true;
  main_column_settings directions;
  directions.direction_buttons = true;
  main_column_settings group_left;
  group_left.layout = 2;
  group_left.group_display = true;
  main_column_settings group_embedded = group_left;
  group_embedded.layout = 0;
  main_column_settings map_left = group_left;
  map_left.layout = 1;
  map_left.automap_docked_and_shown = true;
  map_left.automap_width = 200;
  main_column_settings everything = map_left;
  everything.hint_buttons = true;
  // Traced from these rows: hint or direction buttons take 101 pixels on the right (984 to 883),
  // and a left group takes 164 on the left. A left map of width 200 puts the left edge at 204,
  // while layout 0 adds no side column. With no room left, the right edge is left + 1.
  const row rows[] = {
      {none, 984, {0, 984}},
      {hints, 984, {0, 883}},
      {directions, 984, {0, 883}},
      {group_left, 984, {164, 984}},
      {group_embedded, 984, {0, 984}},
      {map_left, 984, {204, 984}},
      {everything, 984, {204, 883}},
      // Narrower than the side columns: still one pixel wide.
      {everything, 250, {204, 205}},
  };
  for (const row& r : rows) {
    main_column c = main_column_edges(r.width, r.settings);
    EXPECT_EQ(c.left, r.expected.left) << r.width;
    EXPECT_EQ(c.right, r.expected.right) << r.width;
  }
}

}  // namespace
