#include "FontSubstitution.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace fontSubstitution {

struct Substitution
{
    const char *windowsNames; // "|"-separated names that share the substitutes
    const char *families;     // "|"-separated installed families, best first
};

constexpr const char *kSans = "Liberation Sans|DejaVu Sans|QVX Sans CJK SC|WenQuanYi Micro Hei";
constexpr const char *kSerif = "Liberation Serif|DejaVu Serif|QVX Serif CJK SC|WenQuanYi Micro Hei";
constexpr const char *kMono = "Liberation Mono|DejaVu Sans Mono|WenQuanYi Micro Hei Mono";
// Chinese templates lean on weight, so the Chinese faces come first that have real bold weights:
// the Song, Kai and FangSong faces are serifs, the Hei faces sans. The QVX faces are those of Noto
// CJK without the radical mappings that would spoil the text of printed PDF files and with the
// character cell of the Windows face they stand for (scripts/cjk-fonts.py): one em for Song,
// Kai, FangSong and Hei, a taller one for YaHei, whose sans face is therefore a family of its own.
// Noto CJK itself is never chosen.
constexpr const char *kChineseSerif = "QVX Serif CJK SC|QVX Sans CJK SC|WenQuanYi Micro Hei|DejaVu Serif";
constexpr const char *kChineseSans = "QVX Sans CJK SC|WenQuanYi Micro Hei|WenQuanYi Zen Hei|DejaVu Sans";
constexpr const char *kChineseYaHei = "QVX YaHei CJK SC|QVX Sans CJK SC|WenQuanYi Micro Hei|WenQuanYi Zen Hei|DejaVu Sans";
constexpr const char *kChineseMono = "WenQuanYi Micro Hei Mono|WenQuanYi Zen Hei Mono|DejaVu Sans Mono";

// Liberation fonts are metric-compatible with Arial, Times New Roman and Courier New; the others
// are the nearest in look.
const Substitution kTable[] = {
    {"Arial|Helvetica|Tahoma|Verdana|MS Sans Serif|Microsoft Sans Serif|Segoe UI|Calibri|Arial Narrow|Arial Black|"
     "Trebuchet MS|Century Gothic|System|Small Fonts",
     kSans},
    {"Times New Roman|Times|MS Serif|Cambria|Georgia|Garamond|Book Antiqua|Palatino Linotype|Century", kSerif},
    {"Courier New|Courier|Consolas|Lucida Console|Fixedsys|Terminal", kMono},
    {"宋体|SimSun|楷体|KaiTi|楷体_GB2312|KaiTi_GB2312|仿宋|FangSong|仿宋_GB2312|FangSong_GB2312|华文新魏|STXinwei|"
     "华文宋体|STSong|华文楷体|STKaiti|华文中宋|STZhongsong|华文仿宋|STFangsong|华文行楷|STXingkai|华文隶书|STLiti|"
     "隶书|LiSu|方正舒体|FZShuTi|方正姚体|FZYaoti|新细明体|PMingLiU|细明体|MingLiU|标楷体|DFKai-SB",
     kChineseSerif},
    {"黑体|SimHei|华文细黑|STXihei|华文彩云|STCaiyun|华文琥珀|STHupo|幼圆|YouYuan|微软正黑体|Microsoft JhengHei|"
     "等线|DengXian",
     kChineseSans},
    {"微软雅黑|Microsoft YaHei|Microsoft YaHei UI", kChineseYaHei},
    {"新宋体|NSimSun|SimSun-ExtB", kChineseMono},
};

// Families tried for a name the table does not know, in order.
constexpr const char *kFallbacks = "Liberation Sans|DejaVu Sans|QVX Sans CJK SC|WenQuanYi Micro Hei";

QStringList Split(const char *names)
{
    return QString::fromUtf8(names).split(QLatin1Char('|'));
}

bool IsInstalled(const QString &family)
{
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.cbegin(), families.cend(),
                       [&](const QString &f) { return QString::compare(f, family, Qt::CaseInsensitive) == 0; });
}

