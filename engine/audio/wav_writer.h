#pragma once
// Writes the mix to a 16-bit PCM WAV file, so anyone can listen to a run (--audio-out).
#include <cstdint>
#include <cstdio>
#include <string>

namespace vt {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter() { close(); }
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool open(const std::string& path, int rate, int channels, std::string& error);
  void write(const float* samples, int frames);  // interleaved, -1..1, clipped
  void close();  // completes the header
  bool isOpen() const { return file_ != nullptr; }

 private:
  void writeHeader();
  std::FILE* file_ = nullptr;
  int rate_ = 0;
  int channels_ = 0;
  uint64_t frames_ = 0;
};

}  // namespace vt
