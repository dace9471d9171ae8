// Built with the core's flags only: this must fail to compile (see check_core_toolkit_probe.sh).
#include <wx/string.h>

int core_toolkit_probe() { return wxString("x").length() > 0; }
