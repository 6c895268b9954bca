#pragma once
// The chart as the platform's component stream ("Chart" of the chart object): the chart's
// published properties, then its series as child components.
//
// Stored charts come from a chart component with far more settings than our model knows.
// Nothing of them is lost: every property entry read is kept as its bytes, in stream order, with
// what our writer would have written for it right after reading. Writing goes through the kept
// entries in order and gives back the stored bytes of every entry whose value has not changed
// since (entries our model does not know never change), the new value of one that has, and then
// the properties that were not stored at all. A series of a class our model does not know keeps
// its whole entry. So a chart that is read and written again gives the same bytes.
#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class TCustomChart;
class TComponent;

struct TChartKeptProperty
{
    QString Key;      // the property name upper-cased
    QByteArray Entry; // name and value as stored
};

struct TChartStreamKeep
{
    QByteArray Prefix;    // the entry's prefix byte(s), if any
    QString ClassName;    // as stored
    QByteArray ClassEntry; // the class name's bytes as stored
    // The name's bytes as stored and the name the component had right after reading: stored
    // bytes need not decode to the text they were written from.
    QByteArray NameEntry;
    QString NameRead;
    std::vector<TChartKeptProperty> Properties;
    // What our writer gave for each property right after reading (key to entry bytes).
    QHash<QString, QByteArray> Written;
    // Child entries of a series, which our model does not have.
    std::vector<QByteArray> Children;
    // Bytes after the root component (the root's keep only).
    QByteArray Trailing;
};

// The chart as a component stream.
QByteArray WriteChartStream(TCustomChart &Chart);
// Reads a component stream into a chart that has no series yet. A stream that cannot be read
// raises EReadError (or the component error of a name it cannot take); the chart is then left
// half read and is to be thrown away.
void ReadChartStream(const QByteArray &Bytes, TCustomChart &Chart);
