/*
 * Draws frames through OpenGL, turning the draw commands a pipeline records into GL state,
 * uniforms and draw calls. RenderFrame clears the screen and runs RenderCamera for the cameras in
 * turn, which binds targets and hands commands to Execute, as DrawNow does for immediate draws.
 * GPU copies of meshes and textures are made on first use, hang on the engine objects and are
 * refreshed when a version or dirty range says so; programs are cached here. GL state carries over
 * from call to call, so clears first reset the masks that draws leave behind.
 */
#include "engine/gl/GlDevice.h"

#include <epoxy/gl.h>

#include <cstring>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlCheck.h"
#include "engine/gl/GlMesh.h"
#include "engine/gl/GlTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PngImage.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

namespace Engine {
namespace {

// Names are resolved to ids once, so Execute picks out the built-in uniforms by comparing
// integers. A uniform with one of these ids gets its value from the view, the clock or the draw
// command; the others come from the material.
const int kObjectToWorldId = Shader::PropertyToID("_ObjectToWorld");
const int kMatrixVId = Shader::PropertyToID("_MatrixV");
const int kMatrixPId = Shader::PropertyToID("_MatrixP");
const int kMatrixVPId = Shader::PropertyToID("_MatrixVP");
const int kCameraPositionId = Shader::PropertyToID("_WorldSpaceCameraPos");
const int kScreenParamsId = Shader::PropertyToID("_ScreenParams");
const int kUserValueId = Shader::PropertyToID("_RendererUserValue");
const int kTimeId = Shader::PropertyToID("_Time");
const int kMainTexId = Shader::PropertyToID("_MainTex");

GLenum ToGl(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor:
            return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor:
            return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::SrcColor:
            return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DstAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
    }
    // Reached by a value no case names. GL_ONE is a valid factor, so GL still gets a legal call.
    return GL_ONE;
}

GLenum ToGl(CompareFunction compare) {
    switch (compare) {
        case CompareFunction::Never:
            return GL_NEVER;
        case CompareFunction::Less:
            return GL_LESS;
        case CompareFunction::Equal:
            return GL_EQUAL;
        case CompareFunction::LessEqual:
            return GL_LEQUAL;
        case CompareFunction::Greater:
            return GL_GREATER;
        case CompareFunction::NotEqual:
            return GL_NOTEQUAL;
        case CompareFunction::GreaterEqual:
            return GL_GEQUAL;
        case CompareFunction::Always:
            return GL_ALWAYS;
    }
    // An unnamed value lets the fragment pass, so the geometry stays visible instead of vanishing.
    return GL_ALWAYS;
}

GLenum ToGl(StencilOp op) {
    switch (op) {
        case StencilOp::Keep:
            return GL_KEEP;
        case StencilOp::Zero:
            return GL_ZERO;
        case StencilOp::Replace:
            return GL_REPLACE;
        case StencilOp::IncrementSaturate:
            // GL_INCR and GL_DECR clamp at the ends of the stencil range, while the _WRAP forms
            // roll over: in 8 bits, incrementing 255 stays at 255 here and becomes 0 with
            // GL_INCR_WRAP.
            return GL_INCR;
        case StencilOp::DecrementSaturate:
            return GL_DECR;
        case StencilOp::Invert:
            return GL_INVERT;
        case StencilOp::IncrementWrap:
            return GL_INCR_WRAP;
        case StencilOp::DecrementWrap:
            return GL_DECR_WRAP;
    }
    return GL_KEEP;
}

// Inputs a mesh does not carry read these constants instead (white for colour).
void SetMissingAttribute(GLuint location) {
    // These current values belong to the GL context, not to a vertex array, so one draw's values
    // are seen by the next. Execute therefore sets them again for each draw that lacks an input.
    if (location == static_cast<GLuint>(VertexAttribute::Color))
        glVertexAttrib4f(location, 1.0f, 1.0f, 1.0f, 1.0f);
    else
        glVertexAttrib4f(location, 0.0f, 0.0f, 0.0f, 1.0f);
}

// Sets the whole fixed-function state a draw depends on, including turning features off, because
// whatever the previous draw chose is still in force. Nothing is restored afterwards, so code that
// clears must open the colour, depth and stencil masks itself.
void ApplyState(const RenderState& state, const StencilState& stencil) {
    if (state.blend) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(ToGl(state.src_color), ToGl(state.dst_color), ToGl(state.src_alpha),
                            ToGl(state.dst_alpha));
        glBlendEquation(GL_FUNC_ADD);
    } else {
        glDisable(GL_BLEND);
    }
    // The depth test stays on even for draws that ignore depth, because GL writes no depth while
    // it is disabled. A draw that should pass everywhere uses the compare function Always, and can
    // then still write depth.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(ToGl(state.depth_test));
    glDepthMask(state.depth_write ? GL_TRUE : GL_FALSE);
    if (state.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(state.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    const GLboolean color = state.color_write ? GL_TRUE : GL_FALSE;
    glColorMask(color, color, color, color);
    if (stencil.enabled) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(ToGl(stencil.compare), stencil.reference, stencil.read_mask);
        glStencilOp(ToGl(stencil.fail), ToGl(stencil.depth_fail), ToGl(stencil.pass));
        glStencilMask(stencil.write_mask);
    } else {
        glDisable(GL_STENCIL_TEST);
        // glClear obeys the stencil write mask too, so a narrow mask from an earlier draw is not
        // left in place.
        glStencilMask(0xff);
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

// One token per device. Programs, meshes and textures are made with it, and MadeBy(context_) later
// tells whether a GPU copy found on an engine object belongs to this device or must be made anew.
// The integer inside is not read here.
GlDevice::GlDevice() : context_(std::make_shared<const int>(0)) {
    // epoxy encodes the version as ten times the major number plus the minor, so 33 means 3.3. The
    // check comes before any GL object is made, so a throw leaves nothing to delete.
    if (epoxy_gl_version() < 33)
        throw InvalidOperationException("The renderer needs OpenGL 3.3 or later.");
    glGenTextures(1, &white_texture_);
    glBindTexture(GL_TEXTURE_2D, white_texture_);
    // All four bytes are 255, so the pixel is opaque white in either byte order.
    const std::uint32_t white = 0xffffffffu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    // GL's default minifying filter expects a mip chain. This texture has one level, so without a
    // plain filter it would be incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A core profile context refuses to draw without a vertex array bound. Procedural draws bind
    // this one, which has no arrays enabled.
    glGenVertexArrays(1, &empty_vertex_array_);
    LUMIVANE_GL_CHECK("device set-up");
    // Announced last, when the white texture and the empty vertex array are ready for a draw.
    Graphics::SetDevice(this);
}

GlDevice::~GlDevice() {
    // Withdrawn first, so Graphics no longer points at a device that is being taken apart.
    Graphics::SetDevice(nullptr);
    // Cleared in the body, while context_ and the other members still exist, rather than left to
    // member destruction order.
    programs_.clear();
    glDeleteTextures(1, &white_texture_);
    glDeleteVertexArrays(1, &empty_vertex_array_);
    if (pair_framebuffer_ != 0)
        glDeleteFramebuffers(1, &pair_framebuffer_);
}

void GlDevice::RenderFrame(RenderPipeline& pipeline) {
    draw_calls_ = 0;
    // What no camera covers shows black rather than whatever the last frame left there.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::Width(), Screen::Height());
    // glClear is limited by the scissor box and by the colour, depth and stencil write masks,
    // which still hold the last draw's values. Without these resets a final draw with depth writes
    // off would leave the old depth in place.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (const Camera* camera : Camera::AllCameras())
        RenderCamera(*camera, pipeline);
    // Repaint handlers run after the last camera, so their drawing lands on top of the finished
    // scene, and they start with the screen as the target instead of a camera's texture.
    Graphics::SetRenderTarget(nullptr);
    pipeline.Repaint.Raise();
    // The default framebuffer is what the next present shows, so leave it bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlDevice::BindTarget(RenderTarget* target) {
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferFor(target, nullptr));
}

// Renders one camera in a fixed order: the begin draws into their own targets, then recording,
// then preparing and clearing the camera's frame, then the recorded draws. The matrices, pixel
// rectangle and position are taken once at the top, so the draws of both lists share one view.
void GlDevice::RenderCamera(const Camera& camera, RenderPipeline& pipeline) {
    const DrawView view{camera.WorldToCameraMatrix(), camera.ProjectionMatrix(), camera.PixelRect(),
                        camera.GetTransform().Position()};
    // Textures may have been made again since the last camera under the same names.
    pair_color_ = pair_depth_ = 0;
    pipeline.BeginCamera(camera, begin_draws_);
    RenderTarget* bound = nullptr;
    for (const DrawCommand& draw : begin_draws_) {
        // A begin draw must name a texture to draw into; one without a target is skipped, since
        // the camera's own target is not prepared yet.
        if (draw.target == nullptr)
            continue;
        if (draw.target != bound) {
            bound = draw.target;
            BindTarget(bound);
            glViewport(0, 0, bound->Width(), bound->Height());
        }
        Execute(view, draw);
    }
    LUMIVANE_GL_CHECK("begin-camera draws");
    pipeline.Record(camera, draws_);
    // Asked for after Record, so that it describes the frame just recorded: whether the camera
    // draws through an intermediate texture or straight into its target.
    const RenderContext& frame = pipeline.Context();
    RenderTarget* target = camera.TargetTexture();
    RenderTarget* intermediate = frame.IntermediateColor();
    const Rect rect = camera.PixelRect();
    const GLint x = static_cast<GLint>(rect.x);
    const GLint y = static_cast<GLint>(rect.y);
    const GLsizei w = static_cast<GLsizei>(rect.width);
    const GLsizei h = static_cast<GLsizei>(rect.height);
    const CameraClearFlags flags = camera.ClearFlags();
    if (intermediate != nullptr) {
        // Looked up before the bindings below, because FramebufferFor may bind framebuffers of its
        // own while it sets them up.
        const GLuint framebuffer = FramebufferFor(intermediate, frame.IntermediateDepth());
        if (flags != CameraClearFlags::SolidColor) {
            // The camera draws over what its target shows, so its picture starts from that.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, FramebufferFor(target, nullptr));
            // Read and draw bindings are separate here, and the draw side is bound last: finding
            // the target's framebuffer in the line above may have bound something to both.
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
            glDisable(GL_SCISSOR_TEST);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            // Copies the camera's rectangle of the target onto the whole intermediate texture. A
            // rectangle at (100, 50) of 800 by 600 goes from corners (100, 50) and (900, 650) to
            // (0, 0) and the texture's full size, scaled if the sizes differ. Only colour is
            // copied.
            glBlitFramebuffer(x, y, x + w, y + h, 0, 0, intermediate->Width(), intermediate->Height(),
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        // Binds both sides again, since the blit may have left the read side on the camera's
        // target.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, intermediate->Width(), intermediate->Height());
    } else {
        BindTarget(target);
        glViewport(x, y, w, h);
        // The viewport does not limit glClear, but the scissor box does. Without it, clearing one
        // camera of a split screen would wipe the pictures of the others.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
    }
    // The depth texture of an intermediate frame holds nothing yet, so it is cleared even for
    // cameras that clear nothing.
    if (flags != CameraClearFlags::Nothing || intermediate != nullptr) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xff);
        // Colour joins only for SolidColor. Other cameras keep the colour already there, whether
        // it is the target's own or was blitted into the intermediate texture above.
        GLbitfield bits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        if (flags == CameraClearFlags::SolidColor) {
            const Color c = camera.BackgroundColor();
            glClearColor(c.r, c.g, c.b, c.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClearDepth(1.0);
        glClearStencil(0);
        glClear(bits);
    }
    glDisable(GL_SCISSOR_TEST);
    LUMIVANE_GL_CHECK("camera clear");
    // Starts from what is bound at this point, so the first draws cause no needless rebinding.
    // Without an intermediate texture the colour is null, which below stands for the camera's own
    // target.
    RenderTarget* bound_color = intermediate;
    RenderTarget* bound_depth = frame.IntermediateDepth();
    for (const DrawCommand& draw : draws_) {
        // Colour and depth are compared as a pair, because the same colour texture with another
        // depth texture needs a different framebuffer.
        if (draw.target != bound_color || draw.depth_target != bound_depth) {
            bound_color = draw.target;
            bound_depth = draw.depth_target;
            // A null target means the camera's final destination, so the viewport goes back to the
            // camera's rectangle there. Draws into a texture cover all of it, starting at (0, 0).
            if (bound_color == nullptr) {
                BindTarget(target);
                glViewport(x, y, w, h);
            } else {
                glBindFramebuffer(GL_FRAMEBUFFER, FramebufferFor(bound_color, bound_depth));
                glViewport(0, 0, bound_color->Width(), bound_color->Height());
            }
        }
        Execute(view, draw);
    }
    LUMIVANE_GL_CHECK("camera draws");
}

// Finds the compiled program for a material's shader pass, compiling it on first use. Returns null
// for a missing shader, a pass index out of range or a program that failed, and Execute then skips
// the draw.
GlProgram* GlDevice::ProgramFor(const Material& material, int pass_index) {
    const Shader* shader = material.GetShader();
    if (shader == nullptr || pass_index < 0 || pass_index >= shader->PassCount())
        return nullptr;
    // The variant mask is part of the key, so one pass has a separate program for each variant a
    // material asks for, and materials with the same shader and mask share one.
    const ProgramKey key{shader->InstanceId(), pass_index, material.VariantMask(pass_index)};
    auto found = programs_.find(key);
    if (found == programs_.end()) {
        auto program = std::make_unique<GlProgram>(shader->Pass(pass_index), key.variant, context_);
        if (!program->Valid()) {
            ++failed_programs_;
            Log::Error("Shader '" + shader->Name() + "' pass " + std::to_string(pass_index) +
                       " does not compile: " + program->Error());
        }
        // Failed programs are stored as well. That way a broken shader is compiled, counted and
        // logged once per key, not on every draw of every frame.
        found = programs_.emplace(key, std::move(program)).first;
    }
    return found->second->Valid() ? found->second.get() : nullptr;
}

// Brings the GPU copy of a mesh up to date and returns it. New or re-laid-out storage is filled
// completely; otherwise only the dirty ranges are sent. The mesh's vertex array is left bound.
GlMesh& GlDevice::Upload(Mesh& mesh) {
    auto* resource = static_cast<GlMesh*>(mesh.GetGpuResource());
    if (resource == nullptr || !resource->MadeBy(context_)) {
        auto made = std::make_unique<GlMesh>(context_);
        resource = made.get();
        mesh.SetGpuResource(std::move(made));
    }
    const VertexLayout& layout = mesh.Layout();
    const GLenum usage = mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // Bound before the buffers, because the index buffer binding is recorded in whichever vertex
    // array is current. In the other order it would be written into the array of an earlier mesh.
    glBindVertexArray(resource->vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, resource->vertex_buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, resource->index_buffer);
    const std::span<const std::byte> vertices = mesh.VertexBytes();
    const std::span<const std::uint32_t> indices = mesh.Indices();
    if (!resource->declared || resource->storage_version != mesh.StorageVersion()) {
        // Declared at the full capacity, so later growth inside it needs no new storage.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.VertexCapacity()) * layout.Stride(),
                     nullptr, usage);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size()), vertices.data());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.IndexCapacity()) * 4, nullptr,
                     usage);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indices.size_bytes()),
                        indices.data());
        // The vertex array remembers enabled inputs from its previous layout. They are all
        // switched off first, so an input the new layout dropped does not go on reading from the
        // buffer.
        for (GLuint location = 0; location < kVertexAttributeCount; ++location)
            glDisableVertexAttribArray(location);
        for (int i = 0; i < layout.AttributeCount(); ++i) {
            const VertexAttributeDescriptor& attribute = layout.Attribute(i);
            const GLuint location = static_cast<GLuint>(attribute.attribute);
            glEnableVertexAttribArray(location);
            // UNorm8 components are normalised, so a byte of 255 reaches the shader as 1.0; other
            // formats are passed as floats.
            const bool bytes = attribute.format == VertexAttributeFormat::UNorm8;
            glVertexAttribPointer(
                location, attribute.dimension, bytes ? GL_UNSIGNED_BYTE : GL_FLOAT,
                bytes ? GL_TRUE : GL_FALSE, layout.Stride(),
                reinterpret_cast<const void*>(static_cast<std::uintptr_t>(layout.Offset(i))));
        }
        resource->declared = true;
        resource->storage_version = mesh.StorageVersion();
    } else {
        const DirtyRange& vertex_dirty = mesh.VertexDirty();
        if (!vertex_dirty.Empty()) {
            // Dirty ranges count vertices, with end exclusive, and GL wants bytes. With a stride
            // of 32, the range 10 to 14 gives offset 320 and size 128.
            const GLintptr offset = static_cast<GLintptr>(vertex_dirty.begin) * layout.Stride();
            const GLsizeiptr size =
                static_cast<GLsizeiptr>(vertex_dirty.end - vertex_dirty.begin) * layout.Stride();
            glBufferSubData(GL_ARRAY_BUFFER, offset, size, mesh.VertexBytes().data() + offset);
        }
        const DirtyRange& index_dirty = mesh.IndexDirty();
        if (!index_dirty.Empty())
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(index_dirty.begin) * 4,
                            static_cast<GLsizeiptr>(index_dirty.end - index_dirty.begin) * 4,
                            indices.data() + index_dirty.begin);
    }
    // Both branches have sent everything by now, so the next draw of an unchanged mesh uploads
    // nothing.
    mesh.ClearDirty();
    LUMIVANE_GL_CHECK("mesh upload");
    return *resource;
}

