#include "ui/preferences_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

#include "artwork/art_ids.h"
#include "ui/art_resources.h"
#include "ui/dialog_art.h"

namespace pairlane {
namespace {

constexpr std::array<int, 4> kSides = {4, 6, 8, 10};

QColor toQColor(ColorValue c) {
    return QColor(colorRed(c), colorGreen(c), colorBlue(c));
}

// An icon that acts as a click on the control beside it.
class ClickableIcon final : public QLabel {
  public:
    ClickableIcon(int id, int iconId, std::function<void()> onClick, QWidget* parent)
        : QLabel(parent), onClick_(std::move(onClick)) {
        if (id != 0) setObjectName(QString::number(id));
        setPixmap(dialog_art::picture(iconId));
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && onClick_) onClick_();
    }

  private:
    std::function<void()> onClick_;
};

QLabel* plainIcon(int iconId, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(dialog_art::picture(iconId));
    return label;
}

template <typename Control>
Control* withId(Control* control, int id, const char* tip) {
    control->setObjectName(QString::number(id));
    control->setToolTip(QString::fromLatin1(tip));
    return control;
}

}  // namespace

PreferenceValues preferenceValuesOf(const GameSettings& s) {
    return {s.useTimer, s.sound, s.zoomEffects, s.flipFlash, s.duplicates, s.cells, s.players};
}

bool takeOverPreferences(GameSettings& s, const PreferenceValues& v) {
    const bool newGame = s.cells != v.side || s.players != v.players;
    s.useTimer = v.useTimer;
    s.sound = v.sound;
    s.zoomEffects = v.zoomEffects;
    setZoomEffectsEnabled(v.zoomEffects);
    s.flipFlash = v.flipFlash;
    s.duplicates = v.duplicates;
    s.cells = v.side;
    s.players = v.players;
    return newGame;
}

ColorChooser standardColorChooser() {
    return [](ColorValue initial, QWidget* parent) -> std::optional<ColorValue> {
        const QColor chosen = QColorDialog::getColor(toQColor(initial), parent);
        if (!chosen.isValid()) return std::nullopt;
        return makeColorValue(chosen.red(), chosen.green(), chosen.blue());
    };
}

ColorSwatch::ColorSwatch(ColorValue& color, ColorChooser chooser, QWidget* parent)
    : QPushButton(parent), color_(color), chooser_(std::move(chooser)) {
    setCursor(artCursor(art::kCursorFaceDown));
    connect(this, &QPushButton::clicked, this, &ColorSwatch::chooseColor);
}

void ColorSwatch::chooseColor() {
    if (!chooser_) return;
    if (const auto chosen = chooser_(color_, window())) {
        color_ = *chosen;
        update();
    }
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    p.setPen(Qt::black);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
    for (int i = 0; i < 2; ++i) {
        p.setPen(QColor(255, 255, 255));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QColor(127, 127, 127));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    }
    p.fillRect(r, toQColor(color_));
}

