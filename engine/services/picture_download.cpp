/*
 * Loads pictures on worker threads, trying a cached file first and the network second. fetch hands
 * back a Job at once; the worker fills it, raises its `done` flag and then gives its slot back.
 * The count of running workers, guarded by the mutex, both caps new downloads and tells the
 * destructor when it may stop waiting. Thread objects stay listed until a later fetch or the
 * destructor deals with them.
 */
#include "engine/services/picture_download.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/regular_file.h"
#include "engine/services/settings.h"
#include "engine/services/web_request.h"

namespace vt {

PictureLimits pictureLimits(const ServiceSettings& s) {
  // The struct's defaults are the fallbacks; cacheSeconds and decodeSeconds keep theirs, as no
  // setting is read for them.
  PictureLimits limits;
  limits.timeoutSeconds = s.getNumberIn("promotion.timeout_seconds", limits.timeoutSeconds, 0.1, 600);
  limits.maxBytes = static_cast<size_t>(
      s.getNumberIn("promotion.max_bytes", static_cast<double>(limits.maxBytes), 1024, 64 << 20));
  limits.maxSide = s.getIntIn("promotion.max_side", limits.maxSide, 16, 8192);
  return limits;
}

std::string pictureCacheName(const std::string& address) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : address) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char name[32];
  // Sixteen zero-padded hex digits and the suffix make 20 characters. A change to the hash or the
  // format orphans files already cached.
  std::snprintf(name, sizeof name, "%016llx.img", static_cast<unsigned long long>(hash));
  return name;
}

PictureDownloads::PictureDownloads(std::string cacheDir, PictureLimits limits, int maxRunning)
    : shared_(std::make_shared<Shared>()), maxRunning_(maxRunning) {
  shared_->cacheDir = std::move(cacheDir);
  shared_->limits = limits;
}

PictureDownloads::~PictureDownloads() {
  shared_->stopping = true;
  {
    std::unique_lock lock(shared_->mutex);
    // Waiting releases the mutex, which workers need to count themselves out.
    shared_->ended.wait_for(lock, kStopWait, [&] { return shared_->running == 0; });
  }
  for (auto& [job, worker] : threads_) {
    if (job->done) worker.join();
    else worker.detach();  // it ends by itself; it holds its own share of what it touches
  }
}

std::shared_ptr<PictureDownloads::Job> PictureDownloads::fetch(const std::string& address) {
  auto job = std::make_shared<Job>();
  if (!isWebAddress(address)) {
    job->error = "not an http(s) address";
    job->done = true;
    return job;
  }
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->running >= maxRunning_) {
      job->error = "too many downloads at once";
      job->done = true;
      return job;
    }
    // Counted before the thread starts, so the destructor also waits for a worker that has not
    // begun.
    ++shared_->running;
  }
  // Finished workers are joined here, so the list stays as short as the downloads in flight.
  for (auto& [finished, worker] : threads_)
    if (finished->done && worker.joinable()) worker.join();
  std::erase_if(threads_, [](const auto& w) { return !w.second.joinable(); });
  // The closure owns copies of what run refers to and never captures `this`.
  threads_.emplace_back(job, std::thread([shared = shared_, job, address] { run(shared, job, address); }));
  return job;
}

void PictureDownloads::run(const std::shared_ptr<Shared>& shared, const std::shared_ptr<Job>& job,
                           const std::string& address) {
  namespace fs = std::filesystem;
  const PictureLimits& limits = shared->limits;
  const DecodeBudget budget{limits.decodeSeconds, &shared->stopping};
  std::error_code ec;
  const fs::path cached = shared->cacheDir.empty() ? fs::path() : fs::path(shared->cacheDir) / pictureCacheName(address);
  // symlink_status does not follow links, so a link is not taken for a cached copy.
  if (!cached.empty() && fs::is_regular_file(fs::symlink_status(cached, ec))) {
    const auto age = fs::file_time_type::clock::now() - fs::last_write_time(cached, ec);
    std::string error;
    // A copy that is too old, unreadable or undecodable leaves the picture null and falls through
    // to the network. With 86400 seconds, one of 23 hours is used and one of 25 is not.
    if (!ec && age < std::chrono::duration<double>(limits.cacheSeconds))
      if (auto bytes = readRegularFile(cached.string(), limits.maxBytes, error, Links::Refuse))
        if (auto picture = decodePicture(*bytes, limits.maxSide, error, budget)) {
          job->picture = std::move(picture);
          job->fromCache = true;
        }
  }
  if (!job->picture) {
    WebResponse r = fetchText(address, WebLimits{limits.timeoutSeconds, limits.maxBytes, &shared->stopping});
    if (!r.ok) {
      job->error = r.error;
    } else if ((job->picture = decodePicture(r.body, limits.maxSide, job->error, budget)) && !cached.empty()) {
      // Written beside and renamed, so a reader never meets half a file.
      fs::create_directories(cached.parent_path(), ec);
      const fs::path part = cached.string() + ".part";
      std::ofstream(part, std::ios::binary).write(r.body.data(), static_cast<std::streamsize>(r.body.size()));
      fs::rename(part, cached, ec);
    }
  }
  // Comes after the picture or error is set, and before the count drops: at zero running, the
  // destructor finds each job done and can join its thread.
  job->done = true;
  std::lock_guard lock(shared->mutex);
  --shared->running;
  shared->ended.notify_all();
}

}  // namespace vt
