#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/stb_vorbis_api.h"

namespace vt {

// A streamed clip's decoder and the stretch of it decoded last. Voices read forward, so a
// stretch is decoded once and read until the position passes it; a jump (a loop back to the
// start, or mixing again after the voices only advanced) seeks.
struct Mixer::Stream {
  static constexpr int kChunkFrames = 2048;
  stb_vorbis* decoder = nullptr;
  std::vector<int16_t> buffer;
  int64_t start = 0;  // the clip frame held at buffer[0]
  int64_t count = 0;  // frames held
  bool seekNeeded = false;

  ~Stream() {
    if (decoder) stb_vorbis_close(decoder);
  }

  // The samples of clip frame `i`, or null when the stream ends before it.
  const int16_t* frame(int64_t i, int channels) {
    // A short gap ahead is decoded through instead of sought. With 2048 frames held from frame 0,
    // frame 3000 is reached by decoding on, while frame 5000 lies past 4096 and seeks.
    if (seekNeeded || i < start || i > start + count + kChunkFrames) {
      if (i == 0 ? !stb_vorbis_seek_start(decoder) : !stb_vorbis_seek(decoder, static_cast<unsigned>(i))) return nullptr;
      start = i;
      count = 0;
      seekNeeded = false;
    }
    while (i >= start + count) {
      // The last frame stays at the front: interpolation reads one frame behind the new stretch.
      const int keep = count > 0 ? 1 : 0;
      if (keep) std::memmove(buffer.data(), buffer.data() + (count - 1) * channels, sizeof(int16_t) * channels);
      // With 2048 frames held from 0, the kept frame is number 2047, so start becomes 2047 and up
      // to 2047 new frames follow it.
      start += count - keep;
      // The room is given in shorts over all channels, but the result counts frames per channel.
      const int got = stb_vorbis_get_samples_short_interleaved(decoder, channels, buffer.data() + keep * channels,
                                                               (kChunkFrames - keep) * channels);
      count = keep + std::max(got, 0);
      if (got <= 0) return nullptr;
    }
    return buffer.data() + (i - start) * channels;
  }
};

struct Mixer::Voice {
  uint32_t id = 0;
  ClipPtr clip;
  double position = 0;  // in clip frames
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  int64_t delay = 0;  // output frames still to wait
  VoiceGroup group = VoiceGroup::Effect;
  // Null for a decoded clip. Declared after clip so that it is destroyed first: the decoder reads
  // the clip's encoded bytes in place.
  std::unique_ptr<Stream> stream;
};

Mixer::Mixer(int maxVoices) : maxVoices_(std::max(1, maxVoices)) {}
Mixer::~Mixer() = default;

VoiceHandle Mixer::play(ClipPtr clip, const VoiceParams& p) {
  if (!clip || clip->frames <= 0) return {};
  auto v = std::make_unique<Voice>();
  if (clip->streamed()) {  // (a lengthOnly clip has nothing to decode)
    int error = 0;
    v->stream = std::make_unique<Stream>();
    v->stream->decoder = stb_vorbis_open_memory(clip->encoded.data(), static_cast<int>(clip->encoded.size()), &error, nullptr);
    if (!v->stream->decoder) return {};
    v->stream->buffer.resize(static_cast<size_t>(Stream::kChunkFrames * clip->channels));
  }
  if (static_cast<int>(voices_.size()) >= maxVoices_) {
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const auto& x) { return x->group != VoiceGroup::Music; });
    if (oldest == voices_.end()) return {};
    voices_.erase(oldest);
  }
  v->id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  v->clip = std::move(clip);
  v->volume = std::max(0.0f, p.volume);
  v->pitch = std::clamp(p.pitch, 0.05f, 4.0f);
  v->loop = p.loop;
  v->delay = p.delaySeconds > 0 ? static_cast<int64_t>(std::llround(p.delaySeconds * kRate)) : 0;
  v->group = p.group;
  VoiceHandle h{v->id};
  voices_.push_back(std::move(v));
  return h;
}

Mixer::Voice* Mixer::lookup(VoiceHandle h) const {
  if (!h) return nullptr;
  for (const auto& v : voices_)
    if (v->id == h.id) return v.get();
  return nullptr;
}

void Mixer::stop(VoiceHandle h) {
  std::erase_if(voices_, [&](const auto& v) { return v->id == h.id; });
}

void Mixer::stopAll() { voices_.clear(); }

void Mixer::restart(VoiceHandle h) {
  if (Voice* v = lookup(h)) {
    v->position = 0;
    v->delay = 0;
    if (v->stream) v->stream->seekNeeded = true;
  }
}

bool Mixer::playing(VoiceHandle h) const { return lookup(h) != nullptr; }

void Mixer::setVolume(VoiceHandle h, float volume) {
  if (Voice* v = lookup(h)) v->volume = std::max(0.0f, volume);
}

void Mixer::setPitch(VoiceHandle h, float pitch) {
  if (Voice* v = lookup(h)) v->pitch = std::clamp(pitch, 0.05f, 4.0f);
}

VoiceHandle Mixer::find(const AudioClip* clip, VoiceGroup group) const {
  for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
    if ((*it)->clip.get() == clip && (*it)->group == group) return VoiceHandle{(*it)->id};
  return {};
}

