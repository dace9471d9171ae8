// One item of a menu the client makes while it runs, from its own state: the Vote menu (the
// stored entries) and the Popups menu (the server's windows). The toolkit turns a list of these
// into a menu in one place (app/wx/menu_bar.h).
#pragma once

#include <string>

struct menu_item {
  enum kind_type { normal, check, separator };
  kind_type kind = normal;
  int id = 0;
  std::string label;
  bool checked = false;
  bool enabled = true;
};
