/*
 * Builds the calibration panel's object tree in code and makes it available through the template
 * registry. Build creates the canvas first, then the backdrop and the window, and hangs the labels
 * and rectangles under the window. Along the way it collects a handle to each part the panel works
 * with in one Fields value, which goes to the panel component at the end. The hint, round and
 * offset labels get no text here, since the panel writes them at run time.
 */
#include "prefabs/offset_calibration/OffsetCalibrationTemplate.h"

#include <string>
#include <string_view>

#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "prefabs/offset_calibration/OffsetCalibrationPanel.h"
#include "utilities/i18n/I18NManager.h"

namespace Lumivane::Prefabs::Settings {
namespace {

constexpr Engine::Color kDim{0.0f, 0.0f, 0.0f, 0.7f};
constexpr Engine::Color kWindow{0.06f, 0.08f, 0.14f, 0.97f};
constexpr Engine::Color kTapFace{1.0f, 1.0f, 1.0f, 0.10f};
constexpr Engine::Color kButtonFace{1.0f, 1.0f, 1.0f, 0.14f};

// A caption in the current language, or its key before the localisation is up.
std::string Caption(std::string_view key) {
    // Preset to the key so that a caption is still returned while the manager is not ready. Build
    // asks once per button, so nothing here updates the caption after a later language change.
    std::string text(key);
    const auto& i18n = Utilities::I18N::I18NManager::Instance();
    if (i18n.IsReady())
        i18n.TryGetText(key, text);
    return text;
}

Engine::RectTransform& Face(std::string_view name,
                            Engine::Transform& parent,
                            Engine::Vector2 position,
                            Engine::Vector2 size,
                            Engine::Color color) {
    Engine::RectTransform& rect = Engine::RectTransform::CreateChild(name, parent, position, size);
    rect.GetGameObject().AddComponent<Engine::Graphic>().SetColor(color);
    return rect;
}

}  // namespace

Engine::GameObject& OffsetCalibrationTemplate::Build() {
    auto& canvas = Engine::Canvas::CreateOverlay("Offset Calibration", kSortingOrder);
    Engine::GameObject& root_object = canvas.GetGameObject();
    auto& root = static_cast<Engine::RectTransform&>(root_object.GetTransform());

    OffsetCalibrationPanel::Fields fields;
    fields.canvasGroup = &root_object.AddComponent<Engine::CanvasGroup>();
    // The backdrop catches every pointer of the UI, so the settings below cannot be pressed.
    Engine::RectTransform& backdrop = Face("Calibration Backdrop", root, {0, 0}, {0, 0}, kDim);
    // Replaces the zero size passed above, so the dimmed area follows its parent instead of a
    // fixed size.
    backdrop.StretchToParent();

    Engine::RectTransform& window = Face("Calibration Window", root, {0, 0}, {1500, 900}, kWindow);
    Engine::Label& hint = Engine::Label::CreateChild("Calibration Hint", window, {0, 370}, {1400, 110}, 40);
    hint.SetWrapping(true);
    fields.hintText = &hint;

    Engine::RectTransform& tap_area = Face("Calibration Tap Area", window, {0, 90}, {1400, 380}, kTapFace);
    fields.tapArea = &tap_area;
    // The count must match the size of Fields::roundValues. Centres lie 300 apart, at x = -450,
    // -150, 150 and 450, which leaves gaps of 40 between labels 260 wide; names count from 1, so
    // slot 0 is "Calibration Round 1".
    for (int slot = 0; slot < 4; ++slot) {
        fields.roundValues[static_cast<std::size_t>(slot)] =
            &Engine::Label::CreateChild("Calibration Round " + std::to_string(slot + 1), window,
                                        {-450.0f + 300.0f * slot, -170}, {260, 90}, 48);
    }
    fields.offsetValue = &Engine::Label::CreateChild("Calibration Offset", window, {0, -290}, {400, 100}, 64);

    Engine::RectTransform& cancel = Face("Calibration Cancel", window, {-520, -340}, {300, 100}, kButtonFace);
    Engine::Label::CreateChild("Calibration Cancel Label", cancel, {0, 0}, {300, 100}, 42)
        .SetText(Caption("modal.cancel"));
    fields.cancelButton = &cancel;
    Engine::RectTransform& confirm =
        Face("Calibration Confirm", window, {520, -340}, {300, 100}, kButtonFace);
    Engine::Label::CreateChild("Calibration Confirm Label", confirm, {0, 0}, {300, 100}, 42)
        .SetText(Caption("modal.confirm"));
    fields.confirmButton = &confirm;

    // Comes last because the constructor takes the handles by move: a part assigned to fields
    // after this would not reach the panel.
    root_object.AddComponent<OffsetCalibrationPanel>(std::move(fields));
    return root_object;
}

void OffsetCalibrationTemplate::Register() {
    // Passes Build's address without calling it, so registering creates no objects.
    Engine::TemplateRegistry::Register(std::string(OffsetCalibrationPanel::kTemplateLocation),
                                       &OffsetCalibrationTemplate::Build);
}

}  // namespace Lumivane::Prefabs::Settings
