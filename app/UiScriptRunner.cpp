/*
 * Plays the parsed steps one after another in a coroutine on an object that outlives scene
 * changes. RunStep carries out one step and returns an empty string for success or the reason for
 * failure; RunAsync reports the first reason and ends the run. Pointer steps find a screen
 * position, queue events in the event system and then let frames pass so that the interface
 * handles them. Text checks search the labels under Roots, and the probe made in Start answers the
 * checks on settings and logs. The finished callback gets 0 for a pass and 1 for a failure.
 */
#include "UiScriptRunner.h"

#include "UiScriptChecks.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/WaitUntilAwaiter.h"
#include "engine/tasks/YieldAwaiter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextField.h"
#include "utilities/loading/LoadingCanvas.h"

namespace Lumivane::App {
namespace {

// The size that script coordinates refer to; CanvasToScreen scales from it to the size given in
// the setup.
constexpr float kReferenceWidth = 1920.0f;
constexpr float kReferenceHeight = 1080.0f;

// %g drops needless zeros: 30.0 gives "30 s" and 0.5 gives "0.5 s".
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// An active label can still be unseen through its own colour or the canvas groups that apply to
// it. Any alpha above 0 counts, so a label in the middle of a fade is visible.
bool IsVisible(const Engine::Label& label) {
    return label.IsActiveAndEnabled() && label.GetColor().a > 0.0f &&
           Engine::CanvasGroup::EffectiveAlpha(label.GetTransform()) > 0.0f;
}

// The nearest selectable on the object or above it.
Engine::Selectable* OwningSelectable(const Engine::Transform& transform) {
    // A button's label usually sits on a child object, so the search climbs from the label until
    // it meets the button. It gives null when nothing up to the root is selectable.
    for (const Engine::Transform* at = &transform; at != nullptr; at = at->Parent())
        if (Engine::Selectable* selectable = at->GetGameObject().GetComponent<Engine::Selectable>())
            return selectable;
    return nullptr;
}

Engine::Task<void> Frame(Engine::CancellationToken token) {
    co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
}

// Does not wait for a frame itself, so several events can be queued within one; the caller decides
// when to let a frame pass. The result is empty, or the reason why nothing was queued.
Engine::Task<std::string> QueuePointer(Engine::Vector2 screen, Engine::PointerPhase phase) {
    // Looked up on every call, because a scene change between two events can replace the event
    // system.
    Engine::EventSystem* system = Engine::EventSystem::Current();
    if (system == nullptr)
        co_return "no event system is enabled";
    system->QueuePointer({Engine::PointerEventData::kMouse, screen, phase});
    co_return std::string();
}

}  // namespace

UiScriptRunner& UiScriptRunner::Create(Setup setup) {
    Engine::GameObject& holder = Engine::GameObject::Create("[UI Script]");
    // Without this a scene change would destroy the runner and cancel its script. It also puts the
    // holder in the scene of the kept objects, which Roots relies on.
    Engine::Object::DontDestroyOnLoad(holder);
    return holder.AddComponent<UiScriptRunner>(std::move(setup));
}

UiScriptRunner::~UiScriptRunner() = default;

void UiScriptRunner::Start() {
    // Must exist before the first step runs, since steps use it unchecked. Its counts and log
    // lines start here.
    probe_ = std::make_unique<UiScriptProbe>();
    RunAsync(GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> UiScriptRunner::RunAsync(Engine::CancellationToken token) {
    // The coroutines below refer to the step inside setup_, so the list must not change during the
    // run.
    for (const UiStep& step : setup_.steps) {
        std::string reason;
        // Written at Info level, which the probe ignores, so these progress lines cannot satisfy
        // an expect-log step.
        Engine::Log::Info("UI script " + setup_.file + ":" + std::to_string(step.line) + " at frame " +
                          std::to_string(Engine::Time::FrameCount()));
        try {
            reason = co_await RunStep(step, token);
        } catch (const Engine::OperationCanceledException&) {
            co_return;
        } catch (const std::exception& failure) {
            reason = failure.what();
        }
        if (!reason.empty()) {
            // Gives for example "menu.txt:12: no text field is focused", the same form as the
            // parser's errors.
            const std::string line = setup_.file + ":" + std::to_string(step.line) + ": " + reason;
            Engine::Log::Error(line);
            std::fprintf(stderr, "%s\n", line.c_str());
            if (setup_.finished)
                setup_.finished(1);
            co_return;
        }
        // Steps after a quit are not run. A script without one passes when its last step has
        // succeeded.
        if (step.kind == UiStep::Kind::Quit)
            break;
    }
    Engine::Log::Info("UI script " + setup_.file + " passed");
    if (setup_.finished)
        setup_.finished(0);
}

Engine::Task<std::string> UiScriptRunner::RunStep(const UiStep& step, Engine::CancellationToken token) {
    using Kind = UiStep::Kind;
    // Each case returns on its own, so none runs on into the next.
    switch (step.kind) {
        case Kind::WaitScene: {
            // Unscaled time keeps running when the game's time scale is 0, so the limit also holds
            // during a pause.
            const double deadline = Engine::Time::UnscaledTime() + step.seconds;
            auto ready = [&step] {
                return Engine::SceneManager::GetActiveScene().Name() == step.text &&
                       !Utilities::Loading::LoadingCanvas::IsTransitioning();
            };
            // The condition is tested before the deadline: with 0 seconds the step still passes if
            // the scene is ready already, and otherwise fails at once.
            while (!ready()) {
                if (Engine::Time::UnscaledTime() >= deadline)
                    co_return "scene " + Quoted(step.text) + " was not ready within " +
                        Seconds(step.seconds) +
                        " (active: " + Quoted(Engine::SceneManager::GetActiveScene().Name()) + ")";
                co_await Frame(token);
            }
            co_return std::string();
        }
        case Kind::Wait: {
            const double until = Engine::Time::UnscaledTime() + step.seconds;
            // The end time is captured by value, so the condition does not depend on this block's
            // variables.
            co_await Engine::WaitUntil([until] { return Engine::Time::UnscaledTime() >= until; }, token);
            co_return std::string();
        }
        case Kind::Tap: {
            Engine::Vector2 centre;
            std::string reason = FindTarget(step, centre);
            if (!reason.empty())
                co_return reason;
            // A single tap presses and releases in different frames; a larger count takes the path
            // below.
            if (step.count == 1) {
                co_await Press(centre, token);
                co_return std::string();
            }
            // Every press and release in the same frame, as a player's fast double tap can be.
            for (int i = 0; i < step.count && reason.empty(); ++i) {
                // A count of 2 queues down, up, down, up before any frame passes. The first
                // failure stops the loop.
                reason = co_await QueuePointer(centre, Engine::PointerPhase::Down);
                if (reason.empty())
                    reason = co_await QueuePointer(centre, Engine::PointerPhase::Up);
            }
            // Lets the queued events be handled before the next step looks at the interface.
            co_await Frame(token);
            co_return reason;
        }
        case Kind::TapAt:
            co_await Press(CanvasToScreen(step.x1, step.y1), token);
            co_return std::string();
        case Kind::Drag:
            co_return co_await DragPressed(CanvasToScreen(step.x1, step.y1), CanvasToScreen(step.x2, step.y2),
                                           step.seconds, token);
        case Kind::Hold: {
            Engine::Vector2 centre;
            std::string reason = FindTarget(step, centre);
            if (reason.empty())
                reason = co_await QueuePointer(centre, Engine::PointerPhase::Down);
            // Leaves before the timed wait when there is no target or no event system.
            if (!reason.empty())
                co_return reason;
            // The press lands at the next frame's update; the hold is measured from there.
            co_await Frame(token);
            const double until = Engine::Time::UnscaledTime() + step.seconds;
            co_await Engine::WaitUntil([until] { return Engine::Time::UnscaledTime() >= until; }, token);
            // Releases at the point found before the press, even if the element has moved in the
            // meantime.
            reason = co_await QueuePointer(centre, Engine::PointerPhase::Up);
            co_await Frame(token);
            co_return reason;
        }
        case Kind::Slide: {
            Engine::Vector2 low, high;
            std::string reason = FindTargetCorners(step, low, high);
            if (!reason.empty())
                co_return reason;
            // For an element from x 200 to 600, the fractions 0.25 and 0.75 give a drag from 300
            // to 500 at the middle height.
            const float y = (low.y + high.y) * 0.5f;
            const Engine::Vector2 from{low.x + (high.x - low.x) * step.x1, y};
            const Engine::Vector2 to{low.x + (high.x - low.x) * step.x2, y};
            co_return co_await DragPressed(from, to, step.seconds, token);
        }
        case Kind::KeyEnter: {
            // Enter goes straight to the focused field and not through the platform's key input,
            // as the back key does.
            Engine::TextField* field = Engine::TextField::Focused();
            if (field == nullptr)
                co_return "no text field is focused";
            field->Submit();
            co_await Frame(token);
            co_return std::string();
        }
        case Kind::ExpectWrites: {
            // Taking the counts resets them even if the comparison then fails. It is made at once,
            // so changes that arrive later belong to the next check.
            const UiScriptProbe::Counts counts = probe_->TakeCounts();
            const int writes = static_cast<int>(step.x1);
            const int events = static_cast<int>(step.x2);
            if (counts.writes != writes || counts.events != events)
                co_return "the settings store wrote " + std::to_string(counts.writes) +
                    " and the hub raised " + std::to_string(counts.events) + " settings changes, expected " +
                    std::to_string(writes) + " and " + std::to_string(events);
            co_return std::string();
        }
        case Kind::ExpectLog:
            if (!probe_->Logged(step.text))
                co_return "no warning or error logged contains " + Quoted(step.text);
            co_return std::string();
        case Kind::KeyBack:
            // The callback is optional. A press may be reported only at the platform's next poll,
            // hence the frame that follows it.
            if (!setup_.press_back)
                co_return "this run cannot press keys";
            setup_.press_back();
            co_await Frame(token);
            co_return std::string();
        case Kind::Type: {
            Engine::TextField* field = Engine::TextField::Focused();
            if (field == nullptr)
                co_return "no text field is focused";
            field->InsertText(step.text);
            co_await Frame(token);
            co_return std::string();
        }
        case Kind::ClearText: {
            Engine::TextField* field = Engine::TextField::Focused();
            if (field == nullptr)
                co_return "no text field is focused";
            while (!field->Text().empty())
                field->Backspace();
            co_await Frame(token);
            co_return std::string();
        }
        case Kind::ExpectText:
            // Looks once and does not wait; wait-text is the step for a text that appears later.
            if (ShowsText(step.text))
                co_return std::string();
            co_return "no visible label shows " + Quoted(step.text);
        case Kind::WaitText: {
            // For answers that come from outside the frame clock, such as the account service's.
            const double deadline = Engine::Time::UnscaledTime() + step.seconds;
            while (!ShowsText(step.text)) {
                if (Engine::Time::UnscaledTime() >= deadline)
                    co_return "no visible label showed " + Quoted(step.text) + " within " +
                        Seconds(step.seconds);
                co_await Frame(token);
            }
            co_return std::string();
        }
        case Kind::ExpectNoText:
            // A hidden or fully transparent label with this text does not make the step fail.
            if (ShowsText(step.text))
                co_return "a visible label shows " + Quoted(step.text);
            co_return std::string();
        case Kind::ExpectSound:
            co_return UiScriptChecks::SoundPlaying(step.text);
        case Kind::FramesUnder: {
            // Real time between the script's turns of consecutive frames: one whole frame each.
            const double until = Engine::Time::UnscaledTime() + step.seconds;
            // The first measurement runs from here to the script's next turn. With 0 seconds no
            // frame is measured and the step passes.
            auto last = std::chrono::steady_clock::now();
            while (Engine::Time::UnscaledTime() < until) {
                co_await Frame(token);
                const auto now = std::chrono::steady_clock::now();
                const double ms = std::chrono::duration<double, std::milli>(now - last).count();
                last = now;
                // A frame that takes exactly the limit fails. The message cuts off the fraction,
                // so 33.7 is shown as 33 ms.
                if (ms >= step.milliseconds)
                    co_return "frame " + std::to_string(Engine::Time::FrameCount()) + " took " +
                        std::to_string(static_cast<int>(ms)) + " ms";
            }
            co_return std::string();
        }
        case Kind::Screenshot:
            if (!setup_.screenshot)
                co_return "screenshots need a drawing platform (not --no-render)";
            // The picture is requested for the frame after the current one, while the label texts
            // are written right away; shot.png gets its texts in shot.png.txt.
            setup_.screenshot(Engine::Time::FrameCount() + 1, step.text);
            if (!WriteLabelTexts(step.text + ".txt"))
                co_return "cannot write " + Quoted(step.text + ".txt");
            co_await Frame(token);
            co_return std::string();
        case Kind::Quit:
            // Nothing to do here, because RunAsync checks for this kind and ends the run.
            co_return std::string();
    }
    // Reached only for a value outside the enumeration.
    co_return "unknown step";
}

Engine::Task<std::string> UiScriptRunner::DragPressed(Engine::Vector2 from,
                                                      Engine::Vector2 to,
                                                      double seconds,
                                                      Engine::CancellationToken token) {
    // Queues the press at the start point, then one move per frame along the straight line, then
    // the release at the end point. The time is unscaled, so a drag also works while the game is
    // paused.
    std::string reason = co_await QueuePointer(from, Engine::PointerPhase::Down);
    if (!reason.empty())
        co_return reason;
    const double start = Engine::Time::UnscaledTime();
    double t = 0.0;
    // The frame is awaited before the first move, so the press has been handled by then. For a
    // drag of 2 s from x 100 to 500, 0.5 s gives t = 0.25 and x = 200.
    while (t < 1.0) {
        co_await Frame(token);
        // Clamped to 1 so that a late frame cannot overshoot the end point. With 0 seconds t is 1
        // at once, which gives a single move and avoids a division by zero.
        t = seconds > 0.0 ? std::min(1.0, (Engine::Time::UnscaledTime() - start) / seconds) : 1.0;
        reason =
            co_await QueuePointer(from + (to - from) * static_cast<float>(t), Engine::PointerPhase::Move);
        if (!reason.empty())
            co_return reason;
    }
    // Lets the last move be handled in a frame of its own, before the release.
    co_await Frame(token);
    reason = co_await QueuePointer(to, Engine::PointerPhase::Up);
    // The release lands before the next step, as a tap's does.
    co_await Frame(token);
    co_return reason;
}

// Has no result to return, so a missing event system is thrown; RunAsync catches it and reports
// its message as the step's reason.
Engine::Task<void> UiScriptRunner::Press(Engine::Vector2 screen, Engine::CancellationToken token) {
    std::string reason = co_await QueuePointer(screen, Engine::PointerPhase::Down);
    if (!reason.empty())
        throw std::runtime_error(reason);
    // Keeps press and release in separate frames; the frame after the release lets its effects
    // begin before the next step.
    co_await Frame(token);
    reason = co_await QueuePointer(screen, Engine::PointerPhase::Up);
    if (!reason.empty())
        throw std::runtime_error(reason);
    co_await Frame(token);
}

// Accepts a label of which only one line is the text, unlike the search for a tap target, which
// needs the whole label text.
bool UiScriptRunner::ShowsText(const std::string& text) const {
    for (Engine::GameObject* root : Roots())
        for (const Engine::Label* label : root->GetComponentsInChildren<Engine::Label>())
            if (UiScriptChecks::ShowsText(label->Text(), text) && IsVisible(*label))
                return true;
    return false;
}

bool UiScriptRunner::WriteLabelTexts(const std::string& path) const {
    // An older file of that name is replaced. If opening fails, the stream stays in its failed
    // state, the writes do nothing and the result below is false.
    std::ofstream out(path, std::ios::trunc);
    for (Engine::GameObject* root : Roots())
        for (const Engine::Label* label : root->GetComponentsInChildren<Engine::Label>(true))
            out << label->Text() << '\n';
    return static_cast<bool>(out.flush());
}

// Collects the top objects of all loaded scenes afresh on each call, since scenes come and go
// between steps. The same vector is passed each time, so the calls add to it.
std::vector<Engine::GameObject*> UiScriptRunner::Roots() const {
    std::vector<Engine::GameObject*> roots;
    for (std::size_t i = 0; i < Engine::SceneManager::SceneCount(); ++i)
        Engine::SceneManager::GetSceneAt(i).GetRootGameObjects(roots);
    // The objects kept across scenes (the loading screen among them) share this runner's holder.
    GetGameObject().GetScene().GetRootGameObjects(roots);
    return roots;
}

// The centre is set only on success: corners (200, 100) and (600, 300) give (400, 200).
std::string UiScriptRunner::FindTarget(const UiStep& step, Engine::Vector2& centre) const {
    Engine::Vector2 low, high;
    std::string reason = FindTargetCorners(step, low, high);
    if (reason.empty())
        centre = (low + high) * 0.5f;
    return reason;
}

std::string UiScriptRunner::FindTargetCorners(const UiStep& step,
                                              Engine::Vector2& bottom_left,
                                              Engine::Vector2& top_right) const {
    std::vector<Engine::Selectable*> matches;
    // Two labels of one button may show the same text, and both lead to that button. Without the
    // duplicate test it would count as two matches and the tap would be refused as ambiguous.
    auto add = [&matches](Engine::Selectable* selectable) {
        if (selectable == nullptr || !selectable->IsActiveAndEnabled() || !selectable->IsInteractable())
            return;
        if (std::find(matches.begin(), matches.end(), selectable) == matches.end())
            matches.push_back(selectable);
    };
    for (Engine::GameObject* root : Roots()) {
        if (step.by_name) {
            for (Engine::Selectable* selectable : root->GetComponentsInChildren<Engine::Selectable>())
                if (selectable->GetGameObject().Name() == step.text)
                    add(selectable);
        } else {
            for (const Engine::Label* label : root->GetComponentsInChildren<Engine::Label>())
                if (label->Text() == step.text && IsVisible(*label))
                    add(OwningSelectable(label->GetTransform()));
        }
    }
    // Written as the script writes it, @NAME or quoted text, for use in the messages below.
    const std::string target = step.by_name ? "@" + step.text : Quoted(step.text);
    if (matches.empty())
        return "no active, interactable element " + target;
    // Several matches are an error instead of a silent choice, since the order of the objects
    // would then decide what gets tapped.
    if (matches.size() > 1)
        return std::to_string(matches.size()) + " active, interactable elements match " + target;
    // Exactly one match is left here. Only a RectTransform has the corners needed to place the
    // pointer.
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(&matches.front()->GetTransform());
    if (rect == nullptr)
        return "element " + target + " is not on a canvas";
    // Canvas world space is screen pixels, origin bottom left.
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so the two of them describe the whole rectangle.
    bottom_left = {corners[0].x, corners[0].y};
    top_right = {corners[2].x, corners[2].y};
    return {};
}

// The y axis is flipped, because scripts measure from the top and the screen from the bottom. On a
// 1280x720 screen (960, 270) becomes x = 960 * 1280 / 1920 = 640 and y = (1080 - 270) * 720 / 1080
// = 540.
Engine::Vector2 UiScriptRunner::CanvasToScreen(float x, float y) const {
    return {x * static_cast<float>(setup_.width) / kReferenceWidth,
            (kReferenceHeight - y) * static_cast<float>(setup_.height) / kReferenceHeight};
}

}  // namespace Lumivane::App
