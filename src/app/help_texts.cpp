/*
 * Writes the client's own help, version and notice texts into a text_output, and maps "Online
 * Info" menu ids to web pages. Each writer that frames its text calls write_help_separator before
 * and after it, so the rule's colours bracket the block and the text colours are set back for what
 * follows. The web links live in one table searched by menu id. web_link_address then builds the
 * address from the chosen entry and the host the caller gives. step_text_font_size only does the
 * arithmetic on a size and a step; storing the result is left to the caller.
 */
#include "app/help_texts.h"

#include <initializer_list>
#include <string>

namespace {

const char* const separator_rule = "\n=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=";

// One string per line, each starting with its own newline so they can be written back to back. The
// function key line and the command history line are added by write_keyboard_help, because the
// first depends on whether the player is in the game.
const char* const keyboard_help[] = {
    "\nKeyboard controls you can use with this client:",
    "\n",
    "\nPgUp/PgDn         - lock and scroll the screen (any other key to unlock)",
    "\nEscape            - erase current line",
    "\nControl C         - (break) erase current line and stop all aliases",
    "\nControl \\         - (abort) erase current line and stop all aliases",
    "\nControl K         - erase/kill current line",
    "\nControl M         - toggle automap window",
    "\nControl P         - toggle hitpoint display bar",
    "\nControl S         - freeze screen scrolling",
    "\nControl Z         - freeze screen scrolling",
    "\nControl Q         - unfreeze screen scrolling",
    "\nControl -         - decrease font size",
    "\nControl +         - increase font size",
    "\nControl [         - decrease automap size",
    "\nControl ]         - increase automap size",
    "\nControl {         - decrease input window size",
    "\nControl }         - increase input window size",
    "\nControl 1-9       - quick open/close of popup windows",
    "\nControl-Shift 1-9 - quick enable/disable of various features",
    "\nControl-Shift R   - screen-reader mode on/off; while it is on:",
    "\n  F6              - into the text view (typing there returns here)",
    "\n  Alt 1-0         - speak the newest to the tenth newest line",
    "\n  Alt S / X / C   - speak the status, the exits, the channel messages",
    "\n  Alt Q           - stop speech",
};

// Each entry holds the menu id, whether the page is on the reference server, the path, and the
// notice written before the page opens. Id 6082 is also the Maps menu's "Online Maps" item, so
// both items get the same entry.
const web_link web_links[] = {
    {6078, false, "/?vc", "\nOpening the main Vandrel web page in your browser..."},
    {6079, false, "/forum", "\nOpening the Vandrel Player Forums in your browser..."},
    {6081, true, "/help", "\nOpening the help page search engine in your browser..."},
    {6082, false, "/maps?vc", "\nOpening the Vandrel Maps page in your web browser..."},
    {6085, false, "/quests?vc", "\nOpening the Vandrel Quest Guides in your web browser..."},
    {6084, true, "/spells", "\nOpening the Vandrel Spells and Skills page in your web browser..."},
    {6083, true, "/shops", "\nOpening the Vandrel Stores and Shops page in your web browser..."},
    {6087, true, "/rules", "\nOpening the Vandrel Rules in your web browser..."},
    {6088, true, "/commands", "\nOpening the Vandrel Command list in your web browser..."},
    {6089, true, "/socials", "\nOpening the Vandrel Social list in your web browser..."},
    {6090, true, "/faq", "\nOpening the Vandrel FAQ in your web browser..."},
    {6091, true, "/changes", "\nOpening the Vandrel Changelog in your web browser..."},
};

}  // namespace

void write_help_separator(text_output& out) {
  // The first colour pair is set only for the rule; the second pair is set back afterwards so the
  // text that follows is not drawn in the rule's colours.
  out.set_colors(1, 0x33);
  out.output_text(separator_rule);
  out.set_colors(0, 0x37);
}

