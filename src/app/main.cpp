// The process entry: names the main thread and runs the application under the start-up guard.
#include <pthread.h>

#include "start_up.h"

int main() {
  pthread_setname_np(pthread_self(), "main");
  return corvanel::run_guarded([] { corvanel::run_app(); });
}
