/*
 * Runs each dialog as a round trip through the UI service: Execute fills a request, a font, a
 * colour or a printer, hands it over, and takes values back only when the service returns true.
 * After a cancel the properties are as they were before the call. StaticClassInfo publishes the
 * properties with their defaults, each class naming its parent, and the two functions at the end
 * register and unregister the whole set of classes.
 */
#include "Dialogs.h"

#include "ClassRegistry.h"
#include "ControlTables.h"
#include "TypInfo_Builder.h"
#include "UIService.h"

#include <QPrinter>

#include <algorithm>
#include <cstdlib>

const TClassInfo &TCommonDialog::StaticClassInfo()
{
    // Built on the first call and kept until the program ends, so RegisterClasses and
    // UnRegisterClasses are given the same address.
    static const TClassInfo Info(TClassBuilder<TCommonDialog, TComponent>(QStringLiteral("TCommonDialog"))
                                     .Prop(QStringLiteral("HelpContext"), &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext)
                                     .Default(0)
                                     .Take());
    return Info;
}

// ---- TOpenDialog, TSaveDialog ----

TOpenDialog::TOpenDialog(TComponent *AOwner)
    : TCommonDialog(AOwner)
    , FFiles(std::make_unique<TStringList>())
{
}

TOpenDialog::~TOpenDialog() = default;

// Files has no setter and is not stored, since Execute refills it. Default and Stored apply to the
// property just before them, so a new Prop must not be put in between.
const TClassInfo &TOpenDialog::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TOpenDialog, TCommonDialog>(QStringLiteral("TOpenDialog"))
                                     .Prop(QStringLiteral("DefaultExt"), &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt)
                                     .Prop(QStringLiteral("FileName"), &TOpenDialog::FileName, &TOpenDialog::SetFileName)
                                     .Prop(QStringLiteral("Files"), &TOpenDialog::Files, nullptr)
                                     .Stored(false)
                                     .Prop(QStringLiteral("Filter"), &TOpenDialog::Filter, &TOpenDialog::SetFilter)
                                     .Prop(QStringLiteral("FilterIndex"), &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex)
                                     .Default(1)
                                     .Prop(QStringLiteral("InitialDir"), &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir)
                                     .Prop(QStringLiteral("Options"), &TOpenDialog::Options, &TOpenDialog::SetOptions)
                                     .Default(TOpenOptions{ofHideReadOnly, ofEnableSizing})
                                     .Prop(QStringLiteral("Title"), &TOpenDialog::Title, &TOpenDialog::SetTitle)
                                     .Take());
    return Info;
}

const TClassInfo &TSaveDialog::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TSaveDialog, TOpenDialog>(QStringLiteral("TSaveDialog")).Take());
    return Info;
}

// The request carries values both ways: the service may change FileName, FilterIndex and Files in
// it, while the dialog's own fields stay untouched until it returns true.
bool TOpenDialog::Execute()
{
    TFileDialogRequest request;
    request.Save = IsSave();
    request.Title = FTitle;
    request.Filter = FFilter;
    request.FilterIndex = FFilterIndex;
    request.DefaultExt = FDefaultExt;
    request.InitialDir = FInitialDir;
    request.FileName = FFileName;
    request.MultiSelect = FOptions.Contains(ofAllowMultiSelect);
    request.OverwritePrompt = FOptions.Contains(ofOverwritePrompt);
    if (!UIService().ExecuteFileDialog(request))
        return false;
    FFileName = request.FileName;
    FFilterIndex = request.FilterIndex;
    // The same list object is cleared and refilled, so a pointer got from Files stays valid but
    // loses the earlier choice.
    FFiles->Clear();
    for (const QString &file : request.Files)
        FFiles->Add(file);
    // A service that answers with FileName alone still gives a list of one: no files and the name
    // a.txt leave Files holding a.txt.
    if (FFiles->Count() == 0 && !FFileName.isEmpty())
        FFiles->Add(FFileName);
    return true;
}

// ---- TColorDialog, TFontDialog ----

const TClassInfo &TColorDialog::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TColorDialog, TCommonDialog>(QStringLiteral("TColorDialog"))
                                     .Prop(QStringLiteral("Color"), TypeInfoTColor(), &TColorDialog::Color, &TColorDialog::SetColor)
                                     .Default(clBlack)
                                     .Prop(QStringLiteral("Options"), &TColorDialog::Options, &TColorDialog::SetOptions)
                                     .Default(TColorDialogOptions{})
                                     .Take());
    return Info;
}

bool TColorDialog::Execute()
{
    // A copy goes out, so whatever the service does to it before a cancel does not reach FColor.
    TColor color = FColor;
    if (!UIService().ExecuteColorDialog(color))
        return false;
    FColor = color;
    return true;
}

TFontDialog::TFontDialog(TComponent *AOwner)
    : TCommonDialog(AOwner)
    , FFont(std::make_unique<TFont>(this))
{
}

TFontDialog::~TFontDialog() = default;

const TClassInfo &TFontDialog::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TFontDialog, TCommonDialog>(QStringLiteral("TFontDialog"))
                                     .Prop(QStringLiteral("Font"), &TFontDialog::Font, &TFontDialog::SetFont)
                                     .Prop(QStringLiteral("Options"), &TFontDialog::Options, &TFontDialog::SetOptions)
                                     .Default(TFontDialogOptions{fdEffects})
                                     .Take());
    return Info;
}

// Copies into the dialog's own font, so the caller keeps ownership of Value and pointers got from
// Font stay valid. Null is ignored.
void TFontDialog::SetFont(TFont *Value)
{
    if (Value != nullptr)
        FFont->Assign(Value);
}

