#pragma once
// The searches of the generic state-space search library. A search owns its goal node and every node on
// its lists. SearchBase runs one-sided searches from the start node: each round takes the first node of
// the open list, moves it to the closed list and expands it; the variants differ only in where AddNode
// puts a successor (and whether it refuses one already listed). BidirectionalSearch grows one tree from
// the start and one from the goal until they meet.
//
// Failures are reported to the caller, never by ending the process: an element that cannot be had for
// a list makes Run give null and failed() true, and Solve answer kOutOfMemory.
#include <cstdint>
#include <vector>

#include "framework/search/search_node.h"
#include "framework/search/search_node_list.h"

enum class SearchOutcome : std::int32_t { kSolved, kNoSolution, kOutOfMemory };

// The membership table of a checked search: one stamp per key, so that starting a search clears it in
// one step. Built once for a key range and reused by every search that is given it.
class SearchKeyTable {
  public:
    explicit SearchKeyTable(std::int32_t keys) : stamps_(static_cast<std::size_t>(keys > 0 ? keys : 0), 0) {}
    std::int32_t size() const { return static_cast<std::int32_t>(stamps_.size()); }
    void BeginSearch();
    bool Has(std::int32_t key) const;
    void Mark(std::int32_t key);

  private:
    std::vector<std::uint32_t> stamps_;
    std::uint32_t stamp_ = 0;
};

class SearchBase {
  public:
    SearchBase(SearchNode* start, SearchNode* goal, std::int32_t operators);
    virtual ~SearchBase();
    SearchBase(const SearchBase&) = delete;
    SearchBase& operator=(const SearchBase&) = delete;

    // A node that Run gives is the best goal node; a path is reported from the start to it. Without a
    // goal "No solution found" is written.
    SearchOutcome Solve();
    // The search loop: the goal node reached, or null (exhausted, or failed()).
    SearchNode* Run();
    // Reports the node's predecessors first, then the node (ReportStep), from the start to the goal.
    static void ReportPath(SearchNode* node);
    // The number of nodes from the start to `node`, both counted.
    static std::int32_t PathNodes(const SearchNode* node);

    // Tests membership of nodes that have a Key() in `keys` instead of walking the lists; the table
    // must cover every key the nodes give. Set it before Run, right after construction.
    void UseKeys(SearchKeyTable* keys);

    bool failed() const { return failed_; }
    SearchNodeList& open() { return open_; }
    SearchNodeList& closed() { return closed_; }
    SearchNode* goal() const { return goal_; }
    std::int32_t operators() const { return operators_; }

  protected:
    // Offers a successor to the lists: false when it is refused (its caller deletes it). An add whose
    // element cannot be had marks the search failed and gives false.
    virtual bool AddNode(SearchNode* node) = 0;
    // The checked variants: true when a node equal to `node` is on the closed or the open list.
    bool IsListed(const SearchNode& node);
    bool Added(bool added, const SearchNode& node);

  private:
    SearchNodeList open_;
    SearchNodeList closed_;
    std::int32_t operators_;
    SearchNode* goal_;
    // A best goal node that no list took: the search owns it until it is replaced or the search ends.
    SearchNode* unlistedGoal_ = nullptr;
    SearchKeyTable* keys_ = nullptr;
    bool failed_ = false;
};

class BreadthFirstSearch : public SearchBase {
  public:
    using SearchBase::SearchBase;

  protected:
    bool AddNode(SearchNode* node) override;
};

class DepthFirstSearch : public SearchBase {
  public:
    using SearchBase::SearchBase;

  protected:
    bool AddNode(SearchNode* node) override;
};

class BreadthFirstSearchUnchecked : public SearchBase {
  public:
    using SearchBase::SearchBase;

  protected:
    bool AddNode(SearchNode* node) override;
};

class BidirectionalSearch {
  public:
    BidirectionalSearch(SearchNode* start, SearchNode* goal, std::int32_t operators);
    virtual ~BidirectionalSearch();
    BidirectionalSearch(const BidirectionalSearch&) = delete;
    BidirectionalSearch& operator=(const BidirectionalSearch&) = delete;

    // Runs the search and reports the path through the meeting node; "No solution found" without one,
    // "Out of memory" (and kOutOfMemory) when a list could not grow.
    SearchOutcome Solve();
    // The node where the two trees met, or null.
    SearchNode* Run();

    bool failed() const { return failed_; }
    SearchNodeList& startOpen() { return startOpen_; }
    SearchNodeList& startClosed() { return startClosed_; }
    SearchNodeList& goalOpen() { return goalOpen_; }
    SearchNodeList& goalClosed() { return goalClosed_; }

  protected:
    virtual bool AddNode(SearchNodeList& open, SearchNodeList& closed, SearchNode* node) = 0;
    bool Add(bool added);

  private:
    // One expansion of a side; the meeting node or null.
    SearchNode* ExpandSide(SearchNodeList& open, SearchNodeList& closed, SearchNodeList& otherClosed);
    static void ReportChain(SearchNode* node);

    std::int32_t operators_;
    SearchNodeList startOpen_;
    SearchNodeList startClosed_;
    SearchNodeList goalOpen_;
    SearchNodeList goalClosed_;
    bool failed_ = false;
};

class BidirectionalBreadthFirstSearch : public BidirectionalSearch {
  public:
    using BidirectionalSearch::BidirectionalSearch;

  protected:
    bool AddNode(SearchNodeList& open, SearchNodeList& closed, SearchNode* node) override;
};

class BidirectionalDepthFirstSearch : public BidirectionalSearch {
  public:
    using BidirectionalSearch::BidirectionalSearch;

  protected:
    bool AddNode(SearchNodeList& open, SearchNodeList& closed, SearchNode* node) override;
};

class BidirectionalBreadthFirstSearchUnchecked : public BidirectionalSearch {
  public:
    using BidirectionalSearch::BidirectionalSearch;

  protected:
    bool AddNode(SearchNodeList& open, SearchNodeList& closed, SearchNode* node) override;
};

class BidirectionalDepthFirstSearchUnchecked : public BidirectionalSearch {
  public:
    using BidirectionalSearch::BidirectionalSearch;

  protected:
    bool AddNode(SearchNodeList& open, SearchNodeList& closed, SearchNode* node) override;
};
