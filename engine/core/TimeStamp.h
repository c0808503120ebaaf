#pragma once
// Local date and time as "YYYYMMDD-HHMMSS", for names of files kept aside and screenshots.
#include <ctime>
#include <string>

namespace romp {

std::string LocalTimeStamp(std::time_t when = std::time(nullptr));

}  // namespace romp
