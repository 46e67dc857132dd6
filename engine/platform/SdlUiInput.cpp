/*
 * Translates raw SDL events into UI input for as long as an instance is alive. The constructor
 * registers the static Handle with SdlEventFeed and the destructor removes it. Mouse and finger
 * positions are converted to drawable pixels and queued as pointer samples on the current event
 * system, while text and editing keys call the focused text field directly. The two paths are
 * independent: pointer samples need a current event system, and typing needs only a focused field.
 */
#include "engine/platform/SdlUiInput.h"

#include "engine/platform/SdlEventFeed.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextField.h"

namespace Engine {

namespace {

// Window coordinates (top-left origin, in window units) to drawable pixels, bottom-left origin.
Vector2 MouseToScreen(std::uint32_t window_id, int x, int y) {
    // If the id matches no window, these defaults make both scales 1 and only the y flip remains.
    int window_width = Screen::Width();
    int window_height = Screen::Height();
    if (SDL_Window* window = SDL_GetWindowFromID(window_id))
        SDL_GetWindowSize(window, &window_width, &window_height);
    // On high-density displays the drawable is larger than the window: with a 1600 pixel drawable
    // over an 800 unit window, x = 100 becomes 200.
    const float sx =
        window_width > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(window_width) : 1.0f;
    const float sy =
        window_height > 0 ? static_cast<float>(Screen::Height()) / static_cast<float>(window_height) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::Height()) - static_cast<float>(y) * sy};
}

// SDL reports touches as fractions from the top left, so no window size is needed: y = 0.25 on a
// 1000 pixel high screen gives 750.
Vector2 FingerToScreen(float x, float y) {
    return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
}

// Finger ids can be large; the event system only needs them distinct from the mouse's.
int FingerId(SDL_FingerID finger) {
    // Keeping the low 31 bits means the result fits an int and is never negative.
    return static_cast<int>(finger & 0x7fffffff);
}

}  // namespace

SdlUiInput::SdlUiInput() : listener_id_(SdlEventFeed::AddListener(&SdlUiInput::Handle)) {}

SdlUiInput::~SdlUiInput() {
    SdlEventFeed::RemoveListener(listener_id_);
}

void SdlUiInput::Handle(const SDL_Event& event) {
    EventSystem* events = EventSystem::Current();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (events != nullptr && event.button.which != SDL_TOUCH_MOUSEID &&
                event.button.button == SDL_BUTTON_LEFT)
                events->QueuePointer(
                    {PointerEventData::kMouse,
                     MouseToScreen(event.button.windowID, event.button.x, event.button.y),
                     event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up});
            break;
        case SDL_MOUSEMOTION:
            // Motion is queued whether or not a button is held.
            if (events != nullptr && event.motion.which != SDL_TOUCH_MOUSEID)
                events->QueuePointer({PointerEventData::kMouse,
                                      MouseToScreen(event.motion.windowID, event.motion.x, event.motion.y),
                                      PointerPhase::Move});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            if (events != nullptr)
                events->QueuePointer({FingerId(event.tfinger.fingerId),
                                      FingerToScreen(event.tfinger.x, event.tfinger.y),
                                      event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                      : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                   : PointerPhase::Move});
            break;
        case SDL_TEXTINPUT:
            if (TextField* field = TextField::Focused())
                field->InsertText(event.text.text);
            break;
        case SDL_KEYDOWN:
            // Printable characters arrive as SDL_TEXTINPUT, so only editing keys are handled here.
            // Key repeats are not filtered, so holding backspace keeps deleting.
            if (TextField* field = TextField::Focused()) {
                if (event.key.keysym.sym == SDLK_BACKSPACE)
                    field->Backspace();
                else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                    field->Submit();
            }
            break;
        default:
            break;
    }
}

}  // namespace Engine
