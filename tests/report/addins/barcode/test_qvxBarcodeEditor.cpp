// The linear barcode's component editor and dialog: menu items over the selection, the dialog
// read on show and written back on OK only, its live sample, and its registration.
#include "../AddinEditorFixture.h"
#include "Components.h"
#include "ScriptedDialogs.h"
#include "barcode/qvxBarcode.h"
#include "barcode/qvxBarcodeEditor.h"
#include "barcode/qvxBarcodeEditorForm.h"
#include "code2d/qvxBarcode2D.h"
#include "qvxClass_memo.h"
#include "qvxClass_report.h"
#include "qvxChm.h"
#include "qvxClass_services.h"
#include "controls/qvxCtrls_comboedit.h"
#include "inspector/qvxDsgnIntf.h"
#include "qvxRes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// Adds a plain memo to the objects of the base fixture. It takes the view menu items but has no
// barcode flags, so a selection holding it shows which items reach which kind of object.
class BarcodeEditorTest : public qvxtest::AddinEditorTest<TqvxBarCodeView>
{
protected:
    void SetUp() override
    {
        AddinEditorTest::SetUp();
        Text = Make<TqvxMemoView>("Text");
    }

    TqvxMemoView *Text = nullptr;
};

TEST_F(BarcodeEditorTest, StartUpRegistersTheEditorForTheLinearObjectOnly)
{
    const auto linear = EditorOf(A);
    ASSERT_TRUE(linear);
    const TqvxComponentEditor &linearEditor = *linear;
    // typeid on a reference to a polymorphic object gives its dynamic type, so the match is exact:
    // a class derived from the expected editor would fail here as well.
    EXPECT_EQ(typeid(linearEditor), typeid(TqvxBarcodeEditor));
    EXPECT_TRUE(linear->HasEditor());
    // The 2D object has no editor of its own: the view editor serves it.
    auto *code2d = Make<TqvxBarcode2DView>("Code2D");
    const auto other = EditorOf(code2d);
    ASSERT_TRUE(other);
    const TqvxComponentEditor &otherEditor = *other;
    EXPECT_EQ(typeid(otherEditor), typeid(TqvxViewEditor));
}

TEST_F(BarcodeEditorTest, MenuHasTheBarcodeItemsThenTheViewItems)
{
    struct Case
    {
        bool CheckSum, ShowText;
    };
    // The two cases hold opposite flags, so an item wired to the wrong property or with a fixed
    // check mark fails in at least one of them.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        A->SetCalcCheckSum(c.CheckSum);
        A->SetShowText(c.ShowText);
        // Makes mvShift the checked one of the two shift items, while mvShiftOver has to stay
        // unchecked.
        A->SetShiftMode(smAlways);
        QMenu menu;
        EditorOf(A, &menu)->GetMenuItems();
        const struct
        {
            const char *Key;
            int Tag;
            bool Checked;
        } expected[] = {{"bcCalcChecksum", 1, c.CheckSum}, {"bcShowText", 2, c.ShowText}, {"mvShift", 51, true},
                        {"mvShiftOver", 52, false},       {"mvVisible", 53, true},         {"mvPrintable", 54, true}};
        // Stops the test on a wrong count, because the loop below indexes all six actions. A
        // separator would count as an action too.
        ASSERT_EQ(menu.actions().size(), 6);
        for (int i = 0; i < 6; ++i) {
            const QAction *a = menu.actions().at(i);
            EXPECT_EQ(a->text(), GlobalResources().Get(QString::fromLatin1(expected[i].Key))) << expected[i].Key;
            // The action's data carries the tag that Execute takes: the next test passes 1, 2 and
            // 54 for the checksum, text and printable items.
            EXPECT_EQ(a->data().toInt(), expected[i].Tag) << expected[i].Key;
            EXPECT_TRUE(a->isCheckable()) << expected[i].Key;
            EXPECT_EQ(a->isChecked(), expected[i].Checked) << expected[i].Key;
        }
    }
}

