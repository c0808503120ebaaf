// The canvas keeps each graphic's mesh and screen vertices between frames: whatever changes, the next
// frame draws exactly what a UI built fresh in that state draws, and an unchanged UI is not rebuilt.
// The mouse is tested against the UI only when it moved, pressed, or the UI under it changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Renderer2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/SoftShadow.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTarget.h"
#include "engine/ui/UiBuilder.h"
#include "support/TestWorld.h"
#include "UiTestWorld.h"

namespace romp {
namespace {

// A frame's 2D submissions, compared byte for byte.
struct Drawn {
  std::vector<Vertex2D> vertices;
  std::vector<Batch2D> batches;
  // The sizes are compared first, so neither memcmp nor std::equal can read past the end of the
  // shorter list. Vertices must match in every bit, with no tolerance for rounding.
  bool operator==(const Drawn& o) const {
    return vertices.size() == o.vertices.size() && batches.size() == o.batches.size() &&
           std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(Vertex2D)) == 0 &&
           std::equal(batches.begin(), batches.end(), o.batches.begin(), [](const Batch2D& a, const Batch2D& b) {
             // Batches are compared field by field, so a field added to Batch2D counts only once
             // it is named here too. The clip rectangle must match even when neither batch is
             // clipped.
             return a.texture == b.texture && a.clipped == b.clipped && a.clip == b.clip &&
                    a.firstVertex == b.firstVertex && a.vertexCount == b.vertexCount;
           });
  }
};

// The renderer is shared and gathers submissions, so it is cleared first to leave one frame's
// worth. The result holds its own copies, which stay as they are through later draws and after the
// world is gone.
Drawn Draw() {
  Renderer2D::Get().Clear();
  Canvas::DrawAll();
  return Drawn{Renderer2D::Get().Vertices(), Renderer2D::Get().Batches()};
}

// A panel with a soft shadow holding a shadowed label and an icon, a bar beside it, and a box that
// holds nothing yet.
struct Fixture {
  // The scene owns the objects these pointers lead to, so they hold only while the TestWorld
  // lives. A change may also destroy one of them, after which its pointer must not be used.
  test::TestWorld* world = nullptr;
  Image* panel = nullptr;
  Text* label = nullptr;
  Shadow* shadow = nullptr;
  Image* icon = nullptr;
  Image* bar = nullptr;
  RectTransform* box = nullptr;

