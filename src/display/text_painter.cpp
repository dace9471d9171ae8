/*
 * Draws a text_store's lines into a pixel view. paint_text_view clears the view to the current
 * background and picks which lines go at which heights. paint_line walks one line's coloured
 * pieces, drawing each character's glyph at a running x that advances by the store's widths.
 * Selected characters get the selection background; all others are drawn transparently over the
 * cleared view.
 */
#include "display/text_painter.h"

#include "display/pixel_draw.h"
#include "util/debug_log.h"

namespace {

void paint_line(const text_store& store, const text_selection& selection, const glyph_table& font,
                const pixel_view& view, int line_number, int y) {
  text_line line;
  if (!store.get_line(line_number, &line)) return;
  const int* widths = store.char_widths();
  // Lines strictly inside the selection are wholly selected; only the start and end lines need a
  // test per character.
  bool whole = selection.active && selection.start.line < line_number && line_number < selection.end.line;
  bool partial = selection.active && !whole &&
                 (line_number == selection.start.line || line_number == selection.end.line);
  if (partial && selection.start.line == selection.end.line && selection.start.offset > line.length &&
      debug_level > 1)
    debug_log("Error in quor_textctrl::render_partially_selected_nsn_line(), offset < start offset?\n");
  int x = 1;
  int offset = 0;
  // A character takes the colour of its first byte; its joining marks may lie in the next piece.
  int skip_to = 0;
  // offset is the line offset of this piece's first byte, and skip_to is the line offset of the
  // first byte not yet drawn, so a cluster that ran past the previous piece's end is not drawn
  // again here.
  store.for_each_piece(line, [&](const char* text, int length, quor_rgb color) {
    int i = skip_to > offset ? skip_to - offset : 0;
    for (; i < length && x < view.width;) {
      unsigned char c = (unsigned char)text[i];
      const glyph_coverage* g;
      int advance, next;
      // An ASCII byte followed by another ASCII byte (or by the piece's end) carries no joining
      // marks, so it takes the table path; otherwise the whole cluster is measured and looked up
      // as text.
      if (c < 0x80 && (i + 1 >= length || (unsigned char)text[i + 1] < 0x80)) {
        g = font.glyph(c);
        advance = widths[c];
        next = i + 1;
      } else {
        // Up to the line's end, not the piece's: its marks stay with it.
        int line_end;
        const char* from = text + i;
        advance = store.char_width_at(from, line.length - (offset + i), 0, &line_end);
        g = font.text_glyph(from, line_end);
        next = i + line_end;
      }
      if (g) {
        bool selected = whole || (partial && selection.contains(line_number, offset + i));
        if (selected)
          pixel_draw::glyph(view, g->view(), x + g->left, y, color, selection_background);
        else
          pixel_draw::glyph_transparent(view, g->view(), x + g->left, y, color);
      }
      x += advance;
      i = next;
    }
    if (offset + i > skip_to) skip_to = offset + i;
    offset += length;
  });
}

}  // namespace

void paint_text_view(text_store& store, const text_selection& selection, const glyph_table& font,
                     const pixel_view& view) {
  pixel_draw::clear(view, store.background_now);
  int height = store.line_height();
  if (height < 1) {
    if (debug_level > 1) debug_log("Error in quor_textctrl::repaint_internal(), font height %d.\n", height);
    return;
  }
  int window_height = store.window_height();
  int last = store.line_count();
  if (store.top_down) {
    int line = store.view_line > 0 ? store.view_line : 0;
    for (int y = 0; y < window_height && line <= last; y += height, line++)
      paint_line(store, selection, font, view, line, y);
  } else {
    int line = store.view_line;
    for (int y = window_height - height - 1; y > -height && line >= 0; y -= height, line--)
      paint_line(store, selection, font, view, line, y);
  }
}
