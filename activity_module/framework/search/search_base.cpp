/*
 * Runs state-space searches from one side or from both, moving nodes from an open list to a closed
 * list as they are expanded. Run drives the loop and hands successors to the virtual AddNode,
 * whose choice of front or back sets the search order. Predecessor links set during expansion form
 * the path that Solve reports afterwards. A refused list insertion sets failed_, which stops the
 * loops and lets Solve tell lack of memory from an exhausted search.
 */
#include "framework/search/search_base.h"

#include "framework/search/search_messages.h"

namespace {

// Deletes a chain of successors linked through next().
void DeleteChain(SearchNode* node) {
    while (node != nullptr) {
        SearchNode* next = node->next();
        delete node;
        node = next;
    }
}

}  // namespace

// ---- SearchKeyTable -----------------------------------------------------------------------------------

void SearchKeyTable::BeginSearch() {
    // Raising the stamp makes all earlier marks stale without touching the table.
    if (++stamp_ == 0) {
        // The stamps came round: old marks would read as new ones.
        for (std::uint32_t& s : stamps_) s = 0;
        // Cleared entries hold 0, so the current stamp must not be 0, or every key would read as
        // marked.
        stamp_ = 1;
    }
}

bool SearchKeyTable::Has(std::int32_t key) const {
    return stamps_[static_cast<std::size_t>(key)] == stamp_;
}

void SearchKeyTable::Mark(std::int32_t key) {
    stamps_[static_cast<std::size_t>(key)] = stamp_;
}

// ---- SearchBase ---------------------------------------------------------------------------------------

SearchBase::SearchBase(SearchNode* start, SearchNode* goal, std::int32_t operators)
    : operators_(operators), goal_(goal) {
    if (!open_.AddBack(start)) {
        // No list took the node, so it is freed here; failed_ then keeps Run from entering its
        // loop.
        delete start;
        failed_ = true;
    }
}

SearchBase::~SearchBase() {
    delete unlistedGoal_;
    delete goal_;
}

void SearchBase::UseKeys(SearchKeyTable* keys) {
    keys_ = keys;
    if (keys_ == nullptr) return;
    keys_->BeginSearch();
    // Nodes listed before the table was set, such as the start, must be marked too, or a checked
    // search would list them a second time.
    for (SearchNodeList* list : {&open_, &closed_}) {
        for (SearchNodeListElement* e = list->firstElement(); e != nullptr; e = e->next) {
            const std::int32_t key = e->node->Key();
            if (key >= 0 && key < keys_->size()) keys_->Mark(key);
        }
    }
}

bool SearchBase::IsListed(const SearchNode& node) {
    const std::int32_t key = keys_ != nullptr ? node.Key() : -1;
    // Within the table's range the key alone decides, so two nodes with the same key count as the
    // same state. Other nodes are looked up in the lists.
    if (key >= 0 && key < keys_->size()) return keys_->Has(key);
    return closed_.Find(node) != nullptr || open_.Find(node) != nullptr;
}

bool SearchBase::Added(bool added, const SearchNode& node) {
    if (!added) {
        failed_ = true;
        return false;
    }
    // Marking follows a successful insertion, so a key is never marked for a node that no list
    // took.
    const std::int32_t key = keys_ != nullptr ? node.Key() : -1;
    if (key >= 0 && key < keys_->size()) keys_->Mark(key);
    return true;
}

