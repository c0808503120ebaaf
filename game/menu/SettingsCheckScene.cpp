/*
 * Builds a small scene around the settings page: session objects, camera, light and sky, then a
 * canvas with the page and a button to reopen it. The two buttons only switch the page's active
 * state, so the same page is reused. A MenuNavigator on the canvas root gets the page and the root
 * as separate layers.
 */
#include "game/menu/SettingsCheckScene.h"

#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/MenuSprites.h"
#include "game/menu/SessionObjects.h"
#include "game/round/MenuNavigator.h"
#include "game/round/SettingsPage.h"
#include "game/session/TranslateText.h"

namespace romp {

void BuildSettingsCheck(Scene& scene) {
  scene.Manager().Build([&] {
    // Adds the language manager among others, before any translated text is made below.
    AddSessionObjects(scene);
    SceneObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.GetTransform().localPosition = Vec3(0.0f, 2.0f, -6.0f);
    cameraObject.GetTransform().LookAt(Vec3(0.0f, 2.5f, 0.0f));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.isMain = true;
    scene.CreateObject("Sun").AddComponent<DirectionalLight>();
    scene.CreateObject("Environment").AddComponent<Environment>();

    Canvas& canvas = UiBuilder::CreateCanvas(scene, kSettingsCheckCanvas);
    SceneObject& root = canvas.Owner();
    Button& open = UiBuilder::CreateButton(root, "OpenSettings", "", Color::FromHex(0x8C5CF2FF), Vec2(0.5f),
                                           Vec2(0.0f), Vec2(520.0f, 140.0f), 56.0f);
    open.Owner().Find("Label")->AddComponent<TranslateText>().id = "settings";

    SettingsPage& page = BuildSettingsPage(root, nullptr);
    // The back control hides the page; the open button shows it again.
    page.backButton->onClick.AddListener([p = Ref<SceneObject>(&page.Owner())] {
      if (p) p->SetActive(false);
    });
    open.onClick.AddListener([p = Ref<SceneObject>(&page.Owner())] {
      if (p) p->SetActive(true);
    });
    page.Owner().SetActive(true);

    Image& ring = UiBuilder::CreateImage(root, "FocusRing", MenuSprites::Find("focus-ring"),
                                         Color::FromHex(0xFFE14DFF), Vec2(0.0f), Vec2(0.0f), Vec2(100.0f));
    // The ring is drawn over controls, so it must not catch pointer hits meant for them.
    ring.raycastTarget = false;
    ring.Owner().SetActive(false);
    MenuNavigator& nav = root.AddComponent<MenuNavigator>();
    nav.focusRing = &ring.Rect();
    // The page's layer goes in ahead of the root's, which has no back control and starts on the
    // open button.
    nav.layers.push_back({&page.Owner(), page.backButton, page.FirstControl()});
    nav.layers.push_back({&root, nullptr, &open});
  });
}

}  // namespace romp
