/*
 * Runs the pause menu's entrance, exit and playhead spin from code. Bind captures the rest
 * position, colour and rotation of the parts, and each step writes values computed from those
 * bases, so errors do not build up over frames. Reset puts the menu at the start of its entrance,
 * BeginExit switches to the exit, and the end of the exit raises exit_finished_. Progress and
 * total may change meanwhile: the setters store them, and the running animation decides when they
 * show. Bind has to come before Reset, with the parts standing at rest.
 */
#include "gameplay/pause/PauseMenuAnimator.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "gameplay/runtime/Easing.h"

namespace Lumivane::Gameplay::Pause {
namespace {

using Engine::Mathf;
using Runtime::Easing;

constexpr float kButtonExitLift = 60.0f;
constexpr float kTitleExitDrop = -40.0f;
constexpr float kScrambleInterval = 0.05f;
constexpr float kScrambleUntil = 0.75f;

// Searches depth first, testing a child before its descendants, and does not test the root's own
// name. A child with the right name but another transform type ends the search at its level with
// null.
Engine::RectTransform* FindRect(Engine::Transform& root, std::string_view name) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        Engine::Transform& child = root.GetChild(i);
        if (child.GetGameObject().Name() == name)
            return dynamic_cast<Engine::RectTransform*>(&child);
        if (Engine::RectTransform* found = FindRect(child, name))
            return found;
    }
    return nullptr;
}

// Collects digits from the lowest up and writes them in reverse; 7 gives 07 and 125 gives 125. The
// value must not be negative, since the remainder would then fall below the character 0. Ten
// digits of a 32-bit int fit the buffer.
void AppendTwoDigits(int value, Engine::TextBuilder& out) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    if (count < 2)
        digits[count++] = '0';
    while (count > 0)
        out.Append(digits[--count]);
}

}  // namespace

void PauseMenuAnimator::FormatTime(int ms, Engine::TextBuilder& out) {
    // Chart time can be negative in the lead-in, which shows as 00:00. Minutes do not roll over
    // into hours: 3725000 ms gives 62:05, and part seconds are cut off.
    const int clamped = std::max(ms, 0);
    out.Clear();
    AppendTwoDigits(clamped / 60000, out);
    out.Append(':');
    AppendTwoDigits((clamped / 1000) % 60, out);
}