// A face that maps the Kangxi radicals (and their supplement) to the glyphs of the ideographs
// they look like, as Noto CJK does, spoils printed text: a PDF writer maps each glyph back to the
// lowest code point that shows it, so "一" and "小" read back from the file as the radicals
// "⼀" and "⼩". Such a family is drawn in a face of the table that carries the same characters
// without those mappings. Asked per family once; the answer does not change while the program
// runs.
bool MapsRadicalsToIdeographs(const QString &family)
{
    static std::mutex lock;
    static std::unordered_map<QString, bool> known;
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = known.find(family);
    if (found != known.end())
        return found->second;
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(font);
    bool spoils = false;
    if (raw.isValid()) {
        // The first radical, one, and the ideograph one.
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(U"\u2F00\u4E00", 2));
        spoils = glyphs.size() == 2 && glyphs[0] != 0 && glyphs[0] == glyphs[1];
    }
    known.emplace(family, spoils);
    return spoils;
}

// The installed family that stands for one that spoils printed text, by its kind.
QString UnspoiledFamily(const QString &family)
{
    const char *kind = family.contains(QLatin1String("Mono"), Qt::CaseInsensitive)    ? kChineseMono
                       : family.contains(QLatin1String("Serif"), Qt::CaseInsensitive) ? kChineseSerif
                                                                                      : kChineseSans;
    for (const QString &candidate : Split(kind))
        if (IsInstalled(candidate) && !MapsRadicalsToIdeographs(candidate))
            return candidate;
    return family;
}

bool HasAllCharacters(const QString &family, const QString &text)
{
    const QRawFont raw = QRawFont::fromFont(QFont(family));
    if (!raw.isValid())
        return false;
    for (const uint codePoint : text.toUcs4())
        if (codePoint > 32 && !raw.supportsCharacter(codePoint))
            return false;
    return true;
}

} // namespace fontSubstitution

QStringList FontSubstitutesOf(const QString &WindowsName)
{
    for (const fontSubstitution::Substitution &entry : fontSubstitution::kTable) {
        const QStringList names = fontSubstitution::Split(entry.windowsNames);
        for (const QString &name : names)
            if (QString::compare(name, WindowsName.trimmed(), Qt::CaseInsensitive) == 0)
                return fontSubstitution::Split(entry.families);
    }
    return QStringList();
}

QStringList SubstitutedFontNames()
{
    QStringList result;
    for (const fontSubstitution::Substitution &entry : fontSubstitution::kTable)
        result << fontSubstitution::Split(entry.windowsNames);
    return result;
}

void RegisterFontSubstitutions()
{
    for (const fontSubstitution::Substitution &entry : fontSubstitution::kTable) {
        const QStringList families = fontSubstitution::Split(entry.families);
        for (const QString &name : fontSubstitution::Split(entry.windowsNames)) {
            // A Windows font that is really installed stays itself.
            if (!fontSubstitution::IsInstalled(name))
                QFont::insertSubstitutions(name, families);
        }
    }
}

QString ResolveFontFamily(const QString &WindowsName, const QString &Text)
{
    const QString name = WindowsName.trimmed();
    if (!name.isEmpty() && fontSubstitution::IsInstalled(name))
        return fontSubstitution::MapsRadicalsToIdeographs(name) ? fontSubstitution::UnspoiledFamily(name) : name;
    for (const QString &family : FontSubstitutesOf(WindowsName))
        if (fontSubstitution::IsInstalled(family))
            return family;
    const QStringList fallbacks = fontSubstitution::Split(fontSubstitution::kFallbacks);
    for (const QString &family : fallbacks)
        if (fontSubstitution::IsInstalled(family) && fontSubstitution::HasAllCharacters(family, Text))
            return family;
    for (const QString &family : fallbacks)
        if (fontSubstitution::IsInstalled(family))
            return family;
    return QFont().defaultFamily();
}

QString UnspoiledFontFamily(const QString &Name)
{
    // A name that is not installed is Qt's to substitute; asked first, so that the faces' answer,
    // kept per family, is only ever asked of an installed family.
    if (Name.isEmpty() || !fontSubstitution::IsInstalled(Name) || !fontSubstitution::MapsRadicalsToIdeographs(Name))
        return Name;
    return fontSubstitution::UnspoiledFamily(Name);
}
