/*
 * Runs the course editor's screen. OnUpdate reads keyboard, gamepad, mouse and touch, which lead
 * to a shared set of actions; an action that edits a piece goes through the CourseEditor held by
 * EditorSession and calls Rebuild when the document changed. Rebuild replaces the course's objects
 * and refreshes the side panel, and OnLateUpdate places the selection box, the handles and the
 * finding tags over the result. Document, selection, palette choice and view live in EditorSession
 * rather than in the component, so OnStart can go on from them after a try-out. BuildEditor
 * creates the camera and the UI and fills in the component's references.
 */
#include "game/editor/EditorScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/Primitives.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/courses/CourseKit.h"
#include "game/editor/EditorChecks.h"
#include "game/editor/EditorIcons.h"
#include "game/editor/PlayerCourses.h"
#include "game/rules/SaveData.h"
#include "game/session/LanguageManager.h"

namespace romp {

Ref<CourseEditorScene> CourseEditorScene::Instance;

namespace {

// Anchors as fractions of the parent, with y growing downwards: 0 is the top edge and 1 the
// bottom.
constexpr Vec2 kTopLeft{0.0f, 0.0f}, kTopRight{1.0f, 0.0f}, kBottomLeft{0.0f, 1.0f}, kTop{0.5f, 0.0f};
const Color kInkText = Color::FromHex(0x3B2A5CFF);
const Color kPanelColour = Color(1.0f, 1.0f, 1.0f, 0.86f);

using Json = nlohmann::ordered_json;

// The settings a side panel steps through for a piece: its number and flag settings, in file order.
std::vector<std::string> StepSettings(const CoursePiece& piece) {
  std::vector<std::string> out;
  for (const auto& [key, value] : piece.settings.items()) {
    // Lists such as places and sizes are left out, as a single step up or down has no meaning for
    // them. phase is let in even as text because it may be a word, which ChangeSetting turns into
    // a number.
    if (value.is_number() || value.is_boolean() || (key == "phase" && value.is_string())) out.push_back(key);
  }
  // A few worth reaching that a new piece leaves at the kit's defaults.
  const auto offer = [&](const char* type, std::initializer_list<const char*> keys) {
    if (piece.type != type) return;
    for (const char* k : keys)
      if (!piece.settings.contains(k)) out.push_back(k);
  };
  offer("sweeper", {"armLength", "speed", "knocksDown"});
  offer("shuttle", {"distance", "step"});
  offer("cannon", {"period", "power"});
  offer("bumper", {"radius", "bounciness"});
  offer("tiles", {"columns", "rows"});
  offer("doorRow", {"doorways"});
  offer("blockRow", {"blocks"});
  return out;
}

// How much one step changes a setting.
float StepOf(const std::string& key) {
  if (key == "speed") return 15.0f;
  if (key == "phase" || key == "turn") return 15.0f;
  if (key == "period" || key == "step") return 0.25f;
  return 0.5f;
}

// Settings that count in whole numbers: ChangeSetting moves them by the step itself, without
// asking StepOf, and never below 1.
bool IntSetting(const std::string& key) {
  return key == "columns" || key == "rows" || key == "doorways" || key == "blocks" || key == "perRow" ||
         key == "count" || key == "variant";
}

// Cuts the ray with the box's two planes on each axis and keeps the stretch that lies between them
// on all three. near starts at 0, so a box behind the ray is missed and an origin inside the box
// gives distance 0.
bool RayHitsBox(const Ray& ray, const PieceBox& box, float& distance) {
  float near = 0.0f, far = 1e9f;
  for (int i = 0; i < 3; ++i) {
    const float o = ray.origin[i], d = ray.direction[i];
    // The ray runs along this pair of planes, so dividing by d would give no usable distance; it
    // misses unless its origin already lies between them.
    if (std::abs(d) < 1e-6f) {
      if (o < box.min[i] || o > box.max[i]) return false;
      continue;
    }
    float a = (box.min[i] - o) / d, b = (box.max[i] - o) / d;
    if (a > b) std::swap(a, b);
    near = std::max(near, a);
    far = std::min(far, b);
    if (near > far) return false;
  }
  distance = near;
  return true;
}

// Where a ray meets the level plane at height y; false when it runs away from it.
bool OnPlane(const Ray& ray, float y, Vec3& at) {
  if (std::abs(ray.direction.y) < 1e-4f) return false;
  const float t = (y - ray.origin.y) / ray.direction.y;
  if (t <= 0.0f) return false;
  at = ray.GetPoint(t);
  return true;
}

// Pieces without an at setting, such as ramps, are placed by their foot. A place that is missing
// or not a list of three counts as the origin.
Vec3 MainPlace(const CoursePiece& p) {
  const Json& s = p.settings;
  const char* key = s.contains("at") ? "at" : "foot";
  if (!s.contains(key) || !s[key].is_array() || s[key].size() != 3) return Vec3(0.0f);
  return Vec3(s[key][0].get<float>(), s[key][1].get<float>(), s[key][2].get<float>());
}

bool OverUi(Vec2 pixels) {
  const EventSystem* events = EventSystem::Current();
  return events && events->IsPointerOverUi(pixels);
}

}  // namespace

// These texts describe the bindings, they do not make them: what a button does is decided in Keys,
// Pad, Pointer and Touches, so a changed binding has to be changed in both places. A row holds the
// text key of the action, then the wording for keyboard and mouse, for gamepad and for touch.
const std::vector<EditorControl>& EditorControls() {
  static const std::vector<EditorControl> controls = {
      {"edplace", "N", "A", "+"},
      {"edselect", "Tab / Click", "LB / RB", "Tap"},
      {"edmove", "Arrows / Drag", "Left stick", "Drag"},
      {"edheight", "PgUp / PgDn", "LT / RT + Left stick", "-"},
      {"edturn", "Q / E", "D-pad left / right", "Turn handle"},
      {"edsize", "- / =", "D-pad up / down", "Size handle"},
      {"edsetting", "[ ] , .", "X + D-pad", "Panel"},
      {"edview", "Right drag / Wheel", "Right stick / LT RT", "Two fingers"},
      {"edcopy", "Ctrl+D", "X", "Copy"},
      {"eddelete", "Delete", "X + B", "Delete"},
      {"edundo", "Ctrl+Z / Ctrl+Y", "Back / Back + Y", "Undo"},
      {"edsnap", "G", "L3", "Snap"},
      {"edtry", "F5 / F6", "Y", "Try"},
      {"edsave", "Ctrl+S", "Start", "Save"},
      {"edleave", "Esc", "B", "Back"},
  };
  return controls;
}

// Without a language manager the key itself is shown, so the screen still has text in a scene that
// lacks one.
std::string CourseEditorScene::Tr(const std::string& key) const {
  if (LanguageManager* l = LanguageManager::Instance.Get()) return l->Text(key);
  return key;
}

void CourseEditorScene::Say(const std::string& key, const std::string& extra) {
  // The message stays until an action clears message_; while it is set, ShowPanel leaves the
  // status line alone.
  message_ = key;
  if (status) status->SetText(Tr(key) + (extra.empty() ? "" : " " + extra));
}

void CourseEditorScene::OnStart() {
  EditorSession& s = EditorSession::Get();
  CourseEditor& editor = s.Editor();
  // Back from a try-out: the course is ready once it passed and was finished as it stands.
  if (s.tryOut && s.tryOutFinished) editor.FinishedTryOut(s.tryOut->doc);
  s.tryOut.reset();
  s.tryOutFinished = false;
  SceneObject& sel = GetScene().CreateObject("Selection");
  CourseKit kit(GetScene());
  kit.Visual("Box", Primitives::Box(Vec3(1.0f)), Color(1.0f, 0.85f, 0.2f, 0.35f), Vec3(0.0f), Vec3(0.0f), &sel);
  selection_ = &sel;
  const Color colours[3] = {Color::FromHex(0xFFD23FFF), Color::FromHex(0x4DA8FFFF), Color::FromHex(0x4CD98AFF)};
  const char* names[3] = {"MoveHandle", "TurnHandle", "SizeHandle"};
  // The index is the handle's meaning throughout: 0 moves, 1 turns and 2 sizes, as dragHandle_ in
  // Pointer uses it.
  for (int i = 0; i < 3; ++i) {
    SceneObject& h = kit.Visual(names[i], i == 1 ? Primitives::Cylinder(0.6f, 0.3f) : Primitives::Sphere(0.6f),
                                colours[i], Vec3(0.0f));
    handles_[i] = &h;
  }
  // Comes after the selection box and handles are made, so that they are not among the objects
  // Rebuild collects in built_ and later rebuilds leave them standing.
  Rebuild();
  PlaceCamera();
  SelectPalette(s.palette);
}

// Throws the whole course away and builds it again from the document, so no kind of change needs
// its own way of updating the scene.
void CourseEditorScene::Rebuild() {
  SceneManager& manager = GetScene().Manager();
  for (const Ref<SceneObject>& o : built_)
    if (o) manager.Destroy(o.Get());
  built_.clear();
  // The root objects before building: a root that is not in this list afterwards was made by
  // BuildCourse and is kept in built_ for the next Rebuild to destroy. Old objects that are
  // destroyed but still listed do no harm, as they are in this list too.
  std::vector<SceneObject*> before = GetScene().RootObjects();
  manager.Build([&] {
    CourseKit kit(GetScene());
    BuildCourse(kit, EditorSession::Get().Editor().Doc());
  });
  for (SceneObject* o : GetScene().RootObjects()) {
    if (std::find(before.begin(), before.end(), o) == before.end()) built_.emplace_back(o);
  }
  ShowPanel();
}

void CourseEditorScene::ShowPanel() {
  EditorSession& s = EditorSession::Get();
  CourseEditor& editor = s.Editor();
  const CoursePiece* piece = editor.Find(s.selected);
  // An undo or redo may have taken the selected piece away, so the stale name is dropped here
  // rather than in each action.
  if (!piece) s.selected.clear();
  std::string text;
  if (piece) {
    text = Tr("piece." + piece->type) + "  (" + piece->name + ")\n";
    const std::vector<std::string> keys = StepSettings(*piece);
    // NextSetting may push the index below 0 or past the end: with 4 keys, -1 becomes 3 and 4
    // becomes 0. The second % is needed because % keeps the sign of a negative number in C++, and
    // the check for no keys avoids a division by zero.
    if (!keys.empty()) s.setting = ((s.setting % int(keys.size())) + int(keys.size())) % int(keys.size());
    // Places and sizes first, as they stand; then the settings a step changes, the current one marked.
    for (const auto& [key, value] : piece->settings.items()) {
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) text += "   " + key + ": " + value.dump() + "\n";
    }
    for (size_t i = 0; i < keys.size(); ++i) {
      const auto it = piece->settings.find(keys[i]);
      // A key that StepSettings offers but the piece does not hold is shown as being at its
      // default.
      text += (int(i) == s.setting ? "> " : "   ") + keys[i] + ": " +
              (it == piece->settings.end() ? Tr("eddefault") : it->dump()) + "\n";
    }
  } else {
    text = Tr("ednothing");
  }
  if (panel) panel->SetText(text);
  // The findings: in the list and over their pieces.
  const std::vector<CourseFinding> found = editor.Findings();
  std::string list = found.empty() ? Tr("edsound") : "";
  for (const CourseFinding& f : found) list += "! " + Tr(f.code) + (f.piece.empty() ? "" : " (" + f.piece + ")") + "\n";
  if (findings) findings->SetText(list);
  const CourseDoc& doc = editor.Doc();
  if (status && message_.empty()) {
    status->SetText(Tr(editor.snap ? "edsnapon" : "edsnapoff") + "   " +
                    Tr(doc.ready ? "edready" : "ednotready") + (editor.Unsaved() ? "   *" : ""));
  }
}

