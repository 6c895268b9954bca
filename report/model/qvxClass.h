#pragma once
// The object model of templates: TqvxComponent, the base of every template object (report,
// pages, bands, views, data sets, dialog controls), and TqvxReportComponent, the printable
// object. Later topic files of this unit add views, bands, pages and the report.
//
// Two trees at once: ownership (every object of a report is owned by the report, which frees
// it) and the visual tree (`Parent` and the ordered `Objects`, the order of drawing, writing and
// reading). Names are unique within a report without regard to case; the root of each visual
// tree keeps a name index so that naming and lookups stay cheap in large templates.
#include "Components.h"
#include "Graphics.h"
#include "qvxUtils.h"

#include <QAnyStringView>
#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <memory>

class QIODevice;
class QPainter;
class TqvxXMLItem;
class TqvxXMLSerializer;
class TqvxReport;
class TqvxPage;
class TqvxBand;
class TqvxDataSet;

// Page lengths in document units (pixels at 96 per inch).
constexpr Extended qvx1mm = 3.77953L;
constexpr Extended qvx1cm = 37.7953L;
constexpr Extended qvx01in = 9.6L;
constexpr Extended qvx1in = 96.0L;
constexpr Extended qvxCharWidth = 9.6L;  // character cell of dot-matrix pages
constexpr Extended qvxCharHeight = 17.0L;

QVX_DECLARE_EXCEPTION(EDuplicateName, Exception)

enum TqvxRestriction { rfDontModify, rfDontSize, rfDontMove, rfDontDelete, rfDontEdit };
QVX_ENUM_TYPE_NAMED(TqvxRestriction, QStringLiteral("TqvxRestrictionFlag"),
    rfDontModify, rfDontSize, rfDontMove, rfDontDelete, rfDontEdit)
using TqvxRestrictions = TSet<TqvxRestriction>;
QVX_SET_TYPE(TqvxRestrictions, TqvxRestriction)

enum TqvxComponentStyleItem { csContainer, csPreviewVisible, csDefaultDiff, csHandlesNestedProperties };
using TqvxComponentStyle = TSet<TqvxComponentStyleItem>;

enum TqvxPrintOnType { ptFirstPage, ptLastPage, ptOddPages, ptEvenPages, ptRepeatedBand };
QVX_ENUM_TYPE(TqvxPrintOnType, ptFirstPage, ptLastPage, ptOddPages, ptEvenPages, ptRepeatedBand)
using TqvxPrintOn = TSet<TqvxPrintOnType>;
QVX_SET_TYPE(TqvxPrintOn, TqvxPrintOnType)

// Alignment of views inside their parent (the views' `Align` property).
enum TqvxAlign { baNone, baLeft, baRight, baCenter, baWidth, baBottom, baClient };
QVX_ENUM_TYPE(TqvxAlign, baNone, baLeft, baRight, baCenter, baWidth, baBottom, baClient)

// Script-handler properties hold the name of a script procedure (a string, written as one); the
// type name says which arguments the report passes, and the object inspector and the designer's
// handler templates find event properties by it.
const TTypeInfo &TypeInfoTqvxNotifyEvent();         // (Sender)
const TTypeInfo &TypeInfoTqvxPreviewClickEvent();   // (Sender, Button, Shift, var Modified)
const TTypeInfo &TypeInfoTqvxMouseEvent();          // (Sender, Button, Shift, X, Y)
const TTypeInfo &TypeInfoTqvxMouseMoveEvent();      // (Sender, Shift, X, Y)
const TTypeInfo &TypeInfoTqvxMouseEnterViewEvent(); // (Sender, var Modified)
const TTypeInfo &TypeInfoTqvxMouseLeaveViewEvent(); // (Sender, var Modified)

class TqvxComponent;
using TqvxComponentList = QList<TqvxComponent *>;

