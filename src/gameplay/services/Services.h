#pragma once

// The gameplay scene's service registry: eleven references set in the scene data, published through
// the static Instance once all of them are there. A second registry removes its own object; one with
// a missing reference disables itself and is never published. It owns none of the services: each
// slot holds a weak handle to the service's component, so a destroyed service reads as missing.
// Main thread only.

#include <concepts>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "gameplay/services/IGameplayServices.h"

namespace Lumivane::Gameplay {

class Services : public Engine::Component, public IGameplayServices {
  public:
    // The published registry, or null. Anyone may set it; tests use that to install their own.
    static IGameplayServices* Instance() { return instance_; }
    static void SetInstance(IGameplayServices* services) { instance_ = services; }
    // The published registry's service behind a getter, or null when the registry or the service is
    // missing: Services::Find<&IGameplayServices::Combo>().
    template <auto Getter>
    static auto* Find() {
        return instance_ != nullptr ? (instance_->*Getter)() : nullptr;
    }
    // Forgets the published registry before a run's first scene.
    static void ResetStatics() { instance_ = nullptr; }

    bool IsReady() const override;
    IAudioService* Audio() const override { return audio_.Get(); }
    IRenderService* Render() const override { return render_.Get(); }
    IChartService* Chart() const override { return chart_.Get(); }
    IJudgementService* Judgement() const override { return judgement_.Get(); }
    IComboService* Combo() const override { return combo_.Get(); }
    IScoreService* Score() const override { return score_.Get(); }
    IMetadataService* Metadata() const override { return metadata_.Get(); }
    IHitSoundService* HitSound() const override { return hit_sound_.Get(); }
    IParticleService* Particle() const override { return particle_.Get(); }
    ICameraService* Camera() const override { return camera_.Get(); }
    IInputFeedbackService* InputFeedback() const override { return input_feedback_.Get(); }

    // The scene data's references; each takes a component that implements the slot's interface.
    template <class T>
    void SetAudioService(T& service) {
        audio_.Set(service);
    }
    template <class T>
    void SetRenderService(T& service) {
        render_.Set(service);
    }
    template <class T>
    void SetChartService(T& service) {
        chart_.Set(service);
    }
    template <class T>
    void SetJudgementService(T& service) {
        judgement_.Set(service);
    }
    template <class T>
    void SetComboService(T& service) {
        combo_.Set(service);
    }
    template <class T>
    void SetScoreService(T& service) {
        score_.Set(service);
    }
    template <class T>
    void SetMetadataService(T& service) {
        metadata_.Set(service);
    }
    template <class T>
    void SetHitSoundService(T& service) {
        hit_sound_.Set(service);
    }
    template <class T>
    void SetParticleService(T& service) {
        particle_.Set(service);
    }
    template <class T>
    void SetCameraService(T& service) {
        camera_.Set(service);
    }
    template <class T>
    void SetInputFeedbackService(T& service) {
        input_feedback_.Set(service);
    }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // A service reference: the component for liveness, its interface for the calls.
    template <class Interface>
    class Slot {
      public:
        template <class T>
        requires std::derived_from<T, Engine::Component> && std::derived_from<T, Interface>
        void Set(T& service) {
            component_ = Engine::WeakHandle<Engine::Component>(service);
            service_ = &service;
        }
        Interface* Get() const { return component_.IsAlive() ? service_ : nullptr; }

      private:
        Engine::WeakHandle<Engine::Component> component_;
        Interface* service_ = nullptr;
    };

    static inline IGameplayServices* instance_ = nullptr;

    Slot<IAudioService> audio_;
    Slot<IRenderService> render_;
    Slot<IChartService> chart_;
    Slot<IJudgementService> judgement_;
    Slot<IComboService> combo_;
    Slot<IScoreService> score_;
    Slot<IMetadataService> metadata_;
    Slot<IHitSoundService> hit_sound_;
    Slot<IParticleService> particle_;
    Slot<ICameraService> camera_;
    Slot<IInputFeedbackService> input_feedback_;
};

}  // namespace Lumivane::Gameplay
