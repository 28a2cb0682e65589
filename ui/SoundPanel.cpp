/*
 * Builds a Qt panel that shows the engine's current sound, a tree of sounds grouped by family with
 * an optional favourites group first, a drum-kit combo box, one slider per fader level and a
 * status line, and keeps them in step with the engine in both directions. User actions reach the
 * engine through lambdas and small handlers, while engine signals come back to showSound,
 * rebuildList, showKits, engineKitChanged, engineLevelChanged and refreshState. The updating flag
 * is raised with QScopedValueRollback whenever the panel writes to its own widgets, so those
 * writes are not sent back to the engine as user choices. The static helpers build names and texts
 * without touching widgets, and a null engine leaves the panel showing an empty state.
 */
#include "ui/SoundPanel.h"

#include "ui/PanelNames.h"

#include "audio/ControlMap.h"
#include "ui/OutputSettingsDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

using kal::audio::Engine;
using kal::audio::familyOf;
using kal::audio::Sound;
using kal::ui::named;

namespace {

// Families are numbered 0 to 15; familyName and groupByFamily treat any number outside that range
// as no family.
constexpr int g_families = 16;

// Indexed by Engine::Level.
constexpr const char *g_levelNames[] = {
    QT_TRANSLATE_NOOP("SoundPanel", "Volume"),
    QT_TRANSLATE_NOOP("SoundPanel", "Reverb"),
    QT_TRANSLATE_NOOP("SoundPanel", "Chorus"),
    QT_TRANSLATE_NOOP("SoundPanel", "Drums"),
    QT_TRANSLATE_NOOP("SoundPanel", "Keys volume"),
    QT_TRANSLATE_NOOP("SoundPanel", "Keys pan"),
    QT_TRANSLATE_NOOP("SoundPanel", "Cutoff"),
    QT_TRANSLATE_NOOP("SoundPanel", "Resonance"),
    QT_TRANSLATE_NOOP("SoundPanel", "Attack"),
    QT_TRANSLATE_NOOP("SoundPanel", "Release"),
    QT_TRANSLATE_NOOP("SoundPanel", "Keys reverb"),
    QT_TRANSLATE_NOOP("SoundPanel", "Keys chorus"),
    QT_TRANSLATE_NOOP("SoundPanel", "Second volume"),
};
// Ties the table to the Engine::Level enumeration, so levelName can index it by level directly
// once its range check passes.
static_assert(std::size(g_levelNames) == Engine::LevelCount);

// On the keyboard's display a family's name leaves room for a sound number of three digits
// in the 16 columns; these are shorter there, the others fit as they are.
struct DisplayFamily {
    int family;
    const char *name;
};
// Consulted by familyName only when forDisplay is set; a family not listed here falls back to its
// category name.
constexpr DisplayFamily g_displayFamilies[] = {
    {1, QT_TRANSLATE_NOOP("SoundPanel", "Chrom. perc.")},
    {9, QT_TRANSLATE_NOOP("SoundPanel", "Flutes")},
    {12, QT_TRANSLATE_NOOP("SoundPanel", "Synth FX")},
    {15, QT_TRANSLATE_NOOP("SoundPanel", "Sound FX")},
};

// Empty list that showSound reads when there is no engine, so it can bind a reference in both
// cases.
const std::vector<Sound> g_noSounds;

// Every name goes through panelName with the same SoundPanel context the QT_TRANSLATE_NOOP entries
// above were marked with, and forDisplay is passed on unchanged.
QString translatedName(const char *english, bool forDisplay)
{
    return kal::ui::panelName("SoundPanel", english, forDisplay);
}

} // namespace

