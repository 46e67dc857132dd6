#pragma once

// Shared fixture of the engine core suites: a fixed-step application on a platform that notes
// each render and present, started on an empty scene, and a component that writes every
// callback it receives into a journal.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/SceneRegistry.h"

namespace Engine::Testing {

using Journal = std::vector<std::string>;

class JournalPlatform : public IPlatform {
  public:
    explicit JournalPlatform(Journal& journal) : journal_(journal) {}
    void PollEvents() override {
        if (on_poll)
            on_poll();
    }
    void BeginInput() override {}
    void Render() override {}
    void Present() override { journal_.push_back("present"); }

    std::function<void()> on_poll;

  private:
    Journal& journal_;
};

class Recorder : public Component {
  public:
    Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    // Optional actions run inside the matching callback, after it is noted.
    std::function<void(Recorder&)> on_awake, on_start, on_update;
    int value = 0;

  protected:
    void Awake() override {
        Note("Awake");
        if (on_awake)
            on_awake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (on_start)
            on_start(*this);
    }
    void Update() override {
        Note("Update");
        if (on_update)
            on_update(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus true" : "Focus false"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause true" : "Pause false"); }
    void OnApplicationQuit() override { Note("Quit"); }

  private:
    void Note(const char* what) { journal_.push_back(label_ + "." + what); }

    Journal& journal_;
    std::string label_;
};

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneRegistry::Register("Tests/Empty Scene.scene", [](Scene) {});
        app_ = std::make_unique<Application>(platform_, ApplicationOptions{1.0 / 60.0});
        app_->Start("Empty Scene");
    }
    void TearDown() override {
        app_.reset();
        // Shutting down must free every object of the run.
        EXPECT_EQ(ObjectStore::Instance().Count(), 0u);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            app_->RunFrame();
    }

    Journal journal_;
    JournalPlatform platform_{journal_};
    std::unique_ptr<Application> app_;
};

}  // namespace Engine::Testing
