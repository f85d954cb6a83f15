#pragma once
// The every-N-th-time test in front of the level-selection and level-result interstitials.
// The counter (a field of StaticDataHandler, kept for the run) goes up by one; N comes from a
// remote key as text. Empty text or text that is not a whole number asks for nothing; N = 0
// never asks, N = -1 asks every time, other negative N never ask; the counter is a multiple of a
// positive N when it asks. Once the counter reaches N it starts again from 0.
#include <string>
#include <string_view>

// True when the ad should be asked for. `key` names the remote key in the log line written for
// text that is not a number.
bool AdFrequencyGate(int& counter, std::string_view remoteValue, std::string_view key = {});
