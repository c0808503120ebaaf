#pragma once
// The course editor as a scene: the course drawn as a round draws it (built onto the course kit from the
// document after every change), a free camera, selection with move, turn and size handles, a palette of
// every kit piece, a side panel of the selected piece's settings, the findings on their pieces, and a
// strip of hints for the device used last. Mouse and keyboard, a game controller alone, or touch.
// The state lives in EditorSession, so a try-out (the scene "EditorTryOut") brings it back as it was.
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/input/Input.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/editor/EditorSession.h"

namespace romp {

class Camera;
class SceneObject;

// The scenes' names (among the game's own, kGameSceneNames, so no course file takes them).
inline constexpr const char* kEditorScene = "Editor";
inline constexpr const char* kTryOutScene = "EditorTryOut";

// One control of the editor and its key, pad button and touch gesture, as the hint strip names them.
struct EditorControl {
  const char* action;  // the text table's key for what it does
  const char* key;
  const char* pad;
  const char* touch;
};
const std::vector<EditorControl>& EditorControls();

class CourseEditorScene : public Behaviour {
 public:
  static Ref<CourseEditorScene> Instance;

  Ref<Camera> camera;
  Ref<Text> panel;     // the selected piece and its settings
  Ref<Text> status;    // snapping, ready or not, unsaved changes, or the last thing said
  Ref<Text> hints;     // the controls for the device used last
  Ref<Text> findings;  // every finding, by code in the player's language
  Ref<Text> paletteName;      // the palette's current piece
  Ref<InputField> nameField;  // the course's name
  std::vector<Ref<SceneObject>> paletteTiles;  // one per palette piece
  std::vector<Ref<Text>> findingTags;          // over the pieces they concern

  void OnCreate() override { Instance = this; }
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

  // --- What every control does (the buttons, keys, pad and touch all come here) ---
  void PlacePiece();                  // the palette's piece at the camera's target
  void SelectPalette(int index);
  void Select(const std::string& piece);
  void SelectNext(int step);
  void MoveSelected(const Vec3& by);  // by grid steps, along the view's axes
  void TurnSelected(float steps);
  void SizeSelected(const Vec3& steps);
  void ChangeSetting(int step);       // the side panel's current setting, a step up or down
  void NextSetting(int step);
  void CopySelected();
  void DeleteSelected();
  void Undo();
  void Redo();
  void Rename(const std::string& name);
  void ToggleSnap();
  void ToggleBots();
  bool Save();
  void ResetCamera();
  // Plays the course as a round: the player's runner at the start grid, or at the camera's target.
  void TryOut(bool atCamera);
  void Leave();  // back to the menu (what is unsaved stays in the session)

  const std::string& LastMessage() const { return message_; }
  // The piece under a screen point (pixels), or empty.
  std::string PieceAt(const Vec2& screen) const;

 private:
  void Rebuild();
  void ShowPanel();
  void PlaceCamera();
  void Pointer();
  void StartDrag();
  bool DragTo(const Vec2& screen);
  void Keys();
  void Pad();
  void Touches();
  void Say(const std::string& key, const std::string& extra = {});
  std::string Tr(const std::string& key) const;

  std::vector<Ref<SceneObject>> built_;  // the course's root objects
  Ref<SceneObject> selection_;           // the box round the selected piece
  Ref<SceneObject> handles_[3];          // move, turn, size
  std::string shownText_;
  std::string message_;
  int dragHandle_ = -1;  // -1 none, 0 move, 1 turn, 2 size, 3 orbit, 4 pan
  Vec2 dragFrom_{0.0f};
  float padRepeat_ = 0.0f;  // s until a held stick moves the piece again
  bool dragMoved_ = false;
  float pinch_ = 0.0f;
  Vec3 dragPlace_{0.0f};  // the dragged piece's place when the drag began
  Vec2 dragStart_{0.0f};  // the pointer's then
  bool padChord_ = false;
};

// The editor's scene; the session's objects (language, save, level sequence) are the caller's to add.
void BuildEditor(Scene& scene);
// The round of a try-out (EditorSession::Get().tryOut), with what brings the editor back; without a
// try-out asked for, an empty scene.
void BuildTryOut(Scene& scene);
// Asks for a try-out of doc from the scene given, and loads it.
void StartTryOut(SceneManager& scenes, const CourseDoc& doc, int bots, std::optional<Vec3> drop,
                 const std::string& returnScene);

}  // namespace romp
