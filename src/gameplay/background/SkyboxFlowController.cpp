#include "gameplay/background/SkyboxFlowController.h"

#include <cmath>

#include "engine/base/Time.h"
#include "gameplay/chart/GroupRuntime.h"
#include "gameplay/services/IChartService.h"
#include "gameplay/services/Services.h"

namespace Lumivane::Gameplay::Background {
namespace {

// Property names of the sky shader.
constexpr const char* kScrollOffset = "_ScrollOffset";
constexpr const char* kFlowTime = "_FlowTime";
constexpr const char* kStarStretch = "_StarStretch";
constexpr const char* kBlood = "_Blood";
constexpr const char* kBloodGray = "_BloodGray";

// The group whose speed the sky follows: the first judged one, else the first; null without any.
const Chart::GroupRuntime* FlowGroup(const IChartService& charts) {
    const auto& groups = charts.Groups();
    for (const auto& group : groups) {
        if (group != nullptr && group->Settings().judged) {
            return group.get();
        }
    }
    return groups.empty() ? nullptr : groups.front().get();
}

}  // namespace

SkyboxFlowController::SkyboxFlowController(Engine::Renderer* sky_renderer, SkyFlowSettings settings)
    : sky_renderer_(sky_renderer), flow_(settings) {}

void SkyboxFlowController::Start() {
    TakeOverSky();
}

void SkyboxFlowController::TakeOverSky() {
    Engine::Renderer* renderer = sky_renderer_.Get();
    Engine::Material* current = renderer != nullptr ? renderer->SharedMaterial() : nullptr;
    if (current == nullptr || current == copy_.Get()) {
        return;
    }
    if (Engine::Material* old_copy = copy_.Get()) {
        Engine::Object::Destroy(*old_copy);
    }
    original_ = current;
    Engine::Material& copy = Engine::Material::CreateCopy(*current, current->Name() + " (Flow)");
    copy_ = copy;
    renderer->SetSharedMaterial(&copy);
    WriteTints();
}

void SkyboxFlowController::Update() {
    if (flow_.TickTints(Engine::Time::DeltaTime())) {
        WriteTints();
    }
}

void SkyboxFlowController::WriteTints() {
    if (Engine::Material* copy = copy_.Get()) {
        copy->SetFloat(kBlood, flow_.Blood());
        copy->SetFloat(kBloodGray, flow_.BloodGray());
    }
}

void SkyboxFlowController::UpdateFlow(float chart_time_ms) {
    if (!copy_) {
        TakeOverSky();
    }
    Engine::Material* copy = copy_.Get();
    IGameplayServices* services = Services::Instance();
    IChartService* charts = services != nullptr ? services->Chart() : nullptr;
    if (copy == nullptr || charts == nullptr) {
        return;
    }
    const Chart::GroupRuntime* group = FlowGroup(*charts);
    if (group == nullptr) {
        return;
    }
    flow_.UpdateFlow(chart_time_ms, group->SpeedAt(static_cast<int>(std::nearbyint(chart_time_ms))));
    copy->SetFloat(kScrollOffset, flow_.ScrollOffset());
    copy->SetFloat(kFlowTime, flow_.FlowTime());
    copy->SetFloat(kStarStretch, flow_.Stretch());
}

void SkyboxFlowController::OnDestroy() {
    Engine::Material* copy = copy_.Get();
    Engine::Renderer* renderer = sky_renderer_.Get();
    if (renderer != nullptr && copy != nullptr && renderer->SharedMaterial() == copy) {
        renderer->SetSharedMaterial(original_.Get());
    }
    if (copy != nullptr) {
        Engine::Object::Destroy(*copy);
    }
}

}  // namespace Lumivane::Gameplay::Background
