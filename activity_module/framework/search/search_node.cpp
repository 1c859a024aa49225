/*
 * Default behaviour for search nodes, and the linking of one node's successors.
 */
#include "framework/search/search_node.h"

#include "framework/search/search_messages.h"

bool SearchNode::IsImprovedBy(const SearchNode& /*other*/) const {
    return true;
}

std::int32_t SearchNode::Compare(const SearchNodeBase& /*other*/) const {
    return 0;
}

SearchNode* SearchNode::do_operator(std::int32_t /*op*/) {
    WriteSearchMessage("Wrong do_operator() function called!");
    return nullptr;
}

SearchNode* SearchNode::Expand(std::int32_t operators) {
    SearchNode* successors = nullptr;
    // Counting down while putting each child in front leaves ascending order: if 0 and 2 apply, 2
    // is made first and the chain reads 0, 2.
    for (std::int32_t op = operators - 1; op >= 0; --op) {
        if (SearchNode* child = do_operator(op)) {
            child->SetNext(successors);
            successors = child;
        }
    }
    return successors;
}