// Widgets are created and laid out first and connected afterwards. showKits and retranslate run
// last because retranslate sets every text and calls rebuildList and refreshState, which need all
// the widgets to exist.
SoundPanel::SoundPanel(Engine *engine, QWidget *parent)
    : QWidget(parent)
    , engine(engine)
{
    soundBox = named(new QGroupBox(this), "soundBox");
    titleLabel = named(new QLabel(soundBox), "titleLabel");
    QFont titleFont = titleLabel->font();
    // A font set in pixels reports a point size of -1; the scaling is then skipped and only the
    // bold weight applies.
    if (titleFont.pointSizeF() > 0)
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setWeight(QFont::Bold);
    titleLabel->setFont(titleFont);
    titleLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    infoLabel = named(new QLabel(soundBox), "infoLabel");
    previousButton = named(new QPushButton(soundBox), "previousButton");
    nextButton = named(new QPushButton(soundBox), "nextButton");
    familyButton = named(new QPushButton(soundBox), "familyButton");
    favouriteButton = named(new QPushButton(soundBox), "favouriteButton");
    favouriteButton->setCheckable(true);
    soundTree = named(new QTreeWidget(soundBox), "soundTree");
    soundTree->setHeaderHidden(true);
    soundTree->setColumnCount(1);
    soundTree->setUniformRowHeights(true);
    soundTree->setMinimumHeight(150);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(previousButton);
    buttons->addWidget(nextButton);
    buttons->addWidget(familyButton);
    buttons->addWidget(favouriteButton);
    buttons->addStretch();
    auto *soundGrid = new QGridLayout(soundBox);
    soundGrid->addWidget(titleLabel, 0, 0);
    soundGrid->addWidget(infoLabel, 1, 0);
    soundGrid->addLayout(buttons, 2, 0);
    soundGrid->addWidget(soundTree, 0, 1, 4, 1);
    soundGrid->setRowStretch(3, 1);
    soundGrid->setColumnStretch(0, 2);
    soundGrid->setColumnStretch(1, 3);

    mixBox = named(new QGroupBox(this), "mixBox");
    kitLabel = named(new QLabel(mixBox), "kitLabel");
    kitCombo = named(new QComboBox(mixBox), "kitCombo");
    kitLabel->setBuddy(kitCombo);
    auto *mixGrid = new QGridLayout(mixBox);
    mixGrid->addWidget(kitLabel, 0, 0, 1, 4);
    mixGrid->addWidget(kitCombo, 1, 0, 1, 4);
    // One vertical slider and one label for each entry of sliders. Slider i drives level
    // g_faderLevels[i], and the lambda captures i so sliderMoved knows which slider moved. The
    // initial value is set before the connect, so filling it in sends nothing back to the engine.
    for (int i = 0; i < int(sliders.size()); ++i) {
        QSlider *slider = new QSlider(Qt::Vertical, mixBox);
        slider->setRange(0, 127);
        slider->setMinimumHeight(90);
        if (engine)
            slider->setValue(engine->level(kal::audio::controls::g_faderLevels[size_t(i)]));
        QLabel *label = new QLabel(mixBox);
        label->setAlignment(Qt::AlignCenter);
        label->setBuddy(slider);
        slider->setObjectName(QStringLiteral("slider%1").arg(i));
        label->setObjectName(QStringLiteral("sliderLabel%1").arg(i));
        mixGrid->addWidget(slider, 2, i, Qt::AlignHCenter);
        mixGrid->addWidget(label, 3, i);
        sliders[size_t(i)] = slider;
        sliderLabels[size_t(i)] = label;
        connect(slider, &QSlider::valueChanged, this,
                [this, i](int value) { sliderMoved(i, value); });
    }
    mixGrid->setRowStretch(2, 1);

    statusLabel = named(new QLabel(this), "statusLabel");
    statusLabel->setWordWrap(true);
    statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    outputButton = named(new QPushButton(this), "outputButton");
    connect(outputButton, &QPushButton::clicked, this, &SoundPanel::openOutputSettings);

    auto *boxes = new QHBoxLayout;
    boxes->addWidget(soundBox, 3);
    boxes->addWidget(mixBox, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(boxes, 1);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(statusLabel, 1);
    statusRow->addWidget(outputButton, 0, Qt::AlignTop);
    layout->addLayout(statusRow, 0);

    // The tree's current item also changes when it is cleared or rebuilt; treeCurrentChanged
    // ignores those changes while updating is set.
    connect(soundTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { treeCurrentChanged(current); });
    connect(kitCombo, &QComboBox::currentIndexChanged, this,
            [this](int index) { kitChosen(index); });
    if (engine) {
        // The engine is the context object, so these connections are dropped when the engine is
        // destroyed.
        connect(previousButton, &QPushButton::clicked, engine, [engine] { engine->step(-1); });
        connect(nextButton, &QPushButton::clicked, engine, [engine] { engine->step(1); });
        connect(familyButton, &QPushButton::clicked, engine, &Engine::nextCategory);
        // The button's new checked state becomes the favourite flag of whichever sound is current
        // at the moment of the click.
        connect(favouriteButton, &QPushButton::clicked, engine,
                [engine](bool on) { engine->setFavourite(engine->currentSound(), on); });
        connect(engine, &Engine::favouritesChanged, this, &SoundPanel::rebuildList);
        // A fresh load changes both the sound list and the kit list, so both are rebuilt.
        connect(engine, &Engine::soundsLoaded, this, [this] {
            rebuildList();
            showKits();
        });
        connect(engine, &Engine::soundChanged, this, &SoundPanel::showSound);
        connect(engine, &Engine::kitChanged, this, &SoundPanel::engineKitChanged);
        connect(engine, &Engine::levelChanged, this, &SoundPanel::engineLevelChanged);
        // State and output changes both alter the status sentence, so both refresh it.
        connect(engine, &Engine::stateChanged, this, &SoundPanel::refreshState);
        connect(engine, &Engine::outputChanged, this, &SoundPanel::refreshState);
    }

    // Runs even without an engine, leaving the combo empty and disabled.
    showKits();
    retranslate();
}

// Out-of-range families give an empty string. With forDisplay the short names take precedence;
// otherwise the engine's category name is translated. Example: family 9 with forDisplay gives the
// translated "Flutes", and without it gives the translation of categoryName(9).
QString SoundPanel::familyName(int family, bool forDisplay)
{
    if (family < 0 || family >= g_families)
        return {};
    if (forDisplay) {
        const auto shorter = std::find_if(
            std::begin(g_displayFamilies), std::end(g_displayFamilies),
            [family](const DisplayFamily &entry) { return entry.family == family; });
        if (shorter != std::end(g_displayFamilies))
            return translatedName(shorter->name, true);
    }
    return translatedName(kal::audio::categoryName(family), forDisplay);
}

// Levels outside Master to LevelCount - 1 give an empty string rather than reading past the table.
QString SoundPanel::levelName(Engine::Level level, bool forDisplay)
{
    if (level < Engine::Master || level >= Engine::LevelCount)
        return {};
    return translatedName(g_levelNames[level], forDisplay);
}

// A note for which drumNoteName returns null is shown as its plain number, untranslated.
QString SoundPanel::drumName(int note, bool forDisplay)
{
    const char *name = kal::audio::drumNoteName(note);
    if (!name)
        return QString::number(note);
    return translatedName(name, forDisplay);
}

// rowOfFamily maps each family to its position in groups, so a family keeps the place of its first
// sound. Example: sounds 0, 1 and 2 in families 3, 0 and 3 give the group for family 3 holding [0,
// 2], then the group for family 0 holding [1]. Indices refer to the input vector, so skipped
// sounds leave gaps.
std::vector<SoundPanel::FamilyGroup> SoundPanel::groupByFamily(const std::vector<Sound> &sounds)
{
    std::vector<FamilyGroup> groups;
    std::map<int, size_t> rowOfFamily;
    for (size_t i = 0; i < sounds.size(); ++i) {
        const int family = familyOf(sounds[i]);
        if (family < 0 || family >= g_families)
            continue;
        auto row = rowOfFamily.find(family);
        if (row == rowOfFamily.end()) {
            row = rowOfFamily.emplace(family, groups.size()).first;
            groups.push_back({family, {}});
        }
        groups[row->second].sounds.push_back(int(i));
    }
    return groups;
}

// Example: index 6 gives "007  Name". An index of 999 or more gives four or more digits with no
// padding.
QString SoundPanel::soundRowText(int index, const std::string &name)
{
    return QStringLiteral("%1  %2")
        .arg(index + 1, 3, 10, QLatin1Char('0'))
        .arg(QString::fromStdString(name));
}

// An out-of-range index gives an empty string. Example: index 4 of 120 sounds gives "Family -
// sound 5 of 120", with the family's full name.
QString SoundPanel::soundInfoText(const std::vector<Sound> &sounds, int index)
{
    if (index < 0 || index >= int(sounds.size()))
        return {};
    return tr("%1 - sound %2 of %3")
        .arg(familyName(familyOf(sounds[size_t(index)]), false))
        .arg(index + 1)
        .arg(sounds.size());
}

// Copies the engine's values into a plain EngineStatus that stateText reads. missingDevice is
// filled only when the engine reports that the chosen device is missing.
SoundPanel::EngineStatus SoundPanel::statusOf(const Engine &engine)
{
    // What the server or device reported, when it did.
    const double latency = engine.obtainedLatencyMs() > 0 ? engine.obtainedLatencyMs()
                                                          : engine.latencyMs();
    return {engine.state(),
            engine.message(),
            engine.bankPath(),
            engine.deviceName(),
            engine.apiName(),
            engine.sampleRate(),
            latency,
            engine.deviceMissing() ? QString::fromStdString(engine.outputChoice().device)
                                   : QString()};
}

// A default EngineStatus has state Off and gives the starting sentence. A state not named in the
// switch gives an empty string.
QString SoundPanel::stateText(const EngineStatus &status)
{
    switch (status.state) {
    case Engine::Off:
        return tr("Sound: starting...");
    case Engine::NoBank:
        return tr("No sound bank found: reinstall Kalimbrosia (or set the KALIMBROSIA_SOUNDS "
                  "variable to a folder of .sf2 files).");
    case Engine::BankError:
        return tr("The sound bank %1 cannot be read: %2").arg(status.bankPath, status.message);
    case Engine::NoDevice:
        return tr("No sound output found: plug in headphones or speakers. Kalimbrosia tries "
                  "again every few seconds.");
    case Engine::DeviceError:
        return tr("The sound output cannot be used (%1). Close the programs that may hold it; "
                  "Kalimbrosia tries again every few seconds.")
            .arg(status.message);
    case Engine::Ready: {
        // All four at once, so that a device name holding "%3" stays as it is.
        QString text = tr("Sound: %1 (%2), %3 kHz, latency about %4 ms.")
                           .arg(status.deviceName, status.apiName,
                                QString::number(status.sampleRate / 1000.0, 'g', 3),
                                QString::number(std::llround(status.latencyMs)));
        if (!status.missingDevice.isEmpty())
            text += QLatin1Char(' ')
                    + tr("The chosen output %1 is not there: playing on the default output.")
                          .arg(status.missingDevice);
        return text;
    }
    }
    return {};
}

// An index outside the engine's list disables the navigation buttons, shows "No sound" and returns
// before the favourite button and the tree are touched.
void SoundPanel::showSound(int index)
{
    const std::vector<Sound> &sounds = engine ? engine->sounds() : g_noSounds;
    const bool valid = index >= 0 && index < int(sounds.size());
    previousButton->setEnabled(valid);
    nextButton->setEnabled(valid);
    familyButton->setEnabled(valid);
    if (!valid) {
        titleLabel->setText(tr("No sound"));
        infoLabel->clear();
        return;
    }
    titleLabel->setText(QString::fromStdString(sounds[size_t(index)].name));
    infoLabel->setText(soundInfoText(sounds, index));
    showFavourite();

    // Keeps setCurrentItem from reaching treeCurrentChanged and selecting the same sound in the
    // engine again.
    const QScopedValueRollback<bool> guard(updating, true);
    // Among the favourites when it was reached there, in its own family otherwise.
    const bool inFavourites = engine && engine->inFavourites();
    // Only top-level rows whose UserRole flag matches are searched. The favourites row holds true,
    // and family rows hold no data and read as false, so a sound listed both as a favourite and
    // under its family is selected in just one place.
    for (int f = 0; f < soundTree->topLevelItemCount(); ++f) {
        QTreeWidgetItem *familyRow = soundTree->topLevelItem(f);
        if (familyRow->data(0, Qt::UserRole).toBool() != inFavourites)
            continue;
        for (int s = 0; s < familyRow->childCount(); ++s) {
            QTreeWidgetItem *row = familyRow->child(s);
            // Sound rows carry their index into engine->sounds() in UserRole.
            if (row->data(0, Qt::UserRole).toInt() != index)
                continue;
            familyRow->setExpanded(true);
            soundTree->setCurrentItem(row);
            soundTree->scrollToItem(row);
        }
    }
}

// The guard keeps the clearing and refilling, which move the current index, from reaching
// kitChosen and the engine. The combo is disabled whenever it is empty, including when there is no
// engine.
void SoundPanel::showKits()
{
    const QScopedValueRollback<bool> guard(updating, true);
    kitCombo->clear();
    if (engine) {
        for (const Sound &kit : engine->drumKits())
            kitCombo->addItem(QString::fromStdString(kit.name));
        kitCombo->setCurrentIndex(engine->currentKit());
    }
    kitCombo->setEnabled(kitCombo->count() > 0);
}

// Clearing the tree moves its current item; the guard keeps that from selecting a sound in the
// engine.
void SoundPanel::rebuildList()
{
    {
        const QScopedValueRollback<bool> guard(updating, true);
        soundTree->clear();
        if (engine) {
            const std::vector<Sound> &sounds = engine->sounds();
            // The favourites first, a family of their own.
            const std::vector<int> favourites = engine->favouriteSounds();
            if (!favourites.empty()) {
                auto *familyRow = new QTreeWidgetItem(soundTree, {tr("Favourites")});
                // Heading rows are enabled but not selectable, so only sound rows can become the
                // engine's choice.
                familyRow->setFlags(Qt::ItemIsEnabled);
                // This true flag is what showSound matches against inFavourites. The children's
                // UserRole + 1 flag makes treeCurrentChanged call selectFavourite instead of
                // selectSound.
                familyRow->setData(0, Qt::UserRole, true);
                for (int i : favourites) {
                    auto *row = new QTreeWidgetItem(familyRow,
                                                    {soundRowText(i, sounds[size_t(i)].name)});
                    row->setData(0, Qt::UserRole, i);
                    row->setData(0, Qt::UserRole + 1, true);
                }
            }
            for (const FamilyGroup &group : groupByFamily(sounds)) {
                auto *familyRow = new QTreeWidgetItem(soundTree, {familyName(group.family, false)});
                familyRow->setFlags(Qt::ItemIsEnabled);
                for (int i : group.sounds) {
                    // Favourites are also marked with a star in their own family's list.
                    const QString star = engine->isFavourite(i) ? QStringLiteral(" \u2605")
                                                                : QString();
                    auto *row = new QTreeWidgetItem(
                        familyRow, {soundRowText(i, sounds[size_t(i)].name) + star});
                    row->setData(0, Qt::UserRole, i);
                }
            }
        }
    }
    // The rebuilt tree has no selection, so the engine's current sound is selected again, or -1 is
    // used to show "No sound".
    showSound(engine ? engine->currentSound() : -1);
}

// Without an engine the default status is used, which gives the starting sentence. The accessible
// name repeats the text for screen readers.
void SoundPanel::refreshState()
{
    const QString text = stateText(engine ? statusOf(*engine) : EngineStatus{});
    statusLabel->setText(text);
    statusLabel->setAccessibleName(text);
}

// Called from the constructor and on LanguageChange. It ends by rebuilding the tree and the status
// line because the family names, the Favourites heading and the status sentence are translated
// texts held inside them.
void SoundPanel::retranslate()
{
    soundBox->setTitle(tr("Sound of the keys"));
    mixBox->setTitle(tr("Drums and mix"));
    previousButton->setText(tr("Previous"));
    previousButton->setToolTip(tr("Previous sound (main encoder of the MiniLab turned left)"));
    nextButton->setText(tr("Next"));
    nextButton->setToolTip(tr("Next sound (main encoder of the MiniLab turned right)"));
    familyButton->setText(tr("Next family"));
    familyButton->setToolTip(
        tr("First sound of the next family (main encoder of the MiniLab pressed)"));
    soundTree->setAccessibleName(tr("Sounds"));
    favouriteButton->setToolTip(
        tr("Star this sound: the favourites come first in the list, and the main encoder's "
           "press reaches them after the last family"));
    showFavourite();
    outputButton->setText(tr("Sound output..."));
    outputButton->setToolTip(tr("Sound system, device and latency"));
    kitLabel->setText(tr("Drum kit of the &pads:"));
    for (size_t i = 0; i < sliders.size(); ++i) {
        const QString name = levelName(kal::audio::controls::g_faderLevels[i], false);
        sliderLabels[i]->setText(name);
        sliders[i]->setAccessibleName(name);
        // Faders are numbered from 1 for the user.
        sliders[i]->setToolTip(tr("Fader %1 of the MiniLab").arg(i + 1));
    }
    rebuildList();
    refreshState();
}

// outputDialog is a QPointer, so once the dialog closes and deletes itself it reads null and the
// next call builds a new one. While it exists, the same dialog is shown and brought forward. Its
// parent is the panel's top-level window.
void SoundPanel::openOutputSettings()
{
    if (!outputDialog) {
        auto *dialog = new OutputSettingsDialog(engine, window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        outputDialog = dialog;
    }
    outputDialog->show();
    outputDialog->raise();
    outputDialog->activateWindow();
}

// The event still goes to QWidget::changeEvent after retranslating.
void SoundPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Family rows have no UserRole data. The favourites heading does have data but no parent, and the
// parent check excludes it.
void SoundPanel::treeCurrentChanged(QTreeWidgetItem *current)
{
    if (updating || !current || !engine)
        return;
    const QVariant index = current->data(0, Qt::UserRole);
    if (!index.isValid() || !current->parent())
        return;
    if (current->data(0, Qt::UserRole + 1).toBool())
        engine->selectFavourite(index.toInt());
    else
        engine->selectSound(index.toInt());
}

// setChecked emits toggled but not clicked, and only clicked is connected, so this update needs no
// guard. The button is disabled when there is no current sound.
void SoundPanel::showFavourite()
{
    const bool on = engine && engine->isFavourite(engine->currentSound());
    favouriteButton->setEnabled(engine && engine->currentSound() >= 0);
    favouriteButton->setChecked(on);
    // A filled star for a favourite, an empty one to make it one.
    favouriteButton->setText((on ? QStringLiteral("\u2605 ") : QStringLiteral("\u2606 "))
                             + tr("Favourite"));
}

// An index of -1, as sent when the combo is emptied, is ignored.
void SoundPanel::kitChosen(int index)
{
    if (!updating && index >= 0 && engine)
        engine->selectKit(index);
}

// Moves caused by engineLevelChanged arrive with updating set and are not sent back.
void SoundPanel::sliderMoved(int slider, int value)
{
    if (!updating && engine)
        engine->setLevel(kal::audio::controls::g_faderLevels[size_t(slider)], value);
}

// The guard stops the combo's change from returning to the engine through kitChosen.
void SoundPanel::engineKitChanged(int index)
{
    const QScopedValueRollback<bool> guard(updating, true);
    kitCombo->setCurrentIndex(index);
}

// Every slider bound to that level is updated, and a level with no fader changes nothing. The
// guard stops setValue from sending the level back through sliderMoved.
void SoundPanel::engineLevelChanged(Engine::Level level, int value)
{
    for (size_t i = 0; i < kal::audio::controls::g_faderLevels.size(); ++i) {
        if (kal::audio::controls::g_faderLevels[i] != level)
            continue;
        const QScopedValueRollback<bool> guard(updating, true);
        sliders[i]->setValue(value);
    }
}
