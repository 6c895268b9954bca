/*
 * Keeps the program's user-visible texts by key, along with the help page of each form class and
 * the icon lists of the toolbars. Texts come in as XML tables, as "key=text" lines or as
 * per-language sets registered by an owner; they all end in AddW, so for one key the later text
 * wins, and Get reads them back. Icon strips are cut into masked tiles, either handed in through
 * the setters or unpacked from program resources when a list is first asked for. GlobalResources
 * holds the one shared table, and the built-in string tables are loaded into it.
 */
#include "qvxRes.h"

#include "qvxChm.h"
#include "qvxUtils.h"
#include "qvxXML.h"
#include "qvxZLib.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

std::unique_ptr<TqvxResources> resGlobal;
// While this is null, UpdateODResources does nothing.
TqvxScriptTextSetter resScriptTextSetter = nullptr;

// The keys whose texts the script engine keeps as its message texts, in the order they are set.
const char *const resScriptKeys[] = {
    "SLangNotFound", "SInvalidLanguage", "SIdRedeclared", "SUnknownType", "SIncompatibleTypes",
    "SIdUndeclared", "SClassRequired", "SIndexRequired", "SStringError", "SClassError",
    "SArrayRequired", "SVarRequired", "SNotEnoughParams", "STooManyParams", "SLeftCantAssigned",
    "SForError", "SEventError",
};

// Class name -> help page. The names are distinct, so the first match is the only one.
const struct { const char *ClassName; const char *Page; } resHelpTopics[] = {
    {"TqvxDesignerForm", "Designer.htm"},
    {"TqvxOptionsEditor", "Designer_options.htm"},
    {"TqvxReportEditorForm", "Report_options.htm"},
    {"TqvxPageEditorForm", "Page_options.htm"},
    {"TqvxCrossEditorForm", "Cross_tab_reports.htm"},
    {"TqvxChartEditorForm", "Diagrams.htm"},
    {"TqvxSyntaxMemo", "Script.htm"},
    {"TqvxDialogPage", "Dialogue_forms.htm"},
    {"TqvxDialogComponent", "Data_access_components.htm"},
    {"TqvxVarEditorForm", "Variables.htm"},
    {"TqvxHighlightEditorForm", "Conditional_highlighting.htm"},
    {"TqvxSysMemoEditorForm", "Inserting_aggregate_function.htm"},
    {"TqvxFormatEditorForm", "Values_formatting.htm"},
    {"TqvxGroupEditorForm", "Report_with_groups.htm"},
    {"TqvxPictureEditorForm", "Picture_object.htm"},
    {"TqvxMemoEditorForm", "Text_object.htm"},
    {"TqvxSQLEditorForm", "TqvxADOQuery.htm"},
};

int resCompareKeys(const QString &A, const QString &B)
{
    // Both the sort order of FKeys and the equality test go through this one comparison. If they
    // differed, the binary search in IndexOfKey could miss keys that are there.
    return A.compare(B, Qt::CaseInsensitive);
}

// Splits a text into lines the way the toolkit's wide string list does: CR LF, a lone CR, a lone
// LF and U+2028 each end a line; a NUL ends the text; a break at the very end adds no line.
QStringList resSplitLines(const QString &Text)
{
    QStringList lines;
    const qsizetype n = Text.size();
    qsizetype i = 0;
    while (i < n) {
        // For "a", CR, LF, LF, "b" the loop gives "a", an empty line and "b": CR LF is stepped
        // over as one break, and the second LF then ends a line with nothing in it.
        const qsizetype start = i;
        while (i < n) {
            const char16_t c = Text.at(i).unicode();
            if (c == 0 || c == 13 || c == 10 || c == 0x2028)
                break;
            ++i;
        }
        lines.append(Text.mid(start, i - start));
        if (i < n && Text.at(i).unicode() == 0)
            break;
        // These tests run in sequence, not as alternatives, so that CR LF counts as one break. A
        // U+2028 directly after either of them is taken into the same break.
        if (i < n && Text.at(i).unicode() == 13)
            ++i;
        if (i < n && Text.at(i).unicode() == 10)
            ++i;
        if (i < n && Text.at(i).unicode() == 0x2028)
            ++i;
    }
    return lines;
}

