// The main text's size in characters and lines, for the window-size report (NAWS). The toolkit
// side fills it from the current font and window; the connection only asks.
#pragma once

class text_size_source {
 public:
  virtual ~text_size_source() = default;
  // False while the size is not known (no window yet, no font).
  virtual bool text_size(int* columns, int* lines) = 0;
};
