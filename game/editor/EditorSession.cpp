/*
 * Keeps one editor session for the whole run and creates its course editor on first request.
 */
#include "game/editor/EditorSession.h"

namespace romp {

EditorSession& EditorSession::Get() {
  static EditorSession session;
  return session;
}

CourseEditor& EditorSession::Editor() {
  if (!editor) editor.emplace();
  return *editor;
}

void EditorSession::Reset() {
  *this = EditorSession();
}

}  // namespace romp
