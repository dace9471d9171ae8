/*
 * Exercises quor_soundpack end to end. A sound name from an audio tag is checked, normalised and
 * turned into a file under the configuration directory's soundpack folder, where a matching file
 * under custom takes precedence. The file is decoded into a process-wide sound cache and played
 * through the mixer as a mono or stereo memory playout. The tests pin the entry states, the limit
 * on simultaneous playouts of one sound, the bounded cache that evicts the least recently played
 * sound not still playing, and the refusal of names and files that could lead outside the
 * soundpack.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/audio_mixer.h"
#include "audio/soundpack_paths.h"
#include "audio_test_support.h"
#include "net/tag_router.h"
#include "ogg_fixture.h"
#include "panels/panel_services.h"
#include "panels/soundpack/quor_soundpack.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "panels/attach_for_test.h"

namespace {

// A configuration directory with a soundpack folder; sound names are unique per test, since
// the cache lives for the whole process as it does in the client.
class soundpack_test : public audio_on_test {
 protected:
  // The base SetUp runs first, so the mixer is empty before the folders are made. mkdir results
  // are ignored.
  void SetUp() override {
    audio_on_test::SetUp();
    mkdir(soundpack().c_str(), 0700);
    mkdir((soundpack() + "/custom").c_str(), 0700);
  }
  std::string soundpack() const { return dir.path() + "/soundpack"; }
  // Writes a tone as NAME.ogg below the soundpack (or any path below it).
  void put_tone(const std::string& relative, int channels = 1, int frames = 4410, int rate = 44100,
                int frequency = 440) {
    // Folders are made from the first slash after the soundpack prefix onward, so 'a/b/c.ogg'
    // creates soundpack/a and then soundpack/a/b. For '../outside.ogg' the only folder is
    // soundpack/.., which already exists, so the tone lands beside the soundpack.
    std::string path = soundpack() + "/" + relative;
    for (size_t slash = path.find('/', soundpack().size() + 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
      mkdir(path.substr(0, slash).c_str(), 0700);
    ASSERT_TRUE(write_ogg_vorbis(path, rate, channels, make_tone(frames, channels, rate, frequency, 10000)));
  }
  // Counts only sources still playing, not ended ones waiting for a purge.
  int playing() { return audio_count_objects(false); }
  // Mixes until every source has ended, then purges. The next step starts with playing() at 0 and
  // no playout counts held.
  void finish_playouts() {
    mix_until_silent(2000000);
    audio_purge_objects();
  }

  // dir is declared before pack because pack's initialiser reads dir.path(). enabled is
  // initialised after pack, which works because the lambda reads it only when called.
  temp_dir dir;
  quor_soundpack pack{[this] { return enabled; }, dir.path()};
  bool enabled = true;
};

TEST_F(soundpack_test, a_payloads_first_word_names_the_sound) {
  put_tone("rain_first_word.ogg");
  log_capture log;
  // Only the first word of the payload is the name; the rest is ignored.
  pack.parse_audio_tag("rain_first_word loud and clear");
  EXPECT_EQ(playing(), 1);
  EXPECT_TRUE(log.contains("loaded sound 'soundpack/rain_first_word.ogg'")) << log.text();
  sound_data* entry = pack.get_sound_data("rain_first_word");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->state, SOUND_LOADED);
  EXPECT_EQ(entry->channels, 1);
  // 4410 mono frames at two bytes each come to 8820 bytes.
  EXPECT_EQ(entry->size, 4410 * 2);
}

TEST_F(soundpack_test, mono_and_stereo_files_start_the_matching_playout) {
  put_tone("mono_kind.ogg", 1, 100);
  put_tone("stereo_kind.ogg", 2, 100);
  pack.parse_audio_tag("stereo_kind");
  pack.parse_audio_tag("mono_kind");
  std::vector<stereo_frame> frames = mix_until_silent(1000);
  // Both play together for 100 frames; the stereo one's right channel is half its left.
  ASSERT_EQ(frames.size(), 101u);
  sound_data* stereo = pack.get_sound_data("stereo_kind");
  sound_data* mono = pack.get_sound_data("mono_kind");
  // The expected mix is recomputed from the cached samples. Stereo pcm is interleaved, mono has
  // one sample per frame, and the mixer sums the two per channel through audio_soft_clip.
  const int16_t* s = (const int16_t*)stereo->pcm;
  const int16_t* m = (const int16_t*)mono->pcm;
  for (int i = 0; i < 100; i++) {
    ASSERT_EQ(frames[i].left, audio_soft_clip(s[2 * i] + m[i])) << i;
    ASSERT_EQ(frames[i].right, audio_soft_clip(s[2 * i + 1] + m[i])) << i;
  }
}

// Entry states: a missing file is looked for again on every request, an unusable one never.
TEST_F(soundpack_test, a_missing_sound_is_retried_and_plays_once_its_file_exists) {
  log_capture log;
  // Each request checks for the file again and logs all three lines again.
  pack.parse_audio_tag("late_arrival");
  pack.parse_audio_tag("late_arrival");
  EXPECT_EQ(log.count("file 'soundpack/late_arrival.ogg' not found."), 2);
  EXPECT_EQ(log.count("no sound available for 'late_arrival'"), 2);
  EXPECT_EQ(log.count("unable to open custom soundpack file 'soundpack/late_arrival.ogg'.  Falling back"), 2);
  EXPECT_EQ(playing(), 0);
  // Names without a file leave no entry behind: made-up names cannot grow the cache.
  EXPECT_EQ(find_sound_data("soundpack/late_arrival.ogg"), nullptr);
  put_tone("late_arrival.ogg");
  pack.parse_audio_tag("late_arrival");
  EXPECT_EQ(playing(), 1);
  EXPECT_EQ(pack.get_sound_data("late_arrival")->state, SOUND_LOADED);
}

TEST_F(soundpack_test, unusable_files_fail_once_and_are_never_tried_again) {
  // Each file decodes but cannot be used. One has a 48000 Hz rate; the other is 11 seconds of
  // stereo, 11 * 44100 * 4 = 1940400 bytes, more than the decode space. Both must leave a
  // SOUND_FAILED entry.
  struct {
    const char* name;
    int channels, frames, rate;
    const char* error;
  } cases[] = {
      {"rate_48k", 1, 4800, 48000, "had unusable sample rate 48000."},
      {"stereo_11s", 2, 11 * 44100, 44100, "exceeds available decode space."},
  };
  for (const auto& c : cases) {
    put_tone(std::string(c.name) + ".ogg", c.channels, c.frames, c.rate);
    log_capture log;
    pack.parse_audio_tag(c.name);
    EXPECT_TRUE(log.contains(c.error)) << c.name << ": " << log.text();
    EXPECT_TRUE(log.contains("failed decode.")) << c.name;
    // find_or_create_sound_data reaches the entry that get_sound_data hides once it has failed.
    // soundpack_sound_key gives the cache key for the name.
    sound_data* entry = find_or_create_sound_data(soundpack_sound_key(c.name).c_str());
    EXPECT_EQ(entry->state, SOUND_FAILED) << c.name;
    // A good file in its place is not seen during this run.
    put_tone(std::string(c.name) + ".ogg");
    log.clear();
    EXPECT_EQ(pack.get_sound_data(c.name), nullptr);
    EXPECT_EQ(log.text(), "") << c.name;
  }
  EXPECT_EQ(playing(), 0);
}

TEST_F(soundpack_test, a_mono_sound_of_19_seconds_fits) {
  // 19 * 44100 mono frames at 2 bytes each is 1675800 bytes, which must fit. Frequency 0 makes the
  // tone silent, which is enough for a size check.
  put_tone("mono_19s.ogg", 1, 19 * 44100, 44100, 0);
  sound_data* entry = pack.get_sound_data("mono_19s");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->size, 1675800);
}

TEST_F(soundpack_test, garbage_in_the_soundpack_is_a_failed_sound) {
  write_bytes(soundpack() + "/garbage_sound.ogg", std::string(3000, 'z'));
  log_capture log;
  pack.parse_audio_tag("garbage_sound");
  EXPECT_TRUE(log.contains("Error in quor_soundpack::load_from_file() - bad file format for")) << log.text();
  // Non-Ogg bytes end as a failure, recorded under the key soundpack/garbage_sound.ogg.
  EXPECT_EQ(find_or_create_sound_data("soundpack/garbage_sound.ogg")->state, SOUND_FAILED);
}

// The custom folder takes the name after its first '/': weather/rain is custom/rain.ogg.
TEST_F(soundpack_test, a_custom_file_overrides_the_soundpack_by_the_names_tail) {
  // Frame counts tell the files apart. The custom rain has 300 frames (600 bytes) against the
  // soundpack's 100. a/b/custom_c is replaced by custom/b/custom_c.ogg with 500 frames (1000
  // bytes), since only the first folder is dropped.
  put_tone("weather/custom_rain.ogg", 1, 100);
  put_tone("custom/custom_rain.ogg", 1, 300);
  put_tone("a/b/custom_c.ogg", 1, 100);
  put_tone("custom/b/custom_c.ogg", 1, 500);
  log_capture log;
  sound_data* rain = pack.get_sound_data("weather/custom_rain");
  ASSERT_NE(rain, nullptr);
  EXPECT_EQ(rain->state, SOUND_CUSTOM);
  EXPECT_EQ(rain->size, 600);
  EXPECT_TRUE(log.contains("got custom sound 'weather/custom_rain'.")) << log.text();
  sound_data* c = pack.get_sound_data("a/b/custom_c");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->state, SOUND_CUSTOM);
  EXPECT_EQ(c->size, 1000);
}

TEST_F(soundpack_test, a_broken_custom_file_falls_back_to_the_soundpack) {
  // A custom file that fails to decode leaves the soundpack's 100-frame file (200 bytes) in the
  // entry, with state SOUND_LOADED rather than SOUND_CUSTOM.
  put_tone("weather/fallback_rain.ogg", 1, 100);
  write_bytes(soundpack() + "/custom/fallback_rain.ogg", "not an ogg file at all");
  log_capture log;
  sound_data* entry = pack.get_sound_data("weather/fallback_rain");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->state, SOUND_LOADED);
  EXPECT_EQ(entry->size, 200);
  EXPECT_TRUE(log.contains("bad file format for")) << log.text();
}

TEST_F(soundpack_test, a_fourth_playout_of_a_sound_is_dropped_until_one_has_ended) {
  put_tone("busy_sound.ogg", 1, 200);
  log_capture log;
  // Three playouts start; the fourth is refused with a single log line.
  for (int i = 0; i < 4; i++) pack.parse_audio_tag("busy_sound");
  EXPECT_EQ(playing(), 3);
  EXPECT_EQ(log.count("too many simultaneous playouts of 'soundpack/busy_sound.ogg'"), 1);
  sound_data* entry = pack.get_sound_data("busy_sound");
  EXPECT_EQ(entry->playouts.count(), 3);
  // Ended but not yet purged: the next tag purges before it counts.
  mix_until_silent(1000);
  EXPECT_EQ(entry->playouts.count(), 3);
  // The three ended playouts are purged before the limit is checked. This tag therefore starts a
  // playout, and the count restarts at 1.
  pack.parse_audio_tag("busy_sound");
  EXPECT_EQ(playing(), 1);
  EXPECT_EQ(entry->playouts.count(), 1);
}

TEST_F(soundpack_test, the_sound_tag_plays_only_while_sounds_are_enabled) {
  put_tone("switch_sound.ogg", 1, 100);
  tag_router tags;
  panel_services services;
  // attach_for_test connects the pack to the router and the services. The sound tag is then
  // subject to the enabled lambda.
  attach_for_test(pack, tags, services);
  enabled = false;
  log_capture log;
  // While disabled, the tag is dropped without any log line.
  tags.route({"sound", "switch_sound", 12});
  EXPECT_EQ(log.text(), "");
  EXPECT_EQ(playing(), 0);
  enabled = true;
  tags.route({"sound", "switch_sound", 12});
  EXPECT_EQ(playing(), 1);
}

TEST_F(soundpack_test, with_audio_off_a_sound_is_loaded_but_its_playout_is_gone_at_once) {
  put_tone("silent_run.ogg", 1, 100);
  audio_enabled = 0;
  // The sound is still decoded into the cache. The playout made with audio off never reached the
  // counter.
  pack.parse_audio_tag("silent_run");
  EXPECT_EQ(playing(), 0);
  EXPECT_EQ(pack.get_sound_data("silent_run")->playouts.count(), 0);
}

// A name never reaches a file outside the soundpack: the file each bad name would reach
// exists and plays when asked for by a good name, so a refusal is the check, not a miss.
TEST_F(soundpack_test, names_that_could_leave_the_soundpack_are_refused_with_one_line) {
  // The file each '..' name points at exists and plays under a good name, so a failure to play
  // proves a refusal.
  put_tone("../outside.ogg", 1, 100);
  put_tone("inside.ogg", 1, 100);
  struct {
    std::string name;
    const char* reason;
  } refused[] = {
      {"", "empty"},
      {"../outside", "parent folder"},
      {"weather/../../outside", "parent folder"},
      {"..", "parent folder"},
      {"/" + dir.path() + "/outside", "absolute"},
      {"..\\outside", "backslash"},
      {std::string("in\x01side"), "control byte"},
      {std::string("inside\x7f"), "control byte"},
  };
  // Each refusal logs one line with the name's length in bytes and the reason, and leaves no cache
  // entry behind.
  for (const auto& r : refused) {
    log_capture log;
    pack.parse_audio_tag(r.name.c_str());
    EXPECT_EQ(log.count("\n"), 1) << r.name << ": " << log.text();
    EXPECT_TRUE(log.contains(std::string("refused a sound name of ") + std::to_string(r.name.size()) + " bytes (" +
                             r.reason + ")"))
        << r.name << ": " << log.text();
    EXPECT_EQ(pack.get_sound_data(r.name.c_str()), nullptr);
  }
  EXPECT_EQ(playing(), 0);
  // Names that only look odd stay usable.
  for (const char* fine : {"inside", "..inside", "in..side", "./inside"}) {
    // './inside.ogg' is the same file as inside.ogg. Every odd-looking name must still play, and
    // finish_playouts resets the count between names.
    put_tone(std::string(fine) + ".ogg", 1, 100);
    pack.parse_audio_tag(fine);
    EXPECT_EQ(playing(), 1) << fine;
    finish_playouts();
  }
}

// A FIFO or a link named like a sound is refused at once (no wait for a writer, nothing read
// through the link); a FIFO in the custom folder falls back to the soundpack's file.
TEST_F(soundpack_test, fifos_and_links_named_like_sounds_are_refused_without_waiting) {
  put_tone("h/fallback_fifo.ogg", 1, 100);
  put_tone("real_elsewhere.ogg", 1, 100);
  mkdir((soundpack() + "/h").c_str(), 0700);
  // The FIFO has no writer, and opening a FIFO for reading blocks until one appears. These cases
  // returning shows the file is refused before it is opened.
  ASSERT_EQ(mkfifo((soundpack() + "/h/fifo.ogg").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((soundpack() + "/custom/fallback_fifo.ogg").c_str(), 0600), 0);
  // The link points at a playable file, so the refusal comes from the link itself.
  ASSERT_EQ(symlink((soundpack() + "/real_elsewhere.ogg").c_str(), (soundpack() + "/h/link.ogg").c_str()), 0);
  for (const char* name : {"h/fifo", "h/link"}) {
    log_capture log;
    pack.parse_audio_tag(name);
    EXPECT_EQ(playing(), 0) << name;
    EXPECT_TRUE(log.contains("/" + std::string(name) + ".ogg' is a link or not a regular file.")) << log.text();
    EXPECT_TRUE(log.contains(std::string("no sound available for '") + name + "'")) << log.text();
  }
  // The custom FIFO is refused, and the soundpack file (100 frames, 200 bytes) plays instead.
  pack.parse_audio_tag("h/fallback_fifo");
  EXPECT_EQ(playing(), 1);
  sound_data* entry = pack.get_sound_data("h/fallback_fifo");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->state, SOUND_LOADED);
  EXPECT_EQ(entry->size, 200);
}

// Names that spell one file differently ("./h/ten", "h//ten") are one cache entry holding one
// decoded copy.
TEST_F(soundpack_test, aliases_of_one_file_share_one_cache_entry) {
  put_tone("h/alias_ten.ogg", 2, 4410);
  // The cache-wide counters are read before and after, because the cache keeps entries from
  // earlier tests.
  int entries_before = sound_cache_entries();
  long long bytes_before = sound_cache_decoded_bytes();
  const char* aliases[] = {"h/alias_ten", "./h/alias_ten", "././h/alias_ten", "h//alias_ten", "h/./alias_ten",
                           ".//h///./alias_ten"};
  sound_data* first = nullptr;
  for (const char* alias : aliases) {
    pack.parse_audio_tag(alias);
    EXPECT_EQ(playing(), 1) << alias;
    finish_playouts();
    sound_data* entry = pack.get_sound_data(alias);
    ASSERT_NE(entry, nullptr) << alias;
    if (!first) first = entry;
    EXPECT_EQ(entry, first) << alias;
    EXPECT_STREQ(entry->key, "soundpack/h/alias_ten.ogg");
  }
  EXPECT_EQ(sound_cache_entries(), entries_before + 1);
  // One stereo copy of 4410 frames: 4410 * 2 channels * 2 bytes = 17640 bytes.
  EXPECT_EQ(sound_cache_decoded_bytes(), bytes_before + 4410 * 4);
}

// Sets the cache's limits for one test and puts the client's back afterwards.
struct cache_limits_for_test {
  // Copies the current limits and changes only max_decoded_bytes. The destructor restores the
  // copy, even when a failed assertion returns early.
  explicit cache_limits_for_test(long long max_bytes) : saved(sound_cache_get_limits()) {
    sound_cache_limits limits = saved;
    limits.max_decoded_bytes = max_bytes;
    sound_cache_set_limits(limits);
  }
  ~cache_limits_for_test() { sound_cache_set_limits(saved); }
  sound_cache_limits saved;
};

// put_tone's default sound: 4410 mono frames, 8820 bytes.
const int one_sound_bytes = 4410 * 2;

// Past the bound the least recently played sounds go first; one played again comes back.
TEST_F(soundpack_test, decoded_bytes_stay_within_the_bound_dropping_the_least_recently_played) {
  for (const char* name : {"lru_a", "lru_b", "lru_c", "lru_d"}) put_tone(std::string(name) + ".ogg");
  cache_limits_for_test limits(3 * one_sound_bytes);
  // The bound holds three sounds, so a, b and c fill the cache. Playing a again makes b the least
  // recent, so d evicts b. Later, b evicts c, the least recent of c, a and d, and the total is
  // back at exactly three sounds.
  for (const char* name : {"lru_a", "lru_b", "lru_c", "lru_a", "lru_d"}) {
    pack.parse_audio_tag(name);
    EXPECT_EQ(playing(), 1) << name;
    finish_playouts();
    EXPECT_LE(sound_cache_decoded_bytes(), 3 * one_sound_bytes) << name;
  }
  EXPECT_EQ(find_sound_data("soundpack/lru_b.ogg"), nullptr);
  for (const char* kept : {"soundpack/lru_a.ogg", "soundpack/lru_c.ogg", "soundpack/lru_d.ogg"})
    EXPECT_NE(find_sound_data(kept), nullptr) << kept;
  pack.parse_audio_tag("lru_b");
  EXPECT_EQ(playing(), 1);
  EXPECT_EQ(find_sound_data("soundpack/lru_c.ogg"), nullptr);
  EXPECT_EQ(sound_cache_decoded_bytes(), 3 * one_sound_bytes);
}

// A sound still playing keeps its samples: the mixer reads them without a lock. With only
// playing sounds in a full cache a new sound is refused (one line) until one has ended.
TEST_F(soundpack_test, a_playing_sound_is_never_dropped_and_a_full_cache_waits) {
  for (const char* name : {"held_a", "held_b", "held_c"}) put_tone(std::string(name) + ".ogg");
  cache_limits_for_test limits(2 * one_sound_bytes);
  // With a bound of two, held_a and held_b fill the cache and are both still playing, so neither
  // may be evicted for held_c.
  pack.parse_audio_tag("held_a");
  pack.parse_audio_tag("held_b");
  ASSERT_EQ(playing(), 2);
  // held_a's pointer and bytes are kept to show its buffer was neither freed nor overwritten while
  // it played.
  const unsigned char* a_samples = find_sound_data("soundpack/held_a.ogg")->pcm;
  std::vector<unsigned char> a_copy(a_samples, a_samples + one_sound_bytes);
  log_capture log;
  pack.parse_audio_tag("held_c");
  EXPECT_EQ(playing(), 2);
  EXPECT_TRUE(log.contains("no room for '" + soundpack() + "/held_c.ogg' beside the sounds playing.")) << log.text();
  EXPECT_LE(sound_cache_decoded_bytes(), 2 * one_sound_bytes);
  ASSERT_NE(find_sound_data("soundpack/held_a.ogg"), nullptr);
  EXPECT_EQ(find_sound_data("soundpack/held_a.ogg")->pcm, a_samples);
  EXPECT_EQ(std::vector<unsigned char>(a_samples, a_samples + one_sound_bytes), a_copy);
  finish_playouts();
  // Once both have ended, held_a, the least recently played, is evicted to make room for held_c.
  pack.parse_audio_tag("held_c");
  EXPECT_EQ(playing(), 1);
  EXPECT_EQ(find_sound_data("soundpack/held_a.ogg"), nullptr);
  EXPECT_LE(sound_cache_decoded_bytes(), 2 * one_sound_bytes);
}

TEST(soundpack_paths, folder_components_are_normalised_and_the_last_is_kept) {
  struct {
    const char* name;
    const char* normal;
  } cases[] = {{"h/ten", "h/ten"},   {"./h/ten", "h/ten"}, {"././h/ten", "h/ten"}, {"h//ten", "h/ten"},
               {"h/./ten", "h/ten"}, {".//ten", "ten"},    {"h/ten/", "h/ten/"},   {".", "."},
               {"h/.", "h/."},       {"./", ""},           {"...", "..."},         {".h/ten", ".h/ten"}};
  // Leading './' and extra slashes are removed from folder parts, but the last component is kept
  // as it is. 'h/.' and '.' stay, a trailing slash stays, and './' becomes empty.
  for (const auto& c : cases) EXPECT_EQ(soundpack_normal_name(c.name), c.normal) << c.name;
}

TEST(soundpack_paths, keys_and_custom_paths_follow_the_names_tail) {
  // The soundpack folder is 'soundpack' under the configuration directory; an empty directory
  // stays empty.
  EXPECT_EQ(soundpack_directory("/home/p/.Vandrel"), "/home/p/.Vandrel/soundpack");
  EXPECT_EQ(soundpack_directory(""), "");
  EXPECT_EQ(soundpack_sound_key("weather/rain"), "soundpack/weather/rain.ogg");
  struct {
    const char* name;
    const char* custom;
  } cases[] = {{"rain", "/c/soundpack/custom/rain.ogg"},
               {"weather/rain", "/c/soundpack/custom/rain.ogg"},
               {"a/b/c", "/c/soundpack/custom/b/c.ogg"}};
  // The custom path drops the name's first component only when another follows it, and it always
  // adds .ogg.
  for (const auto& c : cases) EXPECT_EQ(soundpack_custom_path("/c", c.name), c.custom) << c.name;
}

TEST_F(soundpack_test, soundtest_plays_or_says_why_not) {
  put_tone("bell.ogg");
  bool open = true;
  // The third callback reports whether a sound device is open.
  quor_soundpack tester{[this] { return enabled; }, dir.path(), [&open] { return open; }};
  struct sound_test_case {
    bool enabled, open;
    const char* name;
    const char* said;  // the start of the line shown; "" when the sound plays
  };
  const sound_test_case cases[] = {
      {true, true, "bell", ""},
      {true, true, "bell loudly", ""},
      {true, true, "no_such_bell", "There is no sound named 'no_such_bell' in the soundpack ("},
      {true, true, "../escape", "There is no sound named '../escape'"},
      {true, true, "", "Which sound?"},
      {false, true, "bell", "Sounds are off: Preferences / Enable Sounds switches them on."},
      // Sounds on in the settings but no device was found at start.
      {true, false, "bell", "No sound device is open, so nothing plays."},
  };
  for (const sound_test_case& c : cases) {
    SCOPED_TRACE(c.name);
    enabled = c.enabled;
    open = c.open;
    std::string said = tester.test_sound(c.name);
    // rfind at position 0 tests that the reply starts with the expected text. An empty expectation
    // also requires an empty reply and exactly one playout.
    EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
    EXPECT_EQ(said.empty(), *c.said == 0) << said;
    EXPECT_EQ(playing(), *c.said == 0 ? 1 : 0);
    finish_playouts();
  }
}

TEST_F(soundpack_test, the_sound_tag_is_ignored_while_no_device_is_open) {
  put_tone("bell.ogg");
  quor_soundpack closed{[] { return true; }, dir.path(), [] { return false; }};
  tag_router tags;
  panel_services services;
  attach_for_test(closed, tags, services);
  // attach_for_test must provide the sound_test service, which reports the closed device even
  // though sounds are enabled.
  ASSERT_TRUE(services.sound_test);
  tags.route({"sound", "bell", 4});
  EXPECT_EQ(playing(), 0);
  EXPECT_EQ(services.sound_test("bell").rfind("No sound device is open", 0), 0u);
}

}  // namespace
