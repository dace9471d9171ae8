// Windows that asked to be drawn again. A request only marks the window; the main frame's tick
// paints every marked window once, so a burst of text costs one paint per tick, not one per block.
#pragma once

class redraw_client {
 public:
  redraw_client() = default;
  redraw_client(const redraw_client&) = delete;
  redraw_client& operator=(const redraw_client&) = delete;
  // A destroyed client is never painted.
  virtual ~redraw_client();

  // Draw now: the tick found this client marked.
  virtual void redraw_due() = 0;

 private:
  friend void request_redraw(redraw_client* client);
  friend void cancel_redraw(redraw_client* client);
  friend bool redraw_requested(const redraw_client* client);
  friend void paint_requested_redraws();
  bool queued = false;
};

// Marks the client; a client already marked stays marked once.
void request_redraw(redraw_client* client);
void cancel_redraw(redraw_client* client);
bool redraw_requested(const redraw_client* client);
// Paints every marked client, oldest request first. A client marked while this runs is
// painted by the next call.
void paint_requested_redraws();
