// The cross-promotion of our own apps: the rotation rules alone, then the three slots of
// AdsManager against a loopback picture server, with the faults a server can throw at them.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/services/picture_download.h"
#include "engine/ui/widgets.h"
#include "game/scenes/GameContent.h"
#include "game/services/OurApps.h"
#include "game/services/LoadingScript.h"
#include "game_services_fixture.h"
#include "services/hostile_pictures.h"

namespace vt::test {
namespace {

// Successive choices of one slot, each recorded as shown as an installed picture records it.
std::vector<std::string> rotate(const std::string& clicked, const std::string& candidates, int times,
                                std::string* shownOut = nullptr) {
  std::string shown;
  std::vector<std::string> out;
  for (int i = 0; i < times; ++i) {
    // next() takes the shown list by reference and may rewrite it when the rotation restarts, so
    // the same variable has to go back in on every round.
    std::string name = OurApps::next(clicked, shown, candidates);
    out.push_back(name);
    // An empty name means there was nothing to show, so it joins the results but not the shown
    // list.
    if (!name.empty()) shown = OurApps::appended(shown, name);
  }
  if (shownOut) *shownOut = shown;
  return out;
}

TEST(OurAppsRotation, TheCasesOfTheRotation) {
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    std::string clicked, candidates;
    V expected;
  };
  // With B clicked and A,B,C on offer, A and C come first; C is the last candidate, so the list
  // restarts as just "B" and A follows. With only A,B on offer, B is skipped and never enters the
  // shown list, so after A the rotation never restarts. In the substring case CarPro is passed
  // over although only Car was clicked.
  const std::vector<Case> cases = {
      {"plain rotation", "", "A,B,C", {"A", "B", "C", "A", "B", "C", "A"}},
      {"a clicked app is never shown again", "B", "A,B,C", {"A", "C", "A", "C", "A"}},
      {"every app clicked", "A,B", "A,B", {"", "", ""}},
      {"the restart needs the last candidate shown", "B", "A,B", {"A", "", ""}},
      {"names match as substrings", "Car", "Car,CarPro", {"", ""}},
      {"no candidates", "", "", {"", ""}},
  };
  // The length of the expected list sets how many rounds are played, so a case that must stay
  // empty repeats "" to show that it does not recover.
  for (const Case& c : cases) EXPECT_EQ(rotate(c.clicked, c.candidates, static_cast<int>(c.expected.size())), c.expected) << c.what;

  // After C the shown list restarts from the clicked list.
  std::string shown = "A,B,C";
  // next() only picks and, if needed, restarts: the list is left empty here because adding "A" is
  // the caller's job once the picture is installed.
  EXPECT_EQ(OurApps::next("", shown, "A,B,C"), "A");
  EXPECT_EQ(shown, "");
  shown = "A,C";
  EXPECT_EQ(OurApps::next("B", shown, "A,B,C"), "A");
  // The restarted list begins with the clicked apps, so B counts as shown already and is skipped
  // in the new round too.
  EXPECT_EQ(shown, "B");
}

TEST(OurAppsRotation, CreativesReadPictureAndLinkAroundTheDollars) {
  auto c = OurApps::parseCreative("http://x/p.png$https://store/app$ignored");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->picture, "http://x/p.png");
  EXPECT_EQ(c->link, "https://store/app");
  EXPECT_EQ(OurApps::parseCreative("a$b")->link, "b");
  // Without a dollar there is no link to open, so the result is empty rather than a creative with
  // half its parts.
  EXPECT_FALSE(OurApps::parseCreative("http://x/p.png"));
}

std::string png(int w, int h) { return goodPng(w, h); }

TEST(PictureDecoding, BadPicturesAreRefusedBeforeTheyCostMemory) {
  std::string error;
  EXPECT_TRUE(decodePicture(png(4, 3), 2048, error));
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not a picture", "<html>hello</html>"},
      {"truncated", png(64, 64).substr(0, 60)},
      {"too large a side", png(300, 2)},
  };
  // A PNG header that claims a picture of 5000 x 5000 pixels (a hundred megabytes decoded).
  const std::string giant = pngClaiming(5000, 5000);
  // The limit of 256 is for the longer side: 300 x 2 fails on its width alone, while the truncated
  // 64 x 64 picture is within the limit and must fail because its data ends early.
  for (const Case& c : cases) EXPECT_FALSE(decodePicture(c.bytes, 256, error)) << c.what;
  EXPECT_FALSE(decodePicture(giant, 2048, error));
  // The data behind this header is only a few bytes, so a decoder could also fail on that. The
  // wording shows that the claimed size was what stopped it, before room for 5000 x 5000 x 4 bytes
  // was set aside.
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

