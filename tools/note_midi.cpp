// Turns the game's music, written as note data (content/sounds/notes/*.txt), into a Standard
// MIDI File that tools/make-sounds.sh renders with fluidsynth and the General MIDI sound font.
//
//   note_midi IN.txt OUT.mid [REPEATS]    prints the length of one pass in sample frames at 44.1 kHz
//
// The note data, one directive a line; a word starting with `#` starts a comment:
//   tempo 124                         beats (quarter notes) per minute
//   track NAME program P channel C volume V     then the track's notes on the lines below
//   C4/1  C#4+E4+G4/0.5@100  r/2  [ C2/0.5 G2/0.5 ]x4  |
//     a note or chord (+), its length in beats after /, its loudness after @ (default 90);
//     r is a rest; [ ... ]xN repeats; | marks a bar and is only for the reader.
//   On channel 9 (drums) the notes are K kick, S snare, H closed hat, O open hat, C crash,
//   R ride, T tom, P clap.
// REPEATS plays the whole piece that many times back to back: a loop is rendered twice and its
// second pass kept, so the reverb that rings over the seam is in the file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kTicks = 480;  // per beat

struct Event {
  int64_t tick;
  int order;  // note-offs before note-ons at the same tick
  std::vector<uint8_t> bytes;
};

struct Track {
  std::string name;
  int program = 0, channel = 0, volume = 100;
  std::vector<std::string> tokens;
};

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "note_midi: %s\n", why.c_str());
  std::exit(2);
}

int pitchOf(const std::string& name, int channel) {
  if (channel == 9) {
    static const std::map<std::string, int> drums = {{"K", 36}, {"S", 38}, {"H", 42}, {"O", 46},
                                                     {"C", 49}, {"R", 51}, {"T", 45}, {"P", 39}};
    auto it = drums.find(name);
    if (it == drums.end()) fail("unknown drum " + name);
    return it->second;
  }
  static const std::map<char, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  if (name.empty() || !steps.count(name[0])) fail("bad note " + name);
  int p = steps.at(name[0]);
  size_t i = 1;
  if (i < name.size() && name[i] == '#') ++p, ++i;
  else if (i < name.size() && name[i] == 'b') --p, ++i;
  const int octave = std::atoi(name.c_str() + i);
  return 12 * (octave + 1) + p;
}

// Expands [ ... ]xN groups.
std::vector<std::string> expand(const std::vector<std::string>& in, size_t& i) {
  std::vector<std::string> out;
  while (i < in.size()) {
    const std::string& t = in[i++];
    if (t == "[") {
      std::vector<std::string> inner = expand(in, i);
      if (i == 0 || in[i - 1].rfind("]x", 0) != 0) fail("[ without ]xN");
      const int n = std::atoi(in[i - 1].c_str() + 2);
      for (int k = 0; k < n; ++k) out.insert(out.end(), inner.begin(), inner.end());
    } else if (t.rfind("]x", 0) == 0) {
      return out;
    } else if (t != "|") {
      out.push_back(t);
    }
  }
  return out;
}

void put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int k = bytes - 1; k >= 0; --k) b.push_back((v >> (8 * k)) & 0xff);
}

void putVarLen(std::vector<uint8_t>& b, uint32_t v) {
  uint8_t stack[5];
  int n = 0;
  do stack[n++] = v & 0x7f; while (v >>= 7);
  while (n--) b.push_back(stack[n] | (n ? 0x80 : 0));
}

