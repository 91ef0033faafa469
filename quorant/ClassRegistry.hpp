// The registry of every class and enumeration type the program can name at run time.
//
// Block behaviour and renderer classes, and the classes the storage reader may create, register
// themselves here from static initialisers (`QUORANT_REGISTER_CLASS` below). Nothing outside the
// registry can be created by name. Static state registers its reset for tests the same way, with
// `VARNEL_RESET_STATICS` from quorant/StaticReset.hpp.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/StaticReset.hpp"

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

}  // namespace quorant

// Registers the class `Type` under `name`: defines `Type::classInfo()` (the entry, made on first
// use) and asks for it from a static initialiser, so the class is in the registry from start-up.
// Write it once, in the class's .cpp file, inside the class's namespace, with `Type` declaring
// `static const quorant::ClassInfo* classInfo();`. Extra arguments go to `registerType` (`false`
// marks a class whose behaviour is not built yet):
//
//   QUORANT_REGISTER_CLASS(Block_Lever, "blocks.Block_Lever");
//   QUORANT_REGISTER_CLASS(Block, "blocks.Block", false);
#define QUORANT_REGISTER_CLASS(Type, name, ...)                                        \
  const ::quorant::ClassInfo* Type::classInfo() {                                      \
    static const ::quorant::ClassInfo* const info =                                    \
        ::quorant::ClassRegistry::registerType<Type>(name __VA_OPT__(, ) __VA_ARGS__); \
    return info;                                                                       \
  }                                                                                    \
  [[maybe_unused]] static const ::quorant::ClassInfo* const VARNEL_UNIQUE_NAME(quorantClassAtStart_) = Type::classInfo()
