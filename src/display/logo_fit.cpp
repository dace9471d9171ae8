#include "display/logo_fit.h"

#include <algorithm>

logo_size fit_logo(int logo_width, int logo_height, int room_width) {
  if (room_width <= 0 || logo_width <= room_width || logo_width <= 0) return {logo_width, logo_height};
  // Rounded to the nearest pixel so a slightly narrow room does not lose a row.
  long long height = ((long long)logo_height * room_width + logo_width / 2) / logo_width;
  return {room_width, std::max(1, (int)height)};
}
