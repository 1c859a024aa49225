#pragma once
// The nodes of the generic state-space search. A problem derives its node from SearchNode: it says when
// two states are equal, makes the successor of each of its operators (do_operator) and reports one step
// of a solution path (ReportStep). Nodes live on the heap and are deleted through their virtual
// destructor; a node class may give itself a class-specific operator new that returns null when it
// cannot make a node, which the search takes as "this operator does not apply".
#include <cstdint>

class SearchObject {
  public:
    virtual ~SearchObject() = default;
};

class SearchNodeBase : public SearchObject {
  public:
    virtual bool Equals(const SearchNodeBase& other) const = 0;
    // Below 0: this node sorts before `other` (SearchNodeList::AddSorted).
    virtual std::int32_t Compare(const SearchNodeBase& other) const = 0;
    // A number that equal states share and unequal states never do, below the key range that the
    // search was given (SearchBase::UseKeys); -1 when the node has none. With it, the checked searches
    // test whether a state is on their lists at once instead of walking the lists.
    virtual std::int32_t Key() const { return -1; }
};

class SearchNode : public SearchNodeBase {
  public:
    // True when `other`, a later node that also reaches the goal, should replace this one as the
    // solution: by default every later match does.
    virtual bool IsImprovedBy(const SearchNode& other) const;
    std::int32_t Compare(const SearchNodeBase& other) const override;
    // The successor that operator `op` makes, or null when it does not apply.
    virtual SearchNode* do_operator(std::int32_t op);
    // The successors of every operator, linked through next(), from operator 0 upwards; null when no
    // operator applies.
    virtual SearchNode* Expand(std::int32_t operators);
    virtual void ReportStep() = 0;

    SearchNode* predecessor() const { return predecessor_; }
    void SetPredecessor(SearchNode* node) { predecessor_ = node; }
    SearchNode* next() const { return next_; }
    void SetNext(SearchNode* node) { next_ = node; }

  private:
    SearchNode* predecessor_ = nullptr;
    SearchNode* next_ = nullptr;
};
