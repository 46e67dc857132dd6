/*
 * Builds and tears down audio sources that each sit on a child object of their own, and waits for
 * clip data. DestroySource undoes CreateSource by destroying the whole object, so it suits only
 * sources that don't share their object with other components.
 */
#include "utilities/audio/AudioSourceUtility.h"

#include "engine/core/Application.h"
#include "engine/tasks/WaitUntilAwaiter.h"

namespace Lumivane::Utilities::Audio {

Engine::AudioSource& AudioSourceUtility::CreateSource(Engine::GameObject& parent,
                                                      std::string_view name,
                                                      std::shared_ptr<Engine::AudioClip> clip) {
    Engine::GameObject& holder = Engine::GameObject::Create(name, &parent.GetTransform());
    Engine::AudioSource& source = holder.AddComponent<Engine::AudioSource>();
    source.SetClip(std::move(clip));
    return source;
}

void AudioSourceUtility::DestroySource(Engine::AudioSource* source) {
    if (source == nullptr)
        return;
    source->Stop();
    source->SetClip(nullptr);
    if (Engine::Application::IsPlaying())
        Engine::Object::Destroy(source->GetGameObject());
    else
        Engine::Object::DestroyImmediate(source->GetGameObject());
}

Engine::Task<bool> AudioSourceUtility::EnsureLoadedAsync(std::shared_ptr<Engine::AudioClip> clip,
                                                         Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (clip == nullptr)
        co_return false;
    if (clip->LoadState() == Engine::AudioClipLoadState::Unloaded)
        clip->LoadAudioData();
    // The lambda may hold clip by reference because the by-value parameter lives in the coroutine
    // frame across the wait. IsDestroyed is asked first, so the load state of a destroyed clip is
    // never read.
    co_await Engine::WaitUntil(
        [&clip] { return clip->IsDestroyed() || clip->LoadState() != Engine::AudioClipLoadState::Loading; },
        token);
    // The wait also ends on a destroyed clip or a failed load, and both give false here.
    co_return !clip->IsDestroyed() && clip->LoadState() == Engine::AudioClipLoadState::Loaded;
}

}  // namespace Lumivane::Utilities::Audio
