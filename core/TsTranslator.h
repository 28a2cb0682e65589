// A translator reading Qt Linguist TS catalogues directly.
#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

class QIODevice;

namespace kal::core {

class TsTranslator : public QTranslator
{
public:
    explicit TsTranslator(QObject *parent = nullptr);

    // Reads a TS file (resource or ordinary path); false when it cannot be opened or read.
    bool loadTs(const QString &fileName, QString *errorMessage = nullptr);
    // Reads a TS document; on failure the previous catalogue stays and the error
    // is "line N: reason".
    bool loadTs(QIODevice *device, QString *errorMessage = nullptr);

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override;

    // Number of catalogue entries.
    int count() const;

    // Context, U+001F, source, U+001F, comment.
    static QString key(const QString &context, const QString &source, const QString &comment);

private:
    QHash<QString, QString> m_catalogue;
};

} // namespace kal::core
