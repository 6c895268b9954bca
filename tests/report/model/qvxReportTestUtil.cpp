/*
 * Helpers for the report tests: swapping the engine and page-store factories, moving templates to
 * and from memory or disk, and comparing the results. The file helpers record a gtest failure and
 * carry on instead of throwing, so a caller still gets a value back after an error.
 */
#include "qvxReportTestUtil.h"

#include "qvxClass_services.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>


namespace qvxtest {

// The initializers save the current factories before the body replaces them. Nested scopes restore
// correctly only when they end in reverse order of creation.
ScopedReportFactories::ScopedReportFactories() : FOldEngine(EngineClass()), FOldPages(PreviewPagesClass())
{
    EngineClass() = [](TqvxReport *Report) { return std::make_unique<FakeEngine>(Report); };
    PreviewPagesClass() = [](TqvxReport *Report) { return std::make_unique<FakePreviewPages>(Report); };
}

ScopedReportFactories::~ScopedReportFactories()
{
    EngineClass() = FOldEngine;
    PreviewPagesClass() = FOldPages;
}

std::unique_ptr<TqvxReport> NewSilentReport()
{
    auto report = std::make_unique<TqvxReport>(nullptr);
    report->EngineOptions()->SetNewSilentMode(simSilent);
    return report;
}

QByteArray ReadBytes(const QString &FileName)
{
    QFile file(FileName);
    // ADD_FAILURE does not return, so an unreadable file fails the test and yields an empty array.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << FileName.toStdString();
    return file.readAll();
}

void WriteBytes(const QString &FileName, const QByteArray &Bytes)
{
    QFile file(FileName);
    // A short write counts as a failure as well as a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size())
        ADD_FAILURE() << "cannot write " << FileName.toStdString();
}

QByteArray SaveToBytes(TqvxReport &Report)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Report.SaveToStream(&buffer, true, false);
    return buffer.data();
}

void LoadFromBytes(TqvxReport &Report, const QByteArray &Bytes)
{
    QBuffer buffer;
    // The data must be set before open(), since QBuffer ignores setData on an open buffer.
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    Report.LoadFromStream(&buffer);
}

QString TemplateDir()
{
    // The macro has to expand to a string literal, which the compiler joins with the folder name.
    return QStringLiteral(QVX_TEST_DATA_DIR "/templates");
}

std::string FirstDifference(const QByteArray &Actual, const QByteArray &Expected)
{
    if (Actual == Expected)
        return {};
    const QList<QByteArray> a = Actual.split('\n');
    const QList<QByteArray> e = Expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray left = i < a.size() ? a.at(i) : QByteArray("<end>");
        const QByteArray right = i < e.size() ? e.at(i) : QByteArray("<end>");
        if (left != right)
            return "line " + std::to_string(i + 1) + "\n  actual:   " + left.toStdString() + "\n  expected: "
                   + right.toStdString();
    }
    // Reached only when the surplus lines themselves read "<end>", such as "a\n<end>" against "a".
    return "same lines, different bytes";
}

bool XmlLintAccepts(const QString &FileName, QString *Message)
{
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), FileName});
    // False both when xmllint cannot be started and when it takes over 30 seconds; either way the
    // file counts as not accepted.
    if (!lint.waitForFinished(30000)) {
        if (Message)
            *Message = QStringLiteral("xmllint did not run: ") + lint.errorString();
        return false;
    }
    if (Message)
        *Message = QString::fromLocal8Bit(lint.readAllStandardError());
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
}

} // namespace qvxtest
