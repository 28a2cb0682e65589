// TsTranslator::loadTs on arbitrary documents, checked against a model that first
// builds the whole element tree and then evaluates it.
#include "core/TsTranslator.h"

#include <QBuffer>
#include <QHash>
#include <QXmlStreamReader>

#include <cstdio>
#include <cstdlib>
#include <vector>

using kal::core::TsTranslator;

namespace {

// Prints which invariant broke before aborting, so the crash report names it.
void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// One node of the model tree: an element with its "type" attribute, or a piece of text.
struct Node {
    bool isText = false;
    QString name; // element name, or the text of a text node
    QString type;
    std::vector<Node> children;
};

// Elements whose content the model reads as text only; an element nested inside one of them makes
// the whole document fail.
bool isTextOnly(const QString &name)
{
    return name == QLatin1String("name") || name == QLatin1String("source")
           || name == QLatin1String("comment") || name == QLatin1String("numerusform");
}

// False when the XML is broken or a text-only element holds an element.
bool buildTree(const QByteArray &data, Node &root)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&buffer);
    // Each pointer is to an ancestor still open. Only the deepest node's children ever grow, and a
    // sibling is added only after the previous child was popped, so no stored pointer is left
    // dangling.
    std::vector<Node *> open{&root};
    bool leafBroken = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            Node element;
            element.name = reader.name().toString();
            element.type = reader.attributes().value(QLatin1String("type")).toString();
            // The size test spares the document root, whose name is never one of these.
            if (isTextOnly(open.back()->name) && open.size() > 1)
                leafBroken = true;
            open.back()->children.push_back(std::move(element));
            open.push_back(&open.back()->children.back());
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters: {
            Node text;
            text.isText = true;
            text.name = reader.text().toString();
            // Each piece of text reported by the reader becomes its own child node, and textOf
            // joins them again.
            open.back()->children.push_back(std::move(text));
            break;
        }
        default:
            break;
        }
    }
    return !reader.hasError() && !leafBroken;
}

// Joins only the direct text children and ignores text inside child elements.
QString textOf(const Node &element)
{
    QString text;
    for (const Node &child : element.children) {
        if (child.isText)
            text += child.name;
    }
    return text;
}

// Text before the first numerusform is dropped once one appears. For example,
// "x<numerusform>y</numerusform>z" gives "y".
QString translationOf(const Node &element)
{
    QString text;
    for (const Node &child : element.children) {
        if (child.isText) {
            text += child.name;
        } else if (child.name == QLatin1String("numerusform")) {
            return textOf(child);
        }
    }
    return text;
}

// Walks the tree in document order and keeps the current context and message fields, as a reader
// streaming the file would.
struct Model {
    QString context, source, comment, translation;
    bool insideMessage = false, usable = false;
    QHash<QString, QString> catalogue;
    QHash<QString, std::vector<QString>> parts; // key -> context, source, comment

    void visit(const Node &node)
    {
        if (node.isText)
            return;
        const QString &name = node.name;
        // A translation outside a message is skipped without descending. Any "type" attribute
        // value makes it unusable, and a later translation in the same message replaces an earlier
        // one.
        if (name == QLatin1String("translation") && insideMessage) {
            usable = node.type.isEmpty();
            translation = translationOf(node);
            return;
        }
        // Text-only elements are never descended into. A name counts only outside a message, and a
        // source or comment only inside one.
        if (isTextOnly(name)) {
            if (name == QLatin1String("name") && !insideMessage)
                context = textOf(node);
            else if (name == QLatin1String("source") && insideMessage)
                source = textOf(node);
            else if (name == QLatin1String("comment") && insideMessage)
                comment = textOf(node);
            return;
        }
        if (name == QLatin1String("context"))
            context.clear();
        const bool message = name == QLatin1String("message");
        if (message) {
            source.clear();
            comment.clear();
            translation.clear();
            usable = false;
            insideMessage = true;
        }
        for (const Node &child : node.children)
            visit(child);
        if (message) {
            // A message becomes an entry only with a usable, non-empty translation and a non-empty
            // source; a repeated key replaces the earlier entry.
            if (usable && !source.isEmpty() && !translation.isEmpty()) {
                const QString key = TsTranslator::key(context, source, comment);
                catalogue.insert(key, translation);
                parts.insert(key, {context, source, comment});
            }
            insideMessage = false;
        }
    }
};

// Loaded before each input, so that a failed load can be shown to keep the catalogue it had.
const QByteArray g_previous =
    "<TS><context><name>Keep</name><message><source>a</source><translation>b</translation>"
    "</message></context></TS>";

// Text with unpaired surrogates does not survive the trip through UTF-8, so its entry cannot be
// looked up through char strings.
bool roundTrips(const QString &text)
{
    return QString::fromUtf8(text.toUtf8()) == text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray document(reinterpret_cast<const char *>(data), qsizetype(size));

    TsTranslator translator;
    QBuffer previous;
    previous.setData(g_previous);
    previous.open(QIODevice::ReadOnly);
    require(translator.loadTs(&previous), "the known catalogue does not load");

    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    QString error;
    const bool ok = translator.loadTs(&buffer, &error);

    Node root;
    root.name = QStringLiteral("#document");
    const bool expectedOk = buildTree(document, root);
    // Both the loader and the model must reject the same documents: broken XML, or an element
    // inside a text-only element.
    require(ok == expectedOk, "verdict differs from the model");

    if (!ok) {
        require(error.startsWith(QLatin1String("line ")), "error does not start with \"line \"");
        require(translator.count() == 1 && translator.translate("Keep", "a") == QLatin1String("b"),
                "a failed load lost the previous catalogue");
        return 0;
    }

    Model model;
    model.visit(root);
    require(translator.count() == model.catalogue.size(), "entry count differs from the model");
    require(translator.isEmpty() == (translator.count() == 0), "isEmpty disagrees with count");
    for (auto it = model.parts.cbegin(); it != model.parts.cend(); ++it) {
        const std::vector<QString> &p = it.value();
        // Keys that cannot be passed as NUL-terminated UTF-8 are skipped; they still count toward
        // the entry total checked above.
        if (!roundTrips(p[0]) || !roundTrips(p[1]) || !roundTrips(p[2]) || p[0].contains(QChar(0))
            || p[1].contains(QChar(0)) || p[2].contains(QChar(0)))
            continue;
        const QByteArray context = p[0].toUtf8(), source = p[1].toUtf8(), comment = p[2].toUtf8();
        require(
            translator.translate(context.constData(), source.constData(), comment.constData(), 3)
                == model.catalogue.value(it.key()),
            "entry not reachable through translate");
    }
    return 0;
}
