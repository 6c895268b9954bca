#include "qvxPreviewPages_outline.h"

#include "qvxXML.h"

#include <algorithm>

namespace {

// The kept block moves to the current page: the next one after a page break, the same one
// when it only moved to the next column.
void ShiftTree(TqvxXMLItem *Item, int Correction, int Page)
{
    Item->SetProp(QStringLiteral("page"), QString::number(Page));
    Item->SetProp(QStringLiteral("top"), QString::number(Item->Prop(QStringLiteral("top")).toInt() + Correction));
    for (int i = 0; i < Item->Count(); ++i)
        ShiftTree(Item->Items(i), Correction, Page);
}

} // namespace

TqvxOutline::TqvxOutline(TqvxCustomPreviewPages *APreviewPages, TqvxXMLDocument *ADocument)
    : TqvxCustomOutline(APreviewPages), FDocument(ADocument)
{
    Q_ASSERT(ADocument);
    CurPageSource = [this] { return PreviewPages() ? PreviewPages()->CurPage : 0; };
}

TqvxXMLItem *TqvxOutline::Root() const
{
    return FDocument->Root()->FindItem(QStringLiteral("outline"));
}

TqvxXMLItem *TqvxOutline::Current()
{
    if (!CurItem)
        CurItem = Root();
    return CurItem;
}

int TqvxOutline::Count() const
{
    return CurItem ? CurItem->Count() : 0;
}

void TqvxOutline::AddItem(const QString &Text, int Top)
{
    TqvxXMLItem *item = Current()->Add(QStringLiteral("item"));
    // Written in one go so that the order is always text, page, top.
    item->SetText(QStringLiteral("text=\"%1\" page=\"%2\" top=\"%3\"")
                      .arg(EscapeXmlText(Text), QString::number(CurPageSource()), QString::number(Top)));
    CurItem = item;
}

void TqvxOutline::LevelDown(int Index)
{
    // Scripts pass any number; a bad one must not leave the outline without a current item.
    TqvxXMLItem *current = Current();
    if (Index >= 0 && Index < current->Count())
        CurItem = current->Items(Index);
}

void TqvxOutline::LevelRoot()
{
    CurItem = Root();
}

void TqvxOutline::LevelUp()
{
    TqvxXMLItem *root = Root();
    TqvxXMLItem *current = Current();
    if (current != root && current->Parent())
        CurItem = current->Parent();
}

void TqvxOutline::GetItem(int Index, QString &Text, int &Page, int &Top)
{
    TqvxXMLItem *current = Current();
    if (Index < 0 || Index >= current->Count())
        return;
    const TqvxXMLItem *item = current->Items(Index);
    Text = item->Prop(QStringLiteral("text"));
    if (item->PropExists(QStringLiteral("page"))) {
        Page = item->Prop(QStringLiteral("page")).toInt();
        // Pages deleted since (or a file's wrong numbers) keep the jump inside the report.
        if (PreviewPages() && PreviewPages()->Count() > 0)
            Page = std::clamp(Page, 0, PreviewPages()->Count() - 1);
    }
    if (item->PropExists(QStringLiteral("top")))
        Top = item->Prop(QStringLiteral("top")).toInt();
}

void TqvxOutline::ShiftItems(TqvxXMLItem *From, int NewTop)
{
    if (!From || !From->Parent())
        return;
    TqvxXMLItem *parent = From->Parent();
    const int index = parent->IndexOf(From);
    if (index < 0 || index + 1 >= parent->Count())
        return;
    // Only the block kept together moves: the next sibling and what lies below it.
    TqvxXMLItem *moved = parent->Items(index + 1);
    ShiftTree(moved, NewTop - moved->Prop(QStringLiteral("top")).toInt(), CurPageSource());
}

TqvxXMLItem *TqvxOutline::GetCurPosition()
{
    TqvxXMLItem *current = Current();
    return current->Count() > 0 ? current->Items(current->Count() - 1) : nullptr;
}
