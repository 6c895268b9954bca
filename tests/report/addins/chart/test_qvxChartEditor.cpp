// The chart editor under the scripted dialogs: series added from the gallery, bound to a data
// set's fields, renamed, moved and deleted; Cancel leaves the object as it was and OK keeps the
// copy; the context menu's chart switches.
#include "ChartTestSupport.h"
#include "ScriptedDialogs.h"
#include "chart/qvxChartEditor.h"
#include "chart/qvxChartEditorForm.h"
#include "chart/qvxChartGallery.h"
#include "inspector/qvxInsp.h"
#include "qvxClass_services.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace charttest;

namespace {

// Gives the editor the object and selection lists it reads. The overrides do nothing or return
// empty values, so a test sees only what the editor does to the chart itself.
class TChartTestDesigner : public TqvxCustomDesigner
{
public:
    explicit TChartTestDesigner(TqvxReport *AReport) : TqvxCustomDesigner(AReport, false) {}
    QStringList Code() const override { return {}; }
    QString InsertExpression(const QString &) override { return {}; }
    void Lock() override {}
    void ReloadPages(int) override {}
    void ReloadReport() override {}
    void UpdateDataTree() override {}
    void UpdatePage() override {}
    void UpdateInspector() override {}
    void DisableInspectorUpdate() override {}
    void EnableInspectorUpdate() override {}
};

// Puts the bands and the chart in the designer's object list, from which the editor can offer its
// data bands, and selects the chart. Each test scripts the dialogs first and then calls Edit,
// which runs the editor and returns true when OK closed it.
class ChartEditorTest : public ::testing::Test
{
protected:
    ChartEditorTest()
    {
        // One record is enough, since the editor needs the field names and not the values.
        Data = F.AddData(QStringLiteral("Data"), {QStringLiteral("name"), QStringLiteral("qty")},
                         {{Variant(QStringLiteral("a"))}, {Variant(1)}});
        Designer.Objects().emplace_back(F.Master);
        Designer.Objects().emplace_back(F.Summary);
        Designer.Objects().emplace_back(F.Chart);
        Designer.SelectedObjects().emplace_back(F.Chart);
    }
    bool Edit() { return TqvxChartEditor(F.Chart, &Designer, nullptr).Edit(); }
    static TqvxChartEditorForm &Shown(QDialog &Dialog)
    {
        // The cast to a reference throws when another dialog turns up, so a script that is out of
        // step fails at once.
        auto &form = dynamic_cast<TqvxChartEditorForm &>(Dialog);
        form.show();
        // isVisible is true only for a child of a shown window, so the visibility checks in the
        // tests depend on this wait.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        return form;
    }
    static QTreeWidgetItem *Node(TqvxChartEditorForm &Form, int Index)
    {
        QTreeWidgetItem *root = Form.ChartTree->topLevelItem(0);
        // A negative index means the root node, which stands for the chart; from 0 on, the
        // children stand for its series in order.
        return Index < 0 ? root : root->child(Index);
    }
    // The gallery answered with Kind.
    static std::function<int(QDialog &)> Pick(TqvxChartSeries Kind)
    {
        return [Kind](QDialog &d) {
            auto &gallery = dynamic_cast<TqvxChartGalleryForm &>(d);
            // The gallery lists every kind, and the row selected next is the numeric value of
            // Kind, so the count must match the enumeration.
            EXPECT_EQ(gallery.KindsLB->count(), ChartSeriesKindCount);
            gallery.SetSelectedKind(int(Kind));
            return int(QDialog::Accepted);
        };
    }

    TChartReport F;
    TqvxUserDataSet *Data = nullptr;
    TChartTestDesigner Designer{&F.Report};
};

} // namespace

