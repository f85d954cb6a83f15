/*
 * Turns a recorded run into the bytes of a ghost file and back. encodeGhost quantizes each pose to
 * seven integers, writes their second differences as variable-length numbers and puts a header
 * with the sample count and checksum in front. decodeGhost checks header, count and checksum
 * before it reads a number, then sums the differences twice to regain the poses. The two must
 * change together: another order, step size or coding on one side makes files unreadable or wrong.
 */
#include "game/state/GhostRun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace game {

namespace {

constexpr char kMagic[8] = {'V', 'T', 'G', 'H', 'O', 'S', 'T', '\0'};
// 24 bytes: the magic, four 16-bit fields at offsets 8 to 14, and two 32-bit fields at 16 and 20.
// decodeGhost reads at these offsets by number.
constexpr size_t kHeaderBytes = 8 + 2 * 4 + 4 * 2;
constexpr int kValues = 7;
constexpr double kMillimetres = 1000.0;
constexpr double kQuatSteps = 32767.0;
// Positions stay within a million metres: far beyond any track, well inside 32 bits of mm.
constexpr int64_t kMaxPosition = 1'000'000'000;

// Relies on unsigned 32-bit multiplication wrapping. Bytes go through unsigned char, so the hash
// is the same where plain char is signed.
uint32_t fnv1a(std::string_view bytes) {
  uint32_t h = 2166136261u;
  for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
  return h;
}

// Writes byte by byte, low byte first, so the file does not depend on the machine's byte order.
void put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}
// The caller must have checked that at + 1 is inside `b`. Without the unsigned char cast, a byte
// such as 0xff could sign-extend and fill the upper bits.
uint32_t get16(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
uint32_t get32(std::string_view b, size_t at) { return get16(b, at) | get16(b, at + 2) << 16; }

void putVarint(std::string& out, int64_t v) {
  // Zig-zag puts the sign in the lowest bit, so small negative numbers stay short: 0, -1, 1, -2
  // become 0, 1, 2, 3. The loop then writes seven bits a byte, low ones first, with the top bit
  // meaning that more follow: 300 becomes 600, written as 0xd8 0x04.
  uint64_t z = (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
  while (z >= 0x80) {
    out.push_back(static_cast<char>((z & 0x7f) | 0x80));
    z >>= 7;
  }
  out.push_back(static_cast<char>(z));
}

// At most 10 bytes; false when the input ends inside a number or it runs longer.
bool getVarint(std::string_view b, size_t& at, int64_t& v) {
  uint64_t z = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (at >= b.size()) return false;
    const auto byte = static_cast<unsigned char>(b[at++]);
    z |= static_cast<uint64_t>(byte & 0x7f) << shift;
    if (!(byte & 0x80)) {
      // Undoes the zig-zag: an even z is half its value, an odd one has all bits of that half
      // flipped, so 600 gives 300 and 1 gives -1.
      v = static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1);
      return true;
    }
  }
  return false;
}

std::array<int64_t, kValues> quantize(const GhostPose& p, const std::array<int64_t, kValues>* previous) {
  vt::Quat q = p.rotation.normalized();
  // q and -q turn alike: keep the sign nearest the previous sample, so the numbers stay smooth.
  if (previous) {
    // Only the sign of the dot product counts, so it does not matter that the previous sample is
    // in steps and q is of unit length.
    const double dot = q.x * (*previous)[3] + q.y * (*previous)[4] + q.z * (*previous)[5] + q.w * (*previous)[6];
    if (dot < 0) q = {-q.x, -q.y, -q.z, -q.w};
  }
  auto mm = [](float v) {
    return std::clamp<int64_t>(std::llround(static_cast<double>(v) * kMillimetres), -kMaxPosition, kMaxPosition);
  };
  // Rounding in normalized() can leave a component slightly beyond 1; the clamp keeps the result
  // within 32767, the limit decodeGhost accepts.
  auto step = [](float v) { return static_cast<int64_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * kQuatSteps)); };
  return {mm(p.position.x), mm(p.position.y), mm(p.position.z), step(q.x), step(q.y), step(q.z), step(q.w)};
}

}  // namespace