void PauseMenuAnimator::Bind(const PauseMenuParts& parts) {
    parts_ = parts;
    Engine::Transform& root = parts.panel ? static_cast<Engine::Transform&>(*parts.panel) : GetTransform();
    Engine::RectTransform* deco = FindRect(root, "Deco Polygon");
    Engine::RectTransform* art = FindRect(root, "Center Art");
    Engine::RectTransform* title = FindRect(root, "Paused Title");
    Engine::RectTransform* progress_base = FindRect(root, "Progress Base");
    divider_ = FindRect(root, "Title Divider");
    border_ = FindRect(root, "Border");
    title_ = title != nullptr ? title->GetGameObject().GetComponent<Engine::Label>() : nullptr;
    if (title != nullptr)
        title_base_ = title->AnchoredPosition();
    if (divider_)
        divider_base_ = divider_->AnchoredPosition();
    if (border_)
        border_base_ = border_->AnchoredPosition();
    if (parts.playhead)
        playhead_base_ = parts.playhead->LocalRotation();

    if (progress_base != nullptr) {
        track_width_ = progress_base->Size().x;
        // The left edge of the track, from its pivot: an anchored x of 100, a pivot of 0.5 and a
        // width of 400 give -100.
        track_start_ = progress_base->AnchoredPosition().x - progress_base->Pivot().x * track_width_;
    } else {
        track_width_ = parts.track_width;
        track_start_ = parts.track_start_x;
    }

    // Bind can run again, so the lists are rebuilt and not appended to.
    slides_.clear();
    max_delay_ = 0.0f;
    // Records the current position as the rest position. The offset is how far from rest,
    // vertically, the part starts its entrance; the delay holds it back in seconds. Missing parts
    // are skipped, so the others still animate.
    auto add = [this](Engine::RectTransform* rect, float offset, float delay, ButtonRole role) {
        if (rect == nullptr)
            return;
        slides_.push_back({rect, rect->AnchoredPosition(), offset, delay, role});
        max_delay_ = std::max(max_delay_, delay);
    };
    add(deco, 80.0f, 0.0f, ButtonRole::None);
    add(art, -200.0f, 0.0f, ButtonRole::None);
    add(parts.resume.Get(), -60.0f, 0.1f, ButtonRole::Resume);
    add(parts.retry.Get(), -60.0f, 0.0f, ButtonRole::Retry);
    add(parts.exit.Get(), -60.0f, 0.1f, ButtonRole::Exit);
    add(progress_base, -60.0f, 0.0f, ButtonRole::None);
    add(parts.progress_fill.Get(), -60.0f, 0.0f, ButtonRole::None);
    add(parts.playhead.Get(), -60.0f, 0.0f, ButtonRole::None);
    add(parts.current_time ? &parts.current_time->GetRectTransform() : nullptr, -60.0f, 0.0f,
        ButtonRole::None);
    add(parts.total_time ? &parts.total_time->GetRectTransform() : nullptr, -60.0f, 0.0f, ButtonRole::None);

    // Whole colours are kept so that fading can scale each graphic's own alpha.
    fades_.clear();
    for (Engine::Graphic* graphic : root.GetGameObject().GetComponentsInChildren<Engine::Graphic>(true))
        fades_.push_back({graphic, graphic->GetColor()});
}

void PauseMenuAnimator::PlaceAtRest() {
    for (SlideEntry& entry : slides_)
        if (Engine::RectTransform* rect = entry.rect.Get())
            rect->SetAnchoredPosition(entry.base);
}

// Takes the buttons' current positions as their new rest positions. Call it only while they stand
// at rest: a button caught 60 units low would keep that as its base.
void PauseMenuAnimator::RefreshButtonBases() {
    for (SlideEntry& entry : slides_)
        if (entry.role != ButtonRole::None && entry.rect)
            entry.base = entry.rect->AnchoredPosition();
}

void PauseMenuAnimator::Reset() {
    entering_ = true;
    exiting_ = false;
    enter_time_ = 0.0f;
    scramble_timer_ = 0.0f;
    spin_time_ = 0.0f;
    // Forgets what the labels last showed, because the scramble overwrites them and ShowTime skips
    // a value it believes is already there.
    shown_current_ms_ = -1;
    shown_total_ms_ = -1;
    SetFadeAlpha(0.0f);
    for (SlideEntry& entry : slides_)
        if (entry.rect)
            entry.rect->SetAnchoredPosition(entry.base + Engine::Vector2{0.0f, entry.offset});
    PlaceTitle(0.0f, -1.0f, 0.0f);
    ApplyWidth(0.0f);
}

// Cuts off an entrance that is still running; the exit curves start from the rest positions, not
// from where the parts are.
void PauseMenuAnimator::BeginExit(ExitAnimKind kind) {
    entering_ = false;
    exiting_ = true;
    exit_time_ = 0.0f;
    exit_kind_ = kind;
}

void PauseMenuAnimator::SetProgress(int current_ms, int total_ms) {
    current_ms_ = current_ms;
    // A total of zero or less gives an empty bar instead of a division by zero.
    fraction_ =
        total_ms > 0 ? Mathf::Clamp01(static_cast<float>(current_ms) / static_cast<float>(total_ms)) : 0.0f;
    // While an animation runs, its steps own the bar width and the labels, so only the stored
    // values change here.
    if (!entering_ && !exiting_) {
        ApplyWidth(fraction_ * track_width_);
        ShowTime(parts_.current_time.Get(), current_ms_, shown_current_ms_, current_text_);
    }
}

