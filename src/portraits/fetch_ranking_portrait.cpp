/*
 * Looks a character up in the rankings and keeps its portrait as a managed image.
 * fetch_ranking_portrait checks the data folder and the name on the caller's thread, then starts a
 * shared LookupCall on the network thread. The call opens a client, searches reboot index 0 and
 * then 1, downloads the first portrait address it finds, and hands the bytes to the files task
 * runner. There the caller's current managed file is reused if its bytes are equal; otherwise a
 * new file is stored. Each callback holds a shared_ptr to the call, so the call lives until its
 * last step ends.
 */
#include "fetch_ranking_portrait.h"

#include <memory>

#include "commands/data_folder.h"
#include "commands/file_reads.h"
#include "commands/image_commands.h"

namespace corvanel {
namespace {

// One call: its client and buffers live exactly as long as the call.
class LookupCall : public std::enable_shared_from_this<LookupCall> {
 public:
  LookupCall(std::filesystem::path folder, std::string name, std::optional<std::string> current, Responder done,
             const RankingSettings& settings, RankingNetwork& network, TaskRunner& files)
      : folder_(std::move(folder)),
        name_(std::move(name)),
        current_(std::move(current)),
        done_(std::move(done)),
        settings_(settings),
        network_(network),
        files_(files) {}

  void start() {
    // Client creation is posted to the network thread, since client_ is used only there.
    network_.post([self = shared_from_this()] { self->open_client(); });
  }

 private:
  void open_client() {
    std::string failure;
    client_ = RankingClient::make(network_, settings_, failure);
    // A setup failure answers with the client's own failure text after kNetworkSetupPrefix.
    if (!client_) return answer(std::unexpected(kNetworkSetupPrefix + failure));
    search(0);
  }

  void search(int reboot_index) {
    client_->get(ranking_search_url(settings_.service_url, reboot_index, name_), "application/json",
                 kMaxRankingPageBytes, [self = shared_from_this(), reboot_index](RankingResponse response) {
                   self->searched(reboot_index, std::move(response));
                 });
  }

  void searched(int reboot_index, RankingResponse response) {
    if (response.error) return answer(std::unexpected(ranking_error_message(*response.error)));
    // A body that failed to arrive, or one larger than kMaxRankingPageBytes, gives the generic
    // unexpected-response text.
    if (response.body_failed || response.over_cap) return answer(std::unexpected(std::string(kRankingUnexpectedText)));
    const auto page = nlohmann::json::parse(response.body, nullptr, false);
    if (page.is_discarded()) return answer(std::unexpected(std::string(kRankingUnexpectedText)));
    if (auto address = find_portrait_address(page, name_)) return download(*address);
    // If the name is not on index 0, index 1 is searched. If it is not on index 1 either, the
    // answer is null rather than an error.
    if (reboot_index == 0) return search(1);
    answer(nlohmann::json(nullptr));
  }

  void download(const std::string& address) {
    client_->get(address, "image/*", kMaxImageBytes,
                 [self = shared_from_this()](RankingResponse response) { self->downloaded(std::move(response)); });
  }

  void downloaded(RankingResponse response) {
    if (response.error) return answer(std::unexpected(ranking_error_message(*response.error)));
    if (response.over_cap) return answer(std::unexpected(std::string(kImageTooLargeText)));
    if (response.body_failed) return answer(std::unexpected(std::string(kPortraitInterruptedText)));
    // The client is released here, on the network thread, before the work moves to the files task.
    // The later reset in answer then finds it already empty.
    client_.reset();
    files_.spawn([self = shared_from_this(), bytes = std::move(response.body)] { self->answer(self->keep(bytes)); });
  }

  // The caller's own reference when it already names these bytes; otherwise a new file.
  CommandResult keep(const std::string& bytes) const {
    if (current_ && current_->starts_with(kManagedPrefix)) {
      const std::string_view rest = std::string_view(*current_).substr(kManagedPrefix.size());
      if (check_managed_name(rest)) {
        // A file above the cap cannot equal the download; its failed read counts as different.
        const auto existing = read_file_bytes(folder_ / kImagesFolder / std::string(rest), kImageReadCap);
        // When the stored bytes equal the download, the caller's reference is returned as it is
        // and no new file is written.
        if (existing && *existing == bytes) return nlohmann::json(*current_);
      }
    }
    auto stored = store_image(folder_, bytes);
    if (!stored) return std::unexpected(stored.error());
    return nlohmann::json(*stored);
  }

  void answer(CommandResult result) {
    client_.reset();
    // std::exchange clears done_ before calling it, so the responder runs at most once even if
    // answer is reached again.
    if (done_) std::exchange(done_, nullptr)(std::move(result));
  }

  const std::filesystem::path folder_;
  const std::string name_;
  const std::optional<std::string> current_;
  Responder done_;
  const RankingSettings settings_;
  RankingNetwork& network_;
  TaskRunner& files_;
  std::unique_ptr<RankingClient> client_;  // touched on the network thread only
};

}  // namespace

void fetch_ranking_portrait(Store& state, const std::string& name, const std::optional<std::string>& current,
                            Responder done, const RankingSettings& settings, RankingNetwork& network,
                            TaskRunner& files) {
  // These early failures call done synchronously on the caller's thread, before any transfer
  // starts.
  auto folder = require_data_folder(state);
  if (!folder) return done(std::unexpected(folder.error()));
  auto trimmed = ranking_name(name);
  // A name that ranking_name rejects is answered with kRankingNameText, without a lookup.
  if (!trimmed) return done(std::unexpected(std::string(kRankingNameText)));
  std::make_shared<LookupCall>(std::move(*folder), std::move(*trimmed), current, std::move(done), settings, network,
                               files)
      ->start();
}

}  // namespace corvanel
