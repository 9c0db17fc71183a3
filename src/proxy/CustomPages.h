// Pages that the proxy answers itself. All need a loaded state.
#pragma once

#include "proxy/Request.h"

namespace proxy {

/// Runs automate.lua once and says how it went.
Response handle_custom_automate_page(const Request& request);

/// Changes one value of the state if asked to, then has printer.lua draw the settings page.
Response handle_custom_settings(const Request& request);

/// The list of turn logs, or the summary of one. It changes nothing, and so needs no pwd.
Response handle_custom_logs(const Request& request);

}  // namespace proxy
