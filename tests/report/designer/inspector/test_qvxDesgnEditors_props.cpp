// The property editors of the built-in report objects: which editor serves which row, lengths
// in the designer's unit, the list editors, and the dialog editors' reach over a selection.
#include "Graphics.h"
#include "ScriptedUIService.h"
#include "UIService.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_frames.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_shapes.h"
#include "editors/qvxCompEditors.h"
#include "editors/qvxCustomEditors.h"
#include "inspector/qvxDesgnEditors_props.h"
#include "base/qvxDesgn_settings.h"
#include "inspector/qvxDsgnIntf_props.h"
#include "inspector/qvxInspTestDesigner.h"
#include "qvxPrinter.h"
#include "qvxRes.h"

#include <gtest/gtest.h>

namespace {

// The tests ask the property list for the editor of a named row, as the inspector would, and check
// what it shows, offers and writes back to the selected objects. Row builds a fresh list for a
// selection and walks a dotted path to the editor, which works directly on the report's live
// objects. The designer object supplies the unit and the script lines, so a test sets these before
// it uses an editor. The dialog editors call replaceable global hooks, which tests fill or clear.
class BuiltInEditorsTest : public ::testing::Test
{
protected:
    // The two memos share a page and a class, so tests can select both and see whether an edit
    // reaches one object or both.
    BuiltInEditorsTest()
    {
        Report->AfterConstruction();
        Page = NewComponent<TqvxReportPage>(Report.get());
        Memo = NewComponent<TqvxMemoView>(Page);
        Memo->SetName(QStringLiteral("Memo1"));
        Memo2 = NewComponent<TqvxMemoView>(Page);
        Memo2->SetName(QStringLiteral("Memo2"));
    }
    // The hooks are global and outlive a test. One test installs a function that refers to a local
    // variable, so it must be gone before another test can call it.
    void TearDown() override
    {
        FrameEditorDialog() = nullptr;
        FillEditorDialog() = nullptr;
    }

    // The editor of one row of the objects' shared list; the list stays alive in Lists.
    TqvxPropertyEditor &Row(std::vector<TPersistent *> Objects, const QString &Path)
    {
        // The vector holds pointers to the lists, so growing it does not move a list, and editors
        // from earlier calls stay valid until the fixture goes.
        Lists.push_back(BuildSelectionPropertyList(Objects, &Designer));
        TqvxPropertyList *list = Lists.back().get();
        const QStringList names = Path.split(QLatin1Char('.'));
        for (int i = 0; list && i < names.size(); ++i) {
            TqvxPropertyItem *item = list->Find(names[i]);
            // A function returning a reference has nothing to return for a missing row, so it
            // throws. Outside a try block, GoogleTest reports the exception as a failure of the
            // test.
            if (!item)
                throw std::runtime_error("no row " + Path.toStdString());
            if (i + 1 == names.size())
                return *item->Editor;
            // For "Frame.Style" the first round finds Frame and steps into its sub-list, and the
            // second finds Style there. A row without a sub-list leaves list null, which ends the
            // loop and leads to the throw below.
            list = item->SubProperty.get();
        }
        throw std::runtime_error("no row " + Path.toStdString());
    }

