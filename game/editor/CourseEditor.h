#pragma once
// The course editor's document: a course document (game/courses/CourseFile.h) and every change a
// player makes to it, each one step that undo takes back and redo does again. Places, turns and sizes
// snap to a grid unless snapping is off. Saving writes the course file beside itself and renames it
// over the old one, so the last good version is never lost.
//
//   CourseEditor editor(CourseEditor::NewCourse("Hop Isle"));
//   const std::string island = editor.Add("island", Vec3(0, 0, 10));
//   editor.Move(island, Vec3(0, 0, 2.2f));  // snapped: 2 m
//   editor.Undo();
//   editor.Save(PlayerCourseFile(editor.Doc()));
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"
#include "engine/core/Types.h"
#include "game/courses/CourseFile.h"

namespace romp {

// Every kit piece the palette offers, in its order.
const std::vector<std::string>& PalettePieces();
// The settings a new piece of that type starts with, placed at at (its floor or centre, as the file
// format places that type); an empty object for a type the kit does not have.
nlohmann::ordered_json NewPieceSettings(const std::string& type, const Vec3& at);

// A course name as the player's name is kept: control characters dropped, cut to the player name's
// length in characters; an empty name becomes fallback.
std::string CleanCourseName(const std::string& name, const std::string& fallback = "My course");
// The id a player's course goes by (its scene name and file name): "Own" and the name's letters and
// digits, so it never meets a shipped course or another scene.
std::string PlayerCourseId(const std::string& name);

// Whether two documents are the same course: what a save would write of them is the same.
bool SameCourse(const CourseDoc& a, const CourseDoc& b);

class CourseEditor {
 public:
  // A course with nothing on it but its round's numbers: a race of the first stage.
  static CourseDoc NewCourse(const std::string& name = "My course");

  explicit CourseEditor(CourseDoc doc = NewCourse());

  const CourseDoc& Doc() const { return doc_; }
  const CoursePiece* Find(const std::string& piece) const;

  // --- Changes: each is one undo step and returns whether the document changed ---

  // Adds a piece of a palette type at at (snapped); returns its new name, empty when the type is unknown.
  std::string Add(const std::string& type, const Vec3& at);
  // Moves a piece by a distance (m); it lands on the grid when snapping.
  bool Move(const std::string& piece, const Vec3& by);
  // Turns a piece about the vertical (degrees; snapped to the turn step); false for a piece that has no turn.
  bool Turn(const std::string& piece, float degrees);
  // Grows a piece by steps of the grid along x, y and z (negative shrinks; never under one step). A
  // piece without a size grows its one length (a sweeper's arm, a bumper's radius, ...).
  bool Size(const std::string& piece, const Vec3& steps);
  // Sets one setting of a piece to a value (a number, a flag, text, a list); false when the piece has
  // no such setting or the value would not read back.
  bool Set(const std::string& piece, const std::string& field, const nlohmann::ordered_json& value);
  // A copy of a piece two grid steps to its side; returns its name.
  std::string Copy(const std::string& piece);
  bool Delete(const std::string& piece);
  // The course's name, cleaned as CleanCourseName does; its id follows.
  bool Rename(const std::string& name);

  // Takes back the last change; false when there is none.
  bool Undo();
  bool Redo();
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }

  // Changes between BeginGesture and EndGesture (a drag) are one undo step.
  void BeginGesture();
  void EndGesture();

  // --- Snapping ---
  bool snap = true;
  float grid = 0.5f;       // m
  float turnStep = 15.0f;  // degrees

  // --- Ready ---

  // A try-out of this document ended with the player's runner at the goal. The course is marked
  // ready when, in addition, every check passes; any later change clears the mark.
  void FinishedTryOut(const CourseDoc& tried);
  // What is wrong with the course as it stands, for the editor to show on its pieces.
  std::vector<CourseFinding> Findings() const;

  // --- Files ---

  // Writes the document to path atomically; the old file stays whole when writing fails.
  Result<void> Save(const std::filesystem::path& path);
  // Saves a course that has no file yet into folder, under its id, or its id with a number when
  // another course of the folder has that one, so that no course is written over; returns the file.
  Result<std::filesystem::path> SaveNew(const std::filesystem::path& folder);
  // Reads a course file into a fresh history; findings holds what was wrong (the document is then
  // whatever could be read).
  static CourseEditor Open(const std::filesystem::path& path, std::vector<CourseFinding>& findings);
  // Whether the document changed since it was opened or saved.
  bool Unsaved() const { return !SameCourse(doc_, saved_); }

 private:
  CoursePiece* Piece(const std::string& name);
  // Records the document as it was before a change, and forgets the redo steps.
  void Record();
  // After a change: a changed course is no longer ready.
  void Changed();
  std::string FreshName(const std::string& type) const;
  float Snap(float value, float step) const;
  Vec3 SnapPoint(const Vec3& p) const;

  CourseDoc doc_;
  CourseDoc saved_;
  std::vector<CourseDoc> undo_;
  std::vector<CourseDoc> redo_;
  int gesture_ = 0;
  bool gestureRecorded_ = false;
};

}  // namespace romp
