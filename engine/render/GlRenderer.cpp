/*
 * Draws a world into an offscreen frame buffer, which can then be read back or copied to the
 * window. RenderFrame builds the render queue and the UI list, uploads the instances into one
 * shared buffer, then runs the shadow, sky, mesh and UI passes in that order. The mesh pass
 * samples the depth map and uses the light matrix that the shadow pass left in Impl. Meshes are
 * built when first drawn and cached by key. A GL context must be current throughout, and ReadFrame
 * and Present work on the frame RenderFrame last drew.
 */
#include "engine/render/GlRenderer.h"

#include "engine/render/GlResources.h"
#include "engine/render/GlShaders.h"
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cstddef>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Per instance: the model matrix, the normal matrix's columns and the colour.
struct InstanceData {
    // BindInstances reads these members by offset, so a change here needs a matching one there.
    // The normal columns are stored as vec4, but only three components of each are read.
    glm::mat4 model{1.0F};
    glm::vec4 normal0{0.0F};
    glm::vec4 normal1{0.0F};
    glm::vec4 normal2{0.0F};
    glm::vec4 color{1.0F};
};

// Locations 0 and 1 hold the mesh's position and normal. Instance data takes 2 to 9: the model
// matrix 2 to 5, the normal matrix 6 to 8 and the colour 9.
constexpr GLuint kInstanceLocation = 2;

// A mesh on the GPU as a plain triangle list without indices. A vertexCount of zero means there is
// nothing to draw, and DrawBatches skips it.
struct GpuMesh {
    gl::VertexArray vao;
    gl::Buffer vertices;
    GLsizei vertexCount = 0;
};

InstanceData ToInstance(const MeshInstance& instance) {
    InstanceData data;
    data.model = instance.model;
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling. A
    // scale of (2, 1, 1) multiplies a normal's x by 0.5, where the model matrix itself would
    // multiply it by 2.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(instance.model)));
    data.normal0 = glm::vec4(normal[0], 0.0F);
    data.normal1 = glm::vec4(normal[1], 0.0F);
    data.normal2 = glm::vec4(normal[2], 0.0F);
    data.color = {instance.color.r, instance.color.g, instance.color.b, instance.color.a};
    return data;
}

// glVertexAttribPointer takes its byte offset into the bound buffer in the form of a pointer.
void* Offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

// Gives -1 for a name the linked program does not use; glUniform calls ignore that location.
GLint Uniform(const gl::Program& program, const char* name) {
    return glGetUniformLocation(program.id(), name);
}

// Alpha is dropped. The scale lets a light's intensity push the components above 1.
void SetColor3(GLint location, const Color& color, float scale = 1.0F) {
    glUniform3f(location, color.r * scale, color.g * scale, color.b * scale);
}

// Records the attribute in the bound vertex array, together with the buffer bound to
// GL_ARRAY_BUFFER at that moment, so both must be bound before the call.
template <class Vertex>
void Attribute(GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offset));
}

} // namespace

// Holds the GL objects, the caches and the per-frame lists that the passes share. The queue, the
// UI list and the counters are refilled by each rendered frame, while buffers, programs and meshes
// carry over from one frame to the next.
struct GlRenderer::Impl {
    gl::Program meshProgram;
    gl::Program shadowProgram;
    gl::Program skyProgram;
    gl::Program uiProgram;
    // The core profile refuses to draw without a bound vertex array, even when no attributes are
    // read, as in SkyPass.
    gl::VertexArray emptyVao;
    gl::Buffer instanceBuffer;
    // Counted in bytes, not instances; uiCapacity likewise.
    std::size_t instanceCapacity = 0;
    gl::VertexArray uiVao;
    gl::Buffer uiBuffer;
    std::size_t uiCapacity = 0;
    gl::Texture atlasTexture;
    gl::Texture shadowMap;
    gl::Framebuffer shadowFramebuffer;
    gl::Framebuffer frame;
    gl::Texture frameColor;
    gl::Renderbuffer frameDepth;
    int frameWidth = 0;
    int frameHeight = 0;
    // Entries stay for the renderer's lifetime. References into an unordered_map survive
    // rehashing, so Mesh can hand one out.
    std::unordered_map<MeshKey, GpuMesh, MeshKeyHash> meshes;
    std::vector<InstanceData> instances;
    RenderQueue queue;
    UiDrawList ui;
    GlyphAtlas atlas;
    // Takes atlas in its initialiser, so atlas has to be declared above it.
    UiGeometry uiGeometry{atlas};
    // Written by ShadowPass and read by MeshPass. It keeps its previous value when no shadows are
    // cast.
    glm::mat4 lightViewProjection{1.0F};
    int drawCalls = 0;
    int triangles = 0;

