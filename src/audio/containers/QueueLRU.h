#pragma once

// A set of values kept in the order they were last used, least recently used first: Enqueue adds a
// value at the most recent end or moves it there when present, Dequeue takes the least recent one.
// Values are looked up through a hash map; list nodes are owned by the map and reused through a pool.
// Not thread-safe; neither copyable nor movable, since the list links to the queue's own sentinels.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>

#include "audio/containers/ObjectPool.h"
#include "engine/base/Exceptions.h"

namespace Plugins::Tervox::Algorithm {

template <typename T>
class QueueLRU {
  public:
    // A list node; next and prev never own.
    struct Node {
        T val{};
        Node* next = nullptr;
        Node* prev = nullptr;
    };

    explicit QueueLRU(std::size_t capacity) : pool_([] { return std::make_unique<Node>(); }, capacity) {
        head_node_.next = &tail_node_;
        tail_node_.prev = &head_node_;
        nodes_.reserve(capacity);
    }

    QueueLRU(const QueueLRU&) = delete;
    QueueLRU& operator=(const QueueLRU&) = delete;

    std::size_t Count() const { return nodes_.size(); }
    bool Contains(const T& val) const { return nodes_.contains(val); }

    void Clear() {
        for (Node* node = head_node_.next; node != &tail_node_;) {
            Node* next = node->next;
            pool_.Recycle(std::move(nodes_.find(node->val)->second));
            node = next;
        }
        nodes_.clear();
        head_node_.next = &tail_node_;
        tail_node_.prev = &head_node_;
    }

    void Enqueue(const T& val) {
        if (auto found = nodes_.find(val); found != nodes_.end()) {
            RefreshNode(*found->second);
            return;
        }
        auto [entry, inserted] = nodes_.emplace(val, pool_.Get());
        entry->second->val = val;
        QueueNode(*entry->second);
    }

    // Removes and returns the least recently used value; throws InvalidOperationException when empty.
    T Dequeue() {
        Node& first = First();
        RemoveNode(first);
        auto found = nodes_.find(first.val);
        std::unique_ptr<Node> node = std::move(found->second);
        nodes_.erase(found);
        T val = std::move(node->val);
        pool_.Recycle(std::move(node));
        return val;
    }

    // The least recently used value; throws InvalidOperationException when empty.
    const T& Peek() const { return First().val; }

    // Moves a node of this queue to the most recent end, unless it is already there.
    void RefreshNode(Node& node) {
        if (node.next == &tail_node_)
            return;
        RemoveNode(node);
        QueueNode(node);
    }

    // Unlinks a node of this queue from its neighbours; the map still holds it.
    void RemoveNode(Node& node) {
        node.prev->next = node.next;
        node.next->prev = node.prev;
    }

    // Links a node in at the most recent end.
    void QueueNode(Node& node) {
        node.prev = tail_node_.prev;
        node.next = &tail_node_;
        tail_node_.prev->next = &node;
        tail_node_.prev = &node;
    }

  private:
    Node& First() const {
        if (head_node_.next == &tail_node_)
            throw Engine::InvalidOperationException("The LRU queue is empty when dequeued.");
        return *head_node_.next;
    }

    Node head_node_;
    Node tail_node_;
    std::unordered_map<T, std::unique_ptr<Node>> nodes_;
    ObjectPool<std::unique_ptr<Node>> pool_;
};

}  // namespace Plugins::Tervox::Algorithm
