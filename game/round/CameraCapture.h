#pragma once
// A developer's screenshot key: each press saves the finished frame as folder/imageName.png (the
// same name every time, so a later press replaces the picture) and writes "Done." to the log once
// the file is on disk. Space by default, which in keyboard play also jumps: one press does both.
#include <string>

#include "engine/input/Key.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Routine.h"

namespace romp {

class CameraCapture : public Behaviour {
 public:
  std::string imageName = "capture";  // the picture's file name without extension
  std::string folder;                 // where it goes; empty: the screenshot folder
  Key key = Key::Space;

  void OnUpdate() override;

  // The file a press writes.
  std::string ImagePath() const;
  // Presses whose picture is on disk, and presses that could not be saved.
  int Saved() const { return saved; }
  int Failed() const { return failed; }

 private:
  void Capture();
  Routine Screenshoot();

  int saved = 0;
  int failed = 0;
};

}  // namespace romp
