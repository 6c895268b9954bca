#pragma once
// The sample templates that come with the program, built through the report model: a grouped
// list, an invoice with header and totals, and a multi-column label sheet, each followed by the
// DataStruct section that describes its data and carries sample rows.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TCDSList;
class TqvxReport;

namespace VySamples {

struct TSample
{
    QString FileName;
    QString Json;
    // Fills the report, whose data sets are already bound to the tables of Json.
    std::function<void(TqvxReport &Report, TCDSList &Tables)> Build;
};

const QList<TSample> &Samples();

// The file of a template: the report built over the tables of Json, its template XML and the
// section. The dates a template carries are fixed, so the same code gives the same bytes.
QByteArray MakeTemplateFile(const QString &Json, const std::function<void(TqvxReport &, TCDSList &)> &Build);
QByteArray SampleFile(const TSample &Sample);
// Writes every sample into Folder; the names written, or an empty list when one failed.
QStringList WriteSamples(const QString &Folder);

} // namespace VySamples