void PauseMenuAnimator::SetTotal(int total_ms) {
    total_ms_ = total_ms;
    if (!entering_ && !exiting_)
        ShowRealTimes();
}

// Blends from current_ms to start_ms over the first second of a retry exit, and gives kNoRewind
// otherwise. From 60000 to -2000, a factor of 0.5 gives 29000. Pass the same current_ms
// throughout, as feeding results back in would distort the curve.
int PauseMenuAnimator::RewindTime(int current_ms, int start_ms) const {
    if (!exiting_ || exit_kind_ != ExitAnimKind::Retry)
        return kNoRewind;
    const float k = Mathf::Clamp01(Easing::SineIn(Mathf::Clamp01(exit_time_)));
    const float value = static_cast<float>(start_ms - current_ms) * k + static_cast<float>(current_ms);
    return static_cast<int>(std::nearbyint(value));
}

void PauseMenuAnimator::Update() {
    // Unscaled time keeps the menu moving while the game's time scale is zero.
    Step(Engine::Time::UnscaledDeltaTime());
}

void PauseMenuAnimator::Step(float dt) {
    // Reset and BeginExit each clear the other's flag, so entrance and exit do not run together.
    // The spin goes on in either state and between them.
    if (entering_)
        EnterStep(dt);
    if (exiting_)
        ExitStep(dt);
    SpinStep(dt);
}

void PauseMenuAnimator::EnterStep(float dt) {
    enter_time_ += dt;
    const float b = Mathf::Clamp01(enter_time_);
    const float c = Easing::ExpoOut(b);
    SetFadeAlpha(c);
    for (SlideEntry& entry : slides_) {
        if (!entry.rect)
            continue;
        const float g = enter_time_ - entry.delay;
        // A delayed part waits at its full offset until its delay has passed, then takes one
        // second to reach rest.
        const float h = g <= 0.0f ? 0.0f : Easing::ExpoOut(Mathf::Clamp01(g));
        entry.rect->SetAnchoredPosition(entry.base + Engine::Vector2{0.0f, entry.offset * (1.0f - h)});
    }
    // Letter spacing runs from minus one font size to plus one, passing zero when the eased value
    // is 0.5.
    PlaceTitle(0.0f, 2.0f * Mathf::Clamp01(c) - 1.0f, c);
    // Has to follow the slide loop, which writes the playhead's x back to its base; ApplyWidth
    // then sets the x for the current progress.
    ApplyWidth(c * fraction_ * track_width_);
    if (b >= kScrambleUntil) {
        ShowRealTimes();
    } else {
        scramble_timer_ -= dt;
        if (scramble_timer_ <= 0.0f) {
            scramble_timer_ = kScrambleInterval;
            // The bounds stay valid without a total: a total of 0 gives the range 0 to 0.
            std::uniform_int_distribution<int> draw(0, std::max(1, total_ms_) - 1);
            // A throwaway cache makes ShowTime write each draw and leaves the real caches alone,
            // so the true times are still written afterwards. ShowTime overwrites it, hence the
            // second -1 below.
            int unused = -1;
            ShowTime(parts_.current_time.Get(), draw(random_), unused, current_text_);
            unused = -1;
            ShowTime(parts_.total_time.Get(), draw(random_), unused, total_text_);
        }
    }
    if (enter_time_ >= AnimationLength())
        entering_ = false;
}

