// The command dispatcher that the desktop bridge hands every request from the page.
#pragma once

#include "bridge/command_request.h"
#include "config_dir.h"
#include "host_interfaces.h"
#include "store.h"
#include "time_name.h"
#include "write_atomic.h"

namespace corvanel {

// Everything the commands reach outside themselves. The desktop side owns the objects;
// they must outlive every request, portrait tasks included.
struct CommandContext {
  Store& store;
  ConfigDirLookup config_dir;  // normally corvanel::config_dir
  FolderPicker& folder_picker;
  ImageFilePicker& image_picker;
  ClipboardFiles& clipboard;
  TaskRunner& tasks;
  PortraitLookup& portraits;
};

// Runs one request. Returns false, without answering, when no command has that name, so
// the bridge can reject it. Otherwise decodes the arguments (a missing or mistyped one is
// answered with the bridge's rejection text before any command code runs), runs the
// command and answers through request.respond exactly once; fetch_ranking_portrait is
// decoded on context.tasks and answered by context.portraits when its lookup ends. Returns
// true in every such case.
bool invoke_handler(CommandRequest request, CommandContext& context);

}  // namespace corvanel