void CourseEditorScene::PlaceCamera() {
  if (!camera) return;
  const EditorView& v = EditorSession::Get().view;
  const Quat turn = Euler(Vec3(v.pitch, v.yaw, 0.0f));
  const Vec3 forward = turn * kWorldForward;
  // The camera stands v.distance behind the target along its own view direction, so a change of
  // yaw or pitch circles the target and keeps it in the middle.
  camera->GetTransform().SetPositionAndRotation(v.target - forward * v.distance, turn);
}

void CourseEditorScene::ResetCamera() {
  EditorSession& s = EditorSession::Get();
  s.view = EditorView();
  for (const CoursePiece& p : s.Editor().Doc().pieces) {
    // Looks 8 m along z from the start grid's place; without a grid the view keeps the defaults of
    // EditorView.
    if (p.type == "startGrid") s.view.target = MainPlace(p) + Vec3(0.0f, 0.0f, 8.0f);
  }
  PlaceCamera();
}

void CourseEditorScene::SelectPalette(int index) {
  EditorSession& s = EditorSession::Get();
  const int n = static_cast<int>(PalettePieces().size());
  // Wraps both ways: with 10 pieces, -1 gives 9 and 10 gives 0.
  s.palette = ((index % n) + n) % n;
  for (size_t i = 0; i < paletteTiles.size(); ++i) {
    if (Image* img = paletteTiles[i] ? paletteTiles[i]->GetComponent<Image>() : nullptr)
      img->color = int(i) == s.palette ? Color::FromHex(0xFFD23FFF) : kPanelColour;
  }
  if (paletteName) paletteName->SetText(Tr("piece." + PalettePieces()[size_t(s.palette)]));
}

