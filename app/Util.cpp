/*
 * Stores the program's settings, switches the interface language while it runs, and turns binary
 * data into line-broken base64 text and back. Ini setters go through WriteOrDelete and the getters
 * open the store afresh, while the autostart entry lives in the Windows registry.
 * TLanguage::SetLanguage fills one catalogue shared by the whole process, then walks an object
 * tree and replaces its texts through Gettext, which reads that catalogue. Message ids stay on the
 * objects as dynamic properties, so a window needs one first pass that records them before a
 * retranslation pass has any effect. The list of data bands at the end checks its indexes and
 * throws on a bad one.
 */
#include "Util.h"

#include "CryptUtil.h"
#include "Exceptions.h"
#include "Graphics_picture.h"
#include "IniFiles.h"
#include "MoFile.h"
#include "Registry.h"
#include "SysPaths.h"
#include "qvxRes.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QIODevice>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTranslator>
#include <QVariant>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const QString General = QStringLiteral("general");
const QString Export = QStringLiteral("export");
const QString Designer = QStringLiteral("designer");

// The folder a test chose for the settings file; empty: the program's folder.
QString &SettingsFolderOverride()
{
    // Created at the first call, so it is ready even when another static object asks for the
    // folder during start-up.
    static QString folder;
    return folder;
}

// Writes a value, or deletes the key when the value is the key's "nothing".
void WriteOrDelete(const QString &section, const QString &key, const QString &value, bool remove)
{
    const std::unique_ptr<TCustomIniFile> ini = TReg::GetIniFile();
    if (remove)
        ini->DeleteKey(section, key);
    else
        ini->WriteString(section, key, value);
    // Written here, so that a failure reaches the caller rather than the store's end.
    ini->UpdateFile();
}

} // namespace

// ---- TReg ---------------------------------------------------------------------------------------

QString TReg::SettingsFileName()
{
    QString folder = SettingsFolderOverride().isEmpty() ? ProgramFolder() : SettingsFolderOverride();
    // The slash is added only when it is missing: "C:/App" and "C:/App/" both lead to
    // "C:/App/userdata.ini".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("userdata") + QStringLiteral(".ini");
}

void TReg::SetSettingsFolder(const QString &folder)
{
    SettingsFolderOverride() = folder;
}

std::unique_ptr<TCustomIniFile> TReg::GetIniFile()
{
    return OpenIniStore(SettingsFileName());
}

int TReg::GetLanguage()
{
    return GetIniFile()->ReadInteger(General, QStringLiteral("language"), 0);
}

// Deleting the key for 0 or less loses nothing, because GetLanguage falls back to 0:
// SetLanguage(0) and SetLanguage(-3) both read back as 0.
void TReg::SetLanguage(int _lang)
{
    WriteOrDelete(General, QStringLiteral("language"), QString::number(_lang), _lang < 1);
}

QString TReg::GetTemplatePath()
{
    return GetIniFile()->ReadString(General, QStringLiteral("templatepath"), QString());
}

void TReg::SetTemplatePath(const QString &templPath)
{
    WriteOrDelete(General, QStringLiteral("templatepath"), templPath, templPath.isEmpty());
}

int TReg::GetServerMode()
{
    return GetIniFile()->ReadInteger(General, QStringLiteral("servermode"), 1);
}

void TReg::SetServerMode(int mode)
{
    WriteOrDelete(General, QStringLiteral("servermode"), QString::number(mode), mode < 1);
}

bool TReg::IsMiniToTrayIcon()
{
    return GetIniFile()->ReadBool(General, QStringLiteral("MiniToTrayIcon"), false);
}

// Off is written as an explicit "0"; unlike the text settings, this key is not deleted.
void TReg::SetMiniToTrayIcon(bool ok)
{
    WriteOrDelete(General, QStringLiteral("MiniToTrayIcon"), ok ? QStringLiteral("1") : QStringLiteral("0"), false);
}

bool TReg::IsExport(const QString &FileType)
{
    return GetIniFile()->ReadBool(Export, FileType, false);
}

// The file type itself is the key, in the same section as "exportpath", so that name cannot serve
// as a file type.
void TReg::SetExport(const QString &FileType, bool isExport)
{
    WriteOrDelete(Export, FileType, isExport ? QStringLiteral("1") : QStringLiteral("0"), false);
}

QString TReg::GetExportPath()
{
    return GetIniFile()->ReadString(Export, QStringLiteral("exportpath"), QString());
}

void TReg::SetExportPath(const QString &exportPath)
{
    WriteOrDelete(Export, QStringLiteral("exportpath"), exportPath, exportPath.isEmpty());
}