// The name is used for a file in the cache, so a slash or ".." carried over from the address could
// lead out of that folder. Two addresses must also differ in name, or one app would show the
// other's picture.
TEST(PictureDecoding, CacheNamesComeFromAHashNeverFromTheAddress) {
  for (const char* address : {"http://a/../../etc/passwd", "http://a/b c", "https://x/%2e%2e/y.png"}) {
    const std::string name = pictureCacheName(address);
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_EQ(name.find(".."), std::string::npos);
    EXPECT_EQ(name.size(), 20u);
  }
  EXPECT_NE(pictureCacheName("http://a/1.png"), pictureCacheName("http://a/2.png"));
}

class OurAppsTest : public GameServicesTest {
 protected:
  void SetUp() override {
    GameServicesTest::SetUp();
    // The file name in the address picks the fault to serve. httplib runs this handler on its own
    // threads, which is why the hit counter is atomic.
    server.server().Get(R"(/(\w+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits;
      const std::string what = req.matches[1];
      // The sizes are set against the limits given in open(): "huge" sends 3 MiB where 1 MiB is
      // allowed, and "slow" waits 1.5 seconds where 0.5 is allowed. "giant" claims 32767 x 16384 x
      // 4 = 2,147,418,112 bytes, just under 2^31, so a check for signed 32-bit overflow alone
      // would let it through.
      if (what == "missing") res.status = 404;
      else if (what == "html") res.set_content("<html>not a picture</html>", "text/html");
      else if (what == "broken") res.set_content(png(32, 32).substr(0, 50), "image/png");
      else if (what == "huge") res.set_content(std::string(3 << 20, 'x'), "image/png");
      else if (what == "hdr") res.set_content(radianceEndlessRun(), "image/vnd.radiance");
      else if (what == "huffman") res.set_content(jpegHuffmanOverrun(), "image/jpeg");
      else if (what == "giant") res.set_content(pngClaiming(32767, 16384), "image/png");
      else if (what == "slow") {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content(png(8, 8), "image/png");
      } else {
        res.set_content(png(16, 8), "image/png");
      }
    });
  }
  // The three slots with apps A, B, C, each creative pointing at its own picture.
  nlohmann::json remote(const std::string& picture = "ok") {
    nlohmann::json r = {{"interstitialOurApp", "true"}, {"bannerOurApp", "true"}, {"bottomBannerOurApp", "true"},
                        {"priorApp", "A,B,C"},          {"priorBannerApp", "A,B"},  {"priorBottomBannerApp", "A,B,C"}};
    // The keys are the app name plus the slot's suffix: "A" for the interstitial, "ABanner" and
    // "ABottomBanner" for the other two. All nine share one picture address, so a cached copy can
    // serve every slot.
    for (const char* app : {"A", "B", "C"})
      for (const char* suffix : {"", "Banner", "BottomBanner"})
        r[std::string(app) + suffix] = server.url("/" + picture + ".png") + "$https://store.example/" + app;
    return r;
  }
  // Content is registered with the engine of the moment, so a test that calls restart() has to
  // come through here again for the new engine.
  void open(const nlohmann::json& values) {
    game::registerGameContent(e());
    ServiceSettings s = testSettings();
    s.set("promotion.timeout_seconds", "0.5");
    s.set("promotion.max_bytes", std::to_string(1 << 20));
    run(values, s);
  }
  // Runs frames until `done` holds; downloads run on threads of their own, within their limits.
  bool settle(const std::function<bool()>& done) {
    // At least two seconds of real time in all: the sleep lets the download threads work, and the
    // frame lets the game pick up what they finished. A condition that never holds costs the whole
    // wait.
    for (int i = 0; i < 400; ++i) {
      if (done()) return true;
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  // Shows the interstitial slot and waits until its picture is installed or refused.
  void showInterstitial() {
    const size_t lines = e().log().lines().size();
    policy().ShowOurAppInterstitial();
    const std::string before = pref("shownInt");  // after the choice, which may restart the rotation
    // An installed picture changes shownInt. A refused one leaves it alone, so refusal is noticed
    // by the log having grown by at least two lines since before the call.
    EXPECT_TRUE(settle([&] { return pref("shownInt") != before || e().log().lines().size() > lines + 1; }));
    frames(1);
  }
  bool shown(const std::string& panel) { return e().resolve("AdsManager/OurApps/" + panel)->activeSelf(); }
  const Picture* picture(const std::string& button) {
    // Null means either no Image component or no picture in it. The object itself must exist,
    // since the result of resolve() is used unchecked.
    const Image* image = e().resolve("AdsManager/OurApps/" + button)->getComponent<Image>();
    return image ? image->picture.get() : nullptr;
  }
  std::string pref(const char* key) { return e().prefs().getString(key, ""); }
  int logCount(std::string_view fragment) {
    int n = 0;
    for (const std::string& line : e().log().lines()) n += line.find(fragment) != std::string::npos;
    return n;
  }

  // The server and its counter outlive restart(), so addresses stay valid and hits add up over all
  // the runs of one test.
  LoopbackServer server;
  std::atomic<int> hits{0};
};

TEST_F(OurAppsTest, TheInterstitialRotatesOverRealDownloadsAndSkipsAClickedApp) {
  open(remote());
  std::vector<std::string> shownKeys;
  for (int i = 0; i < 4; ++i) {
    showInterstitial();
    EXPECT_TRUE(shown("ourAd"));
    shownKeys.push_back(pref("shownInt"));
    policy().CloseOurAppInterstitial();
    EXPECT_FALSE(shown("ourAd"));
  }
  // The third showing records C, the last candidate, so the fourth starts over and the list is "A"
  // again instead of growing.
  EXPECT_EQ(shownKeys, (std::vector<std::string>{"A", "A,B", "A,B,C", "A"}));
  ASSERT_NE(picture("ourAd/Frame/adButton"), nullptr);
  EXPECT_EQ(picture("ourAd/Frame/adButton")->width, 16);
  EXPECT_EQ(picture("ourAd/Frame/adButton")->height, 8);

  // The player goes to A: its link opens, the click is counted and A leaves the rotation.
  showInterstitial();  // B
  policy().OurInterstitialOnClick();
  EXPECT_FALSE(shown("ourAd"));
  EXPECT_EQ(e().app().openedUrls().back(), "https://store.example/B");
  EXPECT_EQ(pref("clickedApps"), "B");
  EXPECT_TRUE(logged("first String"));
  const auto& event = e().analytics().events().back();
  EXPECT_EQ(event.name, "OUR_APPS");
  ASSERT_EQ(event.params.size(), 1u);
  EXPECT_EQ(event.params[0].name, "Interstitial");
  EXPECT_EQ(event.params[0].value, "Clicked_B");
  std::vector<std::string> after;
  for (int i = 0; i < 4; ++i) {
    showInterstitial();
    after.push_back(policy().appName);
  }
  // B was clicked while the list was "A,B", so C comes next. That completes the round, the list
  // restarts as "B", and A and C alternate from there.
  EXPECT_EQ(after, (std::vector<std::string>{"C", "A", "C", "A"}));
  // Every good picture came from one address: the network was asked once, the cache after that.
  EXPECT_EQ(hits.load(), 1);
}

TEST_F(OurAppsTest, TheBannerAwayFromTheMenuInstallsOnceAndStaysHidden) {
  open(remote());
  policy().ShowOurAppBanner();
  // The banner waits before it chooses: after 1.9 seconds of game time nothing may be recorded
  // yet.
  e().advance(1.9);
  EXPECT_EQ(pref("shownBanners"), "");
  EXPECT_TRUE(settle([&] { return policy().isBannerShowed; }));
  EXPECT_EQ(pref("shownBanners"), "A");
  EXPECT_FALSE(shown("ourAdBanner"));
  EXPECT_NE(picture("ourAdBanner/adButtonBanner"), nullptr);
  policy().ShowOurAppBanner();
  e().advance(2.5);
  // A second installation would have made this "A,B"; once isBannerShowed is set, another request
  // changes nothing.
  EXPECT_EQ(pref("shownBanners"), "A");
}

TEST_F(OurAppsTest, TheBottomBannerStaysUpWhenClickedAndCountsEveryClick) {
  open(remote());
  policy().ShowOurAppBottomBanner();
  EXPECT_TRUE(settle([&] { return pref("shownBottomBanners") == "A"; }));
  frames(1);
  EXPECT_TRUE(shown("ourAdBottomBanner"));
  policy().OurBottomBannerOnClick();
  policy().OurBottomBannerOnClick();
  EXPECT_TRUE(shown("ourAdBottomBanner"));
  // Clicks are appended without looking for duplicates, and the panel stays up to take the second
  // one.
  EXPECT_EQ(pref("clickedApps"), "A,A");
  EXPECT_EQ(e().app().openedUrls().size(), 2u);
  EXPECT_TRUE(logged("second StringA,A"));
  policy().CloseOurAppBottomBanner();  // it has no close action
  EXPECT_TRUE(shown("ourAdBottomBanner"));
  policy().HideOurAppBottomBanner();
  EXPECT_FALSE(shown("ourAdBottomBanner"));
}

TEST_F(OurAppsTest, ALoadingCoverPutsTheBottomBannerAwayAndBringsItBackOnlyInTheMenus) {
  open(remote());
  for (bool inGame : {false, true}) {
    SCOPED_TRACE(inGame ? "in the level" : "in the menus");
    policy().HideOurAppBottomBanner();
    policy().ShowOurAppBottomBanner();
    ASSERT_TRUE(settle([&] { return shown("ourAdBottomBanner"); }));
    SceneObject& cover = e().createObject("LoadingPage");
    cover.addComponent<LoadingScript>().isInGame = inGame;
    frames(1);
    EXPECT_FALSE(shown("ourAdBottomBanner"));
    cover.setActive(false);
    // In the level this waits out every round of settle(), which is what shows that the banner
    // stays away and is not merely late.
    EXPECT_EQ(settle([&] { return shown("ourAdBottomBanner"); }), !inGame);
    e().destroy(cover);
  }
}

TEST_F(OurAppsTest, ABadPictureHidesItsSlotWithOneLineAndLeavesTheRestAlone) {
  for (const char* bad : {"missing", "html", "broken", "huge", "slow", "hdr", "huffman", "giant"}) {
    SCOPED_TRACE(bad);
    // Each fault needs a new engine and an empty data folder, or the log count and the preferences
    // checked below would carry over from the fault before.
    restart();
    nlohmann::json values = remote();
    // Only the interstitial's keys are replaced. The bottom banner keeps its good picture and so
    // shows whether a fault spreads to another slot.
    for (const char* app : {"A", "B", "C"}) values[app] = server.url(std::string("/") + bad + ".png") + "$https://store.example/x";
    open(values);
    policy().ShowOurAppBottomBanner();
    ASSERT_TRUE(settle([&] { return pref("shownBottomBanners") == "A"; }));
    showInterstitial();
    EXPECT_FALSE(shown("ourAd"));
    EXPECT_EQ(pref("shownInt"), "");  // nothing recorded: the same app comes again next time
    EXPECT_EQ(logCount("the picture of A was not shown"), 1);
    EXPECT_EQ(picture("ourAd/Frame/adButton"), nullptr);
    EXPECT_TRUE(shown("ourAdBottomBanner"));
  }
}

TEST_F(OurAppsTest, ACreativeWithoutADollarOrWithAnAddressThatIsNoWebAddressShowsNothing) {
  nlohmann::json values = remote();
  values["A"] = "http://127.0.0.1:1/a.png";
  values["B"] = "file:///etc/passwd$https://store.example/B";
  values["priorApp"] = "A,B";
  open(values);
  policy().ShowOurAppInterstitial();
  frames(2);
  EXPECT_EQ(logCount("the creative of A has no \"$\""), 1);
  EXPECT_FALSE(shown("ourAd"));
  EXPECT_EQ(pref("shownInt"), "");

  // A failed app is not recorded as shown, so with "A,B" the rotation would offer A every time and
  // never reach B.
  values["priorApp"] = "B";
  restart();
  open(values);
  showInterstitial();
  EXPECT_TRUE(logged("not an http(s) address"));
  EXPECT_FALSE(shown("ourAd"));
  EXPECT_EQ(hits.load(), 0);
}

TEST_F(OurAppsTest, SwitchesOffOrNoAppShowsNothingAndAClickWithNothingShownStoresNothing) {
  nlohmann::json values = remote();
  // The switch must read exactly "true"; a capital letter leaves the slot off.
  values["interstitialOurApp"] = "True";
  open(values);
  policy().ShowOurAppInterstitial();
  policy().OurInterstitialOnClick();
  frames(3);
  EXPECT_FALSE(shown("ourAd"));
  EXPECT_EQ(pref("clickedApps"), "");
  EXPECT_EQ(hits.load(), 0);
}

}  // namespace
}  // namespace vt::test

