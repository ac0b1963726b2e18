// The program with the never-shown page and a delayed show held off for an hour, so that a test can
// tell a window kept hidden from one the delayed show has shown, however slowly the page loads.
#include <pthread.h>

#include <chrono>

#include "app/start_up.h"

int main() {
  pthread_setname_np(pthread_self(), "main");
  return corvanel::run_guarded([] { corvanel::run_app(std::chrono::hours(1)); });
}
