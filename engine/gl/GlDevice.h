#pragma once

// Draws the render pipeline with OpenGL 3.3 core, using only what OpenGL ES 3.0 also offers.
// For each enabled base or overlay camera (ascending depth) it first runs what the pipeline's
// begin-camera handlers add (each draw into its own target, all of it), then records the camera's
// draw list, binds the camera's target (a render target or the window's framebuffer) or, when the
// frame asked for them, its intermediate colour and depth textures, clears, and runs the list,
// each draw in the target it names. It is also the device of Graphics, whose immediate passes draw into
// render targets during the frame's update. Meshes and textures are uploaded on first use and whenever they
// changed (meshes by dirty range, re-declared only when their capacity grew); programs are compiled per
// shader pass and keyword variant on first use. Every draw sets all the state it relies on: program,
// blending, depth, culling, colour mask, stencil, vertex inputs and textures. Steady-state frames allocate
// nothing. Needs a current GL 3.3 context; GL on the main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/gl/GlProgram.h"
#include "engine/gl/GlResourceOwner.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/IGraphicsDevice.h"

namespace Engine {

class Camera;
class GlMesh;
class GlTexture;
class Material;
class RenderPipeline;
class RenderTarget;
class Texture;

class GlDevice final : public IGraphicsDevice {
  public:
    // Throws InvalidOperationException when the current context is older than GL 3.3.
    GlDevice();
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    // Draws every enabled camera. Cameras without a render target draw into the window's
    // framebuffer, whose size is Screen's.
    void RenderFrame(RenderPipeline& pipeline);
    void RenderCamera(const Camera& camera, RenderPipeline& pipeline);
    // Reads the colour of a render target (null: the window's framebuffer of that size),
    // bottom row first.
    void ReadPixels(RenderTarget* target, int width, int height, std::vector<Color32>& pixels);
    // Writes the read-back as an opaque PNG file (top row first, as images are stored).
    void SaveScreenshot(const std::filesystem::path& path, RenderTarget* target, int width, int height);

    void BindRenderTarget(RenderTarget* target) override;
    void ClearColor(Color color) override;
    void DrawNow(const DrawCommand& draw) override;
    void GenerateMips(RenderTarget& target) override;

    // Draw calls issued by the last RenderFrame.
    int DrawCallCount() const { return draw_calls_; }
    // Programs that failed to compile or link are reported once and their draws skipped.
    int FailedProgramCount() const { return failed_programs_; }

  private:
    struct ProgramKey {
        std::int64_t shader_id;
        int pass_index;
        std::uint32_t variant;
        bool operator==(const ProgramKey&) const = default;
    };
    struct ProgramKeyHash {
        std::size_t operator()(const ProgramKey& key) const {
            return std::hash<std::int64_t>()(key.shader_id) ^
                   (static_cast<std::size_t>(key.pass_index) << 20) ^
                   (static_cast<std::size_t>(key.variant) << 28);
        }
    };

    // The camera values a draw's built-in uniforms read.
    struct DrawView {
        Matrix4x4 view;
        Matrix4x4 projection;
        Rect pixels;
        Vector3 camera_position;
    };

    void Execute(const DrawView& view, const DrawCommand& draw);
    GlProgram* ProgramFor(const Material& material, int pass_index);
    GlMesh& Upload(Mesh& mesh);
    GLuint TextureName(Texture* texture);
    GlTexture& TargetFor(RenderTarget& target);
    // The framebuffer of a colour target (0 for null: the window's), drawing over a separate
    // depth-stencil texture when depth is set.
    GLuint FramebufferFor(RenderTarget* color, RenderTarget* depth);
    void BindTarget(RenderTarget* target);

    GlContextToken context_;
    std::unordered_map<ProgramKey, std::unique_ptr<GlProgram>, ProgramKeyHash> programs_;
    std::vector<DrawCommand> draws_;
    std::vector<DrawCommand> begin_draws_;
    GLuint white_texture_ = 0;
    // Bound for procedural draws, which read no vertex buffer but need a vertex array in core GL.
    GLuint empty_vertex_array_ = 0;
    // Pairs a colour target with a depth texture of a camera frame; reattached when the pair changes.
    GLuint pair_framebuffer_ = 0;
    GLuint pair_color_ = 0;
    GLuint pair_depth_ = 0;
    int draw_calls_ = 0;
    int failed_programs_ = 0;
};

}  // namespace Engine
