/*
 * Shows and changes the properties of report objects in the designer's inspector. Each editor
 * turns a stored value into text, offers a list, opens a dialog or paints a sample, and writes the
 * result back through its base class. Lengths stay in pixels or millimetres and are converted to
 * the designer's unit only on the way in and out. Dialogs are reached through replaceable function
 * objects, and an editor whose dialog is unset reports no change. The event editor works on the
 * script, through the code window when the designer is a host and on the report itself otherwise.
 * The start-up function has to run before the registry can hand out these editors.
 */
#include "inspector/qvxDesgnEditors_props.h"

#include "ControlTables.h"
#include "Exceptions.h"
#include "FormatSettings.h"
#include "Graphics.h"
#include "Graphics_picture.h"
#include "StringList.h"
#include "SysUtils.h"
#include "TypInfo.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_frames.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_picture.h"
#include "qvxClass_options.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxClass_shapes.h"
#include "code/qvxCodeUtils.h"
#include "qvxDMPClass.h"
#include "base/qvxDesgn_settings.h"
#include "inspector/qvxDsgnIntf.h"
#include "inspector/qvxDsgnIntf_compeditor.h"
#include "qvxPrinter.h"
#include "qvxRes.h"
#include "qvxStyles.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Stored pixel lengths are based on this fixed density, whatever the resolution of the screen.
constexpr Extended PixelsPerInch = 96;
constexpr Extended MmPerInch = 25.4L;
constexpr Extended CmPerInch = 2.54L;

QString resourceText(const char *Key)
{
    return GlobalResources().Get(QString::fromLatin1(Key));
}

// Casts across to the host interface, which succeeds only when the designer object also implements
// it. A null designer or one that is no host gives null, so callers have to test the result.
TqvxEditorsHost *hostOf(const TqvxCustomDesigner *Designer)
{
    return dynamic_cast<TqvxEditorsHost *>(const_cast<TqvxCustomDesigner *>(Designer));
}

// Typed lengths take both decimal separators and any blanks.
Extended typedLength(const QString &Text)
{
    // Blanks go first so that a grouped number such as "1 250,5" reaches the parser as "1250,5".
    QString text = Text;
    text.remove(QLatin1Char(' '));
    return StrToFloatEitherSeparator(text);
}

// The text of a data-bound text object follows its data set and field.
void updateBoundText(TPersistent *Object)
{
    auto *memo = dynamic_cast<TqvxCustomMemoView *>(Object);
    // Without both a data set and a field the text is left alone, so clearing the data set keeps
    // the last text.
    if (!memo || !memo->DataSet() || memo->DataField().isEmpty())
        return;
    // Data set Customers and field City give [Customers."City"], the field name being quoted
    // inside the expression.
    memo->SetText(QStringLiteral("[") + memo->DataSet()->UserName() + QStringLiteral(".\"") + memo->DataField()
                  + QStringLiteral("\"]"));
}

// May return null, so the paper editor tests it and falls back to plain numbers.
TqvxCustomPrinter *currentPrinter()
{
    return GlobalPrinters().Printer();
}

} // namespace

TqvxDesignerUnits DesignerUnits(const TqvxCustomDesigner *Designer)
{
    const TqvxEditorsHost *host = hostOf(Designer);
    return host ? host->Units() : duPixels;
}

// Returns a reference so that a dialog's unit can assign its function here. The static object is
// created on the first call, so it exists whichever unit starts first. An empty function tests as
// false, which is how the editors notice that no dialog is set. The four accessors below work the
// same way.
TqvxStringsEditorDialog &StringsEditorDialog()
{
    static TqvxStringsEditorDialog dialog;
    return dialog;
}

TqvxValueEditorDialog &FrameEditorDialog()
{
    static TqvxValueEditorDialog dialog;
    return dialog;
}

TqvxValueEditorDialog &FillEditorDialog()
{
    static TqvxValueEditorDialog dialog;
    return dialog;
}

TqvxTextEditorDialog &MemoEditorDialog()
{
    static TqvxTextEditorDialog dialog;
    return dialog;
}

TqvxPictureEditorDialog &PictureEditorDialog()
{
    static TqvxPictureEditorDialog dialog;
    return dialog;
}

// --- lengths ----------------------------------------------------------------------------------

