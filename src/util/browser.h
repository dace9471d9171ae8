// Starts the desktop's web browser on a web address, without a shell and without waiting.
#pragma once

#include <string>
#include <vector>

class background_threads;

// The longest address handed to a browser.
const size_t browser_address_limit = 2000;

// The address as a browser gets it: "http://" or "https://" with at least a host, made only of
// printable characters, at most browser_address_limit long. A bare "www." address, or a bare
// host name that begins with a letter or digit, gets "http://" in front. Anything else (other
// schemes, local files, words that begin with '-') is refused: false.
bool browser_address(const char* url, std::string& address);

enum class browser_start { started, refused, none_started };

// Tries each browser program in turn (xdg-open, sensible-browser, x-www-browser, firefox) with
// the address as its one argument; the first that starts is left to run, and reaped when it
// ends by a thread of the owner's. Refused addresses start nothing and are logged.
browser_start start_browser(const char* url, background_threads& owner);
// True when a browser started.
bool launch_browser(const char* url, background_threads& owner);
// Test seam: the programs to try instead (names are looked up on PATH); empty restores them.
void launch_browser_set_programs(const std::vector<std::string>& programs);
void launch_browser_set_program(const char* program);