class TqvxComponent : public TComponent
{
    // The prepared-pages store links source copies to template objects (alias, original,
    // serialized base) as it makes them.
    friend class TqvxPreviewPages;
    // The engine moves vertical-band cells for a run and puts them back with their band.
    friend class TqvxEngine;

public:
    // The platform owner is AOwner's report when AOwner is a template object (AOwner becomes the
    // parent in AfterConstruction); any other AOwner is the platform owner and there is no parent.
    explicit TqvxComponent(TComponent *AOwner);
    ~TqvxComponent() override;

    QVX_CLASS_INFO;
    void AfterConstruction() override;

    // The designer's constructor: the object is marked as designed, then Flags (the palette
    // entry's value) is handed to DesignCreated. The object belongs to AOwner's tree (which
    // must be given); an object that fails on the way is freed again.
    static TqvxComponent *DesignCreate(const TClassInfo &AClass, TComponent *AOwner, std::uint16_t Flags);

    const TqvxComponentList &Objects() const { return FObjects; }
    // Reorderable by the designer (bring to front, send to back); membership changes go through
    // SetParent.
    TqvxComponentList &Objects() { return FObjects; }
    // All descendants, depth first (a child, its descendants, the next child); rebuilt per call.
    TqvxComponentList AllObjects() const;
    virtual TqvxComponentList ContainerObjects() const { return FObjects; }

    TqvxComponent *Parent() const { return FParent; }
    virtual void SetParent(TqvxComponent *Value);
    TqvxPage *Page() const;
    TqvxReport *Report() const;

    Extended Left() const { return FLeft; }
    Extended Top() const { return FTop; }
    Extended Width() const { return FWidth; }
    Extended Height() const { return FHeight; }
    virtual void SetLeft(Extended Value);
    virtual void SetTop(Extended Value);
    virtual void SetWidth(Extended Value);
    virtual void SetHeight(Extended Value);
    void SetBounds(Extended ALeft, Extended ATop, Extended AWidth, Extended AHeight);
    Extended AbsLeft() const;
    Extended AbsTop() const;