TEST_F(ChartEditorTest, ABarSeriesBoundToFieldsIsKeptOnOkAndDroppedOnCancel)
{
    // Cancel comes first: its run must leave the chart empty, and the OK run then starts from that
    // same chart.
    for (const bool ok : {false, true}) {
        qvxtest::ScriptedDialogs dialogs;
        // The editor's script is queued before the gallery's, because the gallery opens only when
        // the click on AddB happens inside the first script.
        dialogs.Form([ok](QDialog &d) {
                   TqvxChartEditorForm &f = Shown(d);
                   EXPECT_EQ(f.windowTitle(), qvxResourceText(QStringLiteral("4100")));
                   EXPECT_EQ(f.ChartTree->topLevelItem(0)->childCount(), 0);
                   EXPECT_TRUE(f.HintL->isVisible());
                   EXPECT_FALSE(f.SourcePanel->isVisible());
                   QTest::mouseClick(f.AddB, Qt::LeftButton);
                   EXPECT_EQ(f.ChartTree->topLevelItem(0)->childCount(), 1);
                   // A node's caption is the name of the kind, a dash and the name of the series;
                   // the kind is shown in the interface's language.
                   EXPECT_EQ(Node(f, 0)->text(0), QStringLiteral("柱形图 - Series1"));
                   EXPECT_EQ(f.ChartTree->currentItem(), Node(f, 0));
                   EXPECT_TRUE(f.SourcePanel->isVisible());
                   EXPECT_FALSE(f.HintL->isVisible());
                   // The inspector shows the new series.
                   EXPECT_EQ(f.Inspector()->SelectedObjects().front().Get(), f.Chart()->Chart()->Series(0));
                   // The data set and its fields.
                   QTest::mouseClick(f.DBSourceRB, Qt::LeftButton);
                   EXPECT_EQ(f.DatasetsCB->findText(QStringLiteral("Data")), 0);
                   f.DatasetsCB->setCurrentIndex(0);
                   // setCurrentIndex does not send activated, which Qt reserves for a choice made
                   // by the user, so it is emitted by hand to load the fields.
                   emit f.DatasetsCB->activated(0);
                   EXPECT_EQ(f.ValuesCB[0]->count(), 2);
                   EXPECT_EQ(f.ValuesCB[0]->itemText(1), QStringLiteral("Data.\"qty\""));
                   // The combo boxes count from 0 and the sources from 1: box 0 ends up in
                   // Source(1), and box 1 in Source(2).
                   f.ValuesCB[0]->setEditText(QStringLiteral("Data.\"name\""));
                   f.ValuesCB[1]->setEditText(QStringLiteral("Data.\"qty\""));
                   QTest::mouseClick(ok ? f.OkB : f.CancelB, Qt::LeftButton);
                   return f.result();
               })
            .Form(Pick(csBar));
        EXPECT_EQ(Edit(), ok);
        if (!ok) {
            // The series added in the dialog existed only in the copy, so cancelling leaves
            // neither a series nor an item behind.
            EXPECT_EQ(F.Chart->Chart()->SeriesCount(), 0);
            EXPECT_EQ(F.Chart->SeriesData()->Count(), 0);
            continue;
        }
        ASSERT_EQ(F.Chart->Chart()->SeriesCount(), 1);
        EXPECT_NE(dynamic_cast<TBarSeries *>(F.Chart->Chart()->Series(0)), nullptr);
        ASSERT_EQ(F.Chart->SeriesData()->Count(), 1);
        TqvxSeriesItem *item = F.Chart->SeriesData()->GetSeries(0);
        EXPECT_EQ(item->DataType(), dtDBData);
        // The item must refer to the report's own data set, not just carry its name.
        EXPECT_EQ(item->DataSet(), Data);
        EXPECT_EQ(item->Source(1), QStringLiteral("Data.\"name\""));
        EXPECT_EQ(item->Source(2), QStringLiteral("Data.\"qty\""));
    }
}