// The platform's integer conversion: optional sign, decimal digits or "$" and hex digits.
int resStrToInt(const QString &Text)
{
    const QString t = Text.trimmed();
    // Stays false when the text is empty, since neither branch below runs, so empty text throws
    // like any other bad number. "$1F" gives 31.
    bool ok = false;
    int value = 0;
    if (t.startsWith(QLatin1Char('$')))
        value = t.mid(1).toInt(&ok, 16);
    else if (!t.isEmpty() && t == Text)
        value = t.toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Text));
    return value;
}

} // namespace

// --- TqvxImageList ----------------------------------------------------------------------------

QImage TqvxImageList::Image(int Index) const
{
    // An index out of range gives a null image, not an error.
    if (Index < 0 || Index >= Count())
        return {};
    return FImages[size_t(Index)];
}

void TqvxImageList::AddMasked(const QImage &Tile, QRgb Mask)
{
    // The tile is brought to 32 bits with alpha, so that a masked pixel can be made transparent
    // and the scan lines can be read as QRgb.
    QImage image = Tile.convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced to opaque on both sides of the comparison, so a pixel matches by its red,
    // green and blue alone.
    const QRgb mask = Mask | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000u) == mask)
                line[x] = 0;
    }
    // A tile's index is its place in the order of adding, which is what Image and Draw are called
    // with.
    FImages.push_back(image);
}

void TqvxImageList::Draw(QPainter &Painter, int X, int Y, int Index) const
{
    if (Index < 0 || Index >= Count())
        return;
    Painter.drawImage(X, Y, FImages[size_t(Index)]);
}

QImage GreyedImage(const QImage &Tile)
{
    QImage image = Tile.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The pixel (200, 100, 0) has the average 100, which becomes 101 / 3 + 150 = 183.
            // Black gives 150 and white 235, so the whole picture lands in a narrow light band.
            const int avg = (qRed(line[x]) + qGreen(line[x]) + qBlue(line[x])) / 3;
            // avg / 3 rounded to the nearest integer (thirds never tie), lifted into light grey.
            const int grey = qMin(255, (avg + 1) / 3 + 150);
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return image;
}

void LoadImageStrip(const QImage &Images, int W, int H, TqvxImageList *Greyed, TqvxImageList &Target)
{
    // A strip that could not be decoded arrives here as a null image and adds no tiles. The size
    // check also keeps the loops below from stepping by zero.
    if (Images.isNull() || W <= 0 || H <= 0)
        return;
    const QImage strip = Images.convertToFormat(QImage::Format_RGB32);
    // Tiles that reach past the strip's right edge keep the part inside; rows below the strip's
    // height are not read. A strip narrower than one tile still yields one tile per row.
    for (int y = 0; y < strip.height(); y += H) {
        // Tiles are numbered along each row, then row by row. A strip 40 wide cut into tiles of 16
        // gives tiles at 0, 16 and 32, the last with 8 columns of picture and 8 of black.
        for (int x = 0; x < strip.width(); x += W) {
            QImage tile(W, H, QImage::Format_RGB32);
            // A new QImage has undefined pixels, so the part the strip does not cover has to be
            // filled.
            tile.fill(Qt::black);
            {
                // The inner block ends the painter before the tile is read and converted below.
                QPainter p(&tile);
                p.drawImage(0, 0, strip, x, y, W, H);
            }
            // The bottom left pixel of each tile names its own transparent colour.
            Target.AddMasked(tile, tile.pixel(0, H - 1));
            if (Greyed) {
                // The grey copy is made from the unmasked tile, so its corner pixel has gone
                // through the same conversion as the rest of the background and still serves as
                // the mask. Adding to both lists in one step keeps their indexes equal.
                const QImage grey = GreyedImage(tile);
                Greyed->AddMasked(grey, grey.pixel(0, H - 1));
            }
        }
    }
}

// --- TqvxResources ----------------------------------------------------------------------------

TqvxResources::TqvxResources()
{
    // Set first, because the language scan reads this folder. No texts are loaded here.
    ProgramFolder = ModuleFolder();
    ScanLanguages(ProgramFolder);
}

TqvxResources::~TqvxResources() = default;

int TqvxResources::IndexOfKey(const QString &Key, bool *Found) const
{
    // FKeys is sorted and holds each key once. When the key is absent, the result is the position
    // where inserting it keeps the order, and AddW relies on that; it may equal the size of FKeys,
    // so check Found before using it as an index.
    auto it = std::lower_bound(FKeys.begin(), FKeys.end(), Key, [](const KeyEntry &E, const QString &K) {
        return resCompareKeys(E.Key, K) < 0;
    });
    *Found = it != FKeys.end() && resCompareKeys(it->Key, Key) == 0;
    return int(it - FKeys.begin());
}