    bool Init(std::string& error);
    bool MakeShadowMap(std::string& error);
    void EnsureFrame(int width, int height);
    GpuMesh& Mesh(const MeshInstance& instance);
    void UploadInstances();
    void BindInstances(std::size_t first, bool withShading);
    // base: where source's instances start in the instance buffer.
    void DrawBatches(std::span<const MeshBatch> batches, std::span<const MeshInstance> source,
                     std::size_t base, bool withShading);
    void ShadowPass();
    void SkyPass();
    void MeshPass();
    void UploadAtlas();
    void UiPass(const ScreenMetrics& screen);
};

// Each program is made only if the one before it succeeded, so testing uiProgram covers all four
// and error describes the first failure.
bool GlRenderer::Impl::Init(std::string& error) {
    meshProgram = gl::MakeProgram(shaders::kMeshVertex, shaders::kMeshFragment, error);
    if (meshProgram) {
        shadowProgram = gl::MakeProgram(shaders::kShadowVertex, shaders::kShadowFragment, error);
    }
    if (shadowProgram) {
        skyProgram = gl::MakeProgram(shaders::kSkyVertex, shaders::kSkyFragment, error);
    }
    if (skyProgram) {
        uiProgram = gl::MakeProgram(shaders::kUiVertex, shaders::kUiFragment, error);
    }
    if (!uiProgram) {
        return false;
    }
    emptyVao = gl::MakeVertexArray();
    instanceBuffer = gl::MakeBuffer();
    uiVao = gl::MakeVertexArray();
    uiBuffer = gl::MakeBuffer();
    // The UI layout is recorded once. The vertex array refers to the buffer object itself, so
    // UiPass can later give that buffer larger storage without setting the attributes again.
    glBindVertexArray(uiVao.id());
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer.id());
    Attribute<UiVertex>(0, 3, offsetof(UiVertex, position));
    Attribute<UiVertex>(1, 2, offsetof(UiVertex, plane));
    Attribute<UiVertex>(2, 2, offsetof(UiVertex, local));
    Attribute<UiVertex>(3, 2, offsetof(UiVertex, half));
    Attribute<UiVertex>(4, 2, offsetof(UiVertex, uv));
    Attribute<UiVertex>(5, 4, offsetof(UiVertex, color));
    Attribute<UiVertex>(6, 4, offsetof(UiVertex, clip));
    Attribute<UiVertex>(7, 4, offsetof(UiVertex, hole));
    Attribute<UiVertex>(8, 4, offsetof(UiVertex, mode));
    Attribute<UiVertex>(9, 4, offsetof(UiVertex, fill));
    Attribute<UiVertex>(10, 2, offsetof(UiVertex, pivot));
    glBindVertexArray(0);

    atlasTexture = gl::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, atlasTexture.id());
    // The default minifying filter expects mipmaps. With a single level the texture would be
    // incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    atlas.LoadDefaultFonts();
    return MakeShadowMap(error);
}

