// Reflection and component-stream costs a user feels: saving, loading and inspecting templates
// of many objects all walk the published properties of every object.
#include "ComponentStream.h"
#include "Graphics.h"
#include "TypInfo_Builder.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

enum TBenchAlign { baNoneB, baLeftB, baRightB };

QVX_ENUM_TYPE(TBenchAlign, baNoneB, baLeftB, baRightB)

// A view-like object: geometry, flags, texts, an enumeration and a font sub-object.
class TBenchView : public TComponent
{
public:
    explicit TBenchView(TComponent *AOwner) : TComponent(AOwner) {}
    static const TClassInfo &StaticClassInfo()
    {
        // Visible, Color and GroupIndex start at their published defaults, while Align starts at
        // baLeftB against a default of baNoneB, so a fresh object covers both cases. A change to a
        // default or to an initial value below shifts that mix.
        static const TClassInfo Info(TClassBuilder<TBenchView, TComponent>(QStringLiteral("TBenchView"))
                                         .Prop(QStringLiteral("Left"), &TBenchView::FLeft, &TBenchView::FLeft)
                                         .Prop(QStringLiteral("Top"), &TBenchView::FTop, &TBenchView::FTop)
                                         .Prop(QStringLiteral("Width"), &TBenchView::FWidth, &TBenchView::FWidth)
                                         .Prop(QStringLiteral("Height"), &TBenchView::FHeight, &TBenchView::FHeight)
                                         .Prop(QStringLiteral("Visible"), &TBenchView::FVisible, &TBenchView::FVisible).Default(true)
                                         .Prop(QStringLiteral("Align"), &TBenchView::FAlign, &TBenchView::FAlign).Default(baNoneB)
                                         .Prop(QStringLiteral("Color"), TypeInfoTColor(), &TBenchView::FColor, &TBenchView::FColor).Default(clNone)
                                         .Prop(QStringLiteral("DataField"), &TBenchView::FDataField, &TBenchView::FDataField)
                                         .Prop(QStringLiteral("Text"), &TBenchView::FText, &TBenchView::FText)
                                         .Prop(QStringLiteral("Font"), &TBenchView::Font, &TBenchView::SetFont)
                                         .Prop(QStringLiteral("GroupIndex"), &TBenchView::FGroupIndex, &TBenchView::FGroupIndex).Default(0)
                                         .Take());
        return Info;
    }
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }
    TFont *Font() const { return FFont.get(); }
    // Passes v to the existing font's Assign instead of taking the pointer over, so FFont stays
    // the same object and the caller keeps ownership of v.
    void SetFont(TFont *v) { FFont->Assign(v); }

    Extended FLeft = 10, FTop = 20, FWidth = 100, FHeight = 18.9;
    bool FVisible = true;
    TBenchAlign FAlign = baLeftB;
    TColor FColor = clNone;
    QString FDataField = QStringLiteral("Customers.Name");
    QString FText = QStringLiteral("[Customers.\"Name\"]");
    int FGroupIndex = 0;
    // Owned by the view and deleted with it, so the plain pointer from Font() must not be used
    // after the view is gone.
    std::unique_ptr<TFont> FFont = std::make_unique<TFont>(this);
};

constexpr int benchObjects = 10000;

std::vector<std::unique_ptr<TBenchView>> benchMakeObjects()
{
    std::vector<std::unique_ptr<TBenchView>> objects;
    objects.reserve(benchObjects);
    for (int i = 0; i < benchObjects; ++i) {
        objects.push_back(std::make_unique<TBenchView>(nullptr));
        // Gives each object a different Left, so the objects are not all identical.
        objects.back()->FLeft = i;
    }
    return objects;
}

// Every stored property of every object, its value fetched as the serializer fetches it.
void BM_EnumerateStoredProperties10k(benchmark::State &state)
{
    const auto objects = benchMakeObjects();
    for (auto _ : state) {
        std::int64_t stored = 0;
        for (const auto &object : objects) {
            for (const TPropInfo *prop : object->ClassInfo().Properties()) {
                // A property that is not stored skips the value fetch, but its IsStored call still
                // counts in the time.
                if (!prop->IsStored(*object))
                    continue;
                const Variant value = GetPropValue(*object, *prop);
                // Keeps the compiler from dropping a value that nothing else reads.
                benchmark::DoNotOptimize(value);
                ++stored;
            }
        }
        benchmark::DoNotOptimize(stored);
    }
    // An item is one object, not one property.
    state.SetItemsProcessed(state.iterations() * benchObjects);
}
BENCHMARK(BM_EnumerateStoredProperties10k)->Unit(benchmark::kMillisecond);

// Writes the objects one after another, each as its properties followed by an end-of-list marker.
// No object count is written here, so BM_ReadProperties10k has to read into the same number of
// objects.
QByteArray benchWriteAll(const std::vector<std::unique_ptr<TBenchView>> &objects)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TWriter writer(buffer);
    for (const auto &object : objects) {
        writer.WriteProperties(*object);
        writer.WriteListEnd();
    }
    return bytes;
}

void BM_WriteProperties10k(benchmark::State &state)
{
    // The objects are built before timing. Each iteration then fills a new byte array, so the
    // array's growth is part of the figure.
    const auto objects = benchMakeObjects();
    for (auto _ : state)
        benchmark::DoNotOptimize(benchWriteAll(objects));
    state.SetItemsProcessed(state.iterations() * benchObjects);
}
BENCHMARK(BM_WriteProperties10k)->Unit(benchmark::kMillisecond);

void BM_ReadProperties10k(benchmark::State &state)
{
    const auto objects = benchMakeObjects();
    QByteArray bytes = benchWriteAll(objects);
    // A second set of objects, built before timing and reused, so each iteration overwrites the
    // same targets and no object creation is measured.
    auto targets = benchMakeObjects();
    for (auto _ : state) {
        // A new buffer and reader make each iteration start at the first byte.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TReader reader(buffer);
        for (auto &target : targets) {
            // Reading goes on until the end marker, and ReadListEnd then steps past it. Without
            // that step the next target would meet the marker at once and read nothing.
            while (!reader.EndOfList())
                reader.ReadProperty(*target);
            reader.ReadListEnd();
        }
    }
    state.SetItemsProcessed(state.iterations() * benchObjects);
}
BENCHMARK(BM_ReadProperties10k)->Unit(benchmark::kMillisecond);

// Case-insensitive lookup by an upper-cased name, as scripts ask.
void BM_FindPropertyUpperCase(benchmark::State &state)
{
    // Fetched before the loop, so building the class info on first use is not timed. The property
    // is declared as DataField, so the upper-cased name matches only if case is ignored.
    const TClassInfo &info = TBenchView::StaticClassInfo();
    for (auto _ : state)
        benchmark::DoNotOptimize(info.FindProperty(u"DATAFIELD"));
}
BENCHMARK(BM_FindPropertyUpperCase);

} // namespace

BENCHMARK_MAIN();
