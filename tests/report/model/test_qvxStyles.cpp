// Named styles: unique names, applying a set to the text objects of a report, style files and
// style sheets.
#include "BuiltInTexts.h"
#include "StringList.h"
#include "qvxClass_memo.h"
#include "qvxMemoTestReport.h"
#include "qvxStyles.h"
#include "qvxXML.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// GetList hands the names over in a TStringList; they are copied into a QStringList so that one
// EXPECT_EQ compares count, order and spelling.
QStringList stylesNames(const TqvxStyles &Styles)
{
    TStringList list;
    Styles.GetList(&list);
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names << list.Strings(i);
    return names;
}

// Returns the saved document as bytes, so that two sets can be compared through what they write,
// including properties that no test line names.
QByteArray stylesSave(const TqvxStyles &Styles)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Styles.SaveToStream(&buffer);
    return buffer.data();
}

TEST(Styles, UniqueNamesWithoutRegardToCase)
{
    // The duplicate-name message is compared word for word below, so this object stays alive for
    // the whole test.
    const BuiltInTexts texts;
    TqvxStyles styles;
    styles.Add()->SetName(QStringLiteral("Style1"));
    styles.Add()->SetName(QStringLiteral("Style3"));
    TqvxStyleItem *item = styles.Add();
    // The lowest free number is taken: with Style1 and Style3 present the first call gives Style2,
    // and the next one, with 1 to 3 in use, gives Style4.
    item->CreateUniqueName();
    EXPECT_EQ(item->Name(), QStringLiteral("Style2"));
    TqvxStyleItem *next = styles.Add();
    next->CreateUniqueName();
    EXPECT_EQ(next->Name(), QStringLiteral("Style4"));

    try {
        item->SetName(QStringLiteral("style1"));
        // Reached only when SetName did not throw. ADD_FAILURE records this without leaving the
        // test, so the checks below still run.
        ADD_FAILURE() << "a duplicate name was accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("名称重复"));
    }
    // The check comes before the change: a refused name leaves the item with the name it had.
    EXPECT_EQ(item->Name(), QStringLiteral("Style2"));
    // A new spelling of the item's own name is no duplicate, so the comparison has to leave out
    // the item being renamed.
    item->SetName(QStringLiteral("STYLE2"));
    EXPECT_EQ(item->Name(), QStringLiteral("STYLE2"));
    EXPECT_EQ(styles.Find(QStringLiteral("style2")), item);
    EXPECT_EQ(styles.Find(QStringLiteral("none")), nullptr);

    // Assign copies the name without the check: a set is copied item by item.
    TqvxStyles copy;
    copy.Assign(&styles);
    EXPECT_EQ(stylesNames(copy), stylesNames(styles));
}

TEST(Styles, ColorAndFillType)
{
    TqvxStyles styles;
    TqvxStyleItem *item = styles.Add();
    item->SetColor(0x123456);
    EXPECT_EQ(item->Color(), TColor(0x123456));
    // Changing the type replaces the fill object, so a pointer taken from Fill() earlier must not
    // be used afterwards.
    item->SetFillType(ftGradient);
    EXPECT_EQ(item->FillType(), ftGradient);
    // For a gradient, Color reads the fill's own colour. The cast holds only because the fill type
    // was just set to ftGradient.
    EXPECT_EQ(item->Color(), static_cast<TqvxGradientFill *>(item->Fill())->GetColor());
    item->SetColor(0x111111); // only a brush fill takes a colour
    EXPECT_EQ(item->FillType(), ftGradient);
    // The 0x123456 of the first brush is not brought back, since the way through the gradient
    // ended in a fresh fill.
    item->SetFillType(ftBrush);
    EXPECT_EQ(item->Color(), clNone) << "a new default brush fill";
    item->SetFillType(ftGlass);
    EXPECT_EQ(item->Color(), clNone);
    item->SetFillType(ftGlass);
    EXPECT_EQ(item->FillType(), ftGlass);
}