namespace vt::test {
namespace {

// A loopback HTTPS server with a certificate made for the test and signed by nobody the system
// trusts, as a stranger on the network would present.
class SelfSignedServer {
 public:
  SelfSignedServer() : key_(EVP_RSA_gen(2048)), cert_(X509_new()) {
    // The version field counts from zero, so 2 means X.509 version 3.
    X509_set_version(cert_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert_), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
    X509_set_pubkey(cert_, key_);
    X509_NAME* name = X509_get_subject_name(cert_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert_, name);
    // The signature covers all the fields set above, so signing has to come last. Subject and
    // issuer are the same name, which makes the certificate self-signed.
    X509_sign(cert_, key_, EVP_sha256());
    server_ = std::make_unique<httplib::SSLServer>(cert_, key_);
    server_->Get("/ok.png", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content(std::string(64, 'x'), "image/png");
    });
    // Binding happens before the thread starts, so the port is known and url() is usable as soon
    // as the constructor returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
  }
  // stop() does nothing on a server that is not running yet, and join() would then wait for ever;
  // hence the wait for is_running() first.
  ~SelfSignedServer() {
    while (!server_->is_running()) std::this_thread::yield();
    server_->stop();
    thread_.join();
    X509_free(cert_);
    EVP_PKEY_free(key_);
  }
  std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
  std::atomic<int> hits{0};

