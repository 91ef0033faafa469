/*
 * Hands JSON texts from the main thread to a single worker, which performs them as blocking HTTP
 * requests in the order they were queued and posts each reply back. Queue, stop flag and `alive`
 * live in `Shared`, which the worker and every posted reply hold too, so a reply delivered after
 * the gateway is gone still finds valid memory.
 */
#include "platform/services/NewgroundsGateway.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/MainThread.hpp"

namespace platform::services {

struct NewgroundsGateway::Shared {
  struct Job {
    std::string input;
    ReplyHandler onReply;
  };
  std::mutex lock;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::atomic<bool> stop{false};
  // Main thread only: false once the gateway is gone, so that late outcomes are dropped.
  bool alive = true;
};

NewgroundsGateway::NewgroundsGateway(std::string gatewayUrl)
    : url_(std::move(gatewayUrl)), shared_(std::make_shared<Shared>()) {}

NewgroundsGateway::~NewgroundsGateway() {
  shared_->alive = false;
  {
    std::lock_guard<std::mutex> g(shared_->lock);
    // Set under the lock so that the worker cannot test its condition, miss the notification and
    // then sleep for ever while `join` waits.
    shared_->stop = true;
  }
  shared_->wake.notify_all();
  if (worker_.joinable()) worker_.join();
  // Jobs the worker never took still owe the main thread their (now empty) completion.
  std::lock_guard<std::mutex> g(shared_->lock);
  for (size_t i = 0; i < shared_->jobs.size(); ++i) MainThread::post(nullptr);
  shared_->jobs.clear();
}

void NewgroundsGateway::post(std::string inputJson, ReplyHandler onReply) {
  // The thread starts with the first call, so an unused gateway has none.
  if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  {
    std::lock_guard<std::mutex> g(shared_->lock);
    shared_->jobs.push_back(Shared::Job{std::move(inputJson), std::move(onReply)});
  }
  MainThread::expect();
  shared_->wake.notify_one();
}

void NewgroundsGateway::work() {
  std::shared_ptr<Shared> shared = shared_;
  for (;;) {
    Shared::Job job;
    {
      std::unique_lock<std::mutex> g(shared->lock);
      shared->wake.wait(g, [&] { return shared->stop || !shared->jobs.empty(); });
      // Stopping wins over waiting jobs, which stay queued for the destructor to settle.
      if (shared->stop) return;
      job = std::move(shared->jobs.front());
      shared->jobs.pop_front();
    }
    net::HttpRequest request;
    request.url = url_;
    request.post = true;
    request.form = {{"input", std::move(job.input)}};
    // The same flag that ends the loop cancels the running request, so `join` need not wait for a
    // full reply.
    request.cancel = &shared->stop;
    net::HttpReply reply = net::Http::perform(request);
    MainThread::post([shared, reply = std::move(reply), onReply = std::move(job.onReply)] {
      if (shared->alive && onReply) onReply(reply);
    });
  }
}

}  // namespace platform::services
