/*
 * Owns a reference to a CancellationState that its tokens share, so the state outlives the source
 * while a token holds it. Giving up a state, by destruction or move assignment, detaches it first.
 * A moved-from source has no state, hence the null checks.
 */
#include "engine/tasks/CancellationTokenSource.h"

#include <vector>

#include "engine/tasks/CancellationState.h"

namespace Engine {

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<CancellationState>()) {}

CancellationTokenSource::~CancellationTokenSource() {
    if (state_)
        state_->Detach();
}

CancellationTokenSource::CancellationTokenSource(CancellationTokenSource&&) noexcept = default;

CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&& other) noexcept {
    // Without this test, assigning a source to itself would drop its timer and parent links.
    if (this != &other) {
        if (state_)
            state_->Detach();
        state_ = std::move(other.state_);
    }
    return *this;
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    std::initializer_list<CancellationToken> tokens) {
    CancellationTokenSource source;
    std::vector<std::shared_ptr<CancellationState>> parents;
    parents.reserve(tokens.size());
    for (const CancellationToken& token : tokens)
        parents.push_back(token.State());
    // The links refer to the state, not to this local source, so they stay valid when it is
    // returned.
    source.state_->LinkTo(parents);
    return source;
}

CancellationToken CancellationTokenSource::Token() const {
    return CancellationToken(state_);
}

bool CancellationTokenSource::IsCancellationRequested() const {
    return state_ != nullptr && state_->IsCancellationRequested();
}

void CancellationTokenSource::Cancel() {
    if (state_)
        state_->Cancel();
}

void CancellationTokenSource::CancelAfter(double delay_seconds, DelayType type) {
    if (state_)
        state_->CancelAfter(delay_seconds, type);
}

}  // namespace Engine