void CourseEditorScene::PlacePiece() {
  EditorSession& s = EditorSession::Get();
  Vec3 at = s.view.target;
  // New pieces go in at level 0 even when the view's target is higher, as it is after SelectNext
  // has moved it to the centre of a raised piece.
  at.y = 0.0f;
  const std::string name = s.Editor().Add(PalettePieces()[size_t(s.palette)], at);
  if (name.empty()) return;
  s.selected = name;
  message_.clear();
  Rebuild();
}

void CourseEditorScene::Select(const std::string& piece) {
  EditorSession::Get().selected = piece;
  // The index belonged to the previous piece's settings, so a new selection starts from the first
  // one.
  EditorSession::Get().setting = 0;
  ShowPanel();
}

void CourseEditorScene::SelectNext(int step) {
  EditorSession& s = EditorSession::Get();
  const auto& pieces = s.Editor().Doc().pieces;
  if (pieces.empty()) return;
  int at = -1;
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].name == s.selected) at = int(i);
  const int n = int(pieces.size());
  // With nothing selected, a step forward enters at the first piece and a step back at the last.
  // Otherwise the step wraps around: from the last of 5 pieces, index 4, +1 gives 0.
  at = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
  Select(pieces[size_t(at)].name);
  s.view.target = BoundsOf(pieces[size_t(at)]).Centre();
  PlaceCamera();
}

void CourseEditorScene::MoveSelected(const Vec3& by) {
  EditorSession& s = EditorSession::Get();
  if (s.selected.empty()) return;
  // Along the view: forward is where the camera looks, snapped to the nearer world axis.
  const float yaw = std::round(s.view.yaw / 90.0f) * 90.0f;
  // A yaw of 50 was rounded to 90 and one of 40 to 0, so an arrow key moves the piece along one
  // world axis. by counts grid steps, which the factor step turns into metres.
  const Quat turn = Euler(Vec3(0.0f, yaw, 0.0f));
  const float step = s.Editor().grid;
  const Vec3 world = turn * Vec3(by.x, 0.0f, by.z) * step + Vec3(0.0f, by.y * step, 0.0f);
  message_.clear();
  if (s.Editor().Move(s.selected, world)) Rebuild();
}

void CourseEditorScene::TurnSelected(float steps) {
  EditorSession& s = EditorSession::Get();
  message_.clear();
  if (s.Editor().Turn(s.selected, steps * s.Editor().turnStep)) Rebuild();
}

void CourseEditorScene::SizeSelected(const Vec3& steps) {
  EditorSession& s = EditorSession::Get();
  message_.clear();
  if (s.Editor().Size(s.selected, steps)) Rebuild();
}

void CourseEditorScene::NextSetting(int step) {
  EditorSession::Get().setting += step;
  ShowPanel();
}

void CourseEditorScene::ChangeSetting(int step) {
  EditorSession& s = EditorSession::Get();
  const CoursePiece* piece = s.Editor().Find(s.selected);
  if (!piece) return;
  const std::vector<std::string> keys = StepSettings(*piece);
  if (keys.empty()) return;
  const std::string key = keys[size_t(((s.setting % int(keys.size())) + int(keys.size())) % int(keys.size()))];
  const auto it = piece->settings.find(key);
  Json value;
  if (it != piece->settings.end() && it->is_boolean()) {
    // A flag has two values, so a step in either direction flips it.
    value = !it->get<bool>();
  } else if (it != piece->settings.end() && it->is_string()) {
    value = 0;  // "random" becomes a phase of its own
  } else if (key == "knocksDown" || key == "randomStart" || key == "reversed") {
    // A flag left at the kit's default is not in the document, so its type cannot be read there
    // and has to be known by name; otherwise the branch below would give it a number.
    value = true;
  } else {
    const float from = it != piece->settings.end() ? it->get<float>() : (IntSetting(key) ? 3.0f : 1.0f);
    // Counts stop at 1, as a step down from 1 gives max(1, 0) = 1. Other numbers are rounded to
    // hundredths so that many steps do not pile up rounding errors: 2.5 less a step of 0.25 is
    // 2.25.
    if (IntSetting(key))
      value = std::max(1, int(std::lround(from)) + step);
    else
      value = std::round((from + float(step) * StepOf(key)) * 100.0f) / 100.0f;
  }
  message_.clear();
  if (s.Editor().Set(s.selected, key, value)) Rebuild();
}

void CourseEditorScene::CopySelected() {
  EditorSession& s = EditorSession::Get();
  const std::string copy = s.Editor().Copy(s.selected);
  if (copy.empty()) return;
  // The copy becomes the selected piece, so the next move acts on it and the first one stays where
  // it is.
  s.selected = copy;
  message_.clear();
  Rebuild();
}

void CourseEditorScene::DeleteSelected() {
  EditorSession& s = EditorSession::Get();
  message_.clear();
  if (s.Editor().Delete(s.selected)) {
    s.selected.clear();
    Rebuild();
  }
}

void CourseEditorScene::Undo() {
  message_.clear();
  if (EditorSession::Get().Editor().Undo()) Rebuild();
}

void CourseEditorScene::Redo() {
  message_.clear();
  if (EditorSession::Get().Editor().Redo()) Rebuild();
}

void CourseEditorScene::Rename(const std::string& name) {
  message_.clear();
  if (EditorSession::Get().Editor().Rename(name)) ShowPanel();
}

void CourseEditorScene::ToggleSnap() {
  CourseEditor& e = EditorSession::Get().Editor();
  e.snap = !e.snap;
  // Cleared before ShowPanel, which writes the new snap state into the status line only when no
  // message is set. The document is untouched, so no Rebuild is needed.
  message_.clear();
  ShowPanel();
}

