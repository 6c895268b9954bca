/*
 * Holds the starting values, copying, resetting and published descriptions of four groups of
 * report settings, along with the password check and connection lookup of the descriptive group.
 * Assign copies fields straight from an object of the same class and ignores anything else, while
 * Clear resets only part of the fields. The descriptive group calls back into its report for error
 * output and the connection handler, and also works without a report. The two password shift
 * functions at the end are free-standing and undo each other.
 */
#include "qvxClass_options.h"

#include "Registry.h"
#include "TypInfo_Builder.h"
#include "qvxPassw.h"
#include "qvxUtils.h"

// ---------------------------------------------------------------------------------------------
// TqvxEngineOptions

TqvxEngineOptions::TqvxEngineOptions()
{
    Clear();
}

// Built once, on the first call, and shared by all objects of the class. The declared defaults
// must equal the header's initialisers, because a value equal to its default is not written: a
// default of 20 for MaxMemSize beside an initialiser of 10 would load a stored 20 as 10.
const TClassInfo &TqvxEngineOptions::StaticClassInfo()
{
    using C = TqvxEngineOptions;
    // SilentMode and NewSilentMode write the same field, so the one set last decides. In
    // simReThrow mode SilentMode reads false, which is its default, and only NewSilentMode, second
    // in the table, carries the mode.
    static const TClassInfo Info(TClassBuilder<C, TPersistent>(QStringLiteral("TqvxEngineOptions"))
                                     .Prop(QStringLiteral("ConvertNulls"), &C::ConvertNulls, &C::SetConvertNulls)
                                     .Default(true)
                                     .Prop(QStringLiteral("DoublePass"), &C::DoublePass, &C::SetDoublePass)
                                     .Default(false)
                                     .Prop(QStringLiteral("MaxMemSize"), &C::MaxMemSize, &C::SetMaxMemSize)
                                     .Default(10)
                                     .Prop(QStringLiteral("PrintIfEmpty"), &C::PrintIfEmpty, &C::SetPrintIfEmpty)
                                     .Default(true)
                                     .Prop(QStringLiteral("SilentMode"), &C::SilentMode, &C::SetSilentMode)
                                     .Default(false)
                                     .Prop(QStringLiteral("NewSilentMode"), &C::NewSilentMode,
                                           &C::SetNewSilentMode)
                                     .Default(simMessageBoxes)
                                     .Prop(QStringLiteral("TempDir"), &C::TempDir, &C::SetTempDir)
                                     .Prop(QStringLiteral("UseFileCache"), &C::UseFileCache, &C::SetUseFileCache)
                                     .Default(false)
                                     .Prop(QStringLiteral("IgnoreDevByZero"), &C::IgnoreDevByZero, &C::SetIgnoreDevByZero)
                                     .Default(false)
                                     .Take());
    return Info;
}

// Resets three switches only. MaxMemSize, PrintIfEmpty, the silent mode, TempDir and UseFileCache
// keep their values, so a completely fresh set needs a new object.
void TqvxEngineOptions::Clear()
{
    FConvertNulls = true;
    FIgnoreDevByZero = false;
    FDoublePass = false;
}

void TqvxEngineOptions::Assign(const TPersistent *Source)
{
    // The cast gives null for a null Source as well as for an object of another class; both leave
    // this object unchanged without an error.
    const auto *source = dynamic_cast<const TqvxEngineOptions *>(Source);
    if (!source)
        return;
    // DestroyForms, ReportThread, EnableThreadSafe and UseGlobalDataSetList are not published and
    // not copied; the target keeps its own.
    FConvertNulls = source->FConvertNulls;
    FDoublePass = source->FDoublePass;
    FMaxMemSize = source->FMaxMemSize;
    FPrintIfEmpty = source->FPrintIfEmpty;
    FNewSilentMode = source->FNewSilentMode;
    FTempDir = source->FTempDir;
    FUseFileCache = source->FUseFileCache;
    FIgnoreDevByZero = source->FIgnoreDevByZero;
}

