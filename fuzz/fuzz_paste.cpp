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
#include "surface/qvxClipboard.h"
#include "surface/qvxDesgnWorkspace.h"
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

namespace {

// One report for the whole run (making a report and a surface per input would cost more than
// the paste): each input starts from the page as it was made, and every object a paste adds is
// freed afterwards.
struct TPastePage
{
    std::unique_ptr<TqvxReport> Report = std::make_unique<TqvxReport>(nullptr);
    TqvxReportPage *Page = nullptr;
    TqvxMemoView *Memo = nullptr;
    std::unique_ptr<TqvxDesignerWorkspace> Surface = std::make_unique<TqvxDesignerWorkspace>();
    std::unique_ptr<TqvxClipboard> Clip;
    int Count = 0;

    TPastePage()
    {
        Report->AfterConstruction();
        Page = NewComponent<TqvxReportPage>(Report.get());
        Page->SetName(QStringLiteral("Page1"));
        auto *header = NewComponent<TqvxPageHeader>(Page);
        header->SetName(QStringLiteral("PageHeader1"));
        header->SetBounds(0, 0, 700, 40);
        Memo = NewComponent<TqvxMemoView>(header);
        Memo->SetName(QStringLiteral("Memo1"));
        Memo->SetBounds(10, 10, 100, 20);
        Surface->SetPage(Page);
        Clip = std::make_unique<TqvxClipboard>(Surface.get());
        Count = int(Page->AllObjects().size());
        Reset();
    }

    void Reset()
    {
        for (TqvxComponent *c : TqvxComponentList(Page->Objects()))
            if (c != Memo->Parent())
                delete c;
        Surface->Objects().clear();
        for (TqvxComponent *c : Page->AllObjects())
            Surface->Objects().emplace_back(c);
        Surface->SelectedObjects().clear();
        Surface->SelectedObjects().emplace_back(Memo);
        if (int(Page->AllObjects().size()) != Count || Memo->Parent()->Objects().size() != 1)
            finding("the page did not return to its first state");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    // Never freed: at exit the process-wide state of the libraries that the report's destructor
    // reaches may be gone before a static's destructor would run.
    static TPastePage &p = *new TPastePage;
    TqvxPage *page = p.Page;
    const int before = int(page->AllObjects().size());
    const QString text = QStringLiteral("#QV3 clipboard#\n\r")
                         + QString::fromUtf8(reinterpret_cast<const char *>(Data), qsizetype(Size));
    int pasted = 0;
    try {
        pasted = p.Clip->PasteText(text);
    } catch (const EqvxClipboardError &) {
        if (int(page->AllObjects().size()) != before || p.Surface->SelectedObjects().size() != 1
            || p.Surface->SelectedObjects().front().Get() != p.Memo)
            finding("a refused paste changed the page or the selection");
        return 0;
    }
    checkTree(p.Report.get(), page);
    if (int(page->AllObjects().size()) != before + pasted)
        finding("the paste counted other objects than it added");

    // What the paste made copies and pastes back.
    p.Surface->SelectedObjects().clear();
    for (TqvxComponent *c : page->Objects())
        p.Surface->SelectedObjects().emplace_back(c);
    try {
        p.Clip->PasteText(p.Clip->CopyText());
    } catch (const EqvxClipboardError &) {
        finding("a copy that does not paste");
    }
    checkTree(p.Report.get(), page);
    p.Reset();
    return 0;
}
