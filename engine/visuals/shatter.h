#pragma once
// Breaks an object apart: when enabled, each child flies off with its own push and spin, falls,
// and is hidden once it has fallen for `seconds`. Glass panes use it for their shards.
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/core/math.h"

namespace vt {

class Shatter : public Behaviour {
  VT_BEHAVIOUR(Shatter)
 public:
  Vec3 push{0, 3, 9};  // the mean velocity of the pieces, in the object's own axes
  float spread = 4;    // each piece's velocity varies by up to this much on each axis
  float seconds = 2.5f;

  void onEnable() override;
  void update() override;

 private:
  struct Piece {
    Vec3 velocity, spin;
  };
  std::vector<Piece> pieces_;
  float age_ = 0;
};

}  // namespace vt
