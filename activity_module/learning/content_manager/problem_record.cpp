/*
 * Builds each problem as one heap block of linked dictionaries and finds it again by its root's
 * address.
 */
#include "learning/content_manager/problem_record.h"

#include "learning/learning_keys.h"

namespace {

using learnkey::CONTENT;
using learnkey::DESCRIPTION;
using learnkey::FEEDBACK;
using learnkey::FORMATPARAMS;
using learnkey::INPUT;

}  // namespace

EDict* ProblemRecords::Create() {
    auto tree = std::make_unique<Tree>();
    for (EDict* record : {&tree->root, &tree->description, &tree->formatParams, &tree->content, &tree->input,
                          &tree->feedback}) {
        EDictInit(record);
    }
    EDictSetDict(&tree->description, FORMATPARAMS, &tree->formatParams);
    EDictSetDict(&tree->root, DESCRIPTION, &tree->description);
    EDictSetDict(&tree->root, CONTENT, &tree->content);
    EDictSetDict(&tree->root, INPUT, &tree->input);
    EDictSetDict(&tree->root, FEEDBACK, &tree->feedback);
    EDict* root = &tree->root;
    // The root's address is taken before the move empties tree. Moving the pointer leaves the
    // block in place, so the links between the dictionaries stay valid.
    trees_.emplace(root, std::move(tree));
    return root;
}

bool ProblemRecords::Destroy(const EDict* root) {
    return trees_.erase(root) != 0;
}
