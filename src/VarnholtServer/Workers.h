// The two queues of requests and the workers that empty them. Every request that is put in gets
// its reply: when the handler fails, that is printed and the reply tells of it.
#pragma once

#include <functional>
#include <memory>

#include "Platform/Box.h"
#include "VarnholtServer/Replies.h"

namespace VarnholtServer {

using Handler =
    std::function<Response(const Qor::Util::PageRequest&, const Qor::Util::SessionHandle&)>;

struct QueuedRequest {
  Qor::Util::PageRequest request;
  Qor::Util::SessionHandle session;
  std::shared_ptr<Platform::Box<Response>> reply;
};

/// Where one request waits for its worker. A connection that finds it full waits its turn.
using RequestSlot = Platform::Box<QueuedRequest>;

/// The ways to the two workers, each named after its worker.
struct RequestQueue {
  RequestSlot mseq;
  RequestSlot msw;
};

/// Handles one request at a time, in the order of their arrival.
[[noreturn]] void run_sequential_worker(RequestSlot& mseq, const Handler& handler);

/// Gives every request a thread of its own, so that none waits behind another.
[[noreturn]] void run_fast_worker(RequestSlot& msw, const Handler& handler);

}  // namespace VarnholtServer
