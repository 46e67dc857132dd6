#pragma once

// A centred interval tree over closed spans [start, end] of items, built once and then queried for
// every span that overlaps [from, to]. Nodes live in one array and both building and querying walk it
// with explicit stacks, so no input depth can exhaust the call stack and a query allocates nothing.
// The query stack belongs to the tree: one query per tree may be active at a time. Items are referred
// to, not owned. Main thread only.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"

namespace Lumivane::Gameplay::Collections {

template <class T>
struct Interval {
    double start;
    double end;
    T* item;

    // Throws ArgumentOutOfRangeException when start is greater than end.
    static Interval Make(double start, double end, T* item) {
        if (start > end) {
            throw Engine::ArgumentOutOfRangeException("from", "from cannot be larger than to");
        }
        return {start, end, item};
    }
};

template <class T>
class IntervalTree {
    struct Node {
        double centre = 0.0;
        int left = -1;
        int right = -1;
        // Range of this node's intervals in intervals_, sorted by start.
        std::size_t begin = 0;
        std::size_t end = 0;
    };

  public:
    // Reports the overlapping intervals one by one, depth first.
    class Query {
      public:
        // Advances to the next overlapping interval; false when there is none.
        bool Next() {
            while (true) {
                if (node_ < 0) {
                    if (tree_->stack_.empty()) {
                        current_ = nullptr;
                        return false;
                    }
                    node_ = tree_->stack_.back();
                    tree_->stack_.pop_back();
                    index_ = tree_->nodes_[static_cast<std::size_t>(node_)].begin;
                }
                const Node& node = tree_->nodes_[static_cast<std::size_t>(node_)];
                while (index_ < node.end) {
                    const Interval<T>& interval = tree_->intervals_[index_++];
                    if (interval.start > to_) {
                        index_ = node.end;
                        break;
                    }
                    if (interval.end >= from_) {
                        current_ = interval.item;
                        return true;
                    }
                }
                if (node.left >= 0 && from_ < node.centre) {
                    tree_->stack_.push_back(node.left);
                }
                if (node.right >= 0 && node.centre < to_) {
                    tree_->stack_.push_back(node.right);
                }
                node_ = -1;
            }
        }
        // The item of the last reported interval; InvalidOperationException before a successful Next.
        T& Item() const {
            if (current_ == nullptr) {
                throw Engine::InvalidOperationException("The query has no current interval.");
            }
            return *current_;
        }

      private:
        friend class IntervalTree;
        Query(IntervalTree& tree, double from, double to) : tree_(&tree), from_(from), to_(to) {
            tree_->stack_.clear();
            if (!tree_->nodes_.empty()) {
                tree_->stack_.push_back(0);
            }
        }

        IntervalTree* tree_;
        double from_;
        double to_;
        int node_ = -1;
        std::size_t index_ = 0;
        T* current_ = nullptr;
    };

    void Add(double start, double end, T* item) { added_.push_back(Interval<T>::Make(start, end, item)); }
    void Clear() {
        added_.clear();
        intervals_.clear();
        nodes_.clear();
    }
    std::size_t Size() const { return added_.size(); }

    // Builds the nodes from the added intervals.
    void Build();
    Query Find(double from, double to) { return Query(*this, from, to); }

  private:
    std::vector<Interval<T>> added_;
    std::vector<Interval<T>> intervals_;
    std::vector<Node> nodes_;
    std::vector<int> stack_;
};

template <class T>
void IntervalTree<T>::Build() {
    intervals_.clear();
    nodes_.clear();
    struct Work {
        int node;
        std::vector<Interval<T>> intervals;
    };
    std::vector<Work> work;
    if (!added_.empty()) {
        nodes_.emplace_back();
        work.push_back({0, added_});
    }
    while (!work.empty()) {
        Work item = std::move(work.back());
        work.pop_back();
        const double n2 = 2.0 * static_cast<double>(item.intervals.size());
        double centre = 0.0;
        for (const Interval<T>& interval : item.intervals) {
            centre += interval.start / n2 + interval.end / n2;
        }
        std::vector<Interval<T>> left;
        std::vector<Interval<T>> right;
        const std::size_t begin = intervals_.size();
        for (const Interval<T>& interval : item.intervals) {
            if (interval.end < centre) {
                left.push_back(interval);
            } else if (interval.start > centre) {
                right.push_back(interval);
            } else {
                intervals_.push_back(interval);
            }
        }
        // Rounding in the mean can put every interval on one side; keeping them here ends the split.
        for (std::vector<Interval<T>>* side : {&left, &right}) {
            if (side->size() == item.intervals.size()) {
                intervals_.insert(intervals_.end(), side->begin(), side->end());
                side->clear();
            }
        }
        std::stable_sort(intervals_.begin() + static_cast<std::ptrdiff_t>(begin), intervals_.end(),
                         [](const Interval<T>& a, const Interval<T>& b) { return a.start < b.start; });
        nodes_[static_cast<std::size_t>(item.node)].centre = centre;
        nodes_[static_cast<std::size_t>(item.node)].begin = begin;
        nodes_[static_cast<std::size_t>(item.node)].end = intervals_.size();
        if (!left.empty()) {
            nodes_[static_cast<std::size_t>(item.node)].left = static_cast<int>(nodes_.size());
            work.push_back({static_cast<int>(nodes_.size()), std::move(left)});
            nodes_.emplace_back();
        }
        if (!right.empty()) {
            nodes_[static_cast<std::size_t>(item.node)].right = static_cast<int>(nodes_.size());
            work.push_back({static_cast<int>(nodes_.size()), std::move(right)});
            nodes_.emplace_back();
        }
    }
    // A query's stack never holds more than every node, so queries never grow it.
    stack_.reserve(nodes_.size());
}

}  // namespace Lumivane::Gameplay::Collections
