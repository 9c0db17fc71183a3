#include "Qor/Util/Session.h"

#include "Platform/Failure.h"

namespace Qor::Util {

ServerUri::ServerUri(std::string base_url)
    : base_url_(std::move(base_url)), uri_(Text::Uri::parse(base_url_)) {}

const Text::Uri& ServerUri::get() const {
  if (uri_ && uri_->is_absolute() && !uri_->host().empty()) return *uri_;
  throw Platform::ProgramFailure("the game server's base URL " + Text::print(base_url_) +
                                 " does not parse as an absolute URL with a host");
}

}  // namespace Qor::Util
