#include "engine/core/plain_json.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vt {

namespace {

using Json = nlohmann::json;

// A reader of strict JSON that gives up (returns false) at the first thing it is not sure of;
// what it accepts, the library accepts too, as the same value.
class PlainReader {
 public:
  PlainReader(std::string_view text, int maxDepth) : at_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

  bool document(Json& out) {
    skipLayout();
    if (!value(out, 0)) return false;
    skipLayout();
    return at_ == end_;
  }

 private:
  void skipLayout() {
    while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  bool take(char c) {
    if (at_ >= end_ || *at_ != c) return false;
    ++at_;
    return true;
  }

  bool literal(std::string_view word) {
    if (static_cast<size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool value(Json& out, int depth) {
    if (at_ >= end_) return false;
    switch (*at_) {
      case '{': return object(out, depth + 1);
      case '[': return array(out, depth + 1);
      case '"': {
        std::string s;
        if (!string(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't': out = true; return literal("true");
      case 'f': out = false; return literal("false");
      case 'n': out = nullptr; return literal("null");
      default: return number(out);
    }
  }

  // The items of an object or an array up to `close`, each read by `item`, with commas between.
  template <typename ReadItem>
  bool items(char close, ReadItem item) {
    ++at_;  // the opening bracket
    skipLayout();
    if (take(close)) return true;
    for (;;) {
      if (!item()) return false;
      skipLayout();
      if (take(close)) return true;
      if (!take(',')) return false;
      skipLayout();
    }
  }

  bool object(Json& out, int depth) {
    if (depth > maxDepth_) return false;
    out = Json::object();
    Json::object_t& members = *out.get_ptr<Json::object_t*>();
    return items('}', [&] {
      std::string key;
      if (!string(key)) return false;
      skipLayout();
      if (!take(':')) return false;
      skipLayout();
      Json member;
      if (!value(member, depth)) return false;
      // A key written twice keeps its last value, as the library's own reader does.
      members[std::move(key)] = std::move(member);
      return true;
    });
  }

  bool array(Json& out, int depth) {
    if (depth > maxDepth_) return false;
    out = Json::array();
    Json::array_t& list = *out.get_ptr<Json::array_t*>();
    return items(']', [&] { return value(list.emplace_back(), depth); });
  }

  static bool continuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return c >= low && c <= high;
  }

  // One character of UTF-8 as RFC 3629 allows it (no overlong forms, no surrogates, nothing past
  // U+10FFFF), copied; false for anything else.
  bool utf8(std::string& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(at_);
    const size_t left = static_cast<size_t>(end_ - at_);
    size_t length = 0;
    if (p[0] >= 0xC2 && p[0] <= 0xDF) {
      length = left >= 2 && continuation(p[1]) ? 2 : 0;
    } else if (p[0] >= 0xE0 && p[0] <= 0xEF) {
      const unsigned char low = p[0] == 0xE0 ? 0xA0 : 0x80, high = p[0] == 0xED ? 0x9F : 0xBF;
      length = left >= 3 && continuation(p[1], low, high) && continuation(p[2]) ? 3 : 0;
    } else if (p[0] >= 0xF0 && p[0] <= 0xF4) {
      const unsigned char low = p[0] == 0xF0 ? 0x90 : 0x80, high = p[0] == 0xF4 ? 0x8F : 0xBF;
      length = left >= 4 && continuation(p[1], low, high) && continuation(p[2]) && continuation(p[3]) ? 4 : 0;
    }
    if (length == 0) return false;
    out.append(at_, length);
    at_ += length;
    return true;
  }

  bool hex4(unsigned& out) {
    if (end_ - at_ < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = *at_++;
      const unsigned d = c >= '0' && c <= '9'   ? unsigned(c - '0')
                         : c >= 'a' && c <= 'f' ? unsigned(c - 'a' + 10)
                         : c >= 'A' && c <= 'F' ? unsigned(c - 'A' + 10)
                                                : 16u;
      if (d > 15) return false;
      out = out * 16 + d;
    }
    return true;
  }

  static void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool escape(std::string& out) {
    if (at_ >= end_) return false;
    const char c = *at_++;
    switch (c) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': {
        unsigned cp = 0;
        if (!hex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a second half alone
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          unsigned low = 0;
          if (!literal("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, cp);
        return true;
      }
      default: return false;
    }
  }

  bool string(std::string& out) {
    if (!take('"')) return false;
    for (;;) {
      // Plain characters in one go.
      const char* from = at_;
      while (at_ < end_) {
        const auto c = static_cast<unsigned char>(*at_);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++at_;
      }
      out.append(from, static_cast<size_t>(at_ - from));
      if (at_ >= end_) return false;
      const auto c = static_cast<unsigned char>(*at_);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c == '\\') {
        ++at_;
        if (!escape(out)) return false;
      } else if (c >= 0x80) {
        if (!utf8(out)) return false;
      } else {
        return false;  // a control character
      }
    }
  }

  static bool digit(char c) { return c >= '0' && c <= '9'; }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, stored as the library stores it: a whole
  // number without a sign as unsigned, with one as signed, either as a double when it does not
  // fit, anything with a fraction or an exponent as the nearest double.
  bool number(Json& out) {
    const char* from = at_;
    const bool negative = take('-');
    if (at_ >= end_ || !digit(*at_)) return false;
    if (*at_ == '0') {
      ++at_;
    } else {
      while (at_ < end_ && digit(*at_)) ++at_;
    }
    bool whole = true;
    if (at_ < end_ && *at_ == '.') {
      whole = false;
      ++at_;
      if (at_ >= end_ || !digit(*at_)) return false;
      while (at_ < end_ && digit(*at_)) ++at_;
    }
    if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
      whole = false;
      ++at_;
      if (at_ < end_ && (*at_ == '+' || *at_ == '-')) ++at_;
      if (at_ >= end_ || !digit(*at_)) return false;
      while (at_ < end_ && digit(*at_)) ++at_;
    }
    if (whole) {
      if (negative) {
        int64_t v = 0;
        if (auto r = std::from_chars(from, at_, v); r.ec == std::errc() && r.ptr == at_) {
          out = v;
          return true;
        }
      } else {
        uint64_t v = 0;
        if (auto r = std::from_chars(from, at_, v); r.ec == std::errc() && r.ptr == at_) {
          out = v;
          return true;
        }
      }
    }
    // With strtod, as the library reads them (so the same nearest double), from a copy that
    // ends where the number does. A number too long for the copy, or a decimal point that is not
    // '.', is left to the library.
    char digits[64];
    const size_t length = static_cast<size_t>(at_ - from);
    if (length >= sizeof digits || !pointIsDot_) return false;
    std::memcpy(digits, from, length);
    digits[length] = '\0';
    char* stop = nullptr;
    const double d = std::strtod(digits, &stop);
    // Past a double's range the library refuses the number: so does this, by leaving it.
    if (stop != digits + length || !std::isfinite(d)) return false;
    out = d;
    return true;
  }

  const char* at_;
  const char* const end_;
  const int maxDepth_;
  const bool pointIsDot_ = std::localeconv()->decimal_point[0] == '.' && std::localeconv()->decimal_point[1] == '\0';
};

}  // namespace

std::optional<nlohmann::json> readPlainJson(std::string_view text, int maxDepth) {
  Json doc;
  PlainReader reader(text, maxDepth);
  if (!reader.document(doc)) return std::nullopt;
  return doc;
}

}  // namespace vt