QString LengthText(Extended Value)
{
    // A whole number of units reached through a conversion ratio (96 / 9.6) carries a trace of
    // rounding that is no fraction the author typed.
    const Extended whole = std::round(Value);
    // The tolerance is absolute up to 1 and grows with the value above it. 96 / 9.6 differs from
    // 10 by far less than 1e-8 and shows as "10", while 2.5 is a real fraction and is shown with
    // two decimals.
    if (std::fabs(Value - whole) > 1e-9L * std::max<Extended>(1, std::fabs(Value)))
        return FloatToStrF(Value, ffFixed, 18, 2);
    return FloatToStr(whole);
}

// 96 pixels become 2.54 cm, 1 inch or, with a ratio of 9.6, 10 characters. Ratio counts only for
// characters and must not be zero there. The return after the switch serves a value outside the
// enumeration and passes the length through.
Extended PixelsToUnits(Extended Pixels, TqvxDesignerUnits Units, Extended Ratio)
{
    switch (Units) {
    case duCM:
        return Pixels / PixelsPerInch * CmPerInch;
    case duInches:
        return Pixels / PixelsPerInch;
    case duPixels:
        return Pixels;
    case duChars:
        return Pixels / Ratio;
    }
    return Pixels;
}

// The inverse of PixelsToUnits: 2.54 cm, 1 inch or 10 characters at 9.6 all give 96 pixels. A
// change to one of the two functions has to be mirrored in the other, or a value would shift when
// it is shown and typed back.
Extended UnitsToPixels(Extended Value, TqvxDesignerUnits Units, Extended Ratio)
{
    switch (Units) {
    case duCM:
        return Value * PixelsPerInch / CmPerInch;
    case duInches:
        return Value * PixelsPerInch;
    case duPixels:
        return Value;
    case duChars:
        return Value * Ratio;
    }
    return Value;
}

// 210 mm become 21 cm, about 8.27 inches, 793.7 pixels or, at a ratio of 9.6, 82.68 characters.
// The last two go through inches, since Ratio is measured in pixels.
Extended MillimetresToUnits(Extended Millimetres, TqvxDesignerUnits Units, Extended Ratio)
{
    switch (Units) {
    case duCM:
        return Millimetres / 10;
    case duInches:
        return Millimetres / MmPerInch;
    case duPixels:
        return Millimetres * PixelsPerInch / MmPerInch;
    case duChars:
        return Millimetres * PixelsPerInch / MmPerInch / Ratio;
    }
    return Millimetres;
}

Extended UnitsToMillimetres(Extended Value, TqvxDesignerUnits Units, Extended Ratio)
{
    switch (Units) {
    case duCM:
        return Value * 10;
    case duInches:
        return Value * MmPerInch;
    case duPixels:
        return Value * MmPerInch / PixelsPerInch;
    case duChars:
        return Value * Ratio * MmPerInch / PixelsPerInch;
    }
    return Value;
}

QString TqvxLocSizeXProperty::GetValue() const
{
    // FRatio makes the same code serve both directions: the vertical editor only passes 17 in
    // place of 9.6.
    return LengthText(PixelsToUnits(ReadFloat(), DesignerUnits(Designer()), FRatio));
}

void TqvxLocSizeXProperty::SetValue(const QString &Value)
{
    WriteFloat(UnitsToPixels(typedLength(Value), DesignerUnits(Designer()), FRatio));
}

QString TqvxPaperXProperty::GetValue() const
{
    return LengthText(MillimetresToUnits(ReadFloat(), DesignerUnits(Designer()), FRatio));
}

void TqvxPaperXProperty::SetValue(const QString &Value)
{
    // The typed value is converted once, then tried on each selected page, and written only after
    // all of them accept it. InvalidProperty raises, so one refusing page leaves the whole
    // selection unchanged.
    const Extended millimetres = UnitsToMillimetres(typedLength(Value), DesignerUnits(Designer()), FRatio);
    // Every page keeps a sheet with room on it, before any of them is written.
    for (size_t i = 0; i < CompList().size(); ++i) {
        const auto *page = dynamic_cast<const TqvxReportPage *>(CompList()[i]);
        if (!page)
            continue;
        // A copy of the page's lengths, so trying the new value does not touch the page.
        TqvxPaperLengths lengths = TqvxPaperLengths::Of(*page);
        // PropList runs parallel to CompList: entry i is the property of object i. Named yields a
        // pointer into the copy, or null when the property is not one of these lengths.
        if (Extended *length = lengths.Named(PropList()[i]->Name))
            *length = millimetres;
        // The lengths are judged together, because a margin that is fine by itself can be too
        // large for the sheet it belongs to.
        if (qvxUnusablePaperLength(lengths))
            InvalidProperty();
    }
    WriteFloat(millimetres);
}

// --- dialog editors ---------------------------------------------------------------------------

