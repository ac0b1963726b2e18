// Fixed values of the desktop interfaces.
#include "host_interfaces.h"

namespace corvanel {

FileFilter image_file_filter() { return FileFilter{"Images", {"png", "jpg", "jpeg", "gif", "webp"}}; }

}  // namespace corvanel
