/*
 * Parses a TS catalogue with a streaming XML reader into a hash keyed by context, source and
 * comment, and answers QTranslator lookups from it. readText and readTranslation each consume an
 * element through its end tag, so loadTs resumes after it. A message enters the catalogue only
 * when its translation has no type attribute and its source and translation are both non-empty.
 */
#include "core/TsTranslator.h"

#include <QFile>
#include <QXmlStreamReader>

namespace kal::core {

namespace {

// Joins the key's parts, so context "ab" with source "c" and context "a" with source "bc" still
// give different keys.
const QChar g_keySeparator(0x1F);

// Elements that hold only text; a child element in one of them spoils the document.
bool isTextElement(QStringView name)
{
    return name == QLatin1String("name") || name == QLatin1String("source")
           || name == QLatin1String("comment") || name == QLatin1String("numerusform");
}

// Reads the text of the text-only element the reader has just entered, up to its end.
QString readText(QXmlStreamReader &reader)
{
    // Copied first, because reader.name() refers to whatever token the reader is on later.
    const QString element = reader.name().toString();
    QString text;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::Characters:
            text += reader.text();
            break;
        case QXmlStreamReader::StartElement:
            // The raised error makes atEnd() true, which stops every enclosing loop and makes
            // loadTs report the line and fail.
            reader.raiseError(
                QStringLiteral("element \"%1\" inside \"%2\", which may only hold text")
                    .arg(reader.name().toString(), element));
            return QString();
        case QXmlStreamReader::EndElement:
            return text;
        default:
            break;
        }
    }
    return QString();
}

// Reads the translation element the reader has just entered: the text directly inside
// it, or the first numerusform's text, which makes everything after it irrelevant.
QString readTranslation(QXmlStreamReader &reader)
{
    QString text;
    bool numerusSeen = false;
    // Counts open child elements that are not text-only; their text is dropped, and their end tags
    // are not mistaken for the translation's own.
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::Characters:
            if (depth == 0 && !numerusSeen)
                text += reader.text();
            break;
        case QXmlStreamReader::StartElement:
            if (isTextElement(reader.name())) {
                // Only the first numerusform directly inside the translation counts; later or
                // deeper ones are skipped.
                const bool firstForm = depth == 0 && !numerusSeen
                                       && reader.name() == QLatin1String("numerusform");
                // Read even when unused, so the reader passes its end tag and a nested element
                // inside it is caught.
                const QString inner = readText(reader);
                if (firstForm) {
                    text = inner;
                    numerusSeen = true;
                }
            } else {
                ++depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 0)
                return text;
            --depth;
            break;
        default:
            break;
        }
    }
    return text;
}

} // namespace

TsTranslator::TsTranslator(QObject *parent)
    : QTranslator(parent)
{}

bool TsTranslator::loadTs(const QString &fileName, QString *errorMessage)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorMessage)
            *errorMessage = file.errorString();
        return false;
    }
    return loadTs(&file, errorMessage);
}

bool TsTranslator::loadTs(QIODevice *device, QString *errorMessage)
{
    // Elements are recognised by local name wherever they appear; the nesting of context and
    // message is not enforced.
    QXmlStreamReader reader(device);
    QHash<QString, QString> catalogue;
    QString context, source, comment, translation;
    bool insideMessage = false;
    // Whether the current message's translation had no type attribute and so may enter the
    // catalogue.
    bool translationUsable = false;

    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = reader.name();
            if (name == QLatin1String("context")) {
                context.clear();
            } else if (name == QLatin1String("message")) {
                source.clear();
                comment.clear();
                translation.clear();
                translationUsable = false;
                insideMessage = true;
            } else if (name == QLatin1String("translation") && insideMessage) {
                // Any type attribute, such as unfinished or obsolete, still reads the translation
                // but keeps it out of the catalogue.
                translationUsable = reader.attributes().value(QLatin1String("type")).isEmpty();
                translation = readTranslation(reader);
            } else if (isTextElement(name)) {
                // Read even where it is ignored, so that a malformed one is always caught.
                QString *target = nullptr;
                // A name inside a message, or a source or comment outside one, is read and then
                // dropped.
                if (name == QLatin1String("name") && !insideMessage)
                    target = &context;
                else if (name == QLatin1String("source") && insideMessage)
                    target = &source;
                else if (name == QLatin1String("comment") && insideMessage)
                    target = &comment;
                const QString text = readText(reader);
                if (target)
                    *target = text;
            }
        } else if (token == QXmlStreamReader::EndElement
                   && reader.name() == QLatin1String("message")) {
            // A later message with the same key replaces the earlier one; an empty source or
            // translation adds nothing.
            if (translationUsable && !source.isEmpty() && !translation.isEmpty())
                catalogue.insert(key(context, source, comment), translation);
            insideMessage = false;
        }
    }

    if (reader.hasError()) {
        if (errorMessage)
            *errorMessage =
                QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
        return false;
    }
    m_catalogue = catalogue;
    return true;
}

QString TsTranslator::translate(const char *context, const char *sourceText,
                                const char *disambiguation, int n) const
{
    // Plurals are not chosen by count: the stored first form serves every n.
    Q_UNUSED(n);
    // An empty result is QTranslator's way of saying no translation was found.
    if (!context || !sourceText)
        return QString();
    // A null disambiguation becomes an empty comment part, matching messages that had no comment
    // element.
    return m_catalogue.value(key(QString::fromUtf8(context), QString::fromUtf8(sourceText),
                                 QString::fromUtf8(disambiguation)));
}

bool TsTranslator::isEmpty() const
{
    return m_catalogue.isEmpty();
}

int TsTranslator::count() const
{
    return int(m_catalogue.size());
}

QString TsTranslator::key(const QString &context, const QString &source, const QString &comment)
{
    return context + g_keySeparator + source + g_keySeparator + comment;
}

} // namespace kal::core
