#pragma once
// Moments written as the round-trip date-time text the daily reward stores
// ("2026-12-24T02:30:00.0000000Z": UTC, seven fractional digits), and read back from that text or
// from the same with an offset ("+02:00") instead of the Z. Anything else reads as nothing.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace RoundTripTime {

std::string format(std::chrono::system_clock::time_point t);
std::optional<std::chrono::system_clock::time_point> parse(std::string_view text);
// A duration as days.hours:minutes:seconds ("00:00:00", "1.06:00:00"), as the test offset is kept.
std::string formatSpan(std::chrono::system_clock::duration d);

}  // namespace RoundTripTime
