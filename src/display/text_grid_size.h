// The text area's size in characters and lines: the width in a typical character's steps
// (what a telnet server's window-size report means) and the height in lines.
#pragma once

class text_store;

// False while no font or window size is known; never a zero size.
bool text_grid_size(const text_store& store, int* columns, int* lines);
