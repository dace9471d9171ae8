// The soundpack: plays the sounds the server's "sound" tag names (while sounds are enabled),
// decoding each Ogg Vorbis file of CONFIG/soundpack once and keeping it while the cache's bound
// allows (the least recently played goes first). A file of
// the player's custom folder overrides the soundpack's; at most three playouts of one sound
// play at a time. It draws nothing, so it joins the panel list without a window.
#pragma once

#include <functional>
#include <string>

#include "audio/sound_cache.h"
#include "panels/panel.h"

class quor_soundpack : public panel {
 public:
  // The switch of sounds and the configuration directory are the client's own unless a test
  // gives others.
  quor_soundpack();
  quor_soundpack(std::function<bool()> sounds_enabled, std::string config_directory,
                 std::function<bool()> output_open = [] { return true; });

  const char* name() const override;
  void attach(panel_context& context) override;

  // "//soundtest NAME": plays the sound as the tag would and returns ""; otherwise the line
  // for the main text that says why nothing plays (sounds off, no device, no such sound).
  std::string test_sound(const char* name);
  // A payload's first word names the sound; the rest is ignored.
  void parse_audio_tag(const char* payload);
  // The sound's entry, loaded; null when there is no usable sound of that name.
  sound_data* get_sound_data(const char* name);
  // 0 when the file cannot be opened; otherwise 1, the entry then loaded or failed.
  int load_from_file(sound_data* entry, const char* path);

 private:
  const char* config_directory() const;

  std::function<bool()> sounds_enabled;
  std::string fixed_directory;
  // False while no sound device is open (the start found none): sounds would play into nothing.
  std::function<bool()> output_open;
};
