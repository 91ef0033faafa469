// Process entry of Varnel.
#include <cstdio>

#include "app/AppInfo.hpp"

int main() {
  std::printf("%s %s\n", varnel::AppInfo::TITLE, varnel::AppInfo::VERSION);
  return 0;
}
