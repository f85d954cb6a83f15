/*
 * Converts between system clock times and fixed-layout UTC text using only chrono arithmetic, so
 * neither the machine's time zone nor its locale settings for dates plays a part. Both directions
 * work in ticks of 100 nanoseconds, the unit of the seventh fractional digit. The reader takes the
 * text from left to right: fixed fields, then an optional fraction, then an optional zone. No
 * state is kept between calls.
 */
#include "game/menus/RoundTripTime.h"

#include <cstdio>

namespace RoundTripTime {

using namespace std::chrono;

std::string format(system_clock::time_point t) {
  // Rounding down, not towards zero, keeps the time of day non-negative for moments before 1970 as
  // well.
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  const auto inDay = t - day;
  const auto h = duration_cast<hours>(inDay);
  const auto m = duration_cast<minutes>(inDay - h);
  const auto s = duration_cast<seconds>(inDay - h - m);
  const auto ticks = duration_cast<duration<int64_t, std::ratio<1, 10000000>>>(inDay - h - m - s).count();
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(h.count()),
                static_cast<int>(m.count()), static_cast<int>(s.count()), static_cast<long long>(ticks));
  return buf;
}

std::optional<system_clock::time_point> parse(std::string_view text) {
  // Fixed fields first: yyyy-MM-ddTHH:mm:ss
  auto digits = [&](size_t at, size_t n, int& out) {
    if (at + n > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  int Y, M, D, h, m, s;
  // The length test must come before text[4] and the later indexes, which have no bounds check of
  // their own.
  if (!digits(0, 4, Y) || text.size() < 19 || text[4] != '-' || !digits(5, 2, M) || text[7] != '-' ||
      !digits(8, 2, D) || text[10] != 'T' || !digits(11, 2, h) || text[13] != ':' || !digits(14, 2, m) ||
      text[16] != ':' || !digits(17, 2, s))
    return std::nullopt;
  const year_month_day ymd{year(Y), month(static_cast<unsigned>(M)), day(static_cast<unsigned>(D))};
  // Well-formed digits can still name no real day: 2026-02-30 fails here.
  if (!ymd.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
  system_clock::time_point t = sys_days(ymd) + hours(h) + minutes(m) + seconds(s);
  size_t at = 19;
  if (at < text.size() && text[at] == '.') {
    size_t n = 0;
    int64_t ticks = 0;
    // Digits after the seventh are consumed but dropped. Shorter fractions are padded below: ".5"
    // reads as 5 and becomes 5000000 ticks, half a second.
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++n)
      if (n < 7) ticks = ticks * 10 + (text[at] - '0');
    if (n == 0) return std::nullopt;
    for (size_t k = n; k < 7; ++k) ticks *= 10;
    t += duration_cast<system_clock::duration>(duration<int64_t, std::ratio<1, 10000000>>(ticks));
  }
  if (at == text.size()) return t;  // no zone: taken as UTC
  if (text[at] == 'Z' && at + 1 == text.size()) return t;
  int oh, om;
  if ((text[at] == '+' || text[at] == '-') && text.size() == at + 6 && digits(at + 1, 2, oh) && text[at + 3] == ':' &&
      digits(at + 4, 2, om) && oh <= 14 && om <= 59) {
    // Local time is ahead of UTC for a plus sign, so the offset is subtracted: 02:30+02:00 gives
    // 00:30 UTC.
    const auto offset = hours(oh) + minutes(om);
    return text[at] == '+' ? t - offset : t + offset;
  }
  return std::nullopt;
}

// The sign is taken off first and printed once, so the parts are split from a positive amount:
// minus 90 seconds gives "-00:01:30". Fractions of a second are cut off.
std::string formatSpan(system_clock::duration d) {
  const bool negative = d < system_clock::duration::zero();
  auto left = duration_cast<seconds>(negative ? -d : d);
  const auto dd = duration_cast<days>(left);
  left -= dd;
  const auto h = duration_cast<hours>(left);
  left -= h;
  const auto m = duration_cast<minutes>(left);
  left -= m;
  char buf[96];
  if (dd.count() > 0)
    std::snprintf(buf, sizeof buf, "%s%lld.%02d:%02d:%02lld", negative ? "-" : "", static_cast<long long>(dd.count()),
                  static_cast<int>(h.count()), static_cast<int>(m.count()), static_cast<long long>(left.count()));
  else
    std::snprintf(buf, sizeof buf, "%s%02d:%02d:%02lld", negative ? "-" : "", static_cast<int>(h.count()),
                  static_cast<int>(m.count()), static_cast<long long>(left.count()));
  return buf;
}

}  // namespace RoundTripTime
