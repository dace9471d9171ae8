// What one run of the client holds and hands down when it builds the frame, in place of
// process-wide variables: the command line's options and the settings.
#pragma once

#include "app/command_line.h"

class VConfig;

struct client_context {
  command_line_options options;
  VConfig& settings;
};