void CourseEditorScene::ToggleBots() {
  EditorSession& s = EditorSession::Get();
  s.bots = s.bots == 0 ? 7 : 0;
  Say(s.bots ? "edbotson" : "edbotsoff");
}

bool CourseEditorScene::Save() {
  EditorSession& s = EditorSession::Get();
  CourseEditor& e = s.Editor();
  std::string error;
  if (s.file.empty()) {
    // A course without a file gets one under a free name. The path is kept in the session, so the
    // next save writes the same file instead of making another.
    Result<std::filesystem::path> saved = e.SaveNew(PlayerCourseFolder());
    if (saved) s.file = saved.Value();
    else error = saved.Error();
  } else if (Result<void> saved = e.Save(s.file); !saved) {
    error = saved.Error();
  }
  if (!error.empty()) {
    Log::Warning("course editor: " + error);
    Say("edsavefailed");
    return false;
  }
  Say("edsaved", s.file.filename().string());
  return true;
}

void CourseEditorScene::TryOut(bool atCamera) {
  EditorSession& s = EditorSession::Get();
  std::optional<Vec3> drop;
  // The runner is put 1 m above the point the view turns about; without a drop place the start is
  // left to StartTryOut.
  if (atCamera) drop = s.view.target + Vec3(0.0f, 1.0f, 0.0f);
  StartTryOut(GetScene().Manager(), s.Editor().Doc(), s.bots, drop, kEditorScene);
}

void CourseEditorScene::Leave() {
  GetScene().Manager().LoadSceneAsync("Menu");
}

std::string CourseEditorScene::PieceAt(const Vec2& screen) const {
  if (!camera) return {};
  const Ray ray = camera->ScreenPointToRay(screen);
  std::string best;
  float nearest = 1e9f;
  for (const CoursePiece& p : EditorSession::Get().Editor().Doc().pieces) {
    float d = 0.0f;
    if (RayHitsBox(ray, BoundsOf(p), d) && d < nearest) {
      // Ground loses to what stands on it, so a sweeper on an island is what a click picks.
      const float bias = GroundOf(p) ? 2.0f : 0.0f;
      // An island hit at 20 m counts as 22, so a sweeper hit at 21 m wins whichever of the two
      // comes first in the document. Ground that is nearer by more than the 2 m still wins.
      if (d + bias < nearest) {
        nearest = d + bias;
        best = p.name;
      }
    }
  }
  return best;
}

void CourseEditorScene::Keys() {
  Input& in = Input::Get();
  if (nameField && nameField->IsFocused()) return;  // the keys are the name's while it is typed
  const bool ctrl = in.GetKey(Key::LeftCtrl) || in.GetKey(Key::RightCtrl);
  const bool shift = in.GetKey(Key::LeftShift) || in.GetKey(Key::RightShift);
  // Returns at the end so that a chord's letter does not also act as a plain key: S and D would
  // pan the view while Ctrl+S saves or Ctrl+D copies.
  if (ctrl) {
    if (in.GetKeyDown(Key::Z)) shift ? Redo() : Undo();
    if (in.GetKeyDown(Key::Y)) Redo();
    if (in.GetKeyDown(Key::D)) CopySelected();
    if (in.GetKeyDown(Key::S)) Save();
    return;
  }
  if (in.GetKeyDown(Key::N) || in.GetKeyDown(Key::Insert)) PlacePiece();
  if (in.GetKeyDown(Key::Tab)) shift ? SelectNext(-1) : SelectNext(1);
  if (in.GetKeyDown(Key::Digit1)) SelectPalette(EditorSession::Get().palette - 1);
  if (in.GetKeyDown(Key::Digit2)) SelectPalette(EditorSession::Get().palette + 1);
  // GetKeyRepeat lets a held key go on stepping. No gesture is open here, so each step that moves
  // the piece is an undo step of its own.
  if (in.GetKeyRepeat(Key::Up)) MoveSelected(Vec3(0, 0, 1));
  if (in.GetKeyRepeat(Key::Down)) MoveSelected(Vec3(0, 0, -1));
  if (in.GetKeyRepeat(Key::Left)) MoveSelected(Vec3(-1, 0, 0));
  if (in.GetKeyRepeat(Key::Right)) MoveSelected(Vec3(1, 0, 0));
  if (in.GetKeyRepeat(Key::PageUp)) MoveSelected(Vec3(0, 1, 0));
  if (in.GetKeyRepeat(Key::PageDown)) MoveSelected(Vec3(0, -1, 0));
  if (in.GetKeyDown(Key::Q)) TurnSelected(-1.0f);
  if (in.GetKeyDown(Key::E)) TurnSelected(1.0f);
  if (in.GetKeyRepeat(Key::Equals)) SizeSelected(shift ? Vec3(0, 0, 1) : Vec3(1, 0, 0));
  if (in.GetKeyRepeat(Key::Minus)) SizeSelected(shift ? Vec3(0, 0, -1) : Vec3(-1, 0, 0));
  if (in.GetKeyDown(Key::LeftBracket)) NextSetting(-1);
  if (in.GetKeyDown(Key::RightBracket)) NextSetting(1);
  if (in.GetKeyRepeat(Key::Comma)) ChangeSetting(-1);
  if (in.GetKeyRepeat(Key::Period)) ChangeSetting(1);
  if (in.GetKeyDown(Key::Delete) || in.GetKeyDown(Key::Backspace)) DeleteSelected();
  if (in.GetKeyDown(Key::G)) ToggleSnap();
  if (in.GetKeyDown(Key::B)) ToggleBots();
  if (in.GetKeyDown(Key::Home)) ResetCamera();
  if (in.GetKeyDown(Key::F5)) TryOut(false);
  if (in.GetKeyDown(Key::F6)) TryOut(true);
  if (in.GetKeyDown(Key::Escape)) Leave();
  // The view from the keyboard alone: W A S D pan, the wheel zooms.
  EditorView& v = EditorSession::Get().view;
  const float dt = Time::DeltaTime();
  const Quat yaw = Euler(Vec3(0.0f, v.yaw, 0.0f));
  Vec3 pan(0.0f);
  if (in.GetKey(Key::W)) pan.z += 1.0f;
  if (in.GetKey(Key::S)) pan.z -= 1.0f;
  if (in.GetKey(Key::A)) pan.x -= 1.0f;
  if (in.GetKey(Key::D)) pan.x += 1.0f;
  // The speed grows with the distance, so panning feels alike at any zoom: at 50 m it is 40 m a
  // second. Turning by yaw alone keeps the target at its height.
  v.target += yaw * pan * (0.8f * v.distance * dt);
  // A wheel movement of 1 takes 12% off the distance, so 50 m becomes 44 m; with no movement the
  // factor is 1.
  v.distance = std::clamp(v.distance * std::pow(0.88f, in.MouseWheel().y), 4.0f, 160.0f);
}