 private:
  EVP_PKEY* key_;
  X509* cert_;
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = 0;
  std::thread thread_;
};

TEST(PictureDownloadsOverHttps, AServerTheSystemDoesNotTrustIsRefused) {
  SelfSignedServer server;
  PictureDownloads downloads("", PictureLimits{2, 1 << 20, 512, 0});
  auto job = downloads.fetch(server.url("/ok.png"));
  for (int i = 0; i < 400 && !job->done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(job->done);
  EXPECT_EQ(job->picture, nullptr);
  // The body served is no picture, so a null picture alone would prove little. The SSL error and
  // the zero hits show that the connection was refused before any request was sent.
  EXPECT_NE(job->error.find("SSL"), std::string::npos) << job->error;
  EXPECT_EQ(server.hits.load(), 0);  // the request never got past the handshake
}

}  // namespace
}  // namespace vt::test

namespace vt::test {
namespace {

TEST(PictureDownloadsShutdown, ADownloadInFlightIsCutShortWhenTheGameCloses) {
  LoopbackServer server;
  server.server().Get("/slow.png", [](const httplib::Request&, httplib::Response& res) {
    // One byte every 50 milliseconds would need over 14 hours to reach the limit of 1 MiB, so the
    // size limit cannot be what ends this download.
    res.set_chunked_content_provider("image/png", [](size_t, httplib::DataSink& sink) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a byte now and then, for ever
      return sink.write("x", 1);
    });
  });
  const auto began = std::chrono::steady_clock::now();
  {
    // The inner scope destroys the downloads while the transfer is still running, and the clock is
    // read only after that.
    PictureDownloads downloads("", PictureLimits{30, 1 << 20, 512, 0});
    auto job = downloads.fetch(server.url("/slow.png"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(job->done);
  }
  // Five seconds is far below the limit of 30 given above, so passing means the destructor cut the
  // transfer short and did not wait for it to time out.
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
}

}  // namespace
}  // namespace vt::test
