/*
 * Writes float samples to a 16-bit PCM WAV file. Opening puts down a header for zero frames to
 * hold its place, each write appends samples and counts frames, and closing writes the header
 * again with the final sizes.
 */
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

namespace vt {

namespace {
void put16(std::vector<unsigned char>& b, uint32_t v) {
  b.push_back(v & 0xff);
  b.push_back((v >> 8) & 0xff);
}
// Lowest byte first, whatever the machine's own order: 44100 (0xAC44) goes out as 44 AC 00 00.
void put32(std::vector<unsigned char>& b, uint32_t v) {
  put16(b, v & 0xffff);
  put16(b, v >> 16);
}
}  // namespace

bool WavWriter::open(const std::string& path, int rate, int channels, std::string& error) {
  // A file still open gets its final header before the writer moves on to the new one.
  close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  rate_ = rate;
  channels_ = channels;
  frames_ = 0;
  writeHeader();
  return true;
}

// Rewrites the 44 header bytes at the front, then returns to the end so that later samples are
// appended.
void WavWriter::writeHeader() {
  // RIFF sizes are 32-bit: a run longer than about six hours keeps the largest size it can say.
  const uint64_t data = std::min<uint64_t>(frames_ * channels_ * 2, 0xffffffffull - 36);
  std::vector<unsigned char> h;
  for (char c : std::string("RIFF")) h.push_back(static_cast<unsigned char>(c));
  // Counts all that follows this field: 36 more header bytes and the data.
  put32(h, static_cast<uint32_t>(36 + data));
  for (char c : std::string("WAVEfmt ")) h.push_back(static_cast<unsigned char>(c));
  put32(h, 16);
  put16(h, 1);  // PCM
  put16(h, static_cast<uint32_t>(channels_));
  put32(h, static_cast<uint32_t>(rate_));
  // Bytes per second: 176400 for stereo at 44100.
  put32(h, static_cast<uint32_t>(rate_ * channels_ * 2));
  put16(h, static_cast<uint32_t>(channels_ * 2));
  put16(h, 16);
  for (char c : std::string("data")) h.push_back(static_cast<unsigned char>(c));
  put32(h, static_cast<uint32_t>(data));
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(h.data(), 1, h.size(), file_);
  std::fseek(file_, 0, SEEK_END);
}

void WavWriter::write(const float* samples, int frames) {
  if (!file_ || frames <= 0) return;
  std::vector<unsigned char> out(static_cast<size_t>(frames) * channels_ * 2);
  for (size_t i = 0; i < static_cast<size_t>(frames) * channels_; ++i) {
    // Added voices can pass 1, and clamping keeps them from wrapping round: 1.5 is written as
    // 32767.
    const long v = std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
    out[2 * i] = static_cast<unsigned char>(v & 0xff);
    out[2 * i + 1] = static_cast<unsigned char>((v >> 8) & 0xff);
  }
  std::fwrite(out.data(), 1, out.size(), file_);
  frames_ += static_cast<uint64_t>(frames);
}

void WavWriter::close() {
  if (!file_) return;
  writeHeader();
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace vt
