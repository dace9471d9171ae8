// The toolkit's application object: brings the process up in a fixed order.
#pragma once

#include <wx/app.h>

#include "util/background_threads.h"

class quor_app : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;

 private:
  // Every thread of the client, stopped by OnExit, by the destructor, or at an exit() from
  // anywhere (the toolkit's, when the display goes).
  background_threads threads;
  background_threads::stop_hook audio_stop;
};

wxDECLARE_APP(quor_app);
