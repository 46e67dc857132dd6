#pragma once

// Geometry in one interleaved vertex stream with a custom layout, 32-bit indices and submeshes.
// Storage grows to the next power of two at or above what is asked and never shrinks, so a
// builder that refills it every frame allocates only while it grows. Writes mark dirty ranges
// that the GL device uploads and then clears; a growth (or layout change) makes the device
// re-declare its buffers at the new capacity. Not for per-renderer data (that lives on the
// renderer). An asset in the object store. Main thread only.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/render/GpuResource.h"
#include "engine/render/SubMeshDescriptor.h"
#include "engine/render/VertexLayout.h"

namespace Engine {

// A half-open range of elements written since the last upload; empty when begin >= end.
struct DirtyRange {
    int begin = 0;
    int end = 0;

    bool Empty() const { return begin >= end; }
    void Add(int first, int count);
};

class Mesh final : public Object {
  public:
    Mesh() = default;
    // A new mesh in the object store.
    static Mesh& Create(std::string_view name);

    // Sets the vertex count and layout. Capacity grows to the next power of two at or above the
    // count (existing vertices are kept); a different layout drops the old contents.
    void SetVertexBufferParams(int vertex_count, const VertexLayout& layout);
    // Copies count vertices from data (raw vertex records in the mesh's layout, starting at
    // record data_start) to vertex mesh_start. Throws ArgumentOutOfRangeException past the
    // vertex count or the data.
    template <typename TVertex>
    void SetVertexBufferData(std::span<const TVertex> data, int data_start, int mesh_start, int count) {
        CheckVertexRecord(sizeof(TVertex));
        WriteVertices(std::as_bytes(data), data_start, mesh_start, count);
    }
    // The vertex storage of the whole capacity as records of TVertex (the layout's stride), for a
    // builder that writes in place instead of filling an array of its own and copying it; growing
    // the count may move it. MarkVerticesWritten tells the device what was written.
    template <typename TVertex>
    std::span<TVertex> VertexStorage() {
        CheckVertexRecord(sizeof(TVertex));
        return {reinterpret_cast<TVertex*>(vertex_data_.data()), vertex_data_.size() / sizeof(TVertex)};
    }
    // Throws ArgumentOutOfRangeException past the vertex count.
    void MarkVerticesWritten(int first, int count);
    // Index counts grow the same way as vertices; indices are always 32-bit.
    void SetIndexBufferParams(int index_count);
    void SetIndexBufferData(std::span<const std::uint32_t> data, int data_start, int mesh_start, int count);
    // The index storage of the whole capacity for writing in place, and the marking of what was
    // written (throws ArgumentOutOfRangeException past the index count).
    std::span<std::uint32_t> IndexStorage() { return indices_; }
    void MarkIndicesWritten(int first, int count);

    // Extra submeshes are described empty; fewer keep the first ones.
    void SetSubMeshCount(int count);
    int SubMeshCount() const { return static_cast<int>(sub_meshes_.size()); }
    // Throws ArgumentOutOfRangeException for an index outside the submesh count or a range
    // outside the index count.
    void SetSubMesh(int index, const SubMeshDescriptor& descriptor);
    const SubMeshDescriptor& GetSubMesh(int index) const;

    // Zero vertices, indices and submeshes; storage and capacity stay.
    void Clear();
    // Bounds of all positions in use (or zero without a position attribute or vertices).
    void RecalculateBounds();
    const Bounds& GetBounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
    // A hint for the device that the mesh is rewritten often.
    void MarkDynamic() { dynamic_ = true; }
    bool IsDynamic() const { return dynamic_; }

    int VertexCount() const { return vertex_count_; }
    int IndexCount() const { return index_count_; }
    int VertexCapacity() const { return vertex_capacity_; }
    int IndexCapacity() const { return index_capacity_; }
    const VertexLayout& Layout() const { return layout_; }
    std::span<const std::byte> VertexBytes() const {
        return {vertex_data_.data(), static_cast<std::size_t>(vertex_count_) * layout_.Stride()};
    }
    std::span<const std::uint32_t> Indices() const {
        return {indices_.data(), static_cast<std::size_t>(index_count_)};
    }

    // For the device: the dirty ranges (in vertices and indices) since the last upload, and a
    // counter that changes whenever the capacity or layout does.
    const DirtyRange& VertexDirty() const { return vertex_dirty_; }
    const DirtyRange& IndexDirty() const { return index_dirty_; }
    std::uint32_t StorageVersion() const { return storage_version_; }
    void ClearDirty() { vertex_dirty_ = {}, index_dirty_ = {}; }
    GpuResource* GetGpuResource() const { return gpu_.get(); }
    void SetGpuResource(std::unique_ptr<GpuResource> resource) { gpu_ = std::move(resource); }

    // The capacity a request for count elements grows storage to: the next power of two.
    static int GrownCapacity(int count);

  private:
    void CheckVertexRecord(std::size_t record_size) const;
    void WriteVertices(std::span<const std::byte> data, int data_start, int mesh_start, int count);

    VertexLayout layout_;
    std::vector<std::byte> vertex_data_;
    std::vector<std::uint32_t> indices_;
    std::vector<SubMeshDescriptor> sub_meshes_;
    int vertex_count_ = 0;
    int index_count_ = 0;
    int vertex_capacity_ = 0;
    int index_capacity_ = 0;
    DirtyRange vertex_dirty_;
    DirtyRange index_dirty_;
    std::uint32_t storage_version_ = 0;
    Bounds bounds_;
    bool dynamic_ = false;
    std::unique_ptr<GpuResource> gpu_;
};

}  // namespace Engine
