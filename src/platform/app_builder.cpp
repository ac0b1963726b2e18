// The builder: what run_app registers, handed to the toolkit backend in one piece.
#include "bridge.h"
#include "platform.h"
#include "toolkit.h"

namespace corvanel::platform {

// The invoke key is drawn when the builder is made, not at build; draw_invoke_key throws when the
// system's random source fails.
AppBuilder AppBuilder::with_defaults() {
  AppBuilder builder;
  builder.invoke_key_ = draw_invoke_key();
  return builder;
}

AppBuilder& AppBuilder::setup(SetupHook hook) {
  setup_ = std::move(hook);
  return *this;
}

AppBuilder& AppBuilder::service(std::unique_ptr<Service> service) {
  services_.push_back(std::move(service));
  return *this;
}

AppBuilder& AppBuilder::invoke_handler(InvokeHandler handler) {
  invoke_handler_ = std::move(handler);
  return *this;
}

AppBuilder& AppBuilder::before_exit(BackgroundWorkEnd end) {
  background_work_.push_back(std::move(end));
  return *this;
}

// Callable only on an rvalue: every part is moved into start_app_core, so a builder serves one
// build. The setup hook runs after the core has started and before the App is returned, and its
// error is returned in place of the App.
Result<App> AppBuilder::build(AppContext context) && {
  auto core = start_app_core({.context = std::move(context),
                              .invoke_key = std::move(invoke_key_),
                              .states = std::move(states_),
                              .services = std::move(services_),
                              .invoke_handler = std::move(invoke_handler_),
                              .background_work = std::move(background_work_)});
  if (!core) return std::unexpected(core.error());
  if (setup_) {
    if (auto ready = setup_(AppHandle(*core)); !ready) return std::unexpected(ready.error());
  }
  return App(*core);
}

}  // namespace corvanel::platform
