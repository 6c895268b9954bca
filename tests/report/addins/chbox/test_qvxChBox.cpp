// The check-box object: its size when new, where its value comes from, the marks it draws and
// what of it a template keeps.
#include "chbox/qvxChBox.h"
#include "Components.h"
#include "od_iinterpreter.h"
#include "qvxClass_datasets.h"
#include "qvxClass_frames.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives each test a fresh report and one box made for it. The fixture owns only the report; the
// box and the data sets are plain pointers that it never deletes, so they are not to be used once
// the report is gone.
class CheckBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FReport = std::make_unique<TqvxReport>(nullptr);
        // The C++ constructor alone does not run this second construction step, so it is called by
        // hand, as for the other reports in this file.
        FReport->AfterConstruction();
        FBox = NewComponent<TqvxCheckBoxView>(FReport.get());
        FBox->SetName(QStringLiteral("CheckBox1"));
    }
    // The box drawn at (10, 10), 40 pixels square, on white.
    QImage Drawn()
    {
        // Every call replaces the bounds, so a test of the default size has to read Width and
        // Height before it draws. The 60 pixel image leaves a margin around the box in which stray
        // marks would show.
        FBox->SetBounds(10, 10, 40, 40);
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        FBox->Draw(&painter, 1, 1, 0, 0);
        // Painting ends before the image is returned, so no active painter is left on it when it
        // is handed over.
        painter.end();
        return image;
    }
    // Counts the pixels darker than mid-grey, so the faint edges of smoothed lines do not count.
    // Area has to lie within the image.
    static int DarkPixels(const QImage &Image, const QRect &Area)
    {
        int count = 0;
        // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
        // <=. A rectangle at 10 with height 40 covers rows 10 to 49.
        for (int y = Area.top(); y <= Area.bottom(); ++y)
            for (int x = Area.left(); x <= Area.right(); ++x)
                count += qGray(Image.pixel(x, y)) < 128;
        return count;
    }
    // Adds a data set with the single field Paid to the report. The callback ignores the field
    // name it is asked for and holds its own copy of Value, so it stays valid after this call
    // returns.
    TqvxUserDataSet *Data(const Variant &Value)
    {
        auto *ds = NewComponent<TqvxUserDataSet>(FReport.get());
        // The counter gives Flags1, Flags2 and so on, because one test adds several data sets to
        // the same report.
        ds->SetName(QStringLiteral("Flags%1").arg(++FDataSets));
        ds->SetUserName(ds->Name());
        ds->Fields()->Add(QStringLiteral("Paid"));
        ds->OnGetValue = [Value](const QString &, Variant &Result) { Result = Value; };
        FReport->DataSets()->Add(ds);
        return ds;
    }

    std::unique_ptr<TqvxReport> FReport;
    TqvxCheckBoxView *FBox = nullptr;
    int FDataSets = 0;
};

} // namespace

TEST_F(CheckBoxTest, ANewBoxIsFiveMillimetresCheckedWithABlackCross)
{
    // 5 x 3.77953 pixels a millimetre is 18.89765. The tolerance is tight enough to tell this from
    // 5 x 96 / 25.4 = 18.897638, which is about 1.2e-5 away.
    EXPECT_NEAR(double(FBox->Width()), 18.89765, 1e-5);
    EXPECT_NEAR(double(FBox->Height()), 18.89765, 1e-5);
    EXPECT_TRUE(FBox->Checked());
    EXPECT_EQ(FBox->CheckStyle(), csCross);
    const QImage image = Drawn();
    EXPECT_GT(DarkPixels(image, QRect(12, 12, 36, 36)), 40);
    EXPECT_EQ(DarkPixels(image, QRect(0, 0, 60, 9)), 0);
}