QString TReg::GetDesignerPwd()
{
    return GetIniFile()->ReadString(Designer, QStringLiteral("password"), QString());
}

// The text is hashed before it is stored, so GetDesignerPwd returns the hash and a typed password
// must be hashed the same way before comparing. An empty password skips the hash and deletes the
// key, after which GetDesignerPwd returns an empty string.
void TReg::SetDesignerPwd(const QString &passwd)
{
    WriteOrDelete(Designer, QStringLiteral("password"), passwd.isEmpty() ? QString() : TCryptUtil::SimpleHash(passwd),
                  passwd.isEmpty());
}

namespace {

const QString RunKey = QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString AutoRunValue = QStringLiteral("Ordvale");

// Switching on creates the key if needed and throws when it cannot be opened; SetAutoRun relies on
// that exception to move on to the user's key. Switching off opens the key without creating it.
void WriteAutoRun(HKEY root, bool ok)
{
    TRegistry registry;
    registry.SetRootKey(root);
    if (ok) {
        if (!registry.OpenKey(RunKey, true))
            throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(AutoRunValue));
        // Qt gives the path with forward slashes; Windows reads this value, so it is stored with
        // backslashes.
        registry.WriteString(AutoRunValue, QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
    } else if (registry.OpenKey(RunKey, false)) {
        registry.DeleteValue(AutoRunValue);    // a failed deletion only reports
    }
}

// Opens the key with read rights only, so the question needs no permission to write. A registry
// exception counts as "not set", which lets IsAutoRun go on to the user's key.
bool HasAutoRun(HKEY root)
{
    try {
        TRegistry registry(KEY_READ);
        registry.SetRootKey(root);
        return registry.OpenKeyReadOnly(RunKey) && registry.ValueExists(AutoRunValue);
    } catch (const Exception &) {
        return false;
    }
}

} // namespace

void TReg::SetAutoRun(bool ok)
{
    try {
        WriteAutoRun(HKEY_LOCAL_MACHINE, ok);
    } catch (const Exception &) {
        WriteAutoRun(HKEY_CURRENT_USER, ok);
    }
}

bool TReg::IsAutoRun()
{
    return HasAutoRun(HKEY_LOCAL_MACHINE) || HasAutoRun(HKEY_CURRENT_USER);
}

// ---- TLanguage ----------------------------------------------------------------------------------

QString TLanguage::LanguageCode(int _lang)
{
    switch (_lang) {
    case 1: return QStringLiteral("zh_TW");
    case 2: return QStringLiteral("en");
    default: return QStringLiteral("zh_CN");
    }
}

QString TLanguage::QuorviResourceFile(int _lang)
{
    return LocaleFolder() + QLatin1Char('/') + LanguageCode(_lang) + QStringLiteral("/LC_MESSAGES/vyres.mo");
}

