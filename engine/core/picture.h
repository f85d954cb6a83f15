#pragma once
// A picture made at run time (a downloaded promotion, say): straight RGBA pixels, row by row from
// the top. An Image widget that holds one draws it instead of its named texture.
#include <cstdint>
#include <vector>

namespace vt {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

}  // namespace vt
