// What a panel is given to read and change the character settings, instead of the whole
// configuration. Reads give 0 without a current character; text settings are not numbers and
// read as 0.
#pragma once

#include "config/setting_id.h"

class settings_access {
 public:
  virtual ~settings_access() = default;
  virtual int get(setting_id id) const = 0;
  // Through the setting's rules: the listener hears of the change as a setter's.
  virtual void set(setting_id id, int value) = 0;
};