void Mixer::setMasterVolume(float v) { master_ = std::clamp(v, 0.0f, 1.0f); }

namespace {

// Adds one decoded clip into the mix with linear interpolation; returns false when it ended.
template <int Channels>
bool mixDecoded(const AudioClip& c, double& position, double step, bool loop, float gain, float* out, int frames) {
  const int16_t* pcm = c.pcm.data();
  const int64_t n = c.frames;
  for (int o = 0; o < frames; ++o) {
    int64_t i = static_cast<int64_t>(position);
    if (i >= n) {
      if (!loop) return false;
      // The remainder is kept so the loop stays in time: in a clip of 100 frames, position 101.5
      // goes on at 1.5.
      position = std::fmod(position, static_cast<double>(n));
      i = static_cast<int64_t>(position);
    }
    const float t = static_cast<float>(position - static_cast<double>(i));
    // The last frame blends towards frame 0 when looping; otherwise it holds its own value.
    const int64_t j = i + 1 < n ? i + 1 : (loop ? 0 : i);
    if constexpr (Channels == 1) {
      const float a = pcm[i], b = pcm[j];
      const float s = (a + (b - a) * t) * gain;
      out[2 * o] += s;
      out[2 * o + 1] += s;
    } else {
      const float l0 = pcm[2 * i], l1 = pcm[2 * j], r0 = pcm[2 * i + 1], r1 = pcm[2 * j + 1];
      out[2 * o] += (l0 + (l1 - l0) * t) * gain;
      out[2 * o + 1] += (r0 + (r1 - r0) * t) * gain;
    }
    position += step;
  }
  // Reports the end as soon as the clip is used up, so the voice does not linger until the next
  // call.
  return loop || static_cast<int64_t>(position) < n;
}

}  // namespace

bool Mixer::mixVoice(Voice& v, float* out, int frames) {
  if (v.clip->lengthOnly) return advanceVoice(v, frames);  // started while nobody listened
  int first = 0;
  if (v.delay > 0) {
    first = static_cast<int>(std::min<int64_t>(v.delay, frames));
    v.delay -= first;
    if (first == frames) return true;
  }
  const AudioClip& c = *v.clip;
  const double step = static_cast<double>(v.pitch) * c.sampleRate / kRate;
  const float gain = v.volume * master_ / 32768.0f;
  out += 2 * first;
  frames -= first;
  if (!v.stream) {
    return c.channels == 1 ? mixDecoded<1>(c, v.position, step, v.loop, gain, out, frames)
                           : mixDecoded<2>(c, v.position, step, v.loop, gain, out, frames);
  }
  // Streamed (music): the same interpolation, reading through the decoder's window. The step
  // across the loop seam is not interpolated, which no ear can tell at a seam cut for looping.
  const int ch = c.channels;
  const int64_t n = c.frames;
  for (int o = 0; o < frames; ++o) {
    int64_t i = static_cast<int64_t>(v.position);
    if (i >= n) {
      if (!v.loop) return false;
      v.position = std::fmod(v.position, static_cast<double>(n));
      i = static_cast<int64_t>(v.position);
    }
    const int16_t* a = v.stream->frame(i, ch);
    if (!a) {
      if (!v.loop) return false;
      v.position = 0;  // the decoder found the end before the stated length
      continue;
    }
    const float t = static_cast<float>(v.position - static_cast<double>(i));
    float l0 = a[0], r0 = a[ch - 1];
    float l1 = l0, r1 = r0;
    if (i + 1 < n) {
      if (const int16_t* b = v.stream->frame(i + 1, ch)) {
        l1 = b[0];
        r1 = b[ch - 1];
      }
    }
    out[2 * o] += (l0 + (l1 - l0) * t) * gain;
    out[2 * o + 1] += (r0 + (r1 - r0) * t) * gain;
    v.position += step;
  }
  return v.loop || static_cast<int64_t>(v.position) < n;
}

bool Mixer::advanceVoice(Voice& v, int frames) {
  if (v.delay > 0) {
    const int64_t waited = std::min<int64_t>(v.delay, frames);
    v.delay -= waited;
    frames -= static_cast<int>(waited);
  }
  if (frames == 0) return true;
  const AudioClip& c = *v.clip;
  v.position += static_cast<double>(v.pitch) * c.sampleRate / kRate * frames;
  // Nothing is decoded here, so however many advances follow one another, the next mix seeks just
  // once.
  if (v.stream) v.stream->seekNeeded = true;
  if (v.position < static_cast<double>(c.frames)) return true;
  if (!v.loop) return false;
  v.position = std::fmod(v.position, static_cast<double>(c.frames));
  return true;
}

void Mixer::mix(float* out, int frames) {
  if (frames <= 0) return;
  // Voices add to what is there, so the buffer must start at zero; with no voices it stays silent.
  std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * kChannels);
  // The predicate does the mixing itself; erase_if calls it exactly once for each voice.
  std::erase_if(voices_, [&](const auto& v) { return !mixVoice(*v, out, frames); });
}

void Mixer::advance(int frames) {
  if (frames <= 0) return;
  std::erase_if(voices_, [&](const auto& v) { return !advanceVoice(*v, frames); });
}

}  // namespace vt
