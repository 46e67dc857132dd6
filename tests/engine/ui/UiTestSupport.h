#pragma once

// Shared fixture of the UI suites: the core suites' application on an empty scene, with helpers
// that build canvases and rectangles the way object builders do.

#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Testing {

class UiTest : public CoreTest {
  protected:
    // Materials, textures and shaders are assets that outlive the application (the canvas's font
    // and image materials are made once and reused), so the object store is not empty here.
    void TearDown() override { app_.reset(); }

    // An overlay canvas with a raycaster (and a scaler when scaled) of the given order.
    static Canvas& MakeCanvas(std::string_view name, int sorting_order = 0, bool scaled = false) {
        GameObject& object = GameObject::Create<RectTransform>(name);
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.SetSortingOrder(sorting_order);
        object.AddComponent<GraphicRaycaster>();
        if (scaled)
            object.AddComponent<CanvasScaler>();
        return canvas;
    }

    // A child rectangle anchored at a single point of its parent.
    static RectTransform& MakeRect(std::string_view name,
                                   Transform& parent,
                                   Vector2 anchored_position,
                                   Vector2 size,
                                   Vector2 anchor = {0.5f, 0.5f},
                                   Vector2 pivot = {0.5f, 0.5f}) {
        GameObject& object = GameObject::Create<RectTransform>(name, &parent);
        auto& rect = static_cast<RectTransform&>(object.GetTransform());
        rect.SetAnchorsAndPivot(anchor, anchor, pivot);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(anchored_position);
        return rect;
    }

    static void UpdateCanvases(Vector2 screen = {1920.0f, 1080.0f}) { Canvas::UpdateCanvases(screen); }
};

// The widget suites' fixture: an event system and one overlay canvas, widgets made on it, and taps
// delivered through the event system after a layout.
class WidgetTestBase : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        events_ = &GameObject::Create("EventSystem").AddComponent<EventSystem>();
        canvas_ = &MakeCanvas("Canvas");
    }

    // A widget on a raycast target graphic, under parent (the canvas when none is given).
    template <typename TWidget>
    TWidget& MakeWidget(std::string_view name, Transform& parent, Vector2 position, Vector2 size) {
        RectTransform& rect = MakeRect(name, parent, position, size);
        rect.GetGameObject().AddComponent<Graphic>();
        return rect.GetGameObject().AddComponent<TWidget>();
    }
    template <typename TWidget>
    TWidget& MakeWidget(std::string_view name, Vector2 position, Vector2 size) {
        return MakeWidget<TWidget>(name, canvas_->GetTransform(), position, size);
    }

    void Tap(Vector2 point) {
        UpdateCanvases();
        events_->QueuePointer({1, point, PointerPhase::Down});
        events_->QueuePointer({1, point, PointerPhase::Up});
        events_->ProcessQueued();
    }

    EventSystem* events_ = nullptr;
    Canvas* canvas_ = nullptr;
};

inline void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace Engine::Testing