TEST_F(CheckBoxTest, TheValueComesFromTheFieldThenTheExpressionThenItself)
{
    // Where a field or an expression decides, Stored is the opposite of Expected, so a GetData
    // that did nothing would fail. "field zero" also carries a true expression, which shows that a
    // bound field wins even when its value is false.
    const struct
    {
        const char *Case;
        bool Bound;
        Variant FieldValue;
        const char *Expression;
        bool Stored;
        bool Expected;
    } cases[] = {
        {"field true", true, Variant(true), "", false, true},
        {"field null", true, Variant::Null(), "", true, false},
        {"field zero", true, Variant(0), "1 = 1", true, false},
        {"expression", false, Variant(), "1 = 1", false, true},
        {"expression false", false, Variant(), "1 = 2", true, false},
        {"neither", false, Variant(), "", true, true},
        {"neither, unchecked", false, Variant(), "", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        // One box serves all the cases, so each case sets all four inputs; clearing the data set
        // and field keeps the previous binding from deciding the next case.
        FBox->SetDataSet(c.Bound ? Data(c.FieldValue) : nullptr);
        FBox->SetDataField(c.Bound ? QStringLiteral("Paid") : QString());
        FBox->SetExpression(QString::fromLatin1(c.Expression));
        FBox->SetChecked(c.Stored);
        FBox->GetData();
        EXPECT_EQ(FBox->Checked(), c.Expected);
    }
}

TEST_F(CheckBoxTest, MarksDrawWhereTheyBelong)
{
    // Unchecked and empty: nothing inside the frame.
    FBox->SetChecked(false);
    // The area is the whole box, so a dark line along its left or top edge would count too.
    EXPECT_EQ(DarkPixels(Drawn(), QRect(10, 10, 40, 40)), 0);
    // A minus is one line across the middle only.
    FBox->SetUncheckStyle(usMinus);
    QImage image = Drawn();
    // The middle of the box is at 10 + 40 / 2 = 30, so rows 29 to 31 hold the line. Rows 10 to 24,
    // checked next, have to stay empty.
    EXPECT_GT(DarkPixels(image, QRect(14, 29, 32, 3)), 25);
    EXPECT_EQ(DarkPixels(image, QRect(10, 10, 40, 15)), 0);
    // A plus adds the vertical line.
    FBox->SetChecked(true);
    FBox->SetCheckStyle(csPlus);
    image = Drawn();
    // Columns 29 to 31 and rows 14 to 23 lie in the part that the minus left empty, so only a
    // vertical line can fill them.
    EXPECT_GT(DarkPixels(image, QRect(29, 14, 3, 10)), 8);
    // Diagonals as thick as a 2-pixel frame.
    FBox->SetCheckStyle(csLineCross);
    FBox->Frame()->SetWidth(2);
    image = Drawn();
    int thickness = 0;
    // Row 30 is where the diagonals cross, so the count is the width of both strokes together, and
    // it is given a range rather than one exact value.
    for (int x = 25; x < 35; ++x)
        thickness += qGray(image.pixel(x, 15 + 15)) < 128;
    EXPECT_GE(thickness, 2);
    EXPECT_LE(thickness, 6);
    // The check mark leaves the top-left corner of its cell free, unlike the cross.
    FBox->SetCheckStyle(csCheck);
    FBox->Frame()->SetWidth(1);
    // The same corner is counted for both styles, with the frame width back at 1. The strict
    // comparison below also needs the cross to leave at least one dark pixel there.
    const int checkCorner = DarkPixels(Drawn(), QRect(18, 12, 8, 8));
    FBox->SetCheckStyle(csCross);
    const int crossCorner = DarkPixels(Drawn(), QRect(18, 12, 8, 8));
    EXPECT_LT(checkCorner, crossCorner);
}

TEST_F(CheckBoxTest, TheTemplateKeepsTheStylesAndNeverTheFillOrURL)
{
    FBox->SetCheckColor(0x0000FF);
    FBox->SetCheckStyle(csPlus);
    FBox->SetUncheckStyle(usLineCross);
    FBox->SetChecked(false);
    FBox->SetExpression(QStringLiteral("[Paid]"));
    // Set only so that its absence from the saved text means something.
    FBox->SetURL(QStringLiteral("http://example.com"));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    FReport->SaveToStream(&buffer);
    const QString text = QString::fromUtf8(buffer.data());
    EXPECT_TRUE(text.contains(QStringLiteral("<TqvxCheckBoxView")));
    for (const char *kept : {"CheckColor=\"255\"", "CheckStyle=\"csPlus\"", "UncheckStyle=\"usLineCross\"", "Checked=\"False\""})
        EXPECT_TRUE(text.contains(QString::fromLatin1(kept))) << kept;
    // The blank before Color= matters: without it the search would also find CheckColor=, which
    // has to be there.
    for (const char *never : {" Color=", "BrushStyle=", "URL="})
        EXPECT_FALSE(text.contains(QString::fromLatin1(never))) << never;

    // Saving leaves the position behind the written text, so the buffer is rewound before the
    // second report reads it.
    buffer.seek(0);
    TqvxReport copy(nullptr);
    copy.AfterConstruction();
    copy.LoadFromStream(&buffer);
    // The cast gives null both for a missing object and for one of another class; the assertion
    // then stops the test before the pointer is used.
    auto *loaded = dynamic_cast<TqvxCheckBoxView *>(copy.FindObject(QStringLiteral("CheckBox1")));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->CheckStyle(), csPlus);
    EXPECT_EQ(loaded->UncheckStyle(), usLineCross);
    EXPECT_EQ(loaded->CheckColor(), TColor(0x0000FF));
    EXPECT_FALSE(loaded->Checked());
    EXPECT_EQ(loaded->Expression(), QStringLiteral("[Paid]"));
}

TEST(CheckBoxRegistration, ThePaletteAndScriptsKnowTheBox)
{
    bool listed = false;
    // Looks the class up by its class info, not by its name. Null items are skipped, and if the
    // class were listed twice the last entry would decide.
    for (int i = 0; i < ObjectRegistry().Count(); ++i)
        if (const TqvxObjectItem *item = ObjectRegistry().GetObjectItem(i); item && item->ClassRef == &TqvxCheckBoxView::StaticClassInfo())
            listed = item->ButtonImageIndex == 24;
    EXPECT_TRUE(listed);

    TqvxReport report(nullptr);
    report.AfterConstruction();
    auto *box = NewComponent<TqvxCheckBoxView>(&report);
    box->SetName(QStringLiteral("CheckBox1"));
    box->SetParent(&report);
    report.SetScriptLanguage(QStringLiteral("RuvereRuvizu"));
    // The script reaches the box by its name and the styles by their constant names, so it can
    // only compile if all of these are known to the script engine.
    report.SetScriptText(QStringList{QStringLiteral("begin"), QStringLiteral("  CheckBox1.CheckStyle := csPlus;"),
                                     QStringLiteral("  CheckBox1.UncheckStyle := usMinus;"), QStringLiteral("end.")});
    // Stops here with the compiler's messages if the script does not compile, since Execute needs
    // a prepared script.
    ASSERT_TRUE(report.PrepareScript()) << report.Errors().join(QLatin1Char('\n')).toStdString();
    report.Script()->Execute();
    EXPECT_EQ(box->CheckStyle(), csPlus);
    EXPECT_EQ(box->UncheckStyle(), usMinus);
}