void PauseMenuAnimator::ExitStep(float dt) {
    exit_time_ += dt;
    const float b = Mathf::Clamp01(exit_time_);
    const float c = Easing::ExpoIn(b);
    const float d = 1.0f - c;
    SetFadeAlpha(d);
    const ButtonRole pressed = exit_kind_ == ExitAnimKind::Retry ? ButtonRole::Retry : ButtonRole::Resume;
    for (SlideEntry& entry : slides_) {
        // The pressed button is left where it stands while the rest moves away.
        if (!entry.rect || entry.role == pressed)
            continue;
        const float e = exit_time_ - entry.delay;
        const float f = e <= 0.0f ? 0.0f : Easing::ExpoIn(Mathf::Clamp01(e));
        // Buttons travel further out than they came in: an offset of -60 becomes a reach of -120.
        // Other parts return to their entrance offset.
        const float reach = entry.role != ButtonRole::None ? entry.offset - kButtonExitLift : entry.offset;
        entry.rect->SetAnchoredPosition(entry.base + Engine::Vector2{0.0f, f * reach});
    }
    PlaceTitle(kTitleExitDrop * c, 2.0f * Mathf::Clamp01(d) - 1.0f, d);
    const float width = fraction_ * track_width_;
    // On a retry the bar shrinks to nothing as the menu leaves; on a resume it keeps its length.
    ApplyWidth(exit_kind_ == ExitAnimKind::Retry ? width * d : width);
    if (exit_time_ >= AnimationLength()) {
        // Cleared before the event, so a listener that starts another animation does not have its
        // flag overwritten.
        exiting_ = false;
        exit_finished_.Raise();
    }
}

void PauseMenuAnimator::SpinStep(float dt) {
    spin_time_ += dt;
    if (parts_.playhead)
        parts_.playhead->SetLocalRotation(Engine::Quaternion::Euler(0.0f, spin_time_ * 360.0f, 0.0f) *
                                          playhead_base_);
}

void PauseMenuAnimator::PlaceTitle(float offset_y, float spacing_factor, float divider_scale) {
    const Engine::Vector2 shift{0.0f, offset_y};
    if (Engine::Label* title = title_.Get()) {
        title->GetRectTransform().SetAnchoredPosition(title_base_ + shift);
        title->SetCharacterSpacing(spacing_factor * title->FontSize());
    }
    if (Engine::RectTransform* divider = divider_.Get()) {
        divider->SetAnchoredPosition(divider_base_ + shift);
        divider->SetLocalScale({divider_scale, 1.0f, 1.0f});
    }
    if (Engine::RectTransform* border = border_.Get())
        border->SetAnchoredPosition(border_base_ + shift);
}

void PauseMenuAnimator::ApplyWidth(float width) {
    if (Engine::RectTransform* fill = parts_.progress_fill.Get())
        fill->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
    if (Engine::RectTransform* playhead = parts_.playhead.Get()) {
        // Only x is replaced, so the vertical slide offset already applied to the playhead
        // survives.
        Engine::Vector2 position = playhead->AnchoredPosition();
        position.x = track_start_ + width;
        playhead->SetAnchoredPosition(position);
    }
}

void PauseMenuAnimator::SetFadeAlpha(float factor) {
    for (const FadeEntry& entry : fades_) {
        if (Engine::Graphic* graphic = entry.graphic.Get()) {
            Engine::Color color = entry.base;
            // Scales the bound alpha: a graphic at 0.5 with a factor of 0.5 is drawn at 0.25 and
            // returns to 0.5 at factor 1.
            color.a = entry.base.a * factor;
            graphic->SetColor(color);
        }
    }
}

void PauseMenuAnimator::ShowTime(Engine::Label* label, int ms, int& last_shown, Engine::TextBuilder& text) {
    // Each label has its own last-shown value, so calling this every frame formats text only when
    // the milliseconds differ. With no label that value is left as it was.
    if (label == nullptr || ms == last_shown)
        return;
    last_shown = ms;
    FormatTime(ms, text);
    label->SetText(text.View());
}

void PauseMenuAnimator::ShowRealTimes() {
    ShowTime(parts_.current_time.Get(), current_ms_, shown_current_ms_, current_text_);
    ShowTime(parts_.total_time.Get(), total_ms_, shown_total_ms_, total_text_);
}

}  // namespace Lumivane::Gameplay::Pause
