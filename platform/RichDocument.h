#pragma once
// The document behind the rich-edit control: a QTextDocument laid out either for the screen (the
// editor) or on the fixed 600-dpi reference device (report objects, so that screen, printer and
// PDF break lines in the same places), whose lengths convert to and from twips, and whose pictures
// keep the bytes they were read as and are decoded only when drawn.
//
// Lengths. QTextDocument keeps lengths in pixels of the default resolution and scales them to
// the layout's paint device, except a block's left and right margins and its first-line indent,
// which it takes as device pixels. So in a reference document those three are 600-dpi pixels and
// everything else (spacing, line heights, tabs, pictures, tables) default pixels; MarginPerTwip
// and ScaledPerTwip give the factors, and layout coordinates are device pixels (LayoutPerTwip).
#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QTextFormat>

class QAbstractTextDocumentLayout;
class QPaintDevice;

enum class TRichPictureKind { Png, Jpeg, Emf, Wmf, Dib };

// Format properties of our own. The font's character set rides on a character format (RTF names
// a font with its character set, Qt does not); a list paragraph keeps its first-line indent in
// twips aside, because the layout draws the list marker in front of the text and the paragraph's
// own indent is therefore 0.
enum TRichFormatProperty : int {
    rfpCharset = QTextFormat::UserProperty + 1,
    rfpListFirstIndent,
};

// The font families a character format (or the document's default font) is given for a font
// name. An installed family whose face maps the Kangxi radicals onto the ideographs (Noto CJK)
// would print radicals into the text of PDF files in place of the characters typed: it is drawn
// in the face that stands for it (UnspoiledFontFamily), put first, with the name itself after it,
// so that what is written back, shown in the editor and copied as HTML still names the font the
// author chose. Any other name is the one family.
QStringList RichFontFamilies(const QString &Name);
// The font name that Families stand for: the name RichFontFamilies was given for them, else the
// first family; empty for none.
QString RichFontName(const QStringList &Families);
// The font name a document's default font stands for.
QString RichFontName(const QFont &Font);

class TRichDocument : public QTextDocument
{
public:
    static constexpr int ReferenceDpi = 600;

    explicit TRichDocument(bool ReferenceLayout, QObject *Parent = nullptr);

    bool ReferenceLayout() const { return FReferenceLayout; }
    // The document's layout, on the reference device for a reference document. Documents are
    // laid out through this, never through documentLayout(): a layout made by Qt itself would be
    // one for the screen.
    QAbstractTextDocumentLayout *Layout();
    // The 600-dpi device every reference document is laid out on (process-wide, made on first use).
    static QPaintDevice *ReferenceDevice();
    // The resolution of a document's unscaled lengths without a paint device (the screen's logical
    // resolution, 96 on the systems this program runs on), measured once.
    static qreal DefaultDpi();

    // Document units per twip of the block margins and first-line indent, of every other length,
    // and of layout coordinates.
    qreal MarginPerTwip() const;
    qreal ScaledPerTwip() const { return DefaultDpi() / 1440; }
    qreal LayoutPerTwip() const;

    // Empties the document, its pictures and its undo history.
    void Reset();

    struct TPicture
    {
        TRichPictureKind Kind = TRichPictureKind::Png;
        QByteArray Data;
    };
    // Keeps a picture and returns the resource name an image format refers to it by; the same
    // bytes share one name.
    QString AddPicture(TRichPictureKind Kind, const QByteArray &Data);
    // The picture behind a resource name; nullptr for a name this document did not give out.
    const TPicture *Picture(const QString &Name) const;

protected:
    QVariant loadResource(int Type, const QUrl &Name) override;

private:
    bool FReferenceLayout;
    QHash<QString, TPicture> FPictures;
    QHash<QByteArray, QString> FPictureNames; // content key to name
    QHash<QString, QImage> FDecoded;
    int FPictureCount = 0;
};

// The pixels of a stored picture, at most MaxSide pixels on its longer side for metafiles; a null
// image for data that does not decode.
QImage DecodeRichPicture(TRichPictureKind Kind, const QByteArray &Data, int MaxSide = 2048);