bool TqvxFrameProperty::Edit()
{
    const TqvxValueEditorDialog &dialog = FrameEditorDialog();
    TPersistent *frame = ReadObject();
    if (!dialog || !frame)
        return false;
    // The dialog hands back a new object owned here, or null when cancelled. It is released on
    // return, so its content has to be copied into the frame before that.
    const std::unique_ptr<TPersistent> result = dialog(frame, false, Designer());
    if (!result)
        return false;
    // The dialog edits the frame of the object it was started with, not the selection's.
    frame->Assign(result.get());
    return true;
}

bool TqvxMemoProperty::Edit()
{
    auto *memo = dynamic_cast<TqvxCustomMemoView *>(Component());
    const TqvxTextEditorDialog &dialog = MemoEditorDialog();
    if (!memo || !dialog)
        return false;
    // The dialog edits a local copy, so cancelling leaves the object's text as it was.
    QString text = memo->Text();
    if (!dialog(text, memo, Designer()))
        return false;
    memo->SetText(text);
    return true;
}

QString TqvxFillProperty::GetValue() const
{
    const TPersistent *fill = ReadObject();
    // Shows the class of the fill actually held, so the text changes with the kind of fill.
    // Without a fill the declared type of the property stands in.
    return QStringLiteral("(") + (fill ? fill->ClassInfo().ClassName() : PropInfo()->TypeName()) + QStringLiteral(")");
}

bool TqvxFillProperty::Edit()
{
    const TqvxValueEditorDialog &dialog = FillEditorDialog();
    if (!dialog)
        return false;
    // Shape objects ask the dialog for its simple form, other objects for the full one.
    const bool simple = dynamic_cast<TqvxShapeView *>(Component()) != nullptr;
    const std::unique_ptr<TPersistent> result = dialog(ReadObject(), simple, Designer());
    if (!result)
        return false;
    // Each object's fill setter copies the fill.
    WriteObject(result.get());
    return true;
}

QString TqvxPictureProperty::GetValue() const
{
    const auto *picture = dynamic_cast<const TPicture *>(ReadObject());
    // A picture object that holds no graphic counts as not assigned, the same as no picture at
    // all.
    return resourceText(picture && picture->Graphic() ? "prPict" : "prNotAssigned");
}

// Two ways lead from here. The test against view->Picture() matters because an object may have
// another picture property, and that one has to take the plain way below, on a copy.
bool TqvxPictureProperty::Edit()
{
    // A picture object's picture goes the way of its double-click, into the designer's cache:
    // through the object's component editor, which the editor dialogs register.
    if (auto *view = dynamic_cast<TqvxPictureView *>(qvComponent()); view && ReadObject() == view->Picture()) {
        const std::unique_ptr<TqvxComponentEditor> editor =
            ComponentEditorRegistry().GetComponentEditor(view, Designer(), nullptr);
        // Without a registered component editor nothing is opened and no change is reported.
        return editor && editor->Edit();
    }
    auto *picture = dynamic_cast<TPicture *>(ReadObject());
    if (!picture || !PictureEditorDialog())
        return false;
    // The dialog changes its argument in place, so it gets a copy and the original is assigned
    // only on OK.
    TPicture copy;
    copy.Assign(picture);
    if (!PictureEditorDialog()(&copy, Designer()))
        return false;
    picture->Assign(&copy);
    return true;
}

QString TqvxBitmapProperty::GetValue() const
{
    return resourceText("prPict");
}

bool TqvxBitmapProperty::Edit()
{
    auto *bitmap = dynamic_cast<TBitmap *>(ReadObject());
    if (!bitmap || !PictureEditorDialog())
        return false;
    // The dialog works on a TPicture, so the bitmap travels in a temporary one and is converted
    // back afterwards.
    TPicture copy;
    copy.Assign(bitmap);
    if (!PictureEditorDialog()(&copy, Designer()))
        return false;
    const TGraphic *graphic = copy.Graphic();
    // Clearing the picture in the dialog is a valid result: the bitmap is emptied and the change
    // reported, unlike a cancel.
    if (!graphic || graphic->Empty()) {
        const TBitmap empty;
        bitmap->Assign(&empty);
        return true;
    }
    if (const auto *source = dynamic_cast<const TBitmap *>(graphic)) {
        bitmap->Assign(source);
        return true;
    }
    // Any other graphic is drawn into a bitmap of its size.
    QImage image(graphic->Width(), graphic->Height(), QImage::Format_ARGB32);
    // A new QImage has undefined content, so it must be filled before drawing. White also becomes
    // the background wherever the graphic is transparent.
    image.fill(Qt::white);
    QPainter painter(&image);
    graphic->Draw(painter, image.rect());
    // Painting has to be finished before the image is passed on.
    painter.end();
    bitmap->SetImage(image);
    return true;
}