std::vector<uint8_t> chunk(std::vector<Event> events) {
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<uint8_t> body;
  int64_t last = 0;
  for (const Event& e : events) {
    putVarLen(body, static_cast<uint32_t>(e.tick - last));
    last = e.tick;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  putVarLen(body, 0);
  body.insert(body.end(), {0xff, 0x2f, 0x00});
  std::vector<uint8_t> out = {'M', 'T', 'r', 'k'};
  put(out, static_cast<uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) fail("usage: note_midi IN.txt OUT.mid [REPEATS]");
  const int repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
  std::ifstream in(argv[1]);
  if (!in) fail(std::string("cannot read ") + argv[1]);
  double tempo = 120;
  std::vector<Track> tracks;
  for (std::string line; std::getline(in, line);) {
    // A comment starts with a word that begins with #, so sharps (F#3) stay notes.
    for (size_t c = line.find('#'); c != std::string::npos; c = line.find('#', c + 1)) {
      if (c == 0 || line[c - 1] == ' ' || line[c - 1] == '\t') {
        line.resize(c);
        break;
      }
    }
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    if (first == "tempo") {
      words >> tempo;
    } else if (first == "track") {
      Track t;
      words >> t.name;
      for (std::string key; words >> key;) {
        int v = 0;
        words >> v;
        if (key == "program") t.program = v;
        else if (key == "channel") t.channel = v;
        else if (key == "volume") t.volume = v;
        else fail("unknown track setting " + key);
      }
      tracks.push_back(t);
    } else {
      if (tracks.empty()) fail("notes before any track: " + line);
      tracks.back().tokens.push_back(first);
      for (std::string w; words >> w;) tracks.back().tokens.push_back(w);
    }
  }

  // One pass of each track, in ticks; the piece is as long as its longest track.
  struct Note {
    int64_t start, length;
    int pitch, velocity;
  };
  std::vector<std::vector<Note>> passes(tracks.size());
  int64_t pieceTicks = 0;
  for (size_t k = 0; k < tracks.size(); ++k) {
    size_t i = 0;
    int64_t tick = 0;
    for (const std::string& tok : expand(tracks[k].tokens, i)) {
      const size_t slash = tok.find('/');
      if (slash == std::string::npos) fail("no length in " + tok);
      const size_t atSign = tok.find('@');
      const double beats = std::atof(tok.substr(slash + 1, atSign - slash - 1).c_str());
      const int velocity = atSign == std::string::npos ? 90 : std::atoi(tok.c_str() + atSign + 1);
      const int64_t length = static_cast<int64_t>(beats * kTicks + 0.5);
      const std::string pitches = tok.substr(0, slash);
      if (pitches != "r") {
        std::istringstream chord(pitches);
        for (std::string p; std::getline(chord, p, '+');)
          passes[k].push_back({tick, length, pitchOf(p, tracks[k].channel), std::clamp(velocity, 1, 127)});
      }
      tick += length;
    }
    pieceTicks = std::max(pieceTicks, tick);
  }

  std::vector<uint8_t> file = {'M', 'T', 'h', 'd'};
  put(file, 6, 4);
  put(file, 1, 2);
  put(file, static_cast<uint32_t>(tracks.size() + 1), 2);
  put(file, kTicks, 2);
  std::vector<Event> meta;
  meta.push_back({0, 0, {0xff, 0x51, 0x03}});
  put(meta.back().bytes, static_cast<uint32_t>(60000000.0 / tempo + 0.5), 3);
  std::vector<uint8_t> metaChunk = chunk(meta);
  file.insert(file.end(), metaChunk.begin(), metaChunk.end());
  for (size_t k = 0; k < tracks.size(); ++k) {
    const Track& t = tracks[k];
    const uint8_t ch = static_cast<uint8_t>(t.channel & 15);
    std::vector<Event> ev;
    ev.push_back({0, 0, {static_cast<uint8_t>(0xc0 | ch), static_cast<uint8_t>(t.program & 127)}});
    ev.push_back({0, 0, {static_cast<uint8_t>(0xb0 | ch), 7, static_cast<uint8_t>(std::clamp(t.volume, 0, 127))}});
    for (int r = 0; r < repeats; ++r) {
      for (const Note& n : passes[k]) {
        const int64_t on = n.start + r * pieceTicks;
        // A short gap between notes keeps repeated notes apart; drums are struck, not held.
        const int64_t held = ch == 9 ? kTicks / 8 : std::max<int64_t>(1, n.length * 92 / 100);
        ev.push_back({on, 1, {static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(n.pitch), static_cast<uint8_t>(n.velocity)}});
        ev.push_back({on + held, 0, {static_cast<uint8_t>(0x80 | ch), static_cast<uint8_t>(n.pitch), 0}});
      }
    }
    std::vector<uint8_t> c = chunk(ev);
    file.insert(file.end(), c.begin(), c.end());
  }
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (!out) fail(std::string("cannot write ") + argv[2]);
  const double seconds = static_cast<double>(pieceTicks) / kTicks * 60.0 / tempo;
  std::printf("%lld\n", static_cast<long long>(seconds * 44100 + 0.5));
  return 0;
}
