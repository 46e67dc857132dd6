/*
 * The constructor packs attributes one by one: each takes the running stride as its offset and
 * then adds its own size to it. Only the first count_ array slots are in use, so searches and
 * comparison stop there.
 */
#include "engine/render/VertexLayout.h"

#include "engine/base/Exceptions.h"

namespace Engine {

VertexLayout::VertexLayout(std::initializer_list<VertexAttributeDescriptor> attributes) {
    if (attributes.size() > attributes_.size())
        throw ArgumentException("A vertex layout holds each attribute at most once.", "attributes");
    for (const VertexAttributeDescriptor& descriptor : attributes) {
        if (descriptor.dimension < 1 || descriptor.dimension > 4)
            throw ArgumentException("A vertex attribute has 1 to 4 components.", "attributes");
        // Has sees just the entries stored so far, so this must run before the descriptor is
        // added.
        if (Has(descriptor.attribute))
            throw ArgumentException("A vertex layout holds each attribute at most once.", "attributes");
        attributes_[count_] = descriptor;
        // Three floats, four bytes and two floats get offsets 0, 12 and 16 and leave a stride of
        // 24.
        offsets_[count_] = stride_;
        stride_ += descriptor.SizeInBytes();
        ++count_;
    }
}

int VertexLayout::OffsetOf(VertexAttribute attribute) const {
    for (int i = 0; i < count_; ++i)
        if (attributes_[i].attribute == attribute)
            return offsets_[i];
    return -1;
}

bool operator==(const VertexLayout& a, const VertexLayout& b) {
    if (a.count_ != b.count_)
        return false;
    for (int i = 0; i < a.count_; ++i)
        if (!(a.attributes_[i] == b.attributes_[i]))
            return false;
    return true;
}

}  // namespace Engine
