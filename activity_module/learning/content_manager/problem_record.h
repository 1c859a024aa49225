#pragma once
// ProblemRecords: the problem records the content manager hands out. A problem record is a root EDict
// with DESCRIPTION (holding FORMATPARAMS), CONTENT, INPUT and FEEDBACK as dictionary entries; the
// requester keeps the root's address from cmCreateProblem to cmDestroyProblem. Only roots made here and
// not yet freed are ever touched.
#include <memory>
#include <unordered_map>

#include "wire/edict.h"

class ProblemRecords {
  public:
    // A new tree; the returned root stays valid until Destroy or the end of this object.
    EDict* Create();
    // Frees the tree of `root` when it is one of these; false (nothing done) for anything else.
    bool Destroy(const EDict* root);
    bool Owns(const EDict* root) const { return trees_.count(root) != 0; }
    std::size_t size() const { return trees_.size(); }

  private:
    struct Tree {
        EDict root;
        EDict description;
        EDict formatParams;
        EDict content;
        EDict input;
        EDict feedback;
    };
    std::unordered_map<const EDict*, std::unique_ptr<Tree>> trees_;
};