// The values of a style reach an object in three ways here: when the object is given a style name,
// when Apply runs after an edit, and when the report gets another set.
TEST(Styles, ApplySetsOrClearsEveryTextObjectsStyle)
{
    MemoTestReport report;
    report.AfterConstruction();
    TqvxStyles *styles = report.Styles();
    TqvxStyleItem *bold = styles->Add();
    bold->SetName(QStringLiteral("Bold"));
    bold->Font()->SetStyle(TFontStyles{fsBold});
    bold->SetColor(0x00FFFF);
    bold->SetApplyFrame(false);
    bold->Frame()->SetWidth(5);
    // The report is the owner of the three objects, so nothing is deleted here.
    auto *a = NewComponent<TqvxMemoView>(&report);
    auto *b = NewComponent<TqvxMemoView>(&report);
    auto *c = NewComponent<TqvxSysMemoView>(&report);
    // The name is matched without regard to case, yet the object keeps the spelling it was given.
    // Colour and font arrive at once, without a call to Apply.
    a->SetStyle(QStringLiteral("bold"));
    EXPECT_EQ(a->Color(), TColor(0x00FFFF));
    EXPECT_TRUE(a->Font()->Style().Contains(fsBold));
    EXPECT_EQ(a->Frame()->Width(), 1) << "ApplyFrame is off";
    // Setting an unknown name is accepted and remembered; it is Apply, further down, that clears
    // it.
    b->SetStyle(QStringLiteral("Missing"));
    EXPECT_EQ(b->Style(), QStringLiteral("Missing"));
    c->SetStyle(QStringLiteral("BOLD"));

    bold->SetColor(0xFF00FF);
    // Apply looks each name up again: "bold" and "BOLD" both find the item and take 0xFF00FF.
    styles->Apply();
    EXPECT_EQ(a->Style(), QStringLiteral("bold"));
    EXPECT_EQ(a->Color(), TColor(0xFF00FF));
    EXPECT_EQ(c->Color(), TColor(0xFF00FF));
    EXPECT_EQ(b->Style(), QString()) << "a style the set lacks is no longer named";

    // Replacing the report's set copies and applies it.
    TqvxStyles other;
    TqvxStyleItem *o = other.Add();
    o->SetName(QStringLiteral("Bold"));
    o->SetColor(0x0000FF);
    // The report must take a copy, because the local set is destroyed before the report is.
    report.SetStyles(&other);
    EXPECT_EQ(a->Color(), TColor(0x0000FF));
    // A null set empties the report's own one; Styles() still returns an object that can be asked
    // for its count.
    report.SetStyles(nullptr);
    EXPECT_EQ(report.Styles()->Count(), 0);
}

TEST(Styles, FilesRoundTripAndRoots)
{
    TqvxStyles styles;
    // The ampersand has to be escaped in the attribute; the check below accepts the numeric and
    // the named form.
    styles.SetName(QStringLiteral("Blue & white"));
    TqvxStyleItem *one = styles.Add();
    one->SetName(QStringLiteral("Title"));
    one->Font()->SetName(QStringLiteral("Times New Roman"));
    one->Font()->SetSize(14);
    one->Frame()->SetTyp(TqvxFrameTypes{ftLeft, ftTop});
    // True is the default and is left out of the file, so only this False appears, and ApplyFont,
    // which is not touched, does not.
    one->SetApplyFrame(false);
    one->SetFillType(ftGradient);
    static_cast<TqvxGradientFill *>(one->Fill())->SetEndColor(0xFF0000);
    TqvxStyleItem *two = styles.Add();
    two->SetName(QStringLiteral("名称"));
    two->SetColor(0xEEEEEE);

    const QByteArray first = stylesSave(styles);
    EXPECT_TRUE(first.contains("<style Name=\"Blue &#38; white\">") || first.contains("<style Name=\"Blue &amp; white\">"))
        << first.constData();
    EXPECT_FALSE(first.contains(" Color=\"")) << "Color is never written";
    EXPECT_TRUE(first.contains("ApplyFrame=\"False\""));
    EXPECT_FALSE(first.contains("ApplyFont="));
    EXPECT_TRUE(first.contains("FillType=\"ftGradient\""));
    // Only the gradient of the first item is written; the second keeps the default brush and gets
    // no FillType.
    EXPECT_EQ(first.count("FillType="), 1);

    TqvxStyles loaded;
    QBuffer in;
    in.setData(first);
    in.open(QIODevice::ReadOnly);
    loaded.LoadFromStream(&in);
    EXPECT_EQ(loaded.Name(), styles.Name());
    EXPECT_EQ(stylesNames(loaded), stylesNames(styles));
    // Saving the loaded set must give the same bytes, which also covers the font, the frame and
    // the end colour of the gradient.
    EXPECT_EQ(stylesSave(loaded), first);

    struct Case
    {
        const char *Document;
        int Count;
    };
    // Root and item names are matched without regard to case and other children are skipped, so
    // the first document gives 2. The root "styles" is not a style set and gives 0. "A" and "a"
    // both load, because reading does not apply the duplicate check of SetName.
    const Case cases[] = {
        {"<?xml version=\"1.0\"?><STYLE Name=\"x\"><item Name=\"A\"/><ITEM Name=\"B\"/><other/></STYLE>", 2},
        {"<?xml version=\"1.0\"?><styles Name=\"x\"><item Name=\"A\"/></styles>", 0},
        {"<?xml version=\"1.0\"?><style><item Name=\"A\"/><item Name=\"a\"/></style>", 2},
    };
    for (const Case &c : cases) {
        TqvxStyles s;
        // Loading replaces what the set held. If this item stayed, the counts would be 3, 1 and 3.
        s.Add()->SetName(QStringLiteral("old"));
        QBuffer b;
        b.setData(QByteArray(c.Document));
        b.open(QIODevice::ReadOnly);
        s.LoadFromStream(&b);
        EXPECT_EQ(s.Count(), c.Count) << c.Document;
    }
}

