#pragma once
// The application's settings file, the language switch and small base64 and GUID helpers.
//
// Settings: "userdata.ini" in the program's folder, shared with the rest of the print product.
// Every call opens the file, reads or writes one key and closes it again (no cache), so another
// program of the product sees a change at once. Writing the "no value" of a key (0, empty)
// deletes the key instead, so the file keeps only what differs from the defaults.
#include <QByteArray>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QIODevice;
class QObject;
class TBitmap;
class TCustomIniFile;

class TReg
{
public:
    TReg() = delete;

    // The settings file's full name.
    static QString SettingsFileName();
    // The folder the settings file is looked up in: the program's folder unless a test named
    // another (an empty text restores the program's folder).
    static void SetSettingsFolder(const QString &folder);

    static std::unique_ptr<TCustomIniFile> GetIniFile();

    static int GetLanguage();    // "general"/"language", default 0
    static void SetLanguage(int _lang);    // below 1: key deleted
    static QString GetTemplatePath();    // "general"/"templatepath", default empty
    static void SetTemplatePath(const QString &templPath);    // empty: key deleted
    static int GetServerMode();    // "general"/"servermode", default 1
    static void SetServerMode(int mode);    // below 1: key deleted
    static bool IsMiniToTrayIcon();    // "general"/"MiniToTrayIcon", default False
    static void SetMiniToTrayIcon(bool ok);
    static bool IsExport(const QString &FileType);    // "export"/<file type>, default False
    static void SetExport(const QString &FileType, bool isExport);
    static QString GetExportPath();    // "export"/"exportpath", default empty
    static void SetExportPath(const QString &exportPath);    // empty: key deleted
    static QString GetDesignerPwd();    // "designer"/"password": the stored hash
    static void SetDesignerPwd(const QString &passwd);    // stores SimpleHash; empty: deleted

    // Start with the session: the value "Ordvale" of the key
    // "Software\Microsoft\Windows\CurrentVersion\Run" holding the program's full path, for
    // the machine when that can be written, else for the user (whose failure propagates).
    static void SetAutoRun(bool ok);
    // The value exists for the machine, else for the user; never fails.
    static bool IsAutoRun();
};

// The language of the application's own texts. They are written in the program as Simplified
// Chinese gettext message ids; the catalogues "vydesigner.mo" under
// locale/<code>/LC_MESSAGES/ beside the program translate them. Each translated widget keeps its
// message id, so switching again translates from the id, not from the previous translation.
class TLanguage
{
public:
    TLanguage() = delete;

    // 0 "zh_CN", 1 "zh_TW", 2 "en"; any other number "zh_CN".
    static QString LanguageCode(int _lang);
    // The toolkit's string table for a language: <program folder>/locale/<code>/LC_MESSAGES/vyres.mo.
    static QString QuorviResourceFile(int _lang);
    // Loads that table into the toolkit's resource texts when the file exists; false otherwise
    // (the built-in texts stay). The add-ins' own texts switch to the language either way.
    static bool LoadQuorviResource(int _lang);

    // The folder holding the language folders: <program folder>/locale unless a test named
    // another (an empty text restores the default).
    static QString LocaleFolder();
    static void SetLocaleFolder(const QString &folder);
    // The application's catalogue of a language.
    static QString CatalogueFile(int _lang);

    // Makes the language current for the whole process and translates _which and every object
    // below it: window titles, button, label and action texts, menu and group titles, tab texts.
    // isRetrans False: a first translation (the current texts become the message ids of objects
    // that have none yet); True: only objects translated before are translated again. False when
    // the language's catalogue is missing (the message ids are shown then).
    static bool SetLanguage(int _lang, QObject *_which, bool isRetrans);
    // A message id in the current language.
    static QString Gettext(const QString &msgid);
    // SetLanguage leaves the object and everything below it as they are: texts that come from
    // elsewhere (the toolkit's string table, an action the object mirrors).
    static void KeepUntranslated(QObject *object);
    // The object's text (a menu's title, a button's caption...) in the current language, with
    // the message id kept for the languages chosen later.
    static void Translate(QObject *object, const QString &msgid);
};

class TVyBase64
{
public:
    TVyBase64() = delete;

    // Base64 of the whole stream from position 0, with CR LF after every 76 characters (also at
    // the very end when the length is a multiple of 76).
    static QString StreamToBase64(QIODevice &Input);
    static QString BytesToBase64(const QByteArray &bytes);
    // Decodes (white space and other foreign characters skipped) and writes at the position.
    static void Base64ToStream(const QString &base64, QIODevice &Output);
    // The bitmap in its file format, encoded as StreamToBase64 encodes; and a new bitmap from
    // such text (EInvalidGraphic when the bytes are no picture).
    static QString BitmapToBase64(const TBitmap &Bitmap);
    static std::unique_ptr<TBitmap> BitmapFromBase64(const QString &base64);
};

class TGUIDUtil
{
public:
    TGUIDUtil() = delete;
    // A new GUID without braces: 36 characters.
    static QString GetGUIDStr();
};

// A data band found in template text: its class, object name and the values of its DataSet and
// DataSetName attributes.
struct TDSBand
{
    QString BandType;
    QString Band;
    QString DataSet;
    QString DataSetName;
};

// The bands of one template text, in text order; the list owns them.
class TDSBandList
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const TDSBand &DSBands(int index) const { return GetDSBand(index); }
    const TDSBand &GetDSBand(int index) const;
    void SetDSBand(int index, const TDSBand &value);
    void Add(TDSBand value) { FItems.push_back(std::move(value)); }

private:
    std::vector<TDSBand> FItems;
};