    TFont *Font() const { return FFont.get(); }
    virtual void SetFont(TFont *Value);
    bool ParentFont() const { return FParentFont; }
    virtual void SetParentFont(bool Value);
    // Stored condition of a published Font: only an object's own font is written.
    bool IsFontStored() const { return !FParentFont; }
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value);

    TqvxRestrictions Restrictions() const { return FRestrictions; }
    void SetRestrictions(TqvxRestrictions Value) { FRestrictions = Value; }
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value) { FGroupIndex = Value; }
    const QString &Description() const { return FDescription; }
    void SetDescription(const QString &Value) { FDescription = Value; }
    const QString &BaseName() const { return FBaseName; }
    TqvxComponentStyle qvComponentStyle() const { return FqvComponentStyle; }
    void SetqvComponentStyle(TqvxComponentStyle Value) { FqvComponentStyle = Value; }
    bool IsDesigning() const { return FIsDesigning; }
    void SetIsDesigning(bool Value) { FIsDesigning = Value; }
    bool IsLoading() const { return FIsLoading || IsState(csLoading); }
    void SetIsLoading(bool Value) { FIsLoading = Value; }
    bool IsPrinting() const { return FIsPrinting; }
    void SetIsPrinting(bool Value) { FIsPrinting = Value; }
    bool IsWriting() const { return FIsWriting; }
    void SetIsWriting(bool Value) { FIsWriting = Value; }
    bool IsAncestor() const { return FAncestor || IsState(csAncestor); }
    bool AncestorOnlyStream() const { return FAncestorOnlyStream; }
    void SetAncestorOnlyStream(bool Value) { FAncestorOnlyStream = Value; }

    // Copies a template object through template XML (without children, default values written);
    // any other source is ignored.
    void Assign(const TPersistent *Source) override;
    // The same with the whole subtree.
    void AssignAll(TqvxComponent *Source, bool Streaming = false);

    // Replaces the object's contents from template XML. Problems with single attributes and
    // unknown classes go to the report's Errors; malformed XML raises TqvxInvalidXMLException.
    virtual void LoadFromStream(QIODevice *Stream);
    virtual void SaveToStream(QIODevice *Stream, bool SaveChildren = true, bool SaveDefaultValues = false,
                              bool Streaming = false);
    // Frees the children (objects of a parent template are kept and cleared).
    virtual void Clear();

    void SetName(const QString &Value) override;
    void CreateUniqueName();
    // The first object of AllObjects named AName without regard to case, or nil.
    TqvxComponent *FindObject(const QString &AName) const;
    // Makes room in the tree's name index for Count more names: a reader about to load that
    // many objects grows it once instead of step by step.
    void ReserveNames(qsizetype Count);

    // The data set of user name DSName: from the report (by its rule for data sets), or, without a
    // report, the process-wide list's, which keeps DataSet then.
    TqvxDataSet *FindDataSet(TqvxDataSet *DataSet, const QString &DSName) const;

    virtual QString GetDescription() const { return ClassName(); }
    virtual void AlignChildren();
    virtual void AddSourceObjects() {}
    virtual void BeforeStartReport() {}
    virtual void OnNotify(TqvxComponent *Sender) { Q_UNUSED(Sender); }
    virtual void OnPaste() {}
    // Difference strings of prepared pages: ` name="value"` items against a reference object.
    virtual QString Diff(TqvxComponent *AComponent);
    QString AllDiff(TqvxComponent *AComponent);
    virtual void WriteNestedProperties(TqvxXMLItem *Item) { Q_UNUSED(Item); }
    virtual bool ReadNestedProperty(TqvxXMLItem *Item) { Q_UNUSED(Item); return false; }
    virtual bool ContainerAdd(TqvxComponent *Obj) { Q_UNUSED(Obj); return false; }
    virtual bool ContainerMouseDown(QObject *Sender, int X, int Y) { Q_UNUSED(Sender); Q_UNUSED(X); Q_UNUSED(Y); return false; }
    virtual void ContainerMouseMove(QObject *Sender, int X, int Y) { Q_UNUSED(Sender); Q_UNUSED(X); Q_UNUSED(Y); }
    virtual void ContainerMouseUp(QObject *Sender, int X, int Y) { Q_UNUSED(Sender); Q_UNUSED(X); Q_UNUSED(Y); }

    // ---- Seams for the classes built on this one. ----
    // Identity hooks: TqvxReport, TqvxPage and TqvxBand answer with themselves, dialog pages
    // say so.
    virtual TqvxReport *AsReport() { return nullptr; }
    virtual TqvxPage *AsPage() { return nullptr; }
    virtual TqvxBand *AsBand() { return nullptr; }
    virtual bool IsDialogPage() const { return false; }
    // Text objects: the text the serializer writes as `Text` and reads from "Text", "x", "u".
    virtual bool HasTemplateText() const { return false; }
    virtual QString TemplateText() const { return {}; }
    virtual void SetTemplateText(const QString &Value) { Q_UNUSED(Value); }
    // The report's part in loading and saving: it points its XMLSerializer at the serializer
    // (nil when done), binds its custom-data and ancestor events, collects the errors, and says
    // whether template reading takes the process-wide serializer lock.
    virtual void AttachSerializer(TqvxXMLSerializer *Serializer, TqvxComponent *Target, bool Loading)
    {
        Q_UNUSED(Serializer); Q_UNUSED(Target); Q_UNUSED(Loading);
    }
    virtual void AddLoadErrors(const QStringList &Errors) { Q_UNUSED(Errors); }
    // Reading its extra properties ("PropData") stopped at an error, after those named in Read
    // (defined property names, in stream order) had been read whole; what was read stays. An
    // object that lost content with the rest answers with the error line for the report's Errors
    // (empty: nothing lost).
    virtual QString PropDataUnreadable(const QString &Reason, const QStringList &Read)
    {
        Q_UNUSED(Reason); Q_UNUSED(Read); return {};
    }
    virtual bool EnableThreadSafe() const { return false; }

    // Free for the designer while it scales a selection, and for BeforePrint/AfterPrint.
    TqvxRect FOriginalRect;

