#pragma once

// Recording stand-ins for the render, particle and hit-sound services, for the gameplay suites and
// benchmarks: each call they care about goes into a shared journal, so a test can assert the order
// of a judgement's reports; with no journal they record nothing. The song clock and the quiet
// services come from the headless play tool. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "gameplay/headless/HeadlessServices.h"
#include "gameplay/notes/CatchNote.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/LaneTapNote.h"
#include "gameplay/notes/SlideNote.h"
#include "gameplay/notes/Track.h"
#include "gameplay/notes/TrackTapNote.h"
#include "gameplay/notes/VisualObject.h"
#include "gameplay/services/IGameplayServices.h"

namespace Lumivane::Gameplay::Testing {

using Journal = std::vector<std::string>;

inline const char* GradeName(Judgement::JudgeTypes grade) {
    static constexpr const char* kNames[] = {"Precise", "Erratic", "Astray", "Error", "UnJudged"};
    return kNames[static_cast<int>(grade)];
}

// Attaches a view to every note it displays and notes each release.
class RecordingRenderService : public Headless::NullRenderService {
  public:
    Journal* journal = nullptr;

    void Display(Notes::LaneTapNote& note, double, int) override { Attach(note); }
    void Display(Notes::Track& track, double, int) override { Attach(track); }
    void Display(Notes::TrackTapNote& note, double, int) override { Attach(note); }
    void Display(Notes::HookNote& hook, double, int) override { Attach(hook); }
    void Display(Notes::CatchNote& note, double, int) override { Attach(note); }
    void Display(Notes::SlideNote& slide, double, int) override { Attach(slide); }
    void Release(Notes::VisualObject&) override {
        if (journal != nullptr) {
            journal->push_back("release");
        }
    }

  private:
    void Attach(Notes::VisualObject& object) {
        if (!object.IsVisible()) {
            object.AttachView(*this);
        }
    }
};

// Notes the judgement texts, bursts and flicks with their grades, and the slide hits.
class RecordingParticleService : public Headless::NullParticleService {
  public:
    Journal* journal = nullptr;

    void TapBurst(JudgeTypes grade, Engine::Vector3, Engine::Quaternion, Engine::Vector3) override {
        Note("TapBurst", grade);
    }
    void HookFlick(JudgeTypes grade, Engine::Vector3, Engine::Vector3) override { Note("HookFlick", grade); }
    void JudgeText(JudgeTypes grade, Engine::Vector3) override { Note("JudgeText", grade); }
    void Burst(JudgeTypes grade, Engine::Vector3) override { Note("Burst", grade); }
    void CatchBurst(JudgeTypes grade, Engine::Vector3, Engine::Quaternion, Engine::Vector3) override {
        Note("CatchBurst", grade);
    }
    // Comes before the node is graded, so it carries no grade.
    void SlideHit(const Notes::SlideNode&, Engine::Vector3, Engine::Quaternion, Engine::Vector3) override {
        if (journal != nullptr) {
            journal->push_back("SlideHit");
        }
    }

  private:
    void Note(const char* what, JudgeTypes grade) {
        if (journal != nullptr) {
            journal->push_back(std::string(what) + " " + GradeName(grade));
        }
    }
};

// Notes the one-shot hit sounds with the note time that identifies them.
class RecordingHitSoundService : public Headless::NullHitSoundService {
  public:
    Journal* journal = nullptr;

    void PlayTap(int id) override { Note("PlayTap " + std::to_string(id)); }
    void PlayFlick(int id, bool) override { Note("PlayFlick " + std::to_string(id)); }
    void PlayCatch(int id) override { Note("PlayCatch " + std::to_string(id)); }

  private:
    void Note(const std::string& entry) {
        if (journal != nullptr) {
            journal->push_back(entry);
        }
    }
};

}  // namespace Lumivane::Gameplay::Testing
