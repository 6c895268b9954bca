// The designer's text toolbar boxes: the font box is the toolkit's, with the fonts chosen last
// on top, kept in the designer's settings store from one run to the next; the style, size,
// frame-width and script-language boxes are the flat combo boxes.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "IniFiles.h"
#include "controls/qvxCtrls.h"
#include "controls/qvxCtrls_font.h"

#include <QAbstractItemView>
#include <QTemporaryDir>
#include <QTest>

namespace {

class DesignerFontBoxTest : public DesignerCommandsTest
{
protected:
    void SetUp() override
    {
        DesignerCommandsTest::SetUp();
        Report->SetIniFile(Dir.filePath(QStringLiteral("designer.ini")));
        auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 100, 700, 20);
        Add<TqvxMemoView>(band, QStringLiteral("Memo1"), 10, 0, 100, 20);
    }
    // The box is enabled for an object with a font.
    void SelectMemo() { Select({Report->FindObject(QStringLiteral("Memo1"))}); }
    TqvxFontComboBox *FontBox() const { return Designer->findChild<TqvxFontComboBox *>(QStringLiteral("FontNameCB")); }
    // Opens the list with a click on the box, goes to the entry Name and takes it with Enter, as
    // the author does (a click right after the list opens is taken for the opening one).
    static void Choose(TqvxFontComboBox *Box, const QString &Name)
    {
        QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(Box->width() - 5, Box->height() / 2));
        if (!Box->view()->isVisible())
            Box->showPopup();
        // The entry in its sorted place, below the recent section.
        int row = -1;
        for (int i = Box->Numused() + 1; i < Box->count() && row < 0; ++i)
            if (Box->itemText(i) == Name)
                row = i;
        ASSERT_GE(row, 0) << Name.toStdString();
        TakeRow(Box, row);
    }
    static void TakeRow(TqvxFontComboBox *Box, int Row)
    {
        QAbstractItemView *view = Box->view();
        const QModelIndex index = Box->model()->index(Row, 0);
        view->scrollTo(index);
        QTest::mouseMove(view->viewport(), view->visualRect(index).center());
        view->setCurrentIndex(index);
        QTest::keyClick(view, Qt::Key_Return);
    }
    static QStringList Recent(const TqvxFontComboBox *Box)
    {
        QStringList names;
        for (int i = 0; i <= Box->Numused(); ++i)
            names << Box->itemText(i);
        return names;
    }
    QTemporaryDir Dir;
};

} // namespace

TEST_F(DesignerFontBoxTest, TheLastFiveFontsStayOnTopNewestFirstAcrossARestart)
{
    Open();
    Designer->show();
    SelectMemo();
    TqvxFontComboBox *box = FontBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Numused(), -1);
    const QStringList chosen = {QStringLiteral("Arial"),          QStringLiteral("Courier New"),
                                QStringLiteral("DejaVu Sans"),    QStringLiteral("DejaVu Serif"),
                                QStringLiteral("Times New Roman"), QStringLiteral("Liberation Mono")};
    ASSERT_TRUE(box->isEnabled());
    for (const QString &name : chosen) {
        Choose(box, name);
        EXPECT_EQ(box->currentText(), name);
    }
    EXPECT_EQ(dynamic_cast<TqvxMemoView *>(Report->FindObject(QStringLiteral("Memo1")))->Font()->Name(), chosen[5])
        << "the chosen font reaches the selected object";
    const QStringList newestFirst = {chosen[5], chosen[4], chosen[3], chosen[2], chosen[1]};
    EXPECT_EQ(Recent(box), newestFirst);
    {
        TMemIniFile ini(Report->IniFile());
        EXPECT_EQ(ini.ReadString(QStringLiteral("MRUFont"), QStringLiteral("Font0"), QString()), chosen[5]);
        EXPECT_EQ(ini.ReadString(QStringLiteral("MRUFont"), QStringLiteral("Font4"), QString()), chosen[1]);
    }

    // The next designer of the next run reads them back from the store.
    Report->SetDesigner(nullptr);
    Designer.reset();
    Open();
    EXPECT_EQ(Recent(FontBox()), newestFirst);
    // Choosing a recent font again moves it to the top.
    Designer->show();
    SelectMemo();
    QTest::mouseClick(FontBox(), Qt::LeftButton, {}, QPoint(FontBox()->width() - 5, FontBox()->height() / 2));
    if (!FontBox()->view()->isVisible())
        FontBox()->showPopup();
    TakeRow(FontBox(), 3);
    EXPECT_EQ(Recent(FontBox()), (QStringList{chosen[2], chosen[5], chosen[4], chosen[3], chosen[1]}));
}

TEST_F(DesignerFontBoxTest, TheToolbarBoxesAreTheFlatComboBoxes)
{
    Open();
    for (const char *name : {"StyleCB", "FontSizeCB", "FrameWidthCB", "LangCB"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(Designer->findChild<TqvxComboBox *>(QLatin1String(name)), nullptr);
    }
    EXPECT_NE(FontBox(), nullptr);
}