PreferencesDialog::PreferencesDialog(GameSettings& settings, int screenHeight, QWidget* parent,
                                     ColorChooser chooser)
    : ZoomOpenDialog(parent) {
    setObjectName(QStringLiteral("134"));
    setWindowTitle(QStringLiteral("Pair Lane Preferences"));

    // Colours.
    auto* colors = new QGroupBox(QStringLiteral("Colors"), this);
    auto* colorRows = new QFormLayout;
    const std::array<std::tuple<int, const char*, ColorValue*, const char*>, 3> swatches = {
        std::tuple{1000, "Revealed Tiles:", &settings.revealColor,
                   "Set the background color of the revealed tiles"},
        std::tuple{1001, "Matched Tiles:", &settings.matchColor,
                   "Set the background color of the matched tiles"},
        std::tuple{1004, "Initial Flip:", &settings.flipColor, "Set the color for the flip effect"}};
    for (const auto& [id, label, color, tip] : swatches) {
        colorRows->addRow(QString::fromLatin1(label),
                          withId(new ColorSwatch(*color, chooser, colors), id, tip));
    }
    auto* colorsLayout = new QHBoxLayout(colors);
    colorsLayout->addWidget(plainIcon(dialog_art::kColorsIcon, colors), 0, Qt::AlignTop);
    colorsLayout->addLayout(colorRows);

    // Board size.
    auto* size = new QGroupBox(QStringLiteral("Playfield &Size"), this);
    auto* sizeRadios = new QVBoxLayout;
    const std::array<std::tuple<int, const char*, const char*>, 4> sizeControls = {
        std::tuple{1069, "&4 x 4", "Set the playfield size to 4 x 4"},
        std::tuple{1070, "&6 x 6", "Set the playfield size to 6 x 6"},
        std::tuple{1071, "&8 x 8", "Set the playfield size to 8 x 8"},
        std::tuple{1072, "&10 x 10", "Set the playfield size to 10 x 10"}};
    for (std::size_t i = 0; i < sizes_.size(); ++i) {
        const auto& [id, label, tip] = sizeControls[i];
        sizes_[i] = withId(new QRadioButton(QString::fromLatin1(label), size), id, tip);
        // The largest board is refused on a screen too small for it, as the menu does.
        sizes_[i]->setEnabled(boardSideFitsScreen(kSides[i], screenHeight));
        sizes_[i]->setChecked(kSides[i] == settings.cells);
        sizeRadios->addWidget(sizes_[i]);
    }
    auto* sizeLayout = new QHBoxLayout(size);
    sizeLayout->addWidget(plainIcon(dialog_art::kSizeIcon, size), 0, Qt::AlignTop);
    sizeLayout->addLayout(sizeRadios);

    // Clock and sound.
    auto* timerBox = new QGroupBox(QStringLiteral("Game Timer"), this);
    timer_ = withId(new QCheckBox(QStringLiteral("&Enable"), timerBox), 1002, "Enable the play timer");
    auto* timerLayout = new QHBoxLayout(timerBox);
    timerLayout->addWidget(new ClickableIcon(
        1078, dialog_art::kTimerIcon,
        [this] {
            if (timer_->isEnabled()) timer_->click();
        },
        timerBox));
    timerLayout->addWidget(timer_);

    auto* soundBox = new QGroupBox(QStringLiteral("Sound Effects"), this);
    sound_ = withId(new QCheckBox(QStringLiteral("O&n"), soundBox), 1003, "Enable sound effects");
    auto* soundLayout = new QHBoxLayout(soundBox);
    soundLayout->addWidget(new ClickableIcon(
        1079, dialog_art::kSoundIcon, [this] { sound_->click(); }, soundBox));
    soundLayout->addWidget(sound_);

    // Players.
    auto* players = new QGroupBox(QStringLiteral("&Players"), this);
    one_ = withId(new QRadioButton(QStringLiteral("&One"), players), 1076, "Select one player game");
    two_ = withId(new QRadioButton(QStringLiteral("&Two"), players), 1077, "Select two player game");
    auto* oneIcon = withId(new ClickableIcon(
                               0, dialog_art::kOnePlayerIcon, [this] { one_->click(); }, players),
                           1080, "Select one player game");
    auto* twoIcon = withId(new ClickableIcon(
                               0, dialog_art::kTwoPlayersIcon, [this] { two_->click(); }, players),
                           1081, "Select two player game");
    auto* playersLayout = new QGridLayout(players);
    playersLayout->addWidget(oneIcon, 0, 0);
    playersLayout->addWidget(one_, 0, 1);
    playersLayout->addWidget(twoIcon, 1, 0);
    playersLayout->addWidget(two_, 1, 1);

    // Misc.
    auto* misc = new QGroupBox(QStringLiteral("Misc"), this);
    zoom_ = withId(new QCheckBox(QStringLiteral("&Zoom Effects"), misc), 1087, "Toggle zoom effects");
    flip_ = withId(new QCheckBox(QStringLiteral("&Flip Pieces"), misc), 1088, "Flash tiles when flipped");
    duplicates_ = withId(new QCheckBox(QStringLiteral("Allow &Duplicates"), misc), 1089,
                         "Allow duplicate pairs of tiles");
    auto* miscLayout = new QVBoxLayout(misc);
    miscLayout->addWidget(zoom_);
    miscLayout->addWidget(flip_);
    miscLayout->addWidget(duplicates_);

    auto* ok = withId(new QPushButton(QStringLiteral("OK"), this), 1, "Save changes");
    ok->setDefault(true);
    auto* cancel = withId(new QPushButton(QStringLiteral("Cancel"), this), 2, "Cancel changes");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(colors, 0, 0);
    grid->addWidget(size, 0, 1);
    grid->addWidget(timerBox, 1, 0);
    grid->addWidget(soundBox, 1, 1);
    grid->addWidget(players, 2, 0);
    grid->addWidget(misc, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);

    timer_->setChecked(settings.useTimer);
    sound_->setChecked(settings.sound);
    zoom_->setChecked(settings.zoomEffects);
    flip_->setChecked(settings.flipFlash);
    duplicates_->setChecked(settings.duplicates);
    (settings.players == 2 ? two_ : one_)->setChecked(true);
    applyTimerRule();
    connect(one_, &QRadioButton::toggled, this, &PreferencesDialog::applyTimerRule);
}

void PreferencesDialog::applyTimerRule() {
    timer_->setEnabled(one_->isChecked());
}

PreferenceValues PreferencesDialog::values() const {
    PreferenceValues v;
    v.useTimer = timer_->isChecked();
    v.sound = sound_->isChecked();
    v.zoomEffects = zoom_->isChecked();
    v.flipFlash = flip_->isChecked();
    v.duplicates = duplicates_->isChecked();
    v.side = kDefaultBoardSide;
    for (std::size_t i = 0; i < sizes_.size(); ++i) {
        if (sizes_[i]->isChecked()) v.side = kSides[i];
    }
    v.players = two_->isChecked() ? 2 : 1;
    return v;
}

}  // namespace pairlane
