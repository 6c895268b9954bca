#include "qvxXMLFuzzHarness.h"

#include "DB.h"
#include "qvxDBSet.h"
#include "qvxTestObjects.h"
#include "qvxXML.h"

#include <QBuffer>

namespace {

QByteArray fuzzSaveReport(TqvxReport &report)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    report.SaveToStream(&out);
    return out.data();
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
    if (!fuzzLoadReport(report, bytes))
        return true;
    const QByteArray first = fuzzSaveReport(report);
    TqvxReport again(nullptr);
    again.AfterConstruction();
    if (!fuzzLoadReport(again, first))
        return false;
    return fuzzSaveReport(again) == first;
}
