#include "app/wx/quor_app.h"
#include "app/wx/toolkit_text.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <vector>
#include <wx/display.h>

#include "app/wx/app_globals.h"
#include "app/command_line.h"
#include "app/wx/quor_mw.h"
#include "audio/audio_output.h"
#include "config/wx/toolkit_fonts.h"
#include "config/vconfig.h"
#include "display/wx/display_area.h"
#include "display/wx/quor_font.h"
#include "display/wx/quor_images.h"
#include "display/theme_settings.h"
#include "net/tls_context.h"
#include "update/soundpack_updater.h"
#include "util/debug_log.h"
#include "util/random.h"

quor_font* text_font = nullptr;
quor_font* button_font = nullptr;
quor_font* large_button_font = nullptr;

namespace {

void boot_failed(const char* message) {
  if (debug_level > 0) debug_log("%s", message);
  exit(1);
}

void create_fonts() {
  // The text font starts at the default size 8; the loaded configuration re-applies the character's font.
  text_font = new quor_font(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
  button_font = new quor_font(6, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
  large_button_font = new quor_font(8, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
}

// The popups keep to the display the frame is on when they are placed; here the log says what the
// display gave at the start.
void log_display_size(wxWindow* frame) {
  display_area reported = display_area_of(frame);
  if (reported.width < 1 && debug_level > 0)
    debug_log("Error in OnInit(), got bogus screen/display xsize of %d.  Setting to 640.\n", reported.width);
  if (reported.height < 1 && debug_level > 0)
    debug_log("Error in OnInit(), got bogus screen/display ysize of %d.  Setting to 480.\n", reported.height);
  display_area area = usable_area(reported);
  if (debug_level > 1) debug_log("OnInit(), got screen/display size of %d, %d.\n", area.width, area.height);
}

}  // namespace

bool quor_app::OnInit() {
  quor_client_set_autoopen_debug_logfile_name("vandrel_vclient.txt");
  if (debug_level > 1) debug_log("--------------------------- BOOT START --------------------------\n");

  // Writes to a socket the peer closed must fail with an error, not end the process.
  signal(SIGPIPE, SIG_IGN);

  if (!init_ssl()) boot_failed("Boot failed, SSL startup is broken.\n");

  // Without a directory it can trust the client still runs, its settings kept in memory.
  if (!quor_client_set_up_config_directory("Vandrel") && !quor_client_settings_in_memory_only())
    boot_failed("Boot failed, unable to get at system config directory.\n");

  general_random.random_seed((uint32_t)time(nullptr));

  // The theme colour tables are constants; the compiled-in images are decoded once, here.
  load_compiled_images();

  create_fonts();

  VConfig::instance().set_font_bridge(toolkit_font_bridge());
  load_system_config();

  // The arguments as the client's text; kept alive while they are read.
  std::vector<std::string> converted;
  std::vector<const char*> arguments;
  for (int i = 0; i < argc; i++) converted.push_back(client_text(argv[i]));
  for (const std::string& text : converted) arguments.push_back(text.c_str());
  context.reset(
      new client_context{read_command_line((int)arguments.size(), arguments.data()), VConfig::instance(), threads});

  select_themes_from_settings(context->settings);

  // From here on any exit() stops the threads before the program's statics are torn down.
  threads.stop_at_exit();
  // The library's callback thread feeds the mixer, whose state the exit tears down.
  audio_stop = threads.on_stop("audio output", release_audio);

  quor_mw* frame = new quor_mw("Vandrel", wxDefaultPosition, wxSize(984, 728), *context);
  // Setting the client size keeps the toolkit from holding back the first show until the window
  // manager reports its frame: that held-back show lays the frame out at a width of two pixels,
  // narrower than the menu bar (a GTK critical at every start under a window manager).
  frame->SetClientSize(frame->GetClientSize());
  frame->Show(true);
  SetTopWindow(frame);

  log_display_size(frame);
  // Without a thread the client simply runs without soundpack updates.
  start_soundpack_updater_for_client(threads);
  return true;
}

// Every thread the client started ends here (the audio stream was already released when the
// frame closed normally); only an address lookup blocked in the resolver is left running.
int quor_app::OnExit() {
  threads.stop();
  if (debug_level > 1) debug_log("--------------------------- PROGRAM EXIT --------------------------\n");
  return 0;
}
