/*
 * Keeps classes and enumerations in two name tables behind one lock and hands out pointers to
 * their entries. Registration goes through put, which refills a known name's entry in place, so
 * pointers obtained earlier see the new data. Lookups return null for an unknown name, and create
 * builds on findClass.
 */
#include "quorant/ClassRegistry.hpp"

#include <map>
#include <memory>
#include <mutex>

namespace quorant {

namespace {
struct Tables {
  std::mutex lock;
  // Entries are never freed: Dyn class references point at them for the whole run.
  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> classes;
  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> enums;
};
// Built on first use, so static initialisers in other source files can register in whatever order
// they run.
Tables& tables() {
  static Tables t;
  return t;
}
const ClassInfo* put(std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>>& table, ClassInfo info) {
  auto it = table.find(info.name);
  if (it != table.end()) {
    // Keep the entry's address stable for references already handed out.
    *it->second = std::move(info);
    return it->second.get();
  }
  // Copied first: the next line moves info, name included, into the entry.
  std::string name = info.name;
  auto [pos, ok] = table.emplace(std::move(name), std::make_unique<ClassInfo>(std::move(info)));
  (void)ok;
  return pos->second.get();
}
}  // namespace

int ClassInfo::constructorIndex(std::string_view ctor) const {
  for (size_t i = 0; i < constructors.size(); ++i)
    if (constructors[i] == ctor) return static_cast<int>(i);
  return -1;
}

const ClassInfo* ClassRegistry::registerClass(ClassInfo info) {
  Tables& t = tables();
  std::lock_guard<std::mutex> g(t.lock);
  info.isEnum = false;
  return put(t.classes, std::move(info));
}

const ClassInfo* ClassRegistry::registerEnum(std::string name, std::vector<std::string> constructors) {
  Tables& t = tables();
  std::lock_guard<std::mutex> g(t.lock);
  ClassInfo info;
  info.name = std::move(name);
  info.isEnum = true;
  info.constructors = std::move(constructors);
  return put(t.enums, std::move(info));
}

const ClassInfo* ClassRegistry::findClass(std::string_view name) {
  Tables& t = tables();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.classes.find(name);
  return it == t.classes.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::findEnum(std::string_view name) {
  Tables& t = tables();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.enums.find(name);
  return it == t.enums.end() ? nullptr : it->second.get();
}

// Classes come first, then enums, each group in name order because the maps are sorted.
std::vector<const ClassInfo*> ClassRegistry::all() {
  Tables& t = tables();
  std::lock_guard<std::mutex> g(t.lock);
  std::vector<const ClassInfo*> out;
  for (auto& [k, v] : t.classes) out.push_back(v.get());
  for (auto& [k, v] : t.enums) out.push_back(v.get());
  return out;
}

Ref<Object> ClassRegistry::create(std::string_view name) {
  // findClass has released the lock by the time the factory runs, so a factory may itself use the
  // registry; the mutex is not recursive.
  const ClassInfo* c = findClass(name);
  if (!c) return nullptr;
  if (c->factory) return c->factory();
  return makeRef<RecordObject>(c);
}

}  // namespace quorant