TEST_F(BarcodeEditorTest, ItemsSwitchEveryBarcodeOfTheSelectionThatMayBeModified)
{
    Designer->Select({A, B, Text, Locked});
    struct Case
    {
        int Tag;
        bool Checked;
        bool CheckSum, ShowText; // of A and B afterwards
    };
    // The rows build on each other and must stay in this order. The barcodes start with checksum
    // off and text on; tag 2 off gives off/off, tag 1 on gives on/off, tag 2 on gives on/on, and
    // tag 1 off returns to off/on.
    const Case cases[] = {
        {2, false, false, false}, {1, true, true, false}, {2, true, true, true}, {1, false, false, true},
    };
    for (const Case &c : cases) {
        // The editor is made for A alone, yet B has to follow: Execute works over the designer's
        // selection, not just over its own component.
        EXPECT_TRUE(EditorOf(A)->Execute(c.Tag, c.Checked)) << c.Tag;
        for (TqvxBarCodeView *v : {A, B}) {
            EXPECT_EQ(v->CalcCheckSum(), c.CheckSum) << c.Tag;
            EXPECT_EQ(v->ShowText(), c.ShowText) << c.Tag;
        }
        // Locked is selected as well but keeps its starting values through every row.
        EXPECT_FALSE(Locked->CalcCheckSum());
        EXPECT_TRUE(Locked->ShowText());
    }
    // The view items reach the text object too.
    EXPECT_TRUE(EditorOf(A)->Execute(54, false));
    EXPECT_FALSE(Text->Printable());
    EXPECT_FALSE(B->Printable());
    EXPECT_TRUE(Locked->Printable());

    // No barcode that may change: nothing to record.
    Designer->Select({Text, Locked});
    // Text has no barcode flag and Locked may not be modified, so no object is left to change and
    // Execute returns false.
    EXPECT_FALSE(EditorOf(Locked)->Execute(2, false));
    EXPECT_TRUE(Locked->ShowText());
    // A cancelled hyperlink dialog is no change of the barcodes either.
    Designer->Select({A, B});
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([](QDialog &) { return int(QDialog::Rejected); });
        EXPECT_FALSE(EditorOf(A)->Execute(50, false));
    }
    // Tag 7 belongs to none of the menu's items, and an unknown tag must report no change.
    EXPECT_FALSE(EditorOf(A)->Execute(7, true));
}

// The form as the scripted service hands it over: shown, so it reads the object.
TqvxBarcodeEditorForm &shown(QDialog &Dialog)
{
    // The cast to a reference throws std::bad_cast if the editor opened some other dialog, so a
    // wrong form cannot pass unnoticed.
    auto &form = dynamic_cast<TqvxBarcodeEditorForm &>(Dialog);
    form.show();
    // EXPECT rather than ASSERT, since a fatal assertion can be used only in a function returning
    // void and this one returns the form.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    return form;
}

TEST_F(BarcodeEditorTest, DialogCaptionsComeFromTheNumberedTexts)
{
    // The form is never shown here, so captions, sizes and the default button must be in place
    // once the constructor returns.
    TqvxBarcodeEditorForm form(A, Designer.get());
    const auto text = [](int n) { return GlobalResources().ResourceByNumber(n); };
    EXPECT_EQ(form.windowTitle(), text(3500));
    const struct
    {
        QString Actual;
        int Number;
    } captions[] = {
        {form.CodeLbl->text(), 3501},        {form.TypeLbl->text(), 3502},        {form.ZoomLbl->text(), 3503},
        {form.OptionsLbl->title(), 3504},    {form.RotationLbl->title(), 3505},   {form.CalcCheckSumCB->text(), 3506},
        {form.ViewTextCB->text(), 3507},     {form.Rotation0RB->text(), 3508},    {form.Rotation90RB->text(), 3509},
        {form.Rotation180RB->text(), 3510},  {form.Rotation270RB->text(), 3511},  {form.OkB->text(), 1},
        {form.CancelB->text(), 2},
    };
    for (const auto &c : captions)
        EXPECT_EQ(c.Actual, text(c.Number)) << c.Number;
    EXPECT_EQ(form.size(), QSize(539, 255));
    EXPECT_EQ(form.ExamplePB->size(), QSize(253, 233));
    EXPECT_TRUE(form.OkB->isDefault());
}

