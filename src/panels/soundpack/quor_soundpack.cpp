#include "panels/soundpack/quor_soundpack.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "audio/audio_mixer.h"
#include "audio/ogg_decode.h"
#include "audio/quor_audio_object.h"
#include "audio/soundpack_paths.h"
#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"
#include "util/debug_log.h"
#include "util/file_utils.h"

namespace {

// 10 seconds of 16-bit stereo at 44100 frames per second bounds one sound's memory.
const int max_decoded_bytes = 1764000;
const int max_simultaneous_playouts = 3;
const size_t max_name_length = 5999;

// Something by that name, a link or a FIFO included: those are refused when opened.
bool file_exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace

quor_soundpack::quor_soundpack() : output_open([] { return audio_enabled.load() != 0; }) {}

quor_soundpack::quor_soundpack(std::function<bool()> enabled, std::string directory, std::function<bool()> open)
    : sounds_enabled(std::move(enabled)), fixed_directory(std::move(directory)), output_open(std::move(open)) {}

const char* quor_soundpack::name() const { return panel_names::soundpack; }

// Sounds the player switched off are ignored without a word in the log, and nothing loads.
void quor_soundpack::attach(panel_context& context) {
  tag_router& tags = context.tags;
  panel_services& services = context.services;
  // The installation's sound switch, unless a test gave its own.
  if (!sounds_enabled) {
    VConfig& settings = context.settings;
    sounds_enabled = [&settings] { return settings.get_system_audio_enable() != 0; };
  }
  tags.on("sound", [this](const tag_data& tag) {
    if (sounds_enabled() && output_open()) parse_audio_tag(tag.data);
  });
  services.sound_test = [this](const char* name) { return test_sound(name); };
}

std::string quor_soundpack::test_sound(const char* name) {
  if (!sounds_enabled()) return "Sounds are off: Preferences / Enable Sounds switches them on.";
  if (!output_open())
    return "No sound device is open, so nothing plays. The client tries again at its next start, or when "
           "Preferences / Enable Sounds is switched off and on.";
  std::string word(name);
  word = word.substr(0, word.find_first_of(" \t\n"));
  if (word.empty()) return "Which sound? Type //soundtest and the sound's name, as in //soundtest test/tone.";
  if (word.size() > 200) word = word.substr(0, 200) + "...";
  if (!get_sound_data(word.c_str()))
    return "There is no sound named '" + word + "' in the soundpack (" + config_directory() + "/soundpack).";
  parse_audio_tag(word.c_str());
  return "";
}

const char* quor_soundpack::config_directory() const {
  return fixed_directory.empty() ? quor_client_get_config_directory() : fixed_directory.c_str();
}

void quor_soundpack::parse_audio_tag(const char* payload) {
  std::string name(payload);
  name = name.substr(0, name.find_first_of(" \t\n"));
  if (name.size() > max_name_length) name.resize(max_name_length);
  // A name that could leave the soundpack is refused before any file is touched; the line
  // never carries the server's bytes.
  if (const char* refusal = soundpack_name_refusal(name.c_str())) {
    if (debug_level > 0)
      debug_log("quor_soundpack::parse_audio_tag() - refused a sound name of %d bytes (%s).\n", (int)name.size(),
                refusal);
    return;
  }
  sound_data* entry = get_sound_data(name.c_str());
  if (!entry) {
    // The checked name stands for the payload: the rest of it is the server's unchecked bytes.
    if (debug_level > 0) debug_log("quor_soundpack::parse_audio_tag - no sound available for '%.200s'\n", name.c_str());
    return;
  }
  // Playouts that have ended are deleted first, so they no longer count.
  audio_purge_objects();
  if (entry->playouts.count() >= max_simultaneous_playouts) {
    if (debug_level > 2)
      debug_log("quor_soundpack::parse_audio_tag() - too many simultaneous playouts of '%s'\n", entry->key);
    return;
  }
  if (entry->channels == 1)
    new quor_audio_playout_mono_memory(entry->pcm, entry->size, &entry->playouts);
  else if (entry->channels == 2)
    new quor_audio_playout_stereo_memory(entry->pcm, entry->size, &entry->playouts);
  else if (debug_level > 0)
    debug_log("quor_soundpack::parse_audio_tag() - data for '%s' has %d channel format?\n", entry->key,
              entry->channels);
}

sound_data* quor_soundpack::get_sound_data(const char* given_name) {
  const char* refusal = soundpack_name_refusal(given_name);
  // Aliases of one file ("./h/ten", "h//ten") are one sound.
  std::string normal = refusal ? std::string() : soundpack_normal_name(given_name);
  if (!refusal && normal.empty()) refusal = "empty";
  if (refusal) {
    if (debug_level > 0)
      debug_log("quor_soundpack::get_sound_data() - refused a sound name of %d bytes (%s).\n",
                (int)strlen(given_name), refusal);
    return nullptr;
  }
  const char* name = normal.c_str();
  const char* config = config_directory();
  if (!config || !*config) return nullptr;
  std::string key = soundpack_sound_key(name);
  std::string custom = soundpack_custom_path(config, name);
  std::string path = std::string(config) + "/" + key;
  // Only a sound with a file gets an entry, so names a server makes up cannot fill the cache.
  if (!find_sound_data(key.c_str()) && !file_exists(custom) && !file_exists(path)) {
    if (debug_level > 2) {
      debug_log(
          "quor_soundpack::get_sound_data() - unable to open custom soundpack file '%s'.  Falling back to normal "
          "locations.\n",
          key.c_str());
      debug_log("quor_soundpack::get_sound_data() - file '%s' not found.\n", key.c_str());
    }
    return nullptr;
  }
  sound_data* entry = find_or_create_sound_data(key.c_str());
  if (!entry) {
    if (debug_level > 1)
      debug_log("quor_soundpack::get_sound_data() - every cached sound is playing, no room for '%s'.\n", key.c_str());
    return nullptr;
  }
  if (entry->state == SOUND_UNLOADED) {
    if (load_from_file(entry, custom.c_str())) {
      // A broken custom file falls back to the soundpack's.
      entry->state = entry->state == SOUND_LOADED ? SOUND_CUSTOM : SOUND_UNLOADED;
    } else if (debug_level > 2) {
      debug_log(
          "quor_soundpack::get_sound_data() - unable to open custom soundpack file '%s'.  Falling back to normal "
          "locations.\n",
          entry->key);
    }
  }
  if (entry->state == SOUND_CUSTOM) {
    if (debug_level > 2) debug_log("quor_soundpack::get_sound_data() - got custom sound '%s'.\n", name);
    return entry;
  }
  if (entry->state == SOUND_LOADED) return entry;
  if (entry->state == SOUND_FAILED) return nullptr;
  if (!load_from_file(entry, path.c_str())) {
    // Still unloaded: a file the updater fetches later plays without a restart.
    if (debug_level > 2) debug_log("quor_soundpack::get_sound_data() - file '%s' not found.\n", entry->key);
    return nullptr;
  }
  if (entry->state != SOUND_LOADED) {
    if (debug_level > 2) debug_log("quor_soundpack::get_sound_data() - file '%s' failed decode.\n", entry->key);
    return nullptr;
  }
  if (debug_level > 2) debug_log("quor_soundpack::get_sound_data() - loaded sound '%s'.\n", entry->key);
  return entry;
}

int quor_soundpack::load_from_file(sound_data* entry, const char* path) {
  // Never through a link, never waiting on a FIFO named like a sound: a regular file or nothing.
  FILE* file = nullptr;
  open_result opened = open_regular_file_for_reading(path, &file, nullptr, link_policy::refuse);
  if (opened == open_result::absent || opened == open_result::unreadable) return 0;
  if (opened == open_result::not_regular) {
    // There, but never a sound: failed like a file of another format.
    if (debug_level > 1)
      debug_log("Error in quor_soundpack::load_from_file() - '%s' is a link or not a regular file.\n", path);
    entry->state = SOUND_FAILED;
    return 1;
  }
  decoded_pcm pcm;
  int result = quor_ogg_decode_from_stream(file, max_decoded_bytes, &pcm);
  if (result == OGG_DECODE_CANNOT_OPEN) {
    if (debug_level > 1) debug_log("Error in quor_soundpack::load_from_file() - cannot open '%s'.\n", path);
    return 0;
  }
  if (result != OGG_DECODE_OK) {
    if (debug_level > 1) {
      if (result == OGG_DECODE_BAD_STREAM)
        debug_log("Error in quor_soundpack::load_from_file() - bad file format for '%s'.\n", path);
      else if (result == OGG_DECODE_TOO_LARGE)
        debug_log("Error in quor_soundpack::load_from_file() - file '%s' exceeds available decode space.\n", path);
      else
        debug_log("Error in quor_soundpack::load_from_file() - decode failed for file '%s'.\n", path);
    }
    entry->state = SOUND_FAILED;
    return 1;
  }
  if (pcm.rate != 44100) {
    if (debug_level > 1)
      debug_log("Error in quor_soundpack::load_from_file() - file '%s' had unusable sample rate %d.\n", path, pcm.rate);
    free(pcm.data);
    entry->state = SOUND_FAILED;
    return 1;
  }
  if (pcm.channels != 1 && pcm.channels != 2) {
    if (debug_level > 1)
      debug_log("Error in quor_soundpack::load_from_file() - file '%s' had unusable channel count %d.\n", path,
                pcm.channels);
    free(pcm.data);
    entry->state = SOUND_FAILED;
    return 1;
  }
  if (!sound_cache_store(entry, pcm.data, pcm.size, pcm.channels)) {
    // Everything cached is playing: this sound waits for a later request.
    if (debug_level > 1)
      debug_log("Error in quor_soundpack::load_from_file() - no room for '%s' beside the sounds playing.\n", path);
    return 1;
  }
  entry->state = SOUND_LOADED;
  return 1;
}
