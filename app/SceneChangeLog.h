#pragma once

// Logs every change of the active scene, whoever makes it, as "Scene changed: FROM -> TO at frame
// N" ("(none)" before the first scene), so headless runs and scripts can follow the game's flow.
// Installed once before the first scene loads; the scene system drops the handler at shutdown.
// Main thread only.

namespace Lumivane::App {

class SceneChangeLog {
  public:
    static void Install();
};

}  // namespace Lumivane::App