bool GlRenderer::Impl::MakeShadowMap(std::string& error) {
    shadowMap = gl::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, shadowMap.id());
    // The null pointer reserves storage without filling it; ShadowPass writes the depths.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a compared depth texture gives 2x2 percentage-closer filtering for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the outcome of a comparison instead of a depth: 1 where the reference
    // depth is less than or equal to the stored one, otherwise 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    shadowFramebuffer = gl::MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap.id(), 0);
    // There is no colour attachment, and GL 3.3 treats a frame buffer as incomplete if its draw or
    // read buffer names a missing one.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "the shadow map's frame buffer is incomplete";
    }
    return complete;
}

// Makes the offscreen frame match the given size and does nothing when it already does. On that
// early return no frame buffer is bound, so the caller binds the frame itself.
void GlRenderer::Impl::EnsureFrame(int width, int height) {
    if (frame && width == frameWidth && height == frameHeight) {
        return;
    }
    // ReadFrame and Present use this remembered size, not the screen's current one.
    frameWidth = width;
    frameHeight = height;
    frame = gl::MakeFramebuffer();
    frameColor = gl::MakeTexture();
    frameDepth = gl::MakeRenderbuffer();
    glBindTexture(GL_TEXTURE_2D, frameColor.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, frameDepth.id());
    // Depth and stencil share one packed buffer, attached below through the combined attachment
    // point.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, frame.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameColor.id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, frameDepth.id());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("The frame buffer of " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels is incomplete; nothing is drawn.");
    }
}