bool TqvxDisplayFormatProperty::Edit()
{
    // The same as the text object's format item ("mvFormat", tag 1, of its registered editor):
    // the first object's dialog, its formats copied to the rest of the selection.
    auto *memo = dynamic_cast<TqvxCustomMemoView *>(qvComponent());
    const std::unique_ptr<TqvxComponentEditor> editor =
        ComponentEditorRegistry().GetComponentEditor(memo, Designer(), nullptr);
    return editor && editor->Execute(1, true);
}

QString TqvxStringsProperty::GetValue() const
{
    return QStringLiteral("(") + PropInfo()->TypeName() + QStringLiteral(")");
}

bool TqvxStringsProperty::Edit()
{
    // A string list is a value of lines, not an object: it is read and written as lines.
    if (!Component() || !GetStringsObject(*Component(), *PropInfo()) || !StringsEditorDialog())
        return false;
    // Lines is a detached copy that is written back only on OK. The check above has already ruled
    // out a property without a list object.
    QStringList lines = GetStringsProp(*Component(), *PropInfo());
    if (!StringsEditorDialog()(lines, Designer()))
        return false;
    SetStringsProp(*Component(), *PropInfo(), lines);
    return true;
}

// --- list editors -----------------------------------------------------------------------------

QString TqvxDataSetProperty::GetValue() const
{
    // The report is needed for the name, as the alias shown here is the one it keeps for the data
    // set. An object outside a report therefore shows as not assigned.
    const auto *dataSet = dynamic_cast<const TqvxDataSet *>(ReadObject());
    const TqvxComponent *object = qvComponent();
    TqvxReport *report = object ? object->Report() : nullptr;
    if (!dataSet || !report)
        return resourceText("prNotAssigned");
    return report->GetAlias(dataSet);
}

void TqvxDataSetProperty::GetValues()
{
    TqvxPropertyEditor::GetValues();
    const TqvxComponent *object = qvComponent();
    TqvxReport *report = object ? object->Report() : nullptr;
    if (!report)
        return;
    TStringList names;
    report->GetDataSetList(names);
    // When the edited object is itself a data set, its own name is taken out, so the list does not
    // offer a link to itself.
    if (const auto *self = dynamic_cast<const TqvxDataSet *>(object)) {
        const int own = names.IndexOf(self->UserName());
        if (own >= 0)
            names.Delete(own);
    }
    for (int i = 0; i < names.Count(); ++i)
        AddValue(names.Strings(i));
}

void TqvxDataSetProperty::SetValue(const QString &Value)
{
    // Empty text clears the link. Other text is looked up by name in the object's report, and a
    // failed lookup raises before anything is written, so the old link survives.
    if (Value.isEmpty()) {
        WriteObject(nullptr);
    } else {
        const TqvxComponent *object = qvComponent();
        TqvxReport *report = object ? object->Report() : nullptr;
        TqvxDataSet *dataSet = report ? report->GetDataset(Value) : nullptr;
        if (!dataSet)
            InvalidProperty();
        WriteObject(dataSet);
    }
    // Has to follow the write, since the text is built from the data set the object holds by then.
    updateBoundText(Component());
}

void TqvxDataFieldProperty::GetValues()
{
    TqvxPropertyEditor::GetValues();
    const auto *view = dynamic_cast<const TqvxView *>(Component());
    // The choices depend on the data set already chosen, so without one no field is offered.
    if (!view || !view->DataSet())
        return;
    TStringList fields;
    view->DataSet()->GetFieldList(fields);
    for (int i = 0; i < fields.Count(); ++i)
        AddValue(fields.Strings(i));
}

void TqvxDataFieldProperty::SetValue(const QString &Value)
{
    // The field is stored first because updateBoundText reads it back from the object.
    WriteText(Value);
    updateBoundText(Component());
}

void TqvxStyleProperty::GetValues()
{
    TqvxPropertyEditor::GetValues();
    const TqvxComponent *object = qvComponent();
    TqvxReport *report = object ? object->Report() : nullptr;
    if (!report || !report->Styles())
        return;
    const TqvxStyles &styles = *report->Styles();
    for (int i = 0; i < styles.Count(); ++i)
        AddValue(styles.Items(i)->Name());
}

void TqvxPrinterProperty::GetValues()
{
    TqvxPropertyEditor::GetValues();
    AddValue(resourceText("prDefault"));
    for (const QString &name : GlobalPrinters().Printers())
        AddValue(name);
}

