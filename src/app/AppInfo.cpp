/*
 * Defines the application's text constants; the version comes from the settings.
 */
#include "app/AppInfo.hpp"

#include "settings/Settings.hpp"

namespace varnel {

const char* const AppInfo::TITLE = "Varnel";
const char* const AppInfo::VERSION = settings::VERSION;
const char* const AppInfo::BUILD = "973";

}  // namespace varnel
