/*
 * Runs a local HTTPS file server as a child process for tests. start makes a self-signed
 * certificate with openssl, launches the server on a files folder in a temporary directory and
 * reads the port it reports. Tests place answers with put and release held responses with letGo.
 * They read what the server saw through requests, which parses the tab-separated lines the server
 * prints on its standard output. trust and distrust swap the process-wide default TLS
 * configuration, which the destructor restores before stopping the server.
 */
#include "ReleaseServer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace kal::sim {

// Captured at construction, so distrust restores the configuration that was the default before
// this object existed, however many times trust ran.
ReleaseServer::ReleaseServer()
    : original(QSslConfiguration::defaultConfiguration())
{}

ReleaseServer::~ReleaseServer()
{
    distrust();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
}

bool ReleaseServer::start(QString *error)
{
    // Stores the reason only when the caller passed somewhere to put it.
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!dir.isValid())
        return fail(QStringLiteral("no temporary folder"));
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    QDir().mkpath(dir.filePath(QStringLiteral("files")));

    QProcess openssl;
    // Merged so that the failure message below carries whatever openssl printed on either channel.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral(KAL_OPENSSL),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), key,
                   QStringLiteral("-out"), cert});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return fail(QStringLiteral("openssl: ") + QString::fromLocal8Bit(openssl.readAll()));
    certificate = QSslCertificate::fromPath(cert);
    if (certificate.isEmpty())
        return fail(QStringLiteral("unreadable certificate"));

    // Errors go straight to this process's stderr, leaving standard output for the port line and
    // the request lines.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(KAL_PYTHON3), {QStringLiteral(KAL_RELEASE_SERVER),
                                                dir.filePath(QStringLiteral("files")), cert, key});
    if (!process.waitForStarted(10000))
        return fail(QStringLiteral("python3: ") + process.errorString());
    // One 20-second budget spans all the waits, so repeated partial reads cannot stretch it.
    const QDeadlineTimer deadline(20000);
    while (!process.canReadLine()) {
        if (deadline.hasExpired() || !process.waitForReadyRead(int(deadline.remainingTime())))
            return fail(QStringLiteral("the server did not start"));
    }
    const QByteArray first = process.readLine().trimmed();
    if (!first.startsWith("port "))
        return fail(QStringLiteral("unexpected server output: ") + QString::fromUtf8(first));
    // The number follows the five characters of "port "; text that does not parse gives 0, and
    // start then returns false without setting `error`.
    port = first.mid(5).toInt();
    return port > 0;
}

void ReleaseServer::trust()
{
    // Built from the saved original rather than the current default, so calling trust twice adds
    // the certificate only once.
    QSslConfiguration configuration = original;
    configuration.addCaCertificates(certificate);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

void ReleaseServer::distrust()
{
    QSslConfiguration::setDefaultConfiguration(original);
}

QString ReleaseServer::url(const QString &path) const
{
    // The path goes after the port and a slash, so a path that starts with a slash gives a double
    // slash.
    return QStringLiteral("https://127.0.0.1:%1/%2").arg(port).arg(path);
}

void ReleaseServer::put(const QString &name, const QByteArray &content)
{
    QFile file(dir.filePath(QStringLiteral("files/") + name));
    // If the file cannot be opened, nothing is written and nothing is reported.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

void ReleaseServer::letGo(const QString &name)
{
    // The marker is an empty file named <name>.go beside the served files; clearRequests removes
    // every such marker.
    put(name + QStringLiteral(".go"), QByteArray());
}

QList<ServedRequest> ReleaseServer::requests()
{
    // Reads only lines already buffered and keeps them in seen, so each call returns all requests
    // since the last clearRequests.
    while (process.canReadLine()) {
        const QString line = QString::fromUtf8(process.readLine()).chopped(1);
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Each line has five tab-separated fields; the first is skipped, the last is the time in
        // milliseconds, and lines of any other shape are dropped.
        if (fields.size() == 5)
            seen << ServedRequest{fields[1], fields[2], fields[3], fields[4].toLongLong()};
    }
    return seen;
}

QList<ServedRequest> ReleaseServer::requestsFor(const QString &prefix)
{
    QList<ServedRequest> matching;
    for (const ServedRequest &request : requests()) {
        if (request.path.startsWith(prefix))
            matching << request;
    }
    return matching;
}

void ReleaseServer::clearRequests()
{
    // Drains pending lines first, so requests made before the clear do not appear after it.
    requests();
    seen.clear();
    QDir files(dir.filePath(QStringLiteral("files")));
    for (const QString &go : files.entryList({QStringLiteral("*.go")}, QDir::Files))
        files.remove(go);
}

QByteArray releaseAnswer(const QString &tag, const QString &notes, const QString &assetName,
                         const QString &assetUrl, qint64 size, const QString &digest,
                         const QJsonObject &extra)
{
    // html_url is a fixed releases base followed by the tag.
    QJsonObject release{
        {QStringLiteral("tag_name"), tag},
        {QStringLiteral("body"), notes},
        {QStringLiteral("html_url"), QStringLiteral("https://example.org/releases/") + tag},
        {QStringLiteral("draft"), false},
        {QStringLiteral("prerelease"), false},
    };
    QJsonArray assets;
    if (!assetName.isEmpty()) {
        // The size is stored as a double, the number type JSON values hold.
        QJsonObject asset{
            {QStringLiteral("name"), assetName},
            {QStringLiteral("browser_download_url"), assetUrl},
            {QStringLiteral("size"), double(size)},
        };
        if (!digest.isEmpty())
            asset.insert(QStringLiteral("digest"), digest);
        assets.append(asset);
    }
    release.insert(QStringLiteral("assets"), assets);
    // Keys in extra replace the defaults, so {"draft": true} makes the release a draft, and an
    // "assets" key replaces the built list.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        release.insert(it.key(), it.value());
    return QJsonDocument(release).toJson();
}

QString digestOf(const QByteArray &content)
{
    const QByteArray hash = QCryptographicHash::hash(content, QCryptographicHash::Sha256);
    // toHex gives lowercase hex, 64 characters for SHA-256.
    return QStringLiteral("sha256:") + QString::fromLatin1(hash.toHex());
}

} // namespace kal::sim