TEST_F(ChartEditorTest, ValueRowsFollowTheSeriesKindAndChangesGoToTheirOwnItem)
{
    // The two kinds use different numbers of value rows, so switching between them shows whether
    // the form is laid out anew.
    F.Chart->AddSeries(csBubble);
    F.Chart->AddSeries(csBar);
    F.Chart->SeriesData()->GetSeries(1)->SetDataType(dtBandData);
    F.Chart->SeriesData()->GetSeries(1)->SetDataBand(F.Master);
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &d) {
        TqvxChartEditorForm &f = Shown(d);
        f.ChartTree->setCurrentItem(Node(f, 0));
        // A bubble: five rows labelled with the helper's names ("Label;X;Y;Radius;Color
        // (optional)") in the interface's language, the group 25 pixels lower.
        const char *names[] = {"标签", "X", "Y", "半径", "颜色（可选）"};
        for (int k = 0; k < 5; ++k) {
            EXPECT_TRUE(f.ValuesCB[std::size_t(k)]->isVisible()) << k;
            EXPECT_EQ(f.ValuesL[std::size_t(k)]->text().toStdString(), names[k]);
        }
        EXPECT_FALSE(f.ValuesCB[5]->isVisible());
        // The group is designed for six rows of 25 pixels. A bubble uses five, which takes off 25;
        // the bar further down uses four, which takes off 50.
        EXPECT_EQ(f.ValuesGB->height(), TqvxChartEditorForm::ValuesDesignedHeight - 25);
        // The options group moves up with the shrinking group. QRect::bottom() is the last row
        // inside the rectangle, hence the + 1 before the gap of 8.
        EXPECT_EQ(f.OptionsGB->y(), f.ValuesGB->geometry().bottom() + 1 + 8);
        // The first of two series can only go down.
        EXPECT_FALSE(f.UPB->isEnabled());
        EXPECT_TRUE(f.DownB->isEnabled());
        // A change, then the other series: the change is in the first item.
        f.ValuesCB[3]->setEditText(QStringLiteral("[r]"));
        f.TopNE->setText(QStringLiteral("5"));
        f.ChartTree->setCurrentItem(Node(f, 1));
        EXPECT_EQ(f.ValuesGB->height(), TqvxChartEditorForm::ValuesDesignedHeight - 50);
        EXPECT_TRUE(f.BandSourceRB->isChecked());
        EXPECT_EQ(f.DatabandsCB->currentText(), QStringLiteral("MasterData1"));
        // This box held "[r]" for the bubble; if it were not reloaded, the bar would pick up that
        // text when the form next stores its controls.
        EXPECT_EQ(f.ValuesCB[3]->currentText(), QString());
        EXPECT_EQ(f.Chart()->SeriesData()->GetSeries(0)->Source(4), QStringLiteral("[r]"));
        EXPECT_EQ(f.Chart()->SeriesData()->GetSeries(0)->TopN(), 5);
        // Moved up: the chart's series, the item and the node go together.
        QTest::mouseClick(f.UPB, Qt::LeftButton);
        // Moving up from 1 gives index 0. The item must move along with the series, because the
        // two are matched by position.
        EXPECT_EQ(f.CurrentItem()->Index(), 0);
        EXPECT_TRUE(Node(f, 0)->text(0).startsWith(QStringLiteral("柱形图")));
        EXPECT_NE(dynamic_cast<TBarSeries *>(f.Chart()->Chart()->Series(0)), nullptr);
        EXPECT_EQ(f.ChartTree->currentItem(), Node(f, 0));
        QTest::mouseClick(f.OkB, Qt::LeftButton);
        return f.result();
    });
    EXPECT_TRUE(Edit());
    EXPECT_NE(dynamic_cast<TBarSeries *>(F.Chart->Chart()->Series(0)), nullptr);
    EXPECT_EQ(F.Chart->SeriesData()->GetSeries(0)->DataBand(), F.Master);
    // The bubble went from 0 to 1 and took its source with it, which shows that OK copies the new
    // order too.
    EXPECT_EQ(F.Chart->SeriesData()->GetSeries(1)->Source(4), QStringLiteral("[r]"));
}

