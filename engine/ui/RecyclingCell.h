#pragma once

// One reusable cell of a RecyclingScrollView: the index of the item it shows (-1 for none), the
// view's shared context, and the two calls the view makes: UpdateContent when it gets an item,
// UpdatePosition (0..1 along the view) on every move. Hidden cells are inactive objects.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Engine {

template <typename TItem, typename TContext>
class RecyclingScrollView;

template <typename TItem, typename TContext>
class RecyclingCell : public Component {
  public:
    int Index() const { return index_; }
    TContext& Context() const { return *context_; }

    virtual void UpdateContent(const TItem& item) = 0;
    virtual void UpdatePosition(float position) = 0;

    void SetVisible(bool visible) {
        if (GetGameObject().ActiveSelf() != visible)
            GetGameObject().SetActive(visible);
    }

  private:
    friend class RecyclingScrollView<TItem, TContext>;

    int index_ = -1;
    TContext* context_ = nullptr;
};

}  // namespace Engine
