/*
 * Turns a chart into component-stream bytes and back, carrying whatever the model does not
 * interpret as raw slices. Reading makes one forward pass, sets the published properties and hangs
 * a keep on the chart and on each series it could create; writing walks the same objects and
 * decides entry by entry between kept bytes and fresh ones. Both sides run the model through the
 * same writer, so a change is found by comparing bytes, not values. The snapshots for that
 * comparison are taken once the whole chart has been read, so an edit counts as a change only
 * after that.
 */
#include "qvxChartStream.h"

#include "ComponentStream.h"
#include "Exceptions.h"
#include "qvxChartComponent.h"
#include "qvxChartSeries.h"

#include <QBuffer>

#include <utility>

namespace {

// A property entry as our writer makes it: the upper-cased name and the bytes.
using TEntries = std::vector<std::pair<QString, QByteArray>>;

// Deepest nesting of child components accepted in a stored chart.
constexpr int MaxComponentDepth = 16;

// Whether Name (dotted through sub-objects, "X.Strings" for string lists) is a published
// property of Instance that the component reader can read.
bool IsPublishedPath(const TPersistent &Instance, const QString &Name)
{
    const QList<QStringView> parts = QStringView(Name).split(QLatin1Char('.'));
    const TPersistent *target = &Instance;
    // The loop leaves out the last part: each part before it has to lead to a sub-object. For
    // "A.B.C" it steps through A and B, and C is looked up after the loop; a plain name skips the
    // loop.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const TPropInfo *prop = target->ClassInfo().FindProperty(parts[i]);
        if (!prop)
            return false;
        // A string list has no published property called Strings, so "X.Strings" is accepted here,
        // when X is the last part but one.
        if (prop->GetLines && i + 2 == parts.size() && parts.back().compare(QLatin1String("Strings"), Qt::CaseInsensitive) == 0)
            return true;
        // A part that is no object, or whose object is null, makes the path unreadable. The caller
        // then skips the value and still keeps its bytes.
        target = prop->Kind() == tkClass && prop->GetObj ? prop->GetObj(*target) : nullptr;
        if (!target)
            return false;
    }
    return target->ClassInfo().FindProperty(parts.back()) != nullptr;
}

// Splits a run of property entries (name, value) into single entries.
TEntries SplitEntries(const QByteArray &Bytes)
{
    TEntries entries;
    QByteArray copy = Bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    while (!reader.AtEnd()) {
        // Taken before the name is read, so the slice covers name and value. This holds only while
        // the reader leaves the buffer's position exactly behind what it has consumed.
        const qint64 start = buffer.pos();
        const QString name = reader.ReadStr();
        reader.SkipValue();
        entries.emplace_back(name.toUpper(), copy.mid(start, buffer.pos() - start));
    }
    return entries;
}

// What our writer writes for the published properties of Instance, entry by entry.
TEntries WrittenEntries(const TPersistent &Instance)
{
    QByteArray bytes;
    {
        // The scope ends the writer and the buffer before the bytes are split.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TWriter writer(buffer);
        writer.WriteProperties(Instance);
    }
    return SplitEntries(bytes);
}

QHash<QString, QByteArray> WrittenByKey(const TPersistent &Instance)
{
    QHash<QString, QByteArray> written;
    for (auto &[key, entry] : WrittenEntries(Instance))
        written.insert(key, entry);
    return written;
}

class TChartStreamReader
{
public:
    // The comma expression opens the buffer before the reader is constructed on it.
    explicit TChartStreamReader(const QByteArray &Bytes)
        : FBytes(Bytes)
        , FBuffer(&FBytes)
        , FReader((FBuffer.open(QIODevice::ReadOnly), FBuffer))
    {
        // A value our model does not take (an unknown enumeration name) keeps its entry.
        FReader.OnError = [](const QString &) { return true; };
    }

    void Read(TCustomChart &Chart)
    {
        FReader.ReadSignature();
        auto keep = std::make_unique<TChartStreamKeep>();
        ReadHeader(*keep);
        const QString name = ReadName(*keep);
        if (!name.isEmpty())
            Chart.SetName(name);
        // Asked from the chart, not copied from the stream: with an empty stored name the chart
        // keeps the name it had, and writing compares against that.
        keep->NameRead = Chart.Name();
        ReadProperties(Chart, *keep);
        while (!FReader.EndOfList())
            ReadSeries(Chart);
        FReader.ReadListEnd();
        keep->Trailing = FBytes.mid(FBuffer.pos());
        keep->Written = WrittenByKey(Chart);
        Chart.SetKept(std::move(keep));
        // Taken after the whole chart is read: a series' entries may depend on the chart.
        for (TChartSeries *series : Chart.SeriesList())
            if (TChartStreamKeep *kept = series->Kept())
                kept->Written = WrittenByKey(*series);
    }

private:
    // The bytes from From to the present position; call it right after the read it is to cover,
    // before anything else moves the buffer.
    QByteArray Slice(qint64 From) const { return FBytes.mid(From, FBuffer.pos() - From); }

