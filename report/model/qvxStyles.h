#pragma once
// Named styles: bundles of font, fill and frame that text objects name in their `Style`. A
// report owns one set (the template's "Styles" element); sets are also kept in style files
// (root "style") and several form a style sheet (root "stylesheet").
#include "Graphics.h"
#include "qvxClass_frames.h"
#include "qvxCollections.h"

#include <QString>

#include <memory>
#include <vector>

class QIODevice;
class TStrings;
class TqvxReport;
class TqvxXMLItem;
class TqvxStyles;

class TqvxStyleItem : public TqvxCollectionItem
{
public:
    explicit TqvxStyleItem(TCollection *ACollection);
    ~TqvxStyleItem() override;

    QVX_CLASS_INFO;
    // Copies the name without the uniqueness check: a whole set is copied item by item.
    void Assign(const TPersistent *Source) override;

    const QString &Name() const { return FName; }
    // Raises with the text of "clDupName" when another item of the set has the name (without
    // regard to case); the item's own name in other capitals is allowed.
    void SetName(const QString &Value);
    // "Style" and the smallest number from 1 that no item of the set has as its name.
    void CreateUniqueName();

    QString InheritedName() const override;

    TColor Color() const;
    void SetColor(TColor Value);
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value) { FFont->Assign(Value); }
    TqvxFrame *Frame() const { return FFrame.get(); }
    void SetFrame(TqvxFrame *Value) { FFrame->Assign(Value); }
    bool ApplyFont() const { return FApplyFont; }
    void SetApplyFont(bool Value) { FApplyFont = Value; }
    bool ApplyFill() const { return FApplyFill; }
    void SetApplyFill(bool Value) { FApplyFill = Value; }
    bool ApplyFrame() const { return FApplyFrame; }
    void SetApplyFrame(bool Value) { FApplyFrame = Value; }
    TqvxFillType FillType() const { return GetFillTypeOf(FFill.get()); }
    // A different kind replaces the fill by a new default one.
    void SetFillType(TqvxFillType Value);
    TqvxCustomFill *Fill() const { return FFill.get(); }
    void SetFill(TqvxCustomFill *Value);

private:
    TqvxStyles *Styles() const;

    QString FName;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TqvxFrame> FFrame;
    bool FApplyFont = true;
    bool FApplyFill = true;
    bool FApplyFrame = true;
    std::unique_ptr<TqvxCustomFill> FFill;
};

class TqvxStyles : public TqvxCollection
{
public:
    explicit TqvxStyles(TqvxReport *AReport = nullptr);

    QVX_CLASS_INFO;

    TqvxStyleItem *Add() { return static_cast<TqvxStyleItem *>(TCollection::Add()); }
    TqvxStyleItem *Items(int Index) const { return static_cast<TqvxStyleItem *>(TCollection::Items(Index)); }
    TqvxStyleItem *GetItem(int Index) const { return Items(Index); }
    // The first item named Name, compared without regard to case as the user's locale does.
    TqvxStyleItem *Find(const QString &Name) const;
    void GetList(TStrings *List) const;

    const QString &Name() const { return FName; }
    void SetName(const QString &Value) { FName = Value; }
    TqvxReport *Report() const { return FReport; }

    // Every text object of the report that names a style of this set takes its look again; one
    // that names a style the set lacks names none afterwards.
    void Apply();

    void LoadFromXMLItem(TqvxXMLItem *Item, bool OldXMLFormat);
    void SaveToXMLItem(TqvxXMLItem *Item) const;
    // Another root than "style" leaves the set empty; XML and file errors propagate.
    void LoadFromFile(const QString &FileName);
    void LoadFromStream(QIODevice *Stream);
    // The old file is replaced only once the new one is complete.
    void SaveToFile(const QString &FileName) const;
    void SaveToStream(QIODevice *Stream) const;

private:
    QString FName;
    TqvxReport *FReport;
};

class TqvxStyleSheet
{
public:
    TqvxStyleSheet();
    ~TqvxStyleSheet();
    TqvxStyleSheet(const TqvxStyleSheet &) = delete;
    TqvxStyleSheet &operator=(const TqvxStyleSheet &) = delete;

    TqvxStyles *Add();
    void Clear();
    void Delete(int Index);
    int Count() const { return int(FItems.size()); }
    TqvxStyles *GetItems(int Index) const;
    TqvxStyles *Find(const QString &Name) const;
    int IndexOf(const QString &Name) const;
    void GetList(TStrings *List) const;

    // Another root than "stylesheet" leaves the sheet empty; XML and file errors propagate.
    void LoadFromFile(const QString &FileName);
    void LoadFromStream(QIODevice *Stream);
    // The old file is replaced only once the new one is complete.
    void SaveToFile(const QString &FileName) const;
    void SaveToStream(QIODevice *Stream) const;

private:
    std::vector<std::unique_ptr<TqvxStyles>> FItems;
};

void RegisterStyleClasses();
void UnRegisterStyleClasses();