TEST_F(BarcodeEditorTest, DialogShowsTheObjectAndOkWritesWhatWasChosen)
{
    // Each value set here differs from the one chosen in the dialog later, so the test can tell
    // what was read from what was written back.
    A->SetExpression(QStringLiteral("[Old]"));
    A->SetBarType(bcCodeEAN13);
    A->SetCalcCheckSum(false);
    A->SetShowText(true);
    A->SetZoom(2.5L);
    A->SetRotation(180);
    // The answer the designer gives when the expression button asks it; the texts it was asked
    // with collect in Asked.
    Designer->Answer = QStringLiteral("[Table.\"Field\"]");
    qvxtest::ScriptedDialogs dialogs;
    // The lambda is only stored here. It runs inside Edit() below, in place of the modal loop, and
    // the result it returns stands for the dialog's.
    dialogs.Form([this](QDialog &d) {
        TqvxBarcodeEditorForm &f = shown(d);
        // What it read.
        EXPECT_EQ(f.CodeE->text(), QStringLiteral("[Old]"));
        EXPECT_EQ(f.TypeCB->count(), BarcodeTypeCount);
        // The list index equals the enumeration value, so the items must keep the order of the
        // symbology type; the caption itself goes through the resources.
        EXPECT_EQ(f.TypeCB->itemText(bcCode39Extended), GlobalResources().Get(QStringLiteral("Code39 Extended")));
        EXPECT_EQ(f.TypeCB->currentIndex(), int(bcCodeEAN13));
        EXPECT_FALSE(f.CalcCheckSumCB->isChecked());
        EXPECT_TRUE(f.ViewTextCB->isChecked());
        EXPECT_EQ(f.ZoomE->text(), QStringLiteral("2.5"));
        EXPECT_TRUE(f.Rotation180RB->isChecked());

        // The user: the expression button, the next symbology, both boxes, the zoom stepped up
        // from 2.5, rotation 90.
        QTest::mouseClick(f.CodeE->Button(), Qt::LeftButton);
        // The button hands over the text now in the box, and the designer's answer then replaces
        // it.
        EXPECT_EQ(Designer->Asked, QStringList{QStringLiteral("[Old]")});
        EXPECT_EQ(f.CodeE->text(), QStringLiteral("[Table.\"Field\"]"));
        f.TypeCB->setFocus();
        // One key press moves one item down, from EAN13 to its neighbour UPC_A.
        QTest::keyClick(f.TypeCB, Qt::Key_Down);
        EXPECT_EQ(f.TypeCB->currentIndex(), int(bcCodeUPC_A));
        QTest::mouseClick(f.CalcCheckSumCB, Qt::LeftButton);
        QTest::mouseClick(f.ViewTextCB, Qt::LeftButton);
        QTest::mouseClick(f.UpDown1Up, Qt::LeftButton);
        // Stepping up from a fraction lands on the next whole number: 2.5 becomes 3, not 3.5.
        EXPECT_EQ(f.ZoomE->text(), QStringLiteral("3"));
        QTest::mouseClick(f.Rotation90RB, Qt::LeftButton);
        EXPECT_TRUE(f.Rotation90RB->isChecked());
        QTest::mouseClick(f.OkB, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    EXPECT_TRUE(EditorOf(A)->Edit());
    EXPECT_EQ(A->Expression(), QStringLiteral("[Table.\"Field\"]"));
    EXPECT_EQ(A->BarType(), bcCodeUPC_A);
    EXPECT_TRUE(A->CalcCheckSum());
    EXPECT_FALSE(A->ShowText());
    EXPECT_EQ(A->Zoom(), 3.0L);
    EXPECT_EQ(A->Rotation(), 90);
    // Exactly one call also proves that no message box came up along the way.
    ASSERT_EQ(dialogs.Calls().size(), 1);
    EXPECT_EQ(dialogs.Calls().at(0).FormName, QStringLiteral("qvxBarcodeEditorForm"));
}

TEST_F(BarcodeEditorTest, ZoomTakesEitherDecimalSeparatorAndTheUpDownStopsAtZero)
{
    // 1.5, 1.25 and 4 are exact in binary, so the zoom can be compared for equality. The last row
    // shows that blanks around the number are accepted.
    const struct
    {
        const char *Typed;
        Extended Zoom;
    } cases[] = {{"1.5", 1.5L}, {"1,25", 1.25L}, {" 4 ", 4.0L}};
    for (const auto &c : cases) {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&c](QDialog &d) {
            TqvxBarcodeEditorForm &f = shown(d);
            // The box already holds the object's zoom, in the second round the 1.5 written by the
            // first, so it is selected for the typing to replace it.
            f.ZoomE->selectAll();
            QTest::keyClicks(f.ZoomE, QString::fromLatin1(c.Typed));
            QTest::mouseClick(f.OkB, Qt::LeftButton);
            return f.result();
        });
        EXPECT_TRUE(EditorOf(A)->Edit()) << c.Typed;
        EXPECT_EQ(A->Zoom(), c.Zoom) << c.Typed;
    }
    A->SetZoom(1);
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &d) {
        TqvxBarcodeEditorForm &f = shown(d);
        // From 1 the first click gives 0 and the other two must leave it there; without the lower
        // stop the box would end at -2.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(f.UpDown1Down, Qt::LeftButton);
        EXPECT_EQ(f.ZoomE->text(), QStringLiteral("0"));
        QTest::mouseClick(f.CancelB, Qt::LeftButton);
        return f.result();
    });
    EXPECT_FALSE(EditorOf(A)->Edit());
    // The box stood at 0 when Cancel was clicked, so a zoom of 1 shows that stepping does not
    // touch the object.
    EXPECT_EQ(A->Zoom(), 1.0L);
}

