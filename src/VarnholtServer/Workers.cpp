/*
 * Takes requests out of the two slots and sees that each gets a reply. The sequential worker runs
 * the handler itself and logs around it, while the fast one only starts a thread per request. Both
 * use one wrapper that turns an exception into a failure reply, because the connection's thread
 * waits for the box to be filled.
 */
#include "VarnholtServer/Workers.h"

#include <fmt/core.h>

#include "Logging/Console.h"
#include "Logging/Logs.h"
#include "Platform/Thread.h"

namespace VarnholtServer {
namespace {

using Platform::current_time;

/// Runs `work`, which sees to the reply unless it throws.
void reply_to_failure(std::string_view worker, const QueuedRequest& queued, auto work) {
  try {
    work();
  } catch (const std::exception& failure) {
    Logging::console_line(fmt::format("{} Some: {}", worker, failure.what()));
    // A handler that throws has not reached its own `put`, so the box is still empty here.
    queued.reply->put(make_failure_response(failure));
  }
}

Response handle_logged(const QueuedRequest& queued, const Handler& handler) {
  const auto& [uri, fields] = queued.request;
  Logging::log_file_retrieval("proxy:" + Text::print(uri), fields);
  Logging::logtime_url("request", uri);
  // Taken after the request is logged, so that the interval covers the handler alone. A handler
  // that throws leaves no total.
  const Platform::UtcTime start = current_time();
  Response response = handler(queued.request, queued.session);
  Logging::logtime_interval("** total to create response: " + Text::print(uri), current_time(),
                            start);
  return response;
}

void handle_fast(const QueuedRequest& queued, const Handler& handler) {
  reply_to_failure("msw", queued,
                   [&] { queued.reply->put(handler(queued.request, queued.session)); });
}

}  // namespace

void run_sequential_worker(RequestSlot& mseq, const Handler& handler) {
  for (;;) {
    const QueuedRequest queued = mseq.take();
    reply_to_failure("mseq", queued, [&] { queued.reply->put(handle_logged(queued, handler)); });
  }
}

void run_fast_worker(RequestSlot& msw, const Handler& handler) {
  for (;;) {
    const QueuedRequest queued = msw.take();
    // This wrapper catches a thread that fails to start; handle_fast has its own, since exceptions
    // do not cross threads. The copies are needed because `queued` ends with this round.
    reply_to_failure("msw", queued,
                     [&] { Platform::spawn([queued, handler] { handle_fast(queued, handler); }); });
  }
}

}  // namespace VarnholtServer
