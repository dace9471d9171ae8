// A stand-in panel of the tag fuzz target: it attaches a panel's real model to the router as the
// panel does, and drives and draws it. Each driver file registers one; adding a panel's driver
// touches no other file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "panels/panel.h"

class tag_driver : public panel {
 public:
  // Before the tag: the input's first byte chooses settings and sizes.
  virtual void before_input(uint8_t first) { (void)first; }
  // After the tag and the text behind it: the player's side, and drawing what the tag made.
  virtual void after_input(uint8_t first, const std::string& payload) {
    (void)first;
    (void)payload;
  }
};

// The drivers live for the whole run, so state piles up across inputs as in a long session; they
// are made at the first input, never during static initialisation.
std::vector<std::unique_ptr<tag_driver>>& tag_drivers();

struct tag_driver_registration {
  explicit tag_driver_registration(std::function<std::unique_ptr<tag_driver>()> make);
};