TEST_F(BarcodeEditorTest, CancelAndBadZoomLeaveTheObjectAsItWas)
{
    A->SetBarType(bcCode128);
    A->SetZoom(2);
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([](QDialog &d) {
            TqvxBarcodeEditorForm &f = shown(d);
            QTest::mouseClick(f.ViewTextCB, Qt::LeftButton);
            QTest::mouseClick(f.Rotation270RB, Qt::LeftButton);
            // Escape goes to the form itself and has to act like the Cancel button.
            QTest::keyClick(&f, Qt::Key_Escape);
            return f.result();
        });
        EXPECT_FALSE(EditorOf(A)->Edit());
    }
    EXPECT_TRUE(A->ShowText());
    EXPECT_EQ(A->Rotation(), 0);

    // OK with a zoom that is not a number: the conversion error, the dialog stays open, and
    // nothing of what was chosen reaches the object.
    qvxtest::ScriptedDialogs dialogs;
    // Two answers are scripted in the order they are needed: the form first, then the error
    // message that its OK button raises while the form is still open. Calls() lists them in that
    // order, so the message is at index 1.
    dialogs.Form([](QDialog &d) {
                TqvxBarcodeEditorForm &f = shown(d);
                // The checksum and the expression are valid choices. Were they written before the
                // zoom is converted, the checks after Edit() would find them in the object.
                QTest::mouseClick(f.CalcCheckSumCB, Qt::LeftButton);
                f.CodeE->setText(QStringLiteral("[X]"));
                f.ZoomE->setText(QStringLiteral("2x"));
                QTest::mouseClick(f.OkB, Qt::LeftButton);
                EXPECT_TRUE(f.isVisible());
                // The failed OK left the dialog open, so it still has to be closed, and its result
                // is that of Cancel.
                QTest::mouseClick(f.CancelB, Qt::LeftButton);
                return f.result();
            })
        .Message(mrOk);
    EXPECT_FALSE(EditorOf(A)->Edit());
    ASSERT_EQ(dialogs.Calls().size(), 2);
    EXPECT_EQ(dialogs.Calls().at(1).Message.Type, mtError);
    EXPECT_TRUE(dialogs.Calls().at(1).Message.Text.contains(QStringLiteral("2x")));
    EXPECT_FALSE(A->CalcCheckSum());
    EXPECT_TRUE(A->Expression().isEmpty());
    EXPECT_EQ(A->Zoom(), 2.0L);
}

// Rows and columns of the sample that cross dark and light more than a few times: a linear
// symbol crosses many times along the bars' direction only.
struct Crossings
{
    int Horizontal = 0; // along the middle row
    int Vertical = 0;   // along the middle column
};