  // Must run before any change is applied, since the pointers are null until then. It has to build
  // the same UI each time: the tests compare two separate builds byte for byte.
  void Build(test::TestWorld& w) {
    world = &w;
    w.Load("Kept", [this](Scene& scene) {
      Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
      // CreatePanel supplies the SoftShadow, as nothing here adds one, and the "soft shadow
      // spread" change fetches it without checking for null.
      panel = &UiBuilder::CreatePanel(canvas.Owner(), "Panel", Color::White, Vec2(0.5f), Vec2(0.0f), Vec2(600, 300));
      label = &UiBuilder::CreateText(panel->Owner(), "Label", "Hello there, runner", 40, Color::Black, Vec2(0.5f),
                                     Vec2(0.0f, -60.0f), Vec2(500, 100));
      shadow = &label->Owner().AddComponent<Shadow>();
      icon = &UiBuilder::CreateImage(panel->Owner(), "Icon", Sprites::Get().Circle(), Color::Blue, Vec2(0.5f),
                                     Vec2(0.0f, 60.0f), Vec2(80, 80));
      bar = &UiBuilder::CreateImage(canvas.Owner(), "Bar", nullptr, Color::Green, Vec2(0.5f, 1.0f),
                                    Vec2(0.0f, -100.0f), Vec2(800, 40));
      bar->type = Image::Type::Filled;
      // Half full, so that changing the amount and the end it fills from both show: a full bar
      // would look the same from either end. Of 800 units, 0.5 fills 400 and 0.25 fills 200.
      bar->fillAmount = 0.5f;
      // Has no graphic and draws nothing itself. It serves as the new parent in "icon to another
      // parent".
      box = &UiBuilder::CreateElement(canvas.Owner(), "Box", Vec2(0.0f), Vec2(200.0f), Vec2(300.0f));
    });
  }
};

// The name appears in failures and becomes the test's name. The function is run both on a UI that
// has been drawn and on one that hasn't, and must lead to the same state from either.
struct Change {
  const char* name;
  std::function<void(Fixture&)> apply;
};

// Built on the first call and then kept, so an index means the same change in the parameter range,
// in the test names and in the test body.
const std::vector<Change>& Changes() {
  static const std::vector<Change> changes = {
      {"text", [](Fixture& f) { f.label->SetText("Goodbye"); }},
      {"text retranslated", [](Fixture& f) { static_cast<TextTarget&>(*f.label).SetText("Hola, corredora"); }},
      {"text colour", [](Fixture& f) { f.label->color = Color::Red; }},
      {"text fading", [](Fixture& f) { f.label->color.a = 0.4f; }},
      {"font size", [](Fixture& f) { f.label->fontSize = 24.0f; }},
      {"bold", [](Fixture& f) { f.label->bold = true; }},
      {"alignment", [](Fixture& f) { f.label->alignment = Text::Alignment::LowerRight; }},
      {"label rect", [](Fixture& f) { f.label->Rect().sizeDelta = Vec2(200, 100); }},
      {"parent rect", [](Fixture& f) { f.panel->Rect().sizeDelta = Vec2(900, 500); }},
      {"parent scale", [](Fixture& f) { f.panel->GetTransform().localScale = Vec3(0.5f, 2.0f, 1.0f); }},
      {"icon moved", [](Fixture& f) { f.icon->Rect().anchoredPosition += Vec2(33.0f, 7.0f); }},
      {"icon colour", [](Fixture& f) { f.icon->color = Color::Yellow; }},
      {"sprite", [](Fixture& f) { f.icon->sprite = Sprites::Get().Check(); }},
      {"override sprite", [](Fixture& f) { f.icon->overrideSprite = Sprites::Get().Panel(); }},
      {"sliced", [](Fixture& f) {
         f.icon->sprite = Sprites::Get().Panel();
         f.icon->type = Image::Type::Sliced;
       }},
      {"fill amount", [](Fixture& f) { f.bar->fillAmount = 0.25f; }},
      {"fill from the end", [](Fixture& f) { f.bar->fillFromEnd = true; }},
      {"icon hidden", [](Fixture& f) { f.icon->Owner().SetActive(false); }},
      {"panel hidden", [](Fixture& f) { f.panel->Owner().SetActive(false); }},
      {"label switched off", [](Fixture& f) { f.label->SetEnabled(false); }},
      {"icon to another parent", [](Fixture& f) { f.icon->GetTransform().SetParent(&f.box->GetTransform(), false); }},
      {"icon drawn first", [](Fixture& f) { f.icon->GetTransform().SetAsFirstSibling(); }},
      {"shadow colour", [](Fixture& f) { f.shadow->effectColor = Color(1.0f, 0.0f, 1.0f, 0.8f); }},
      {"shadow distance", [](Fixture& f) { f.shadow->effectDistance = Vec2(-4.0f, 6.0f); }},
      {"shadow switched off", [](Fixture& f) { f.shadow->SetEnabled(false); }},
      {"shadow object hidden and shown", [](Fixture& f) {
         f.label->Owner().SetActive(false);
         // The draw in between lets the canvas go through a frame without the label, so the label
         // comes back with a new shadow distance after its absence has been seen. Without it,
         // hiding and showing would cancel out before any draw.
         Draw();
         f.label->Owner().SetActive(true);
         f.shadow->effectDistance = Vec2(3.0f, 3.0f);
       }},
      {"second shadow added", [](Fixture& f) { f.label->Owner().AddComponent<Shadow>().effectDistance = Vec2(5.0f); }},
      {"shadow removed", [](Fixture& f) {
         // No frame loop runs in this test, so the destruction is carried out by hand before the
         // next draw. The fixture's shadow pointer is stale from here on.
         Destroy(f.shadow);
         f.world->scenes.FlushDestroyed();
       }},
      {"soft shadow spread", [](Fixture& f) { f.panel->Owner().GetComponent<SoftShadow>()->spread = 40.0f; }},
      {"soft shadow follows the panel's alpha", [](Fixture& f) { f.panel->color.a = 0.3f; }},
      {"state tint", [](Fixture& f) { f.icon->SetStateTint(Color(0.5f, 0.5f, 0.5f, 1.0f)); }},
      {"screen size", [](Fixture& f) { f.world->platform.SetScreen({1280, 720, 60, 1.0f}); }},
  };
  return changes;
}

// The parameter is an index into Changes(), so a new entry there becomes a test of its own with no
// other edit.
class KeptDrawing : public ::testing::TestWithParam<size_t> {};

// Applies the same change twice, once to a UI that has already drawn two frames and once to a new
// one that has drawn none, and wants the same output. Anything the canvas fails to notice shows as
// a difference.
TEST_P(KeptDrawing, TheFrameAfterAChangeDrawsWhatAFreshUiInThatStateDraws) {
  const Change& change = Changes()[GetParam()];
  Drawn before, kept, fresh;
  {
    // The block ends this world before the next one is made. DrawAll and the renderer are reached
    // without naming a world, so two living at once could mix their drawing.
    test::TestWorld world;
    world.platform.SetScreen({1920, 1080, 60, 1.0f});
    Fixture f;
    f.Build(world);
    Draw();
    before = Draw();  // twice: the second frame draws from what the first kept
    change.apply(f);
    kept = Draw();
  }
  {
    test::TestWorld world;
    world.platform.SetScreen({1920, 1080, 60, 1.0f});
    Fixture f;
    f.Build(world);
    // Applied before anything has drawn, so no mesh from the earlier state can have been kept.
    change.apply(f);
    fresh = Draw();
  }
  EXPECT_FALSE(before == fresh) << change.name << ": the change does not show, so it proves nothing";
  EXPECT_TRUE(kept == fresh) << change.name << ": the kept UI drew " << kept.vertices.size()
                             << " vertices, a fresh one " << fresh.vertices.size();
}

// The range leaves out its upper end, so the indices run from 0 to the size less one.
INSTANTIATE_TEST_SUITE_P(Changes, KeptDrawing, ::testing::Range<size_t>(0, Changes().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name;
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so everything else is dropped: "text colour" becomes "textcolour".
                           // Names must still differ afterwards, so two that differ only in spaces
                           // would clash.
                           for (const char c : std::string(Changes()[info.param].name)) {
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char may hold.
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

TEST(KeptDrawingBuilds, AnUnchangedUiIsNotBuiltAgainAndAChangedGraphicAloneIs) {
  test::TestWorld world;
  Fixture f;
  f.Build(world);
  Draw();
  // Read after the first draw, which has to build everything once. From here any rise is a
  // rebuild.
  const uint64_t label = f.label->MeshBuilds(), icon = f.icon->MeshBuilds(), panel = f.panel->MeshBuilds();
  for (int i = 0; i < 3; ++i) Draw();
  EXPECT_EQ(f.label->MeshBuilds(), label);
  EXPECT_EQ(f.icon->MeshBuilds(), icon);
  EXPECT_EQ(f.panel->MeshBuilds(), panel);
  f.label->SetText("Another line");
  Draw();
  // Exactly one more: no rise would mean the old text was still drawn, and two would mean the mesh
  // was built twice for one change. The icon's count shows that its neighbour was left alone.
  EXPECT_EQ(f.label->MeshBuilds(), label + 1);
  EXPECT_EQ(f.icon->MeshBuilds(), icon);
  // Moving an element places its kept mesh anew without building it.
  f.icon->Rect().anchoredPosition.x += 10.0f;
  Draw();
  EXPECT_EQ(f.icon->MeshBuilds(), icon);
}

// A graphic of a class that keys nothing of its own is built every time: its settings are unknown.
class Stripes : public Image {
 public:
  // A plain field that tells nobody when it is written, so a new value reaches the screen only
  // because the mesh is built again on each draw.
  int stripes = 1;

 protected:
  void PopulateMesh(UiMesh& mesh, float) override {
    const UiRect r = Rect().Rect();
    // Stripes are 5 units wide and start every 10, so the third (i = 2) runs from 20 to 25 units
    // right of the rectangle's left edge, over its full height.
    for (int i = 0; i < stripes; ++i)
      mesh.AddQuad(r.min + Vec2(float(i) * 10.0f, 0.0f), r.min + Vec2(float(i) * 10.0f + 5.0f, r.size.y), Vec2(0.0f),
                   Vec2(1.0f), Color32());
  }
};

TEST(KeptDrawingBuilds, ADerivedGraphicThatKeysNothingOfItsOwnIsNeverKeptStale) {
  test::TestWorld world;
  Stripes* stripes = nullptr;
  world.Load("Stripes", [&](Scene& scene) {
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
    RectTransform& e = UiBuilder::CreateElement(canvas.Owner(), "Stripes", Vec2(0.5f), Vec2(0.0f), Vec2(100.0f));
    stripes = &e.Owner().AddComponent<Stripes>();
  });
  // One stripe is one quad of six vertices, so three must give 18 on the very next draw. A kept
  // mesh would still give 6.
  EXPECT_EQ(Draw().vertices.size(), 6u);
  stripes->stripes = 3;
  EXPECT_EQ(Draw().vertices.size(), 18u);
}

// ---------------------------------------------------------------- pointer tests

// Counts the pointer tests of its rectangle and the mouse coming over it and leaving.
class Target : public Image {
 public:
  // Mutable because HitTest is const and yet has to count its calls.
  mutable int tests = 0;
  // The answer is still Image's own, so counting doesn't change what the mouse hits.
  bool HitTest(Vec2 p) const override {
    ++tests;
    return Image::HitTest(p);
  }
};

class Watcher : public Behaviour, public PointerHandler {
 public:
  int enters = 0, exits = 0;
  void OnPointerEnter(const PointerEvent&) override { ++enters; }
  void OnPointerExit(const PointerEvent&) override { ++exits; }
};

// Runs a change in the middle of a frame, as game code does.
class Mover : public Behaviour {
 public:
  std::function<void()> next;
  void OnUpdate() override {
    // The function is taken out of next before it runs, so it runs once only, and one that sets
    // next again has its successor kept for a later update.
    if (next) std::exchange(next, nullptr)();
  }
};

class StillMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.Load([&](Scene& scene) {
      Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
      RectTransform& e = UiBuilder::CreateElement(canvas.Owner(), "Target", Vec2(0.0f), Vec2(100.0f), Vec2(200.0f));
      target = &e.Owner().AddComponent<Target>();
      watcher = &e.Owner().AddComponent<Watcher>();
      // Sits on the canvas and not on the target, since tests switch the target off and the mover
      // must go on updating to switch it on again.
      mover = &canvas.Owner().AddComponent<Mover>();
    });
    // One frame runs here so that each test starts from a UI that has already been through one.
    ui.Frame();
  }
  test::UiWorld ui;
  Target* target = nullptr;
  Watcher* watcher = nullptr;
  Mover* mover = nullptr;
  const Vec2 onTarget{100.0f, 100.0f}, offTarget{600.0f, 600.0f};
};

TEST_F(StillMouse, WithNoMouseAtAllTheUiIsNeverTestedNorHovered) {
  target->Rect().anchoredPosition = Vec2(50.0f);  // over the corner a mouse that never moved reads as
  for (int i = 0; i < 5; ++i) ui.Frame();
  // Zero tests, not merely zero hits: the target lies where a test would find it, so a needless
  // test would show up in both counts.
  EXPECT_EQ(target->tests, 0);
  EXPECT_EQ(watcher->enters, 0);
}

TEST_F(StillMouse, AStillMouseOverAnUnchangedUiIsNotTestedAgain) {
  ui.MouseMove(onTarget);
  EXPECT_EQ(watcher->enters, 1);
  ui.Frame();  // the first frame drawn with a mouse about may test once more
  // The count is taken only after that extra frame, so the five frames below must add nothing at
  // all.
  const int tests = target->tests;
  for (int i = 0; i < 5; ++i) ui.Frame();
  EXPECT_EQ(target->tests, tests);
  EXPECT_EQ(watcher->enters, 1);
  EXPECT_EQ(watcher->exits, 0);
}

TEST_F(StillMouse, AnElementMovedAwayFromUnderAStillMouseLosesTheHoverAndMovedBackGetsIt) {
  ui.MouseMove(onTarget);
  // The mover acts in its update, after the UI has dealt with the mouse for that frame. So the
  // first frame only moves the target, and the second is where the hover is lost.
  mover->next = [this] { target->Rect().anchoredPosition = Vec2(1000.0f); };
  ui.Frame();  // moved and drawn
  ui.Frame();
  EXPECT_EQ(watcher->exits, 1);
  mover->next = [this] { target->Rect().anchoredPosition = Vec2(100.0f); };
  ui.Frame();
  ui.Frame();
  // Two in all: one from the first mouse move and one from the target's return, with the mouse
  // standing still throughout.
  EXPECT_EQ(watcher->enters, 2);
}

TEST_F(StillMouse, AnElementShownUnderAStillMouseGetsTheHoverAndHiddenLosesIt) {
  target->Owner().SetActive(false);
  ui.MouseMove(onTarget);
  // The mouse arrives while the target is hidden, so the single enter counted below can come only
  // from its being shown.
  EXPECT_EQ(watcher->enters, 0);
  mover->next = [this] { target->Owner().SetActive(true); };
  ui.Frame();
  ui.Frame();
  EXPECT_EQ(watcher->enters, 1);
  mover->next = [this] { target->Owner().SetActive(false); };
  ui.Frame();
  ui.Frame();
  EXPECT_EQ(watcher->exits, 1);
}

TEST_F(StillMouse, AnElementShownOrHiddenAfterTheFrameWasDrawnIsTestedInTheNextFrame) {
  target->Owner().SetActive(false);
  ui.MouseMove(onTarget);
  ui.Frame();
  // Nothing draws between this change and the next frame's pointer work, so one frame must be
  // enough here, where a change made by the mover is given two.
  target->Owner().SetActive(true);  // between frames, as an end-of-frame routine would
  ui.Frame();
  EXPECT_EQ(watcher->enters, 1);
  ui.Frame();
  target->Owner().SetActive(false);
  ui.Frame();
  EXPECT_EQ(watcher->exits, 1);
}

TEST_F(StillMouse, AHandlerSwitchedOffUnderAStillMouseLosesTheHover) {
  ui.MouseMove(onTarget);
  // The target itself stays active and under the mouse, and only the component that listens is
  // switched off. It must still be told of the exit, or it would go on believing it was hovered.
  mover->next = [this] { watcher->SetEnabled(false); };
  ui.Frame();
  ui.Frame();
  EXPECT_EQ(watcher->exits, 1);
}

TEST_F(StillMouse, APressAndAReleaseWhereTheMouseStandsAreTested) {
  ui.MouseMove(onTarget);
  ui.Frame();
  // Read again after the press, so that the press and the release must each cause a test of their
  // own with the mouse in the same place.
  int tests = target->tests;
  ui.MouseDown(onTarget);
  EXPECT_GT(target->tests, tests);
  tests = target->tests;
  ui.MouseUp(onTarget);
  EXPECT_GT(target->tests, tests);
}

}  // namespace
}  // namespace romp
