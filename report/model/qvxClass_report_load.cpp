// Template load and save of the report: compressor and crypter hooks, the stored password, the
// options a load must not change, and files.
#include "qvxClass_report.h"

#include "CodePages.h"
#include "Exceptions.h"
#include "qvxClass_options.h"
#include "qvxClass_services.h"
#include "qvxUtils.h"
#include "qvxReportInherit.h"
#include "qvxXML.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <exception>

namespace {

// Counts a load running inside another on the same report (a parent template read while the
// child's root attributes are read, or a copy kept for comparison).
class NestedLoad
{
public:
    explicit NestedLoad(int &Depth) : FDepth(Depth) { ++FDepth; }
    ~NestedLoad() { --FDepth; }
    NestedLoad(const NestedLoad &) = delete;
    NestedLoad &operator=(const NestedLoad &) = delete;

private:
    int &FDepth;
};

// The template password stored in the root element of the template at the stream's position,
// in its plain form (empty when there is none); the stream is put back where it was. Only a
// stream that can go back is looked at, and what cannot be read here is left to the load, which
// says what is wrong.
QString StoredTemplatePassword(QIODevice *Stream)
{
    if (!Stream || Stream->isSequential())
        return {};
    const qint64 start = Stream->pos();
    QString stored;
    try {
        TqvxXMLReader reader(Stream);
        reader.ReadHeader();
        TqvxXMLItem root;
        if (reader.ReadStartTag(&root, 0) != TqvxXMLReader::TTag::End)
            stored = root.Prop(QStringLiteral("ReportOptions.Password"));
    } catch (const Exception &) {
        stored.clear();
    }
    Stream->seek(start);
    return ShiftPasswordUp(stored);
}

// Whether the author may open a template protected by Password, asked as after a load, which
// begins with a Clear: a password accepted earlier is asked for again. Refused, the options keep
// what they held.
bool PasswordAccepted(TqvxReportOptions &Options, const QString &Password)
{
    const QString password = Options.Password();
    const QString prevPassword = Options.PrevPassword();
    Options.SetPrevPassword(QString());
    Options.SetPassword(Password);
    if (Options.CheckPassword())
        return true;
    Options.SetPassword(password);
    Options.SetPrevPassword(prevPassword);
    return false;
}

} // namespace