// Returns the texture and framebuffer behind a render target, rebuilding their storage when the
// target's version has moved. A rebuild leaves that target's own framebuffer bound, so callers
// bind the one they want afterwards.
GlTexture& GlDevice::TargetFor(RenderTarget& target) {
    auto* resource = static_cast<GlTexture*>(target.GetGpuResource());
    if (resource == nullptr || !resource->MadeBy(context_)) {
        auto made = std::make_unique<GlTexture>(context_);
        resource = made.get();
        target.SetGpuResource(std::move(made));
    }
    if (resource->version != target.Version()) {
        glBindTexture(GL_TEXTURE_2D, resource->texture);
        // No pixels are supplied, yet GL still checks that format and type suit the internal
        // format, so the three are changed together. RGBA8 uses these starting values.
        GLint internal_format = GL_RGBA8;
        GLenum format = GL_RGBA;
        GLenum type = GL_UNSIGNED_BYTE;
        switch (target.Format()) {
            case RenderTargetFormat::RGBA8:
                break;
            case RenderTargetFormat::RGBAHalf:
                internal_format = GL_RGBA16F, type = GL_HALF_FLOAT;
                break;
            case RenderTargetFormat::Depth:
                internal_format = GL_DEPTH_COMPONENT32F, format = GL_DEPTH_COMPONENT, type = GL_FLOAT;
                break;
            case RenderTargetFormat::DepthStencil:
                internal_format = GL_DEPTH24_STENCIL8, format = GL_DEPTH_STENCIL, type = GL_UNSIGNED_INT_24_8;
                break;
        }
        const bool depth = target.IsDepth();
        glTexImage2D(GL_TEXTURE_2D, 0, internal_format, target.Width(), target.Height(), 0, format, type,
                     nullptr);
        // OpenGL ES 3.0 filters no depth texture.
        const GLint filter = depth || target.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const bool mips = target.UseMipMaps() && !depth;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        // The chain must exist before the texture is sampled; passes refill it on request.
        if (mips)
            glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The framebuffer is made once and kept across versions; only its attachments and their
        // storage change.
        if (resource->framebuffer == 0)
            glGenFramebuffers(1, &resource->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, resource->framebuffer);
        if (depth) {
            // A depth target is drawn through its depth attachment alone.
            const GLenum attachment = target.Format() == RenderTargetFormat::DepthStencil
                                          ? GL_DEPTH_STENCIL_ATTACHMENT
                                          : GL_DEPTH_ATTACHMENT;
            glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, resource->texture, 0);
            // There is no colour attachment, so drawing and reading colour are turned off;
            // otherwise OpenGL 3.3 may report the framebuffer incomplete.
            const GLenum none = GL_NONE;
            glDrawBuffers(1, &none);
            glReadBuffer(GL_NONE);
        } else {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resource->texture, 0);
            if (target.HasDepthBuffer()) {
                if (resource->depth_stencil == 0)
                    glGenRenderbuffers(1, &resource->depth_stencil);
                glBindRenderbuffer(GL_RENDERBUFFER, resource->depth_stencil);
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.Width(), target.Height());
            }
            // Attaching 0 detaches, so a target that no longer wants a depth buffer does not keep
            // the one from its previous version.
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      target.HasDepthBuffer() ? resource->depth_stencil : 0);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("Render target '" + target.Name() + "' is not a complete framebuffer.");
        // Stored even when the framebuffer is incomplete, so the error is logged once per version
        // and not on each use.
        resource->version = target.Version();
        LUMIVANE_GL_CHECK("render target set-up");
    }
    return *resource;
}

