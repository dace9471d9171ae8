/*
 * Collects makers as each file's registration object is built, and calls them only on the first
 * call to tag_drivers.
 */
#include "tag_driver.h"

namespace {

std::vector<std::function<std::unique_ptr<tag_driver>()>>& makers() {
  // A function-local static, so a registration made during any file's static initialisation finds
  // the list ready.
  static std::vector<std::function<std::unique_ptr<tag_driver>()>> list;
  return list;
}

}  // namespace

tag_driver_registration::tag_driver_registration(std::function<std::unique_ptr<tag_driver>()> make) {
  makers().push_back(std::move(make));
}

std::vector<std::unique_ptr<tag_driver>>& tag_drivers() {
  static std::vector<std::unique_ptr<tag_driver>> drivers = [] {
    std::vector<std::unique_ptr<tag_driver>> made;
    for (auto& make : makers()) made.push_back(make());
    return made;
  }();
  return drivers;
}
