/*
 * Loads a table of score thresholds and points once, at construction, and then answers lookups
 * from memory in the order of the rows.
 */
#include "learning/content_manager/learning_points_rubric.h"

#include "host/data_dictionary.h"
#include "learning/learning_keys.h"
#include "vellum/ferrule/ferrule.h"

namespace {

const NameAtom kLpRubric = KoNameGet("lpRubric");
const NameAtom& kScore = learnkey::SCORE;
const NameAtom kLp = KoNameGet("LP");
const NameAtom& kVersionId = learnkey::VERSION_ID;

}  // namespace

LearningPointsRubric::LearningPointsRubric() {
    DataDictionary rubric;
    if (!OpenDataDictionary(&rubric, kLpRubric)) return;
    loaded_ = true;
    rubric.GetName(kVersionId, version_);
    const std::int32_t rows = rubric.GetRowCount();
    for (std::int32_t row = 0; row < rows; ++row) {
        // A cell that cannot be read leaves its 0.
        Row entry{0, 0};
        rubric.GetRowRawLong(kScore, row, entry.threshold);
        rubric.GetRowRawLong(kLp, row, entry.points);
        rows_.push_back(entry);
    }
    rubric.CloseIfOwned();
}

std::int32_t LearningPointsRubric::PointsFor(std::int32_t score) const {
    for (const Row& row : rows_) {
        // The comparison is strict and the first match wins: with rows 90 for 10 and 70 for 5, a
        // score of 91 earns 10 but 90 earns 5.
        if (row.threshold < score) return row.points;
    }
    return 0;
}