QString TqvxPaperProperty::GetValue() const
{
    const TqvxCustomPrinter *printer = currentPrinter();
    // With no printer there are no paper names, and the bare number is shown, as SetValue then
    // also accepts a bare number.
    if (!printer)
        return TqvxIntegerProperty::GetValue();
    const TqvxNumberedStrings &papers = printer->Papers();
    int i = papers.IndexOfNumber(int(ReadOrdinal()));
    // A number unknown to the current printer is shown under the name listed for 256, or as empty
    // text if that is missing as well. The stored number stays as it is.
    if (i < 0)
        i = papers.IndexOfNumber(256);
    return i < 0 ? QString() : papers.Strings(i);
}

void TqvxPaperProperty::GetValues()
{
    TqvxPropertyEditor::GetValues();
    if (const TqvxCustomPrinter *printer = currentPrinter())
        for (const QString &name : printer->Papers().Names())
            AddValue(name);
}

void TqvxPaperProperty::SetValue(const QString &Value)
{
    const TqvxCustomPrinter *printer = currentPrinter();
    if (!printer)
        return TqvxIntegerProperty::SetValue(Value);
    // The stored value is the number, not the name, so the same setting may read differently under
    // another printer.
    WriteOrdinal(printer->PaperNameToNumber(Value));
}

// --- owner-drawn enumerations -----------------------------------------------------------------

namespace {

// Above 96 dpi the samples move right and down by two pixels.
int extraOffset()
{
    // There may be no primary screen, in which case the samples are not moved.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen && screen->logicalDotsPerInch() > 96 ? 2 : 0;
}

void drawFrameSample(QPainter *Canvas, int Left, int Right, int MidY, int Style)
{
    QPen pen(Qt::black, 1);
    // A double line is two one-pixel lines with one free row between them, at MidY - 1 and MidY +
    // 1. The other styles fill the adjacent rows MidY and MidY + 1 and look like one thicker line.
    if (Style == fsDouble) {
        Canvas->setPen(pen);
        Canvas->drawLine(Left, MidY - 1, Right, MidY - 1);
        Canvas->drawLine(Left, MidY + 1, Right, MidY + 1);
        return;
    }
    // Indexed by the ordinal of the frame style, so the order of the table must follow the
    // enumeration. An ordinal outside the table is drawn solid.
    static constexpr Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                              Qt::DashDotDotLine};
    pen.setStyle(Style >= 0 && Style < int(std::size(styles)) ? styles[Style] : Qt::SolidLine);
    Canvas->setPen(pen);
    Canvas->drawLine(Left, MidY, Right, MidY);
    Canvas->drawLine(Left, MidY + 1, Right, MidY + 1);
}

void drawTick(QPainter *Canvas, int X, int Y)
{
    Canvas->setPen(QPen(Qt::black, 1));
    // Three copies of the same two-stroke tick, each one pixel lower, make it bold. From the box
    // corner the first runs (2,5), (4,7), (9,2).
    for (int d = 0; d < 3; ++d) {
        Canvas->drawLine(X + 2, Y + 5 + d, X + 4, Y + 7 + d);
        Canvas->drawLine(X + 4, Y + 7 + d, X + 9, Y + 2 + d);
    }
}

} // namespace

void TqvxBrushProperty::OnDrawLBItem(QPainter *Canvas, int Index, const QRect &ARect, bool Selected)
{
    TqvxPropertyEditor::OnDrawLBItem(Canvas, Index, ARect, Selected);
    const int h = ARect.height();
    const QRect box(ARect.left() + 2, ARect.top() + 2, h - 4, h - 4);
    // Pattern brushes paint only their marks, so the white beneath keeps the row's highlight from
    // showing through.
    Canvas->fillRect(box, Qt::white);
    // The row index is taken as the ordinal of the brush style, which holds only while the list
    // stays in enumeration order.
    Canvas->fillRect(box, QBrush(Qt::black, BrushStyleOf(TBrushStyle(Index))));
    Canvas->setPen(Qt::black);
    // drawRect with a one-pixel pen covers one pixel more than the given size. In a row 20 high
    // the box is 16 wide, and the outline of 15 covers exactly those 16 pixels.
    Canvas->drawRect(box.adjusted(0, 0, -1, -1));
}