void CourseEditorScene::Pad() {
  Input& in = Input::Get();
  if (in.Gamepads().empty()) return;
  using B = Gamepad::Button;
  EditorSession& s = EditorSession::Get();
  const bool held = in.GetGamepadButton(B::West);  // X: the modifier for settings, copy and delete
  if (in.GetGamepadButtonDown(B::South)) PlacePiece();
  if (in.GetGamepadButtonDown(B::LeftShoulder)) SelectNext(-1);
  if (in.GetGamepadButtonDown(B::RightShoulder)) SelectNext(1);
  if (held) {
    if (in.GetGamepadButtonDown(B::DpadUp)) NextSetting(-1);
    if (in.GetGamepadButtonDown(B::DpadDown)) NextSetting(1);
    if (in.GetGamepadButtonDown(B::DpadLeft)) ChangeSetting(-1);
    if (in.GetGamepadButtonDown(B::DpadRight)) ChangeSetting(1);
    if (in.GetGamepadButtonDown(B::East)) DeleteSelected();
  } else {
    if (in.GetGamepadButtonDown(B::DpadLeft)) TurnSelected(-1.0f);
    if (in.GetGamepadButtonDown(B::DpadRight)) TurnSelected(1.0f);
    if (in.GetGamepadButtonDown(B::DpadUp)) SizeSelected(Vec3(1, 0, 1));
    if (in.GetGamepadButtonDown(B::DpadDown)) SizeSelected(Vec3(-1, 0, -1));
    // While a piece is selected, B only lets go of it; it takes another press to leave the editor.
    if (in.GetGamepadButtonDown(B::East)) s.selected.empty() ? Leave() : Select("");
  }
  // X alone copies; X held with another button was a chord.
  if (held && (in.GetGamepadButtonDown(B::DpadUp) || in.GetGamepadButtonDown(B::DpadDown) ||
               in.GetGamepadButtonDown(B::DpadLeft) || in.GetGamepadButtonDown(B::DpadRight) ||
               in.GetGamepadButtonDown(B::East)))
    padChord_ = true;
  // Copying waits for the release, because only then is it known whether X was held as a modifier.
  // X + B deletes and sets padChord_, so letting go of X afterwards does not copy as well.
  if (in.GetGamepadButtonUp(B::West) && !padChord_) CopySelected();
  if (in.GetGamepadButtonDown(B::West)) padChord_ = false;
  if (in.GetGamepadButtonDown(B::Back)) in.GetGamepadButton(B::North) ? Redo() : Undo();
  if (in.GetGamepadButtonDown(B::North) && !in.GetGamepadButton(B::Back)) TryOut(false);
  if (in.GetGamepadButtonDown(B::Start)) Save();
  if (in.GetGamepadButtonDown(B::LeftStick)) ToggleSnap();
  if (in.GetGamepadButtonDown(B::RightStick)) ResetCamera();
  // Left stick: the selected piece a step at a time (the camera's target when none is selected).
  const Vec2 left = in.LeftStick();
  float lt = 0.0f, rt = 0.0f;
  for (const Gamepad& g : in.Gamepads()) {
    lt = std::max(lt, g.LeftTrigger());
    rt = std::max(rt, g.RightTrigger());
  }
  padRepeat_ -= Time::DeltaTime();
  // A stick back near the middle ends the wait, so the next push acts at once. Held over, it steps
  // every 0.15 s, six or seven times a second.
  if (glm::length(left) < 0.5f) padRepeat_ = 0.0f;
  if (glm::length(left) > 0.5f && padRepeat_ <= 0.0f) {
    padRepeat_ = 0.15f;
    // Rounding gives -1, 0 or 1 on each axis: (0.9, 0.2) becomes one step along x only.
    const Vec3 step(std::round(left.x), 0.0f, std::round(left.y));
    if (!s.selected.empty()) {
      // With a trigger held, the stick's forward axis becomes height: pushing forward raises the
      // piece with RT and lowers it with LT.
      MoveSelected(lt > 0.5f || rt > 0.5f ? Vec3(0.0f, rt > 0.5f ? step.z : -step.z, 0.0f) : step);
    } else {
      s.view.target += Euler(Vec3(0.0f, s.view.yaw, 0.0f)) * step * 2.0f;
    }
  }
  const Vec2 right = in.RightStick();
  s.view.yaw += right.x * 120.0f * Time::DeltaTime();
  s.view.pitch = std::clamp(s.view.pitch - right.y * 80.0f * Time::DeltaTime(), 10.0f, 85.0f);
  // The triggers also zoom, LT away and RT closer, but not while they serve together with the
  // stick to change the height of a selected piece.
  if (s.selected.empty() || (lt < 0.5f && rt < 0.5f) || glm::length(left) < 0.2f)
    s.view.distance = std::clamp(s.view.distance * (1.0f + (lt - rt) * Time::DeltaTime()), 4.0f, 160.0f);
}

void CourseEditorScene::StartDrag() {
  const CoursePiece* piece = EditorSession::Get().Editor().Find(EditorSession::Get().selected);
  dragPlace_ = piece ? MainPlace(*piece) : Vec3(0.0f);
  // Stays at the point of the press for the whole drag, while dragFrom_ is moved on by the turn
  // and size handles.
  dragStart_ = dragFrom_;
}

bool CourseEditorScene::DragTo(const Vec2& screen) {
  EditorSession& s = EditorSession::Get();
  const CoursePiece* piece = s.Editor().Find(s.selected);
  if (!piece || !camera) return false;
  // The piece follows the pointer over its own level from where it was when the drag began, so what
  // the snap holds back in one frame is not lost in the next.
  Vec3 from, to;
  if (!OnPlane(camera->ScreenPointToRay(dragStart_), dragPlace_.y, from) ||
      !OnPlane(camera->ScreenPointToRay(screen), dragPlace_.y, to))
    return false;
  // Worked out from the drag's beginning; Move then gets the difference from where the piece
  // stands now. On a 0.5 m grid, frames of 0.1 m each would snap back to nothing, but measured
  // from the start they add up until the next grid line is reached.
  const Vec3 wanted = dragPlace_ + Vec3(to.x - from.x, 0.0f, to.z - from.z);
  return s.Editor().Move(s.selected, wanted - MainPlace(*piece));
}

