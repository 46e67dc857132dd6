#pragma once

// A scroll view over a list of items that keeps only the cells it shows: each cell stands at a
// position along the view (0 at one end, 1 at the other, the scroll offset, 0.5 by default, at
// the anchor point), cells are cell-interval apart, and a cell whose position leaves 0..1 is
// hidden and reused for the next item that comes into view. The view hands a cell its item
// whenever the cell gets another one (or on Refresh) and its position on every move. Looping
// views wrap the item index. Derive with the item and context types and make cells with
// MakeCell. Main thread only.

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RecyclingCell.h"

namespace Engine {

template <typename TItem, typename TContext>
class RecyclingScrollView : public Component {
  public:
    using Cell = RecyclingCell<TItem, TContext>;

    // Distance between neighbouring cells in view positions (0..1 along the view).
    void SetCellInterval(float interval) { cell_interval_ = interval > 0.0f ? interval : 0.1f; }
    void SetScrollOffset(float offset) { scroll_offset_ = offset; }
    void SetLooping(bool looping) { looping_ = looping; }

    const std::vector<TItem>& Items() const { return items_; }
    TContext& Context() { return context_; }

    // Replaces the items and refreshes every cell.
    void UpdateContents(std::vector<TItem> items) {
        items_ = std::move(items);
        Refresh();
    }
    // Hands every shown cell its item again.
    void Refresh() {
        for (Cell* cell : cells_)
            cell->index_ = -1;
        UpdatePosition(position_);
    }
    // Places the cells for a scroll position in items.
    void UpdatePosition(float position) {
        position_ = position;
        const int count = static_cast<int>(items_.size());
        if (count == 0) {
            for (Cell* cell : cells_)
                cell->SetVisible(false);
            return;
        }
        // The first index whose cell is at or past view position 0.
        const float first_position = position_ - scroll_offset_ / cell_interval_;
        const int first = static_cast<int>(std::ceil(first_position - 1e-4f));
        const int shown = static_cast<int>(std::ceil(1.0f / cell_interval_)) + 1;
        while (static_cast<int>(cells_.size()) < shown)
            cells_.push_back(&MakeCell());
        for (int slot = 0; slot < static_cast<int>(cells_.size()); ++slot) {
            const int index = first + slot;
            const float view_position =
                (static_cast<float>(index) - position_) * cell_interval_ + scroll_offset_;
            const int item = looping_ ? ((index % count) + count) % count : index;
            // A cell keeps its slot by index modulo the cell count, so a scroll recycles only
            // the cells that left the view.
            Cell& cell = *cells_[static_cast<std::size_t>(((index % shown) + shown) % shown)];
            if (item < 0 || item >= count || view_position < 0.0f || view_position > 1.0f) {
                cell.SetVisible(false);
                continue;
            }
            cell.SetVisible(true);
            if (cell.index_ != item) {
                cell.index_ = item;
                cell.UpdateContent(items_[static_cast<std::size_t>(item)]);
            }
            cell.UpdatePosition(view_position);
        }
    }

  protected:
    // Makes a new cell (an object under the view with a cell component), bound to Context().
    virtual Cell& MakeCell() = 0;

    // For MakeCell: binds a cell made by the derived view.
    Cell& Adopt(Cell& cell) {
        cell.context_ = &context_;
        cell.SetVisible(false);
        return cell;
    }

  private:
    std::vector<TItem> items_;
    TContext context_{};
    std::vector<Cell*> cells_;
    float cell_interval_ = 0.2f;
    float scroll_offset_ = 0.5f;
    float position_ = 0.0f;
    bool looping_ = false;
};

}  // namespace Engine
