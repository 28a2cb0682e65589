// Looks for a newer version on the release service, offers it, and installs it
// in place of the running AppImage once its download is proven whole.
#pragma once

#include "core/UpdateInfo.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QNetworkAccessManager;
class QSaveFile;

class Updater : public QObject
{
    Q_OBJECT

public:
    // `canRestart` is asked just before quitting for the new version (empty: yes).
    Updater(QWidget *parent, std::function<bool()> canRestart);
    ~Updater() override;

    static bool autoCheckEnabled();
    static void setAutoCheckEnabled(bool enabled);

    // The check at start, when the user has not switched it off.
    void checkAtStartup();
    // A quiet check shows nothing but the offer of a newer version.
    void check(bool quiet);
    QString label(const kal::core::Version &version) const;
    // Opens the release's page, or downloads, checks and starts its AppImage.
    void install(const kal::core::ReleaseInfo &info);

private:
    void onRelease(const QByteArray &answer, bool quiet);
    // Saves a whole, proven download under its own name.
    void putInPlace(QSaveFile *file, const kal::core::ReleaseInfo &info, const QString &target);
    // Only ever called with a file whose digest was checked.
    void finishDownload(const kal::core::ReleaseInfo &info, const QString &path);
    void openPage(const QString &address, bool orWebsite);
    void inform(const QString &title, const QString &text);
    void warn(const QString &title, const QString &text);

    QPointer<QWidget> window;
    std::function<bool()> canRestart;
    QNetworkAccessManager *network = nullptr;
    bool busy = false;
};