QString TqvxResources::Get(const QString &StrName) const
{
    bool found = false;
    const int i = IndexOfKey(StrName, &found);
    // An unknown key comes back as its own text, so a missing translation shows up as the key
    // name. One leading "!" is then dropped from whichever was chosen: "!!a" gives "!a".
    QString result = found ? FTexts[size_t(FKeys[size_t(i)].TextIndex)] : StrName;
    if (result.startsWith(QLatin1Char('!')))
        result.remove(0, 1);
    return result;
}

void TqvxResources::AddW(const QString &Ref, const QString &Str)
{
    bool found = false;
    const int i = IndexOfKey(Ref, &found);
    if (found) {
        // The key keeps the spelling it was first added with; only its text is replaced.
        FTexts[size_t(FKeys[size_t(i)].TextIndex)] = Str;
        return;
    }
    // The text goes to the end of FTexts and the key into its sorted place. Inserting a key
    // therefore moves no text, and the TextIndex of the other entries stays right.
    FTexts.push_back(Str);
    FKeys.insert(FKeys.begin() + i, KeyEntry{Ref, int(FTexts.size()) - 1});
}

void TqvxResources::AddStrings(const QString &Str)
{
    for (const QString &line : resSplitLines(Str)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines with no "=", with nothing before it or with nothing after it. The first "="
        // is the divider, so "Key=a=b" stores "a=b" under "Key".
        if (eq <= 0 || eq == line.size() - 1)
            continue;
        AddW(line.left(eq), line.mid(eq + 1));
    }
}

void TqvxResources::AddXML(const QByteArray &Str)
{
    QBuffer buffer;
    // QBuffer takes new data only while it is closed, so this comes before open.
    buffer.setData(Str);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(&buffer);
}

void TqvxResources::Clear()
{
    // Both go together, since each key holds an index into FTexts. The sets in FAddedTexts are
    // kept, and SetLanguage writes them into the table again.
    FKeys.clear();
    FTexts.clear();
}

void TqvxResources::LoadFromFile(const QString &FileName)
{
    QFile file(FileName);
    // A file that does not exist is passed over silently; one that exists but cannot be opened
    // throws.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString()));
    LoadFromStream(&file);
}

void TqvxResources::LoadFromStream(QIODevice *Stream)
{
    struct Pair
    {
        QString Key, Text;
    };
    // Texts are gathered here first, so an exception while reading leaves the table as it was.
    std::vector<Pair> pairs;
    {
        TqvxXMLDocument doc;
        doc.LoadFromStream(Stream);
        const TqvxXMLItem *root = doc.Root();
        if (root->Name() == QLatin1String("Resources")) {
            // The number itself is not used. The call is here for its exception, which rejects a
            // table whose CodePage is not an integer.
            resStrToInt(root->Prop(QStringLiteral("CodePage")));
            for (int i = 0; i < root->Count(); ++i) {
                const TqvxXMLItem *item = root->Items(i);
                if (item->Name() != QLatin1String("StrRes"))
                    continue;
                // The attribute reader has unescaped once; the tables escape many texts twice.
                QString text = UnescapeXmlText(item->Prop(QStringLiteral("Text")));
                // In an old document each character of the text stands for one byte of UTF-8, so
                // the text is turned back into bytes and decoded again.
                if (doc.OldVersion())
                    text = QString::fromUtf8(qvxXMLAnsiFromUnicode(text));
                pairs.push_back({item->Prop(QStringLiteral("Name")), text});
            }
        }
    }
    // Only a document read without error changes the table.
    for (const Pair &p : pairs)
        AddW(p.Key, p.Text);
    // Hands the script engine its messages from the updated table. This runs even when the root
    // had another name and no text was added.
    UpdateODResources();
}

void TqvxResources::AddLanguageTexts(const QString &Owner, TLanguageTexts Texts)
{
    // Leaves one set per owner. A repeated call moves the owner to the end of the list, so its
    // texts win over those of other owners for the same key.
    RemoveLanguageTexts(Owner);
    FAddedTexts.push_back({Owner, std::move(Texts)});
    // Texts has been moved from by now, so the stored entry is used.
    ApplyLanguageTexts(FAddedTexts.back());
}

