#include <gtest/gtest.h>

#include <string>

#include "CoreTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/DelayAwaiter.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/YieldAwaiter.h"

namespace Engine::Testing {
namespace {

class TaskIntegrationTest : public CoreTest {};

// A component whose Start begins a flow bound to its destruction token: the flow notes each
// timing it resumes at and, when cancelled, notes the component's own label, which is only safe
// while the component is still alive.
class Flower : public Component {
  public:
    Flower(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  protected:
    void Start() override { RunAsync(GetCancellationTokenOnDestroy()).Forget(); }
    void Update() override { journal_.push_back(label_ + ".Update"); }
    void OnDestroy() override { journal_.push_back(label_ + ".OnDestroy"); }

  private:
    Task<void> RunAsync(CancellationToken token) {
        try {
            for (;;) {
                co_await Yield(PlayerLoopTiming::Update, token);
                journal_.push_back(label_ + " after Update");
                co_await Yield(PlayerLoopTiming::LateUpdate, token);
                journal_.push_back(label_ + " after LateUpdate");
                co_await Yield(PlayerLoopTiming::EndOfFrame, token);
                journal_.push_back(label_ + " at end of frame");
                co_await Delay(10.0, DelayType::DeltaTime, token);
            }
        } catch (const OperationCanceledException&) {
            journal_.push_back(label_ + " flow canceled");
        }
    }

    Journal& journal_;
    std::string label_;
};

// The loop resumes continuations after the components' Update, after LateUpdate and after
// presenting; destroying the component cancels its flow right after OnDestroy, and nothing of
// the flow runs in later frames.
TEST_F(TaskIntegrationTest, FlowsResumeAtTheLoopsTimingsAndEndWithTheirComponent) {
    GameObject& object = GameObject::Create("flower");
    object.AddComponent<Flower>(journal_, "f");
    journal_.clear();
    Frames(1);
    EXPECT_EQ(journal_,
              (Journal{"f.Update", "f after Update", "f after LateUpdate", "present", "f at end of frame"}));

    journal_.clear();
    Object::Destroy(object);
    Frames(3);
    EXPECT_EQ(journal_,
              (Journal{"f.Update", "present", "f.OnDestroy", "f flow canceled", "present", "present"}));
}

// Asks a sibling for its destruction token from its own OnDestroy and notes whether it is
// already cancelled.
class LateAsker : public Component {
  public:
    LateAsker(Journal& journal, Component& sibling) : journal_(journal), sibling_(sibling) {}

  protected:
    void OnDestroy() override {
        const bool canceled = sibling_.GetCancellationTokenOnDestroy().IsCancellationRequested();
        journal_.push_back(canceled ? "sibling token canceled" : "sibling token live");
    }

  private:
    Journal& journal_;
    Component& sibling_;
};

// DestroyImmediate and the application's shutdown end pending flows the same way, and a token
// asked for after its component's destroy callbacks ran is already cancelled.
TEST_F(TaskIntegrationTest, ImmediateDestroyAndShutdownEndPendingFlows) {
    GameObject& object = GameObject::Create("flower");
    Flower& flower = object.AddComponent<Flower>(journal_, "f");
    Frames(1);
    journal_.clear();
    Object::DestroyImmediate(flower);
    EXPECT_EQ(journal_, (Journal{"f.OnDestroy", "f flow canceled"}));

    GameObject& pair = GameObject::Create("pair");
    Recorder& first = pair.AddComponent<Recorder>(journal_, "r");
    pair.AddComponent<LateAsker>(journal_, first);
    Frames(1);
    journal_.clear();
    Object::DestroyImmediate(pair);
    EXPECT_EQ(journal_, (Journal{"r.OnDisable", "r.OnDestroy", "sibling token canceled"}));

    GameObject& other = GameObject::Create("other");
    other.AddComponent<Flower>(journal_, "g");
    Frames(1);
    journal_.clear();
    app_.reset();
    EXPECT_EQ(journal_, (Journal{"g.OnDestroy", "g flow canceled"}));
}

}  // namespace
}  // namespace Engine::Testing
