// Every key of the resource table that the program's sources ask for by name or number has a
// text in each of the three languages' tables (or, for an add-in's own key, among the add-in's
// texts of that language): a key missing there would show as the bare key.
#include "SysMessages.h"
#include "qvxRes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>

namespace {

const QString SourceRoot = QStringLiteral(QVX_TEST_DATA_DIR "/../..");

// Where a key is asked for: the file and the line.
using TKeyUses = std::map<QString, QString>;

// The key arguments of the table's look-ups as the sources write them: ResourceByNumber(N), the
// look-up functions and their local shorthands with a literal, the actions' and menus' keys.
TKeyUses KeysOfSources()
{
    static const QRegularExpression patterns[] = {
        QRegularExpression(QStringLiteral(R"re(ResourceByNumber\(\s*(\d+)\s*\))re")),
        QRegularExpression(QStringLiteral(
            R"re((?:\bqvxResourceText|GlobalResources\(\)\.Get|\bres\.Get|\bRes|\bText|\btext|\bcaption|\bresourceText)\(\s*(?:QStringLiteral|QLatin1String|QString::fromLatin1|u)?\(?\s*"([A-Za-z0-9][A-Za-z0-9_.]*)"\s*\)?\s*\))re")),
        QRegularExpression(QStringLiteral(R"re(\bKeep(?:Text|Hint)Key\([^,()]+(?:\([^()]*\))?,\s*([1-9]\d*)\s*\))re")),
        // Key 0: an action without a text of its own.
        QRegularExpression(QStringLiteral(R"re(\bAddAction\(\s*QStringLiteral\("[A-Za-z]+"\),\s*([1-9]\d*)\s*,)re")),
        QRegularExpression(QStringLiteral(R"re(\baddMenu\(\s*"[A-Za-z]+",\s*([1-9]\d*)\s*\))re")),
    };
    TKeyUses uses;
    for (const char *folder : {"report", "app", "platform"}) {
        QDirIterator it(SourceRoot + QLatin1Char('/') + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The date reader's Text() matches the words of a date, not the table's keys.
            if (path.endsWith(QLatin1String("/SysUtils_date.cpp")))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
            for (qsizetype n = 0; n < lines.size(); ++n)
                for (const QRegularExpression &pattern : patterns)
                    for (auto match = pattern.globalMatch(lines[n]); match.hasNext();) {
                        const QString key = match.next().captured(1);
                        uses.emplace(key, QStringLiteral("%1:%2").arg(QFileInfo(path).fileName()).arg(n + 1));
                    }
        }
    }
    return uses;
}

// The keys with a text in a language's table.
QSet<QString> KeysOfTable(const QString &Code)
{
    QFile file(QStringLiteral(":/locale/%1/LC_MESSAGES/vyres.mo").arg(Code));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Code.toStdString();
    QSet<QString> keys;
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == QLatin1String("StrRes") && !xml.attributes().value(QStringLiteral("Text")).isEmpty())
            keys.insert(xml.attributes().value(QStringLiteral("Name")).toString());
        if (xml.isStartElement() && xml.name() == QLatin1String("Resources"))
            continue;
        xml.skipCurrentElement();
    }
    return keys;
}

} // namespace

TEST(ResourceKeys, EveryKeyTheSourcesAskForIsInEachLanguagesTable)
{
    TKeyUses uses = KeysOfSources();
    // The platform's error texts are looked up by the keys of its own table.
    for (const QString &key : SysMessageKeys())
        uses.emplace(key, QStringLiteral("SysMessages.cpp"));
    // The walk finds the look-ups at all: some of each kind.
    ASSERT_GT(uses.size(), 300u);
    for (const char *sample : {"2378", "dsStopReport", "clErrors", "oiProp", "2413"})
        EXPECT_TRUE(uses.count(QLatin1String(sample))) << sample;
    for (const char *code : {"zh_CN", "zh_TW", "en"}) {
        SCOPED_TRACE(code);
        const QSet<QString> table = KeysOfTable(QLatin1String(code));
        ASSERT_GT(table.size(), 1500);
        GlobalResources().SetLanguage(QLatin1String(code));
        QStringList missing;
        for (const auto &[key, where] : uses)
            if (!table.contains(key) && GlobalResources().Get(key) == key)
                missing << key + QStringLiteral(" (") + where + QLatin1Char(')');
        EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
    }
    GlobalResources().SetLanguage(QStringLiteral("zh_CN"));
}
