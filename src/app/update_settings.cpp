// The updater's endpoint and public key, fixed by the build (CORVANEL_UPDATE_ENDPOINT and
// CORVANEL_UPDATE_PUBKEY); compiled once per executable so a test build can carry its own.
#include "app_config.h"

namespace corvanel {

platform::UpdaterSettings update_settings() { return {{CORVANEL_UPDATE_ENDPOINT}, CORVANEL_UPDATE_PUBKEY, "passive"}; }

}  // namespace corvanel