    // Member order matters: the report is made first because Designer takes its pointer, and Lists
    // comes last so the editors are destroyed before the designer and the objects they work on.
    std::unique_ptr<TqvxReport> Report = std::make_unique<TqvxReport>(nullptr);
    TInspTestDesigner Designer{Report.get()};
    TqvxReportPage *Page = nullptr;
    TqvxMemoView *Memo = nullptr;
    TqvxMemoView *Memo2 = nullptr;
    std::vector<std::unique_ptr<TqvxPropertyList>> Lists;
};

TEST_F(BuiltInEditorsTest, RowsGetTheirRegisteredEditors)
{
    auto *band = NewComponent<TqvxDataBand>(Page);
    const struct
    {
        TPersistent *Object;
        const char *Row;
        const char *Editor;
    } cases[] = {
        {Memo, "Left", "TqvxLocSizeXProperty"},
        {Memo, "Top", "TqvxLocSizeYProperty"},
        {Memo, "Width", "TqvxLocSizeXProperty"},
        {Memo, "Height", "TqvxLocSizeYProperty"},
        {Page, "PaperWidth", "TqvxPaperXProperty"},
        {Page, "PaperHeight", "TqvxPaperYProperty"},
        {Page, "LeftMargin", "TqvxPaperXProperty"},
        {Page, "BottomMargin", "TqvxPaperYProperty"},
        {Page, "PaperSize", "TqvxPaperProperty"},
        {Memo, "OnBeforePrint", "TqvxEventProperty"},
        {Memo, "AutoWidth", "TqvxBooleanProperty"},
        {Memo, "Frame", "TqvxFrameProperty"},
        {Memo, "Frame.Style", "TqvxFrameStyleProperty"},
        {Memo, "Fill", "TqvxFillProperty"},
        {Memo, "Fill.Style", "TqvxBrushProperty"},
        {Memo, "DataSet", "TqvxDataSetProperty"},
        {Memo, "DataField", "TqvxDataFieldProperty"},
        {Memo, "Memo", "TqvxMemoProperty"},
        {Memo, "Style", "TqvxStyleProperty"},
        {Memo, "DisplayFormat", "TqvxDisplayFormatProperty"},
        {band, "ColumnGap", "TqvxLocSizeXProperty"},
        {Report->PrintOptions(), "Printer", "TqvxPrinterProperty"},
        {Report->PrintOptions(), "PrintOnSheet", "TqvxPaperProperty"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Row);
        // Row throws for a missing row. Catching it here turns that into one failure, and the
        // remaining cases still run.
        try {
            TqvxPropertyEditor &editor = Row({c.Object}, QString::fromLatin1(c.Row));
            // The text of typeid names depends on the compiler and may carry extra characters
            // around the class name, hence a search inside it and not an equality.
            EXPECT_EQ(QString::fromLatin1(typeid(editor).name()).contains(QString::fromLatin1(c.Editor)), true)
                << typeid(editor).name();
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(BuiltInEditorsTest, LengthsShowAndTakeTheDesignersUnit)
{
    // Lengths are stored in pixels at 96 to the inch. A character cell is 9.6 wide and 17 high, so
    // 96 across shows as 10 and 34 down as 2. Whole results are shown without decimals and others
    // with two, as in 12.50.
    const struct
    {
        TqvxDesignerUnits Units;
        const char *Row;
        Extended Stored;
        const char *Shown;
    } shown[] = {
        {duInches, "Width", 96, "1"},
        {duChars, "Width", 96, "10"},
        {duChars, "Height", 34, "2"},
        {duPixels, "Left", 12.5, "12.50"},
        {duCM, "Width", 96 / 2.54 * 10, "10"},
        {duCM, "Width", 96 / 2.54 * 2.5, "2.50"},
    };
    for (const auto &c : shown) {
        SCOPED_TRACE(c.Shown);
        Designer.SetUnits(c.Units);
        TqvxPropertyEditor &editor = Row({Memo}, QString::fromLatin1(c.Row));
        // The value is written through the property information, past the editor's own parsing, so
        // this loop tests the display alone. The editor must read the object anew, as it was built
        // before the write.
        SetFloatProp(*Memo, *editor.PropInfo(), c.Stored);
        EXPECT_EQ(editor.GetValue(), QString::fromLatin1(c.Shown));
    }

    // The way back from text to pixels: comma and point both serve as decimal mark and outer
    // blanks are ignored. 2,5 inches become 2.5 * 96 = 240, 2,54 cm become 96, and 3 characters
    // become 28.8 across but 51 down.
    const struct
    {
        TqvxDesignerUnits Units;
        const char *Row;
        const char *Typed;
        Extended Stored;
    } typed[] = {
        {duInches, "Width", "2,5", 240},
        {duInches, "Width", " 2.5 ", 240},
        {duCM, "Left", "2,54", 96},
        {duPixels, "Top", "7", 7},
        {duChars, "Width", "3", 28.8},
        {duChars, "Height", "3", 51},
    };
    for (const auto &c : typed) {
        SCOPED_TRACE(c.Typed);
        Designer.SetUnits(c.Units);
        // With both memos selected, a single SetValue must write the same length to each of them.
        TqvxPropertyEditor &editor = Row({Memo, Memo2}, QString::fromLatin1(c.Row));
        editor.SetValue(QString::fromLatin1(c.Typed));
        for (TqvxMemoView *m : {Memo, Memo2})
            EXPECT_NEAR(double(GetFloatProp(*m, *editor.PropInfo())), double(c.Stored), 1e-9) << m->Name().toStdString();
    }
    Designer.SetUnits(duCM);
    EXPECT_THROW(Row({Memo}, QStringLiteral("Width")).SetValue(QStringLiteral("abc")), Exception);
}

TEST_F(BuiltInEditorsTest, PageSizesComeFromMillimetres)
{
    Page->SetPaperWidth(210);
    // Page lengths are stored in millimetres, unlike the pixels of the memos. 210 mm are 21 cm or
    // 210 / 25.4 = 8.27 inches; times 96 that is 793.70 pixels, and divided by 9.6 it is 82.68
    // characters.
    const struct
    {
        TqvxDesignerUnits Units;
        const char *Shown;
    } cases[] = {{duCM, "21"}, {duInches, "8.27"}, {duPixels, "793.70"}, {duChars, "82.68"}};
    for (const auto &c : cases) {
        Designer.SetUnits(c.Units);
        EXPECT_EQ(Row({Page}, QStringLiteral("PaperWidth")).GetValue(), QString::fromLatin1(c.Shown)) << c.Shown;
    }
    Designer.SetUnits(duInches);
    Row({Page}, QStringLiteral("LeftMargin")).SetValue(QStringLiteral("1"));
    EXPECT_NEAR(double(Page->LeftMargin()), 25.4, 1e-9);
    Designer.SetUnits(duPixels);
    Row({Page}, QStringLiteral("PaperHeight")).SetValue(QStringLiteral("96"));
    EXPECT_NEAR(double(Page->PaperHeight()), 25.4, 1e-9);
}

TEST_F(BuiltInEditorsTest, DataSetAndFieldBindTheText)
{
    auto *orders = NewComponent<TqvxUserDataSet>(Report.get());
    orders->SetName(QStringLiteral("OrdersData"));
    // The component name and the user name differ on purpose: the row must offer, accept and show
    // the user name, and the field expression is built with it too.
    orders->SetUserName(QStringLiteral("Orders"));
    orders->Fields()->Add(QStringLiteral("Amount"));
    orders->Fields()->Add(QStringLiteral("Date"));
    Report->DataSets()->Add(orders);

    TqvxPropertyEditor &dataSet = Row({Memo}, QStringLiteral("DataSet"));
    EXPECT_EQ(dataSet.GetValue(), GlobalResources().Get(QStringLiteral("prNotAssigned")));
    dataSet.GetValues();
    EXPECT_EQ(dataSet.Values().Strings(0), QStringLiteral("Orders"));
    dataSet.SetValue(QStringLiteral("Orders"));
    EXPECT_EQ(Memo->DataSet(), orders);
    EXPECT_EQ(dataSet.GetValue(), QStringLiteral("Orders"));

    // The field row takes its choices from the data set bound just above, so the binding has to
    // come first. Picking a field also rewrites the memo's text as an expression.
    TqvxPropertyEditor &field = Row({Memo}, QStringLiteral("DataField"));
    field.GetValues();
    EXPECT_EQ(field.Values().Count(), 2);
    field.SetValue(QStringLiteral("Amount"));
    EXPECT_EQ(Memo->Text(), QStringLiteral("[Orders.\"Amount\"]"));

    // A plain try block is used because the message is checked as well as the throw. The refused
    // name must leave the earlier binding in place, while an empty text removes it.
    try {
        dataSet.SetValue(QStringLiteral("Customers"));
        ADD_FAILURE() << "an unknown data set was taken";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("无效属性值"));
    }
    EXPECT_EQ(Memo->DataSet(), orders);
    dataSet.SetValue(QString());
    EXPECT_EQ(Memo->DataSet(), nullptr);

    // A data set's own name is not offered for itself.
    auto *other = NewComponent<TqvxUserDataSet>(Report.get());
    other->SetName(QStringLiteral("Other"));
    Report->DataSets()->Add(other);
    const TPropInfo *masterProp = other->ClassInfo().FindProperty(QStringLiteral("Master"));
    // The check on Master runs just where the class has that property; otherwise this part is
    // passed over.
    if (masterProp) {
        TqvxPropertyEditor &master = Row({other}, QStringLiteral("Master"));
        master.GetValues();
        EXPECT_EQ(master.Values().IndexOf(QStringLiteral("Other")), -1);
    }
}

TEST_F(BuiltInEditorsTest, PrintersBeginWithTheDefaultAndPapersShowNames)
{
    TqvxPropertyEditor &printer = Row({Report->PrintOptions()}, QStringLiteral("Printer"));
    printer.GetValues();
    ASSERT_GE(printer.Values().Count(), 1);
    EXPECT_EQ(printer.Values().Strings(0), QStringLiteral("预设"));
    // The list holds one entry for the default, followed by one for each known printer, hence the
    // added 1.
    EXPECT_EQ(printer.Values().Count(), GlobalPrinters().Printers().size() + 1);
    EXPECT_EQ(printer.GetAttributes(), TqvxPropertyAttributes{paValueList});

    const TqvxCustomPrinter *current = GlobalPrinters().Printer();
    ASSERT_TRUE(current);
    const TqvxNumberedStrings &papers = current->Papers();
    // Papers 0 and 1 are both used below, so the test needs a current printer that lists at least
    // two.
    ASSERT_GT(papers.Count(), 1);
    TqvxPropertyEditor &paper = Row({Page}, QStringLiteral("PaperSize"));
    // The page stores the paper's number while the row shows and takes its name, so the printer's
    // list translates both ways.
    Page->SetPaperSize(papers.Numbers(1));
    EXPECT_EQ(paper.GetValue(), papers.Strings(1));
    paper.SetValue(papers.Strings(0));
    EXPECT_EQ(Page->PaperSize(), papers.Numbers(0));
    paper.GetValues();
    EXPECT_EQ(paper.Values().Count(), papers.Count());
    // A number the printer does not list shows the user-defined size.
    TqvxPropertyEditor &sheet = Row({Report->PrintOptions()}, QStringLiteral("PrintOnSheet"));
    Report->PrintOptions()->SetPrintOnSheet(31999);
    EXPECT_EQ(sheet.GetValue(), papers.Strings(papers.IndexOfNumber(256)));
}

TEST_F(BuiltInEditorsTest, FrameDialogChangesTheFirstObjectFillDialogEveryObject)
{
    // No dialog yet: nothing changes.
    FrameEditorDialog() = nullptr;
    EXPECT_FALSE(Row({Memo, Memo2}, QStringLiteral("Frame")).Edit());
    EXPECT_EQ(Row({Memo, Memo2}, QStringLiteral("Frame")).GetValue(), QStringLiteral("(TqvxFrame)"));

    // The hook gets the current frame and hands back a new object that the caller owns. Only the
    // width is changed on the copy: the first memo must end with 3, and the second must keep its
    // 1.
    FrameEditorDialog() = [](const TPersistent *Start, bool, TqvxCustomDesigner *) {
        auto frame = std::make_unique<TqvxFrame>();
        frame->Assign(Start);
        frame->SetWidth(3);
        return std::unique_ptr<TPersistent>(std::move(frame));
    };
    EXPECT_TRUE(Row({Memo, Memo2}, QStringLiteral("Frame")).Edit());
    EXPECT_EQ(double(Memo->Frame()->Width()), 3.0);
    EXPECT_EQ(double(Memo2->Frame()->Width()), 1.0);

    bool simple = true;
    // The flag starts as true, so false after the memos' edit proves that the hook ran and was
    // told the fill is not simple. The hook stays installed for the shape below, which must turn
    // the flag back to true.
    FillEditorDialog() = [&simple](const TPersistent *, bool IsSimpleFill, TqvxCustomDesigner *) {
        simple = IsSimpleFill;
        auto fill = std::make_unique<TqvxBrushFill>();
        fill->SetBackColor(TColor(0x0000FF));
        return std::unique_ptr<TPersistent>(std::move(fill));
    };
    TqvxPropertyEditor &fill = Row({Memo, Memo2}, QStringLiteral("Fill"));
    // The row shows the class of the fill object the memo really holds, in brackets.
    EXPECT_EQ(fill.GetValue(), QStringLiteral("(TqvxBrushFill)"));
    EXPECT_TRUE(fill.Edit());
    EXPECT_FALSE(simple);
    for (TqvxMemoView *m : {Memo, Memo2})
        EXPECT_EQ(dynamic_cast<TqvxBrushFill *>(m->Fill())->BackColor(), TColor(0x0000FF)) << m->Name().toStdString();
    auto *shape = NewComponent<TqvxShapeView>(Page);
    EXPECT_TRUE(Row({shape}, QStringLiteral("Fill")).Edit());
    EXPECT_TRUE(simple);
}

TEST_F(BuiltInEditorsTest, DialogEditorsShowTheirTextsAndWaitForTheirDialogs)
{
    const struct
    {
        const char *Row;
        const char *Value;
        TqvxPropertyAttributes Attributes;
    } cases[] = {
        {"Memo", "(TWideStrings)", {paDialog, paReadOnly}},
        {"DisplayFormat", "", {paDialog, paMultiSelect, paReadOnly}},
        {"DataField", "", {paValueList, paMultiSelect}},
        {"Style", "", {paValueList, paMultiSelect}},
        {"AutoWidth", "False", {paValueList, paMultiSelect, paOwnerDraw}},
        {"OnBeforePrint", "", {paValueList, paMultiSelect}},
    };
    MemoEditorDialog() = nullptr;
    // Start-up gives the display-format row its dialog; without one, Edit has nothing to open
    // whichever tests ran before.
    struct TRestoreFormatEditor
    {
        // The current hook is saved when the object is made, so this must stand before the line
        // that clears it. The destructor puts it back however the test ends.
        TqvxObjectEditorDialog Saved = FormatEditorDialog();
        ~TRestoreFormatEditor() { FormatEditorDialog() = Saved; }
    } restoreFormatEditor;
    FormatEditorDialog() = nullptr;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Row);
        TqvxPropertyEditor &editor = Row({Memo}, QString::fromLatin1(c.Row));
        EXPECT_EQ(editor.GetValue(), QString::fromLatin1(c.Value));
        EXPECT_EQ(editor.GetAttributes(), c.Attributes);
        // With the hooks cleared, a row that works through a dialog must report that nothing was
        // edited. Rows without one are not asked to edit here.
        if (c.Attributes.Contains(paDialog)) {
            EXPECT_FALSE(editor.Edit());
        }
    }
    TqvxPropertyEditor &boolean = Row({Memo}, QStringLiteral("AutoWidth"));
    boolean.GetValues();
    EXPECT_EQ(boolean.Values().Strings(0), QStringLiteral("False"));
    EXPECT_EQ(boolean.Values().Strings(1), QStringLiteral("True"));
    EXPECT_EQ(Row({Memo}, QStringLiteral("Frame.Style")).GetExtraLBSize(), 36);
}

TEST_F(BuiltInEditorsTest, EventValuesAreTheFittingProcedures)
{
    Report->SetScriptLanguage(QStringLiteral("RuvereRuvizu"));
    // The editor reads these lines through the designer's Code. B has a second parameter that the
    // memo's event does not take, so it is left out; A and C remain in the order of the script.
    // The closing begin and end belong to no procedure.
    Designer.Lines = QStringList{"procedure A(Sender: TqvxComponent);", "begin", "end;",
                                 "procedure B(Sender: TqvxComponent; var Key: Char);", "begin", "end;",
                                 "procedure C(Sender: TqvxComponent);", "begin", "end;", "begin", "end."};
    TqvxPropertyEditor &event = Row({Memo}, QStringLiteral("OnBeforePrint"));
    event.GetValues();
    ASSERT_EQ(event.Values().Count(), 2);
    EXPECT_EQ(event.Values().Strings(0), QStringLiteral("A"));
    EXPECT_EQ(event.Values().Strings(1), QStringLiteral("C"));
}

TEST_F(BuiltInEditorsTest, NoHandlerIsWrittenWhenScriptEditingIsForbidden)
{
    // The settings object is not passed to the editor, yet its restriction must take effect, so it
    // has to stay alive until Edit has run.
    auto settings = std::make_unique<TqvxDesigner>(nullptr);
    settings->Restrictions.Include(drDontEditReportScript);
    Designer.Lines = QStringList{"begin", "", "end."};
    TqvxPropertyEditor &event = Row({Memo}, QStringLiteral("OnBeforePrint"));
    // A forbidden edit must leave no half-done work: it reports false, the memo gets no handler
    // name, and the script keeps its three lines.
    EXPECT_FALSE(event.Edit());
    EXPECT_TRUE(Memo->OnBeforePrint.isEmpty());
    EXPECT_EQ(Designer.Lines.size(), 3);
}

} // namespace