void write_keyboard_help(text_output& out, bool playing) {
  out.output_text("\n");
  write_help_separator(out);
  for (const char* line : keyboard_help) out.output_text(line);
  // The function keys run the game's own aliases, so they mean something only in the game.
  if (playing) out.output_text("\nF1-F12            - trigger aliases 'f01' through 'f12'");
  out.output_text("\nUp/Down           - look through previous commands");
  write_help_separator(out);
  out.output_text("\n");
}

void write_version_text(text_output& out, const char* client_version, const char* launcher_version,
                        const char* config_directory) {
  out.output_text("\n");
  write_help_separator(out);
  out.output_text("\nVandrel Client Version: ");
  out.output_text(client_version);
  // A null version and an empty one both mean the launcher's version is unknown, and the whole
  // line is left out.
  if (launcher_version && *launcher_version) {
    out.output_text("\nLauncher Version:          ");
    out.output_text(launcher_version);
  }
  out.output_text("\nClient config directory:   ");
  // A null folder still writes the label, with an empty value after it.
  out.output_text(config_directory ? config_directory : "");
  out.output_text("\n");
  write_help_separator(out);
  out.output_text("\n");
}

void write_server_version_unavailable(text_output& out) { out.output_text("\nUnable to retrieve server version."); }

void write_ingame_help_unavailable(text_output& out, bool connected) {
  out.output_text("\n");
  write_help_separator(out);
  out.output_text("\n");
  // When connected, the wording asks the player to log in first, because the connection has not
  // reached play yet; when not connected, it asks the player to connect.
  out.output_text(connected ? "\nSorry, but in-game help isn't available until after you have logged in."
                            : "\nYou must be connected to the server to view the in-game help.");
  out.output_text("\n(The on-line help is the same, you could try there instead.)");
  out.output_text("\n");
  write_help_separator(out);
  out.output_text("\n");
}

bool write_font_colors_message(text_output& out, int font_colors_setting) {
  static const char* const words[] = {"default", "bright", "ZMud-style", "GMud-style"};
  // Out-of-range settings return before words is indexed, so only its four entries are ever read.
  // The indexes match the values the Font Colors radio items store: 0 for Default, 1 for Bright,
  // and 2 and 3 for the other two.
  if (font_colors_setting < 0 || font_colors_setting > 3) return false;
  const char* word = words[font_colors_setting];
  // The chosen word sits between the sentence's two fixed halves, with a blank line before and
  // after the whole message.
  for (const char* text : {"\n", "\n", "Future text will now use ", word, " ansi colors.\n", "\n"})
    out.output_text(text);
  return true;
}

const web_link* find_web_link(int menu_id) {
  // A linear search: the first entry with the id wins, and an id not in the table gives nullptr,
  // which the caller must check before building an address.
  for (const web_link& link : web_links)
    if (link.menu_id == menu_id) return &link;
  return nullptr;
}

std::string web_link_address(const web_link& link, const char* web_host) {
  // The address is the scheme, the caller's host, ":8080" only for reference-server pages, then
  // the entry's path. The "/help" entry, for example, ends in ":8080/help". web_host is appended
  // as a C string, so it must not be null.
  std::string address = std::string("http://") + web_host;
  if (link.reference_server) address += ":8080";
  return address + link.path;
}

// Works for any delta, not just ±1. A zero or positive step is kept only while the result stays at
// or under largest_text_font_size: 150 with +1 stays 150 with apply false, and a delta of 0
// returns the same size with apply true.
font_size_step step_text_font_size(int size, int delta) {
  // The settings file takes sizes up to 150; a larger one would come back as the default at
  // the next start, and glyphs that large cost memory for nothing.
  if (delta >= 0) return size + delta <= largest_text_font_size ? font_size_step{size + delta, true}
                                                                 : font_size_step{size, false};
  // Shrinking: 12 with -1 gives 11 with apply true. 3 with -1 would give 2, below the floor, so
  // the size stays 3 with apply false. A size already below 3 also comes back as 3 with apply
  // false.
  int smaller = size + delta;
  if (smaller >= 3) return {smaller, true};
  return {3, false};
}