void TqvxResources::RemoveLanguageTexts(const QString &Owner)
{
    // Takes the owner's set out of later language changes. Texts it has already written to the
    // table stay there.
    std::erase_if(FAddedTexts, [&Owner](const AddedTexts &Added) { return Added.Owner == Owner; });
}

void TqvxResources::SetLanguage(const QString &Code)
{
    // Must be set before the loop, because ApplyLanguageTexts picks each set by FLanguage. A table
    // loaded after this call overwrites the owners' texts for the keys they share.
    FLanguage = Code;
    for (const AddedTexts &added : FAddedTexts)
        ApplyLanguageTexts(added);
}

void TqvxResources::ApplyLanguageTexts(const AddedTexts &Added)
{
    // An owner without the current language falls back to its zh_CN texts; one with neither
    // changes nothing.
    auto texts = Added.Texts.find(FLanguage);
    if (texts == Added.Texts.end())
        texts = Added.Texts.find(QStringLiteral("zh_CN"));
    if (texts == Added.Texts.end())
        return;
    for (const auto &[key, text] : texts->second)
        AddW(key, text);
}

void TqvxResources::UpdateODResources() const
{
    if (!resScriptTextSetter)
        return;
    for (const char *key : resScriptKeys) {
        const QString name = QLatin1String(key);
        // Going through Get means the engine receives the text without its leading "!", or the key
        // itself when there is no text.
        resScriptTextSetter(name, Get(name));
    }
}

void SetScriptTextSetter(TqvxScriptTextSetter Setter)
{
    // The texts are not sent at this point; the engine gets them at the next UpdateODResources.
    resScriptTextSetter = Setter;
}

void TqvxResources::ScanLanguages(const QString &Folder)
{
    // A new scan replaces the earlier list instead of adding to it.
    FLanguages.clear();
    const QDir dir(Folder);
    const QStringList files = dir.entryList({QStringLiteral("*.qvc")},
                                            QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &file : files) {
        // Language files are matched without regard to case, as on the original file system.
        if (!file.endsWith(QLatin1String(".qvc"), Qt::CaseInsensitive))
            continue;
        // Lower case first, so that the search for the extension below finds it however the file
        // is spelled: "FRENCH.QVC" becomes "french.qvc", then "French.qvc", then "French".
        QString name = file.toLower();
        if (!name.isEmpty())
            name[0] = name[0].toUpper();
        const qsizetype ext = name.indexOf(QLatin1String(".qvc"));
        if (ext >= 0)
            name.remove(ext, 4);
        FLanguages.append(name);
    }
    FLanguages.sort();
}

QString TqvxResources::HelpTopicOf(const QString &ClassName)
{
    for (const auto &row : resHelpTopics)
        if (ClassName.compare(QLatin1String(row.ClassName), Qt::CaseInsensitive) == 0)
            return QLatin1String(row.Page);
    return {};
}

void TqvxResources::Help(const QObject *Sender) const
{
    // Without a sender the class name is empty, and the help file opens with no page chosen. The
    // name is that of the object's own class; base classes are not tried.
    HelpForClass(Sender ? QString::fromLatin1(Sender->metaObject()->className()) : QString());
}

void TqvxResources::HelpForClass(const QString &ClassName) const
{
    QString suffix;
    const QString page = ClassName.isEmpty() ? QString() : HelpTopicOf(ClassName);
    if (!page.isEmpty())
        suffix = QStringLiteral("::/") + page;
    // The parts are joined with no separator added, so ProgramFolder and HelpFile must between
    // them supply it. For TqvxDesignerForm the suffix is "::/Designer.htm".
    ShowHelpTopic(nullptr, ProgramFolder + HelpFile + suffix);
}

// --- image lists ------------------------------------------------------------------------------

void TqvxResources::SetButtonImages(const QImage &Images, bool Clear)
{
    // The normal and disabled lists are emptied together, as one index is used for both. Without
    // Clear, new tiles follow the old ones and existing indexes keep their meaning.
    if (Clear) {
        FMainButtonImages.Clear();
        FDisabledButtonImages.Clear();
    }
    LoadImageStrip(Images, 16, 16, &FDisabledButtonImages, FMainButtonImages);
}

void TqvxResources::SetObjectImages(const QImage &Images, bool Clear)
{
    if (Clear)
        FObjectImages.Clear();
    LoadImageStrip(Images, 16, 16, nullptr, FObjectImages);
}