namespace {

QString &LocaleFolderOverride()
{
    static QString folder;
    return folder;
}

// The current language's catalogue: one per process, as the language is.
TMoFile &CurrentCatalogue()
{
    // SetLanguage refills this object and Gettext reads it, so a switch affects every later lookup
    // in the process.
    static TMoFile catalogue;
    return catalogue;
}

const char *const MsgIdProperty = "qvxMsgId";
// Tab texts need a property of their own: a tab widget has a list of ids, and if it is also a
// window, its title id is kept under the other name.
const char *const TabMsgIdsProperty = "qvxTabMsgIds";
// Set on objects whose texts SetLanguage leaves alone, with everything below them.
const char *const KeepTextsProperty = "qvxKeepTexts";

// Translates one text of an object: the message id is kept on the object under the property
// name, and taken from the current text the first time.
void TranslateText(QObject *object, const char *property, const QString &current, bool isRetrans,
                   const std::function<void(const QString &)> &apply)
{
    // Example: a label showing "打开" gets that text as its id on the first pass and then shows the
    // translation. The next switch looks up "打开" again, not the text now on screen.
    QVariant stored = object->property(property);
    if (!stored.isValid()) {
        // On a retranslation, an object without an id is left alone, since its text may be data or
        // already translated. An empty text is not recorded, so a later first pass can still pick
        // up a text set in the meantime.
        if (isRetrans || current.isEmpty())
            return;
        stored = current;
        object->setProperty(property, stored);
    }
    apply(TLanguage::Gettext(stored.toString()));
}

void TranslateObject(QObject *object, bool isRetrans)
{
    if (auto *tabs = qobject_cast<QTabWidget *>(object)) {
        QStringList ids = tabs->property(TabMsgIdsProperty).toStringList();
        if (ids.isEmpty() && !isRetrans) {
            for (int i = 0; i < tabs->count(); ++i)
                ids << tabs->tabText(i);
            tabs->setProperty(TabMsgIdsProperty, ids);
        }
        // Ids belong to tab positions, so tabs must keep their order after the first pass. With
        // two ids and a third tab added later, the loop stops after two and the third keeps its
        // text.
        for (int i = 0; i < tabs->count() && i < ids.size(); ++i)
            tabs->setTabText(i, TLanguage::Gettext(ids[i]));
    }
    // Not an else of the tab branch: a tab widget that is a window of its own also gets its window
    // title translated below.
    if (auto *action = qobject_cast<QAction *>(object)) {
        // A menu's own action shows the menu's title, translated with the menu; it is visited
        // after the menu, and taking its text then as the message id would keep the first
        // translation for good.
        auto *owner = qobject_cast<QMenu *>(action->parent());
        if (owner && owner->menuAction() == action)
            return;
        if (!action->isSeparator())
            TranslateText(object, MsgIdProperty, action->text(), isRetrans, [action](const QString &t) { action->setText(t); });
    } else if (auto *button = qobject_cast<QAbstractButton *>(object)) {
        TranslateText(object, MsgIdProperty, button->text(), isRetrans, [button](const QString &t) { button->setText(t); });
    } else if (auto *label = qobject_cast<QLabel *>(object)) {
        TranslateText(object, MsgIdProperty, label->text(), isRetrans, [label](const QString &t) { label->setText(t); });
    } else if (auto *group = qobject_cast<QGroupBox *>(object)) {
        TranslateText(object, MsgIdProperty, group->title(), isRetrans, [group](const QString &t) { group->setTitle(t); });
    } else if (auto *menu = qobject_cast<QMenu *>(object)) {
        // Must be tested before the general widget branch: a QMenu is a popup window, and there
        // its window title would be translated instead of its menu title.
        TranslateText(object, MsgIdProperty, menu->title(), isRetrans, [menu](const QString &t) { menu->setTitle(t); });
    } else if (auto *widget = qobject_cast<QWidget *>(object); widget && widget->isWindow()) {
        TranslateText(object, MsgIdProperty, widget->windowTitle(), isRetrans,
                      [widget](const QString &t) { widget->setWindowTitle(t); });
    }
}

// Goes depth first, each object before its children; a marked object ends the walk for its whole
// branch. The loop runs over Qt's own child list, so applying a text must not add or remove
// children of the object being walked.
void TranslateTree(QObject *object, bool isRetrans)
{
    if (object->property(KeepTextsProperty).toBool())
        return;
    TranslateObject(object, isRetrans);
    for (QObject *child : object->children())
        TranslateTree(child, isRetrans);
}

} // namespace

// Only TranslateTree looks at this mark; a direct call of Translate still changes the text of a
// marked object.
void TLanguage::KeepUntranslated(QObject *object)
{
    if (object)
        object->setProperty(KeepTextsProperty, true);
}

void TLanguage::Translate(QObject *object, const QString &msgid)
{
    if (!object)
        return;
    // The first id wins: a later call with another msgid keeps the stored one and shows its
    // translation.
    if (!object->property(MsgIdProperty).isValid())
        object->setProperty(MsgIdProperty, msgid);
    // Passing true keeps the text now on screen from being recorded as an id. Only this object is
    // translated, not its children.
    TranslateObject(object, true);
}

bool TLanguage::LoadQuorviResource(int _lang)
{
    // The add-ins' own texts follow the language whether or not its table is there.
    GlobalResources().SetLanguage(LanguageCode(_lang));
    const QString file = QuorviResourceFile(_lang);
    if (!QFileInfo::exists(file))
        return false;
    GlobalResources().LoadFromFile(file);
    return true;
}

QString TLanguage::LocaleFolder()
{
    if (!LocaleFolderOverride().isEmpty())
        return LocaleFolderOverride();
    QString folder = ProgramFolder();
    // Dropping the slash first gives "C:/App/locale" for both "C:/App/" and "C:/App". A folder set
    // by SetLocaleFolder is returned as it was given.
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder + QStringLiteral("/locale");
}

void TLanguage::SetLocaleFolder(const QString &folder)
{
    LocaleFolderOverride() = folder;
}

QString TLanguage::CatalogueFile(int _lang)
{
    return LocaleFolder() + QLatin1Char('/') + LanguageCode(_lang) + QStringLiteral("/LC_MESSAGES/vydesigner.mo");
}

