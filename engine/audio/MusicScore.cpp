/*
 * Builds a score by appending notes: chords, step patterns and lines go through Add, which stores
 * each note unchecked and in call order, not sorted by beat. The builders return the score itself,
 * so calls can be chained.
 */
#include "engine/audio/MusicScore.h"

#include <cmath>

namespace romp {

MusicScore::MusicScore(std::string scoreName, double beatsPerMinute, double beats)
    : name(std::move(scoreName)), tempo(beatsPerMinute), lengthBeats(beats) {}

MusicScore& MusicScore::Add(Instrument instrument, double beat, double beats, int pitch, float velocity) {
  notes.push_back({beat, beats, pitch, velocity, instrument});
  return *this;
}

MusicScore& MusicScore::AddChord(Instrument instrument, double beat, double beats,
                                 std::initializer_list<int> pitches, float velocity) {
  for (int p : pitches) Add(instrument, beat, beats, p, velocity);
  return *this;
}

MusicScore& MusicScore::AddPattern(Instrument instrument, double beat, double stepBeats,
                                   std::string_view steps, int pitch, float velocity, float accent) {
  for (size_t i = 0; i < steps.size(); ++i) {
    // Rests take up a step too: from beat 4 with steps of 0.5, the 'x' in "..x" lands on beat 5.
    const double at = beat + static_cast<double>(i) * stepBeats;
    switch (steps[i]) {
      case 'x':
        Add(instrument, at, stepBeats, pitch, velocity);
        break;
      case 'X':
        Add(instrument, at, stepBeats, pitch, accent);
        break;
      case 'o':
        Add(instrument, at, stepBeats, pitch, velocity * 0.5f);
        break;
      default:
        break;
    }
  }
  return *this;
}

MusicScore& MusicScore::AddLine(Instrument instrument, double beat,
                                std::initializer_list<std::pair<int, double>> line, float velocity) {
  for (const auto& [pitch, beats] : line) {
    // A rest adds no note but still moves beat on.
    if (pitch >= 0) Add(instrument, beat, beats, pitch, velocity);
    beat += beats;
  }
  return *this;
}

bool MusicScore::Pitched(Instrument instrument) {
  // Relies on the enum's order: Tom must stay the last pitched instrument.
  return instrument <= Instrument::Tom;
}

double MusicScore::PitchToHz(int pitch) {
  // Twelve semitones double the frequency: 69 gives 440 Hz, 81 gives 880.
  return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

}  // namespace romp
