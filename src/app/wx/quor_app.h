// The toolkit's application object: brings the process up in a fixed order.
#pragma once

#include <memory>
#include <wx/app.h>

#include "app/client_context.h"

class quor_app : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;

 private:
  // Made once the command line is read; the frame gets it and it outlives the frame.
  std::unique_ptr<client_context> context;
};

wxDECLARE_APP(quor_app);
