/*
 * Connects the rows of the settings window to the settings store and animates the window. Awake
 * prepares layout, backdrop and tabs; Start waits for the global initialisation, copies the stored
 * values into the rows and only then binds the handlers that write changes back through Store.
 * Open and Close fade the whole panel through FadePanel, while SwitchTab fades just the content
 * and swaps the visible rows while it is transparent. Each fade has its own canvas group and tween
 * handle, and a new fade kills the one before it. OnDestroy ends both, because their callbacks use
 * this object.
 */
#include "prefabs/settings/SettingsPanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/base/FlagScope.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "global/initializer/GlobalInitializer.h"
#include "global/settings/GlobalSettingsStore.h"
#include "prefabs/UiSelectSound.h"
#include "prefabs/offset_calibration/OffsetCalibrationPanel.h"
#include "scenes/game_flow/tutorial/TutorialLauncher.h"
#include "utilities/i18n/I18NManager.h"
#include "utilities/loading/LoadingCanvas.h"

namespace Lumivane::Prefabs::Settings {
namespace {

using GlobalManager::GlobalSettingsStore;
using Utilities::GamePrefs::SettingsPrefs;
using Utilities::GamePrefs::SettingsPrefsName;
using Utilities::I18N::I18NManager;

constexpr float kWindowWidth = 1200.0f;
constexpr float kWindowHeight = 675.0f;
constexpr Engine::Color kSelectedTabColor{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Engine::Color kTabColor{0.7058824f, 0.7058824f, 0.7058824f, 1.0f};

Engine::Transform* FindChild(const Engine::Transform& parent, std::string_view name) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        if (Engine::Transform& child = parent.GetChild(i); child.GetGameObject().Name() == name)
            return &child;
    return nullptr;
}

// The seeded text of the key, which every row of the panel can read.
std::string_view DefaultText(SettingsPrefs key) {
    for (const Utilities::GamePrefs::SettingsDefault& entry : Utilities::GamePrefs::SettingsDefaults())
        if (entry.key == key)
            return entry.text;
    return {};
}

// A store write that never escapes a row's handler: a failure is logged, and the other rows and
// listeners go on.
void Store(SettingsPrefs key, std::string_view text) {
    try {
        if (!GlobalSettingsStore::Instance().Set(key, text))
            Engine::Log::Warning("Setting " + std::string(SettingsPrefsName(key)) + " was not stored.");
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
}

void SetActive(const Engine::WeakHandle<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.Get())
        target->SetActive(active);
}

// For a handle to a GameObject both overloads fit, and the language prefers the one that is not a
// template. This one serves component handles, whose object has to be fetched first.
template <typename Row>
void SetActive(const Engine::WeakHandle<Row>& row, bool active) {
    if (Row* target = row.Get())
        target->GetGameObject().SetActive(active);
}

}  // namespace

void SettingsPanel::Awake() {
    // The panel starts transparent and without input until Open fades it in. The content group
    // starts fully visible, because only a switch of tabs changes it.
    if (Engine::CanvasGroup* panel = fields_.panelCanvasGroup.Get()) {
        panel->SetAlpha(0.0f);
        panel->SetInteractable(false);
        panel->SetBlocksRaycasts(false);
    }
    if (Engine::CanvasGroup* content = fields_.contentCanvasGroup.Get()) {
        content->SetAlpha(1.0f);
        content->SetInteractable(true);
        content->SetBlocksRaycasts(true);
    }
    window_ = dynamic_cast<Engine::RectTransform*>(FindChild(GetTransform(), "Settings Window"));
    Relayout();

    // Taps on the window stop at its background; taps around it reach the backdrop and close.
    if (Engine::RectTransform* window = window_.Get())
        if (Engine::Transform* background = FindChild(*window, "Background"))
            if (auto* graphic = background->GetGameObject().GetComponent<Engine::Graphic>())
                graphic->SetRaycastTarget(true);
    if (Engine::Transform* blur = FindChild(GetTransform(), "Blur")) {
        Engine::GameObject& object = blur->GetGameObject();
        auto* graphic = object.GetComponent<Engine::Graphic>();
        if (graphic != nullptr)
            graphic->SetRaycastTarget(true);
        auto* button = object.GetComponent<Engine::Button>();
        if (button == nullptr)
            button = &object.AddComponent<Engine::Button>();
        // No visual transition: every state keeps the plain tint.
        const Engine::Color plain = Engine::Color::White();
        button->SetColors({plain, plain, plain, plain});
        button->SetTargetGraphic(graphic);
        backdrop_ = button;
        widget_subscriptions_.Add(button, &Engine::Button::OnClick, [this] { Close(); });
    }

    if (Engine::ToggleGroup* group = fields_.tabToggleGroup.Get())
        group->SetAllowSwitchOff(false);
    const auto tabs = TabToggles();
    for (const auto& [toggle, tab] : tabs) {
        // In a group, turning one tab on turns another off, and both toggles can report. Only the
        // one that went on may switch, or a click would start two switches.
        widget_subscriptions_.Add(toggle.Get(), &Engine::Toggle::OnValueChanged, [this, tab](bool on) {
            if (on)
                SwitchTab(tab);
        });
    }
    widget_subscriptions_.Add(fields_.exitButton.Get(), &Engine::Button::OnClick, [this] { Close(); });

    // The first toggle that is on, in the order of TabToggles, decides the tab shown first. If
    // none is on, Basic is chosen and its toggle is set without notification, so that SwitchTab
    // does not run with its sound and fade.
    std::optional<SettingsTab> initial;
    for (const auto& [toggle, tab] : tabs) {
        if (toggle && toggle->IsOn()) {
            initial = tab;
            break;
        }
    }
    if (!initial) {
        initial = SettingsTab::Basic;
        if (Engine::Toggle* basic = fields_.basicTabToggle.Get())
            basic->SetIsOnWithoutNotify(true);
    }
    ShowTab(*initial);
}

// Centres the window at its fixed size and shrinks it to fit a smaller parent. A parent of 800 by
// 600 gives min(800 / 1200, 600 / 675), about 0.67; one of 1920 by 1080 gives 1.6, which is cut to
// 1, so the window is never enlarged. Open calls this again, as the parent's size may have changed
// since Awake.
void SettingsPanel::Relayout() {
    Engine::RectTransform* window = window_.Get();
    if (window == nullptr)
        return;
    window->SetAnchorsAndPivot({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f});
    window->SetAnchoredPosition({0.0f, 0.0f});
    window->SetSizeDelta({kWindowWidth, kWindowHeight});
    float scale = 1.0f;
    if (const auto* parent = dynamic_cast<const Engine::RectTransform*>(window->Parent())) {
        const Engine::Rect rect = parent->GetRect();
        // A parent without a size would give a scale of 0 and make the window vanish, so the scale
        // stays 1 then.
        if (rect.width > 0.0f && rect.height > 0.0f)
            scale = std::min(1.0f, std::min(rect.width / kWindowWidth, rect.height / kWindowHeight));
    }
    window->SetLocalScale({scale, scale, 1.0f});
}

void SettingsPanel::Start() {
    LoadAndBindAsync(GetCancellationTokenOnDestroy()).Forget();
}

// The rows are filled before the handlers are bound, so that loading the values cannot trigger the
// handlers that write to the store. An exception from the wait skips both steps.
Engine::Task<void> SettingsPanel::LoadAndBindAsync(Engine::CancellationToken token) {
    co_await GlobalManager::GlobalInitializer::WaitUntilInitialized(token);
    LoadValues();
    BindHandlers();
    bound_ = true;
}

// Shows the stored number, or the seeded default when the text is unreadable or not finite. The
// store is not corrected here; it keeps its text until something writes the key again.
void SettingsPanel::LoadSlider(const Engine::WeakHandle<SettingsSlider>& row, SettingsPrefs key) {
    SettingsSlider* slider = row.Get();
    if (slider == nullptr)
        return;
    float value = 0.0f;
    const std::string stored = GlobalSettingsStore::Instance().GetString(key);
    if (!Engine::NumberFormat::TryParseSingle(stored, value) || !std::isfinite(value)) {
        const std::string_view fallback = DefaultText(key);
        Engine::Log::Warning("Setting " + std::string(SettingsPrefsName(key)) +
                                 " is not a readable number; the panel shows its default " +
                                 std::string(fallback) + ".",
                             this);
        value = 0.0f;
        Engine::NumberFormat::TryParseSingle(fallback, value);
    }
    slider->SetValue(value);
}

// Each row is read under the key its change handler writes, so a change of key has to be made on
// both sides. The names differ in one place: keyVolume holds EffectVolume, while seVolume holds
// SEVolume.
void SettingsPanel::LoadValues() {
    GlobalSettingsStore& store = GlobalSettingsStore::Instance();
    LoadSlider(fields_.noteSpeed, SettingsPrefs::NoteSpeed);
    LoadSlider(fields_.offset, SettingsPrefs::Offset);
    LoadSlider(fields_.musicVolume, SettingsPrefs::MusicVolume);
    LoadSlider(fields_.bgmVolume, SettingsPrefs::BGMVolume);
    LoadSlider(fields_.keyVolume, SettingsPrefs::EffectVolume);
    LoadSlider(fields_.seVolume, SettingsPrefs::SEVolume);
    if (SettingsToggle* toggle = fields_.noteFxToggle.Get())
        toggle->SetIsOn(store.GetInt(SettingsPrefs::NoteFx, 1) != 0);

    if (SettingsDropdown* language = fields_.language.Get()) {
        std::string stored = store.GetString(SettingsPrefs::Language);
        // Makes the match independent of ASCII case: "Japanese" becomes "japanese". The parameter
        // is an unsigned char because std::tolower is undefined for most negative values, which
        // bytes of non-ASCII text can have as a plain char.
        std::transform(stored.begin(), stored.end(), stored.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Names in their own script are mapped to the values the options are searched for. For a
        // value it does not find, SelectByValue shows the first option, and the store stays as it
        // is.
        if (stored == "中文")
            stored = "mandarin";
        else if (stored == "日本語")
            stored = "japanese";
        language->SelectByValue(stored);
    }
    if (SettingsDropdown* framerate = fields_.framerate.Get())
        framerate->SelectByValue(store.GetString(SettingsPrefs::FrameRate));
    if (SettingsDropdown* quality = fields_.graphicQuality.Get())
        quality->SelectByValue(store.GetString(SettingsPrefs::GraphicQuality));
    if (SettingsToggle* toggle = fields_.syncLineToggle.Get())
        toggle->SetIsOn(store.GetInt(SettingsPrefs::SyncLine, 1) != 0);
    if (SettingsInputField* name = fields_.userName.Get())
        name->SetText(store.GetString(SettingsPrefs::UserName));
    if (SettingsToggle* toggle = fields_.debugToggle.Get())
        toggle->SetIsOn(store.GetInt(SettingsPrefs::DebugOverlay, 0) != 0);
}

void SettingsPanel::BindSlider(const Engine::WeakHandle<SettingsSlider>& row,
                               SettingsPrefs key,
                               bool integer) {
    widget_subscriptions_.Add(
        row.Get(), &SettingsSlider::AddChanged, &SettingsSlider::RemoveChanged, [key, integer](float value) {
            // Gameplay and calibration read the offset as an integer.
            Store(key, integer ? Engine::NumberFormat::ToString(static_cast<int>(std::lround(value)))
                               : Engine::NumberFormat::ToString(value));
        });
}

void SettingsPanel::BindToggle(const Engine::WeakHandle<SettingsToggle>& row, SettingsPrefs key) {
    widget_subscriptions_.Add(row.Get(), &SettingsToggle::AddChanged, &SettingsToggle::RemoveChanged,
                              [key](bool on) { Store(key, on ? "1" : "0"); });
}

// Stores the option's value and not its index, so a stored choice survives a reordering of the
// options. The weak handle is looked up again at each change.
void SettingsPanel::BindStoredChoice(const Engine::WeakHandle<SettingsDropdown>& row, SettingsPrefs key) {
    widget_subscriptions_.Add(row.Get(), &SettingsDropdown::AddChanged, &SettingsDropdown::RemoveChanged,
                              [row, key](int) {
                                  if (SettingsDropdown* target = row.Get())
                                      Store(key, target->SelectedValue());
                              });
}

void SettingsPanel::BindHandlers() {
    BindSlider(fields_.noteSpeed, SettingsPrefs::NoteSpeed, false);
    BindSlider(fields_.offset, SettingsPrefs::Offset, true);
    BindSlider(fields_.musicVolume, SettingsPrefs::MusicVolume, false);
    BindSlider(fields_.bgmVolume, SettingsPrefs::BGMVolume, false);
    BindSlider(fields_.keyVolume, SettingsPrefs::EffectVolume, false);
    BindSlider(fields_.seVolume, SettingsPrefs::SEVolume, false);
    BindToggle(fields_.noteFxToggle, SettingsPrefs::NoteFx);
    BindToggle(fields_.syncLineToggle, SettingsPrefs::SyncLine);
    BindToggle(fields_.debugToggle, SettingsPrefs::DebugOverlay);
    BindStoredChoice(fields_.framerate, SettingsPrefs::FrameRate);
    BindStoredChoice(fields_.graphicQuality, SettingsPrefs::GraphicQuality);
    widget_subscriptions_.Add(fields_.language.Get(), &SettingsDropdown::AddChanged,
                              &SettingsDropdown::RemoveChanged, [this](int) { OnLanguageChosen(); });
    widget_subscriptions_.Add(fields_.userName.Get(), &SettingsInputField::AddVerified,
                              &SettingsInputField::RemoveVerified,
                              [](const std::string& text) { Store(SettingsPrefs::UserName, text); });
    widget_subscriptions_.Add(fields_.calibrationButton.Get(), &SettingsButton::AddClicked,
                              &SettingsButton::RemoveClicked, [this] { OnCalibrationClicked(); });
    widget_subscriptions_.Add(fields_.tutorialButton.Get(), &SettingsButton::AddClicked,
                              &SettingsButton::RemoveClicked, [this] { OnTutorialClicked(); });
}

void SettingsPanel::OnLanguageChosen() {
    SettingsDropdown* language = fields_.language.Get();
    if (language == nullptr)
        return;
    const std::string value = language->SelectedValue();
    I18NManager& i18n = I18NManager::Instance();
    try {
        i18n.SetLanguage(value);
    } catch (const Engine::ArgumentOutOfRangeException& error) {
        // A language the text table lacks is never stored; the row goes back to the current one.
        Engine::Log::Warning("Language " + value + " was not applied: " + error.what(), this);
        // Selects without notification, so putting the row back does not call this method again.
        language->SelectByValue(i18n.Language());
        return;
    }
    Store(SettingsPrefs::Language, value);
}

// The panel closes only when StartTutorial reports success. During a transition the condition
// stops before StartTutorial is called, and the panel stays open.
void SettingsPanel::OnTutorialClicked() {
    if (!Utilities::Loading::LoadingCanvas::IsTransitioning() &&
        Scenes::GameFlow::TutorialLauncher::StartTutorial(
            Scenes::GameFlow::TutorialLauncher::GetReturnScene()))
        Close();
}

void SettingsPanel::OnCalibrationClicked() {
    UiSelectSound::Play();
    OpenCalibrationAsync(GetCancellationTokenOnDestroy()).Forget();
}

// Loads the calibration template, keeps the reference in a member for later calls, and gives the
// new panel the stored offset and a callback for its result. A press during a running load returns
// at once because opening_calibration_ is still set; the FlagScope ends that state on every way
// out, exceptions included.
Engine::Task<void> SettingsPanel::OpenCalibrationAsync(Engine::CancellationToken token) {
    if (opening_calibration_)
        co_return;
    const Engine::FlagScope opening(opening_calibration_);
    const std::string location(OffsetCalibrationPanel::kTemplateLocation);
    if (!calibration_template_)
        calibration_template_ =
            std::make_unique<Utilities::Assets::AssetReference<Engine::ObjectTemplate>>(location);
    bool loaded = false;
    try {
        loaded = co_await calibration_template_
                     ->LoadAsync(GlobalManager::GlobalAssetPackages::Instance().MainPackage())
                     .AttachCancellation(token);
    } catch (const Engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        Engine::Log::Exception(error, this);
    }
    if (!loaded || calibration_template_->Asset() == nullptr) {
        Engine::Log::Error("Offset calibration panel could not be loaded: " + location, this);
        co_return;
    }
    Engine::GameObject& root = Engine::Object::Instantiate(*calibration_template_->Asset());
    OffsetCalibrationPanel* calibration = root.GetComponentInChildren<OffsetCalibrationPanel>(true);
    if (calibration == nullptr) {
        Engine::Log::Error("Offset calibration template has no OffsetCalibrationPanel: " + location, this);
        Engine::Object::Destroy(root);
        co_return;
    }
    // The calibration may finish after this panel is destroyed, so the callback holds a weak
    // handle and does nothing in that case.
    const Engine::WeakHandle<SettingsPanel> self(this);
    calibration->Initialize(GlobalSettingsStore::Instance().GetInt(SettingsPrefs::Offset, 0),
                            [self](int offset_ms) {
                                if (SettingsPanel* panel = self.Get())
                                    panel->ApplyCalibratedOffset(offset_ms);
                            });
}

// Writes the store directly instead of counting on the slider's handler, so the offset is kept
// even when the row is missing. An offset of 35 is stored as "35", the same whole-number form the
// slider's handler writes.
void SettingsPanel::ApplyCalibratedOffset(int offset_ms) {
    if (SettingsSlider* offset = fields_.offset.Get())
        offset->SetValue(static_cast<float>(offset_ms));
    Store(SettingsPrefs::Offset, Engine::NumberFormat::ToString(offset_ms));
}

// open_ tells where the panel is heading, not what is visible: Close clears it as soon as the
// fade-out starts. A call during that fade therefore gets through, replaces the fade and brings
// the panel back. The active state is checked too, since a panel deactivated from outside still
// has open_ set.
void SettingsPanel::Open() {
    if (open_ && GetGameObject().ActiveInHierarchy())
        return;
    open_ = true;
    GetGameObject().SetActive(true);
    Relayout();
    const Engine::WeakHandle<Engine::CanvasGroup> panel = fields_.panelCanvasGroup;
    FadePanel(1.0f, [panel] {
        if (Engine::CanvasGroup* group = panel.Get()) {
            group->SetInteractable(true);
            group->SetBlocksRaycasts(true);
        }
    });
}

// A second tap during the fade-out returns early, so it neither repeats the sound nor restarts the
// fade. The object is deactivated only at the end, to stay visible until then.
void SettingsPanel::Close() {
    if (!open_ || !GetGameObject().ActiveInHierarchy())
        return;
    UiSelectSound::Play();
    open_ = false;
    const Engine::WeakHandle<Engine::GameObject> self = &GetGameObject();
    FadePanel(0.0f, [self] {
        if (Engine::GameObject* object = self.Get())
            object->SetActive(false);
    });
}

// Fades from the alpha the group currently has, so a reversed fade goes on without a jump. Input
// is off from the start; only the end action of Open turns it on, so it stays off after a close.
void SettingsPanel::FadePanel(float alpha, std::function<void()> then) {
    // The fade this one replaces must not run its end: a reopen would be closed by it.
    panel_fade_.Kill(false);
    Engine::CanvasGroup* group = fields_.panelCanvasGroup.Get();
    if (group == nullptr)
        return;
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    const Engine::WeakHandle<Engine::CanvasGroup> weak = group;
    panel_fade_ = Engine::TweenRunner::Default().To([weak] { return weak ? weak->Alpha() : 0.0f; },
                                                    [weak](float value) {
                                                        if (Engine::CanvasGroup* target = weak.Get())
                                                            target->SetAlpha(value);
                                                    },
                                                    alpha, fields_.panelTransitionDuration);
    panel_fade_.SetEase(Engine::Ease::InOutSine).SetUnscaled(true).OnComplete([this, then = std::move(then)] {
        panel_fade_ = {};
        then();
    });
}

// The label colours change at once, the rows only when the content has faded out.
void SettingsPanel::SwitchTab(SettingsTab tab) {
    UiSelectSound::Play();
    tab_ = tab;
    ColourTabLabels(tab);
    CrossFadeContent([this, tab] { ShowTab(tab); });
}

// Runs middle between the two halves, while the content is transparent; a duration of 0.2 gives
// 0.1 out and 0.1 in. Killing the earlier sequence drops its middle if that has not run yet, so
// two quick clicks show just the rows of the second tab. Without a content group middle runs
// directly and nothing fades.
void SettingsPanel::CrossFadeContent(std::function<void()> middle) {
    content_fade_.Kill(false);
    Engine::CanvasGroup* group = fields_.contentCanvasGroup.Get();
    if (group == nullptr) {
        middle();
        return;
    }
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    const Engine::WeakHandle<Engine::CanvasGroup> weak = group;
    auto getter = [weak] { return weak ? weak->Alpha() : 0.0f; };
    auto setter = [weak](float value) {
        if (Engine::CanvasGroup* target = weak.Get())
            target->SetAlpha(value);
    };
    const float half = fields_.tabTransitionDuration * 0.5f;
    Engine::TweenRunner& runner = Engine::TweenRunner::Default();
    content_fade_ = runner.Sequence();
    content_fade_.SetUnscaled(true);
    content_fade_.Append(runner.To(getter, setter, 0.0f, half).SetEase(Engine::Ease::InOutSine));
    content_fade_.AppendCallback(std::move(middle));
    content_fade_.Append(runner.To(getter, setter, 1.0f, half).SetEase(Engine::Ease::InOutSine));
    // Input returns only here, so after a sequence is killed midway it stays off until the next
    // one completes.
    content_fade_.OnComplete([this, weak] {
        content_fade_ = {};
        if (Engine::CanvasGroup* target = weak.Get()) {
            target->SetInteractable(true);
            target->SetBlocksRaycasts(true);
        }
    });
}

// Activates the rows of one tab and deactivates those of the others. A row that is not listed here
// would keep its state on every tab, so a new row needs its own line.
void SettingsPanel::ShowTab(SettingsTab tab) {
    tab_ = tab;
    const bool basic = tab == SettingsTab::Basic;
    const bool audio = tab == SettingsTab::Audio;
    const bool graphic = tab == SettingsTab::Graphic;
    const bool other = tab == SettingsTab::Other;
    SetActive(fields_.basicTabSpacer, basic);
    SetActive(fields_.noteSpeed, basic);
    SetActive(fields_.offset, basic);
    SetActive(fields_.calibrationButton, basic);
    SetActive(fields_.language, basic);
    SetActive(fields_.audioTabSpacer, audio);
    SetActive(fields_.musicVolume, audio);
    SetActive(fields_.bgmVolume, audio);
    SetActive(fields_.keyVolume, audio);
    SetActive(fields_.seVolume, audio);
    SetActive(fields_.noteFxToggle, audio);
    SetActive(fields_.graphicTabSpacer, graphic);
    SetActive(fields_.framerate, graphic);
    SetActive(fields_.graphicQuality, graphic);
    SetActive(fields_.syncLineToggle, graphic);
    SetActive(fields_.otherTabSpacer, other);
    SetActive(fields_.userName, other);
    SetActive(fields_.tutorialButton, other);
    SetActive(fields_.debugToggle, other);
    ColourTabLabels(tab);
}

std::array<std::pair<Engine::WeakHandle<Engine::Toggle>, SettingsTab>, 4> SettingsPanel::TabToggles() const {
    return {{
        {fields_.basicTabToggle, SettingsTab::Basic},
        {fields_.audioTabToggle, SettingsTab::Audio},
        {fields_.graphicTabToggle, SettingsTab::Graphic},
        {fields_.otherTabToggle, SettingsTab::Other},
    }};
}

void SettingsPanel::ColourTabLabels(SettingsTab tab) {
    for (const auto& [toggle, of] : TabToggles())
        if (toggle)
            if (auto* label = toggle->GetGameObject().GetComponentInChildren<Engine::Label>(true))
                label->SetColor(of == tab ? kSelectedTabColor : kTabColor);
}

// Both fades are killed without their end actions, which would write to members of this object.
// Handlers bound to the rows and buttons capture it too and are removed with the subscriptions.
void SettingsPanel::OnDestroy() {
    calibration_template_.reset();
    panel_fade_.Kill(false);
    content_fade_.Kill(false);
    widget_subscriptions_.Clear();
}

}  // namespace Lumivane::Prefabs::Settings
