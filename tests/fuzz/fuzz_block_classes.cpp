// The block table without its behaviour and renderer classes: every class a row names is one
// plain registry entry of its own name, which nothing here ever creates.
#include <map>
#include <mutex>
#include <string>

#include "blockdata/BlockRowClasses.hpp"
#include "quorant/ClassRegistry.hpp"

namespace {

const quorant::ClassInfo* entryNamed(std::string name) {
  static std::mutex lock;
  static std::map<std::string, const quorant::ClassInfo*> made;
  std::lock_guard<std::mutex> g(lock);
  auto it = made.find(name);
  if (it != made.end()) return it->second;
  quorant::ClassInfo info;
  info.name = name;
  info.built = false;
  return made[name] = quorant::ClassRegistry::registerClass(std::move(info));
}

}  // namespace

namespace varnel::blockrows {

const quorant::ClassInfo* rowClassInfo(size_t index) { return entryNamed(std::string(ROW_CLASSES[index].name)); }
void registerRowClasses() {}

}  // namespace varnel::blockrows