void TqvxReport::LoadFromStream(QIODevice *Stream)
{
    RefuseWhileRunning();
    const bool outermost = FNestedLoads == 0;
    if (outermost) {
        ClearErrors();
        FPasswordRefused = false;
    }
    const QString passwordBefore = FReportOptions->Password();

    // Both hooks run before Clear: a template they cannot read leaves the report as it was.
    QIODevice *source = Stream;
    std::unique_ptr<TqvxCustomCompressor> compressor;
    if (CompressorClass()) {
        try {
            compressor = CompressorClass()();
            compressor->Report = this;
            compressor->IsQV3File = true;
            compressor->CreateStream(FEngineOptions->UseFileCache(), FEngineOptions->TempDir());
            if (compressor->Decompress(Stream)) {
                source = compressor->Stream();
                source->seek(0);
            }
        } catch (...) {
            compressor.reset();
            AddError(qvxResourceText(QStringLiteral("clDecompressError")));
            if (outermost)
                ShowErrors();
            return;
        }
    }

    FReportOptions->SetPassword(FReportOptions->HiddenPassword());
    std::unique_ptr<TqvxCustomCrypter> crypter;
    bool decrypted = false;
    if (CrypterClass()) {
        try {
            crypter = CrypterClass()();
            crypter->CreateStream();
            if (crypter->Decrypt(source, UnicodeToCodePage(GetACP(), FReportOptions->Password()))) {
                decrypted = true;
                source = crypter->Stream();
                source->seek(0);
            }
        } catch (...) {
            crypter.reset();
            compressor.reset();
            AddError(qvxResourceText(QStringLiteral("clDecryptError")));
            if (outermost)
                ShowErrors();
            return;
        }
    }

    // A template whose password is refused is not read at all: the report stays as it was.
    // Asked before the load, the question is not asked again after it.
    bool passwordChecked = false;
    QString acceptedPrevPassword;
    if (outermost && !FReloading && !FEngineOptions->EnableThreadSafe() && !decrypted && !FReportOptions->Info()) {
        const QString password = StoredTemplatePassword(source);
        if (!password.isEmpty()) {
            if (!PasswordAccepted(*FReportOptions, password)) {
                FReportOptions->SetPassword(passwordBefore);
                FPasswordRefused = true;
                return;
            }
            passwordChecked = true;
            acceptedPrevPassword = FReportOptions->PrevPassword();
        }
    }

    TqvxEngineOptions engineOptions;
    engineOptions.Assign(FEngineOptions.get());
    TqvxPreviewOptions previewOptions;
    previewOptions.Assign(FPreviewOptions.get());
    const QString iniFile = FIniFile;
    TqvxCustomPreview *preview = FPreview;
    const bool oldStyleProgress = FOldStyleProgress;
    const bool showProgress = FShowProgress;
    const bool storeInDFM = FStoreInDFM;

    FStreamLoaded = true;
    FLoadedStream = source;
    // Read again, the report takes the parent copy it had for the same parent name
    // (LoadParentTemplate); one not taken goes with the load.
    struct TDropReloadParent
    {
        TqvxReport &Report;
        ~TDropReloadParent()
        {
            Report.FReloadParent.reset();
            Report.FReloadParentName.clear();
        }
    } dropReloadParent{*this};
    if (outermost && FReloading && FParentReportObject) {
        FReloadParent = std::move(FParentReportObject);
        FReloadParentName = FParentReport;
    }
    std::exception_ptr pending;
    {
        NestedLoad nested(FNestedLoads);
        try {
            TqvxComponent::LoadFromStream(source);
        } catch (const TqvxInvalidXMLException &e) {
            FStreamLoaded = false;
            AddError(decrypted ? QStringLiteral("Invalid password") : e.Message());
        } catch (const Exception &e) {
            FStreamLoaded = false;
            AddError(e.Message());
        } catch (...) {
            FStreamLoaded = false;
            pending = std::current_exception();
        }
    }
    FLoadedStream = nullptr;
    crypter.reset();
    compressor.reset();
    CheckDataPage();
    // What this load could not read is not in the report: a later save drops it from the file.
    if (outermost && !FReloading)
        FLoadErrors = FErrors;

    // What the host set up for this report is not the template's to change; of the engine and
    // preview options only those that describe the template itself are taken from it.
    const bool convertNulls = FEngineOptions->ConvertNulls();
    const bool ignoreDevByZero = FEngineOptions->IgnoreDevByZero();
    const bool doublePass = FEngineOptions->DoublePass();
    FEngineOptions->Assign(&engineOptions);
    FEngineOptions->SetConvertNulls(convertNulls);
    FEngineOptions->SetIgnoreDevByZero(ignoreDevByZero);
    FEngineOptions->SetDoublePass(doublePass);

    const bool outlineVisible = FPreviewOptions->OutlineVisible();
    const int outlineWidth = FPreviewOptions->OutlineWidth();
    const bool outlineExpand = FPreviewOptions->OutlineExpand();
    const int pagesInCache = FPreviewOptions->PagesInCache();
    const bool thumbnailVisible = FPreviewOptions->ThumbnailVisible();
    FPreviewOptions->Assign(&previewOptions);
    FPreviewOptions->SetOutlineVisible(outlineVisible);
    FPreviewOptions->SetOutlineWidth(outlineWidth);
    FPreviewOptions->SetOutlineExpand(outlineExpand);
    FPreviewOptions->SetPagesInCache(pagesInCache);
    FPreviewOptions->SetThumbnailVisible(thumbnailVisible);

    FIniFile = iniFile;
    FPreview = preview;
    FOldStyleProgress = oldStyleProgress;
    FShowProgress = showProgress;
    FStoreInDFM = storeInDFM;

    if (!decrypted)
        FReportOptions->SetPassword(ShiftPasswordUp(FReportOptions->Password()));

    if (pending)
        std::rethrow_exception(pending);

    if (FReportOptions->Info()) {
        Clear();
        return;
    }
    // The Clear of the load forgot the password accepted before it.
    if (passwordChecked)
        FReportOptions->SetPrevPassword(acceptedPrevPassword);
    // A password the look ahead did not find (written in a form it does not read) is checked
    // now; refused, the template read goes again, and with it the name of its file.
    if (FReloading || FEngineOptions->EnableThreadSafe() || decrypted || passwordChecked
        || FReportOptions->CheckPassword()) {
        if (outermost)
            ShowErrors();
    } else {
        FPasswordRefused = true;
        Clear();
        FFileName.clear();
    }
}