TEST_F(ChartEditorTest, NodesRenameTheirSeriesAndDeleteThem)
{
    F.Chart->AddSeries(csBar);
    F.Chart->AddSeries(csLine);
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &d) {
        TqvxChartEditorForm &f = Shown(d);
        EXPECT_FALSE(Node(f, -1)->flags() & Qt::ItemIsEditable) << "the root cannot be renamed";
        f.ChartTree->setCurrentItem(Node(f, 0));
        // The edit is opened through the tree so that the delegate supplies the text; it must
        // offer "Series1" and not the whole caption, or the kind would end up in the name.
        f.ChartTree->editItem(Node(f, 0));
        // The open editor is a child widget of the tree, and it is the only line edit there.
        auto *edit = f.ChartTree->findChild<QLineEdit *>();
        EXPECT_NE(edit, nullptr);
        if (edit) {
            EXPECT_EQ(edit->text(), QStringLiteral("Series1")) << "the edit starts with the name alone";
            edit->setText(QStringLiteral("Sales"));
            QTest::keyClick(edit, Qt::Key_Return);
            // The view commits an editor closed by Return through its event queue.
            QCoreApplication::processEvents();
        }
        // The new name goes to the series first, and the caption is then rebuilt from it with the
        // kind in front.
        EXPECT_EQ(f.Chart()->Chart()->Series(0)->Name(), QStringLiteral("Sales"));
        EXPECT_EQ(Node(f, 0)->text(0), QStringLiteral("柱形图 - Sales"));
        f.ChartTree->setCurrentItem(Node(f, 1));
        QTest::mouseClick(f.DeleteB, Qt::LeftButton);
        EXPECT_EQ(f.ChartTree->topLevelItem(0)->childCount(), 1);
        // After a deletion the selection falls back to the root, so there is no current item and
        // the inspector shows the chart itself.
        EXPECT_EQ(f.ChartTree->currentItem(), Node(f, -1));
        EXPECT_EQ(f.CurrentItem(), nullptr);
        EXPECT_EQ(f.Inspector()->SelectedObjects().front().Get(), f.Chart()->Chart());
        QTest::mouseClick(f.OkB, Qt::LeftButton);
        return f.result();
    });
    EXPECT_TRUE(Edit());
    ASSERT_EQ(F.Chart->Chart()->SeriesCount(), 1);
    EXPECT_EQ(F.Chart->Chart()->Series(0)->Name(), QStringLiteral("Sales"));
    EXPECT_EQ(F.Chart->SeriesData()->Count(), 1);
}

// Up or Down while a series' caption is being typed: the caption goes to the series it was
// typed on, then that series moves; every node's caption names its own series, and no message
// comes.
TEST_F(ChartEditorTest, ChartEditorMoveEndsTheEdit)
{
    const struct
    {
        // Edited is the node whose caption is opened and that then moves. A null Typed opens the
        // edit and changes nothing, which must not count as a rename.
        const char *Name;
        int Edited;
        const char *Typed;
        bool Up;
        // The series' names in order afterwards, and the node captions.
        QStringList Names;
        QStringList Captions;
    } cases[] = {
        {"Up with the name unchanged", 1, nullptr, true, {"Sales", "Series1"}, {"柱形图 - Sales", "饼图 - Series1"}},
        {"Up with a new name typed", 1, "Revenue", true, {"Revenue", "Series1"}, {"柱形图 - Revenue", "饼图 - Series1"}},
        {"Down with a new name typed", 0, "Share", false, {"Sales", "Share"}, {"柱形图 - Sales", "饼图 - Share"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case builds its own report and designer, so a name or an order left by one case
        // cannot reach the next.
        TChartReport report;
        TChartTestDesigner designer(&report.Report);
        designer.Objects().emplace_back(report.Chart);
        designer.SelectedObjects().emplace_back(report.Chart);
        // The start is always the pie "Series1" at 0 and the bar "Sales" at 1. Moving 1 up or 0
        // down gives the same order, bar then pie; only the typed name differs.
        report.Chart->AddSeries(csPie);
        report.Chart->AddSeries(csBar);
        report.Chart->Chart()->Series(1)->SetName(QStringLiteral("Sales"));
        QStringList captions;
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &d) {
            TqvxChartEditorForm &f = Shown(d);
            f.ChartTree->setCurrentItem(Node(f, c.Edited));
            // The tree needs the keyboard focus for F2 to open its editor, as it would for a user.
            f.ChartTree->setFocus();
            QTest::keyClick(f.ChartTree, Qt::Key_F2);
            auto *edit = f.ChartTree->findChild<QLineEdit *>();
            EXPECT_NE(edit, nullptr) << "the caption is being edited";
            if (edit && c.Typed) {
                // Selecting everything first makes the typed text replace the old name instead of
                // being added to it.
                edit->selectAll();
                QTest::keyClicks(edit, QLatin1String(c.Typed));
            }
            // The click arrives while the edit is still open. The name must be stored before the
            // nodes change places, or it would land on the neighbour.
            QTest::mouseClick(c.Up ? f.UPB : f.DownB, Qt::LeftButton);
            // Closing an editor is finished through the event queue, so the captions are read only
            // after it has been emptied.
            QCoreApplication::processEvents();
            // The captions are copied out here because the form and its nodes are gone by the time
            // Edit returns.
            for (int i = 0; i < 2; ++i)
                captions << Node(f, i)->text(0);
            EXPECT_EQ(f.ChartTree->currentItem(), Node(f, c.Up ? 0 : 1)) << "the moved series stays selected";
            QTest::mouseClick(f.OkB, Qt::LeftButton);
            return f.result();
        });
        EXPECT_TRUE(TqvxChartEditor(report.Chart, &designer, nullptr).Edit());
        // The script queued no message, and the recorded calls are searched as well so that a
        // failure shows the text that came up.
        for (const TUICall &call : dialogs.Calls())
            EXPECT_NE(call.Kind, TUICallKind::Message) << call.Message.Text.toStdString();
        EXPECT_EQ(captions, c.Captions);
        ASSERT_EQ(report.Chart->Chart()->SeriesCount(), 2);
        // The bar is first in every case, so this finds a move that changed names or captions
        // without moving the series.
        EXPECT_NE(dynamic_cast<TBarSeries *>(report.Chart->Chart()->Series(0)), nullptr);
        EXPECT_EQ((QStringList{report.Chart->Chart()->Series(0)->Name(), report.Chart->Chart()->Series(1)->Name()}), c.Names);
    }
}

