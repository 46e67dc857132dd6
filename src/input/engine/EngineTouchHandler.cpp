/*
 * Connects the engine's touches to a handler through a helper object that exists only while the
 * handler is active. Activate creates the object with a receiver that points back here; Deactivate
 * cuts that pointer and then destroys the object. The handler holds the object by a weak handle,
 * so Deactivate also copes with one that is already gone.
 */
#include "input/engine/EngineTouchHandler.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Time.h"
#include "engine/core/TouchInput.h"
#include "input/engine/EngineTouchReceiver.h"

namespace Halvoric::Input::Engine {
namespace {

Input::ReferenceCue MakeCue() {
    Input::ReferenceCue cue;
    // Flags, Origin and Pivot keep their defaults, so no axis is flipped or shifted.
    cue.PhysicalDimension.Length = 1;
    cue.RelativeUnit = RelativeUnit::Pixel;
    return cue;
}

}  // namespace

EngineTouchHandler::EngineTouchHandler() {
    if (!::Engine::TouchInput::TouchSupported())
        throw ::Engine::NotSupportedException("The engine's touch input is not supported on this device.");
}

void EngineTouchHandler::Dispose(bool disposing) {
    if (disposing)
        Deactivate();
}

const Input::ReferenceCue& EngineTouchHandler::ReferenceCue() const {
    // Built on the first call and shared by all handlers of this type, so the returned reference
    // outlives each of them.
    static const Input::ReferenceCue cue = MakeCue();
    return cue;
}

std::string EngineTouchHandler::GetTypeName(std::int32_t type) const {
    if (type != 0)
        throw ::Engine::ArgumentOutOfRangeException("type");
    return "Touch";
}

double EngineTouchHandler::GetCurrentTimestamp() const {
    return ::Engine::Time::RealtimeSinceStartup();
}

void EngineTouchHandler::Activate() {
    ::Engine::GameObject& object = ::Engine::GameObject::Create(kReceiverName);
    object.AddComponent<EngineTouchReceiver>(this);
    receiver_object_ = object;
}

void EngineTouchHandler::Deactivate() {
    ::Engine::GameObject* object = receiver_object_.Get();
    // The handle is emptied first, so a repeated call, such as the destructor's after Dispose,
    // finds no object and returns.
    receiver_object_.Reset();
    if (object == nullptr)
        return;
    // The object goes at the end of the frame; its receiver must not feed this handler until then.
    if (EngineTouchReceiver* receiver = object->GetComponent<EngineTouchReceiver>())
        receiver->handler_ = nullptr;
    ::Engine::Object::Destroy(*object);
}

}  // namespace Halvoric::Input::Engine
