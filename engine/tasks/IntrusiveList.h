#pragma once

// A doubly linked list whose nodes live inside the objects they link (awaiters in coroutine
// frames, callbacks in cancellation state), so linking and unlinking never allocate. A node can
// unlink itself without knowing its list, which is what lets a cancelled wait leave the
// scheduler's list while that list is being walked. Neither type is thread-safe; their owners
// say which thread may touch them.

#include <utility>

namespace Engine {

template <typename T>
class IntrusiveList;

class IntrusiveListNode {
  public:
    IntrusiveListNode() = default;
    IntrusiveListNode(const IntrusiveListNode&) = delete;
    IntrusiveListNode& operator=(const IntrusiveListNode&) = delete;
    ~IntrusiveListNode() { Unlink(); }

    bool IsLinked() const { return next_ != nullptr; }

    // Leaves whatever list the node is in; does nothing when it is in none.
    void Unlink() {
        if (next_ == nullptr)
            return;
        prev_->next_ = next_;
        next_->prev_ = prev_;
        prev_ = nullptr;
        next_ = nullptr;
    }

  private:
    template <typename T>
    friend class IntrusiveList;

    IntrusiveListNode* prev_ = nullptr;
    IntrusiveListNode* next_ = nullptr;
};

// T derives from IntrusiveListNode exactly once. The list never owns its nodes; when the list is
// destroyed its nodes are left unlinked.
template <typename T>
class IntrusiveList {
  public:
    IntrusiveList() { head_.prev_ = head_.next_ = &head_; }
    IntrusiveList(const IntrusiveList&) = delete;
    IntrusiveList& operator=(const IntrusiveList&) = delete;
    ~IntrusiveList() {
        while (PopFront() != nullptr) {
        }
        head_.prev_ = head_.next_ = nullptr;
    }

    bool Empty() const { return head_.next_ == &head_; }

    void PushBack(T& item) {
        IntrusiveListNode& node = item;
        node.Unlink();
        node.prev_ = head_.prev_;
        node.next_ = &head_;
        head_.prev_->next_ = &node;
        head_.prev_ = &node;
    }

    // Unlinks and returns the first node, or nullptr when the list is empty.
    T* PopFront() {
        if (Empty())
            return nullptr;
        IntrusiveListNode* node = head_.next_;
        node->Unlink();
        return static_cast<T*>(node);
    }

    // Moves every node of `other` to the front of this list, keeping their order.
    void PrependAll(IntrusiveList& other) {
        if (other.Empty())
            return;
        IntrusiveListNode* first = other.head_.next_;
        IntrusiveListNode* last = other.head_.prev_;
        other.head_.prev_ = other.head_.next_ = &other.head_;
        last->next_ = head_.next_;
        head_.next_->prev_ = last;
        head_.next_ = first;
        first->prev_ = &head_;
    }

  private:
    IntrusiveListNode head_;
};

}  // namespace Engine
