// The class start-up that runs before anything else, inside the process entry's error guard.
//
// Classes register themselves in the class registry as the program loads (the block behaviour
// and renderer classes, the classes the storage reader may create), and the static fields of
// every class hold their initial values from then on. The start-up adds the enumerations by
// their names and constants and makes sure that every class the block table names can be made
// by name; a class missing from the registry stops the program before any window opens.
#pragma once

#include <string>
#include <vector>

namespace varnel {

class ClassStartup {
 public:
  struct EnumEntry {
    const char* name;  // package path and type name
    std::vector<std::string> constants;
  };

  // The enumerations the program names at run time, with their constants in index order.
  static std::vector<EnumEntry> enumerations();
  // Registers the enumerations and checks the block table's classes. Running it again changes
  // nothing.
  static void bootAllClasses();
};

}  // namespace varnel
