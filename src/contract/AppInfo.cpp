/*
 * Defines the application's fixed strings and copies six of them, not TITLE, into key and value
 * pairs.
 */
#include "contract/AppInfo.hpp"

#include "settings/Settings.hpp"

namespace varnel {

const char* const AppInfo::BUILD = "973";
const char* const AppInfo::COMPANY = "Orvath";
const char* const AppInfo::FILE = "Varnel";
const char* const AppInfo::NAME = "Varnel";
const char* const AppInfo::PACKAGE_NAME = "com.orvath.varnel";
const char* const AppInfo::TITLE = "Varnel";
// Taken from the settings, so a version changed there also reaches description().
const char* const AppInfo::VERSION = settings::VERSION;

std::vector<std::pair<std::string, std::string>> AppInfo::description() {
  return {{"build", BUILD}, {"company", COMPANY},          {"file", FILE},
          {"name", NAME},   {"packageName", PACKAGE_NAME}, {"version", VERSION}};
}

}  // namespace varnel
