#pragma once
// Shared pieces of the service tests: a fresh engine with a temporary data folder, the platform
// services made from test settings (no latency, no real network), and a loopback HTTP server.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/test_support.h"
#include "engine/scene/engine.h"
#include "engine/services/platform_services.h"

namespace vt::test {

// An HTTP server on 127.0.0.1 at a port the system picks. Handlers run on the server's threads.
class LoopbackServer {
 public:
  LoopbackServer() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LoopbackServer() {
    // The socket already accepts connections; wait for the accept loop so stop() can end it.
    while (!server_.is_running()) std::this_thread::yield();
    server_.stop();
    thread_.join();
  }
  httplib::Server& server() { return server_; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Settings for tests: the shipped file with every ad event at the next frame and full-screen ads
// that close after one second.
inline ServiceSettings testSettings() {
  ServiceSettings s;
  EXPECT_TRUE(s.loadFile(ServiceSettings::defaultPath()));
  s.set("ads.latency", "0");
  s.set("ads.init_latency", "0");
  for (const char* f : {"interstitial", "rewarded", "rewarded_interstitial", "app_open"})
    s.set(std::string("ads.") + f + ".seconds", "1");
  return s;
}

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = tempDir("vt-services");
    engine = std::make_unique<Engine>(EngineConfig{dataDir, false, false});
  }
  void TearDown() override {
    services.reset();
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  // Makes the platform services; tests adjust the settings first.
  PlatformServices& start(ServiceSettings s = testSettings()) {
    services = std::make_unique<PlatformServices>(*engine, std::move(s));
    return *services;
  }
  Engine& e() { return *engine; }
  void frames(int n = 1) { engine->runFrames(n); }
  bool logged(std::string_view fragment) const { return engine->log().contains(fragment); }

  std::string dataDir;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<PlatformServices> services;
};

}  // namespace vt::test