// Returns the cached mesh for the instance's key, building it the first time. The outline is read
// only then, so instances with equal keys share the geometry built from the first one's outline.
GpuMesh& GlRenderer::Impl::Mesh(const MeshInstance& instance) {
    const auto found = meshes.find(instance.key);
    if (found != meshes.end()) {
        return found->second;
    }
    const auto outline =
        instance.outline ? std::span<const glm::vec2>(*instance.outline) : std::span<const glm::vec2>();
    const MeshData data = BuildMesh(instance.key, outline);
    GpuMesh mesh;
    mesh.vao = gl::MakeVertexArray();
    mesh.vertices = gl::MakeBuffer();
    mesh.vertexCount = static_cast<GLsizei>(data.vertices.size());
    glBindVertexArray(mesh.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    Attribute<MeshVertex>(0, 3, offsetof(MeshVertex, position));
    Attribute<MeshVertex>(1, 3, offsetof(MeshVertex, normal));
    // A divisor of 1 advances these attributes once per instance instead of once per vertex. Their
    // sources are not set here: BindInstances must supply them before each draw.
    for (GLuint location = kInstanceLocation; location < kInstanceLocation + 8; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    return meshes.emplace(instance.key, std::move(mesh)).first->second;
}

// Packs the three lists into one buffer as opaque, transparent, then shadow casters. The base
// arguments given to DrawBatches depend on this order: with 5 opaque and 2 transparent instances,
// the casters start at index 7.
void GlRenderer::Impl::UploadInstances() {
    instances.clear();
    for (const auto& list : {queue.opaque(), queue.transparent(), queue.shadowCasters()}) {
        for (const MeshInstance& instance : list) {
            instances.push_back(ToInstance(instance));
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.id());
    const std::size_t bytes = instances.size() * sizeof(InstanceData);
    // Capacity at least doubles when it runs out, so a slowly growing scene does not reallocate
    // each frame. With room for 10 instances and 11 needed, it grows to 20; with 30 needed, to 30.
    if (bytes > instanceCapacity) {
        instanceCapacity = std::max(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void GlRenderer::Impl::BindInstances(std::size_t first, bool withShading) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.id());
    const std::size_t base = first * sizeof(InstanceData);
    const auto vec4 = [&](GLuint location, std::size_t offset, GLint size) {
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              Offset(base + offset));
    };
    // A mat4 attribute occupies four consecutive locations, one for each column.
    for (GLuint column = 0; column < 4; ++column) {
        vec4(kInstanceLocation + column, offsetof(InstanceData, model) + column * sizeof(glm::vec4), 4);
    }
    if (withShading) {
        vec4(kInstanceLocation + 4, offsetof(InstanceData, normal0), 3);
        vec4(kInstanceLocation + 5, offsetof(InstanceData, normal1), 3);
        vec4(kInstanceLocation + 6, offsetof(InstanceData, normal2), 3);
        vec4(kInstanceLocation + 7, offsetof(InstanceData, color), 4);
    } else {
        // The depth pass reads positions only; the other instance streams still need valid sources.
        for (GLuint extra = 4; extra < 8; ++extra) {
            vec4(kInstanceLocation + extra, offsetof(InstanceData, color), 4);
        }
    }
}

// Draws each batch with one instanced call. The batch's first instance chooses the mesh for the
// whole batch. batch.first counts within source, and base turns it into a position in the shared
// buffer.
void GlRenderer::Impl::DrawBatches(std::span<const MeshBatch> batches, std::span<const MeshInstance> source,
                                   std::size_t base, bool withShading) {
    for (const MeshBatch& batch : batches) {
        GpuMesh& mesh = Mesh(source[batch.first]);
        if (mesh.vertexCount == 0) {
            continue;
        }
        // The mesh's vertex array must be bound before BindInstances, which writes its pointers
        // into it.
        glBindVertexArray(mesh.vao.id());
        BindInstances(base + batch.first, withShading);
        glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertexCount, static_cast<GLsizei>(batch.count));
        ++drawCalls;
        // Only shaded passes add to the triangle count, so shadow casters are not counted twice,
        // though their draw calls are. A mesh of 36 vertices drawn 10 times adds 120.
        if (withShading) {
            triangles += mesh.vertexCount / 3 * static_cast<int>(batch.count);
        }
    }
}

// Renders the casters' depth as seen from the light and leaves the matrix used in
// lightViewProjection. The view is fitted to the casters' bounds, so the map's resolution is spent
// on them.
void GlRenderer::Impl::ShadowPass() {
    const EnvironmentSettings& environment = queue.environment();
    if (!CastsShadows(queue)) {
        return;
    }
    const Bounds& bounds = queue.casterBounds();
    // Half the box's diagonal is the radius of a sphere around it, which fits whatever the light's
    // direction. The lower limit keeps the projection from collapsing when the bounds are a single
    // point.
    const float radius = std::max(glm::length(bounds.extents), 0.01F);
    const glm::vec3 direction = glm::normalize(environment.lightDirection);
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // light uses the z axis instead.
    const glm::vec3 up =
        std::abs(direction.y) > 0.99F ? glm::vec3(0.0F, 0.0F, 1.0F) : glm::vec3(0.0F, 1.0F, 0.0F);
    // The eye stands two radii back, so the casters lie between one and three radii away, and the
    // planes at 0.5 and 3.5 leave a margin. With radius 10, casters span 10 to 30 and the planes
    // are at 5 and 35.
    const glm::mat4 view = glm::lookAt(bounds.center - direction * (radius * 2.0F), bounds.center, up);
    const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, radius * 0.5F, radius * 3.5F);
    lightViewProjection = projection * view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer.id());
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Both sides of a surface cast shadows, whichever way it faces the light.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that lit surfaces do not shadow
    // themselves through rounding.
    glPolygonOffset(1.5F, 2.0F);
    glUseProgram(shadowProgram.id());
    glUniformMatrix4fv(Uniform(shadowProgram, "uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection));
    // The casters sit behind the opaque and transparent instances in the buffer, hence the base.
    DrawBatches(queue.shadowBatches(), queue.shadowCasters(),
                queue.opaque().size() + queue.transparent().size(), false);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Fills the frame with one triangle that has no vertex attributes. Depth is neither tested nor
// written, so the meshes drawn afterwards can cover the sky anywhere. It runs without a camera
// too.
void GlRenderer::Impl::SkyPass() {
    const EnvironmentSettings& environment = queue.environment();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(skyProgram.id());
    SetColor3(Uniform(skyProgram, "uTop"), environment.skyTopColor);
    SetColor3(Uniform(skyProgram, "uHorizon"), environment.skyHorizonColor);
    glBindVertexArray(emptyVao.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
}

// Draws opaque batches first, with depth writes, then transparent ones blended over them. Without
// a camera or instances only the sky remains behind the UI.
void GlRenderer::Impl::MeshPass() {
    const RenderView& view = queue.view();
    if (!view.hasCamera || queue.instanceCount() == 0) {
        return;
    }
    const EnvironmentSettings& environment = queue.environment();
    glUseProgram(meshProgram.id());
    glUniformMatrix4fv(Uniform(meshProgram, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    // May be left over from an earlier frame when nothing casts shadows; uShadows is then 0.
    glUniformMatrix4fv(Uniform(meshProgram, "uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection));
    glUniform3fv(Uniform(meshProgram, "uLightDirection"), 1,
                 glm::value_ptr(glm::normalize(environment.lightDirection)));
    SetColor3(Uniform(meshProgram, "uLightColor"), environment.lightColor, environment.lightIntensity);
    SetColor3(Uniform(meshProgram, "uAmbient"), environment.ambientColor);
    // The same test as in ShadowPass, so the map is used only in frames that have redrawn it.
    const bool shadows = CastsShadows(queue);
    glUniform1f(Uniform(meshProgram, "uShadowStrength"), environment.shadowStrength);
    glUniform1i(Uniform(meshProgram, "uShadows"), shadows ? 1 : 0);
    // The size of one shadow map texel in texture coordinates.
    glUniform2f(Uniform(meshProgram, "uShadowTexel"), 1.0F / kShadowMapSize, 1.0F / kShadowMapSize);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap.id());
    glUniform1i(Uniform(meshProgram, "uShadowMap"), 0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Front faces wind counter-clockwise in a right-handed frame; the engine's frame is left-handed.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    DrawBatches(queue.opaqueBatches(), queue.opaque(), 0, true);

    glEnable(GL_BLEND);
    // Alpha uses its own factors so that an opaque frame stays opaque. Alpha 0.5 over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by nearer opaque ones but do not block each other
    // through the depth buffer.
    glDepthMask(GL_FALSE);
    DrawBatches(queue.transparentBatches(), queue.transparent(), queue.opaque().size(), true);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

void GlRenderer::Impl::UploadAtlas() {
    if (!atlas.dirty()) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, atlasTexture.id());
    // Rows are one byte per pixel without padding. With the default alignment of 4, a width of 6
    // would be read as rows 8 bytes apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels().data());
    atlas.MarkUploaded();
}

// Draws the UI from one vertex buffer in two parts: vertices placed in the scene come first, those
// in screen pixels after them. With 90 vertices and firstScreenVertex at 30, the first call draws
// 30 and the second draws 60 starting at 30.
void GlRenderer::Impl::UiPass(const ScreenMetrics& screen) {
    uiGeometry.Build(ui);
    const auto vertices = uiGeometry.vertices();
    if (vertices.empty()) {
        return;
    }
    // Uploading after Build means that glyphs added to the atlas while building reach the texture
    // before this draw.
    UploadAtlas();
    glBindVertexArray(uiVao.id());
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer.id());
    const std::size_t bytes = vertices.size() * sizeof(UiVertex);
    // Grows in the same way as the instance buffer.
    if (bytes > uiCapacity) {
        uiCapacity = std::max(bytes, uiCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    glUseProgram(uiProgram.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture.id());
    glUniform1i(Uniform(uiProgram, "uAtlas"), 0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    const GLint projection = Uniform(uiProgram, "uProjection");
    const auto worldCount = static_cast<GLsizei>(uiGeometry.firstScreenVertex());
    if (worldCount > 0) {
        // In the scene: hidden behind nearer meshes, never hiding them.
        glEnable(GL_DEPTH_TEST);
        glUniformMatrix4fv(projection, 1, GL_FALSE, glm::value_ptr(queue.view().viewProjection));
        glDrawArrays(GL_TRIANGLES, 0, worldCount);
        ++drawCalls;
    }
    const auto screenCount = static_cast<GLsizei>(vertices.size()) - worldCount;
    if (screenCount > 0) {
        glDisable(GL_DEPTH_TEST);
        // Maps one unit to one pixel, with the origin at the lower left and y pointing up.
        const glm::mat4 pixels = glm::ortho(0.0F, static_cast<float>(screen.width), 0.0F,
                                            static_cast<float>(screen.height), -1.0F, 1.0F);
        glUniformMatrix4fv(projection, 1, GL_FALSE, glm::value_ptr(pixels));
        glDrawArrays(GL_TRIANGLES, worldCount, screenCount);
        ++drawCalls;
    }
    glDepthMask(GL_TRUE);
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (!impl->Init(error)) {
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

// Renders one frame into the offscreen buffer. A screen without area returns early, which leaves
// the previous frame and its statistics in place.
void GlRenderer::RenderFrame(World& world) {
    Impl& impl = *impl_;
    const ScreenMetrics& screen = Screen::Metrics(world);
    if (screen.width <= 0 || screen.height <= 0) {
        return;
    }
    impl.drawCalls = 0;
    impl.triangles = 0;
    // The queue comes before the UI list because the UI is built from the queue's view; without a
    // camera it gets a null matrix.
    impl.queue.Build(world, RenderView::Main(world));
    const RenderView& view = impl.queue.view();
    impl.ui.Build(world, view.hasCamera ? &view.viewProjection : nullptr, view.eye, view.forward);
    // Must precede ShadowPass, the first pass to draw from the instance buffer.
    impl.UploadInstances();
    impl.ShadowPass();
    impl.EnsureFrame(screen.width, screen.height);
    // ShadowPass may have bound another frame buffer, and EnsureFrame binds none when the size is
    // unchanged.
    glBindFramebuffer(GL_FRAMEBUFFER, impl.frame.id());
    glViewport(0, 0, screen.width, screen.height);
    // glClear leaves the depth buffer untouched while depth writes are off.
    glDepthMask(GL_TRUE);
    glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    impl.SkyPass();
    impl.MeshPass();
    impl.UiPass(screen);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CountFrame(impl.queue, impl.ui, stats_);
    // Written after CountFrame, so the numbers counted while drawing are the ones that remain.
    stats_.drawCalls = impl.drawCalls;
    stats_.triangles = impl.triangles;
}

// Copies the last frame into memory as RGBA, four bytes per pixel, with the bottom row first as
// glReadPixels delivers it. Before any frame exists the image is returned as constructed.
FrameImage GlRenderer::ReadFrame() {
    Impl& impl = *impl_;
    FrameImage image;
    if (!impl.frame) {
        return image;
    }
    image.width = impl.frameWidth;
    image.height = impl.frameHeight;
    // Widening the first factor makes the whole product std::size_t instead of int.
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl.frame.id());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

// Blocks until the GPU has completed the commands issued so far.
void GlRenderer::Finish() {
    glFinish();
}

// Copies the last frame into a rectangle of the window, scaling it to fit; x and y count from the
// lower left. The whole window is cleared first, so the area around the rectangle is black.
// Buffers are not swapped here.
void GlRenderer::Present(int windowWidth, int windowHeight, int x, int y, int width, int height) {
    Impl& impl = *impl_;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!impl.frame) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl.frame.id());
    // Linear filtering is allowed only when colour alone is copied; depth or stencil would require
    // GL_NEAREST.
    glBlitFramebuffer(0, 0, impl.frameWidth, impl.frameHeight, x, y, x + width, y + height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

} // namespace engine