// ---------------------------------------------------------------------------------------------
// TqvxPreviewOptions

TqvxPreviewOptions::TqvxPreviewOptions()
{
    Clear();
}

const TClassInfo &TqvxPreviewOptions::StaticClassInfo()
{
    using C = TqvxPreviewOptions;
    // RTLPreview has no entry here, so it is not a published attribute, yet Assign copies it. Zoom
    // has an entry but no declared default.
    static const TClassInfo Info(
        TClassBuilder<C, TPersistent>(QStringLiteral("TqvxPreviewOptions"))
            .Prop(QStringLiteral("AllowEdit"), &C::AllowEdit, &C::SetAllowEdit)
            .Default(true)
            .Prop(QStringLiteral("Buttons"), &C::Buttons, &C::SetButtons)
            .Default(qvxDefaultPreviewButtons)
            .Prop(QStringLiteral("DoubleBuffered"), &C::DoubleBuffered, &C::SetDoubleBuffered)
            .Default(true)
            .Prop(QStringLiteral("Maximized"), &C::Maximized, &C::SetMaximized)
            .Default(true)
            .Prop(QStringLiteral("MDIChild"), &C::MDIChild, &C::SetMDIChild)
            .Default(false)
            .Prop(QStringLiteral("Modal"), &C::Modal, &C::SetModal)
            .Default(true)
            .Prop(QStringLiteral("OutlineExpand"), &C::OutlineExpand, &C::SetOutlineExpand)
            .Default(true)
            .Prop(QStringLiteral("OutlineVisible"), &C::OutlineVisible, &C::SetOutlineVisible)
            .Default(false)
            .Prop(QStringLiteral("OutlineWidth"), &C::OutlineWidth, &C::SetOutlineWidth)
            .Default(120)
            .Prop(QStringLiteral("PagesInCache"), &C::PagesInCache, &C::SetPagesInCache)
            .Default(50)
            .Prop(QStringLiteral("ShowCaptions"), &C::ShowCaptions, &C::SetShowCaptions)
            .Default(false)
            .Prop(QStringLiteral("ThumbnailVisible"), &C::ThumbnailVisible, &C::SetThumbnailVisible)
            .Default(false)
            .Prop(QStringLiteral("Zoom"), &C::Zoom, &C::SetZoom)
            .Prop(QStringLiteral("ZoomMode"), &C::ZoomMode, &C::SetZoomMode)
            .Default(zmDefault)
            .Prop(QStringLiteral("PictureCacheInFile"), &C::PictureCacheInFile, &C::SetPictureCacheInFile)
            .Default(false)
            .Take());
    return Info;
}

void TqvxPreviewOptions::Clear()
{
    // These numbers also stand in the header's initialisers and in the defaults above; change all
    // three together.
    FOutlineExpand = true;
    FOutlineVisible = false;
    FOutlineWidth = 120;
    FPagesInCache = 50;
    FThumbnailVisible = false;
}

void TqvxPreviewOptions::Assign(const TPersistent *Source)
{
    const auto *source = dynamic_cast<const TqvxPreviewOptions *>(Source);
    if (!source)
        return;
    FAllowEdit = source->FAllowEdit;
    FButtons = source->FButtons;
    FDoubleBuffered = source->FDoubleBuffered;
    FMaximized = source->FMaximized;
    FMDIChild = source->FMDIChild;
    FModal = source->FModal;
    FOutlineExpand = source->FOutlineExpand;
    FOutlineVisible = source->FOutlineVisible;
    FOutlineWidth = source->FOutlineWidth;
    FPagesInCache = source->FPagesInCache;
    FShowCaptions = source->FShowCaptions;
    FThumbnailVisible = source->FThumbnailVisible;
    FZoom = source->FZoom;
    FZoomMode = source->FZoomMode;
    FPictureCacheInFile = source->FPictureCacheInFile;
    FRTLPreview = source->FRTLPreview;
}

// ---------------------------------------------------------------------------------------------
// TqvxPrintOptions

