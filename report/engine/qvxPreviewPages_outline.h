#pragma once
// The table of contents of a prepared report. It keeps nothing of its own: its items are the
// "item" elements under "outline" in the prepared-pages document, so they are saved and loaded
// with the pages.
#include "qvxClass_services.h"

#include <QString>

#include <functional>

class TqvxXMLDocument;
class TqvxXMLItem;

class TqvxOutline : public TqvxCustomOutline
{
public:
    // The document belongs to the store and outlives the outline.
    TqvxOutline(TqvxCustomPreviewPages *APreviewPages, TqvxXMLDocument *ADocument);

    int Count() const override;
    void AddItem(const QString &Text, int Top) override;
    void LevelDown(int Index) override;
    void LevelRoot() override;
    void LevelUp() override;
    void GetItem(int Index, QString &Text, int &Page, int &Top) override;
    void ShiftItems(TqvxXMLItem *From, int NewTop) override;
    TqvxXMLItem *GetCurPosition() override;

    // The "outline" element, made when missing.
    TqvxXMLItem *Root() const;

    // The prepared page new items refer to; the store's CurPage unless replaced (a store of
    // its own is not needed to drive the outline).
    std::function<int()> CurPageSource;

private:
    // The current item, or the root when there is none (after the document was emptied).
    TqvxXMLItem *Current();

    TqvxXMLDocument *FDocument;
};
