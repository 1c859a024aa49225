/*
 * Keeps nodes in doubly linked lists whose elements come from one block pool shared by every list.
 * The adds link a new element at an end or in sorted place, and all removals go through one
 * private Remove, which keeps the end pointers, the count and the current element right. The
 * iterator takes elements out by the same way, so a list stays consistent while it is walked.
 */
#include "framework/search/search_node_list.h"

#include "framework/search/block_pool.h"

namespace {

// Built on first use, so a list needs no set-up call before its first add.
BlockPool& Elements() {
    static BlockPool pool(sizeof(SearchNodeListElement));
    return pool;
}

}  // namespace

// Being noexcept, a null from the pool makes the whole new expression give null without running
// the initialisers; the null checks in the adds rely on this.
void* SearchNodeListElement::operator new(std::size_t /*size*/) noexcept {
    return Elements().Allocate();
}

void SearchNodeListElement::operator delete(void* block) noexcept {
    Elements().Free(block);
}

bool SearchNodeList::ReserveElements(std::size_t elements) {
    return Elements().Reserve(elements);
}

void SearchNodeList::LimitElements(std::size_t elements) {
    Elements().SetLimit(elements);
}

bool SearchNodeList::AddFront(SearchNode* node) {
    auto* element = new SearchNodeListElement;
    // After a failed add the node is on no list, so the caller still has to free it.
    if (element == nullptr) return false;
    element->node = node;
    element->next = first_;
    if (first_ != nullptr) {
        first_->previous = element;
    } else {
        last_ = element;
    }
    first_ = element;
    ++count_;
    return true;
}

bool SearchNodeList::AddBack(SearchNode* node) {
    auto* element = new SearchNodeListElement;
    if (element == nullptr) return false;
    element->node = node;
    element->previous = last_;
    if (last_ != nullptr) {
        last_->next = element;
    } else {
        first_ = element;
    }
    last_ = element;
    ++count_;
    return true;
}

bool SearchNodeList::AddSorted(SearchNode* node) {
    // A node equal to the first is not put in front: adding 5 to 5, 8 places it between them.
    if (first_ == nullptr || node->Compare(*first_->node) < 0) return AddFront(node);
    SearchNodeListElement* before = first_->next;
    while (before != nullptr && node->Compare(*before->node) > 0) before = before->next;
    // From here on `before` is never the first element, so its `previous` can be followed without
    // a check. Adding 5 to 1, 3, 5, 8 stops at the listed 5 and goes in front of it.
    if (before == nullptr) return AddBack(node);
    auto* element = new SearchNodeListElement;
    if (element == nullptr) return false;
    element->node = node;
    element->next = before;
    element->previous = before->previous;
    before->previous->next = element;
    before->previous = element;
    ++count_;
    return true;
}

SearchNode* SearchNodeList::Find(const SearchNode& node) {
    for (SearchNodeListElement* element = first_; element != nullptr; element = element->next) {
        if (node.Equals(*element->node)) {
            current_ = element;
            return element->node;
        }
    }
    return nullptr;
}

SearchNode* SearchNodeList::Remove(SearchNodeListElement* element, bool keepNode) {
    if (element == nullptr) return nullptr;
    if (element->previous != nullptr) {
        element->previous->next = element->next;
    } else {
        first_ = element->next;
    }
    if (element->next != nullptr) {
        element->next->previous = element->previous;
    } else {
        last_ = element->previous;
    }
    // Only this list's own current element is reset; an iterator standing on the removed element
    // would be left dangling, unless it did the removal itself.
    if (current_ == element) current_ = nullptr;
    --count_;
    SearchNode* node = element->node;
    delete element;
    // With the keep-nodes flag set the node comes back even when keepNode is false, and nothing
    // here deletes it.
    if (keepNode || keepNodes_) return node;
    delete node;
    return nullptr;
}

SearchNode* SearchNodeList::RemoveFirst(bool keepNode) {
    return Remove(first_, keepNode);
}

SearchNode* SearchNodeList::RemoveLast(bool keepNode) {
    return Remove(last_, keepNode);
}

SearchNode* SearchNodeList::RemoveCurrent(bool keepNode) {
    return Remove(current_, keepNode);
}

void SearchNodeList::Clear(bool keepNodes) {
    while (first_ != nullptr) Remove(first_, keepNodes);
}

SearchNode* SearchNodeListIterator::First() {
    current_ = list_.first_;
    return Current();
}

SearchNode* SearchNodeListIterator::Last() {
    current_ = list_.last_;
    return Current();
}

SearchNode* SearchNodeListIterator::Next() {
    // Stepping past either end leaves the iterator on nothing, and only First or Last brings it
    // back.
    if (current_ != nullptr) current_ = current_->next;
    return Current();
}

SearchNode* SearchNodeListIterator::Previous() {
    if (current_ != nullptr) current_ = current_->previous;
    return Current();
}

SearchNode* SearchNodeListIterator::RemoveCurrent(bool keepNode) {
    SearchNodeListElement* removed = current_;
    if (removed == nullptr) return nullptr;
    // The new position is read before Remove frees the element; removing the only element leaves
    // null.
    current_ = removed->next != nullptr ? removed->next : removed->previous;
    return list_.Remove(removed, keepNode);
}
