#include "engine/services/picture_download.h"

#include <stb_image.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/regular_file.h"
#include "engine/services/settings.h"
#include "engine/services/web_request.h"

namespace vt {

std::shared_ptr<const Picture> decodePicture(const std::string& bytes, int maxSide, std::string& error) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error = "no picture data";
    return nullptr;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // The header first: a few bytes can claim a picture of gigabytes.
  if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
    error = "not a picture";
    return nullptr;
  }
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
    error = "a picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is larger than " +
            std::to_string(maxSide) + " a side";
    return nullptr;
  }
  stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
  if (!pixels) {
    error = std::string("the picture does not decode: ") + stbi_failure_reason();
    return nullptr;
  }
  auto picture = std::make_shared<Picture>();
  picture->width = w;
  picture->height = h;
  picture->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return picture;
}

PictureLimits pictureLimits(const ServiceSettings& s) {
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
  std::snprintf(name, sizeof name, "%016llx.img", static_cast<unsigned long long>(hash));
  return name;
}

PictureDownloads::PictureDownloads(std::string cacheDir, PictureLimits limits, int maxRunning)
    : cacheDir_(std::move(cacheDir)), limits_(limits), maxRunning_(maxRunning) {}

PictureDownloads::~PictureDownloads() {
  stopping_ = true;
  std::lock_guard lock(mutex_);
  for (auto& [job, t] : threads_) t.join();
}

std::shared_ptr<PictureDownloads::Job> PictureDownloads::fetch(const std::string& address) {
  auto job = std::make_shared<Job>();
  if (!isWebAddress(address)) {
    job->error = "not an http(s) address";
  } else if (running_.fetch_add(1) >= maxRunning_) {
    running_.fetch_sub(1);
    job->error = "too many downloads at once";
  } else {
    std::lock_guard lock(mutex_);
    // Finished workers are joined here, so the list stays as short as the downloads in flight.
    for (auto& [finished, worker] : threads_)
      if (finished->done && worker.joinable()) worker.join();
    std::erase_if(threads_, [](const auto& w) { return !w.second.joinable(); });
    threads_.emplace_back(job, std::thread([this, job, address] { run(job, address); }));
    return job;
  }
  job->done = true;
  return job;
}

void PictureDownloads::run(std::shared_ptr<Job> job, std::string address) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path cached = cacheDir_.empty() ? fs::path() : fs::path(cacheDir_) / pictureCacheName(address);
  if (!cached.empty() && fs::is_regular_file(fs::symlink_status(cached, ec))) {
    const auto age = fs::file_time_type::clock::now() - fs::last_write_time(cached, ec);
    std::string error;
    if (!ec && age < std::chrono::duration<double>(limits_.cacheSeconds))
      if (auto bytes = readRegularFile(cached.string(), limits_.maxBytes, error, Links::Refuse))
        if (auto picture = decodePicture(*bytes, limits_.maxSide, error)) {
          job->picture = std::move(picture);
          job->fromCache = true;
        }
  }
  if (!job->picture) {
    WebResponse r = fetchText(address, WebLimits{limits_.timeoutSeconds, limits_.maxBytes, &stopping_});
    if (!r.ok) {
      job->error = r.error;
    } else if ((job->picture = decodePicture(r.body, limits_.maxSide, job->error)) && !cached.empty()) {
      // Written beside and renamed, so a reader never meets half a file.
      fs::create_directories(cached.parent_path(), ec);
      const fs::path part = cached.string() + ".part";
      std::ofstream(part, std::ios::binary).write(r.body.data(), static_cast<std::streamsize>(r.body.size()));
      fs::rename(part, cached, ec);
    }
  }
  running_.fetch_sub(1);
  job->done = true;
}

}  // namespace vt
