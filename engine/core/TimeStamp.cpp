/*
 * Breaks the time into local calendar fields, then formats those into text.
 */
#include "engine/core/TimeStamp.h"

namespace romp {

std::string LocalTimeStamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace romp