TEST(Styles, SheetWithTwoSetsRoundTrips)
{
    TqvxStyleSheet sheet;
    for (const char *name : {"Classic", "Modern"}) {
        TqvxStyles *set = sheet.Add();
        set->SetName(QString::fromLatin1(name));
        for (int i = 0; i < 2; ++i)
            set->Add()->CreateUniqueName();
        set->Items(1)->SetFillType(ftGlass);
    }
    EXPECT_EQ(sheet.IndexOf(QStringLiteral("modern")), 1);
    // Find returns the sheet's own set, not a copy, hence the comparison of pointers.
    EXPECT_EQ(sheet.Find(QStringLiteral("CLASSIC")), sheet.GetItems(0));
    EXPECT_EQ(sheet.Find(QStringLiteral("none")), nullptr);

    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("wizstyle.xml"));
    sheet.SaveToFile(fileName);
    TqvxStyleSheet loaded;
    loaded.LoadFromFile(fileName);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.GetItems(1)->Name(), QStringLiteral("Modern"));
    EXPECT_EQ(loaded.GetItems(1)->Items(1)->FillType(), ftGlass);
    const QString again = dir.filePath(QStringLiteral("again.xml"));
    loaded.SaveToFile(again);
    QFile a(fileName), b(again);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    // QProcess::execute returns a negative value when the program cannot be started, so a machine
    // without xmllint skips this check instead of failing it.
    if (QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--version")}) == 0) {
        EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), fileName}), 0);
    }

    loaded.Delete(0);
    EXPECT_EQ(loaded.Count(), 1);
    // One set is left, so index 5 is out of range and raises.
    EXPECT_THROW(loaded.Delete(5), EListError);
    QBuffer other;
    // This is the root of a single set, not of a sheet. The set still in the sheet goes as well,
    // although nothing is read.
    other.setData("<?xml version=\"1.0\"?><style Name=\"x\"/>");
    other.open(QIODevice::ReadOnly);
    loaded.LoadFromStream(&other);
    EXPECT_EQ(loaded.Count(), 0) << "another root leaves the sheet empty";
}

// A write that fails leaves the old style file as it was.
TEST(Styles, FailedSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("set.od3"));
    TqvxStyles styles;
    styles.Add()->SetName(QStringLiteral("Kept"));
    styles.SaveToFile(fileName);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();

    // A directory stands where the new file would be written first: the write fails.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("set.od3.tmp")));
    // The new name makes the contents differ from the file, so an overwrite would show in the byte
    // comparison.
    styles.Items(0)->SetName(QStringLiteral("Lost"));
    EXPECT_THROW(styles.SaveToFile(fileName), Exception);
    TqvxStyleSheet sheet;
    sheet.Add()->SetName(QStringLiteral("x"));
    EXPECT_THROW(sheet.SaveToFile(fileName), Exception);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    // The filter lists files only, so the blocking directory does not count, while a partly
    // written file left behind would.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("set.od3")});
    // Once the way is free the new contents replace the old.
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("set.od3.tmp")));
    styles.SaveToFile(fileName);
    TqvxStyles loaded;
    loaded.LoadFromFile(fileName);
    EXPECT_EQ(stylesNames(loaded), QStringList{QStringLiteral("Lost")});
}

} // namespace
