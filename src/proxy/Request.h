// A request on its way through the page pipeline, and what its steps have in common.
#pragma once

#include <functional>
#include <string>

#include "Lua/Kinds.h"
#include "Qor/Util/ConnRef.h"
#include "VarnholtServer/Replies.h"

namespace proxy {

using Qor::Util::ConnRefT;
using Qor::Util::Page;
using Qor::Util::PageRequest;
using Qor::Util::PageResult;
using Qor::Util::SessionHandle;
using VarnholtServer::add_error_banner;
using VarnholtServer::make_html_response;
using VarnholtServer::Response;

/// What the browser asked for, with the record that serves it.
struct Request : PageRequest {
  ConnRefT conn;
  /// The fields of the query, then those of the body.
  Text::Fields allparams;

  State::StateMaps& state() const { return *conn.connStateRef; }
};

using PathHandler = std::function<Response(const Request&)>;

/// The request's query, then the page's, then the request's body.
Text::Fields page_parameters(const PageRequest& request, const Page& page);

Lua::Host script_host(const ConnRefT& conn);

/// False when the player has switched the intercept and automation scripts off.
bool runs_automation(const State::StateMaps& state);

/// Replaces the state by what the game says now, and stores it.
void reload_and_store_state(const ConnRefT& conn);

/// Starts work that the request neither waits for nor depends on.
void start_in_background(std::function<void()> work);

/// Writes "<step>: <uri> [<fields>]" to the debug log.
void log_step(std::string_view step, const PageRequest& request);

}  // namespace proxy