SearchNode* SearchBase::Run() {
    SearchNode* best = nullptr;
    bool bestListed = false;
    while (!failed_) {
        SearchNode* node = open_.RemoveFirst(true);
        if (node == nullptr) return nullptr;
        // The node is closed before it is expanded, so a checked search refuses a successor equal
        // to it.
        if (!closed_.AddFront(node)) {
            delete node;
            failed_ = true;
            break;
        }
        SearchNode* successor = node->Expand(operators_);
        while (successor != nullptr) {
            // The link is saved first, because the successor is about to be detached and may be
            // deleted.
            SearchNode* next = successor->next();
            successor->SetNext(nullptr);
            successor->SetPredecessor(node);
            bool isBest = false;
            // A goal does not end the round at once: the remaining successors of this node are
            // still compared, and the best goal among them wins.
            if (goal_->Equals(*successor) && (best == nullptr || best->IsImprovedBy(*successor))) {
                // A replaced best node that no list took is nobody's but ours: free it.
                if (best != nullptr && !bestListed) {
                    if (unlistedGoal_ == best) unlistedGoal_ = nullptr;
                    delete best;
                }
                best = successor;
                bestListed = false;
                isBest = true;
            }
            if (AddNode(successor)) {
                if (isBest) bestListed = true;
            } else if (!isBest) {
                // A refused best node is kept, since it is the result; it is handled after the
                // loop.
                delete successor;
            }
            successor = next;
            if (failed_) {
                // The remaining successors belong to no list yet, so they are freed here.
                DeleteChain(successor);
                break;
            }
        }
        if (failed_) break;
        if (best != nullptr) {
            if (!bestListed) {
                delete unlistedGoal_;
                // Parking the refused goal node keeps the returned pointer valid until another one
                // replaces it or the search is destroyed.
                unlistedGoal_ = best;
            }
            return best;
        }
    }
    // On failure only an unlisted best node is freed; a listed one stays with its list.
    if (best != nullptr && !bestListed) delete best;
    return nullptr;
}

SearchOutcome SearchBase::Solve() {
    SearchNode* found = Run();
    if (found != nullptr) {
        ReportPath(found);
        return SearchOutcome::kSolved;
    }
    // A null result has two causes, and failed_ separates them.
    if (failed_) {
        WriteSearchMessage("Out of memory");
        return SearchOutcome::kOutOfMemory;
    }
    WriteSearchMessage("No solution found");
    return SearchOutcome::kNoSolution;
}

void SearchBase::ReportPath(SearchNode* node) {
    if (node == nullptr) return;
    // Links lead only backwards, so recursion reaches the start before anything is reported. It
    // uses one call per node of the path.
    ReportPath(node->predecessor());
    node->ReportStep();
}

std::int32_t SearchBase::PathNodes(const SearchNode* node) {
    std::int32_t n = 0;
    for (; node != nullptr; node = node->predecessor()) ++n;
    return n;
}

bool BreadthFirstSearch::AddNode(SearchNode* node) {
    if (IsListed(*node)) return false;
    // Adding at the back makes older nodes expand first, level by level.
    return Added(open().AddBack(node), *node);
}

bool DepthFirstSearch::AddNode(SearchNode* node) {
    if (IsListed(*node)) return false;
    // Adding at the front makes the newest node expand next: successors A, B, C are taken as C, B,
    // A.
    return Added(open().AddFront(node), *node);
}

bool BreadthFirstSearchUnchecked::AddNode(SearchNode* node) {
    // Without the membership test a state can be listed repeatedly, so a cycle in the state space
    // can keep the open list from running empty.
    return Added(open().AddBack(node), *node);
}

// ---- BidirectionalSearch ------------------------------------------------------------------------------

BidirectionalSearch::BidirectionalSearch(SearchNode* start, SearchNode* goal, std::int32_t operators)
    : operators_(operators) {
    if (!startOpen_.AddBack(start)) {
        delete start;
        failed_ = true;
    }
    if (!goalOpen_.AddBack(goal)) {
        delete goal;
        failed_ = true;
    }
}

BidirectionalSearch::~BidirectionalSearch() = default;

bool BidirectionalSearch::Add(bool added) {
    if (!added) failed_ = true;
    return added;
}

