// The game makes its http(s) requests through the network module (engine/services/web_client.h),
// found where the game finds its modules: here, as a program in the build folder, the one built
// beside the game's executable. Loaded the way the game loads it, it answers like the client
// linked into this program.
#include <gtest/gtest.h>

#include "engine/services/web/http_client.h"
#include "engine/services/web_request.h"
#include "services_test_support.h"

namespace {

#ifdef VT_RUN_FROM_BUILD_TREE
TEST(WebClientModule, TheGamesModuleLoadsAndAnswersLikeTheLinkedClient) {
  vt::test::LoopbackServer server;
  server.server().Get("/hello", [](const httplib::Request&, httplib::Response& r) { r.set_content("hi", "text/plain"); });
  vt::useWebClient(nullptr);  // as the game: no client of its own
  std::string error;
  const vt::WebClient* module = vt::webClient(error);
  const vt::WebResponse fetched = vt::fetchText(server.url("/hello"));
  const vt::WebResponse refused = vt::fetchText("http://127.0.0.1:1/nothing-listens");
  vt::useWebClient(&vt::httpWebClient());
  ASSERT_NE(module, nullptr) << error;
  EXPECT_NE(module, &vt::httpWebClient());
  EXPECT_TRUE(fetched.ok) << fetched.error;
  EXPECT_EQ(fetched.body, "hi");
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("request failed"), std::string::npos) << refused.error;
}
#endif

}  // namespace