    // Prefix and class name.
    void ReadHeader(TChartStreamKeep &Keep)
    {
        const qint64 start = FBuffer.pos();
        int flags = 0;
        int childPos = 0;
        FReader.ReadPrefix(flags, childPos);
        // The decoded flags and child position are dropped and only the bytes count. Without a
        // prefix the slice is empty and writes nothing later.
        Keep.Prefix = Slice(start);
        const qint64 className = FBuffer.pos();
        Keep.ClassName = FReader.ReadStr();
        Keep.ClassEntry = Slice(className);
    }

    QString ReadName(TChartStreamKeep &Keep)
    {
        const qint64 start = FBuffer.pos();
        const QString name = FReader.ReadStr();
        Keep.NameEntry = Slice(start);
        return name;
    }

    void ReadProperties(TPersistent &Instance, TChartStreamKeep &Keep)
    {
        while (!FReader.EndOfList()) {
            const qint64 start = FBuffer.pos();
            const QString name = FReader.ReadStr();
            if (name.isEmpty())
                throw EReadError(QStringLiteral("Invalid stream format: empty property name"));
            if (IsPublishedPath(Instance, name)) {
                // ReadProperty reads the name itself, so the buffer goes back to the start of the
                // entry.
                FBuffer.seek(start);
                FReader.ReadProperty(Instance);
            } else {
                FReader.SkipValue();
            }
            // Recorded whether the value was set or skipped. A name stored twice gives two
            // records, in stream order.
            Keep.Properties.push_back({name.toUpper(), Slice(start)});
        }
        FReader.ReadListEnd();
    }

    void ReadSeries(TCustomChart &Chart)
    {
        const qint64 start = FBuffer.pos();
        auto keep = std::make_unique<TChartStreamKeep>();
        ReadHeader(*keep);
        const QString name = ReadName(*keep);
        const TClassInfo *seriesClass = FindChartSeriesClass(keep->ClassName);
        if (!seriesClass) {
            // The series itself is level 1. Skipping to its end lets the slice below run from the
            // prefix through both list ends, so it can be written back with nothing added.
            SkipBody(1);
            auto *stored = new TqvxStoredSeries(&Chart);
            stored->FStoredClassName = keep->ClassName;
            stored->FStoredEntry = Slice(start);
            // The entry keeps the name; a name the chart cannot take only goes unshown.
            try {
                stored->SetName(name);
            } catch (const Exception &) {
            }
            Chart.AddSeries(stored);
            return;
        }
        auto *series = static_cast<TChartSeries *>(seriesClass->CreateInstance(&Chart));
        Chart.AddSeries(series);
        if (!name.isEmpty())
            series->SetName(name);
        keep->NameRead = series->Name();
        ReadProperties(*series, *keep);
        while (!FReader.EndOfList()) {
            const qint64 child = FBuffer.pos();
            SkipComponent(2);
            keep->Children.push_back(Slice(child));
        }
        FReader.ReadListEnd();
        // Written is still empty here; Read fills it after the last series.
        series->SetKept(std::move(keep));
    }

    void SkipComponent(int Depth)
    {
        int flags = 0;
        int childPos = 0;
        FReader.ReadPrefix(flags, childPos);
        FReader.ReadStr();
        FReader.ReadStr();
        SkipBody(Depth);
    }

    void SkipBody(int Depth)
    {
        // Levels 1 to 16 pass and a component at level 17 raises, which bounds the recursion on a
        // damaged or endless nesting.
        if (Depth > MaxComponentDepth)
            throw EReadError(QStringLiteral("Stream nesting too deep"));
        // A body is two lists, properties and then child components, each with its own end mark;
        // both must be consumed to land on the next component.
        while (!FReader.EndOfList()) {
            FReader.ReadStr();
            FReader.SkipValue();
        }
        FReader.ReadListEnd();
        while (!FReader.EndOfList())
            SkipComponent(Depth + 1);
        FReader.ReadListEnd();
    }