SearchNode* BidirectionalSearch::ExpandSide(SearchNodeList& open, SearchNodeList& closed,
                                            SearchNodeList& otherClosed) {
    SearchNode* node = open.RemoveFirst(true);
    if (node == nullptr) return nullptr;
    if (!Add(closed.AddFront(node))) {
        delete node;
        return nullptr;
    }
    SearchNode* successor = node->Expand(operators_);
    while (successor != nullptr) {
        SearchNode* next = successor->next();
        successor->SetNext(nullptr);
        successor->SetPredecessor(node);
        // The trees meet when a successor equals a node already expanded by the other side. This
        // comes before AddNode, which looks only at this side's lists.
        if (otherClosed.Find(*successor) != nullptr) {
            // Solve relies on the meeting node being first in this open list to tell which side
            // found it.
            if (!Add(open.AddFront(successor))) {
                delete successor;
                DeleteChain(next);
                return nullptr;
            }
            // The matching node moves to the front of its closed list, where Solve picks up the
            // other half of the path.
            SearchNode* found = otherClosed.RemoveCurrent(true);
            if (!Add(otherClosed.AddFront(found))) delete found;
            DeleteChain(next);
            return failed_ ? nullptr : successor;
        }
        // AddNode gives false both for a duplicate and for a failed insertion, and in either case
        // the successor is still ours to free.
        if (!AddNode(open, closed, successor)) delete successor;
        successor = next;
        if (failed_) {
            DeleteChain(successor);
            return nullptr;
        }
    }
    return nullptr;
}

SearchNode* BidirectionalSearch::Run() {
    SearchNode* meeting = nullptr;
    while (!failed_ && meeting == nullptr && startOpen_.count() > 0 && goalOpen_.count() > 0) {
        // The side with fewer open nodes grows next, and a tie goes to the start side: with 3
        // against 5 the start side expands.
        if (startOpen_.count() <= goalOpen_.count()) {
            meeting = ExpandSide(startOpen_, startClosed_, goalClosed_);
        } else {
            meeting = ExpandSide(goalOpen_, goalClosed_, startClosed_);
        }
    }
    return failed_ ? nullptr : meeting;
}

void BidirectionalSearch::ReportChain(SearchNode* node) {
    // Goal-side links already lead towards the goal, so following them gives the steps in forward
    // order.
    for (; node != nullptr; node = node->predecessor()) node->ReportStep();
}

SearchOutcome BidirectionalSearch::Solve() {
    SearchNode* meeting = Run();
    if (failed_) {
        WriteSearchMessage("Out of memory");
        return SearchOutcome::kOutOfMemory;
    }
    if (meeting == nullptr) {
        WriteSearchMessage("No solution found");
        return SearchOutcome::kNoSolution;
    }
    // The start side made the meeting node. With halves S-A-M and G-B-M, ReportPath gives S, A, M;
    // the goal half then begins at the predecessor of its own M, giving B, G without repeating M.
    if (startOpen_.First() != nullptr && meeting->Equals(*startOpen_.First())) {
        SearchBase::ReportPath(meeting);
        SearchNode* goalRoot = goalClosed_.Last();
        if (goalRoot != nullptr && !meeting->Equals(*goalRoot)) ReportChain(goalClosed_.First()->predecessor());
    } else {
        SearchNode* startRoot = startClosed_.Last();
        SearchNode* goalFirst = goalOpen_.First();
        if (goalFirst != nullptr && startRoot != nullptr && !goalFirst->Equals(*startRoot)) {
            // Here the goal side made the meeting node, so the start half stops one node short and
            // the goal chain reports the meeting node itself.
            SearchBase::ReportPath(startClosed_.First()->predecessor());
        }
        ReportChain(goalFirst);
    }
    return SearchOutcome::kSolved;
}

bool BidirectionalBreadthFirstSearch::AddNode(SearchNodeList& open, SearchNodeList& closed, SearchNode* node) {
    if (closed.Find(*node) != nullptr || open.Find(*node) != nullptr) return false;
    return Add(open.AddBack(node));
}

bool BidirectionalDepthFirstSearch::AddNode(SearchNodeList& open, SearchNodeList& closed, SearchNode* node) {
    if (closed.Find(*node) != nullptr || open.Find(*node) != nullptr) return false;
    return Add(open.AddFront(node));
}

bool BidirectionalBreadthFirstSearchUnchecked::AddNode(SearchNodeList& open, SearchNodeList& /*closed*/,
                                                       SearchNode* node) {
    // Duplicates are accepted, so this gives false only when the insertion fails.
    return Add(open.AddBack(node));
}

bool BidirectionalDepthFirstSearchUnchecked::AddNode(SearchNodeList& open, SearchNodeList& /*closed*/,
                                                     SearchNode* node) {
    // Same acceptance as the breadth-first form, but the newest node is expanded first.
    return Add(open.AddFront(node));
}
