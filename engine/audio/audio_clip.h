#pragma once
// Sound clips by name: content/sounds/<name>.ogg, decoded by stb_vorbis. Short clips are decoded
// whole when first used; long ones (music) keep their compressed bytes and are decoded as they
// play, so a level holds a few hundred kilobytes of music instead of tens of megabytes.
// A missing or broken file is logged once and then reads as no clip: it plays nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vt {

struct AudioClip {
  std::string name;
  int channels = 1;  // 1 or 2
  int sampleRate = 44100;
  int64_t frames = 0;                  // length in sample frames
  std::vector<int16_t> pcm;            // interleaved samples; empty for a streamed clip
  std::vector<unsigned char> encoded;  // the Ogg Vorbis file, for a streamed clip
  // Nobody listens to the run: only the clip's length is known, read from its Ogg pages without
  // decoding a sample, so its voices run their course in silence.
  bool lengthOnly = false;
  bool streamed() const { return pcm.empty() && !lengthOnly; }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

// Decodes one Ogg Vorbis file held in memory; null with `error` set when it cannot be used.
// Clips longer than `streamAbove` frames keep their bytes instead of being decoded.
ClipPtr decodeClip(std::string name, std::vector<unsigned char> bytes, int64_t streamAbove,
                   std::string& error);
// The channels, rate and length of an Ogg Vorbis file from its first and last pages alone: a
// lengthOnly clip. Null with `error` set when the file does not look like one.
ClipPtr readClipLength(std::string name, const std::vector<unsigned char>& bytes, std::string& error);

class ClipLibrary {
 public:
  explicit ClipLibrary(std::string folder) : folder_(std::move(folder)) {}

  // The clip, loaded on first use; null for an empty name and for one that cannot be loaded.
  ClipPtr get(std::string_view name);
  // Adds a clip made in memory (tests, tools); it replaces a file of the same name.
  void add(ClipPtr clip);
  // Whether anyone hears the run. Until someone does, files are not decoded: their clips know
  // only their length (AudioClip::lengthOnly). When someone starts to listen, those are dropped
  // and decoded at their next use.
  void setHeard(bool heard);
  bool heard() const { return heard_; }
  const std::string& folder() const { return folder_; }

  // Clips above this many frames are streamed (about 12 s of stereo at 44.1 kHz).
  static constexpr int64_t kStreamAboveFrames = 44100 * 12;
  // Larger files are refused before they are read.
  static constexpr int64_t kMaxFileBytes = 32 << 20;

 private:
  std::string folder_;
  std::unordered_map<std::string, ClipPtr> clips_;  // failures are kept as null, logged once
  bool heard_ = true;
};

}  // namespace vt
