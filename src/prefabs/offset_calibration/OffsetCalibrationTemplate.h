#pragma once

// The object template "Prefabs_Offset Calibration": a full-screen overlay canvas that dims and
// blocks what lies below (the settings panel), with the hint, the tap area, the four round values,
// the offset to apply and the confirm and cancel rectangles, each named so tests and UI scripts can
// find them. The panel reads taps from the touch library itself, so the rectangles carry no button
// behaviour of the UI. Main thread only.

#include "engine/core/GameObject.h"

namespace Lumivane::Prefabs::Settings {

class OffsetCalibrationTemplate {
  public:
    // Above the settings panel, below the confirm dialog.
    static constexpr int kSortingOrder = 880;

    static Engine::GameObject& Build();
    static void Register();
};

}  // namespace Lumivane::Prefabs::Settings
