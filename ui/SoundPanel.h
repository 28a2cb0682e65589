// The sound panel: current sound, the sound list by family, drum kit, levels and engine state.
#pragma once

#include "audio/Engine.h"
#include "audio/Sounds.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTreeWidget;
class QTreeWidgetItem;

class SoundPanel : public QWidget
{
    Q_OBJECT

public:
    // One family row of the sound list and the sound indices listed under it.
    struct FamilyGroup {
        int family = 0;
        std::vector<int> sounds;
    };

    // What the status line needs to know about the engine.
    struct EngineStatus {
        kal::audio::Engine::State state = kal::audio::Engine::Off;
        QString message;
        QString bankPath;
        QString deviceName;
        QString apiName;
        unsigned sampleRate = 0;
        double latencyMs = 0;
        // The device chosen in the output settings that was not found.
        QString missingDevice;
    };

    explicit SoundPanel(kal::audio::Engine *engine, QWidget *parent = nullptr);

    // Translated names; forDisplay falls back to English when the keyboard cannot show them,
    // and gives the shorter names of a few families that would leave no room for a number.
    static QString familyName(int family, bool forDisplay);
    static QString levelName(kal::audio::Engine::Level level, bool forDisplay);
    static QString drumName(int note, bool forDisplay);

    // Families in order of first appearance, sounds outside families 0 to 15 left out.
    static std::vector<FamilyGroup> groupByFamily(const std::vector<kal::audio::Sound> &sounds);
    // "007  Name": the 1-based position with at least three digits, then the name.
    static QString soundRowText(int index, const std::string &name);
    // "Family - sound n of count" for the sound at index.
    static QString soundInfoText(const std::vector<kal::audio::Sound> &sounds, int index);
    static EngineStatus statusOf(const kal::audio::Engine &engine);
    // The status line's sentence for a state.
    static QString stateText(const EngineStatus &status);

    void showSound(int index);
    void showKits();
    void rebuildList();
    void refreshState();
    void retranslate();
    // Opens the output settings (one dialog at a time).
    void openOutputSettings();

protected:
    void changeEvent(QEvent *event) override;

private:
    void treeCurrentChanged(QTreeWidgetItem *current);
    void showFavourite();
    void kitChosen(int index);
    void sliderMoved(int slider, int value);
    void engineKitChanged(int index);
    void engineLevelChanged(kal::audio::Engine::Level level, int value);

    QPointer<kal::audio::Engine> engine;
    QGroupBox *soundBox = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *infoLabel = nullptr;
    QPushButton *previousButton = nullptr;
    QPushButton *nextButton = nullptr;
    QPushButton *familyButton = nullptr;
    QPushButton *favouriteButton = nullptr;
    QTreeWidget *soundTree = nullptr;
    QGroupBox *mixBox = nullptr;
    QLabel *kitLabel = nullptr;
    QComboBox *kitCombo = nullptr;
    std::array<QSlider *, 4> sliders{};
    std::array<QLabel *, 4> sliderLabels{};
    QLabel *statusLabel = nullptr;
    QPushButton *outputButton = nullptr;
    QPointer<QWidget> outputDialog;
    bool updating = false;
};