void TqvxBrushProperty::OnDrawItem(QPainter *Canvas, const QRect &ARect)
{
    TqvxPropertyEditor::OnDrawItem(Canvas, ARect);
    const int h = ARect.height();
    const QRect box(ARect.left(), ARect.top() + 1, h - 5, h - 5);
    // In the inspector cell the ordinal comes from the property, as there is no list index.
    Canvas->fillRect(box, QBrush(Qt::black, BrushStyleOf(TBrushStyle(ReadOrdinal()))));
    Canvas->setPen(Qt::black);
    Canvas->drawRect(box.adjusted(0, 0, -1, -1));
}

void TqvxFrameStyleProperty::OnDrawLBItem(QPainter *Canvas, int Index, const QRect &ARect, bool Selected)
{
    // The row is painted completely here, without the base class, because the text has to start
    // further right. The sample takes 34 pixels from offset 2 and so ends at 36, and the text
    // begins at 40.
    const QPalette palette;
    Canvas->fillRect(ARect, palette.color(Selected ? QPalette::Highlight : QPalette::Base));
    Canvas->setPen(palette.color(Selected ? QPalette::HighlightedText : QPalette::Text));
    if (Index >= 0 && Index < Values().Count())
        Canvas->drawText(QRect(ARect.left() + 40, ARect.top() + 1, ARect.width(), ARect.height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Values().Strings(Index));
    const QRect box(ARect.left() + 2, ARect.top() + 2, 34, ARect.height() - 4);
    Canvas->fillRect(box, Qt::white);
    // In a box 34 wide the line runs from pixel 1 to 32, leaving one pixel free on each side.
    drawFrameSample(Canvas, box.left() + 1, box.left() + 32, box.center().y(), Index);
    Canvas->setPen(QColor(0x80, 0x80, 0x80));
}

void TqvxFrameStyleProperty::OnDrawItem(QPainter *Canvas, const QRect &ARect)
{
    // The text starts at 38, clear of the 34 pixel sample at the left edge, and uses the pen the
    // canvas arrives with.
    Canvas->drawText(QRect(ARect.left() + 38, ARect.top(), ARect.width(), ARect.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, GetValue());
    const QRect box(ARect.left(), ARect.top() + 1, 34, ARect.height() - 5);
    Canvas->fillRect(box, Qt::white);
    drawFrameSample(Canvas, box.left() + 1, box.left() + 32, box.center().y(), int(ReadOrdinal()));
    Canvas->setPen(QColor(0x80, 0x80, 0x80));
}

void TqvxBooleanProperty::GetValues()
{
    TqvxPropertyEditor::GetValues();
    // Sorting is turned off before the entries are added so that each row index equals the
    // ordinal, 0 for False and 1 for True. The list painter relies on this when it ticks row 1.
    Values().SetSorted(false);
    AddValue(QStringLiteral("False"));
    AddValue(QStringLiteral("True"));
}

void TqvxBooleanProperty::OnDrawLBItem(QPainter *Canvas, int Index, const QRect &ARect, bool Selected)
{
    TqvxPropertyEditor::OnDrawLBItem(Canvas, Index, ARect, Selected);
    const int e = extraOffset();
    const int h = ARect.height();
    const QRect box(ARect.left() + 2 + e, ARect.top() + 2 + e, h - 4, h - 4);
    Canvas->fillRect(box, QPalette().color(QPalette::Base));
    Canvas->setPen(Qt::black);
    Canvas->drawRect(box.adjusted(0, 0, -1, -1));
    if (Index == 1)
        drawTick(Canvas, box.left(), box.top());
    Canvas->setPen(QColor(0x80, 0x80, 0x80));
}

void TqvxBooleanProperty::OnDrawItem(QPainter *Canvas, const QRect &ARect)
{
    TqvxPropertyEditor::OnDrawItem(Canvas, ARect);
    const int e = extraOffset();
    const int h = ARect.height();
    const QRect box(ARect.left() + e, ARect.top() + 1 + e, h - 5, h - 5);
    Canvas->setPen(Qt::black);
    Canvas->drawRect(box.adjusted(0, 0, -1, -1));
    // Any ordinal other than zero counts as True.
    if (ReadOrdinal() != 0)
        drawTick(Canvas, box.left(), box.top());
    Canvas->setPen(QColor(0x80, 0x80, 0x80));
}

// --- events -----------------------------------------------------------------------------------

namespace {

// With a host the lines come from the designer, otherwise from the report's stored script. A null
// designer or one without a report gives an empty list.
QStringList codeLines(TqvxCustomDesigner *Designer)
{
    if (hostOf(Designer))
        return Designer->Code();
    TqvxReport *report = Designer ? Designer->Report() : nullptr;
    return report ? report->ScriptText() : QStringList();
}

QString scriptLanguage(TqvxCustomDesigner *Designer)
{
    TqvxReport *report = Designer ? Designer->Report() : nullptr;
    // Without a report there is no language to ask for, so a fixed default is used.
    return report ? report->ScriptLanguage() : QStringLiteral("RuvereRuvizu");
}

// Shows the code window with the caret at (Column, Line), both from 1; Lines is written back
// first when the handler was added.
void showCode(TqvxCustomDesigner *Designer, const QStringList *Lines, int Column, int Line)
{
    TqvxEditorsHost *host = hostOf(Designer);
    // Without a code window the caret position has no use, but added lines must still reach the
    // report or the new handler would be lost.
    if (!host) {
        if (Lines && Designer && Designer->Report())
            Designer->Report()->SetScriptText(*Lines);
        return;
    }
    // The order matters: the caret goes last, because its line is counted in the new text and
    // SetCode replaces the old one.
    host->SwitchToCodeWindow();
    if (Lines)
        host->SetCode(*Lines);
    host->SetCodeCaretPos(Column, Line);
}

} // namespace

void TqvxEventProperty::GetValues()
{
    TqvxPropertyEditor::GetValues();
    QStringList names;
    ListEventHandlers(codeLines(Designer()), scriptLanguage(Designer()), PropInfo()->TypeName(), names);
    for (const QString &name : names)
        AddValue(name);
}

bool TqvxEventProperty::Edit()
{
    if (!CheckOp(drDontEditReportScript))
        return false;
    const QString language = scriptLanguage(Designer());
    QStringList lines = codeLines(Designer());
    const QString current = GetValue();
    if (!current.isEmpty()) {
        showCode(Designer(), nullptr, 1, LocateProcedure(lines, language, current) + 3);
        return false;
    }

    const TqvxComponent *object = qvComponent();
    // The object name and the event name are joined: Memo1 and OnClick give Memo1OnClick. An
    // object from an ancestor report gets a suffix, so its handler does not take the plain name.
    QString name = (object ? object->Name() : QString()) + GetName();
    if (object && object->IsAncestor())
        name += QStringLiteral("_inherited");
    SetValue(name);

    // The script may already contain a procedure of that name, which is then reused instead of
    // added twice. A found position plus 3 is at least 3, so -1 below can only come from
    // AddEventHandler.
    const int found = LocateProcedure(lines, language, name);
    const int line = found < 0 ? AddEventHandler(lines, language, PropInfo()->TypeName(), name) : found + 3;
    if (line == -1) {
        // The name was already stored above, so it is cleared before raising. Otherwise the
        // property would point to a procedure that was not written.
        SetValue(QString());
        throw Exception(resourceText("dsCantFindProc"));
    }
    // The lines are passed on only if a handler was added to them. A reused procedure leaves the
    // script untouched.
    showCode(Designer(), found < 0 ? &lines : nullptr, 3, line);
    return true;
}

// --- start-up ---------------------------------------------------------------------------------

void qvxDesgnEditorsPropsStartup()
{
    RegisterCodeTemplates();

    // An entry joins a property type, an optional class, an optional property name and the editor
    // class. Entries with a null class and an empty name go by the type alone.
    TqvxPropertyEditorCollection &r = PropertyEditorRegistry();
    const TTypeInfo *extended = &TypeInfoExtended();
    const TTypeInfo *integer = &TypeInfoInteger();
    const TTypeInfo *text = &TypeInfoString();
    const TClassInfo *component = &TqvxComponent::StaticClassInfo();
    const TClassInfo *page = &TqvxReportPage::StaticClassInfo();
    const TClassInfo *memo = &TqvxMemoView::StaticClassInfo();
    // The order is part of the lookup: later name entries win over earlier ones.
    r.Register(extended, component, QStringLiteral("Left"), PropertyEditorClassOf<TqvxLocSizeXProperty>());
    r.Register(extended, component, QStringLiteral("Top"), PropertyEditorClassOf<TqvxLocSizeYProperty>());
    r.Register(extended, component, QStringLiteral("Width"), PropertyEditorClassOf<TqvxLocSizeXProperty>());
    r.Register(extended, component, QStringLiteral("Height"), PropertyEditorClassOf<TqvxLocSizeYProperty>());
    // Page sizes and margins are stored in millimetres and so need the paper editors. Using the
    // Left and Width editors here would read the numbers as pixels.
    r.Register(extended, page, QStringLiteral("PaperWidth"), PropertyEditorClassOf<TqvxPaperXProperty>());
    r.Register(extended, page, QStringLiteral("PaperHeight"), PropertyEditorClassOf<TqvxPaperYProperty>());
    r.Register(extended, page, QStringLiteral("LeftMargin"), PropertyEditorClassOf<TqvxPaperXProperty>());
    r.Register(extended, page, QStringLiteral("RightMargin"), PropertyEditorClassOf<TqvxPaperXProperty>());
    r.Register(extended, page, QStringLiteral("TopMargin"), PropertyEditorClassOf<TqvxPaperYProperty>());
    r.Register(extended, page, QStringLiteral("BottomMargin"), PropertyEditorClassOf<TqvxPaperYProperty>());
    // Stored as a plain integer, so only the property name leads to the list of paper names.
    r.Register(integer, page, QStringLiteral("PaperSize"), PropertyEditorClassOf<TqvxPaperProperty>());
    r.RegisterEventEditor(PropertyEditorClassOf<TqvxEventProperty>());
    r.Register(&TypeInfoBoolean(), nullptr, QString(), PropertyEditorClassOf<TqvxBooleanProperty>());
    r.Register(&TqvxFrame::StaticClassInfo().TypeInfo(), nullptr, QString(), PropertyEditorClassOf<TqvxFrameProperty>());
    r.Register(&TqvxCustomFill::StaticClassInfo().TypeInfo(), nullptr, QString(),
               PropertyEditorClassOf<TqvxFillProperty>());
    r.Register(&TPicture::StaticClassInfo().TypeInfo(), nullptr, QString(), PropertyEditorClassOf<TqvxPictureProperty>());
    r.Register(&TBitmap::StaticClassInfo().TypeInfo(), nullptr, QString(), PropertyEditorClassOf<TqvxBitmapProperty>());
    r.Register(&TqvxDataSet::StaticClassInfo().TypeInfo(), nullptr, QString(),
               PropertyEditorClassOf<TqvxDataSetProperty>());
    r.Register(text, &TqvxView::StaticClassInfo(), QStringLiteral("DataField"),
               PropertyEditorClassOf<TqvxDataFieldProperty>());
    r.Register(&TypeInfoTStrings(), nullptr, QString(), PropertyEditorClassOf<TqvxStringsProperty>());
    r.Register(&TypeInfoTWideStrings(), &TqvxCustomMemoView::StaticClassInfo(), QStringLiteral("Memo"),
               PropertyEditorClassOf<TqvxMemoProperty>());
    r.Register(&TypeInfoTBrushStyle(), nullptr, QString(), PropertyEditorClassOf<TqvxBrushProperty>());
    r.Register(&TypeInfoTqvxFrameStyle(), nullptr, QString(), PropertyEditorClassOf<TqvxFrameStyleProperty>());
    // The display format is registered separately for the two memo classes, both with the same
    // editor.
    r.Register(text, memo, QStringLiteral("DisplayFormat"), PropertyEditorClassOf<TqvxDisplayFormatProperty>());
    r.Register(text, &TqvxDMPMemoView::StaticClassInfo(), QStringLiteral("DisplayFormat"),
               PropertyEditorClassOf<TqvxDisplayFormatProperty>());
    r.Register(text, memo, QStringLiteral("Style"), PropertyEditorClassOf<TqvxStyleProperty>());
    // Column sizes of a data band are pixel lengths, like the position of an object, and share the
    // horizontal editor.
    r.Register(extended, &TqvxDataBand::StaticClassInfo(), QStringLiteral("ColumnWidth"),
               PropertyEditorClassOf<TqvxLocSizeXProperty>());
    r.Register(extended, &TqvxDataBand::StaticClassInfo(), QStringLiteral("ColumnGap"),
               PropertyEditorClassOf<TqvxLocSizeXProperty>());
    r.Register(text, &TqvxPrintOptions::StaticClassInfo(), QStringLiteral("Printer"),
               PropertyEditorClassOf<TqvxPrinterProperty>());
    r.Register(integer, &TqvxPrintOptions::StaticClassInfo(), QStringLiteral("PrintOnSheet"),
               PropertyEditorClassOf<TqvxPaperProperty>());
    // These go by type and property name without a class. The height takes the vertical editor,
    // whose character ratio is 17.
    r.Register(extended, nullptr, QStringLiteral("NextCrossGap"), PropertyEditorClassOf<TqvxLocSizeXProperty>());
    r.Register(extended, nullptr, QStringLiteral("AddWidth"), PropertyEditorClassOf<TqvxLocSizeXProperty>());
    r.Register(extended, nullptr, QStringLiteral("AddHeight"), PropertyEditorClassOf<TqvxLocSizeYProperty>());
}