void TqvxResources::SetPreviewButtonImages(const QImage &Images, bool Clear)
{
    if (Clear)
        FPreviewButtonImages.Clear();
    LoadImageStrip(Images, 16, 16, nullptr, FPreviewButtonImages);
}

void TqvxResources::SetWizardImages(const QImage &Images, bool Clear)
{
    if (Clear)
        FWizardImages.Clear();
    LoadImageStrip(Images, 32, 32, nullptr, FWizardImages);
}

TqvxImageList &TqvxResources::LoadPackedImages(TqvxImageList &List, const char *ResourceName,
                                               void (TqvxResources::*Setter)(const QImage &, bool))
{
    // A list that already has tiles is left alone, so images set earlier by a caller take the
    // place of the built-in ones. Setter has to be the one that fills List.
    if (List.Count() > 0)
        return List;
    // Program resources are looked up without regard to case.
    const QDir dir(QStringLiteral(":/images"));
    QString path;
    for (const QString &entry : dir.entryList(QDir::Files))
        if (entry.compare(QLatin1String(ResourceName), Qt::CaseInsensitive) == 0)
            path = dir.filePath(entry);
    if (path.isEmpty())
        return List;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return List;
    QBuffer unpacked;
    unpacked.open(QIODevice::ReadWrite);
    UnpackGzipResource(&source, &unpacked);
    QImage strip;
    // If the data is not a readable bitmap, the strip is null and the setter adds nothing. The
    // list then stays empty and the next request tries again.
    strip.loadFromData(unpacked.data(), "BMP");
    (this->*Setter)(strip, false);
    return List;
}

TqvxImageList &TqvxResources::MainButtonImages()
{
    return LoadPackedImages(FMainButtonImages, "DesgnButtons", &TqvxResources::SetButtonImages);
}

TqvxImageList &TqvxResources::PreviewButtonImages()
{
    return LoadPackedImages(FPreviewButtonImages, "PreviewButtons", &TqvxResources::SetPreviewButtonImages);
}

TqvxImageList &TqvxResources::ObjectImages()
{
    return LoadPackedImages(FObjectImages, "ObjectButtons", &TqvxResources::SetObjectImages);
}

TqvxImageList &TqvxResources::WizardImages()
{
    return LoadPackedImages(FWizardImages, "WizardButtons", &TqvxResources::SetWizardImages);
}

QImage TqvxResources::GlyphImage(int Index)
{
    QImage glyph(32, 16, QImage::Format_ARGB32);
    glyph.fill(QColor(128, 128, 0));
    QPainter p(&glyph);
    // This has to come before the disabled half is drawn: the first call to MainButtonImages also
    // fills FDisabledButtonImages. An index out of range leaves the plain ground in both halves.
    MainButtonImages().Draw(p, 0, 0, Index);
    FDisabledButtonImages.Draw(p, 16, 0, Index);
    return glyph;
}

void TqvxResources::SetGlyph(QAbstractButton *Button, int Index)
{
    if (!Button)
        return;
    const QImage glyph = GlyphImage(Index);
    // The olive ground is the glyph's transparent colour.
    QImage normal = glyph.copy(0, 0, 16, 16);
    QImage disabled = glyph.copy(16, 0, 16, 16);
    // Borrowed for its masking: tile 0 becomes the normal icon and tile 1 the disabled one, both
    // with the ground made transparent.
    TqvxImageList masked(16, 16);
    masked.AddMasked(normal, qRgb(128, 128, 0));
    masked.AddMasked(disabled, qRgb(128, 128, 0));
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(masked.Image(0)), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(masked.Image(1)), QIcon::Disabled);
    Button->setIcon(icon);
}

// --- the process-wide table -------------------------------------------------------------------

TqvxResources &GlobalResources()
{
    if (!resGlobal)
        resGlobal = std::make_unique<TqvxResources>();
    // The reference is good until FreeGlobalResources. A call after that builds a fresh table,
    // without the texts and owners' sets of the old one.
    return *resGlobal;
}

void FreeGlobalResources()
{
    resGlobal.reset();
}

void AddBuiltinStringTable(const QString &Name)
{
    QFile file(QStringLiteral(":/strings/%1.xml").arg(Name));
    // Unlike a missing file in LoadFromFile, a missing built-in table is an error.
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open the built-in string table \"%1\"").arg(Name));
    GlobalResources().LoadFromStream(&file);
}
