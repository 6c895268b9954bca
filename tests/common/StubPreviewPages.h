/*
 * Implements the prepared-pages interface with empty bodies and fixed results, so code that needs
 * such an object can run without real pages. The constructor creates the outline, the one part
 * with behaviour of its own, and gives it to the base class. Calls that add, load or change pages
 * have no effect on later answers.
 */
#pragma once
// Prepared pages that keep nothing, for the tests of what stands above the engine library; the
// outline class is the part a test looks at.
#include "qvxClass_services.h"

#include <QIODevice>
#include <QPoint>
#include <QString>

#include <memory>

// TOutline needs a constructor that takes a pointer to these pages, and a unique_ptr to it must
// convert to what SetOutline accepts.
template <class TOutline>
class TStubPreviewPages : public TqvxCustomPreviewPages
{
public:
    explicit TStubPreviewPages(TqvxReport *AReport) : TqvxCustomPreviewPages(AReport)
    {
        // The outline receives pages still under construction: a virtual call from its constructor
        // gets the versions here, not those of a class derived from this one.
        SetOutline(std::make_unique<TOutline>(this));
    }
    int Count() const override { return 0; }
    // Null for every index, in line with a Count of 0, so calling code must cope with a missing
    // page.
    TqvxReportPage *GetPage(int) override { return nullptr; }
    QPoint GetPageSize(int) override { return {}; }
    void Clear() override {}
    void Initialize() override {}
    void AddObject(TqvxComponent *) override {}
    void AddPage(TqvxReportPage *) override {}
    void AddSourcePage(TqvxReportPage *) override {}
    void AddToSourcePage(TqvxComponent *) override {}
    void BeginPass() override {}
    void ClearFirstPassPages() override {}
    void CutObjects(int) override {}
    void Finish() override {}
    void IncLogicalPageNumber() override {}
    void ResetLogicalPageNumber() override {}
    void PasteObjects(Extended, Extended) override {}
    void ShiftAnchors(int, int) override {}
    void AddPicture(TqvxPictureView *) override {}
    bool BandExists(TqvxBand *) override { return false; }
    int GetCurPosition() override { return 0; }
    // Differs from GetCurPosition, which gives 0.
    int GetAnchorCurPosition() override { return -1; }
    Extended GetLastY(Extended) override { return 0; }
    int GetLogicalPageNo() override { return 0; }
    int GetLogicalTotalPages() override { return 0; }
    void AddEmptyPage(int) override {}
    void DeletePage(int) override {}
    void ModifyPage(int, TqvxReportPage *) override {}
    void DrawPage(int, QPainter *, Extended, Extended, Extended, Extended) override {}
    void ObjectOver(int, int, int, Qt::MouseButton, Qt::KeyboardModifiers, Extended, Extended, Extended,
                    Qt::CursorShape &, TqvxMouseIntEvents) override {}
    void AddFrom(TqvxReport *) override {}
    // The stream is left unread, and SaveToStream writes nothing to it.
    void LoadFromStream(QIODevice *, bool) override {}
    void SaveToStream(QIODevice *) override {}
    // Loading from a file, printing and exporting report failure, so a success path cannot be
    // tested with this class unless a subclass overrides them.
    bool LoadFromFile(const QString &, bool) override { return false; }
    void SaveToFile(const QString &) override {}
    bool Print() override { return false; }
    bool Export(TqvxCustomExportFilter *) override { return false; }
};
