#include "qvxXMLFuzzHarness.h"

#include "DB.h"
#include "qvxDBSet.h"
#include "qvxTestObjects.h"
#include "qvxXML.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <utility>

namespace {

// A template the report refuses to write (a password whose stored form would hold control
// characters) gives an empty text.
QByteArray fuzzSaveReport(TqvxReport &report)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    try {
        report.SaveToStream(&out);
    } catch (const Exception &) {
        return {};
    }
    return out.data();
}

// A folder of parent templates, made once per run: a plain parent, one that names itself and two
// that name each other. Parents are looked up there only, by file name, whatever folder the
// input names: no input reads anything outside it.
const QString &fuzzParentFolder()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        const QByteArray head = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n";
        const std::pair<const char *, QByteArray> files[] = {
            {"base.qv3", head + "<TqvxReport><TqvxShapeView Name=\"Base1\"/><TqvxLineView Name=\"Line1\"/></TqvxReport>"},
            {"self.qv3", head + "<inherited ParentReport=\"self.qv3\"><TqvxShapeView Name=\"Self1\"/></inherited>"},
            {"a.qv3", head + "<inherited ParentReport=\"b.qv3\"><TqvxShapeView Name=\"A1\"/></inherited>"},
            {"b.qv3", head + "<inherited ParentReport=\"..\\x\\a.qv3\"><TqvxShapeView Name=\"B1\"/></inherited>"},
        };
        for (const auto &[name, text] : files) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            if (file.open(QIODevice::WriteOnly))
                file.write(text);
        }
        return true;
    }();
    Q_UNUSED(made);
    static const QString path = dir.path();
    return path;
}

// A report as the fuzzer reads templates into: silent, asking no password, its parents kept in
// the folder above.
void fuzzPrepareReport(TqvxReport &report)
{
    report.EngineOptions()->SetNewSilentMode(simSilent);
    report.SetReloading(true);
    report.SetFileName(fuzzParentFolder() + QStringLiteral("/input.qv3"));
    report.OnLoadTemplate = [](TqvxReport *Report, const QString &TemplateName) {
        const QString name = QFileInfo(QString(TemplateName).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
        if (!name.isEmpty())
            Report->LoadFromFile(fuzzParentFolder() + QLatin1Char('/') + name);
    };
}

bool fuzzLoadReport(TqvxReport &report, const QByteArray &bytes)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    try {
        report.LoadFromStream(&in);
        return true;
    } catch (const Exception &) {
        return false;
    }
}

} // namespace

void qvxFuzzRegisterClasses()
{
    static const bool done = [] {
        qvxTestRegisterClasses();
        RegisterDBClasses();
        return true;
    }();
    Q_UNUSED(done);
}

bool qvxFuzzTemplateXml(const std::uint8_t *Data, std::size_t Size)
{
    qvxFuzzRegisterClasses();
    // The test objects note every Loaded call; one input's notes must not pile up over a run.
    qvxTestLoadedOrder().clear();
    const QByteArray bytes(reinterpret_cast<const char *>(Data), qsizetype(Size));

    // The document alone, whole and with partial loading; what loads must save.
    for (const bool partial : {false, true}) {
        TqvxXMLDocument doc;
        auto stream = std::make_unique<QBuffer>();
        stream->setData(bytes);
        stream->open(QIODevice::ReadOnly);
        try {
            doc.LoadFromStream(std::move(stream), partial);
            for (int i = 0; i < doc.Root()->Count(); ++i)
                doc.LoadItem(doc.Root()->Items(i));
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            doc.SaveToStream(&out);
            const QString probe = doc.Root()->Prop(QStringLiteral("Name"));
            Q_UNUSED(probe);
        } catch (const Exception &) {
        }
    }

    // The serializer: load, save, load again; the second save must equal the first.
    TqvxReport report(nullptr);
    report.AfterConstruction();
    fuzzPrepareReport(report);
    if (!fuzzLoadReport(report, bytes))
        return true;
    const QByteArray first = fuzzSaveReport(report);
    if (first.isEmpty())
        return true;
    TqvxReport again(nullptr);
    again.AfterConstruction();
    fuzzPrepareReport(again);
    if (!fuzzLoadReport(again, first))
        return false;
    return fuzzSaveReport(again) == first;
}
