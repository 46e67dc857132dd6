#pragma once

// The object template "Prefabs_Notice Panel": an overlay canvas whose dimmed backdrop is the close
// button ("Notice Backdrop"), with a window holding a vertical scroll view of the notice text.
// Main thread only.

#include <string_view>

#include "engine/core/GameObject.h"

namespace Lumivane::Prefabs {

class NoticePanelTemplate {
  public:
    static constexpr std::string_view kLocation = "Prefabs_Notice Panel";
    // Above the scene canvases, below the confirm dialog.
    static constexpr int kSortingOrder = 890;

    static Engine::GameObject& Build();
    static void Register();
};

}  // namespace Lumivane::Prefabs
