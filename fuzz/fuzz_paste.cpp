// libFuzzer entry over pasting clipboard text into a page: any bytes after the marker. Beyond not
// crashing, a paste either raises the clipboard's own error having changed nothing, or leaves a
// sound tree: every object under the page lies in its parent's list, no report, page or data set
// among them, every name a valid one and no name twice in the report; and what was pasted copies
// and pastes again.
#include "ClassRegistry.h"
#include "Components.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxClass_views.h"
#include "qvxClipboard.h"
#include "qvxDesgnWorkspace.h"
#include "qvxDesignerStartup.h"

#include <QApplication>
#include <QSet>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

[[noreturn]] void finding(const char *What)
{
    std::fprintf(stderr, "fuzz_paste: %s\n", What);
    std::abort();
}

void checkTree(TqvxReport *Report, TqvxPage *Page)
{
    for (TqvxComponent *c : Report->Objects())
        if (!c->AsPage())
            finding("an object left directly under the report");
    QSet<QString> seen;
    for (TqvxComponent *c : Report->AllObjects()) {
        if (c->Name().isEmpty())
            continue;
        if (!IsValidIdent(c->Name()))
            finding("an object with a name that is no name");
        const QString key = c->Name().toUpper();
        if (seen.contains(key))
            finding("two objects of one name");
        seen.insert(key);
    }
    for (TqvxComponent *c : Page->AllObjects()) {
        if (c->AsReport() || c->AsPage() || dynamic_cast<TqvxDataSet *>(c))
            finding("a report, page or data set pasted onto the page");
        if (!c->Parent() || !c->Parent()->Objects().contains(c))
            finding("an object missing from its parent's list");
        if (c->Page() != Page)
            finding("an object whose page is another");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "fuzz_paste";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    qvxDesignerStartup();
    // The palette as the designer's start-up fills it: the text object, then the other views.
    ObjectRegistry().RegisterObject1(&TqvxMemoView::StaticClassInfo(), QImage(), QString(), QString(), 0, 2,
                                     TqvxObjectCategories{ctData, ctReport});
    RegisterViewPaletteEntries();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    auto report = std::make_unique<TqvxReport>(nullptr);
    report->AfterConstruction();
    auto *page = NewComponent<TqvxReportPage>(report.get());
    page->SetName(QStringLiteral("Page1"));
    auto *header = NewComponent<TqvxPageHeader>(page);
    header->SetName(QStringLiteral("PageHeader1"));
    header->SetBounds(0, 0, 700, 40);
    auto *memo = NewComponent<TqvxMemoView>(header);
    memo->SetName(QStringLiteral("Memo1"));
    memo->SetBounds(10, 10, 100, 20);

    TqvxDesignerWorkspace surface;
    surface.SetPage(page);
    for (TqvxComponent *c : page->AllObjects())
        surface.Objects().emplace_back(c);
    surface.SelectedObjects().emplace_back(memo);
    TqvxClipboard clip(&surface);

    const int before = int(page->AllObjects().size());
    const QString text = QStringLiteral("#QV3 clipboard#\n\r")
                         + QString::fromUtf8(reinterpret_cast<const char *>(Data), qsizetype(Size));
    int pasted = 0;
    try {
        pasted = clip.PasteText(text);
    } catch (const EqvxClipboardError &) {
        if (int(page->AllObjects().size()) != before || surface.SelectedObjects().size() != 1
            || surface.SelectedObjects().front().Get() != memo)
            finding("a refused paste changed the page or the selection");
        return 0;
    }
    checkTree(report.get(), page);
    if (int(page->AllObjects().size()) != before + pasted)
        finding("the paste counted other objects than it added");

    // What the paste made copies and pastes back.
    surface.SelectedObjects().clear();
    for (TqvxComponent *c : page->Objects())
        surface.SelectedObjects().emplace_back(c);
    try {
        clip.PasteText(clip.CopyText());
    } catch (const EqvxClipboardError &) {
        finding("a copy that does not paste");
    }
    checkTree(report.get(), page);
    return 0;
}
