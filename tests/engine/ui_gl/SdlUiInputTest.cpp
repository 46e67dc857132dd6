#include <gtest/gtest.h>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SdlUiInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextField.h"

namespace Engine::Testing {
namespace {

// SDL events reach the UI: a finger tap (normalised, top-left origin) clicks the button under
// it once even with SDL's synthesised mouse events beside it, and typed text, backspace and
// return edit and end the focused field.
class SdlUiInputTest : public CoreTest {};

TEST_F(SdlUiInputTest, TouchesClickAndKeysEdit) {
    Screen::SetSize(1920, 1080);
    EventSystem& events = GameObject::Create("EventSystem").AddComponent<EventSystem>();
    GameObject& canvas_object = GameObject::Create<RectTransform>("Canvas");
    canvas_object.AddComponent<Canvas>();
    canvas_object.AddComponent<GraphicRaycaster>();
    GameObject& button_object = GameObject::Create<RectTransform>("Button", &canvas_object.GetTransform());
    auto& rect = static_cast<RectTransform&>(button_object.GetTransform());
    rect.SetSizeDelta({200, 100});
    // Centred at screen (1440, 810): three quarters across, a quarter down from the top.
    rect.SetAnchoredPosition({480, 270});
    button_object.AddComponent<Graphic>();
    Button& button = button_object.AddComponent<Button>();
    int clicks = 0;
    button.OnClick().Add([&] { ++clicks; });
    Canvas::UpdateCanvases({1920, 1080});

    SDL_Event event{};
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        event = {};
        event.type = type;
        event.tfinger.fingerId = 7;
        event.tfinger.x = 0.75f;
        event.tfinger.y = 0.25f;
        SdlUiInput::Handle(event);
        event = {};
        event.type = type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.which = SDL_TOUCH_MOUSEID;
        event.button.button = SDL_BUTTON_LEFT;
        SdlUiInput::Handle(event);
    }
    events.ProcessQueued();
    EXPECT_EQ(clicks, 1);

    TextField& field = button_object.AddComponent<TextField>();
    field.Focus();
    event = {};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof(event.text.text), "%s", "名前x");
    SdlUiInput::Handle(event);
    event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_BACKSPACE;
    SdlUiInput::Handle(event);
    EXPECT_EQ(field.Text(), "名前");
    event.key.keysym.sym = SDLK_RETURN;
    SdlUiInput::Handle(event);
    EXPECT_FALSE(field.IsFocused());
}

}  // namespace
}  // namespace Engine::Testing