void CourseEditorScene::Pointer() {
  Input& in = Input::Get();
  EditorSession& s = EditorSession::Get();
  EditorView& v = s.view;
  const Vec2 at = in.MousePosition();
  const Vec2 delta = in.MouseDelta();
  if (in.GetMouseButton(MouseButton::Right)) {
    const bool pan = in.GetKey(Key::LeftShift) || in.GetKey(Key::RightShift);
    if (pan) {
      const Quat yaw = Euler(Vec3(0.0f, v.yaw, 0.0f));
      // The signs make the ground follow the pointer: dragging right moves the target left. At a
      // distance of 50 m, 10 pixels move it by 1 m.
      v.target += yaw * Vec3(-delta.x, 0.0f, delta.y) * (0.002f * v.distance);
    } else {
      v.yaw += delta.x * 0.3f;
      v.pitch = std::clamp(v.pitch + delta.y * 0.3f, 10.0f, 85.0f);
    }
  }
  if (in.GetMouseButton(MouseButton::Middle)) {
    const Quat yaw = Euler(Vec3(0.0f, v.yaw, 0.0f));
    v.target += yaw * Vec3(-delta.x, 0.0f, delta.y) * (0.002f * v.distance);
  }
  // A press on the UI is the UI's.
  if (in.GetMouseButtonDown(MouseButton::Left) && !OverUi(at)) {
    // dragHandle_ is -1 for no drag and 0 to 2 for the handles; Touches uses the same field with 4
    // and 5.
    dragHandle_ = -1;
    dragFrom_ = at;
    dragMoved_ = false;
    if (camera && !s.selected.empty()) {
      const Ray ray = camera->ScreenPointToRay(at);
      for (int i = 0; i < 3; ++i) {
        float d = 0.0f;
        const Vec3 c = handles_[i] ? handles_[i]->GetTransform().Position() : Vec3(1e9f);
        // The box tested is larger than the handle drawn, which makes it easier to grab. Handles
        // are tried before pieces, so a handle answers even where a piece lies under the pointer
        // too.
        if (RayHitsBox(ray, {c - Vec3(0.8f), c + Vec3(0.8f)}, d)) dragHandle_ = i;
      }
    }
    if (dragHandle_ < 0) {
      const std::string hit = PieceAt(at);
      if (!hit.empty()) {
        if (hit != s.selected) Select(hit);
        // A press on a piece itself drags it just as the move handle would.
        dragHandle_ = 0;
      }
    }
    if (dragHandle_ >= 0) {
      // Opened even if the press turns out to be a plain click; the release below closes it. What
      // the drag changes in between is one undo step.
      s.Editor().BeginGesture();
      StartDrag();
    }
  }
  if (in.GetMouseButton(MouseButton::Left) && dragHandle_ >= 0 && camera) {
    const CoursePiece* piece = s.Editor().Find(s.selected);
    // The 4 pixels of slack keep an unsteady click from moving the piece.
    if (piece && glm::length(at - dragFrom_) > 4.0f) {
      dragMoved_ = true;
      if (dragHandle_ == 0) {
        if (DragTo(at)) Rebuild();
      } else if (dragHandle_ == 1) {
        // One turn step for each 30 pixels, so 65 pixels give 2 steps. dragFrom_ then moves to the
        // pointer, so that the same pixels are not counted again in the next frame.
        const float steps = std::trunc((at.x - dragFrom_.x) / 30.0f);
        if (steps != 0.0f) {
          TurnSelected(steps);
          dragFrom_ = at;
        }
      } else if (dragHandle_ == 2) {
        const Vec2 d = at - dragFrom_;
        // Dragging right grows x and dragging up grows z, one step for each 20 pixels; screen y
        // grows downwards, hence the minus.
        const Vec3 steps(std::trunc(d.x / 20.0f), 0.0f, std::trunc(-d.y / 20.0f));
        if (steps.x != 0.0f || steps.z != 0.0f) {
          SizeSelected(steps);
          dragFrom_ = at;
        }
      }
    }
  }
  if (in.GetMouseButtonUp(MouseButton::Left)) {
    // Has to come before dragHandle_ is cleared, since that field is what tells that a gesture is
    // open.
    if (dragHandle_ >= 0) s.Editor().EndGesture();
    // A click on nothing lets go of the selection.
    if (dragHandle_ < 0 && glm::length(at - dragFrom_) < 4.0f && !OverUi(at)) Select("");
    dragHandle_ = -1;
  }
}

void CourseEditorScene::Touches() {
  Input& in = Input::Get();
  EditorSession& s = EditorSession::Get();
  EditorView& v = s.view;
  const std::vector<Touch>& touches = in.Touches();
  if (touches.size() >= 2) {
    // Two fingers turn the view about its target and pinch to zoom.
    const Touch& a = touches[0];
    const Touch& b = touches[1];
    const Vec2 mean = 0.5f * (a.deltaPosition + b.deltaPosition);
    v.yaw += mean.x * 0.3f;
    v.pitch = std::clamp(v.pitch + mean.y * 0.3f, 10.0f, 85.0f);
    const float spread = glm::length(a.position - b.position);
    // Fingers going from 200 to 250 pixels apart scale the distance by 0.8. pinch_ is 0 in the
    // first frame of a pinch, when there is no earlier spread to compare with.
    if (pinch_ > 0.0f && spread > 0.0f) v.distance = std::clamp(v.distance * pinch_ / spread, 4.0f, 160.0f);
    pinch_ = spread;
    if (dragHandle_ == 5) {
      // A second finger ends the drag of a piece, so its undo step is closed before the view takes
      // over.
      s.Editor().EndGesture();
      dragHandle_ = -1;
    }
    return;
  }
  pinch_ = 0.0f;
  if (touches.empty()) return;
  const Touch& t = touches[0];
  if (t.phase == Touch::Phase::Began && !OverUi(t.position)) {
    dragFrom_ = t.position;
    dragMoved_ = false;
    const std::string hit = PieceAt(t.position);
    // 5 carries the selected piece and 4 pans the view. A finger put down on a piece that is not
    // selected only pans, so moving a piece takes a tap on it first.
    dragHandle_ = !hit.empty() && hit == s.selected ? 5 : 4;
    if (dragHandle_ == 5) {
      s.Editor().BeginGesture();
      StartDrag();
    }
  } else if ((t.phase == Touch::Phase::Moved || t.phase == Touch::Phase::Stationary) && dragHandle_ >= 4) {
    // Once past 10 pixels the touch stays a drag even if the finger comes back, so its end is not
    // taken for a tap.
    if (glm::length(t.position - dragFrom_) > 10.0f) dragMoved_ = true;
    if (!dragMoved_) return;
    if (dragHandle_ == 5 && camera) {
      if (DragTo(t.position)) Rebuild();
    } else if (dragHandle_ == 4) {
      const Quat yaw = Euler(Vec3(0.0f, v.yaw, 0.0f));
      v.target += yaw * Vec3(-t.deltaPosition.x, 0.0f, t.deltaPosition.y) * (0.002f * v.distance);
    }
  } else if (t.phase == Touch::Phase::Ended) {
    if (dragHandle_ == 5) s.Editor().EndGesture();
    // A tap selects on release; over empty space PieceAt gives an empty name, which clears the
    // selection.
    if (!dragMoved_ && dragHandle_ >= 4) Select(PieceAt(t.position));
    dragHandle_ = -1;
  }
}

