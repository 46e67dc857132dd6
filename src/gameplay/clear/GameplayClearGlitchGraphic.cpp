/*
 * Renders the banner off screen in two stages. Prepare runs once per style: it measures the
 * label's glyphs, sizes the textures, bakes coverage and sets the inputs that stay fixed. RenderAt
 * then runs for each timeline time: it redraws the source if needed, derives the effects texture
 * from it, blurs whichever of the two is shown into the glow levels, and leaves the result bound
 * on the display material. The stages share the layout, the source height and the per-level glow
 * sizes, so Prepare must have run with a style before RenderAt draws it.
 */
#include "gameplay/clear/GameplayClearGlitchGraphic.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/ui/FontMaterials.h"
#include "engine/ui/Label.h"
#include "gameplay/clear/ClearTimeline.h"

namespace Lumivane::Gameplay::Clear {
namespace {

using Engine::RenderTarget;
using Engine::RenderTargetFormat;
using Engine::Shader;
using Engine::Vector4;

// The passes work in this fixed canvas space, whatever the size of the rectangle the quad fills.
constexpr float kCanvasWidth = 1920.0f;
constexpr float kCanvasHeight = 1080.0f;
// Reach values that let every pixel through, for the uncached (debug) path.
constexpr float kUnboundedReach = 1e6f;

// The order has to match the slots of ClearSourceInputs, because RenderAt pairs the two arrays by
// index.
const std::array<int, ClearSourceInputs::kSlotCount> kSlotIds = {
    Shader::PropertyToID("_Words"),        Shader::PropertyToID("_PreviousWords"),
    Shader::PropertyToID("_Shape"),        Shader::PropertyToID("_Cover"),
    Shader::PropertyToID("_Cursor"),       Shader::PropertyToID("_Reveal"),
    Shader::PropertyToID("_Displacement"), Shader::PropertyToID("_ContentX")};
const int kCoreId = Shader::PropertyToID("_Core");
const int kRaysId = Shader::PropertyToID("_Rays");
const int kRayStyleId = Shader::PropertyToID("_RayStyle");
const int kCrossRadiusId = Shader::PropertyToID("_CrossRadius");
const int kGlowExposureId = Shader::PropertyToID("_GlowExposure");
const int kGlowReachAId = Shader::PropertyToID("_GlowReachA");
const int kGlowReachBId = Shader::PropertyToID("_GlowReachB");
const int kGlowReachId = Shader::PropertyToID("_GlowReach");
const int kGlowSigmaId = Shader::PropertyToID("_GlowSigma");
const int kMainTexId = Shader::PropertyToID("_MainTex");
const std::array<int, GameplayClearGlitchGraphic::kGlowLevels> kGlowIds = {
    Shader::PropertyToID("_Glow0"), Shader::PropertyToID("_Glow1"), Shader::PropertyToID("_Glow2"),
    Shader::PropertyToID("_Glow3"), Shader::PropertyToID("_Glow4"), Shader::PropertyToID("_Glow5")};

// Visible glyphs before the first space: every code point that is neither a space nor a UTF-8
// continuation byte draws one quad.
int GlyphsBeforeSpace(std::string_view text, bool& has_space) {
    // Without a space, find returns npos and substr takes the whole text, so all its glyphs are
    // counted. "FULL COMBO" gives 4 with has_space true.
    const std::size_t space = text.find(' ');
    has_space = space != std::string_view::npos;
    int glyphs = 0;
    for (char c : text.substr(0, space))
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++glyphs;
    return glyphs;
}

// Keeps a render texture while its size is unchanged, otherwise makes it anew.
RenderTarget& EnsureTarget(Engine::WeakHandle<RenderTarget>& slot,
                           const std::string& name,
                           int width,
                           int height,
                           RenderTargetFormat format,
                           bool mips) {
    RenderTarget* target = slot.Get();
    // Only the size is compared, so a slot must be asked for with the same format and mip setting
    // each time. A replaced target is a new object, which means that materials have to be bound to
    // it again; Prepare does this after the targets are made.
    if (target != nullptr && (target->Width() != width || target->Height() != height)) {
        Engine::Object::DestroyImmediate(*target);
        target = nullptr;
    }
    if (target == nullptr) {
        target = &RenderTarget::Create(name, width, height);
        target->SetFormat(format);
        target->SetUseMipMaps(mips);
        target->SetWrap(Engine::TextureWrapMode::Clamp);
        slot = target;
    }
    return *target;
}

// Accepts handles that were never filled or whose object is already gone, and leaves the handle
// empty in each case.
template <typename T>
void DestroyIfAlive(Engine::WeakHandle<T>& handle) {
    if (T* object = handle.Get())
        Engine::Object::DestroyImmediate(*object);
    handle = nullptr;
}

}  // namespace

int GameplayClearGlitchGraphic::SourceHeightFor(const GameplayClearStyle& style) {
    // Rounding up before doubling keeps the height even, so the banner's centre line falls between
    // two pixel rows. A raysLength of 100 gives 3.5 + 92 = 95.5, rounded up to 96, hence 192
    // pixels.
    return 2 * static_cast<int>(std::ceil(0.035f * style.raysLength + 92.0f));
}

Engine::Material* GameplayClearGlitchGraphic::GetMaterialForRendering() {
    // The copy exists once MakeMaterials has succeeded; until then the base class chooses the
    // material.
    if (Engine::Material* display = display_.Get())
        return display;
    return Graphic::GetMaterialForRendering();
}

Engine::Texture* GameplayClearGlitchGraphic::ShownTexture() const {
    return effects_shown_ ? static_cast<Engine::Texture*>(effects_.Get()) : source_.Get();
}

bool GameplayClearGlitchGraphic::MakeMaterials() {
    Engine::Material* display_source = display_source_.Get();
    Engine::Material* precomposition_source = precomposition_source_.Get();
    if (display_source == nullptr || precomposition_source == nullptr ||
        glyph_bake_material_.Get() == nullptr)
        return false;
    // Copies are per graphic, so the properties one banner writes don't reach another that shares
    // the scene material. An existing copy is kept, so a source material assigned later has no
    // effect while that copy lives.
    if (display_.Get() == nullptr)
        display_ = &Engine::Material::CreateCopy(*display_source, display_source->Name() + " (Instance)");
    if (precomposition_.Get() == nullptr)
        precomposition_ = &Engine::Material::CreateCopy(*precomposition_source,
                                                        precomposition_source->Name() + " (Instance)");
    return true;
}

void GameplayClearGlitchGraphic::Prepare(Engine::Label& label, const GameplayClearStyle& style) {
    SetColor(style.tint);
    const std::vector<Engine::UIVertex>& vertices = label.GetMesh().Vertices();
    std::vector<Engine::Rect> boxes;
    boxes.reserve(vertices.size() / 4);
    // Four consecutive vertices form one glyph quad, and an incomplete group at the end is
    // ignored. Taking the minimum and maximum of all four makes the box independent of the corner
    // order.
    for (std::size_t i = 0; i + 3 < vertices.size(); i += 4) {
        float x_min = vertices[i].position.x;
        float y_min = vertices[i].position.y;
        float x_max = x_min;
        float y_max = y_min;
        for (std::size_t k = i + 1; k < i + 4; ++k) {
            x_min = std::fmin(x_min, vertices[k].position.x);
            y_min = std::fmin(y_min, vertices[k].position.y);
            x_max = std::fmax(x_max, vertices[k].position.x);
            y_max = std::fmax(y_max, vertices[k].position.y);
        }
        boxes.push_back(Engine::Rect::MinMaxRect(x_min, y_min, x_max, y_max));
    }
    bool has_space = false;
    const int first_word_glyphs = GlyphsBeforeSpace(label.Text(), has_space);
    layout_ = ClearBannerLayout::Compute(boxes, first_word_glyphs, has_space);
    inputs_.Prepare(layout_, style);
    // Needed by MakeTextures, SetStaticInputs and OnPopulateMesh, so it is set even when the
    // materials are missing.
    source_height_ = SourceHeightFor(style);
    source_draws_ = 0;
    // The order matters: the targets are sized from layout_ and source_height_, the bake draws
    // into the coverage target, and the static inputs bind these textures and read the glow
    // targets' heights.
    if (MakeMaterials()) {
        MakeTextures(style);
        BakeCoverage(label);
        SetStaticInputs(style);
    }
    SetVerticesDirty();
}

void GameplayClearGlitchGraphic::MakeTextures(const GameplayClearStyle& style) {
    // Coverage is baked at 1.5 pixels per layout unit, so 800 units need 1200 pixels. The lower
    // bound of 1 still gives an empty layout a texture of 2 by 2.
    const int coverage_width = static_cast<int>(std::ceil(1.5f * std::fmax(layout_.width, 1.0f)));
    const int coverage_height = static_cast<int>(std::ceil(1.5f * std::fmax(layout_.height, 1.0f)));
    EnsureTarget(coverage_, "Gameplay Clear Coverage", coverage_width, coverage_height,
                 RenderTargetFormat::RGBA8, false);
    const int width = static_cast<int>(kCanvasWidth);
    EnsureTarget(source_, "Gameplay Clear Source", width, source_height_, RenderTargetFormat::RGBA8, false);
    EnsureTarget(cross_blur_, "Gameplay Clear Cross Blur", width, source_height_,
                 RenderTargetFormat::RGBAHalf, false);
    EnsureTarget(effects_, "Gameplay Clear Effects", width, source_height_, RenderTargetFormat::RGBAHalf,
                 false);
    // The one target with mips, which RenderGlow regenerates after filling it.
    EnsureTarget(glow_source_, "Clear Linear Glow Source", 960, 540, RenderTargetFormat::RGBAHalf, true);
    Engine::Material& display = *display_.Get();
    for (int level = 0; level < kGlowLevels; ++level) {
        // Each level is wider than the one before by the factor glowSpread. With glowRadius 30,
        // glowSpread 2 and glowDownsample 1, level 2 has sigma 30 * 4 / 3 = 40. Its scale is the
        // smaller of 0.5 and 2 / 40 = 0.05, which makes a target of 96 by 54. The second limit
        // keeps sigma to about two target pixels, so wide blurs need no more samples than narrow
        // ones.
        const float sigma = style.glowRadius * std::pow(style.glowSpread, static_cast<float>(level)) / 3.0f;
        const float scale = std::fmin(0.5f * style.glowDownsample, 2.0f / sigma);
        const int w = static_cast<int>(std::ceil(kCanvasWidth * scale));
        const int h = static_cast<int>(std::ceil(kCanvasHeight * scale));
        glow_sigma_[level] = sigma;
        EnsureTarget(glow_h_[level], "Clear Glow H " + std::to_string(level), w, h,
                     RenderTargetFormat::RGBAHalf, false);
        // Bound on every Prepare, since a change of size replaces the target.
        display.SetTexture(kGlowIds[level], &EnsureTarget(glow_[level], "Clear Glow " + std::to_string(level),
                                                          w, h, RenderTargetFormat::RGBAHalf, false));
    }
}

void GameplayClearGlitchGraphic::BakeCoverage(Engine::Label& label) {
    Engine::Material& bake = *glyph_bake_material_.Get();
    const Engine::VertexHelper& geometry = label.GetMesh();
    // The mesh is kept between calls and just refilled, as a different label brings different
    // vertex and index counts.
    Engine::Mesh* mesh = bake_mesh_.Get();
    if (mesh == nullptr) {
        mesh = &Engine::Mesh::Create("Clear Glyph Bake");
        bake_mesh_ = mesh;
    }
    // Describes the vertices as they are uploaded from UIVertex, so a change to that struct's
    // fields has to be repeated here.
    static const Engine::VertexLayout layout{
        {Engine::VertexAttribute::Position, Engine::VertexAttributeFormat::Float32, 3},
        {Engine::VertexAttribute::Color, Engine::VertexAttributeFormat::UNorm8, 4},
        {Engine::VertexAttribute::TexCoord0, Engine::VertexAttributeFormat::Float32, 2}};
    const auto vertex_count = static_cast<int>(geometry.Vertices().size());
    const auto index_count = static_cast<int>(geometry.Indices().size());
    mesh->SetVertexBufferParams(vertex_count, layout);
    mesh->SetVertexBufferData(std::span<const Engine::UIVertex>(geometry.Vertices()), 0, 0, vertex_count);
    mesh->SetIndexBufferParams(index_count);
    mesh->SetIndexBufferData(geometry.Indices(), 0, 0, index_count);
    mesh->SetSubMeshCount(1);
    mesh->SetSubMesh(0, {0, index_count});

    bake.SetVector("_BakeRect", {layout_.center_x, layout_.center_y, layout_.width, layout_.height});
    if (Engine::Font* font = label.GetFont())
        bake.SetTexture(kMainTexId, &Engine::FontMaterials::TextureFor(*font));
    // Bold or dilated faces move the glyph's edge outwards.
    float weight = 0.0f;
    float dilate = 0.0f;
    if (Engine::Material* font_material = label.SharedMaterial()) {
        weight = font_material->GetFloat("_WeightNormal");
        dilate = font_material->GetFloat("_FaceDilate");
    }
    // A lower threshold lets more of the distance field count as inside the glyph. Weight 0.4 and
    // dilate 0.1 give 0.5 - (0.1 + 0.1) * 0.5 = 0.4; with no font material it stays 0.5.
    bake.SetFloat("_FaceThreshold", 0.5f - (0.25f * weight + dilate) * 0.5f);

    RenderTarget* previous = Engine::Graphics::ActiveRenderTarget();
    Engine::Graphics::SetRenderTarget(coverage_.Get());
    // Cleared even when there is nothing to draw, because a reused target still holds the glyphs
    // of the previous label.
    Engine::Graphics::Clear({0, 0, 0, 0});
    if (index_count > 0)
        Engine::Graphics::DrawMeshNow(*mesh, 0, bake, 0, Engine::Matrix4x4::Identity());
    Engine::Graphics::SetRenderTarget(previous);
}

void GameplayClearGlitchGraphic::SetStaticInputs(const GameplayClearStyle& style) {
    const float x1 = layout_.first.x + 0.5f * layout_.first.width;
    const float y1 = layout_.first.y + 0.5f * layout_.first.height;
    const float x2 = layout_.second.x + 0.5f * layout_.second.width;
    const float y2 = layout_.second.y + 0.5f * layout_.second.height;
    // The reaches are distances from the centre line, in canvas pixels, beyond which a pass has
    // nothing to add. This one is half the source plus half a pixel: 96.5 for a height of 192.
    reach_base_ = 0.5f * static_cast<float>(source_height_) + 0.5f;
    for (int level = 0; level < kGlowLevels; ++level) {
        // Canvas pixels per pixel of this glow target. For a target 54 high k is 20, and with
        // sigma 40 and a base of 96.5 the reaches grow to 256.5 after the horizontal pass, 416.5
        // after the vertical pass, which adds three sigma, and 456.5 for the output. Each builds
        // on the one before, so a wider blur needs its margin raised here too.
        const float k = kCanvasHeight / static_cast<float>(glow_[level].Get()->Height());
        reach_h_[level] = 8.0f * k + reach_base_;
        reach_v_[level] = 2.0f * k + reach_h_[level] + 3.0f * glow_sigma_[level];
        reach_out_[level] = 2.0f * k + reach_v_[level];
    }

    Engine::Material& pre = *precomposition_.Get();
    pre.SetTexture("_GlyphTex", coverage_.Get());
    pre.SetTexture("_SourceTex", source_.Get());
    pre.SetVector("_GlyphRect", {layout_.center_x, layout_.center_y, layout_.width, layout_.height});
    pre.SetVector("_WordCenters", {x1, y1, x2, y2});
    pre.SetVector("_WordSize",
                  {layout_.first.height, layout_.second.height, layout_.first.width, layout_.second.width});
    pre.SetFloat("_GlyphSplit", layout_.split_x);
    pre.SetFloat("_BlueRays", style.blueRays ? 1.0f : 0.0f);
    const Vector4 source_size{kCanvasWidth, static_cast<float>(source_height_), 0, 0};
    const Vector4 canvas_size{kCanvasWidth, kCanvasHeight, 0, 0};
    for (Engine::Material* material : {&pre, display_.Get()}) {
        material->SetVector("_SourceSize", source_size);
        material->SetVector("_CanvasSize", canvas_size);
    }
    // Every frame sets these; setting them once here keeps the per-frame writes from growing the
    // property lists.
    for (int id : kSlotIds)
        pre.SetVector(id, {});
    for (int id : {kCoreId, kRaysId, kRayStyleId, kGlowReachAId, kGlowReachBId})
        pre.SetVector(id, {});
    for (int id : {kCrossRadiusId, kGlowReachId, kGlowSigmaId})
        pre.SetFloat(id, 0.0f);
    display_.Get()->SetFloat(kGlowExposureId, 0.0f);
    // Binding and flag are reset together, so ShownTexture agrees with the material until the next
    // RenderAt.
    display_.Get()->SetMainTexture(source_.Get());
    effects_shown_ = false;
}

void GameplayClearGlitchGraphic::RenderAt(const GameplayClearStyle& style, float t) {
    // Runs ahead of the material check below, so the inputs follow the timeline even when no pass
    // can run.
    const bool changed = inputs_.Update(style, t, cache_source_);
    const float rays = ClearTimeline::RaysPulse(t);
    const float glow = ClearTimeline::GlowRamp(t);
    const bool glow_shown = glow * style.glowExposure > 0.0f;
    // The quad's height depends on this flag, so the mesh is rebuilt when it flips and not on
    // every frame.
    if (glow_shown != glow_shown_) {
        glow_shown_ = glow_shown;
        SetVerticesDirty();
    }
    const bool draw_source = changed || !cache_source_;
    if (draw_source)
        ++source_draws_;
    Engine::Material* pre = precomposition_.Get();
    Engine::Material* display = display_.Get();
    RenderTarget* source = source_.Get();
    if (pre == nullptr || display == nullptr || source == nullptr)
        return;

    for (int slot = 0; slot < ClearSourceInputs::kSlotCount; ++slot)
        pre->SetVector(kSlotIds[slot], inputs_.Sent()[slot]);
    // The pulse scales lengths and exposure together, so the rays shrink and fade to nothing as it
    // reaches zero.
    pre->SetVector(kCoreId, {rays * style.raysCoreLength, rays, 0, 0});
    pre->SetVector(kRaysId,
                   {ClearTimeline::RaySweepX(t), -10.0f, rays * style.raysLength, rays * style.raysExposure});
    pre->SetVector(kRayStyleId,
                   {style.raysAmount, style.raysChromatic, style.raysNoise, rays * style.colorNoise});
    display->SetFloat(kGlowExposureId, glow * style.glowExposure);

    RenderTarget* previous = Engine::Graphics::ActiveRenderTarget();
    // Must come before the effect passes, which read the source. When it is skipped, they reuse
    // the picture already in the texture.
    if (draw_source)
        Engine::Graphics::Blit(nullptr, *source, *pre, 0);
    effects_shown_ = rays > 0.0f || glow > 0.0f;
    RenderTarget& effects = *effects_.Get();
    // Rays take precedence: while the pulse is above zero the cross blur does not run, even if the
    // glow has begun. With both at zero, nothing is written to effects and the source is shown
    // directly.
    if (rays > 0.0f) {
        Engine::Graphics::Blit(source, effects, *pre, 1);
    } else if (glow > 0.0f) {
        // The blur takes two passes through cross_blur_, since a target can't be read while it is
        // being written. Its radius grows with the glow ramp.
        pre->SetFloat(kCrossRadiusId, glow * style.crossBlurRadius);
        Engine::Graphics::Blit(source, *cross_blur_.Get(), *pre, 2);
        Engine::Graphics::Blit(cross_blur_.Get(), effects, *pre, 3);
    }
    Engine::Texture* shown = ShownTexture();
    display->SetTexture(kMainTexId, shown);
    // Comes last because the glow is blurred from the texture just chosen, effects included.
    if (glow_shown_)
        RenderGlow(*shown);
    Engine::Graphics::SetRenderTarget(previous);
}

void GameplayClearGlitchGraphic::RenderGlow(Engine::Texture& shown) {
    Engine::Material& pre = *precomposition_.Get();
    const bool bounded = cache_source_;
    // With caching off, every limit becomes 1e6, far outside the canvas, so nothing is cut away.
    const auto reach = [bounded](float value) { return bounded ? value : kUnboundedReach; };
    pre.SetVector(kGlowReachAId,
                  {reach(reach_out_[0]), reach(reach_out_[1]), reach(reach_out_[2]), reach(reach_out_[3])});
    // Six levels fill six of the eight components; the last two are spare.
    pre.SetVector(kGlowReachBId, {reach(reach_out_[4]), reach(reach_out_[5]), reach(0.0f), reach(0.0f)});
    pre.SetFloat(kGlowReachId, reach(reach_base_));
    RenderTarget& glow_source = *glow_source_.Get();
    Engine::Graphics::Blit(&shown, glow_source, pre, 4);
    // The mips have to be built after the blit and before the levels read them, or the blurs would
    // use those of an earlier frame.
    Engine::Graphics::GenerateMips(glow_source);
    for (int level = 0; level < kGlowLevels; ++level) {
        pre.SetFloat(kGlowSigmaId, glow_sigma_[level]);
        // One property serves the downsample and both blur directions, so it is set again before
        // each blit.
        pre.SetFloat(kGlowReachId, reach(reach_h_[level]));
        Engine::Graphics::Blit(&glow_source, *glow_h_[level].Get(), pre, 5);
        pre.SetFloat(kGlowReachId, reach(reach_v_[level]));
        // Nothing is bound afterwards: the display material has referred to these targets since
        // MakeTextures.
        Engine::Graphics::Blit(glow_h_[level].Get(), *glow_[level].Get(), pre, 6);
    }
}

void GameplayClearGlitchGraphic::OnPopulateMesh(Engine::VertexHelper& mesh, const Engine::Rect& rect) {
    // Also keeps the division by the height below away from zero.
    if (rect.height <= 0.0f)
        return;
    const float height = glow_shown_ ? rect.height : static_cast<float>(source_height_);
    const float centre_y = rect.y + 0.5f * rect.height;
    // v is measured against the rectangle and not the source, so a point on screen keeps its v
    // when the quad changes height. A source of 192 in a rectangle of 1080 gives v from about
    // 0.411 to 0.589; with the glow shown it runs from 0 to 1.
    const float v_half = height / (2.0f * rect.height);
    mesh.AddQuad({rect.XMin(), centre_y - 0.5f * height}, {rect.XMax(), centre_y + 0.5f * height},
                 {0.0f, 0.5f - v_half}, {1.0f, 0.5f + v_half}, Engine::Color32::FromColor(VertexColor()));
}

// Destroys what this graphic created itself. The three scene materials are left alone, because
// other banners may be using them.
void GameplayClearGlitchGraphic::OnDestroy() {
    DestroyIfAlive(coverage_);
    DestroyIfAlive(source_);
    DestroyIfAlive(cross_blur_);
    DestroyIfAlive(effects_);
    DestroyIfAlive(glow_source_);
    for (int level = 0; level < kGlowLevels; ++level) {
        DestroyIfAlive(glow_h_[level]);
        DestroyIfAlive(glow_[level]);
    }
    DestroyIfAlive(precomposition_);
    DestroyIfAlive(display_);
    DestroyIfAlive(bake_mesh_);
}

}  // namespace Lumivane::Gameplay::Clear
