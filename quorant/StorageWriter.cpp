#include "quorant/StorageWriter.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/Threads.hpp"

namespace quorant {

namespace {

// Set on the save thread alone: asking needs no lock the save thread may be holding.
thread_local bool tOnSaveThread = false;

class Worker {
 public:
  ~Worker() {
    {
      std::lock_guard<std::mutex> g(lock_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  std::future<void> submit(std::function<void()> job) {
    std::packaged_task<void()> task(std::move(job));
    std::future<void> done = task.get_future();
    {
      std::lock_guard<std::mutex> g(lock_);
      queue_.push_back(std::move(task));
      ++pending_;
      if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
    }
    wake_.notify_all();
    return done;
  }

  void flush() {
    std::unique_lock<std::mutex> g(lock_);
    idle_.wait(g, [this] { return pending_ == 0; });
  }

  static bool onThread() { return tOnSaveThread; }

 private:
  void loop() {
    tOnSaveThread = true;
    // Handing a save over wakes this thread; as background work it then waits for a free core
    // instead of taking the main thread's, which would stall the frame for its first slice of
    // serialising.
    platform::Threads::runAsBackground();
    std::unique_lock<std::mutex> g(lock_);
    while (true) {
      // Drains the queue before stopping: queued saves finish before the process exits.
      wake_.wait(g, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      {
        std::packaged_task<void()> task = std::move(queue_.front());
        queue_.pop_front();
        g.unlock();
        task();  // errors go to the task's future
        // The job, and the last references to a save's values it may hold, go before the lock
        // is taken again: submit never waits for them.
      }
      g.lock();
      if (--pending_ == 0) idle_.notify_all();
    }
  }

  std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::packaged_task<void()>> queue_;
  size_t pending_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

Worker& worker() {
  static Worker w;
  return w;
}

}  // namespace

std::future<void> StorageWriter::submit(std::function<void()> job) {
  if (onSaveThread()) {
    std::packaged_task<void()> task(std::move(job));
    std::future<void> done = task.get_future();
    task();
    return done;
  }
  return worker().submit(std::move(job));
}

void StorageWriter::flush() {
  if (!onSaveThread()) worker().flush();
}

bool StorageWriter::onSaveThread() { return Worker::onThread(); }

}  // namespace quorant
