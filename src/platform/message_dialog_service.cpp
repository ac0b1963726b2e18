// The message-dialog service: "dialog:message" with its arguments read here, shown by the
// toolkit backend.
#include "platform.h"
#include "toolkit.h"

namespace corvanel::platform {
namespace {

using nlohmann::json;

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

// Only the message is required; a title, kind or button set that is not a string is the default.
class MessageDialogService final : public Service {
 public:
  MessageDialogService() : Service("dialog") {
    commands().add_answering(
        "message",
        arguments(arg::string("message"), arg::string_if_any("title"), arg::string_if_any("kind"),
                  arg::string_if_any("buttons")),
        [](Responder respond, const AppHandle& app, std::string_view message, std::optional<std::string_view> title,
           std::optional<std::string_view> kind, std::optional<std::string_view> buttons) {
          MessageDialogRequest request{.title = title ? std::string(*title) : app.context().identity.product_name,
                                       .message = std::string(message),
                                       .kind = message_kind(kind.value_or("info")),
                                       .buttons = message_buttons(buttons.value_or("ok"))};
          show_message_dialog(request, [respond = std::move(respond)](bool confirmed) { respond(json(confirmed)); });
        });
  }
};

}  // namespace

std::unique_ptr<Service> message_dialog_service() { return std::make_unique<MessageDialogService>(); }

}  // namespace corvanel::platform