TqvxPrintOptions::TqvxPrintOptions()
{
    // Needed for FPrinter, which has no initialiser in the header: without this call a new object
    // would start with an empty printer name.
    Clear();
}

const TClassInfo &TqvxPrintOptions::StaticClassInfo()
{
    using C = TqvxPrintOptions;
    static const TClassInfo Info(
        TClassBuilder<C, TPersistent>(QStringLiteral("TqvxPrintOptions"))
            .Prop(QStringLiteral("Copies"), &C::Copies, &C::SetCopies)
            .Default(1)
            .Prop(QStringLiteral("Collate"), &C::Collate, &C::SetCollate)
            .Default(true)
            .Prop(QStringLiteral("PageNumbers"), &C::PageNumbers, &C::SetPageNumbers)
            .Prop(QStringLiteral("Printer"), &C::Printer, &C::SetPrinter)
            .Prop(QStringLiteral("PrintMode"), &C::PrintMode, &C::SetPrintMode)
            .Default(pmDefault)
            .Prop(QStringLiteral("PrintOnSheet"), &C::PrintOnSheet, &C::SetPrintOnSheet)
            .Default(0)
            .Prop(QStringLiteral("PrintPages"), &C::PrintPages, &C::SetPrintPages)
            .Default(ppAll)
            .Prop(QStringLiteral("Reverse"), &C::Reverse, &C::SetReverse)
            .Default(false)
            .Prop(QStringLiteral("ShowDialog"), &C::ShowDialog, &C::SetShowDialog)
            .Default(true)
            // Published for the object inspector and scripts, never written to templates.
            .Prop(QStringLiteral("SwapPageSize"), &C::SwapPageSize, &C::SetSwapPageSize)
            .Default(false)
            .Stored(false)
            .Take());
    return Info;
}

void TqvxPrintOptions::Clear()
{
    FCopies = 1;
    FCollate = true;
    FPageNumbers.clear();
    FPagesOnSheet = 0;
    FPrinter = qvxResourceText(QStringLiteral("prDefault"));
    FPrintMode = pmDefault;
    FPrintOnSheet = 0;
    FPrintPages = ppAll;
    FReverse = false;
    FShowDialog = true;
    FDuplex = dmNone;
    FSplicingLine = 3;
}

// An empty name is the default printer, as a new report names it: the writer leaves an empty
// text out, so the template must read back the name the next load gives it.
void TqvxPrintOptions::SetPrinter(const QString &Value)
{
    FPrinter = Value.isEmpty() ? qvxResourceText(QStringLiteral("prDefault")) : Value;
}

void TqvxPrintOptions::Assign(const TPersistent *Source)
{
    const auto *source = dynamic_cast<const TqvxPrintOptions *>(Source);
    if (!source)
        return;
    // PagesOnSheet, Duplex, SwapPageSize and PrnOutFileName are not taken over; the target keeps
    // its own.
    FCopies = source->FCopies;
    FCollate = source->FCollate;
    FPageNumbers = source->FPageNumbers;
    FPrinter = source->FPrinter;
    FPrintMode = source->FPrintMode;
    FPrintOnSheet = source->FPrintOnSheet;
    FPrintPages = source->FPrintPages;
    FReverse = source->FReverse;
    FShowDialog = source->FShowDialog;
    FSplicingLine = source->FSplicingLine;
}

// ---------------------------------------------------------------------------------------------
// TqvxReportOptions

TqvxOptionsReport::~TqvxOptionsReport() = default;

// AReport may be null and is not owned, so it must outlive these options or be replaced through
// SetReport. The description and picture live as long as the object, which lets setters and Assign
// copy into them without a null test.
TqvxReportOptions::TqvxReportOptions(TqvxOptionsReport *AReport)
    : FDescription(std::make_unique<TStringList>())
    , FPicture(std::make_unique<TPicture>())
    , FReport(AReport)
{
    FCreateDate = Now();
    FLastChange = FCreateDate;
}

TqvxReportOptions::~TqvxReportOptions() = default;

