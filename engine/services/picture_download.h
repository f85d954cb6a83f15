#pragma once
// Pictures from the network for the game's own promotion slots: each download runs on a worker
// thread of its own, within a size and a time limit, and is decoded by decodePicture
// (picture_decoder.h: PNG and JPEG only, the size checked from the header, a hard time limit), so
// a huge, slow, broken or hostile answer costs bounded memory and time and ends in an error text,
// never a crash or a hang. Good downloads are kept in a cache folder under names made from a hash
// of the address (never from the address itself), and a copy younger than `cacheSeconds` is used
// instead of asking the network again.
//
// Closing never waits long: the running downloads and decodes are told to stop, and a worker
// that has not ended within a fraction of a second (a name look-up the system cannot cut short)
// is left to end by itself; it holds only its own share of the state.
//
// Implemented: http and https (through web_request), a cache with an age limit. Left out:
// redirects, conditional requests, animated pictures.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/picture.h"
#include "engine/services/picture_decoder.h"

namespace vt {

struct PictureLimits {
  double timeoutSeconds = 10;
  size_t maxBytes = 2 << 20;  // the file as downloaded
  int maxSide = 2048;         // pixels, each way
  double cacheSeconds = 24 * 3600;
  double decodeSeconds = 5;  // the hard limit of one decode
};

class ServiceSettings;
// The limits of the settings promotion.timeout_seconds (0.1 to 600), promotion.max_bytes (1 KiB
// to 64 MiB) and promotion.max_side (16 to 8192); a value outside is logged once and its default
// used.
PictureLimits pictureLimits(const ServiceSettings& settings);

// The cache file name for an address: a hash of it, so nothing in the address can reach the path.
std::string pictureCacheName(const std::string& address);

class PictureDownloads {
 public:
  // One download: `done` turns true once `picture` or `error` is set, on the worker thread.
  struct Job {
    std::atomic<bool> done{false};
    std::shared_ptr<const Picture> picture;
    std::string error;
    bool fromCache = false;
  };

  // `cacheDir` empty: nothing is cached. At most `maxRunning` downloads at once; more are refused.
  explicit PictureDownloads(std::string cacheDir, PictureLimits limits = {}, int maxRunning = 4);
  // Cuts running downloads and decodes short and waits for them at most `kStopWait`.
  ~PictureDownloads();
  static constexpr std::chrono::milliseconds kStopWait{500};
  PictureDownloads(const PictureDownloads&) = delete;
  PictureDownloads& operator=(const PictureDownloads&) = delete;

  // Starts fetching an http(s) address. Any other address is refused at once (a remote value
  // must not read the player's files).
  std::shared_ptr<Job> fetch(const std::string& address);

  const PictureLimits& limits() const { return shared_->limits; }

 private:
  // What the workers read and write, shared with them so that one left running after closing
  // never reaches freed memory.
  struct Shared {
    std::string cacheDir;
    PictureLimits limits;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;  // under `mutex`
  };
  static void run(const std::shared_ptr<Shared>& shared, const std::shared_ptr<Job>& job, const std::string& address);

  std::shared_ptr<Shared> shared_;
  int maxRunning_;
  std::vector<std::pair<std::shared_ptr<Job>, std::thread>> threads_;  // main thread only
};

}  // namespace vt