void CourseEditorScene::OnUpdate() {
  Keys();
  Pad();
  Pointer();
  Touches();
  // Comes after the four input methods, so a change any of them made to the view shows in this
  // frame.
  PlaceCamera();
  // The hints follow the device used last.
  if (hints) {
    const InputDevice device = Input::Get().LastDevice();
    std::string text;
    for (const EditorControl& c : EditorControls()) {
      const char* how = device == InputDevice::Gamepad ? c.pad : device == InputDevice::Touch ? c.touch : c.key;
      text += std::string(how) + ": " + Tr(c.action) + "   ";
    }
    if (text != shownText_) {
      hints->SetText(text);
      shownText_ = text;
    }
  }
}

void CourseEditorScene::OnLateUpdate() {
  EditorSession& s = EditorSession::Get();
  CourseEditor& editor = s.Editor();
  const CoursePiece* piece = editor.Find(s.selected);
  if (selection_) {
    selection_->SetActive(piece != nullptr);
    if (piece) {
      const PieceBox box = BoundsOf(*piece);
      Transform& t = selection_->GetTransform();
      t.localPosition = box.Centre();
      // Flat pieces count as at least 0.2 m thick, and the extra 0.3 m on each axis puts the box's
      // faces 0.15 m outside the piece, clear of its own surface.
      t.localScale = glm::max(box.max - box.min, Vec3(0.2f)) + Vec3(0.3f);
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (!handles_[i]) continue;
    handles_[i]->SetActive(piece != nullptr);
    if (!piece) continue;
    const PieceBox box = BoundsOf(*piece);
    const Vec3 c = box.Centre();
    const Vec3 at = i == 0   ? Vec3(c.x, box.max.y + 1.2f, c.z)
                    : i == 1 ? Vec3(box.max.x + 1.2f, box.max.y, c.z)
                             : Vec3(box.max.x + 1.0f, box.max.y, box.max.z + 1.0f);
    handles_[i]->GetTransform().localPosition = at;
  }
  // Each finding's tag over its piece.
  const std::vector<CourseFinding> found = editor.Findings();
  size_t used = 0;
  for (const CourseFinding& f : found) {
    const CoursePiece* p = editor.Find(f.piece);
    // Findings about the course as a whole name no piece and get no tag. When the tags run out,
    // the remaining findings are shown only in the panel's list.
    if (!p || !camera || used >= findingTags.size() || !findingTags[used]) continue;
    Text& tag = *findingTags[used++];
    const PieceBox box = BoundsOf(*p);
    const Vec3 screen = camera->WorldToScreenPoint(Vec3(box.Centre().x, box.max.y + 2.0f, box.Centre().z));
    // z is the depth in front of the camera; a piece behind it would otherwise put its tag at a
    // misleading place on the screen.
    tag.Owner().SetActive(screen.z > 0.0f);
    tag.SetText(Tr(f.code));
    if (Canvas* canvas = tag.Owner().GetComponentInParent<Canvas>()) {
      const float scale = canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
      // Turns screen pixels into canvas units: at a scale of 1.5, pixel 300 is unit 200. A scale
      // that is not above 0 counts as 1.
      tag.Rect().anchoredPosition = Vec2(screen.x, screen.y) / scale;
    }
  }
  // Hides tags left over from a frame that had more findings.
  for (size_t i = used; i < findingTags.size(); ++i)
    if (findingTags[i]) findingTags[i]->Owner().SetActive(false);
}

void BuildEditor(Scene& scene) {
  scene.Manager().Build([&] {
    SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().localRotation = LookRotation(glm::normalize(Vec3(0.45f, -1.0f, 0.6f)));
    sun.AddComponent<DirectionalLight>();
    scene.CreateObject("Environment").AddComponent<Environment>();
    SceneObject& cameraObject = scene.CreateObject("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.isMain = true;
    camera.farClip = 600.0f;

    Canvas& canvas = UiBuilder::CreateCanvas(scene, "EditorCanvas", 5);
    SceneObject& root = canvas.Owner();
    SceneObject& editorObject = scene.CreateObject("CourseEditor");
    CourseEditorScene& editor = editorObject.AddComponent<CourseEditorScene>();
    editor.camera = &camera;

    // The palette down the left side: every kit piece with its icon.
    Image& palette = UiBuilder::CreatePanel(root, "Palette", kPanelColour, kTopLeft, Vec2(16.0f, 96.0f),
                                            Vec2(196.0f, 900.0f));
    const std::vector<std::string>& pieces = PalettePieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
      const float x = 12.0f + float(i % 2) * 90.0f, y = 52.0f + float(i / 2) * 84.0f;
      Image& tile = UiBuilder::CreateImage(palette.Owner(), "Piece_" + pieces[i], nullptr, kPanelColour, kTopLeft,
                                           Vec2(x, y), Vec2(82.0f, 80.0f));
      Button& b = tile.Owner().AddComponent<Button>();
      b.targetGraphic = &tile;
      // The first click on a tile chooses the piece, and a click on the chosen tile places it. The
      // Ref is checked so that a click does nothing once the editor is gone.
      b.onClick.AddListener([i, e = Ref<CourseEditorScene>(&editor)] {
        if (!e) return;
        if (EditorSession::Get().palette == int(i)) {
          e->PlacePiece();
        } else {
          e->SelectPalette(int(i));
        }
      });
      // The icon lies over the tile and is left out of raycasts, so the pointer reaches the tile's
      // button.
      UiBuilder::CreateImage(tile.Owner(), "Icon", EditorIcons::Find(pieces[i]), Color::White, Vec2(0.5f, 0.5f),
                             Vec2(0.0f), Vec2(64.0f))
          .raycastTarget = false;
      editor.paletteTiles.emplace_back(&tile.Owner());
    }
    editor.paletteName = &UiBuilder::CreateText(palette.Owner(), "PieceName", "", 28.0f, kInkText, kTopLeft,
                                                Vec2(8.0f, 6.0f), Vec2(180.0f, 44.0f));

    // The side panel: the selected piece's settings, then the findings.
    Image& side = UiBuilder::CreatePanel(root, "SidePanel", kPanelColour, kTopRight, Vec2(-16.0f, 96.0f),
                                         Vec2(520.0f, 820.0f));
    editor.panel = &UiBuilder::CreateText(side.Owner(), "Settings", "", 30.0f, kInkText, kTopLeft, Vec2(20.0f, 16.0f),
                                          Vec2(480.0f, 460.0f), Text::Alignment::UpperLeft);
    editor.findings = &UiBuilder::CreateText(side.Owner(), "Findings", "", 28.0f, Color::FromHex(0xC0303CFF),
                                             kTopLeft, Vec2(20.0f, 490.0f), Vec2(480.0f, 310.0f),
                                             Text::Alignment::UpperLeft);
    Image& statusPanel = UiBuilder::CreatePanel(root, "StatusPanel", kPanelColour, kTop, Vec2(0.0f, 16.0f),
                                                Vec2(1280.0f, 68.0f));
    editor.status = &UiBuilder::CreateText(statusPanel.Owner(), "Status", "", 34.0f, kInkText, Vec2(0.5f),
                                           Vec2(190.0f, 0.0f), Vec2(880.0f, 60.0f));
    // The course's name, typed as the player's name is: the same length, and empty keeps the old one.
    InputField& name = UiBuilder::CreateInputField(statusPanel.Owner(), "CourseName", "", Vec2(0.0f, 0.5f),
                                                   Vec2(200.0f, 0.0f), Vec2(380.0f, 56.0f), 32.0f);
    name.characterLimit = kPlayerNameLimit;
    name.SetText(EditorSession::Get().Editor().Doc().name);
    name.onEndEdit.AddListener([e = Ref<CourseEditorScene>(&editor), field = Ref<InputField>(&name)](const std::string& text) {
      if (!e) return;
      e->Rename(text);
      // Shows the name as the document keeps it, which may differ from what was typed once it has
      // been cleaned.
      if (field) field->SetText(EditorSession::Get().Editor().Doc().name);
    });
    editor.nameField = &name;
    // The buttons a touch screen needs for what has no gesture (the mouse may use them too).
    const std::vector<std::pair<std::string, std::function<void(CourseEditorScene&)>>> buttons = {
        {"Undo", [](CourseEditorScene& e) { e.Undo(); }},
        {"Redo", [](CourseEditorScene& e) { e.Redo(); }},
        {"Copy", [](CourseEditorScene& e) { e.CopySelected(); }},
        {"Delete", [](CourseEditorScene& e) { e.DeleteSelected(); }},
        {"Turn", [](CourseEditorScene& e) { e.TurnSelected(1.0f); }},
        {"Grow", [](CourseEditorScene& e) { e.SizeSelected(Vec3(1, 0, 1)); }},
        {"Shrink", [](CourseEditorScene& e) { e.SizeSelected(Vec3(-1, 0, -1)); }},
        {"Snap", [](CourseEditorScene& e) { e.ToggleSnap(); }},
        {"Bots", [](CourseEditorScene& e) { e.ToggleBots(); }},
        {"Try", [](CourseEditorScene& e) { e.TryOut(false); }},
        {"Save", [](CourseEditorScene& e) { e.Save(); }},
        {"Back", [](CourseEditorScene& e) { e.Leave(); }},
    };
    for (size_t i = 0; i < buttons.size(); ++i) {
      Button& b = UiBuilder::CreateButton(root, buttons[i].first + "Button", "", Color::FromHex(0x8E6CF0FF),
                                          kBottomLeft, Vec2(230.0f + float(i) * 122.0f, -92.0f),
                                          Vec2(114.0f, 64.0f), 24.0f);
      if (Text* label = b.Owner().GetComponentInChildren<Text>(true)) {
        // The text keys are edb and the button's name, such as edbUndo; without a language manager
        // the name itself is the label.
        label->SetText(LanguageManager::Instance ? LanguageManager::Instance->Text("edb" + buttons[i].first)
                                                 : buttons[i].first);
      }
      b.onClick.AddListener([act = buttons[i].second, e = Ref<CourseEditorScene>(&editor)] {
        if (e) act(*e);
      });
    }
    // The hints along the bottom, on a strip of their own so they read over any course.
    Image& strip = UiBuilder::CreatePanel(root, "HintStrip", Color(0.23f, 0.16f, 0.36f, 0.82f), kBottomLeft,
                                          Vec2(8.0f, -8.0f), Vec2(1904.0f, 72.0f), false);
    editor.hints = &UiBuilder::CreateText(strip.Owner(), "Hints", "", 24.0f, Color::White, Vec2(0.5f), Vec2(0.0f),
                                          Vec2(1880.0f, 68.0f), Text::Alignment::MiddleLeft);
    // The tags are made once, hidden, and shared out anew by OnLateUpdate each frame, so at most 8
    // pieces' findings are marked in the view at a time.
    for (int i = 0; i < 8; ++i) {
      Text& tag = UiBuilder::CreateText(root, "FindingTag" + std::to_string(i), "", 28.0f, Color::FromHex(0xFF4D5EFF),
                                        kTopLeft, Vec2(0.0f), Vec2(520.0f, 44.0f));
      tag.raycastTarget = false;
      tag.Owner().SetActive(false);
      editor.findingTags.emplace_back(&tag);
    }
  });
}

}  // namespace romp
