/*
 * Creates named profiles in the object store and keeps the duplicate-type throw out of the Add
 * template, whose header then needs no exception include.
 */
#include "engine/render/VolumeProfile.h"

#include "engine/base/Exceptions.h"
#include "engine/core/ObjectStore.h"

namespace Engine {

VolumeProfile& VolumeProfile::Create(std::string_view name) {
    VolumeProfile& profile = ObjectStore::Instance().Create<VolumeProfile>();
    profile.SetName(name);
    return profile;
}

void VolumeProfile::ThrowDuplicate() {
    throw InvalidOperationException("The volume profile already has a component of this type.");
}

}  // namespace Engine
