// A promotion picture as a server may send it: whatever the bytes, the decoder refuses or
// returns a picture of the size its header gave, within the limits the game ships with.
#include <cstdlib>

#include "engine/services/picture_decoder.h"
#include "engine/services/picture_download.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::fuzz::QuietLog quiet;
  static const vt::PictureLimits limits;
  std::string error;
  auto picture = vt::decodePicture(vt::fuzz::text(data, size), limits.maxSide, error, {limits.decodeSeconds});
  if (picture && (picture->width <= 0 || picture->height <= 0 || picture->width > limits.maxSide ||
                  picture->height > limits.maxSide ||
                  picture->rgba.size() != static_cast<size_t>(picture->width) * picture->height * 4))
    std::abort();
  if (!picture && error.empty()) std::abort();
  return 0;
}
