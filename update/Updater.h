// Looks for a newer version on the release service, offers it, and installs it
// in place of the running AppImage once its download is proven whole.
#pragma once

#include "core/UpdateInfo.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace kal::update {
class DownloadFile;
class Fetch;
} // namespace kal::update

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
    // Where the release's AppImage would go beside `running`; empty when it cannot be
    // installed in place (then its page is offered).
    QString installTarget(const kal::core::ReleaseInfo &info, const QString &running) const;
    void onRelease(const QByteArray &answer, bool quiet);
    void onDownloaded(kal::update::Fetch *fetch, std::shared_ptr<kal::update::DownloadFile> file,
                      const QByteArray &digest, const kal::core::ReleaseInfo &info,
                      const QString &target, const QString &running, const QString &identity);
    // Saves a whole, proven download and puts it under its own name, unless that name is
    // the running file's: then it runs from the download's name until it has taken over.
    void putInPlace(std::shared_ptr<kal::update::DownloadFile> file, const QString &target,
                    const QString &running, const QString &identity);
    // Only ever called with a file whose digest was checked. `identity` is the running
    // file's when the download began: the new version removes that file once it runs.
    void finishDownload(const QString &program, const QString &running, const QString &identity,
                        bool staged);
    void openPage(const QString &address, bool orWebsite);
    void inform(const QString &title, const QString &text);
    void warn(const QString &title, const QString &text);

    QPointer<QWidget> window;
    std::function<bool()> canRestart;
    bool busy = false;
    // Whether the check under way reports every outcome (a manual check joined it).
    bool reporting = false;
};
