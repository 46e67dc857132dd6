/*
 * Keeps a mesh's vertices as raw bytes and its indices as integers, with counts in use tracked
 * apart from the allocated capacity. The buffer params calls set the counts and must come before
 * writes, marks and submeshes, which are checked against them. Writes through either route,
 * copying in or marking in-place changes, end in a DirtyRange, while reallocation and layout
 * changes raise the storage version. Those two signals are what a device reads to bring its
 * buffers up to date.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <bit>

#include "engine/base/Exceptions.h"
#include "engine/core/ObjectStore.h"

namespace Engine {

// Keeps one range that spans all writes, including untouched elements between them: [2, 5)
// followed by Add(10, 2) becomes [2, 12).
void DirtyRange::Add(int first, int count) {
    if (count <= 0)
        return;
    if (Empty()) {
        begin = first;
        end = first + count;
    } else {
        begin = std::min(begin, first);
        end = std::max(end, first + count);
    }
}

Mesh& Mesh::Create(std::string_view name) {
    Mesh& mesh = ObjectStore::Instance().Create<Mesh>();
    mesh.SetName(name);
    return mesh;
}

// A count of 5 gives 8, 8 stays 8, and 0 or 1 gives 1.
int Mesh::GrownCapacity(int count) {
    return count <= 1 ? 1 : static_cast<int>(std::bit_ceil(static_cast<unsigned>(count)));
}

void Mesh::SetVertexBufferParams(int vertex_count, const VertexLayout& layout) {
    if (vertex_count < 0)
        throw ArgumentOutOfRangeException("vertexCount");
    if (layout.Stride() == 0)
        throw ArgumentException("A vertex layout needs at least one attribute.", "attributes");
    // Old bytes mean nothing under a new layout, so they are dropped. Zeroing the capacity makes
    // the growth check below allocate again with the new stride for any count above 0.
    if (!(layout == layout_)) {
        layout_ = layout;
        vertex_capacity_ = 0;
        vertex_data_.clear();
        ++storage_version_;
    }
    if (vertex_count > vertex_capacity_) {
        vertex_capacity_ = GrownCapacity(vertex_count);
        // The storage is sized in bytes: 5 vertices of 32 bytes get a capacity of 8 and 256 bytes.
        vertex_data_.resize(static_cast<std::size_t>(vertex_capacity_) * layout_.Stride());
        ++storage_version_;
    }
    vertex_count_ = vertex_count;
}

// Records of one byte pass whatever the stride, which lets callers hand over raw bytes; starts and
// counts are still in whole vertices.
void Mesh::CheckVertexRecord(std::size_t record_size) const {
    if (record_size != sizeof(std::byte) && static_cast<int>(record_size) != layout_.Stride())
        throw ArgumentException("Vertex records must match the mesh's vertex layout.", "data");
}

void Mesh::WriteVertices(std::span<const std::byte> data, int data_start, int mesh_start, int count) {
    const std::size_t stride = static_cast<std::size_t>(layout_.Stride());
    // All bounds are checked before anything is copied, so a rejected call leaves the vertices and
    // the dirty range unchanged.
    if (count < 0 || data_start < 0 || mesh_start < 0 || mesh_start + count > vertex_count_ ||
        (static_cast<std::size_t>(data_start) + count) * stride > data.size())
        throw ArgumentOutOfRangeException("count");
    // With nothing to copy, this keeps memcpy from being called with the null pointers that empty
    // storage may have.
    if (count == 0)
        return;
    std::memcpy(vertex_data_.data() + mesh_start * stride, data.data() + data_start * stride, count * stride);
    vertex_dirty_.Add(mesh_start, count);
}

void Mesh::MarkVerticesWritten(int first, int count) {
    if (first < 0 || count < 0 || first + count > vertex_count_)
        throw ArgumentOutOfRangeException("count");
    vertex_dirty_.Add(first, count);
}

// Pairs with writing through IndexStorage, which records nothing by itself.
void Mesh::MarkIndicesWritten(int first, int count) {
    if (first < 0 || count < 0 || first + count > index_count_)
        throw ArgumentOutOfRangeException("count");
    index_dirty_.Add(first, count);
}

// A smaller count leaves the capacity, the stored indices and the storage version alone.
void Mesh::SetIndexBufferParams(int index_count) {
    if (index_count < 0)
        throw ArgumentOutOfRangeException("indexCount");
    if (index_count > index_capacity_) {
        index_capacity_ = GrownCapacity(index_count);
        indices_.resize(static_cast<std::size_t>(index_capacity_));
        ++storage_version_;
    }
    index_count_ = index_count;
}

void Mesh::SetIndexBufferData(std::span<const std::uint32_t> data,
                              int data_start,
                              int mesh_start,
                              int count) {
    if (count < 0 || data_start < 0 || mesh_start < 0 || mesh_start + count > index_count_ ||
        static_cast<std::size_t>(data_start) + count > data.size())
        throw ArgumentOutOfRangeException("count");
    std::copy_n(data.begin() + data_start, count, indices_.begin() + mesh_start);
    index_dirty_.Add(mesh_start, count);
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 0)
        throw ArgumentOutOfRangeException("count");
    sub_meshes_.resize(static_cast<std::size_t>(count));
}

// The range is checked against the current index count, so SetIndexBufferParams has to run first:
// with 6 indices, a start of 3 and a count of 3 is accepted, but a count of 4 throws.
void Mesh::SetSubMesh(int index, const SubMeshDescriptor& descriptor) {
    if (index < 0 || index >= SubMeshCount())
        throw ArgumentOutOfRangeException("index");
    if (descriptor.index_start < 0 || descriptor.index_count < 0 ||
        descriptor.index_start + descriptor.index_count > index_count_)
        throw ArgumentOutOfRangeException("desc", "Submesh index range is outside the index buffer.");
    sub_meshes_[index] = descriptor;
}

const SubMeshDescriptor& Mesh::GetSubMesh(int index) const {
    if (index < 0 || index >= SubMeshCount())
        throw ArgumentOutOfRangeException("index");
    return sub_meshes_[index];
}

// The layout stays too, so refilling with the same layout within the old capacity allocates
// nothing and keeps the storage version.
void Mesh::Clear() {
    vertex_count_ = 0;
    index_count_ = 0;
    sub_meshes_.clear();
    bounds_ = {};
}

// Only a position of three 32-bit floats is understood; with any other format the bounds become
// zero, as they do for an empty mesh.
void Mesh::RecalculateBounds() {
    int offset = -1;
    for (int i = 0; i < layout_.AttributeCount(); ++i) {
        const VertexAttributeDescriptor& attribute = layout_.Attribute(i);
        if (attribute.attribute == VertexAttribute::Position &&
            attribute.format == VertexAttributeFormat::Float32 && attribute.dimension == 3)
            offset = layout_.Offset(i);
    }
    if (offset < 0 || vertex_count_ == 0) {
        bounds_ = {};
        return;
    }
    const std::size_t stride = static_cast<std::size_t>(layout_.Stride());
    auto position_at = [&](int vertex) {
        Vector3 position;
        // Copying the bytes out avoids reading a Vector3 through a pointer into byte storage that
        // may not be aligned for it.
        std::memcpy(&position, vertex_data_.data() + vertex * stride + offset, sizeof(position));
        return position;
    };
    // Starting from the first vertex rather than zero keeps the origin out of the box: x values of
    // 3 and 5 give 3 to 5, not 0 to 5.
    Vector3 min = position_at(0);
    Vector3 max = min;
    for (int i = 1; i < vertex_count_; ++i) {
        const Vector3 position = position_at(i);
        min = Vector3::Min(min, position);
        max = Vector3::Max(max, position);
    }
    bounds_.SetMinMax(min, max);
}

}  // namespace Engine
