// A test kind of entity: a view whose scale, position and run a test sets, and a registration of
// it under a kind's class name for the life of a test (the stand-in comes back afterwards).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel_test {

class ProbeEntity : public varnel::Entity_Base {
 public:
  // The ids of every probe's runs, in order.
  static inline std::vector<std::string> runs;
  // What a probe's run does besides counting.
  static inline std::function<void(ProbeEntity&)> onRun;

  double scale = 1;
  double x = 0;
  double y = 0;

  double getEntityScale() const override { return scale; }
  double get_x() const override { return x; }
  double get_y() const override { return y; }
  void run() override {
    runs.push_back(id);
    if (onRun) onRun(*this);
  }
};

// Registers ProbeEntity under a class name until the object goes; then the class registered
// there before (a built kind's own, or the plain stand-in) again.
class ProbeClass {
 public:
  explicit ProbeClass(std::string name) : name_(std::move(name)) {
    if (const quorant::ClassInfo* before = quorant::ClassRegistry::findClass(name_)) before_ = *before;
    quorant::ClassRegistry::registerType<ProbeEntity>(name_);
    ProbeEntity::runs.clear();
    ProbeEntity::onRun = nullptr;
  }
  ~ProbeClass() {
    if (before_)
      quorant::ClassRegistry::registerClass(*before_);
    else
      quorant::ClassRegistry::registerType<varnel::Entity_Base>(name_, false);
    ProbeEntity::runs.clear();
    ProbeEntity::onRun = nullptr;
  }
  ProbeClass(const ProbeClass&) = delete;
  ProbeClass& operator=(const ProbeClass&) = delete;

 private:
  std::string name_;
  std::optional<quorant::ClassInfo> before_;
};

}  // namespace varnel_test
