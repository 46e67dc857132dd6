/*
 * Turns the raw callbacks of the platform's touch proxy into frames for the one live handler.
 * OnFeed is static, so it finds its target through Instance, then either ends a batch or feeds a
 * position, adding a null frame after a lift or cancel. The positions are passed on unflipped; the
 * cue tells consumers how to map them to the screen.
 */
#include "input/engine/android/AndroidTouchHandler.h"

#include <exception>

#include "engine/base/Exceptions.h"
#include "input/core/Shared.h"
#include "input/proxy/SystemClock.h"

namespace Halvoric::Input::Engine::Android {
namespace {

// 1, 3 and 6 are the numbers of Android's MotionEvent actions. The batch end is negative, so it
// cannot be mistaken for one of them.
constexpr std::int32_t kActionUp = 1;
constexpr std::int32_t kActionCancel = 3;
constexpr std::int32_t kActionPointerUp = 6;
constexpr std::int32_t kActionBatchEnd = -2;

Input::ReferenceCue MakeCue() {
    Input::ReferenceCue cue;
    cue.PhysicalDimension.Length = 1;
    cue.RelativeUnit = RelativeUnit::Pixel;
    // Flip and pivot belong together: on a screen 1080 high, y 270 becomes 270 / 1080 - 1 = -0.75,
    // is negated and scaled to 810. With a pivot of 0 it would land at -270.
    cue.Flags = ReferenceFlag::FlipY;
    cue.Pivot = InputVector(0.0F, 1.0F, 0.0F, 0.0F);
    return cue;
}

}  // namespace

const Input::ReferenceCue& AndroidTouchHandler::ReferenceCue() const {
    static const Input::ReferenceCue cue = MakeCue();
    return cue;
}

std::string AndroidTouchHandler::GetTypeName(std::int32_t type) const {
    if (type != 0)
        throw ::Engine::ArgumentOutOfRangeException("type");
    return "Android Touch";
}

double AndroidTouchHandler::GetCurrentTimestamp() const {
    return static_cast<double>(SystemClock::UptimeMillis()) / 1000.0;
}

void AndroidTouchHandler::OnFeed(std::int32_t id,
                                 std::int32_t action,
                                 std::int64_t time,
                                 float x,
                                 float y,
                                 float,
                                 float) noexcept {
    try {
        AndroidTouchHandler* handler = Instance();
        if (handler == nullptr)
            return;
        const double t = static_cast<double>(time) / 1000.0;
        // Tested before the feed, since a batch end would otherwise be passed on as a pointer
        // position.
        if (action == kActionBatchEnd) {
            handler->Batch(t);
            return;
        }
        handler->Feed(0, id, InputFrame(t, InputVector(x, y, 0.0F, 0.0F)));
        // The null frame follows the position frame, so the pointer's last place is reported
        // before it ends.
        if (action == kActionUp || action == kActionCancel || action == kActionPointerUp)
            handler->Feed(0, id, InputFrame(t));
    } catch (const std::exception& error) {
        // An exception leaving a noexcept function ends the process through std::terminate.
        // Logging can throw as well, so it has its own try, and a failure there is dropped.
        try {
            Shared::Logger().Log(4, Shared::kCategory,
                                 "An error occurred while handling an Android touch event: {0}",
                                 error.what());
        } catch (...) {
        }
    } catch (...) {
        // A thrown value that is not a std::exception has no what(), so a fixed text is logged.
        try {
            Shared::Logger().Log(4, Shared::kCategory,
                                 "An error occurred while handling an Android touch event: {0}",
                                 "unknown error");
        } catch (...) {
        }
    }
}

}  // namespace Halvoric::Input::Engine::Android
