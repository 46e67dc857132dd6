#pragma once

// The object template "Prefabs_Login Canvas": an overlay canvas whose dimmed backdrop takes every
// pointer, with a panel holding the title, the account and password fields, the message line and
// the cancel and login buttons. Its objects are named for UI scripts (docs/ui-scripts.md).
// Main thread only.

#include <string_view>

#include "engine/core/GameObject.h"

namespace Lumivane::Prefabs {

class LoginWindowTemplate {
  public:
    // Above the scene canvases, below the notice panel and the confirm dialog.
    static constexpr int kSortingOrder = 880;

    static constexpr std::string_view kAccountInputName = "Login Window Account";
    static constexpr std::string_view kPasswordInputName = "Login Window Password";
    static constexpr std::string_view kLoginButtonName = "Login Window Submit";
    static constexpr std::string_view kCancelButtonName = "Login Window Cancel";
    static constexpr std::string_view kMessageName = "Login Window Message";

    static Engine::GameObject& Build();
    static void Register();
};

}  // namespace Lumivane::Prefabs