// Counts the changes between dark and light from each pixel to the next; a line reading light,
// dark, dark, light gives 2.
Crossings crossings(const QImage &Image)
{
    const auto dark = [&Image](int x, int y) { return qGray(Image.pixel(x, y)) < 128; };
    Crossings c;
    // The middle of the sample's frame, which runs from 20 to 200, not of the whole image height.
    const int row = 110;
    const int column = Image.width() / 2;
    // Starts at 1 because each pixel is compared with the one before it; the comparison adds 0 or
    // 1.
    for (int x = 1; x < Image.width(); ++x)
        c.Horizontal += dark(x, row) != dark(x - 1, row);
    for (int y = 1; y < Image.height(); ++y)
        c.Vertical += dark(column, y) != dark(column, y - 1);
    return c;
}

TEST_F(BarcodeEditorTest, SampleFollowsTypeRotationAndTextAtOnce)
{
    A->SetBarType(bcCode39);
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &d) {
        TqvxBarcodeEditorForm &f = shown(d);
        const QImage upright = f.ExamplePB->grab().toImage();
        EXPECT_EQ(upright.size(), QSize(253, 233));
        // White outside the frame (40, 20) to (width - 40, 200).
        for (const QPoint p : {QPoint(5, 5), QPoint(20, 110), QPoint(240, 110), QPoint(126, 220)})
            EXPECT_EQ(upright.pixel(p), qRgb(255, 255, 255)) << p.x() << "," << p.y();
        const Crossings flat = crossings(upright);
        // The limits 20 and 10 lie well apart: many crossings mean the line runs across the bars,
        // few that it runs along them.
        EXPECT_GT(flat.Horizontal, 20);
        EXPECT_LT(flat.Vertical, 10);

        QTest::mouseClick(f.Rotation90RB, Qt::LeftButton);
        const QImage turned = f.ExamplePB->grab().toImage();
        const Crossings standing = crossings(turned);
        // After a quarter turn the two counts change places.
        EXPECT_LT(standing.Horizontal, 10);
        EXPECT_GT(standing.Vertical, 20);

        // Another symbology draws other bars; the text box takes the digits away.
        QTest::mouseClick(f.Rotation0RB, Qt::LeftButton);
        // Turning back must give the same image pixel for pixel. That makes upright a fair
        // reference for the inequality checks that follow.
        EXPECT_EQ(f.ExamplePB->grab().toImage(), upright);
        f.TypeCB->setCurrentIndex(bcCode128);
        EXPECT_NE(f.ExamplePB->grab().toImage(), upright);
        // Back to the first symbology, so that the missing text is the one difference from
        // upright.
        f.TypeCB->setCurrentIndex(bcCode39);
        QTest::mouseClick(f.ViewTextCB, Qt::LeftButton);
        const QImage bare = f.ExamplePB->grab().toImage();
        EXPECT_NE(bare, upright);
        // The bars themselves must remain when the text is gone.
        EXPECT_GT(crossings(bare).Horizontal, 20);

        QTest::mouseClick(f.CancelB, Qt::LeftButton);
        return f.result();
    });
    EXPECT_FALSE(EditorOf(A)->Edit());
}

// The list lives in a function so that the free function recordHelp and the test reach the same
// one.
QStringList &helpRequests()
{
    static QStringList requests;
    return requests;
}

bool recordHelp(QWidget *, const QString &HelpFile, const QString &Page)
{
    // Keeps the file name without its folder, so the result does not depend on where the help is
    // installed. An empty page leaves nothing after the colons.
    helpRequests() << QFileInfo(HelpFile).fileName() + QStringLiteral("::") + Page;
    return true;
}

TEST_F(BarcodeEditorTest, F1AsksForTheHelpFile)
{
    // The viewer is shared beyond this test, so the old one is kept and put back after the dialog
    // closes.
    const TqvxHelpViewer before = HelpViewer();
    SetHelpViewer(&recordHelp);
    helpRequests().clear();
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &d) {
        TqvxBarcodeEditorForm &f = shown(d);
        // The key is pressed in a child control, so the request has to work from there and not
        // just from the form.
        f.ZoomE->setFocus();
        QTest::keyClick(f.ZoomE, Qt::Key_F1);
        QTest::mouseClick(f.CancelB, Qt::LeftButton);
        return f.result();
    });
    EXPECT_FALSE(EditorOf(A)->Edit());
    SetHelpViewer(before);
    // The dialog has no page of its own: the help opens at its contents.
    EXPECT_EQ(helpRequests(), QStringList{QStringLiteral("QVUser.chm::")});
}

} // namespace
