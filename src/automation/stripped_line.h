// A received line as triggers see it: the text without ANSI escape sequences (and without
// carriage returns), with where each character stands in the raw bytes and which colour
// sequences came before it, so a highlight can be put back into the raw line.
#pragma once

#include <string>
#include <vector>

class stripped_line {
 public:
  void set(const char* raw, int length);

  const std::string& text() const { return plain; }
  // Raw offset of plain character n; n == text().size() gives the raw length.
  int raw_offset(int n) const { return offsets[(size_t)n]; }
  // The colour sequences of the line before raw offset `at`, from its last reset on.
  std::string colours_before(int at) const;
  // Whether the line resets its colours somewhere (the colour carried in from earlier lines
  // then no longer applies after that point).
  bool resets_before(int at) const;

 private:
  struct colour_sequence {
    int end;
    bool reset;
    std::string bytes;
  };
  std::string plain;
  std::vector<int> offsets;
  std::vector<colour_sequence> colours;
};

// The colour state a stream of lines leaves: the colour sequences since the last reset, so the
// colour in force at the start of the next line can be written again. Bounded: only the newest
// sequences are kept.
class colour_state {
 public:
  static constexpr size_t max_bytes = 256;
  void feed(const char* raw, int length);
  const std::string& sequences() const { return state; }
  void clear() { state.clear(); }

 private:
  std::string state;
};

// "\x1b[...m" for a colour name ("red", "bright yellow"); empty when the name is unknown.
std::string colour_code(const std::string& name);
// The names colour_code knows, for the help text and the messages.
const char* colour_names();