void TqvxReport::SaveToStream(QIODevice *Stream, bool SaveChildren, bool SaveDefaultValues, bool UseGetAncestor)
{
    Q_UNUSED(UseGetAncestor);
    const QString password = FReportOptions->Password();
    // A password whose stored form would hold control characters cannot be written: refused
    // before a byte is written, so that nothing half-written replaces a good template.
    const bool plainPassword = !(CrypterClass() && !password.isEmpty());
    const QString stored = plainPassword ? ShiftPasswordDown(password) : password;

    QIODevice *target = Stream;
    std::unique_ptr<TqvxCustomCompressor> compressor;
    if (FReportOptions->Compressed() && CompressorClass()) {
        compressor = CompressorClass()();
        compressor->Report = this;
        compressor->IsQV3File = true;
        compressor->CreateStream(FEngineOptions->UseFileCache(), FEngineOptions->TempDir());
        target = compressor->Stream();
    }
    std::unique_ptr<TqvxCustomCrypter> crypter;
    if (!plainPassword) {
        crypter = CrypterClass()();
        crypter->CreateStream();
        target = crypter->Stream();
    }

    FReportOptions->SetPrevPassword(password);
    FReportOptions->SetPassword(stored);
    TqvxCustomPreview *preview = FPreview;
    FPreview = nullptr;
    try {
        TqvxComponent::SaveToStream(target, SaveChildren, SaveDefaultValues, false);
    } catch (...) {
        FPreview = preview;
        FReportOptions->SetPassword(password);
        throw;
    }
    FPreview = preview;
    FReportOptions->SetPassword(password);

    if (crypter) {
        crypter->Stream()->seek(0);
        crypter->Crypt(compressor ? compressor->Stream() : Stream, password.toUtf8());
        crypter.reset();
    }
    if (compressor) {
        compressor->Stream()->seek(0);
        compressor->Compress(Stream);
    }
}

bool TqvxReport::LoadFromFile(const QString &AFileName, bool ExceptionIfNotFound)
{
    // The load clears the report itself once it reads the template; a template that is not
    // read (its password refused) leaves the report and its name as they were.
    auto clear = [this] {
        Clear();
        FFileName.clear();
    };
    const bool exists = QFileInfo(AFileName).isFile();
    if (!exists && !ExceptionIfNotFound) {
        clear();
        return false;
    }
    // A parent being read that names a template already being read (a host's OnLoadTemplate
    // included) would be read without end.
    const QString canonical = qvxCanonicalTemplatePath(AFileName);
    if (FNestedLoads > 0 && FLoadChain.contains(canonical)) {
        clear();
        AddError(QStringLiteral("Parent template \"%1\" refers back to a template being loaded").arg(AFileName));
        return exists;
    }
    TqvxTemplateChainEntry entry(FLoadChain, canonical);
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        clear();
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, file.errorString()));
    }
    const QString fileName = FFileName;
    FFileName = AFileName;
    FPasswordRefused = false;
    LoadFromStream(&file);
    if (FPasswordRefused) {
        // Refused before the template was read, the report is the one it was, under its name.
        if (!FFileName.isEmpty())
            FFileName = fileName;
        return false;
    }
    return exists;
}

void TqvxReport::SaveToFile(const QString &AFileName)
{
    // A parent named by an absolute path is stored relative to the new file's folder, in the
    // form templates carry it ("..\base.qv3").
    const QString parent = QString(FParentReport).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!parent.isEmpty() && QDir::isAbsolutePath(parent)) {
        const QString folder = QFileInfo(AFileName).absolutePath();
        FParentReport = QDir(folder).relativeFilePath(parent).replace(QLatin1Char('/'), QLatin1Char('\\'));
    }
    // Written beside the old file and renamed over it once complete: a failing save leaves the
    // old template as it was.
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, file.errorString()));
    SaveToStream(&file, true, false);
    if (!file.commit())
        throw EWriteError(QStringLiteral("Cannot write file \"%1\". %2").arg(AFileName, file.errorString()));
    RemoveStaleSaveTemporaries(AFileName);
}
