// The player's automation in a character file: one "automation" element after the popup
// window list, written only when there is something in it, so a file without automation is
// the same file as before. A reader that does not know the element skips it whole.
#pragma once

#include "config/automation_rules.h"

class quor_xml_reader;
class quor_xml_writer;

void write_automation(quor_xml_writer& writer, const automation_rules& rules);
// Reads the children of an "automation" element whose opening tag was read.
void read_automation_children(quor_xml_reader& reader, automation_rules* rules);
