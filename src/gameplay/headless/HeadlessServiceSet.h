#pragma once

// The gameplay services of a headless play on one object of the scene being built: the real chart,
// judgement, combo and score services, a song clock (hand-stepped unless another is given), the
// given stand-ins for render, particles and hit sounds, quiet metadata, camera and input feedback,
// and the registry that publishes them once the build ends. Frame runs one play frame at a chart
// time in the game's order (display pass, judging pass, judgement tick) on the hand-stepped clock.
// The pointers are to components owned by the scene and valid while it is loaded. Main thread only.

#include "engine/core/GameObject.h"
#include "gameplay/chart_service/ChartService.h"
#include "gameplay/combo/ComboService.h"
#include "gameplay/headless/HeadlessServices.h"
#include "gameplay/judgement/JudgementService.h"
#include "gameplay/score/ScoreService.h"
#include "gameplay/services/Services.h"

namespace Lumivane::Gameplay::Headless {

template <class RenderT = NullRenderService,
          class ParticleT = NullParticleService,
          class HitSoundT = NullHitSoundService,
          class AudioT = SteppedAudioService>
struct HeadlessServiceSet {
    Services* registry = nullptr;
    ChartService* chart = nullptr;
    Judgement::JudgementService* judgement = nullptr;
    Combo::ComboService* combo = nullptr;
    Score::ScoreService* score = nullptr;
    AudioT* audio = nullptr;
    RenderT* render = nullptr;
    ParticleT* particles = nullptr;
    HitSoundT* hit_sounds = nullptr;

    // Call inside a scene builder, so every service wakes after all references are set.
    static HeadlessServiceSet Build() {
        Engine::GameObject& object = Engine::GameObject::Create("Gameplay Services");
        HeadlessServiceSet set;
        set.audio = &object.AddComponent<AudioT>();
        set.render = &object.AddComponent<RenderT>();
        set.chart = &object.AddComponent<ChartService>();
        set.judgement = &object.AddComponent<Judgement::JudgementService>();
        set.combo = &object.AddComponent<Combo::ComboService>();
        set.score = &object.AddComponent<Score::ScoreService>();
        auto& metadata = object.AddComponent<NullMetadataService>();
        set.hit_sounds = &object.AddComponent<HitSoundT>();
        set.particles = &object.AddComponent<ParticleT>();
        auto& camera = object.AddComponent<NullCameraService>();
        auto& input_feedback = object.AddComponent<NullInputFeedbackService>();
        set.registry = &object.AddComponent<Services>();
        set.registry->SetAudioService(*set.audio);
        set.registry->SetRenderService(*set.render);
        set.registry->SetChartService(*set.chart);
        set.registry->SetJudgementService(*set.judgement);
        set.registry->SetComboService(*set.combo);
        set.registry->SetScoreService(*set.score);
        set.registry->SetMetadataService(metadata);
        set.registry->SetHitSoundService(*set.hit_sounds);
        set.registry->SetParticleService(*set.particles);
        set.registry->SetCameraService(camera);
        set.registry->SetInputFeedbackService(input_feedback);
        return set;
    }

    void Frame(int time_ms) {
        audio->chart_time_ms = time_ms;
        chart->DisplayAt(time_ms);
        chart->JudgeAt(time_ms);
        judgement->Tick(time_ms);
    }
};

}  // namespace Lumivane::Gameplay::Headless
