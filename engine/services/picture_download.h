#pragma once
// Pictures from the network for the game's own promotion slots: each download runs on a worker
// thread of its own, within a size and a time limit, and is decoded with stb_image only after its
// header says it is a picture of a sensible size, so a huge, slow, broken or hostile answer costs
// bounded memory and time and ends in an error text, never a crash. Good downloads are kept in a
// cache folder under names made from a hash of the address (never from the address itself), and
// a copy younger than `cacheSeconds` is used instead of asking the network again.
//
// Implemented: http and https (through web_request), PNG, JPEG and the other formats stb_image
// reads, a cache with an age limit. Left out: redirects, conditional requests, animated pictures.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/picture.h"

namespace vt {

struct PictureLimits {
  double timeoutSeconds = 10;
  size_t maxBytes = 2 << 20;  // the file as downloaded
  int maxSide = 2048;         // pixels, each way
  double cacheSeconds = 24 * 3600;
};

class ServiceSettings;
// The limits of the settings promotion.timeout_seconds (0.1 to 600), promotion.max_bytes (1 KiB
// to 64 MiB) and promotion.max_side (16 to 8192); a value outside is logged once and its default
// used.
PictureLimits pictureLimits(const ServiceSettings& settings);

// Decodes a picture file held in memory; null with `error` set when it is not a picture within
// `maxSide` pixels each way.
std::shared_ptr<const Picture> decodePicture(const std::string& bytes, int maxSide, std::string& error);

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
  ~PictureDownloads();  // cuts running downloads short and waits for their threads
  PictureDownloads(const PictureDownloads&) = delete;
  PictureDownloads& operator=(const PictureDownloads&) = delete;

  // Starts fetching an http(s) address. Any other address is refused at once (a remote value
  // must not read the player's files).
  std::shared_ptr<Job> fetch(const std::string& address);

  const PictureLimits& limits() const { return limits_; }

 private:
  void run(std::shared_ptr<Job> job, std::string address);

  std::string cacheDir_;
  PictureLimits limits_;
  int maxRunning_;
  std::atomic<int> running_{0};
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::pair<std::shared_ptr<Job>, std::thread>> threads_;
};

}  // namespace vt
