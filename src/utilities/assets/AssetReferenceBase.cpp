#include "utilities/assets/AssetReferenceBase.h"

#include <fmt/format.h>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/tasks/WaitUntilAwaiter.h"

namespace Lumivane::Utilities::Assets {

AssetReferenceBase::AssetReferenceBase(std::string location,
                                       std::shared_ptr<Engine::AssetPackage> package,
                                       const Engine::AssetType& type)
    : state_(std::make_shared<State>()) {
    state_->location = std::move(location);
    state_->package = std::move(package);
    state_->type = &type;
}

AssetReferenceBase& AssetReferenceBase::operator=(AssetReferenceBase&& other) noexcept {
    if (this != &other) {
        if (state_)
            ReleaseState(*state_, nullptr);
        state_ = std::move(other.state_);
    }
    return *this;
}

AssetReferenceBase::~AssetReferenceBase() {
    if (state_)
        ReleaseState(*state_, nullptr);
}

const std::string& AssetReferenceBase::Location() const {
    return state_->location;
}

const std::shared_ptr<Engine::AssetPackage>& AssetReferenceBase::Package() const {
    return state_->package;
}

const std::shared_ptr<Engine::AssetHandle>& AssetReferenceBase::Handle() const {
    return state_->handle;
}

bool AssetReferenceBase::HasAsset() const {
    return state_->asset != nullptr;
}

std::shared_ptr<void> AssetReferenceBase::AssetObject() const {
    if (!state_->asset)
        Engine::Log::Error("Asset is null : " + state_->location);
    return state_->asset;
}

Engine::Task<bool> AssetReferenceBase::LoadAsync(std::shared_ptr<Engine::AssetPackage> package) {
    return Load(state_, std::move(package));
}

Engine::Task<bool> AssetReferenceBase::Load(std::shared_ptr<State> state,
                                            std::shared_ptr<Engine::AssetPackage> package) {
    if (state->asset)
        co_return true;
    std::shared_ptr<Engine::AssetHandle> handle = state->handle;
    if (!handle) {
        if (package)
            state->package = std::move(package);
        if (!state->package)
            throw Engine::InvalidOperationException("Resource package is null, location: " + state->location +
                                                    ".");
        if (!state->package->HasLocation(state->location))
            co_return false;
        handle = state->package->LoadAssetAsync(state->location, *state->type);
        if (!handle)
            throw Engine::InvalidOperationException(
                "Failed to create asset handle, location: " + state->location + ".");
        state->handle = handle;
        state->failed_handle.reset();
        state->failure = nullptr;
    }
    const std::string location = state->location;

    co_await Engine::WaitUntil(
        [&state, &handle] { return state->handle != handle || !handle->IsValid() || handle->IsDone(); });

    if (state->handle != handle) {
        if (state->failed_handle == handle)
            std::rethrow_exception(state->failure);
        co_return false;
    }
    try {
        if (!handle->IsValid() || handle->Status() != Engine::OperationStatus::Succeeded)
            throw Engine::InvalidOperationException(
                "Failed to load asset, location: " + location +
                ", error: " + (handle->IsValid() ? handle->Error() : "Handle released") + ".");
        std::shared_ptr<void> asset = handle->SharedAssetObject(*state->type);
        if (!asset)
            throw Engine::InvalidOperationException("Loaded asset is null, location: " + location + ".");
        state->asset = std::move(asset);
    } catch (const Engine::InvalidOperationException&) {
        // A dead handle left in place would be joined by every later load; let it go so the next
        // load starts afresh, and keep the failure for the loads that joined this one.
        state->failed_handle = handle;
        state->failure = std::current_exception();
        state->handle.reset();
        ReleaseHandle(handle, nullptr);
        throw;
    }
    co_return true;
}

bool AssetReferenceBase::ReleaseThen(std::function<void()> action) {
    return ReleaseState(*state_, std::move(action));
}

bool AssetReferenceBase::ReleaseState(State& state, std::function<void()> action) {
    const std::string location = std::move(state.location);
    std::shared_ptr<Engine::AssetHandle> handle = std::move(state.handle);
    state.location.clear();
    state.asset.reset();
    state.handle.reset();
    state.package.reset();
    state.failed_handle.reset();
    state.failure = nullptr;
    try {
        ReleaseHandle(std::move(handle), std::move(action));
        return true;
    } catch (const std::exception& error) {
        Engine::Log::Error(
            fmt::format("Asset UnLoad Error,Location:{0},Exception:{1}", location, error.what()));
        return false;
    }
}

Engine::Task<bool> AssetReferenceBase::SwitchAsync(std::optional<std::string> location,
                                                   std::shared_ptr<Engine::AssetPackage> package) {
    return Switch(state_, std::move(location), std::move(package));
}

Engine::Task<bool> AssetReferenceBase::Switch(std::shared_ptr<State> state,
                                              std::optional<std::string> location,
                                              std::shared_ptr<Engine::AssetPackage> package) {
    ReleaseState(*state, nullptr);
    if (location)
        state->location = std::move(*location);
    if (package)
        state->package = std::move(package);
    co_return co_await Load(state, nullptr);
}

void AssetReferenceBase::ReleaseHandle(std::shared_ptr<Engine::AssetHandle> handle,
                                       std::function<void()> action) {
    if (!handle || !handle->IsValid()) {
        if (action)
            action();
        return;
    }
    if (handle->IsDone()) {
        // Releasing is idempotent, so a release subscribed earlier cannot free it twice.
        handle->Release();
        if (action)
            action();
        return;
    }
    // The subscription holds the handle until the load ends; completion drops it again.
    handle->AddCompleted([keep = handle, action = std::move(action)](Engine::AssetHandle& done) {
        done.Release();
        if (!action)
            return;
        try {
            action();
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    });
}

}  // namespace Lumivane::Utilities::Assets
