#pragma once
// Decoding pictures that come from outside the game (the promotion pictures a remote value
// names): PNG and JPEG only, told by their first bytes, with Debian's libpng and libjpeg-turbo,
// which are fuzzed continuously upstream and kept up by Debian's security updates. Everything
// else is refused before a decoder sees it. The size each way is checked from the header before
// the pixels are allocated, a decode has a hard time limit and stops early when asked to (the
// game closing), and a picture with any damage (cut short, a bad checksum, corrupt data) is
// refused whole rather than shown with made-up pixels.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/picture.h"

namespace vt {

struct DecodeBudget {
  double seconds = 5;                       // far more than a sound picture takes anywhere
  const std::atomic<bool>* stop = nullptr;  // when it turns true, the decode ends soon
};

// The picture in `bytes`, at most `maxSide` pixels each way, as RGBA; null with `error` set
// (one line for the log) when it is not a PNG or JPEG picture that decodes within its budget.
std::shared_ptr<const Picture> decodePicture(std::string_view bytes, int maxSide, std::string& error,
                                             const DecodeBudget& budget = {});

}  // namespace vt
