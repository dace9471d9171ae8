// The status panels' redraw after one tag at 984 pixels wide: the payload read, the whole panel
// painted into its back buffer, and the rows that changed found for the copy to the screen (the
// copy itself is the toolkit's). Also the payload read alone, which is all a burst of "hp" tags
// costs between the tick's paints.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "display/shown_image.h"
#include "panels/status_bar/sky_bar_model.h"
#include "panels/status_bar/status_bar_painter.h"
#include "panels/status_display/status_display_painter.h"
#include "util/random.h"

namespace {

const int panel_width = 984;

// Glyphs of an 8-point teletype font: 6 pixels wide, 13 high, about a third of them covered.
glyph_table medium_font() {
  glyph_table font;
  quor_random random;
  random.random_seed(3);
  for (int c = 32; c <= 126; c++) {
    glyph_coverage g;
    g.width = 6;
    g.height = 13;
    g.coverage.resize(g.width * g.height);
    for (auto& v : g.coverage) v = c == ' ' || random.random_below(3) ? 0 : (uint8_t)(64 + random.random_below(192));
    font.set((unsigned char)c, g);
  }
  return font;
}

struct back_buffer {
  back_buffer(int width, int height) : memory((size_t)width * height * 4) {
    view = pixel_view{memory.data(), width, height, width * 4};
  }
  std::vector<uint8_t> memory;
  pixel_view view;
  shown_image shown;
};

status_settings all_bars() { return status_settings(); }

// Two rows: hit points, mana and movement with labels and tick marks, the enemy with its name,
// eight experience bars; every tag changes the hit points.
void status_display_after_hp(benchmark::State& state) {
  glyph_table font = medium_font();
  status_display_model model;
  model.copy_show_flags(all_bars());
  model.parse_enemyhp("64 a large grey wolf with yellow eyes", all_bars());
  model.parse_xpp("950 820 700 610 400 330 120 40", all_bars());
  status_display_layout layout;
  layout.compute(panel_width, 42, model, font);
  back_buffer buffer(panel_width, 42);
  animation_counter flash;
  const char* payloads[] = {"812 1450 300 420 95 110", "790 1450 300 420 95 110"};
  int n = 0;
  for (auto _ : state) {
    model.parse_hp(payloads[n++ & 1]);
    paint_status_display(buffer.view, model, layout, font, 15, flash);
    benchmark::DoNotOptimize(buffer.shown.take_changes(buffer.view));
  }
}
BENCHMARK(status_display_after_hp);

// An enemy's health changes every round of a fight.
void status_display_after_enemyhp(benchmark::State& state) {
  glyph_table font = medium_font();
  status_display_model model;
  model.copy_show_flags(all_bars());
  model.parse_hp("812 1450 300 420 95 110");
  status_display_layout layout;
  layout.compute(panel_width, 42, model, font);
  back_buffer buffer(panel_width, 42);
  animation_counter flash;
  const char* payloads[] = {"64 a large grey wolf", "58 a large grey wolf"};
  int n = 0;
  for (auto _ : state) {
    model.parse_enemyhp(payloads[n++ & 1], all_bars());
    paint_status_display(buffer.view, model, layout, font, 15, flash);
    benchmark::DoNotOptimize(buffer.shown.take_changes(buffer.view));
  }
}
BENCHMARK(status_display_after_enemyhp);

// The status bar with ping, clock, lock and icons; "icons" redraws the bar alone.
void status_bar_after_icons(benchmark::State& state) {
  glyph_table font = medium_font();
  status_bar_model model;
  model.add_ping_sample(87);
  sky_state sky;
  model.update_sky_display("110 1 725 12:05 pm", &sky);
  status_bar_layout layout;
  layout.compute(panel_width, 21, 21, font);
  back_buffer buffer(panel_width, 21);
  back_buffer icon(17, 17);
  status_bar_images images;
  for (auto& i : images.icons) i = &icon.view;
  images.lock = &icon.view;
  animation_counter flash;
  const char* payloads[] = {"10100", "10010"};
  int n = 0;
  for (auto _ : state) {
    model.set_icon_flags(payloads[n++ & 1]);
    paint_status_bar(buffer.view, model, layout, font, images, true, 15, flash);
    benchmark::DoNotOptimize(buffer.shown.take_changes(buffer.view));
  }
}
BENCHMARK(status_bar_after_icons);

// "skystate" redraws the status bar and its sky bar; the minute given by the argument (dawn has
// the glow, midnight the most stars, noon the sun).
void status_bar_after_skystate(benchmark::State& state) {
  glyph_table font = medium_font();
  status_bar_model model;
  model.add_ping_sample(87);
  status_bar_layout layout;
  layout.compute(panel_width, 21, 21, font);
  back_buffer bar(panel_width, 21);
  back_buffer sky_buffer(layout.sky_width, layout.sky_height);
  quor_random random;
  sky_bar_model sky(random);
  status_bar_images images;
  animation_counter flash;
  int minute = (int)state.range(0);
  std::string payloads[] = {"110 1 " + std::to_string(minute) + " clock",
                            "110 1 " + std::to_string(minute + 1) + " clock"};
  int n = 0;
  for (auto _ : state) {
    sky_state s;
    model.update_sky_display(payloads[n++ & 1].c_str(), &s);
    sky.update(s.outdoors, s.sky_visible, s.overcast, s.terrain, s.minute);
    paint_status_bar(bar.view, model, layout, font, images, false, 15, flash);
    benchmark::DoNotOptimize(bar.shown.take_changes(bar.view));
    sky.paint(sky_buffer.view);
    benchmark::DoNotOptimize(sky_buffer.shown.take_changes(sky_buffer.view));
  }
}
BENCHMARK(status_bar_after_skystate)->Arg(0)->Arg(400)->Arg(720)->Arg(1150);

// What each "hp" tag of a burst costs before the tick paints once.
void hp_payload_alone(benchmark::State& state) {
  status_display_model model;
  const char* payloads[] = {"812 1450 300 420 95 110", "790 1450 300 420 95 110"};
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(model.parse_hp(payloads[n++ & 1]));
}
BENCHMARK(hp_payload_alone);

}  // namespace

BENCHMARK_MAIN();
