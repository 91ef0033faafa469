#include "platform/Threads.hpp"

#include <pthread.h>
#include <sched.h>

namespace platform {

void Threads::runAsBackground() {
#ifdef SCHED_BATCH
  // The priority of the batch class must be 0. Lowering a thread's class needs no privilege; a
  // refusal leaves it as it was, which is only slower for the thread that handed work over.
  sched_param param{};
  param.sched_priority = 0;
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
#endif
}

}  // namespace platform
