#include "learning/content_manager/problem_record.h"

#include "vellum/ferrule/ferrule.h"

namespace {

const NameAtom kDescription = KoNameGet("DESCRIPTION");
const NameAtom kFormatParams = KoNameGet("FORMATPARAMS");
const NameAtom kContent = KoNameGet("CONTENT");
const NameAtom kInput = KoNameGet("INPUT");
const NameAtom kFeedback = KoNameGet("FEEDBACK");

}  // namespace

EDict* ProblemRecords::Create() {
    auto tree = std::make_unique<Tree>();
    for (EDict* record : {&tree->root, &tree->description, &tree->formatParams, &tree->content, &tree->input,
                          &tree->feedback}) {
        EDictInit(record);
    }
    EDictSetDict(&tree->description, kFormatParams, &tree->formatParams);
    EDictSetDict(&tree->root, kDescription, &tree->description);
    EDictSetDict(&tree->root, kContent, &tree->content);
    EDictSetDict(&tree->root, kInput, &tree->input);
    EDictSetDict(&tree->root, kFeedback, &tree->feedback);
    EDict* root = &tree->root;
    trees_.emplace(root, std::move(tree));
    return root;
}

bool ProblemRecords::Destroy(const EDict* root) {
    return trees_.erase(root) != 0;
}
