/*
 * Turns a clip name into a shared AudioClip and remembers the outcome, failures included.
 * ClipLibrary::get checks the name, reads the file under its folder and hands the bytes to
 * decodeClip when the run is heard, or to readClipLength when it is not. The first yields samples
 * or, for long clips, the compressed bytes; the second yields a length and no sound. Both report
 * failure as null plus an error text, which get logs. setHeard switches between the two and drops
 * the clips that have no sound.
 */
#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <string_view>

#include "engine/audio/stb_vorbis_api.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace vt {

namespace {

// Clip names come from scene files: a plain name, never a path.
bool plainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

bool readFile(const std::string& path, std::vector<unsigned char>& out, std::string& error) {
  std::string why;
  const std::optional<std::string> bytes = readRegularFile(path, ClipLibrary::kMaxFileBytes, why);
  if (!bytes) {
    error = why == "missing" ? "no file " + path : path + " cannot be read (" + why + ")";
    return false;
  }
  out.assign(bytes->begin(), bytes->end());
  return true;
}

}  // namespace

ClipPtr decodeClip(std::string name, std::vector<unsigned char> bytes, int64_t streamAbove, std::string& error) {
  // The upper bound also keeps the size within int, which the decoder's open call takes.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(ClipLibrary::kMaxFileBytes)) {
    error = "not an Ogg Vorbis file";
    return nullptr;
  }
  int vorbisError = 0;
  stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &vorbisError, nullptr);
  if (!v) {
    error = "not an Ogg Vorbis file (decoder error " + std::to_string(vorbisError) + ")";
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  const int64_t frames = stb_vorbis_stream_length_in_samples(v);
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = info.channels;
  clip->sampleRate = static_cast<int>(info.sample_rate);
  clip->frames = frames;
  if (info.channels < 1 || info.channels > 2 || info.sample_rate < 8000 || info.sample_rate > 96000 || frames <= 0) {
    stb_vorbis_close(v);
    error = "unsupported: " + std::to_string(info.channels) + " channels at " + std::to_string(info.sample_rate) +
            " Hz, " + std::to_string(frames) + " frames";
    return nullptr;
  }
  // The decoder reads straight from `bytes`, so it is closed before they are moved into the clip.
  // With pcm left empty, streamed() is true and Mixer::play opens a decoder of its own for each
  // voice.
  if (frames > streamAbove) {
    stb_vorbis_close(v);
    clip->encoded = std::move(bytes);
    return clip;
  }
  clip->pcm.resize(static_cast<size_t>(frames * info.channels));
  int64_t got = 0;
  // The decoder is given the room left in shorts but returns frames per channel. With 1000 stereo
  // frames and 400 already decoded, it writes from short 800 with room for 1200.
  while (got < frames) {
    const int n = stb_vorbis_get_samples_short_interleaved(
        v, info.channels, clip->pcm.data() + got * info.channels, static_cast<int>((frames - got) * info.channels));
    if (n <= 0) break;
    got += n;
  }
  stb_vorbis_close(v);
  if (got == 0) {
    error = "no sound could be decoded";
    return nullptr;
  }
  // A truncated file keeps what could be decoded.
  clip->frames = got;
  // The mixer indexes pcm by `frames`, so both shrink together.
  clip->pcm.resize(static_cast<size_t>(got * info.channels));
  return clip;
}

namespace {

// The top byte is widened first, since shifting 128 or more left by 24 does not fit an int.
uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

}  // namespace

ClipPtr readClipLength(std::string name, const std::vector<unsigned char>& bytes, std::string& error) {
  // The first page holds the identification header: "OggS", 27 bytes of page header, the segment
  // table, then "\x01vorbis", a version, the channels and the rate. The last page's granule
  // position is the number of the stream's last sample frame.
  const size_t n = bytes.size();
  const unsigned char* b = bytes.data();
  // At least 28 bytes make b[26] readable and keep n - 27 below from wrapping.
  if (n < 28 || std::string_view(reinterpret_cast<const char*>(b), 4) != "OggS") {
    error = "not an Ogg Vorbis file";
    return nullptr;
  }
  // b[26] counts the segment table's entries, one byte each. With one entry the packet starts at
  // byte 28, the channels are at 39 and the rate at 40 to 43, so 44 bytes are needed.
  const size_t header = 27 + b[26];
  if (n < header + 16 || b[header] != 1 || std::string_view(reinterpret_cast<const char*>(b + header + 1), 6) != "vorbis") {
    error = "not an Ogg Vorbis file";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->lengthOnly = true;
  clip->channels = b[header + 11];
  clip->sampleRate = static_cast<int>(le32(b + header + 12));
  // Searches backwards, so the last page is met first. For n = 100 the first offset tried is 73,
  // the last one with room for a whole 27-byte page header.
  for (size_t at = n - 27 + 1; at-- > 0;) {
    if (b[at] == 'O' && b[at + 1] == 'g' && b[at + 2] == 'g' && b[at + 3] == 'S') {
      const uint64_t granule = le32(b + at + 6) | static_cast<uint64_t>(le32(b + at + 10)) << 32;
      if (granule != ~uint64_t{0}) {  // a page where no packet ends says nothing of the length
        // An absurd length becomes 0, which the check below refuses.
        clip->frames = granule < (uint64_t{1} << 40) ? static_cast<int64_t>(granule) : 0;
        break;
      }
    }
  }
  if (clip->channels < 1 || clip->channels > 2 || clip->sampleRate < 8000 || clip->sampleRate > 96000 ||
      clip->frames <= 0) {
    error = "unsupported: " + std::to_string(clip->channels) + " channels at " + std::to_string(clip->sampleRate) +
            " Hz, " + std::to_string(clip->frames) + " frames";
    return nullptr;
  }
  return clip;
}

void ClipLibrary::setHeard(bool heard) {
  if (heard_ == heard) return;
  heard_ = heard;
  // Null entries stay, so a file that failed is not tried again. Voices already playing a dropped
  // clip hold their own reference to it.
  if (heard) std::erase_if(clips_, [](const auto& kv) { return kv.second && kv.second->lengthOnly; });
}

ClipPtr ClipLibrary::get(std::string_view name) {
  if (name.empty()) return nullptr;
  std::string key(name);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  ClipPtr clip;
  std::string error;
  if (!plainName(name)) {
    error = "not a clip name";
  } else {
    std::vector<unsigned char> bytes;
    if (readFile(folder_ + "/" + key + ".ogg", bytes, error))
      clip = heard_ ? decodeClip(key, std::move(bytes), kStreamAboveFrames, error) : readClipLength(key, bytes, error);
  }
  if (!clip) logLine("sound \"" + key + "\" plays nothing: " + error);
  // A failure is stored as null, and the lookup above then returns it without reading or logging
  // again.
  clips_[key] = clip;
  return clip;
}

void ClipLibrary::add(ClipPtr clip) {
  // std::move is just a cast here: the name is read before the assignment empties `clip`.
  if (clip) clips_[clip->name] = std::move(clip);
}

}  // namespace vt