// Picks the framebuffer for a colour target with an optional separate depth texture. Null colour
// gives 0, the default framebuffer, whatever depth is; colour alone gives the target's own
// framebuffer. A pair uses one shared framebuffer that is re-attached as pairs change. The result
// is not necessarily bound, so the caller must bind it.
GLuint GlDevice::FramebufferFor(RenderTarget* color, RenderTarget* depth) {
    if (color == nullptr)
        return 0;
    const GLuint color_name = TargetFor(*color).texture;
    if (depth == nullptr)
        return TargetFor(*color).framebuffer;
    // Both textures are brought up to date before the shared framebuffer is bound, since TargetFor
    // may bind another one while rebuilding.
    const GLuint depth_name = TargetFor(*depth).texture;
    if (pair_framebuffer_ == 0)
        glGenFramebuffers(1, &pair_framebuffer_);
    // Remembers the last pair, so consecutive uses of the same two textures skip the re-attaching
    // and the completeness check.
    if (color_name != pair_color_ || depth_name != pair_depth_) {
        glBindFramebuffer(GL_FRAMEBUFFER, pair_framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_name, 0);
        const bool stencil = depth->Format() == RenderTargetFormat::DepthStencil;
        // Clear the other depth binding point, so a depth-only texture leaves no stencil behind.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                               GL_TEXTURE_2D, depth_name, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("Render target '" + color->Name() + "' with depth '" + depth->Name() +
                       "' is not a complete framebuffer.");
        pair_color_ = color_name;
        pair_depth_ = depth_name;
        LUMIVANE_GL_CHECK("paired framebuffer set-up");
    }
    return pair_framebuffer_;
}

