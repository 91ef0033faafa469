// The caller's end of a write on the storage's save thread: a threaded world save
// (World::threadedSave) or an imported world's first write.
//
// A small handle of our own rather than a std::future, so that World.hpp and the menu's header
// (included by most of the game) do not bring <future> into every file. The future sits in shared
// state (ThreadedSaveState.hpp, for the files that start such a write); copies share it. Dropping
// the handle does not wait for the write: the save thread finishes it either way.
#pragma once

#include <memory>

namespace varnel {

class ThreadedSave {
 public:
  struct State;
  // A save that already ended (nothing to write, or no storage): get() returns at once.
  ThreadedSave();
  explicit ThreadedSave(std::shared_ptr<State> state);

  // Waits for the write to end; throws its error when it failed (the failure is reported to the
  // player by World::reportFinishedSaves either way). Once per save, like the future it wraps.
  void get();
  // Waits for the write to end, without its error.
  void wait() const;
  // True once the write ended (or there was none).
  bool ready() const;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace varnel
