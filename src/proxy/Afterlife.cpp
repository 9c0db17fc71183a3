/*
 * Judges by the path of the page that came back, and reloads the state before handlereq works with
 * it.
 */
#include "proxy/Afterlife.h"

#include "proxy/DefaultPath.h"
#include "proxy/Finish.h"

namespace proxy {

Response handle_valhalla(const Request& request) {
  const Page page = plain_fetch(request);
  if (page.uri.path() != "/valhalla.php") reload_and_store_state(request.conn);
  return handlereq(request, page);
}

}  // namespace proxy
