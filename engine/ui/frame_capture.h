#pragma once
// Saving the drawn frame as a PNG. The window provides this service; headless runs have none, so
// a script's `screenshot` there is logged and skipped rather than failed, and the same script
// runs both ways.
#include <string>

namespace vt {

class FrameCapture {
 public:
  virtual ~FrameCapture() = default;
  // Saves the next drawn frame to `path` (folders are created); a failure is logged.
  virtual void requestCapture(const std::string& path) = 0;
};

}  // namespace vt
