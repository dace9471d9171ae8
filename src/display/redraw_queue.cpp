/*
 * Queue of clients waiting to repaint. Each client's queued flag keeps it in the pending list at
 * most once; painting swaps the whole list out, so requests made during painting go to a fresh
 * list for the next call, and a client destroyed mid-batch is nulled in the batch.
 */
#include "display/redraw_queue.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<redraw_client*> pending;
// The clients being painted by paint_requested_redraws; a client destroyed meanwhile is nulled here.
std::vector<redraw_client*>* painting = nullptr;

}  // namespace

redraw_client::~redraw_client() {
  cancel_redraw(this);
  if (painting) std::replace(painting->begin(), painting->end(), this, static_cast<redraw_client*>(nullptr));
}

void request_redraw(redraw_client* client) {
  if (!client || client->queued) return;
  client->queued = true;
  pending.push_back(client);
}

void cancel_redraw(redraw_client* client) {
  if (!client || !client->queued) return;
  client->queued = false;
  pending.erase(std::remove(pending.begin(), pending.end(), client), pending.end());
}

bool redraw_requested(const redraw_client* client) { return client && client->queued; }

void paint_requested_redraws() {
  // Also refuses a nested call made from inside a redraw_due.
  if (pending.empty() || painting) return;
  std::vector<redraw_client*> batch;
  batch.swap(pending);
  // Flags are cleared before painting, so a client can ask again from its own redraw_due.
  for (redraw_client* client : batch) client->queued = false;
  painting = &batch;
  // By reference, so a null written by a destructor during this loop is seen.
  for (redraw_client*& client : batch)
    if (client) client->redraw_due();
  painting = nullptr;
}
