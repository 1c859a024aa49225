/*
 * Shows the records in two groups, scores above times, with one row per board size, and moves a
 * highlight through all the rows on a timer. The constructor makes the labels once and keeps them
 * in rows_, numbered straight through both groups. After that fill() only writes texts and
 * paintRow() only sets colours. A confirmed reset calls the function handed in, fills the rows
 * from scores_ again and starts the highlight from the top.
 */
#include "ui/high_score_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialog_art.h"
#include "ui/elided_text.h"
#include "ui/program_title.h"

namespace pairlane {
namespace {

constexpr std::array<const char*, 4> kSizeLabels = {"4 x 4", "6 x 6", "8 x 8", "10 x 10"};
constexpr std::array<const char*, 5> kHeaders = {"Grid Size", "Name", "Score", "Time", "Date"};

// Control ids of one group: headers, row labels, then name, score, time and date of each row.
struct GroupIds {
    int firstHeader;
    int firstLabel;
    int firstName;
    int firstScore;
    int firstTime;
    int firstDate;
};
// An id is the first of its series plus the row, or plus the column for headers: the name in the 8
// x 8 row (i = 2) of the times is 1008 + 2 = 1010. The series touch, names 1004-1007 and 1008-1011
// for example, so a fifth row would give two labels the same id.
constexpr GroupIds kScoreIds{1058, 1050, 1004, 1020, 1032, 1042};
constexpr GroupIds kTimeIds{1063, 1054, 1008, 1024, 1036, 1046};

template <typename Label = QLabel>
Label* makeLabel(QWidget* parent, int id, const QString& text = {}) {
    auto* label = new Label(parent);
    label->setText(text);
    label->setObjectName(QString::number(id));
    // A label does not paint its background by default; without this the Window colour from
    // setColors() would not show.
    label->setAutoFillBackground(true);
    return label;
}

// The name column is as wide as the empty record's name: longer names are shortened, and the
// table keeps its size whatever the names.
ElidedLabel* makeNameLabel(QWidget* parent, int id) {
    auto* label = makeLabel<ElidedLabel>(parent, id);
    const QString widest = QString::fromUtf8(kEmptyRecordName.data(), static_cast<qsizetype>(kEmptyRecordName.size()));
    // ElidedLabel takes the margins off again, so the empty record's name fits unshortened with up
    // to 8 pixels to spare.
    label->setFixedWidth(label->fontMetrics().horizontalAdvance(widest) + 2 * label->margin() + 8);
    return label;
}

void setColors(QLabel* label, const QColor& text, const QColor& background) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Window, background);
    label->setPalette(p);
}

}  // namespace

