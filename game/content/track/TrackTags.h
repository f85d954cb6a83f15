#pragma once
// The tags the track's objects carry, by which the car's trigger handler, the track's validator
// and the level find them. One spelling each, here: a misspelt tag is a compile error instead of a
// trigger nobody answers.
#include <string>

namespace game::tags {

inline constexpr const char* kUntagged = "Untagged";
inline constexpr const char* kPlayer = "Player";        // the player's car
inline constexpr const char* kMainCamera = "MainCamera";
inline constexpr const char* kTrack = "Track";          // a road piece
inline constexpr const char* kFail = "FailTrig";        // below the road: the attempt fails
inline constexpr const char* kComplete = "CompleteTrig";  // the finish line
inline constexpr const char* kFinalCarPos = "FinalCarPos";  // where the car rolls to after the finish
inline constexpr const char* kFinalEffects = "FinalEffects";
inline constexpr const char* kSavePointShield = "SavepointShield";
inline constexpr const char* kStar = "Star";            // a level's star
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kBigCoin = "STAR";
inline constexpr const char* kGiftBox = "GiftBox";
inline constexpr const char* kGlass = "glassbreak";     // a pane the car breaks through
inline constexpr const char* kObstacle = "Obstacle";
inline constexpr const char* kJumpCamera = "JumpCamTrig";      // a jump's take-off
inline constexpr const char* kJumpCameraExit = "JumpCamTrigExit";  // past its landing
inline constexpr const char* kJumpViewpoint = "TargetCam";     // a jump's side camera holder
inline constexpr const char* kRetryCancel = "RetryCancel";
inline constexpr const char* kFreeLap = "FreeLapTrig";  // the free track's end: back to the start

// Save point k (1, 2, ...) and the place the car comes back to after a crash past it.
inline std::string savePoint(int k) { return "SavePoint" + std::to_string(k); }
inline std::string respawn(int k) { return "Respawn" + std::to_string(k); }

}  // namespace game::tags
