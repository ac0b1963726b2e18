// The message-dialog service: "dialog:message" with its arguments read here, shown by the
// toolkit backend.
#include "platform.h"
#include "toolkit.h"

namespace corvanel::platform {
namespace {

using nlohmann::json;

std::string text_argument(const json& args, const char* key, std::string fallback) {
  auto found = args.find(key);
  return found != args.end() && found->is_string() ? found->get<std::string>() : std::move(fallback);
}

MessageKind message_kind(std::string_view kind) {
  if (kind == "error") return MessageKind::error;
  if (kind == "info") return MessageKind::info;
  return MessageKind::warning;
}

MessageButtons message_buttons(std::string_view buttons) {
  if (buttons == "ok_cancel") return MessageButtons::ok_cancel;
  if (buttons == "yes_no") return MessageButtons::yes_no;
  return MessageButtons::ok;
}

class MessageDialogService final : public Service {
 public:
  std::string_view area() const override { return "dialog"; }

  bool invoke(std::string_view name, const json& args, Responder respond, const AppHandle& app) override {
    if (name != "message") return false;
    auto message = args.find("message");
    if (message == args.end() || !message->is_string()) {
      respond(std::unexpected(std::string("invalid args `message` for command `dialog:message`")));
      return true;
    }
    MessageDialogRequest request{.title = text_argument(args, "title", app.context().identity.product_name),
                                 .message = message->get<std::string>(),
                                 .kind = message_kind(text_argument(args, "kind", "info")),
                                 .buttons = message_buttons(text_argument(args, "buttons", "ok"))};
    show_message_dialog(request, [respond = std::move(respond)](bool confirmed) { respond(json(confirmed)); });
    return true;
  }
};

}  // namespace

std::unique_ptr<Service> message_dialog_service() { return std::make_unique<MessageDialogService>(); }

}  // namespace corvanel::platform
