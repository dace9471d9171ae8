// What one run of the client holds and hands down when it builds the frame, in place of
// process-wide variables: the command line's options, the settings and the owner of its threads.
#pragma once

#include "app/command_line.h"

class VConfig;
class background_threads;

struct client_context {
  command_line_options options;
  VConfig& settings;
  background_threads& threads;
};
