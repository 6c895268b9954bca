#pragma once
// The process-wide table of the toolkit's user-visible texts, looked up by key, with the image
// lists of the designer's buttons, the report objects, the preview and the wizards, the list of
// installed language files and the help entry point. Everyone reaches it through GlobalResources.
#include <QImage>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class QAbstractButton;
class QIODevice;
class QObject;
class QPainter;

// A list of equally sized images, each already masked by its transparent colour.
class TqvxImageList
{
public:
    TqvxImageList(int AWidth, int AHeight) : FWidth(AWidth), FHeight(AHeight) {}

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return int(FImages.size()); }
    // The image at Index; a null image outside the list.
    QImage Image(int Index) const;
    void Clear() { FImages.clear(); }
    // Adds Tile with every pixel of colour Mask made transparent.
    void AddMasked(const QImage &Tile, QRgb Mask);
    // Draws the image at Index with its top-left corner at (X, Y); nothing outside the list.
    void Draw(QPainter &Painter, int X, int Y, int Index) const;

private:
    int FWidth;
    int FHeight;
    std::vector<QImage> FImages;
};

// Sets the texts of the script engine: called by UpdateODResources with each of the seventeen
// message keys and its current text. The script engine registers its setter at start-up; the
// report model never names the script engine's text table itself.
using TqvxScriptTextSetter = void (*)(const QString &Name, const QString &Text);
void SetScriptTextSetter(TqvxScriptTextSetter Setter);

class TqvxResources
{
public:
    TqvxResources();
    ~TqvxResources();
    TqvxResources(const TqvxResources &) = delete;
    TqvxResources &operator=(const TqvxResources &) = delete;

    // Text of the key (case-insensitive); a missing key yields the key itself. A leading "!" is
    // dropped from the result.
    QString Get(const QString &StrName) const;
    void Add(const QString &Ref, const QString &Str) { AddW(Ref, Str); }
    // Adds the key, or replaces its text when it exists (the key keeps its first position).
    void AddW(const QString &Ref, const QString &Str);
    // Lines of the form key=text; lines without "=", with an empty key or an empty text are skipped.
    void AddStrings(const QString &Str);
    // A whole string-table XML document.
    void AddXML(const QByteArray &Str);
    void Clear();
    // A missing file does nothing; others may read and write the file meanwhile.
    void LoadFromFile(const QString &FileName);
    // Reads one string-table document (root "Resources", items "StrRes" with Name and Text),
    // then refreshes the script engine's texts. A document whose root has another name adds
    // nothing. A bad CodePage, a malformed document or a text that is not a valid reference
    // raises and adds nothing of that document.
    void LoadFromStream(QIODevice *Stream);
    QString ResourceByNumber(int N) const { return Get(QString::number(N)); }
    int Count() const { return int(FTexts.size()); }

    // Texts an add-in brings along rather than the built-in tables and their language files: per
    // language code ("zh_CN", "zh_TW", "en") its keys and texts. Those of the current language
    // apply at once and again at every SetLanguage; a language the add-in has no texts in gets
    // the Simplified Chinese ones, as the built-in tables are. Registering an owner again
    // replaces its texts; removing it leaves its keys with the texts they have.
    using TLanguageTexts = std::map<QString, std::vector<std::pair<QString, QString>>>;
    void AddLanguageTexts(const QString &Owner, TLanguageTexts Texts);
    void RemoveLanguageTexts(const QString &Owner);
    // The language of the add-ins' texts; "zh_CN" until set.
    const QString &Language() const { return FLanguage; }
    void SetLanguage(const QString &Code);

    void SetButtonImages(const QImage &Images, bool Clear = false);
    void SetObjectImages(const QImage &Images, bool Clear = false);
    void SetPreviewButtonImages(const QImage &Images, bool Clear = false);
    void SetWizardImages(const QImage &Images, bool Clear = false);
    // A two-state glyph: the image and its greyed copy side by side on olive (transparent).
    QImage GlyphImage(int Index);
    void SetGlyph(QAbstractButton *Button, int Index);

    // Filled from the packed program resources on first access; an unpacking error propagates
    // and leaves the list empty, so the next access tries again.
    TqvxImageList &MainButtonImages();
    // Filled together with MainButtonImages; empty until that list has been read.
    TqvxImageList &DisabledButtonImages() { return FDisabledButtonImages; }
    TqvxImageList &PreviewButtonImages();
    TqvxImageList &ObjectImages();
    TqvxImageList &WizardImages();

    const QStringList &Languages() const { return FLanguages; }
    // Rescans Folder for "*.qvc" language files (done for the program folder at creation).
    void ScanLanguages(const QString &Folder);
    QString HelpFile = QStringLiteral("QVUser.chm");
    // Folder of the help file and of the language files; the program's folder by default.
    QString ProgramFolder;

    void UpdateODResources() const;
    // Opens the help file at the page for the class of Sender (its meta-object class name), or at
    // its default page without a sender or a matching row.
    void Help(const QObject *Sender) const;
    void HelpForClass(const QString &ClassName) const;
    // Help page of a class name ("Designer.htm", ...), empty when the class has none.
    static QString HelpTopicOf(const QString &ClassName);

private:
    int IndexOfKey(const QString &Key, bool *Found) const;
    struct AddedTexts
    {
        QString Owner;
        TLanguageTexts Texts;
    };
    void ApplyLanguageTexts(const AddedTexts &Added);
    TqvxImageList &LoadPackedImages(TqvxImageList &List, const char *ResourceName,
                                    void (TqvxResources::*Setter)(const QImage &, bool));

    struct KeyEntry
    {
        QString Key;
        int TextIndex;
    };
    std::vector<KeyEntry> FKeys; // sorted without regard to case
    std::vector<QString> FTexts; // in order of first insertion
    TqvxImageList FMainButtonImages{16, 16};
    TqvxImageList FDisabledButtonImages{16, 16};
    TqvxImageList FPreviewButtonImages{16, 16};
    TqvxImageList FObjectImages{16, 16};
    TqvxImageList FWizardImages{32, 32};
    QStringList FLanguages;
    QString FLanguage = QStringLiteral("zh_CN");
    std::vector<AddedTexts> FAddedTexts;
};

// Cuts Images into W x H tiles, row by row, and adds each to Target masked by the tile's
// bottom-left pixel; with Greyed given, a greyed copy of each tile goes there too.
void LoadImageStrip(const QImage &Images, int W, int H, TqvxImageList *Greyed, TqvxImageList &Target);
// The greying rule of disabled buttons: grey = round(((R + G + B) div 3) / 3) + 150, at most 255.
QImage GreyedImage(const QImage &Tile);

// The one process-wide table, made on first call.
TqvxResources &GlobalResources();
// Frees the table at shut-down (the next GlobalResources makes a new one).
void FreeGlobalResources();

// Adds one of the built-in string tables compiled into the program (":/strings/<Name>.xml").
void AddBuiltinStringTable(const QString &Name);
