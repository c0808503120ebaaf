/*
 * Turns the words of a script action into a closure that plays it against the running game. A
 * parser first reads and checks its words, numbered from 0 after the action name; later the
 * returned Run feeds Input or the ScriptRunner. A parser that meets an error returns an empty Run.
 * Closures capture values by copy, because the parser's locals are gone when they run. Actions
 * longer than a frame schedule their later steps through NextFrame, After or EveryFrame.
 */
#include "engine/input/BuiltinScriptActions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptRunner.h"
#include "engine/platform/Screenshot.h"

namespace romp {
namespace {

using Run = ScriptAction::Run;

// Optional "finger <id>" at word i.
std::optional<int> FingerSuffix(ScriptArgs& a, size_t i) {
  // An absent suffix and a wrong word both give an empty result, so callers must check Ok() to
  // tell them apart.
  if (!a.Has(i)) return std::nullopt;
  if (!a.OneOf(i, "word", {"finger"})) return std::nullopt;
  return a.Index(i + 1, "finger id");
}

// Button and stick actions share this pad id, and Input creates the pad on first use if none has
// it.
constexpr int kScriptPad = 0;

Run ParseKey(ScriptArgs& a) {
  auto mode = a.OneOf(0, "key action", {"down", "up", "tap", "hold"});
  auto name = a.Word(1, "key name");
  std::optional<Key> key;
  if (name) {
    key = KeyFromName(*name);
    if (!key) a.Fail("unknown key '" + *name + "'");
  }
  std::optional<double> hold;
  if (mode == "hold") hold = a.Seconds(2, "hold time");
  a.NoMoreThan(mode == "hold" ? 3 : 2);
  // The dereferences below count on Ok() being false whenever a read above came back empty.
  if (!a.Ok()) return {};
  const Key k = *key;
  if (*mode == "down") return [k](ScriptRunner& r) { r.GetInput().InjectKey(k, true); };
  if (*mode == "up") return [k](ScriptRunner& r) { r.GetInput().InjectKey(k, false); };
  if (*mode == "tap") {
    return [k](ScriptRunner& r) {
      r.GetInput().InjectKey(k, true);
      // Releasing in the next frame leaves the key held for one whole frame; an up in the same
      // frame would clear the held flag before GetKey could see it.
      r.NextFrame([k](ScriptRunner& rr) { rr.GetInput().InjectKey(k, false); });
    };
  }
  const double seconds = *hold;
  return [k, seconds](ScriptRunner& r) {
    r.GetInput().InjectKey(k, true);
    r.After(seconds, [k](ScriptRunner& rr) { rr.GetInput().InjectKey(k, false); });
  };
}

Run ParseAxis(ScriptArgs& a) {
  auto name = a.Word(0, "axis name");
  // Tested before the number is read, because Number would otherwise be handed the word release as
  // a value.
  if (a.Ok() && a.Has(1) && a.At(1) == "release") {
    a.NoMoreThan(2);
    if (!a.Ok()) return {};
    return [n = *name](ScriptRunner& r) { r.GetInput().ClearAxisOverride(n); };
  }
  auto value = a.Number(1, "axis value");
  std::optional<double> seconds;
  if (a.Has(2)) seconds = a.Seconds(2, "hold time");
  a.NoMoreThan(3);
  if (!a.Ok()) return {};
  const std::string n = *name;
  const float v = static_cast<float>(*value);
  return [n, v, seconds](ScriptRunner& r) {
    r.GetInput().SetAxisOverride(n, v);
    // Without a time the override stays until a release action or Input::Reset removes it.
    if (seconds) r.After(*seconds, [n](ScriptRunner& rr) { rr.GetInput().ClearAxisOverride(n); });
  };
}

Run ParsePointer(ScriptArgs& a) {
  auto mode = a.OneOf(0, "pointer action", {"down", "move", "up"});
  auto at = a.Point(1, "pointer position");
  int button = 0;
  // Point takes words 1 and 2, so the optional button is word 3; left out, it stays 0, the left
  // one.
  if (a.Has(3)) {
    auto b = a.OneOf(3, "mouse button", {"left", "right", "middle"});
    if (b) button = *b == "left" ? 0 : *b == "right" ? 1 : 2;
  }
  a.NoMoreThan(4);
  if (!a.Ok()) return {};
  const ScriptPoint p = *at;
  if (*mode == "down") return [p, button](ScriptRunner& r) { r.Press(p.Resolve(), std::nullopt, button); };
  if (*mode == "move") return [p](ScriptRunner& r) { r.Move(p.Resolve(), std::nullopt); };
  return [p, button](ScriptRunner& r) { r.Release(p.Resolve(), std::nullopt, button); };
}

Run ParseFinger(ScriptArgs& a) {
  auto id = a.Index(0, "finger id");
  auto mode = a.OneOf(1, "finger action", {"down", "move", "up", "cancel"});
  auto at = a.Point(2, "finger position");
  a.NoMoreThan(4);
  if (!a.Ok()) return {};
  const int f = *id;
  const ScriptPoint p = *at;
  const Touch::Phase phase = *mode == "down"   ? Touch::Phase::Began
                             : *mode == "move" ? Touch::Phase::Moved
                             : *mode == "up"   ? Touch::Phase::Ended
                                               : Touch::Phase::Cancelled;
  return [f, p, phase](ScriptRunner& r) { r.GetInput().InjectTouch(f, phase, p.Resolve()); };
}

Run ParseTap(ScriptArgs& a) {
  auto at = a.Point(0, "tap position");
  // tap 100 200 finger 3 puts the suffix at words 2 and 3, hence the limit of four.
  auto finger = FingerSuffix(a, 2);
  a.NoMoreThan(4);
  if (!a.Ok()) return {};
  const ScriptPoint p = *at;
  return [p, finger](ScriptRunner& r) { r.Tap(p.Resolve(), finger); };
}

Run ParseDrag(ScriptArgs& a) {
  auto from = a.Point(0, "drag start");
  auto to = a.Point(2, "drag end");
  auto seconds = a.Seconds(4, "drag time");
  auto finger = FingerSuffix(a, 5);
  a.NoMoreThan(7);
  if (!a.Ok()) return {};
  const ScriptPoint p0 = *from, p1 = *to;
  const double duration = *seconds;
  return [p0, p1, duration, finger](ScriptRunner& r) {
    // Both ends are resolved once here, so the path stays fixed for the whole drag.
    const Vec2 a0 = p0.Resolve(), a1 = p1.Resolve();
    const double start = r.Now();
    r.Press(a0, finger);
    r.EveryFrame([a0, a1, start, duration, finger](ScriptRunner& rr) {
      // A drag with no duration jumps straight to the end and avoids dividing by zero. In a 2
      // second drag, 0.5 seconds after the start gives f = 0.25, a quarter of the path.
      double f = duration <= 0.0 ? 1.0 : std::clamp((rr.Now() - start) / duration, 0.0, 1.0);
      if (f > 1.0 - 1e-6) f = 1.0;  // frame times add up a hair short of the end
      rr.Move(a0 + (a1 - a0) * static_cast<float>(f), finger);
      // False asks for another call next frame; true ends the callback.
      if (f < 1.0) return false;
      // The lift waits a frame so that the final move is seen with the finger still down.
      rr.NextFrame([a1, finger](ScriptRunner& r3) { r3.Release(a1, finger); });
      return true;
    });
  };
}

Run ParseWheel(ScriptArgs& a) {
  auto y = a.Number(0, "wheel notches");
  std::optional<double> x;
  if (a.Has(1)) x = a.Number(1, "horizontal wheel notches");
  a.NoMoreThan(2);
  if (!a.Ok()) return {};
  // The vertical count comes first in the script but is y in the vector: wheel 3 gives (0, 3).
  const Vec2 notches(static_cast<float>(x.value_or(0.0)), static_cast<float>(*y));
  return [notches](ScriptRunner& r) { r.GetInput().InjectMouseWheel(notches); };
}

Run ParseType(ScriptArgs& a) {
  auto text = a.Word(0, "text (in double quotes)");
  a.NoMoreThan(1);
  if (!a.Ok()) return {};
  return [t = *text](ScriptRunner& r) { r.GetInput().InjectText(t); };
}

Run ParseButton(ScriptArgs& a) {
  auto mode = a.OneOf(0, "button action", {"down", "up", "tap"});
  auto name = a.Word(1, "pad button name");
  std::optional<Gamepad::Button> button;
  if (name) {
    button = Gamepad::ButtonFromName(*name);
    if (!button) a.Fail("unknown pad button '" + *name + "'");
  }
  a.NoMoreThan(2);
  if (!a.Ok()) return {};
  const Gamepad::Button b = *button;
  if (*mode == "down") return [b](ScriptRunner& r) { r.GetInput().InjectGamepadButton(kScriptPad, b, true); };
  if (*mode == "up") return [b](ScriptRunner& r) { r.GetInput().InjectGamepadButton(kScriptPad, b, false); };
  return [b](ScriptRunner& r) {
    r.GetInput().InjectGamepadButton(kScriptPad, b, true);
    r.NextFrame([b](ScriptRunner& rr) { rr.GetInput().InjectGamepadButton(kScriptPad, b, false); });
  };
}

Run ParseStick(ScriptArgs& a) {
  auto side = a.OneOf(0, "stick", {"left", "right"});
  auto x = a.Number(1, "stick x");
  auto y = a.Number(2, "stick y");
  std::optional<double> seconds;
  if (a.Has(3)) seconds = a.Seconds(3, "hold time");
  a.NoMoreThan(4);
  if (!a.Ok()) return {};
  const bool left = *side == "left";
  const float sx = static_cast<float>(*x), sy = static_cast<float>(*y);
  // The script gives y upwards: stick left 0 1 stores a raw y of -1, which LeftStick turns back
  // into 1.
  auto set = [left](Input& in, float vx, float vy) {
    in.InjectGamepadAxis(kScriptPad, left ? Gamepad::Axis::LeftX : Gamepad::Axis::RightX, vx);
    in.InjectGamepadAxis(kScriptPad, left ? Gamepad::Axis::LeftY : Gamepad::Axis::RightY, -vy);  // pads report y down
  };
  return [set, sx, sy, seconds](ScriptRunner& r) {
    set(r.GetInput(), sx, sy);
    // With no time given the stick keeps its push until something else sets it.
    if (seconds) r.After(*seconds, [set](ScriptRunner& rr) { set(rr.GetInput(), 0.0f, 0.0f); });
  };
}

Run ParseScreenshot(ScriptArgs& a) {
  auto path = a.Word(0, "file name");
  a.NoMoreThan(1);
  if (!a.Ok()) return {};
  return [p = *path](ScriptRunner&) { RequestScreenshot(p); };
}

Run ParseQuit(ScriptArgs& a) {
  a.NoMoreThan(0);
  if (!a.Ok()) return {};
  return [](ScriptRunner& r) { r.Quit(); };
}

}  // namespace

// The usage strings are plain text that the parsers here do not read, so a change to a parser's
// words has to be repeated in them.
void RegisterBuiltinScriptActions(const ScriptActionAdder& add) {
  add("key", "down|up|tap <Key>  or  hold <Key> <seconds>", ParseKey);
  add("axis", "<Name> <value> [<seconds>]  or  <Name> release", ParseAxis);
  add("pointer", "down|move|up <x> <y> [left|right|middle]", ParsePointer);
  add("finger", "<id> down|move|up|cancel <x> <y>", ParseFinger);
  add("tap", "<x> <y> [finger <id>]", ParseTap);
  add("drag", "<x0> <y0> <x1> <y1> <seconds> [finger <id>]", ParseDrag);
  add("wheel", "<notches> [<horizontal notches>]", ParseWheel);
  add("type", "\"<text>\"", ParseType);
  add("button", "down|up|tap <PadButton>", ParseButton);
  add("stick", "left|right <x> <y> [<seconds>]", ParseStick);
  add("screenshot", "<file>", ParseScreenshot);
  add("quit", "", ParseQuit);
}

}  // namespace romp