const TClassInfo &TqvxReportOptions::StaticClassInfo()
{
    using C = TqvxReportOptions;
    // PrevPassword, HiddenPassword and Info are not published. ConnectionName goes through its
    // setter, so loading a template can already call the connection handler.
    static const TClassInfo Info(
        TClassBuilder<C, TPersistent>(QStringLiteral("TqvxReportOptions"))
            .Prop(QStringLiteral("Author"), &C::Author, &C::SetAuthor)
            .Prop(QStringLiteral("Compressed"), &C::Compressed, &C::SetCompressed)
            .Default(false)
            .Prop(QStringLiteral("ConnectionName"), &C::ConnectionName, &C::SetConnectionName)
            .Prop(QStringLiteral("CreateDate"), TypeInfoDateTime(), &C::CreateDate, &C::SetCreateDate)
            .Prop(QStringLiteral("Description"), &C::Description, &C::SetDescription)
            .Prop(QStringLiteral("InitString"), &C::InitString, &C::SetInitString)
            .Prop(QStringLiteral("Name"), &C::Name, &C::SetName)
            .Prop(QStringLiteral("LastChange"), TypeInfoDateTime(), &C::LastChange, &C::SetLastChange)
            .Prop(QStringLiteral("Password"), &C::Password, &C::SetPassword)
            .Prop(QStringLiteral("Picture"), &C::Picture, &C::SetPicture)
            .Prop(QStringLiteral("VersionBuild"), &C::VersionBuild, &C::SetVersionBuild)
            .Prop(QStringLiteral("VersionMajor"), &C::VersionMajor, &C::SetVersionMajor)
            .Prop(QStringLiteral("VersionMinor"), &C::VersionMinor, &C::SetVersionMinor)
            .Prop(QStringLiteral("VersionRelease"), &C::VersionRelease, &C::SetVersionRelease)
            .Take());
    return Info;
}

void TqvxReportOptions::Clear()
{
    // With Info set, the author, dates, description, picture and version survive; the connection,
    // name and passwords below are cleared in either case.
    if (!FInfo) {
        FAuthor.clear();
        FCompressed = false;
        FCreateDate = Now();
        FLastChange = FCreateDate;
        FDescription->Clear();
        FPicture->Assign(nullptr);
        FVersionBuild.clear();
        FVersionMajor.clear();
        FVersionMinor.clear();
        FVersionRelease.clear();
    }
    FConnectionName.clear(); // the field itself: no connection lookup
    FInitString.clear();
    FName.clear();
    FPassword.clear();
    // A remembered entry must not carry over: a following template with the same password would
    // otherwise open without asking.
    FPrevPassword.clear();
}

void TqvxReportOptions::Assign(const TPersistent *Source)
{
    const auto *source = dynamic_cast<const TqvxReportOptions *>(Source);
    if (!source)
        return;
    // Fields are written directly, so copying the connection name neither searches the registry
    // nor calls the handler.
    FAuthor = source->FAuthor;
    FCompressed = source->FCompressed;
    FConnectionName = source->FConnectionName;
    FCreateDate = source->FCreateDate;
    FDescription->Assign(*source->FDescription);
    FInitString = source->FInitString;
    FLastChange = source->FLastChange;
    FName = source->FName;
    // PrevPassword, HiddenPassword and Info stay behind, so an entry accepted for the source does
    // not unlock the copy.
    FPassword = source->FPassword;
    FPicture->Assign(source->FPicture.get());
    FVersionBuild = source->FVersionBuild;
    FVersionMajor = source->FVersionMajor;
    FVersionMinor = source->FVersionMinor;
    FVersionRelease = source->FVersionRelease;
}

