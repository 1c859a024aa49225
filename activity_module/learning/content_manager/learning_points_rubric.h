#pragma once
// LearningPointsRubric: the learning points a scoring session earns by its percentage, read from the
// data dictionary lpRubric (a table SCORE, LP in falling order of SCORE, and VERSION_ID naming the
// rubric's edition). Without the dictionary every session earns 0.
#include <cstdint>
#include <vector>

#include "wire/edict.h"

class LearningPointsRubric {
  public:
    // Reads lpRubric.
    LearningPointsRubric();

    bool loaded() const { return loaded_; }
    NameAtom version() const { return version_; }
    // The points of the first row whose SCORE is below `score`; 0 when none is or nothing was read.
    std::int32_t PointsFor(std::int32_t score) const;

  private:
    struct Row {
        std::int32_t threshold;
        std::int32_t points;
    };
    std::vector<Row> rows_;
    NameAtom version_ = 0;
    bool loaded_ = false;
};
