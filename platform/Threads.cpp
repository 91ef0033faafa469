#include "platform/Threads.hpp"

#include <pthread.h>
#include <sched.h>

namespace platform {

void Threads::setBackground(std::thread& thread, bool background) {
#ifdef SCHED_BATCH
  // Both classes take priority 0, and moving between them needs no privilege. A refusal leaves
  // the thread as it was, which only costs the thread that hands work over some time.
  sched_param param{};
  param.sched_priority = 0;
  pthread_setschedparam(thread.native_handle(), background ? SCHED_BATCH : SCHED_OTHER, &param);
#else
  (void)thread;
  (void)background;
#endif
}

}  // namespace platform