GLuint GlDevice::TextureName(Texture* texture) {
    // A texture slot left empty reads as white, which leaves a colour multiplied by it unchanged.
    if (texture == nullptr)
        return white_texture_;
    if (auto* target = dynamic_cast<RenderTarget*>(texture))
        return TargetFor(*target).texture;
    // Anything that is not a RenderTarget is taken to be a Texture2D without a check, so a further
    // kind of Texture needs its own branch above.
    auto* image = static_cast<Texture2D*>(texture);
    auto* resource = static_cast<GlTexture*>(image->GetGpuResource());
    if (resource == nullptr || !resource->MadeBy(context_)) {
        auto made = std::make_unique<GlTexture>(context_);
        resource = made.get();
        image->SetGpuResource(std::move(made));
    }
    glBindTexture(GL_TEXTURE_2D, resource->texture);
    if (resource->version != image->Version()) {
        // Rows of four-byte pixels are always a multiple of 4 long, so this alignment matches
        // tightly packed data at any width.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->Width(), image->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image->Pixels().data());
        const GLint filter = image->Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = image->Wrap() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        resource->version = image->Version();
        LUMIVANE_GL_CHECK("texture upload");
    }
    return resource->texture;
}

// Also sets the viewport to the whole target or screen, because GL keeps the old viewport when the
// framebuffer changes. DrawNow later reads that viewport back for its screen size.
void GlDevice::BindRenderTarget(RenderTarget* target) {
    BindTarget(target);
    if (target != nullptr)
        glViewport(0, 0, target->Width(), target->Height());
    else
        glViewport(0, 0, Screen::Width(), Screen::Height());
}