    QByteArray FBytes;
    QBuffer FBuffer;
    TReader FReader;
};

void WriteRaw(QIODevice &Stream, const QByteArray &Bytes)
{
    if (!Bytes.isEmpty() && Stream.write(Bytes) != Bytes.size())
        throw EWriteError(QStringLiteral("Stream write error"));
}

// The properties of a component: the kept entries first, each as stored unless its value has
// changed since it was read, then what was never stored and has changed since.
void WriteProperties(QIODevice &Stream, const TPersistent &Instance, const TChartStreamKeep *Keep)
{
    const TEntries current = WrittenEntries(Instance);
    if (!Keep) {
        for (const auto &[key, entry] : current)
            WriteRaw(Stream, entry);
        return;
    }
    // The pointers refer into current, which stays unchanged until the function returns.
    QHash<QString, const QByteArray *> now;
    for (const auto &[key, entry] : current)
        now.insert(key, &entry);
    QSet<QString> done;
    for (const TChartKeptProperty &kept : Keep->Properties) {
        const QByteArray *value = now.value(kept.Key, nullptr);
        const auto before = Keep->Written.constFind(kept.Key);
        // Unchanged means the same bytes as after reading, or no entry from our writer either
        // time, as with a property the model does not know. If the writer gave an entry then and
        // gives none now, nothing is written and the stored entry goes.
        const bool unchanged = value ? before != Keep->Written.constEnd() && *before == *value : before == Keep->Written.constEnd();
        if (unchanged)
            WriteRaw(Stream, kept.Entry);
        else if (value && !done.contains(kept.Key))
            WriteRaw(Stream, *value);
        // For a name stored twice, both entries go back while the value is unchanged; once it has
        // changed, the new value goes out at the first place and the second is dropped.
        done.insert(kept.Key);
    }
    // A property the stream did not hold is written once its value is no longer the one the
    // model had right after reading: the model's own defaults may differ from the writer's.
    for (const auto &[key, entry] : current) {
        if (done.contains(key))
            continue;
        const auto before = Keep->Written.constFind(key);
        // Say the stream held no width and the writer gave 3 right after reading: a width still 3
        // stays unwritten, a width set to 5 is added at the end.
        if (before == Keep->Written.constEnd() || *before != entry)
            WriteRaw(Stream, entry);
    }
}

// Writes a component up to the end of its property list; the caller adds the children and closes
// their list. Writer must work on Stream itself, since raw bytes and writer calls alternate and
// their order is the format.
void WriteComponentEntry(QIODevice &Stream, TWriter &Writer, const TComponent &Component, const TChartStreamKeep *Keep)
{
    if (Keep) {
        WriteRaw(Stream, Keep->Prefix);
        WriteRaw(Stream, Keep->ClassEntry);
    } else {
        Writer.WriteStr(Component.ClassName());
    }
    if (Keep && Component.Name() == Keep->NameRead)
        WriteRaw(Stream, Keep->NameEntry);
    else
        Writer.WriteStr(Component.Name());
    WriteProperties(Stream, Component, Keep);
    Writer.WriteListEnd();
}

} // namespace

QByteArray WriteChartStream(TCustomChart &Chart)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TWriter writer(buffer);
    writer.WriteSignature();
    const TChartStreamKeep *keep = Chart.Kept();
    WriteComponentEntry(buffer, writer, Chart, keep);
    for (TChartSeries *series : Chart.SeriesList()) {
        // A stored entry already contains its own list ends, so the loop goes on without writing
        // one.
        if (auto *stored = dynamic_cast<TqvxStoredSeries *>(series)) {
            WriteRaw(buffer, stored->FStoredEntry);
            continue;
        }
        const TChartStreamKeep *seriesKeep = series->Kept();
        WriteComponentEntry(buffer, writer, *series, seriesKeep);
        if (seriesKeep)
            for (const QByteArray &child : seriesKeep->Children)
                WriteRaw(buffer, child);
        writer.WriteListEnd();
    }
    // Closes the chart's list of series; the trailing bytes belong behind it, outside the root
    // component.
    writer.WriteListEnd();
    if (keep)
        WriteRaw(buffer, keep->Trailing);
    return bytes;
}

void ReadChartStream(const QByteArray &Bytes, TCustomChart &Chart)
{
    TChartStreamReader(Bytes).Read(Chart);
}