HighScoreTable::HighScoreTable(const HighScores& scores, std::function<void()> resetScores,
                               MessageBoxes& boxes, QWidget* parent)
    : ZoomOpenDialog(parent), scores_(scores), resetScores_(std::move(resetScores)), boxes_(boxes) {
    setObjectName(QStringLiteral("166"));
    setWindowTitle(programTitle());
    // Set before the labels exist: they inherit this font, and makeNameLabel() measures with it. A
    // later change would leave the name column at the old width.
    setFont(QFont(QStringLiteral("Arial"), 9));

    auto* banner = new QHBoxLayout;
    for (int side = 0; side < 3; ++side) {
        auto* picture = new QLabel(this);
        if (side == 1) {
            picture->setPixmap(dialog_art::picture(dialog_art::kHighScoreTitle));
        } else {
            picture->setPixmap(dialog_art::picture(dialog_art::kTrophyIcon));
        }
        banner->addWidget(picture, side == 1 ? 1 : 0, Qt::AlignCenter);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(banner);
    const std::array<std::pair<const char*, GroupIds>, 2> groups = {std::pair{"High Scores", kScoreIds},
                                                                    std::pair{"Fastest Times", kTimeIds}};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        auto* box = new QGroupBox(QString::fromLatin1(groups[g].first), this);
        auto* grid = new QGridLayout(box);
        const GroupIds& ids = groups[g].second;
        for (int c = 0; c < 5; ++c) {
            QLabel* header = makeLabel(box, ids.firstHeader + c,
                                       QString::fromLatin1(kHeaders[static_cast<std::size_t>(c)]));
            setColors(header, QColor(0, 0, 255), QColor(0, 255, 255));
            grid->addWidget(header, 0, c);
        }
        for (int i = 0; i < kBoardSizeCount; ++i) {
            // The rows of the second group follow those of the first: with four sizes, the 8 x 8
            // times are row 1 * 4 + 2 = 6. fill() undoes this with the same numbers.
            auto& row = rows_[g * kBoardSizeCount + static_cast<std::size_t>(i)];
            row = {makeLabel(box, ids.firstLabel + i,
                             QString::fromLatin1(kSizeLabels[static_cast<std::size_t>(i)])),
                   makeNameLabel(box, ids.firstName + i), makeLabel(box, ids.firstScore + i),
                   makeLabel(box, ids.firstTime + i), makeLabel(box, ids.firstDate + i)};
            for (int c = 0; c < 5; ++c) grid->addWidget(row[static_cast<std::size_t>(c)], i + 1, c);
        }
        grid->setColumnStretch(1, 1);
        layout->addWidget(box);
    }

    auto* reset = new QPushButton(QStringLiteral("Reset Scores"), this);
    reset->setObjectName(QStringLiteral("18"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("1"));
    // Enter closes the table and does not start a reset.
    close->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(reset);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(reset, &QPushButton::clicked, this, &HighScoreTable::askReset);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    fill();
    // Every row gets its colours once here; from then on a timer step repaints just the row it
    // leaves and the row it enters.
    for (int r = 0; r < kRows; ++r) paintRow(r, r == highlighted_);
    timer_.setInterval(kHighlightMs);
    connect(&timer_, &QTimer::timeout, this, &HighScoreTable::advanceHighlight);
    timer_.start();
}

void HighScoreTable::fill() {
    for (int r = 0; r < kRows; ++r) {
        // With four sizes, row 6 is not below 4 and so reads bestTimes, at 6 % 4 = 2, the 8 x 8
        // record.
        const ScoreTable& table = r < kBoardSizeCount ? scores_.bestScores : scores_.bestTimes;
        const ScoreRecord& record = table[static_cast<std::size_t>(r % kBoardSizeCount)];
        const auto& row = rows_[static_cast<std::size_t>(r)];
        // Column 1 must stay a label from makeNameLabel(), or this cast is invalid. A plain
        // setText() would not reach the kept full text, and the next resize would bring the old
        // name back.
        static_cast<ElidedLabel*>(row[1])->setFullText(QString::fromStdString(record.name));
        row[2]->setText(QString::number(record.score));
        row[3]->setText(QString::fromStdString(formatRecordTime(record.time)));
        row[4]->setText(QString::fromStdString(formatRecordDate(record)));
    }
}

void HighScoreTable::paintRow(int row, bool highlighted) {
    const QPalette base = palette();
    for (QLabel* control : rows_[static_cast<std::size_t>(row)]) {
        if (highlighted) {
            setColors(control, QColor(255, 0, 0), QColor(255, 255, 0));
        } else {
            // The normal colours are read from the dialog's palette at each call, not from the
            // label, whose own palette may still hold the highlight.
            setColors(control, base.color(QPalette::WindowText), base.color(QPalette::Button));
        }
        // Paints at once, where update() would wait for the event loop.
        control->repaint();
    }
}

void HighScoreTable::advanceHighlight() {
    paintRow(highlighted_, false);
    // The old row is painted back before the index moves on; after the last row it returns to 0.
    highlighted_ = (highlighted_ + 1) % kRows;
    paintRow(highlighted_, true);
}

void HighScoreTable::askReset() {
    if (!boxes_.question(this, QStringLiteral("Do you want to reset the high scores?"))) return;
    // Without a reset function the records stay as they are, and only the texts and the highlight
    // are refreshed.
    if (resetScores_) resetScores_();
    fill();
    // Cleared before the index is set to 0, since otherwise the old row would stay red on yellow
    // beside the first.
    paintRow(highlighted_, false);
    highlighted_ = 0;
    paintRow(highlighted_, true);
    update();
}

}  // namespace pairlane
