// The toolkit's application object: brings the process up in a fixed order.
#pragma once

#include <memory>
#include <wx/app.h>

#include "app/client_context.h"
#include "util/background_threads.h"

class quor_app : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;

 private:
  // Every thread of the client, stopped by OnExit, by the destructor, or at an exit() from
  // anywhere. (The toolkit ends the process with _exit when its display goes: nothing is torn
  // down then.) The settings' file writer is the settings' own: their destruction, after this
  // owner's stop at an exit(), finishes its writes and joins it.
  background_threads threads;
  background_threads::stop_hook audio_stop;
  // Made once the command line is read; the frame gets it and it outlives the frame.
  std::unique_ptr<client_context> context;
};

wxDECLARE_APP(quor_app);
