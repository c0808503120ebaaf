/*
 * Builds two buttons on the main page, one into the course editor and one that opens a page
 * listing the player's courses. BuildCourseEntries runs once and wires the controls; the rows are
 * made later by Fill, when the page is opened. Every route into the editor ends in OpenEditor,
 * which leaves its input in the shared EditorSession before asking for the editor scene. Listeners
 * outlive the function that adds them, so they hold Ref handles and test them before use.
 */
#include "game/menu/MyCoursesPage.h"

#include "game/menu/PortraitPlace.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/editor/EditorScene.h"
#include "game/editor/PlayerCourses.h"
#include "game/menu/SessionObjects.h"
#include "game/session/LanguageManager.h"
#include "game/session/LevelManager.h"
#include "game/session/TranslateText.h"

namespace romp {
namespace {

const Color kInk = Color::FromHex(0x3B2A5CFF);

// Buttons here are created with empty text and get their words by translation key; one without a
// text child is left as it is.
void Label(Button& b, const std::string& key) {
  if (Text* t = b.Owner().GetComponentInChildren<Text>(true)) TranslateText::Show(*t, key);
}

// Rebuilds the rows from scratch: the old ones are destroyed and the courses asked for again, so a
// course saved or removed since the last opening is reflected.
void Fill(SceneObject& list) {
  for (Transform* child : list.GetTransform().Children()) list.GetScene().Manager().Destroy(&child->Owner());
  const std::vector<CatalogueCourse> courses = PlayerCourses();
  // At most six rows are made. They step by 96 from 20, so the sixth starts at 500 and, being 86
  // high, ends at 586, just inside the list's height of 590.
  for (size_t i = 0; i < courses.size() && i < 6; ++i) {
    const CatalogueCourse course = courses[i];
    const float y = 20.0f + float(i) * 96.0f;
    SceneObject& row = UiBuilder::CreateElement(list, "Course" + std::to_string(i), Vec2(0.0f), Vec2(20.0f, y),
                                                Vec2(1100.0f, 86.0f))
                           .Owner();
    Text& name = UiBuilder::CreateText(row, "Name", course.doc.name, 40.0f, kInk, Vec2(0.0f), Vec2(0.0f),
                                       Vec2(380.0f, 86.0f), Text::Alignment::MiddleLeft);
    name.richText = false;  // a name is shown as typed
    Text& ready = UiBuilder::CreateText(row, "Ready", "", 28.0f, course.doc.ready ? Color::FromHex(0x1FAF6BFF) : kInk,
                                        Vec2(0.0f), Vec2(390.0f, 0.0f), Vec2(200.0f, 86.0f), Text::Alignment::MiddleLeft);
    TranslateText::Show(ready, course.doc.ready ? "edready" : "edunready");
    Button& play = UiBuilder::CreateButton(row, "PlayButton", "", Color::FromHex(0x3CC87AFF), Vec2(0.0f),
                                           Vec2(600.0f, 6.0f), Vec2(220.0f, 74.0f), 34.0f);
    Label(play, "edplay");
    // The listener keeps its own copy of the course, since the courses vector is gone once Fill
    // returns.
    play.onClick.AddListener([doc = course.doc, o = Ref<SceneObject>(&row)] {
      // Alone with bots; the round pays nothing and the menu comes back after it.
      if (o) StartTryOut(o->GetScene().Manager(), doc, 7, std::nullopt, "Menu");
    });
    Button& edit = UiBuilder::CreateButton(row, "EditButton", "", Color::FromHex(0x8E6CF0FF), Vec2(0.0f),
                                           Vec2(840.0f, 6.0f), Vec2(220.0f, 74.0f), 34.0f);
    Label(edit, "edit");
    edit.onClick.AddListener([file = course.file, o = Ref<SceneObject>(&row)] {
      if (o) OpenEditor(o->GetScene().Manager(), file);
    });
  }
}

}  // namespace

// With an empty path the session is left untouched, so the editor scene finds whatever it already
// held. A caller that wants to start afresh resets the session first, as NewButton does.
void OpenEditor(SceneManager& scenes, const std::filesystem::path& file) {
  EditorSession& s = EditorSession::Get();
  if (!file.empty()) {
    std::vector<CourseFinding> findings;
    // Reset goes before the editor and file are set, so that nothing from the previous course
    // stays beside them.
    s.Reset();
    s.editor = CourseEditor::Open(file, findings);
    // Findings are only logged; they don't stop the editor scene from loading.
    for (const CourseFinding& f : findings) Log::Warning(f.Line());
    s.file = file;
  }
  scenes.LoadSceneAsync(kEditorScene);
}

CourseEntries BuildCourseEntries(SceneObject& mainPage, SceneObject& root) {
  // Under the title, apart from the row of play, skins and store, so that moving between those with
  // keys or a pad goes as it did.
  Button& editor = UiBuilder::CreateButton(mainPage, "EditorButton", "", Color::FromHex(0x8E6CF0FF), Vec2(0.5f, 0.0f),
                                           Vec2(-140.0f, 250.0f), Vec2(250.0f, 110.0f), 40.0f);
  Label(editor, "editor");
  // On a phone held upright the title comes down to here: these go under it.
  PlaceInPortrait(*editor.Owner().GetComponent<RectTransform>(), Vec2(-140.0f, 480.0f));
  editor.onClick.AddListener([o = Ref<SceneObject>(&mainPage)] {
    if (o) OpenEditor(o->GetScene().Manager());
  });
  SceneObject& page = UiBuilder::CreateStretched(root, "MyCoursesPage").Owner();
  // Hidden until MyCoursesButton is pressed, and still without rows at this point.
  page.SetActive(false);
  UiBuilder::CreateImage(page, "Dim", nullptr, Color(0.1f, 0.05f, 0.2f, 0.45f), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f))
      .Rect()
      .Stretch(0.0f);
  Image& panel = UiBuilder::CreatePanel(page, "Panel", Color::White, Vec2(0.5f), Vec2(0.0f), Vec2(1200.0f, 900.0f));
  Text& title = UiBuilder::CreateText(panel.Owner(), "Title", "", 64.0f, kInk, Vec2(0.5f, 0.0f), Vec2(0.0f, 20.0f),
                                      Vec2(900.0f, 90.0f));
  TranslateText::Show(title, "mycourses");
  SceneObject& list = UiBuilder::CreateElement(panel.Owner(), "List", Vec2(0.0f), Vec2(20.0f, 120.0f),
                                               Vec2(1160.0f, 590.0f))
                          .Owner();
  Button& draw = UiBuilder::CreateButton(panel.Owner(), "DrawToggle", "", Color::FromHex(0xFFA62BFF), Vec2(0.0f, 1.0f),
                                         Vec2(40.0f, -150.0f), Vec2(1120.0f, 80.0f), 34.0f);
  Text* drawLabel = draw.Owner().GetComponentInChildren<Text>(true);
  // Joins two translated pieces, the caption and the on or off word, so no single key could serve.
  // Without a LanguageManager both are empty and only the ": " is shown.
  const auto showDraw = [drawLabel = Ref<Text>(drawLabel)] {
    if (!drawLabel) return;
    const std::string text = LanguageManager::Instance ? LanguageManager::Instance->Text("owncoursesindraw") : "";
    const std::string state = LanguageManager::Instance
                                  ? LanguageManager::Instance->Text(Settings::Get().ownCoursesInDraw ? "on" : "off")
                                  : "";
    TranslateText::ShowPlain(*drawLabel, text + ": " + state);
  };
  // The button was created with empty text, so it needs this first call to show the current state.
  showDraw();
  draw.onClick.AddListener([showDraw] {
    // The setting is flipped before it is saved, announced and shown, so those steps work with the
    // new value. The running LevelManager then gets a newly built level list, and the change
    // applies without a restart.
    Settings::Get().ownCoursesInDraw = !Settings::Get().ownCoursesInDraw;
    Settings::SaveToFile();
    Settings::Changed();
    if (LevelManager* levels = LevelManager::Instance.Get()) levels->levels = LevelCatalogueWithOwn(levels->GetScene().Manager());
    showDraw();
  });
  Button& back = UiBuilder::CreateButton(panel.Owner(), "BackButton", "", Color::FromHex(0xFF7FA8FF), Vec2(1.0f),
                                         Vec2(-150.0f, -56.0f), Vec2(220.0f, 74.0f), 34.0f);
  Button& fresh = UiBuilder::CreateButton(panel.Owner(), "NewButton", "", Color::FromHex(0x8E6CF0FF), Vec2(0.0f, 1.0f),
                                          Vec2(170.0f, -56.0f), Vec2(280.0f, 74.0f), 34.0f);
  Label(fresh, "ednew");
  fresh.onClick.AddListener([o = Ref<SceneObject>(&page)] {
    if (!o) return;
    // Clears the session here because OpenEditor, called without a file, would otherwise carry on
    // with the course last held in it.
    EditorSession::Get().Reset();
    OpenEditor(o->GetScene().Manager());
  });
  Label(back, "edleave");
  back.onClick.AddListener([p = Ref<SceneObject>(&page)] {
    if (p) p->SetActive(false);
  });
  Button& open = UiBuilder::CreateButton(mainPage, "MyCoursesButton", "", Color::FromHex(0x4DA8FFFF), Vec2(0.5f, 0.0f),
                                         Vec2(140.0f, 250.0f), Vec2(250.0f, 110.0f), 34.0f);
  Label(open, "mycourses");
  PlaceInPortrait(*open.Owner().GetComponent<RectTransform>(), Vec2(140.0f, 480.0f));
  // The rows are filled while the page is still hidden, and only then is it shown. This is the one
  // place that calls Fill, so the list doesn't change while the page stays open.
  open.onClick.AddListener([p = Ref<SceneObject>(&page), l = Ref<SceneObject>(&list)] {
    if (!p || !l) return;
    Fill(*l);
    p->SetActive(true);
  });
  // The draw toggle is given as the first control because it lasts as long as the page. Row
  // buttons are replaced at each opening, so a plain pointer to one would go stale.
  return {&page, &back, &draw};
}

}  // namespace romp