bool TFontDialog::Execute()
{
    // The dialog gets the font by the name the template gives it, in points, and what the user
    // leaves as it was comes back as it went: OK alone keeps the name (where a stand-in draws
    // it), the height and the character set.
    const TFontStyles style = FFont->Style();
    QFont given(FFont->Name());
    // Qt refuses point sizes of zero or less: a Size of -9 is passed as 9, and 0 as 1.
    given.setPointSize(std::max(1, std::abs(FFont->Size())));
    given.setBold(style.Contains(fsBold));
    given.setItalic(style.Contains(fsItalic));
    given.setUnderline(style.Contains(fsUnderline));
    given.setStrikeOut(style.Contains(fsStrikeOut));
    // The service may change this copy; given stays as it was, for the comparisons below.
    QFont font = given;
    TColor color = FFont->Color();
    if (!UIService().ExecuteFontDialog(font, color))
        return false;
    if (font.family() != given.family())
        FFont->SetName(font.family());
    // given was set in points, which leaves its pixelSize at -1, so a positive value means the
    // answer came in pixels. It is scaled from 96 dots per inch to the font's own: 16 pixels at
    // 120 per inch give MulDiv(16, 120, 96) = 20 and a height of -20, negative meaning character
    // height without internal leading, as in Windows fonts. An answer in points is applied only if
    // it differs from the size given.
    if (font.pixelSize() > 0)
        FFont->SetHeight(-MulDiv(font.pixelSize(), FFont->PixelsPerInch(), 96));
    else if (font.pointSizeF() != given.pointSizeF() && font.pointSize() > 0)
        FFont->SetSize(font.pointSize());
    // Built from empty, so a style the user switched off is dropped: bold and italic going in and
    // italic coming back leave fsItalic alone.
    TFontStyles chosen;
    if (font.bold())
        chosen.Include(fsBold);
    if (font.italic())
        chosen.Include(fsItalic);
    if (font.underline())
        chosen.Include(fsUnderline);
    if (font.strikeOut())
        chosen.Include(fsStrikeOut);
    FFont->SetStyle(chosen);
    FFont->SetColor(color);
    return true;
}

// ---- TPrintDialog, TPrinterSetupDialog ----

const TClassInfo &TPrintDialog::StaticClassInfo()
{
    // The defaults match the field initialisers in the header: one copy, all pages, page numbers
    // 0.
    static const TClassInfo Info(TClassBuilder<TPrintDialog, TCommonDialog>(QStringLiteral("TPrintDialog"))
                                     .Prop(QStringLiteral("Copies"), &TPrintDialog::Copies, &TPrintDialog::SetCopies)
                                     .Default(1)
                                     .Prop(QStringLiteral("FromPage"), &TPrintDialog::FromPage, &TPrintDialog::SetFromPage)
                                     .Default(0)
                                     .Prop(QStringLiteral("MaxPage"), &TPrintDialog::MaxPage, &TPrintDialog::SetMaxPage)
                                     .Default(0)
                                     .Prop(QStringLiteral("MinPage"), &TPrintDialog::MinPage, &TPrintDialog::SetMinPage)
                                     .Default(0)
                                     .Prop(QStringLiteral("Options"), &TPrintDialog::Options, &TPrintDialog::SetOptions)
                                     .Default(TPrintDialogOptions{})
                                     .Prop(QStringLiteral("PrintRange"), &TPrintDialog::PrintRange, &TPrintDialog::SetPrintRange)
                                     .Default(prAllPages)
                                     .Prop(QStringLiteral("ToPage"), &TPrintDialog::ToPage, &TPrintDialog::SetToPage)
                                     .Default(0)
                                     .Take());
    return Info;
}

bool TPrintDialog::Execute()
{
    QPrinter printer;
    printer.setCopyCount(FCopies);
    // For the other ranges the printer keeps its default page range and the two numbers are not
    // passed on. With 2 and 5 under prPageNums the service sees pages 2 to 5.
    if (FPrintRange == prPageNums)
        printer.setFromTo(FFromPage, FToPage);
    if (!UIService().ExecutePrinterSetupDialog(&printer))
        return false;
    FCopies = printer.copyCount();
    return true;
}

const TClassInfo &TPrinterSetupDialog::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TPrinterSetupDialog, TCommonDialog>(QStringLiteral("TPrinterSetupDialog")).Take());
    return Info;
}

// The dialog has no choice fields of its own, so the result is all the caller gets from it.
bool TPrinterSetupDialog::Execute()
{
    QPrinter printer;
    return UIService().ExecutePrinterSetupDialog(&printer);
}

// Lists the same classes in the same order as UnRegisterDialogsClasses; a new dialog goes into
// both. Parents stand before the classes derived from them.
void RegisterDialogsClasses()
{
    RegisterClasses({&TCommonDialog::StaticClassInfo(), &TOpenDialog::StaticClassInfo(), &TSaveDialog::StaticClassInfo(),
                     &TColorDialog::StaticClassInfo(), &TFontDialog::StaticClassInfo(), &TPrintDialog::StaticClassInfo(),
                     &TPrinterSetupDialog::StaticClassInfo()});
}

void UnRegisterDialogsClasses()
{
    UnRegisterClasses({&TCommonDialog::StaticClassInfo(), &TOpenDialog::StaticClassInfo(), &TSaveDialog::StaticClassInfo(),
                       &TColorDialog::StaticClassInfo(), &TFontDialog::StaticClassInfo(), &TPrintDialog::StaticClassInfo(),
                       &TPrinterSetupDialog::StaticClassInfo()});
}