TEST_F(ChartEditorTest, ATopNThatIsNoNumberKeepsTheFormOpen)
{
    F.Chart->AddSeries(csPie);
    qvxtest::ScriptedDialogs dialogs;
    dialogs
        .Form([](QDialog &d) {
            TqvxChartEditorForm &f = Shown(d);
            f.ChartTree->setCurrentItem(Node(f, 0));
            f.TopNE->setText(QStringLiteral("x"));
            // OK has to turn "x" into a number. That fails, the message queued after the form's
            // script is answered with mrOk, and the form is still open for the Cancel that
            // follows.
            QTest::mouseClick(f.OkB, Qt::LeftButton);
            EXPECT_TRUE(f.isVisible());
            QTest::mouseClick(f.CancelB, Qt::LeftButton);
            return f.result();
        })
        .Message(mrOk);
    EXPECT_FALSE(Edit());
    // The rejected text must not leave a trace: the item keeps its default of 0.
    EXPECT_EQ(F.Chart->SeriesData()->GetSeries(0)->TopN(), 0);
}

TEST_F(ChartEditorTest, TheContextMenuSwitches3DAndAxesOfTheSelection)
{
    auto *other = NewComponent<TqvxChartView>(F.Summary);
    other->SetName(QStringLiteral("Chart2"));
    auto *locked = NewComponent<TqvxChartView>(F.Summary);
    locked->SetName(QStringLiteral("Chart3"));
    // This object is selected with the others but may not be modified, so the menu has to pass
    // over it.
    locked->SetRestrictions(TqvxRestrictions{rfDontModify});
    Designer.SelectedObjects() = {F.Chart, other, locked};
    TqvxChartEditor editor(F.Chart, &Designer, nullptr);
    // Command 1 sets the 3D effect and command 2 the axes, here both to false. The change goes to
    // every selected chart that may be modified, not only to the one the editor was made for.
    EXPECT_TRUE(editor.Execute(1, false));
    EXPECT_FALSE(F.Chart->Chart()->View3D);
    EXPECT_FALSE(other->Chart()->View3D);
    EXPECT_TRUE(locked->Chart()->View3D);
    EXPECT_TRUE(editor.Execute(2, false));
    EXPECT_FALSE(other->Chart()->AxisVisible);
    EXPECT_TRUE(editor.HasEditor());
}
