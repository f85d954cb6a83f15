// The service tests' requests go through the client linked into this program rather than the
// game's network module, which the tests of a packaged build, knowing no build folder, would not
// find (engine/core/program_module.h). Set before main, so before any test requests anything.
#include "engine/services/web/http_client.h"

namespace {

const bool kRequestsInProcess = (vt::useWebClient(&vt::httpWebClient()), true);

}  // namespace
