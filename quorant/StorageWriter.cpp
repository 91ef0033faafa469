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
      ++waiters_;  // the program waits for the queue to drain
      matchClass();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  std::future<void> submit(std::function<void()> job, bool waited) {
    std::packaged_task<void()> task(std::move(job));
    std::future<void> done = task.get_future();
    {
      std::lock_guard<std::mutex> g(lock_);
      queue_.push_back({std::move(task), waited});
      ++pending_;
      if (waited) ++waiters_;
      if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
      matchClass();
    }
    wake_.notify_all();
    return done;
  }

  void flush() {
    std::unique_lock<std::mutex> g(lock_);
    if (pending_ == 0) return;
    ++waiters_;
    matchClass();
    idle_.wait(g, [this] { return pending_ == 0; });
    --waiters_;
    matchClass();
  }

  static bool onThread() { return tOnSaveThread; }

 private:
  struct Job {
    std::packaged_task<void()> task;
    bool waited = false;
  };

  // The save thread is background work while nobody waits for it: handing a save over during
  // play then never stalls the main thread for the save thread's first slice of serialising.
  // While a caller waits (a save on the calling thread, a flush, the end of the program) it is
  // in the normal class, where it gets a core at once each time a file operation wakes it.
  // Called with the lock held.
  void matchClass() {
    const bool background = waiters_ == 0;
    if (!thread_.joinable() || background == background_) return;
    platform::Threads::setBackground(thread_, background);
    background_ = background;
  }

  void loop() {
    tOnSaveThread = true;
    std::unique_lock<std::mutex> g(lock_);
    while (true) {
      // Drains the queue before stopping: queued saves finish before the process exits.
      wake_.wait(g, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      bool waited = false;
      {
        Job job = std::move(queue_.front());
        queue_.pop_front();
        waited = job.waited;
        g.unlock();
        job.task();  // errors go to the task's future
        // The job, and the last references to a save's values it may hold, go before the lock
        // is taken again: submit never waits for them.
      }
      g.lock();
      if (waited) --waiters_;
      matchClass();
      if (--pending_ == 0) idle_.notify_all();
    }
  }

  std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  size_t pending_ = 0;
  size_t waiters_ = 0;
  bool background_ = false;  // the class the save thread is in
  bool stopping_ = false;
  std::thread thread_;
};

Worker& worker() {
  static Worker w;
  return w;
}

}  // namespace

namespace {

std::future<void> queue(std::function<void()> job, bool waited) {
  if (StorageWriter::onSaveThread()) {
    std::packaged_task<void()> task(std::move(job));
    std::future<void> done = task.get_future();
    task();
    return done;
  }
  return worker().submit(std::move(job), waited);
}

}  // namespace

std::future<void> StorageWriter::submit(std::function<void()> job) { return queue(std::move(job), true); }

std::future<void> StorageWriter::submitInBackground(std::function<void()> job) { return queue(std::move(job), false); }

void StorageWriter::flush() {
  if (!onSaveThread()) worker().flush();
}

bool StorageWriter::onSaveThread() { return Worker::onThread(); }

}  // namespace quorant
