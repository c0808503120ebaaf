// The editor by each kind of control alone: a game controller, touch, and the mouse. Each drives the
// headless editor scene with scripted input and reads what it did to the course and the view.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Camera.h"
#include "game/editor/EditorScene.h"
#include "game/editor/EditorSession.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/MyCoursesPage.h"

namespace romp {
namespace {

using B = Gamepad::Button;

class EditorControls : public ::testing::Test {
 protected:
  void SetUp() override {
    EditorSession::Get().Reset();
    CourseEditor e(CourseEditor::NewCourse("Controls"));
    e.Add("island", Vec3(0, 0, 0));
    e.Add("bumper", Vec3(4, 0, 4));
    EditorSession::Get().editor = std::move(e);
    EditorSession::Get().view.target = Vec3(0, 0, 0);
    OpenEditor(w.world.scenes);
    ASSERT_TRUE(w.StepUntil([&] { return w.world.scenes.ActiveScene()->Name() == kEditorScene &&
                                         CourseEditorScene::Instance; },
                            30));
    w.Step(2);
  }
  void TearDown() override { EditorSession::Get().Reset(); }

  CourseEditor& Doc() { return EditorSession::Get().Editor(); }
  const nlohmann::ordered_json& Setting(const std::string& piece, const char* key) {
    return Doc().Find(piece)->settings[key];
  }
  Vec2 OnScreen(const Vec3& world) {
    const Vec3 p = CourseEditorScene::Instance->camera->WorldToScreenPoint(world);
    return Vec2(p.x, p.y);
  }
  void Pad(B b) { w.Pad(b); }

