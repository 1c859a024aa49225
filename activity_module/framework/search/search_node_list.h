#pragma once
// SearchNodeList: the open and closed lists of a search, a doubly linked list of nodes. Its elements
// come from one pool of the library (no heap allocation once the pool has grown); an add that cannot get
// an element gives false and leaves the list as it was. Unless the keep-nodes flag is set, removing an
// element or clearing the list deletes its node, except where the call asks to keep it.
#include <cstddef>
#include <cstdint>

#include "framework/search/search_node.h"

struct SearchNodeListElement {
    SearchNode* node = nullptr;
    SearchNodeListElement* next = nullptr;
    SearchNodeListElement* previous = nullptr;

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;
};

class SearchNodeList {
  public:
    SearchNodeList() = default;
    ~SearchNodeList() { Clear(false); }
    SearchNodeList(const SearchNodeList&) = delete;
    SearchNodeList& operator=(const SearchNodeList&) = delete;

    SearchNode* First() const { return first_ != nullptr ? first_->node : nullptr; }
    SearchNode* Last() const { return last_ != nullptr ? last_->node : nullptr; }
    std::int32_t count() const { return count_; }
    bool keepNodes() const { return keepNodes_; }
    void SetKeepNodes(bool keep) { keepNodes_ = keep; }

    bool AddFront(SearchNode* node);
    bool AddBack(SearchNode* node);
    // In front when the list is empty or the node sorts before the first; otherwise before the first
    // later element whose node gives Compare of 0 or below; at the back when there is none.
    bool AddSorted(SearchNode* node);
    // The first listed node that `node` equals (node.Equals(listed)); it becomes the current element.
    // Null, the current element unchanged, when there is none.
    SearchNode* Find(const SearchNode& node);
    // Each removes an element (none: nothing) and gives its node when kept, else null.
    SearchNode* RemoveFirst(bool keepNode);
    SearchNode* RemoveLast(bool keepNode);
    SearchNode* RemoveCurrent(bool keepNode);
    void Clear(bool keepNodes);

    SearchNodeListElement* firstElement() const { return first_; }
    SearchNodeListElement* lastElement() const { return last_; }
    SearchNodeListElement* currentElement() const { return current_; }

    // Elements are reserved for this many nodes in all lists together (false when the heap refuses).
    static bool ReserveElements(std::size_t elements);
    // At most this many elements at once (0: no limit); a test's way to make an add fail.
    static void LimitElements(std::size_t elements);

  private:
    friend class SearchNodeListIterator;
    SearchNode* Remove(SearchNodeListElement* element, bool keepNode);

    SearchNodeListElement* first_ = nullptr;
    SearchNodeListElement* last_ = nullptr;
    SearchNodeListElement* current_ = nullptr;
    std::int32_t count_ = 0;
    bool keepNodes_ = false;
};

// Walks a list; RemoveCurrent moves on to the next element, or back to the one before when the removed
// element was the last.
class SearchNodeListIterator {
  public:
    explicit SearchNodeListIterator(SearchNodeList& list) : list_(list), current_(list.first_) {}
    SearchNode* First();
    SearchNode* Last();
    SearchNode* Next();
    SearchNode* Previous();
    SearchNode* Current() const { return current_ != nullptr ? current_->node : nullptr; }
    SearchNode* RemoveCurrent(bool keepNode);

  private:
    SearchNodeList& list_;
    SearchNodeListElement* current_;
};
