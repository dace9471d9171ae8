// The texts the review keys speak: an earlier line, the status display's figures and the room's
// exits, which otherwise exist only as pictures.
#pragma once

#include <string>

class reader_line_feed;
class status_display_model;

// The line `back` lines from the newest (1: the newest).
std::string line_review_text(const reader_line_feed& feed, int back);
// "Hit points 80 of 100, mana 50 of 60, movement 90 of 100. Enemy orc, 40 percent."
std::string status_figures_text(const status_display_model& status);
// The exit mask of the "dirs" tag: "Exits: north, east, up." (known false: none came yet).
std::string exits_text(bool known, int exits);