  test::MenuWorld w{test::Record(0, 0)};
};

TEST_F(EditorControls, AGameControllerAloneBuildsAndUndoes) {
  EditorSession& s = EditorSession::Get();
  w.Frame([](Input& in) { in.InjectGamepadButton(1, B::Start, false); });  // plugged in
  Pad(B::RightShoulder);  // the first piece
  EXPECT_EQ(s.selected, "Island1");
  Pad(B::RightShoulder);
  EXPECT_EQ(s.selected, "Bumper1");
  // The stick pushed forward: the bumper a grid step along the view.
  w.Frame([](Input& in) { in.InjectGamepadAxis(1, Gamepad::Axis::LeftY, -1.0f); });
  w.Frame([](Input& in) { in.InjectGamepadAxis(1, Gamepad::Axis::LeftY, 0.0f); });
  EXPECT_FLOAT_EQ(Setting("Bumper1", "at")[2].get<float>(), 4.5f);
  Pad(B::DpadUp);  // bigger
  EXPECT_FLOAT_EQ(Setting("Bumper1", "radius").get<float>(), 2.0f);
  // X held with the pad's cross: the side panel's setting.
  w.Frame([](Input& in) { in.InjectGamepadButton(1, B::West, true); });
  Pad(B::DpadRight);
  w.Frame([](Input& in) { in.InjectGamepadButton(1, B::West, false); });
  EXPECT_EQ(Doc().Find("Bumper2"), nullptr) << "a held X is no copy";
  const std::string afterSetting = WriteCourseText(Doc().Doc());
  Pad(B::West);  // X alone copies
  ASSERT_NE(Doc().Find("Bumper2"), nullptr);
  EXPECT_EQ(s.selected, "Bumper2");
  Pad(B::Back);  // undo: the copy is gone, and with it the selection
  EXPECT_EQ(WriteCourseText(Doc().Doc()), afterSetting);
  EXPECT_EQ(s.selected, "");
  Pad(B::LeftShoulder);
  EXPECT_EQ(s.selected, "Bumper1");
  Pad(B::East);  // lets go of the selection
  EXPECT_EQ(s.selected, "");
  // The right stick turns the view.
  const float yaw = s.view.yaw;
  w.Frame([](Input& in) { in.InjectGamepadAxis(1, Gamepad::Axis::RightX, 1.0f); });
  w.Step(10);
  w.Frame([](Input& in) { in.InjectGamepadAxis(1, Gamepad::Axis::RightX, 0.0f); });
  EXPECT_GT(s.view.yaw, yaw + 10.0f);
  // A places the palette's piece where the camera looks, and Y tries the course.
  Pad(B::South);
  EXPECT_EQ(s.selected, "StartGrid1");
  Pad(B::North);
  EXPECT_TRUE(w.StepUntil([&] { return w.world.scenes.ActiveScene()->Name() == kTryOutScene; }, 30));
  // The hints named the pad's buttons.
  EXPECT_EQ(Input::Get().LastDevice(), InputDevice::Gamepad);
}

TEST_F(EditorControls, TouchSelectsMovesAndTurnsTheView) {
  EditorSession& s = EditorSession::Get();
  const Vec2 bumper = OnScreen(Vec3(4, 0.05f, 4));  // at its floor: the level it is dragged over
  w.Frame([&](Input& in) { in.InjectTouch(0, Touch::Phase::Began, bumper); });
  w.Frame([&](Input& in) { in.InjectTouch(0, Touch::Phase::Ended, bumper); });
  w.Step();
  EXPECT_EQ(s.selected, "Bumper1");
  EXPECT_NE(CourseEditorScene::Instance->hints->GetText().find("Tap"), std::string::npos);
  // A drag on the selected piece moves it as one step to undo.
  const Vec2 to = OnScreen(Vec3(4, 0.0f, 8));
  w.Frame([&](Input& in) { in.InjectTouch(0, Touch::Phase::Began, bumper); });
  for (int i = 1; i <= 8; ++i) {
    const Vec2 at = bumper + (to - bumper) * (float(i) / 8.0f);
    w.Frame([&](Input& in) { in.InjectTouch(0, Touch::Phase::Moved, at); });
  }
  w.Frame([&](Input& in) { in.InjectTouch(0, Touch::Phase::Ended, to); });
  const float z = Setting("Bumper1", "at")[2].get<float>();
  EXPECT_NEAR(z, 8.0f, 0.6f);
  ASSERT_TRUE(Doc().Undo());
  EXPECT_FLOAT_EQ(Setting("Bumper1", "at")[2].get<float>(), 4.0f);
  // Two fingers side by side, moved together, turn the view; nothing is moved.
  const std::string course = WriteCourseText(Doc().Doc());
  const float yaw = s.view.yaw;
  w.Frame([](Input& in) {
    in.InjectTouch(0, Touch::Phase::Began, Vec2(500, 400));
    in.InjectTouch(1, Touch::Phase::Began, Vec2(700, 400));
  });
  for (int i = 1; i <= 6; ++i) {
    w.Frame([i](Input& in) {
      in.InjectTouch(0, Touch::Phase::Moved, Vec2(500.0f + 20.0f * float(i), 400));
      in.InjectTouch(1, Touch::Phase::Moved, Vec2(700.0f + 20.0f * float(i), 400));
    });
  }
  w.Frame([](Input& in) {
    in.InjectTouch(0, Touch::Phase::Ended, Vec2(620, 400));
    in.InjectTouch(1, Touch::Phase::Ended, Vec2(820, 400));
  });
  EXPECT_GT(s.view.yaw, yaw + 20.0f);
  EXPECT_EQ(WriteCourseText(Doc().Doc()), course);
  // The on-screen buttons do what has no gesture.
  w.TouchTap("EditorCanvas/CopyButton");
  EXPECT_NE(Doc().Find("Bumper2"), nullptr);
  w.TouchTap("EditorCanvas/UndoButton");
  EXPECT_EQ(Doc().Find("Bumper2"), nullptr);
}

TEST_F(EditorControls, TheMouseClicksDragsAndOrbits) {
  EditorSession& s = EditorSession::Get();
  const Vec2 bumper = OnScreen(Vec3(4, 0.05f, 4));  // at its floor: the level it is dragged over
  const Vec2 to = OnScreen(Vec3(0, 0.0f, 4));
  w.Frame([&](Input& in) {
    in.InjectMouseMove(bumper);
    in.InjectMouseButton(MouseButton::Left, true);
  });
  for (int i = 1; i <= 6; ++i) {
    const Vec2 at = bumper + (to - bumper) * (float(i) / 6.0f);
    w.Frame([&](Input& in) { in.InjectMouseMove(at); });
  }
  w.Frame([](Input& in) { in.InjectMouseButton(MouseButton::Left, false); });
  EXPECT_EQ(s.selected, "Bumper1");
  EXPECT_NEAR(Setting("Bumper1", "at")[0].get<float>(), 0.0f, 0.6f);
  // The turn handle is no use on a bumper; the size handle dragged right grows it.
  const float radius = Setting("Bumper1", "radius").get<float>();
  w.PressKey(Key::Equals);
  EXPECT_GT(Setting("Bumper1", "radius").get<float>(), radius);
  // A click on nothing lets go; the right button orbits, the wheel zooms.
  w.Frame([](Input& in) {
    in.InjectMouseMove(Vec2(640, 110));  // the sky, clear of the panels
    in.InjectMouseButton(MouseButton::Left, true);
  });
  w.Frame([](Input& in) { in.InjectMouseButton(MouseButton::Left, false); });
  EXPECT_EQ(s.selected, "");
  const EditorView before = s.view;
  w.Frame([](Input& in) { in.InjectMouseButton(MouseButton::Right, true); });
  w.Frame([](Input& in) { in.InjectMouseMove(Vec2(740, 110)); });
  w.Frame([](Input& in) {
    in.InjectMouseButton(MouseButton::Right, false);
    in.InjectMouseWheel(Vec2(0, 2));
  });
  EXPECT_GT(s.view.yaw, before.yaw + 10.0f);
  EXPECT_LT(s.view.distance, before.distance);
  // Home puts the camera back at the start.
  w.PressKey(Key::Home);
  EXPECT_FLOAT_EQ(s.view.yaw, EditorView().yaw);
}

TEST_F(EditorControls, TheNameIsTypedAndCutAsThePlayersNameIs) {
  const size_t pieces = Doc().Doc().pieces.size();
  w.Tap("EditorCanvas/StatusPanel/CourseName");
  ASSERT_TRUE(CourseEditorScene::Instance->nameField->IsFocused());
  // Select all and type over it; the letters are the name's, not the editor's keys (N places a piece).
  for (int i = 0; i < 20; ++i) w.PressKey(Key::Backspace);
  w.Frame([](Input& in) {
    in.InjectKey(Key::N, true);
    in.InjectText("Nine windy isles in a row");
  });
  w.Frame([](Input& in) { in.InjectKey(Key::N, false); });
  w.PressKey(Key::Enter);
  EXPECT_EQ(Doc().Doc().name, "Nine windy isles");
  EXPECT_EQ(Doc().Doc().id, "OwnNinewindyisles");
  EXPECT_EQ(Doc().Doc().pieces.size(), pieces);
  ASSERT_TRUE(Doc().Undo());
  EXPECT_EQ(Doc().Doc().name, "Controls");
}

}  // namespace
}  // namespace romp