// Clears colour, depth and stencil of whatever framebuffer is bound, over its full area and not
// just the viewport, so the target has to be bound first.
void GlDevice::ClearColor(Color color) {
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    LUMIVANE_GL_CHECK("immediate clear");
}

// Draws at once into the bound framebuffer and viewport, with no camera. View and projection are
// identity, so a shader using the usual matrices gets positions placed by object_to_world alone,
// directly in clip space.
void GlDevice::DrawNow(const DrawCommand& draw) {
    GLint viewport[4] = {};
    // The viewport stands in for the camera's pixel rectangle, so _ScreenParams matches the area
    // being drawn.
    glGetIntegerv(GL_VIEWPORT, viewport);
    const DrawView view{Matrix4x4::Identity(), Matrix4x4::Identity(),
                        Rect(static_cast<float>(viewport[0]), static_cast<float>(viewport[1]),
                             static_cast<float>(viewport[2]), static_cast<float>(viewport[3])),
                        Vector3::Zero()};
    Execute(view, draw);
}

// Rebuilds the smaller levels from level 0, so it belongs after the drawing into the target and
// before the sampling of it.
void GlDevice::GenerateMips(RenderTarget& target) {
    glBindTexture(GL_TEXTURE_2D, TargetFor(target).texture);
    glGenerateMipmap(GL_TEXTURE_2D);
    LUMIVANE_GL_CHECK("mip generation");
}