protected:
    // Palette flags of DesignCreate; the base ignores them.
    virtual void DesignCreated(std::uint16_t Flags) { Q_UNUSED(Flags); }
    // Classes whose names carry another suffix than "View", or whose new objects are named after
    // something else than the class ("Page"), give their own base name.
    void SetBaseName(const QString &Value) { FBaseName = Value; }
    // The font's change handler: the object's own font from now on, passed to following children.
    virtual void FontChanged();
    void ValidateRename(TComponent *AComponent, const QString &CurName, const QString &NewName) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void SetAncestorFlag(bool Value) { FAncestor = Value; }
    // Stores Left as it is: no restriction, no snapping of a descendant's setter (the engine
    // moving a data band to its column).
    void StoreLeft(Extended Value) { FLeft = Value; }

    QString FAliasName;
    bool FAncestor = false;
    // The engine's: the template object a prepared copy was made from, and its band.
    TTracked<TqvxComponent> FOriginalComponent;
    TTracked<TqvxComponent> FOriginalBand;

private:
    class TNameIndex;
    TqvxComponent *TreeRoot() const;
    TNameIndex *NameIndex() const;
    // FindObject by a name's index key.
    TqvxComponent *FindObjectByKey(const QString &Key) const;
    void IndexSubtree(TNameIndex &Index, bool Add);
    void DetachFromParent();

    TqvxComponent *FInitialParent = nullptr;
    TqvxComponent *FParent = nullptr;
    TqvxComponentList FObjects;
    mutable std::unique_ptr<TNameIndex> FNameIndex;
    Extended FLeft = 0;
    Extended FTop = 0;
    Extended FWidth = 0;
    Extended FHeight = 0;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    bool FVisible = true;
    TqvxRestrictions FRestrictions;
    int FGroupIndex = 0;
    QString FDescription;
    QString FBaseName;
    TqvxComponentStyle FqvComponentStyle{csPreviewVisible};
    bool FIsDesigning = false;
    bool FIsLoading = false;
    bool FIsPrinting = false;
    bool FIsWriting = false;
    bool FAncestorOnlyStream = false;
    bool FDestroying = false;
};

// A printable object of a page: the print cycle and the names of its script handlers.
class TqvxReportComponent : public TqvxComponent
{
public:
    explicit TqvxReportComponent(TComponent *AOwner);
    ~TqvxReportComponent() override;

    QVX_CLASS_INFO;

    virtual void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) = 0;
    // Keeps the bounds in FOriginalRect; AfterPrint puts them back.
    virtual void BeforePrint();
    virtual void GetData() {}
    virtual void AfterPrint();
    virtual QString GetComponentText() { return {}; }
    virtual TqvxRect GetRealBounds();

    // Script handlers: names of script procedures the report runs.
    QString OnBeforePrint;
    QString OnAfterData;
    QString OnAfterPrint;
    QString OnPreviewClick;
    QString OnPreviewDblClick;
    TqvxPrintOn PrintOn() const { return FPrintOn; }
    void SetPrintOn(TqvxPrintOn Value) { FPrintOn = Value; }
    Extended ShiftAmount = 0;
    TqvxComponentList &ShiftChildren() { return FShiftChildren; }

private:
    TqvxPrintOn FPrintOn;
    TqvxComponentList FShiftChildren;
};

// The one writer of the difference texts of prepared pages: ` Name="Value"` with the value
// already formatted, and Booleans as "1"/"0". Every Diff of every class writes through these.
QString DiffItem(QAnyStringView Name, const QString &Value);
QString DiffBool(bool Value);

// Lengths differ when they differ by more than 1e-4 pixels. Inline: every difference text of
// every prepared object compares a score of lengths, and an 80-bit argument goes through memory
// on every call that is not inlined.
inline bool FloatsDiffer(Extended A, Extended B)
{
    return std::fabs(A - B) > 1e-4L;
}
Extended RoundFloat8(Extended X);
int ShiftStateToByte(std::uint32_t Shift);

// Start-up and shut-down of the object-model unit: class registration for the template reader.
void qvxClassStartup();
void qvxClassShutdown();