bool TqvxReportOptions::CheckPassword()
{
    if (FPassword.isEmpty())
        return true;
    // FPassword is not empty here, so an unset previous or hidden password, being empty, cannot
    // match.
    if (FPassword == FPrevPassword || FPassword == FHiddenPassword)
        return true;

    QString entered;
    const bool confirmed = AskPassword ? AskPassword(entered) : ExecutePasswordForm(entered);
    // The comparison is exact and case-sensitive: "Abc" does not open "abc". An accepted entry is
    // remembered, so the next check passes at the test above without asking. Cancelling and a
    // wrong entry both go on to the error part.
    if (confirmed && entered == FPassword) {
        FPrevPassword = FPassword;
        return true;
    }

    if (FReport) {
        // Must come before ErrorLines is read, so that the new message is part of the text shown.
        FReport->AddError(qvxResourceText(QStringLiteral("Invalid password")));
        QString text = qvxResourceText(QStringLiteral("clErrors")) + QStringLiteral("\r\n");
        for (const QString &line : FReport->ErrorLines())
            text += line + QStringLiteral("\r\n");
        FReport->ShowErrorBySilentMode(text);
    }
    return false;
}

void TqvxReportOptions::SetConnectionName(const QString &Value)
{
    // The name is kept even when the lookup is skipped. Assigning a report later does not start
    // the lookup; the name has to be set again.
    FConnectionName = Value;
    if (Value.isEmpty() || !FReport)
        return;
    const std::function<void(const QString &)> handler = FReport->SetConnectionHandler();
    if (!handler)
        return;
    // Later places win for whatever the handler does with the string.
    const struct {
        HKEY Root;
        const char *Key;
    } places[] = {
        {HKEY_LOCAL_MACHINE, "\\Software\\Quorvi Works\\Connections"},
        {HKEY_CURRENT_USER, "\\Software\\Quorvi Works\\Connections"},
        {HKEY_LOCAL_MACHINE, "\\Software\\Quorvi Works\\ConnectionsFIB"},
        {HKEY_CURRENT_USER, "\\Software\\Quorvi Works\\ConnectionsFIB"},
    };
    // The machine's entry comes before the user's, for each of the two keys. A hit does not end
    // the loop: a name found in the first and fourth places calls the handler twice, with the
    // user's string last.
    for (const auto &place : places) {
        // Declared inside the loop, so a key that does not open leaves it empty and an earlier
        // place's string is not passed on again.
        QString connection;
        try {
            TRegistry registry(KEY_READ);
            registry.SetRootKey(place.Root);
            if (registry.OpenKeyReadOnly(QString::fromLatin1(place.Key)))
                connection = registry.ReadString(Value);
        } catch (const Exception &) {
            continue; // a key that cannot be read is skipped like a missing one
        }
        // Outside the try block, so an exception from the handler reaches the caller and is not
        // mistaken for an unreadable key.
        if (!connection.isEmpty())
            handler(connection);
    }
}

// ---------------------------------------------------------------------------------------------
// The stored form of the password

bool IsStorablePassword(const QString &APassword)
{
    // The bound must match the one in ShiftPasswordDown, so that true means the shift will not
    // throw. A tab (9) fails, a blank (32) and an empty password pass.
    for (const QChar c : APassword)
        if (c.unicode() < 20)
            return false;
    return true;
}

QString ShiftPasswordDown(const QString &APassword)
{
    QString stored = APassword;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const char16_t code = stored.at(i).unicode();
        // Tested before the subtraction, which would wrap in 16 bits: 5 - 10 gives 65531. The
        // message names the refused code, #9 for a tab.
        if (code < 20)
            throw EConvertError(
                QStringLiteral("The template password cannot be saved: it contains the control character #%1, "
                               "which a template cannot keep. Use letters, digits, blanks and punctuation.")
                    .arg(int(code)));
        // "A" (65) is stored as "7" (55), and ShiftPasswordUp turns it back into "A".
        stored[i] = QChar(char16_t(code - 10));
    }
    return stored;
}

QString ShiftPasswordUp(const QString &AStored)
{
    // No range test on reading. The sum is cut to 16 bits, so 65530 would become 4, but
    // ShiftPasswordDown yields at most 65525 and its output is restored exactly.
    QString password = AStored;
    for (qsizetype i = 0; i < password.size(); ++i)
        password[i] = QChar(char16_t(password.at(i).unicode() + 10));
    return password;
}