// Carries out one draw command: checks it, finds its program, sets state, brings the mesh up to
// date, fills the uniforms and draws. Commands that cannot draw return early without counting as
// draw calls. The framebuffer and viewport are the caller's business.
void GlDevice::Execute(const DrawView& view_values, const DrawCommand& draw) {
    if (draw.material == nullptr)
        return;
    // No mesh means a procedural draw: the vertex shader makes up its vertices, and the command
    // needs a positive vertex count instead of a valid sub-mesh.
    const bool procedural = draw.mesh == nullptr;
    if (procedural ? draw.procedural_vertex_count <= 0 : draw.sub_mesh >= draw.mesh->SubMeshCount())
        return;
    const SubMeshDescriptor sub_mesh =
        procedural ? SubMeshDescriptor{} : draw.mesh->GetSubMesh(draw.sub_mesh);
    if (!procedural && sub_mesh.index_count == 0)
        return;
    GlProgram* program = ProgramFor(*draw.material, draw.pass_index);
    if (program == nullptr)
        return;
    const Shader& shader = *draw.material->GetShader();
    const RenderState& state = shader.Pass(draw.pass_index).state;
    // The most specific stencil setting wins as a whole: the draw's override, then the material's,
    // then the one declared by the shader pass. Fields are not mixed between them.
    const StencilState& stencil = draw.stencil_override      ? *draw.stencil_override
                                  : draw.material->Stencil() ? *draw.material->Stencil()
                                                             : state.stencil;
    ApplyState(state, stencil);

    GLuint vertex_array = empty_vertex_array_;
    if (procedural) {
        // The empty vertex array supplies no inputs at all, so every location gets its constant.
        for (GLuint location = 0; location < kVertexAttributeCount; ++location)
            SetMissingAttribute(location);
    } else {
        vertex_array = Upload(*draw.mesh).vertex_array;
        const VertexLayout& layout = draw.mesh->Layout();
        for (GLuint location = 0; location < kVertexAttributeCount; ++location)
            if (!layout.Has(static_cast<VertexAttribute>(location)))
                SetMissingAttribute(location);
    }

    glUseProgram(program->Name());
    const Matrix4x4& view = view_values.view;
    const Matrix4x4& projection = view_values.projection;
    const Rect& pixels = view_values.pixels;
    for (const GlProgram::Uniform& uniform : program->Uniforms()) {
        if (uniform.unit >= 0) {
            // The override replaces _MainTex for this draw alone, leaving the material and its
            // other textures as they are.
            Texture* texture = uniform.id == kMainTexId && draw.main_texture_override != nullptr
                                   ? draw.main_texture_override
                                   : draw.material->GetTexture(uniform.id);
            const GLuint name = TextureName(texture);
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.unit));
            glBindTexture(GL_TEXTURE_2D, name);
            continue;
        }
        if (uniform.type == GL_FLOAT_MAT4) {
            Matrix4x4 value;
            if (uniform.id == kObjectToWorldId)
                value = draw.object_to_world;
            else if (uniform.id == kMatrixVId)
                value = view;
            else if (uniform.id == kMatrixPId)
                value = projection;
            else if (uniform.id == kMatrixVPId)
                value = projection * view;
            else
                value = draw.material->GetMatrix(uniform.id);
            glUniformMatrix4fv(uniform.location, 1, GL_FALSE, value.m.data());
            continue;
        }
        // user_value is passed as an integer, so all its 32 bits survive. A material's value is
        // stored as a float, which holds whole numbers exactly only up to 16777216, and loses its
        // fraction here.
        if (uniform.type == GL_UNSIGNED_INT) {
            glUniform1ui(uniform.location, uniform.id == kUserValueId
                                               ? draw.user_value
                                               : static_cast<GLuint>(draw.material->GetFloat(uniform.id)));
            continue;
        }
        // The remaining types are gathered in a four-part vector, and the switch below sends as
        // many parts as the uniform has. A GL_FLOAT or GL_INT takes x alone.
        Vector4 value;
        if (uniform.id == kCameraPositionId)
            value = Vector4(view_values.camera_position, 1.0f);
        else if (uniform.id == kScreenParamsId)
            value = {pixels.width, pixels.height, 1.0f + 1.0f / pixels.width, 1.0f + 1.0f / pixels.height};
        else if (uniform.id == kTimeId) {
            const float t = static_cast<float>(Time::TimeSeconds());
            // The same time at four speeds: at 10 seconds the shader sees 0.5, 10, 20 and 30.
            value = {t / 20.0f, t, t * 2.0f, t * 3.0f};
        } else
            value = draw.material->GetVector(uniform.id);
        switch (uniform.type) {
            case GL_FLOAT:
                glUniform1f(uniform.location, value.x);
                break;
            case GL_FLOAT_VEC2:
                glUniform2f(uniform.location, value.x, value.y);
                break;
            case GL_FLOAT_VEC3:
                glUniform3f(uniform.location, value.x, value.y, value.z);
                break;
            case GL_FLOAT_VEC4:
                glUniform4f(uniform.location, value.x, value.y, value.z, value.w);
                break;
            case GL_INT:
                glUniform1i(uniform.location, static_cast<GLint>(value.x));
                break;
            // Other types are not sent, so such a uniform keeps the value the program already
            // holds.
            default:
                break;
        }
    }
    // Bound here for both kinds of draw. For a procedural draw it replaces the array of whichever
    // mesh was drawn before, whose enabled inputs would otherwise be read.
    glBindVertexArray(vertex_array);
    if (procedural) {
        glDrawArrays(GL_TRIANGLES, 0, draw.procedural_vertex_count);
    } else {
        const GLenum mode = sub_mesh.topology == MeshTopology::Lines ? GL_LINES : GL_TRIANGLES;
        // With an index buffer bound, the pointer argument is a byte offset into it. Indices are
        // four bytes, so an index_start of 36 becomes offset 144.
        glDrawElements(mode, sub_mesh.index_count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(sub_mesh.index_start) * 4));
    }
    ++draw_calls_;
    LUMIVANE_GL_CHECK("draw");
}

// Reads a whole target, or width by height pixels of the screen, as RGBA bytes with the bottom row
// first. For a target the passed size is replaced by its own. The vector is resized to fit, and
// the default framebuffer is left bound.
void GlDevice::ReadPixels(RenderTarget* target, int width, int height, std::vector<Color32>& pixels) {
    if (target != nullptr) {
        width = target->Width();
        height = target->Height();
    }
    BindTarget(target);
    pixels.resize(static_cast<std::size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    LUMIVANE_GL_CHECK("read pixels");
}

void GlDevice::SaveScreenshot(const std::filesystem::path& path,
                              RenderTarget* target,
                              int width,
                              int height) {
    std::vector<Color32> pixels;
    ReadPixels(target, width, height, pixels);
    if (target != nullptr) {
        // ReadPixels receives the size by value, so its switch to the target's size is not seen
        // here and has to be repeated to match the pixels.
        width = target->Width();
        height = target->Height();
    }
    // The picture on screen is opaque whatever alpha the clear colour or blending left.
    for (Color32& pixel : pixels)
        pixel.a = 255;
    PngImage::Write(path, width, height, pixels);
}

}  // namespace Engine
