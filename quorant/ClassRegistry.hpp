// The registry of every class and enumeration type the program can name at run time.
//
// Block behaviour and renderer classes, and the classes the storage reader may create, register
// themselves here from static initialisers. Nothing outside the registry can be created by name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quorant/Dyn.hpp"

namespace quorant {

struct ClassInfo {
  std::string name;  // full name: package path and type name joined by "." ("quorant.Point")
  bool isEnum = false;
  // Classes: makes an instance without running the class's constructor logic (fields unset).
  // Without one, the registry makes a RecordObject that keeps whatever fields are set on it.
  std::function<Ref<Object>()> factory;
  std::vector<std::string> fields;        // classes: the declared fields, in order
  std::vector<std::string> constructors;  // enums: constructor names by index
  bool built = true;                      // false for a class whose behaviour is not built yet
  void* native = nullptr;                 // a typed factory table a subsystem may attach

  // Index of an enum constructor by name, or -1.
  int constructorIndex(std::string_view ctor) const;
};

class ClassRegistry {
 public:
  // Registers a class; a second registration of one name replaces the first (tests rely on it).
  static const ClassInfo* registerClass(ClassInfo info);
  // Registers a class whose instances the factory makes with T's default constructor.
  template <class T>
  static const ClassInfo* registerType(std::string name, bool built = true) {
    ClassInfo info;
    info.name = std::move(name);
    info.factory = [] { return Ref<Object>(new T()); };
    info.built = built;
    return registerClass(std::move(info));
  }
  static const ClassInfo* registerEnum(std::string name, std::vector<std::string> constructors);
  static const ClassInfo* findClass(std::string_view name);
  static const ClassInfo* findEnum(std::string_view name);
  static std::vector<const ClassInfo*> all();
  // Creates an instance of a registered class through its factory; null when unknown.
  static Ref<Object> create(std::string_view name);
};

// Registers a class from a static initialiser: `static quorant::ClassRegistration reg{...};`
struct ClassRegistration {
  explicit ClassRegistration(ClassInfo info) : info(ClassRegistry::registerClass(std::move(info))) {}
  const ClassInfo* info;
};

}  // namespace quorant
