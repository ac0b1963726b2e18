// The page's updater commands, each on a thread of its own that the program's end stops and
// waits for.
#include "updater_service.h"

#include <stop_token>
#include <thread>

#include "platform/running_executable.h"
#include "updater.h"

namespace corvanel::platform::updater {
namespace {

using nlohmann::json;

// Registers the "check" and "download_and_install" commands and runs each on a detached thread
// counted by threads_. Every thread uses the one Updater that updater_for builds, so the release a
// check finds is the one a later install uses.
class UpdaterService final : public Service {
 public:
  UpdaterService(std::string ca_bundle, std::filesystem::path executable)
      : Service("updater"),
        ca_bundle_(std::move(ca_bundle)),
        // Read at start-up, before any install.
        executable_(executable.empty() ? running_executable() : std::move(executable)) {
    commands()
        .add_answering("check", arguments(arg::optional_unsigned("timeout")),
                       [this](Responder respond, const AppHandle& app, std::optional<std::uint64_t> timeout) {
                         // An omitted timeout falls back to kDefaultCheckTimeoutMs (15 000 ms); a
                         // given one is used as milliseconds.
                         check(app, timeout ? static_cast<long>(*timeout) : kDefaultCheckTimeoutMs, std::move(respond));
                       })
        .add_answering("download_and_install", [this](Responder respond, const AppHandle& app) {
          download_and_install(app, std::move(respond));
        });
  }

 private:
  // Requesting stop first lets every Updater built from stop_'s token end a check's or a
  // download's transfer, so the wait can finish within the deadline. The result is whatever
  // close_and_wait reports about the counted threads.
  bool end_background_work(Deadline deadline) override {
    stop_.request_stop();
    return threads_.close_and_wait(deadline);
  }

  // Detached, but counted until the work and everything it holds are gone.
  void start_thread(Responder respond, std::function<void(Responder)> work) {
    // When threads_ refuses another thread, the command is answered at once with kFetchStoppedText
    // and no thread starts.
    if (!threads_.begin()) return respond(std::unexpected(std::string(kFetchStoppedText)));
    std::thread([this, respond = std::move(respond), work = std::move(work)]() mutable {
      work(std::move(respond));
      // Clearing work before finish() destroys its captures, such as the shared Updater and the
      // copied AppHandle, while the thread is still counted. Once the count reaches zero, nothing
      // a thread held remains alive.
      work = nullptr;
      threads_.finish();
    }).detach();
  }

  void check(const AppHandle& app, long timeout_ms, Responder respond) {
    start_thread(std::move(respond), [updater = updater_for(app), timeout_ms](Responder respond) {
      // An error becomes the command's error text; an empty optional (no newer version) becomes
      // null; otherwise the answer is the release's version, notes and pub_date.
      auto release = updater->check(timeout_ms);
      if (!release) return respond(std::unexpected(release.error()));
      if (!*release) return respond(json(nullptr));
      respond(json{{"version", (*release)->version}, {"notes", (*release)->notes}, {"pub_date", (*release)->pub_date}});
    });
  }

  void download_and_install(const AppHandle& app, Responder respond) {
    start_thread(std::move(respond), [updater = updater_for(app), app](Responder respond) {
      // The progress callbacks capture this thread's copy of app by reference. They are called
      // only within download_and_install, while that copy is alive.
      auto installed = updater->download_and_install(
          {.started =
               [&](std::optional<std::uint64_t> length) {
                 // content_length is null when the download announces no length.
                 app.emit(kDownloadEvent, {{"event", "Started"},
                                           {"data", {{"content_length", length ? json(*length) : json(nullptr)}}}});
               },
           .chunk =
               [&](std::size_t length) {
                 app.emit(kDownloadEvent, {{"event", "Progress"}, {"data", {{"chunk_length", length}}}});
               }});
      if (!installed) return respond(std::unexpected(installed.error()));
      // "Finished" is emitted only after a successful install; a failure is answered with its
      // error text and no Finished event.
      app.emit(kDownloadEvent, {{"event", "Finished"}});
      respond(json(nullptr));
    });
  }

  // Made at the first command: the settings live in the context, which exists only once built.
  std::shared_ptr<Updater> updater_for(const AppHandle& app) {
    // The lock ensures that commands arriving together build a single Updater and that they all
    // share it.
    std::lock_guard lock(mutex_);
    if (!updater_) {
      const UpdaterSettings& settings = app.context().updater;
      // Only the first configured endpoint is used; with no endpoints the Updater gets an empty
      // endpoint. The stop token ties the Updater's transfers to end_background_work.
      updater_ = std::make_shared<Updater>(
          UpdaterConfig{.endpoint = settings.endpoints.empty() ? std::string() : settings.endpoints.front(),
                        .public_key = settings.public_key,
                        .running_version = app.context().identity.version,
                        .executable = executable_,
                        .ca_bundle = ca_bundle_,
                        .user_agent = app.context().identity.product_name + "/" + app.context().identity.version,
                        .stop = stop_.get_token()});
    }
    // Each worker thread keeps its own reference, so the Updater outlives any thread that still
    // uses it.
    return updater_;
  }

  std::string ca_bundle_;
  std::filesystem::path executable_;
  std::mutex mutex_;
  std::shared_ptr<Updater> updater_;
  // The token of this source goes into the configuration of the one Updater, so a single
  // request_stop reaches every transfer it runs.
  std::stop_source stop_;
  RunningWork threads_;
};

}  // namespace

std::unique_ptr<Service> make_updater_service(std::string ca_bundle, std::filesystem::path executable) {
  return std::make_unique<UpdaterService>(std::move(ca_bundle), std::move(executable));
}

}  // namespace corvanel::platform::updater

namespace corvanel::platform {

std::unique_ptr<Service> updater_service() { return updater::make_updater_service(); }

}  // namespace corvanel::platform
