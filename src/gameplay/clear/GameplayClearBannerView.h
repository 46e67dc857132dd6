#pragma once
// The clear banner's object tree as the gameplay scene places it: a full-screen graphic that shows
// the banner, the hidden label it is laid out from, and the driver. A registered object template;
// the gameplay scene instantiates it under its canvas and hands the driver to the gameplay manager.
// Main thread only.
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Lumivane::Gameplay::Clear {

class GameplayClearBannerView {
  public:
    static constexpr std::string_view kLocation = "Gameplay/Clear Banner";

    static Engine::GameObject& Build();
    static void Register();
};

}  // namespace Lumivane::Gameplay::Clear