std::string encodeGhost(const GhostRun& run) {
  std::string payload;
  payload.reserve(run.poses.size() * kValues * 2);
  std::array<int64_t, kValues> last{}, lastChange{};
  for (size_t i = 0; i < run.poses.size() && i < kMaxGhostSamples; ++i) {
    // The first sample has no predecessor: `last` is still all zeros, which is no rotation to
    // compare signs with.
    const std::array<int64_t, kValues> now = quantize(run.poses[i], i ? &last : nullptr);
    for (int k = 0; k < kValues; ++k) {
      // Writes how much the step itself changed. Values of 1000, 1010 and 1021 mm are stored as
      // 1000, -990 and 1: after the first two samples, steady motion costs numbers near zero.
      const int64_t change = now[k] - last[k];
      putVarint(payload, change - lastChange[k]);
      lastChange[k] = change;
    }
    last = now;
  }
  // The header is built after the payload because it holds the payload's checksum.
  std::string out(kMagic, sizeof kMagic);
  put16(out, kGhostVersion);
  put16(out, static_cast<uint32_t>(std::clamp(run.level, 0, 0xffff)));
  put16(out, static_cast<uint32_t>(std::clamp(run.car, 0, 0xffff)));
  put16(out, 0);
  // Capped like the loop above, so the count matches the samples really written.
  put32(out, static_cast<uint32_t>(std::min<size_t>(run.poses.size(), kMaxGhostSamples)));
  put32(out, fnv1a(payload));
  return out + payload;
}

std::optional<GhostRun> decodeGhost(std::string_view b, std::string& error) {
  if (b.size() > kMaxGhostFileBytes) {
    error = "larger than " + std::to_string(kMaxGhostFileBytes) + " bytes";
    return std::nullopt;
  }
  if (b.size() < kHeaderBytes || std::memcmp(b.data(), kMagic, sizeof kMagic) != 0) {
    error = "not a ghost file";
    return std::nullopt;
  }
  if (const uint32_t version = get16(b, 8); version != kGhostVersion) {
    error = "format version " + std::to_string(version) + ", not " + std::to_string(kGhostVersion);
    return std::nullopt;
  }
  GhostRun run;
  run.level = static_cast<int>(get16(b, 10));
  run.car = static_cast<int>(get16(b, 12));
  const uint32_t samples = get32(b, 16);
  if (samples == 0 || samples > kMaxGhostSamples) {
    error = std::to_string(samples) + " samples, outside 1 to " + std::to_string(kMaxGhostSamples);
    return std::nullopt;
  }
  const std::string_view payload = b.substr(kHeaderBytes);
  if (fnv1a(payload) != get32(b, 20)) {
    error = "damaged (its checksum does not match)";
    return std::nullopt;
  }
  // Every sample takes at least one byte a number, so a short payload is refused before any
  // memory is reserved for what it claims.
  if (payload.size() < static_cast<size_t>(samples) * kValues) {
    error = "shorter than its " + std::to_string(samples) + " samples";
    return std::nullopt;
  }
  run.poses.reserve(samples);
  std::array<int64_t, kValues> last{}, lastChange{};
  size_t at = 0;
  for (uint32_t i = 0; i < samples; ++i) {
    std::array<int64_t, kValues> now{};
    for (int k = 0; k < kValues; ++k) {
      int64_t v = 0;
      if (!getVarint(payload, at, v) || std::abs(v) > 4 * kMaxPosition) {
        error = "sample " + std::to_string(i) + " is cut short or out of range";
        return std::nullopt;
      }
      // The reverse of the encoder's two subtractions: 1000, -990 and 1 add up to steps of 1000,
      // 10 and 11, and so to 1000, 1010 and 1021.
      lastChange[k] += v;
      now[k] = last[k] + lastChange[k];
      const int64_t limit = k < 3 ? kMaxPosition : static_cast<int64_t>(kQuatSteps);
      if (std::abs(lastChange[k]) > 2 * kMaxPosition || std::abs(now[k]) > limit) {
        error = "sample " + std::to_string(i) + " is out of range";
        return std::nullopt;
      }
    }
    vt::Quat q{static_cast<float>(now[3] / kQuatSteps), static_cast<float>(now[4] / kQuatSteps),
               static_cast<float>(now[5] / kQuatSteps), static_cast<float>(now[6] / kQuatSteps)};
    // An encoded unit quaternion comes back with a squared length near 1. One near 0 has no
    // direction to normalize, so it is refused.
    if (q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w < 0.5f) {
      error = "sample " + std::to_string(i) + " has no rotation";
      return std::nullopt;
    }
    run.poses.push_back({{static_cast<float>(now[0] / kMillimetres), static_cast<float>(now[1] / kMillimetres),
                          static_cast<float>(now[2] / kMillimetres)},
                         q.normalized()});
    last = now;
  }
  // Bytes left over mean that the count and the payload disagree, even though the checksum
  // matched.
  if (at != payload.size()) {
    error = "longer than its " + std::to_string(samples) + " samples";
    return std::nullopt;
  }
  return run;
}

}  // namespace game
