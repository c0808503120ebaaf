#pragma once
// A piece of music written as notes for the synthesiser's instruments: a tempo, a length in beats and
// the notes, each at a beat, for some beats, at a pitch. ScoreTrack plays it streamed; the score
// itself holds no sound.
//
//   MusicScore s("tune", 120.0, 16.0);
//   s.AddChord(MusicScore::Instrument::Pad, 0.0, 4.0, {60, 64, 67}, 0.3f);
//   s.AddPattern(MusicScore::Instrument::Kick, 0.0, 1.0, "x.x.x.x.x.x.x.x.");
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace romp {

class MusicScore {
 public:
  enum class Instrument : uint8_t {
    // Pitched: the note's pitch and length apply.
    Pluck,    // bright plucked string, fading to a soft tail
    Bass,     // round electric bass
    Pad,      // soft held chord voice with a slow attack
    Lead,     // singing melody voice with vibrato
    Bell,     // struck bell, rings past the note
    Marimba,  // wooden bar, short and warm
    Tom,      // tuned drum (pitch sets the drum's note)
    // Unpitched drums: pitch and length are ignored.
    Kick,
    Snare,
    Clap,
    HiHat,
    OpenHat,
    Shaker,
  };
  static constexpr int kInstrumentCount = 13;

  struct Note {
    double beat = 0.0;      // start, beats from the score's start (0 .. lengthBeats)
    double beats = 1.0;     // how long it is held, beats (drums and struck voices ring on by themselves)
    int pitch = 60;         // MIDI note number: 60 is middle C, 69 the A of 440 Hz
    float velocity = 1.0f;  // loudness, 0..1
    Instrument instrument = Instrument::Pluck;
  };

  MusicScore(std::string name, double tempo, double lengthBeats);

  std::string name;
  double tempo;        // beats per minute
  double lengthBeats;  // one pass; a looping play starts over here
  float gain = 0.5f;   // level of the whole mix before the soft limit
  std::vector<Note> notes;

  double SecondsPerBeat() const { return 60.0 / tempo; }
  double LengthSeconds() const { return lengthBeats * SecondsPerBeat(); }

  MusicScore& Add(Instrument instrument, double beat, double beats, int pitch, float velocity = 1.0f);
  MusicScore& AddChord(Instrument instrument, double beat, double beats, std::initializer_list<int> pitches,
                       float velocity = 1.0f);
  // A rhythm: each character is a step of stepBeats from beat on; 'x' plays at velocity, 'X' at
  // accent (louder), 'o' at half velocity (a ghost note), anything else rests. Notes last one step.
  MusicScore& AddPattern(Instrument instrument, double beat, double stepBeats, std::string_view steps,
                         int pitch = 60, float velocity = 0.7f, float accent = 1.0f);
  // A list of (pitch, beats) played one after another from beat; a pitch below 0 rests.
  MusicScore& AddLine(Instrument instrument, double beat, std::initializer_list<std::pair<int, double>> line,
                      float velocity = 0.8f);

  // Whether the instrument sounds a pitch.
  static bool Pitched(Instrument instrument);
  static double PitchToHz(int pitch);
};

}  // namespace romp
