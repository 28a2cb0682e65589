// A stand-in for the release service: release-server.py on 127.0.0.1 over
// HTTPS, with a certificate made for it that only this test process trusts.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QList>
#include <QTemporaryDir>
#include <QUrl>

namespace kal::sim {

// One request the server received.
struct ServedRequest {
    QString path, accept, userAgent;
    // When it came, on the clock of QElapsedTimer::msecsSinceReference.
    qint64 at = 0;
};

class ReleaseServer
{
public:
    ReleaseServer();
    ~ReleaseServer();

    // Makes the certificate and starts the server; false with `error` when it cannot.
    bool start(QString *error);
    // Adds the certificate to this process's default TLS configuration.
    void trust();
    // The default TLS configuration as it was before trust().
    void distrust();

    // https://127.0.0.1:<port>/<path>
    QString url(const QString &path) const;
    // Serves `content` at /files/<name>.
    void put(const QString &name, const QByteArray &content);
    // Lets what /hold/<name> and /partial/<name> hold back go.
    void letGo(const QString &name);

    // The requests so far, oldest first.
    QList<ServedRequest> requests();
    // Those whose path starts with `prefix`.
    QList<ServedRequest> requestsFor(const QString &prefix);
    // Forgets the requests so far and holds back again what was let go.
    void clearRequests();

private:
    QTemporaryDir dir;
    QProcess process;
    int port = 0;
    QList<ServedRequest> seen;
    QSslConfiguration original;
    QList<QSslCertificate> certificate;
};

// A release answer for tag `tag` with one asset (none when `assetName` is empty);
// `digest` empty leaves the digest out.
QByteArray releaseAnswer(const QString &tag, const QString &notes, const QString &assetName,
                         const QString &assetUrl, qint64 size, const QString &digest,
                         const QJsonObject &extra = {});
// "sha256:<hex>" of `content`, as the release service states it.
QString digestOf(const QByteArray &content);

} // namespace kal::sim