namespace {

// Qt's own texts (standard buttons, the file dialog) in the language of the rest of the
// interface, from the translations Qt installs: one at a time, as the language is.
void InstallQtTranslation(int _lang)
{
    // The application owns the translator and deletes it at its own end; the QPointer then becomes
    // null, so a later call does not touch a deleted object.
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed.data();
    }
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    auto translator = std::make_unique<QTranslator>(application);
    // For language 1 this asks for "qtbase_zh_TW"; Qt tries shorter names such as "qtbase_zh" when
    // that is missing. If nothing loads, the unique_ptr frees the translator and Qt's built-in
    // texts remain, as the previous one is already gone.
    if (!translator->load(QStringLiteral("qtbase_") + TLanguage::LanguageCode(_lang),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    // Ownership passes to the application, the translator's parent; without the release it would
    // be deleted on return.
    installed = translator.release();
}

} // namespace

// The catalogue has to be loaded before the tree is walked, because each text is fetched from it
// through Gettext. A null _which only switches the language. Other open windows keep their old
// texts until they are passed in too. The result speaks for the catalogue alone, not for Qt's own
// translation.
bool TLanguage::SetLanguage(int _lang, QObject *_which, bool isRetrans)
{
    InstallQtTranslation(_lang);
    // Qt's own words of the date pickers' calendars, month and day names, follow the language
    // too; the toolkit's number and date formats stay its own.
    QLocale::setDefault(QLocale(LanguageCode(_lang)));
    TMoFile &catalogue = CurrentCatalogue();
    // A missing or damaged catalogue leaves the message ids, the Simplified Chinese texts.
    const bool loaded = catalogue.LoadFromFile(CatalogueFile(_lang));
    // Empties the shared catalogue, so that entries of the previous language do not answer for the
    // new one.
    if (!loaded)
        catalogue.Clear();
    if (_which)
        TranslateTree(_which, isRetrans);
    return loaded;
}

// The answer follows the last SetLanguage call; a text fetched earlier and kept elsewhere does not
// change with the language.
QString TLanguage::Gettext(const QString &msgid)
{
    return CurrentCatalogue().Translate(msgid);
}

// ---- TVyBase64 ----------------------------------------------------------------------------------

QString TVyBase64::BytesToBase64(const QByteArray &bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QString out;
    // Room for the text, two characters per full line and two spare: 58 bytes encode to 80
    // characters, so 80 + 2 + 2 = 84 are reserved and 82 used.
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76) {
        out += QLatin1String(encoded.constData() + i, std::min<qsizetype>(76, encoded.size() - i));
        // Only a full line gets a break: 57 bytes give 76 characters plus CR LF, while 58 bytes
        // give a full line, CR LF and 4 characters with no break after them. Empty input gives an
        // empty text.
        if (encoded.size() - i >= 76)
            out += QLatin1String("\r\n");
    }
    return out;
}

QString TVyBase64::StreamToBase64(QIODevice &Input)
{
    // Rewinding makes the result independent of earlier reads or writes; BitmapToBase64 relies on
    // it, as its buffer stands at the end after saving. The device must be open and able to seek.
    Input.seek(0);
    return BytesToBase64(Input.readAll());
}

// Does not rewind Output, so a caller that wants to read the bytes back must seek first, as
// BitmapFromBase64 does.
void TVyBase64::Base64ToStream(const QString &base64, QIODevice &Output)
{
    Output.write(QByteArray::fromBase64(base64.toLatin1()));
}

QString TVyBase64::BitmapToBase64(const TBitmap &Bitmap)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    Bitmap.SaveToStream(buffer);
    return StreamToBase64(buffer);
}

std::unique_ptr<TBitmap> TVyBase64::BitmapFromBase64(const QString &base64)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    Base64ToStream(base64, buffer);
    // Writing left the position at the end; without this the bitmap would find no data to load.
    buffer.seek(0);
    // Held by a unique_ptr from the start, so the bitmap is freed if loading throws.
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromStream(buffer);
    return bitmap;
}

// ---- TGUIDUtil ----------------------------------------------------------------------------------

QString TGUIDUtil::GetGUIDStr()
{
    // Qt writes the hexadecimal digits in lower case; they are raised here, so compare with other
    // GUID texts without regard to case.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// ---- TDSBandList --------------------------------------------------------------------------------

const TDSBand &TDSBandList::GetDSBand(int index) const
{
    // Valid indexes run from 0 to Count() - 1: with two bands, 2 throws, and an empty list throws
    // for any index. The returned reference points into the vector, so do not hold it across an
    // Add, which may move the items.
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FItems[static_cast<std::size_t>(index)];
}

void TDSBandList::SetDSBand(int index, const TDSBand &value)
{
    // Called only for its exception. An index equal to Count() throws too, so this replaces bands
    // but cannot append one; Add does that.
    GetDSBand(index);    // range check
    FItems[static_cast<std::size_t>(index)] = value;
}
