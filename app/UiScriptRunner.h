#pragma once

// Plays a UI script as a player would: taps and drags are real pointer downs, moves and ups sent
// through the enabled event system, at screen pixels mapped from the 1920x1080 reference canvas;
// waits are measured in unscaled game time, so a fixed-step run behaves the same every time. It
// lives on an object kept across scene changes. The run ends with Finished(0) after the last step
// or a quit step, or with the reason "FILE:LINE: reason" logged, printed to stderr and
// Finished(1) at the first step that fails. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiScript.h"
#include "UiScriptProbe.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/tasks/Task.h"

namespace Engine {
class GameObject;
class Selectable;
}  // namespace Engine

namespace Lumivane::App {

class UiScriptRunner final : public Engine::Component {
  public:
    struct Setup {
        std::string file;
        std::vector<UiStep> steps;
        // The screen in pixels.
        int width = 1920;
        int height = 1080;
        // Reports a press of the back key at the next poll; none fails the step.
        std::function<void()> press_back;
        // Asks for a PNG of the given frame; none (nothing is drawn) fails the step.
        std::function<void(std::int64_t frame, const std::string& path)> screenshot;
        // Called once with the run's exit code.
        std::function<void(int code)> finished;
    };

    explicit UiScriptRunner(Setup setup) : setup_(std::move(setup)) {}
    ~UiScriptRunner() override;

    // Creates the runner on an object of its own kept across scenes.
    static UiScriptRunner& Create(Setup setup);

  protected:
    void Start() override;

  private:
    Engine::Task<void> RunAsync(Engine::CancellationToken token);
    // Empty on success, else the reason the step failed.
    Engine::Task<std::string> RunStep(const UiStep& step, Engine::CancellationToken token);
    Engine::Task<void> Press(Engine::Vector2 screen, Engine::CancellationToken token);
    // Empty with the element's centre set, or the reason there is not exactly one.
    std::string FindTarget(const UiStep& step, Engine::Vector2& centre) const;
    // As FindTarget, with the element's world corners (screen pixels, origin bottom left).
    std::string FindTargetCorners(const UiStep& step,
                                  Engine::Vector2& bottom_left,
                                  Engine::Vector2& top_right) const;
    // Moves a pressed pointer every frame from one screen point to another over seconds, then
    // releases it.
    Engine::Task<std::string> DragPressed(Engine::Vector2 from,
                                          Engine::Vector2 to,
                                          double seconds,
                                          Engine::CancellationToken token);
    std::vector<Engine::GameObject*> Roots() const;
    // Some visible label (active, not fully transparent) shows the text.
    bool ShowsText(const std::string& text) const;
    // The text of every label of the loaded scenes, hidden ones too, one a line.
    bool WriteLabelTexts(const std::string& path) const;
    Engine::Vector2 CanvasToScreen(float x, float y) const;

    Setup setup_;
    std::unique_ptr<UiScriptProbe> probe_;
};

}  // namespace Lumivane::App
