// The Chinese interface of every dialog the designer opens: the report commands' dialogs, the
// expression editor, the wizards, each object's and band's editor, its context menu and the
// dialogs of its inspector rows, and the pages' editors. None shows a text in Latin letters
// alone but the template's names and what is no language (sizes, codes, product names).
#include "EveryDialog.h"
#include "LanguageWalk.h"

#include "qvxPrinter.h"
#include "qvxRes.h"

#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vytest;

// Reads every form instead of letting a user answer it: the form is shown, each tab, each
// item of its trees and each row of its lists is chosen in turn (what a form shows follows the
// choice: a chart series' value rows), the texts the Wanted test picks are noted with the step
// that opened the form, and the form closes as cancelled. Questions are cancelled and their
// texts read too; file, font and colour dialogs are cancelled.
class TReadingUIService : public TFormVisitingUIService
{
public:
    explicit TReadingUIService(std::function<bool(const QString &)> Wanted) : FWanted(std::move(Wanted)) {}

    QStringList Found() const { return FFound; }
    void Read(QWidget &Form)
    {
        for (const QString &text : TextsOfWindow(&Form, FWanted))
            // The property of an embedded inspector's row is named as scripts name it.
            if (!text.startsWith(QLatin1String("PropL ")))
                Note(text);
    }
    void VisitMenu(QWidget &Menu) override { Read(Menu); }

protected:
    void Message(const TMessageRequest &Request) override
    {
        if (FWanted(Request.Text))
            Note(QStringLiteral("message: ") + Request.Text);
    }
    int Visit(QDialog &Form) override
    {
        Form.show();
        QCoreApplication::processEvents();
        Read(Form);
        for (QTabWidget *tabs : Form.findChildren<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                Read(Form);
            }
        for (QTreeWidget *tree : Form.findChildren<QTreeWidget *>())
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                tree->setCurrentItem(*it);
                Read(Form);
            }
        for (QListWidget *list : Form.findChildren<QListWidget *>())
            for (int i = 0; i < list->count() && i < 60; ++i) {
                list->setCurrentRow(i);
                Read(Form);
            }
        Form.hide();
        return QDialog::Rejected;
    }

private:
    void Note(const QString &Text)
    {
        const QString line = Step() + QStringLiteral(" › ") + Text;
        if (!FFound.contains(line))
            FFound << line;
    }

    std::function<bool(const QString &)> FWanted;
    QStringList FFound;
};

using TReadingScope = TVisitingScope<TReadingUIService>;

TEST(LanguageEditors, EveryDialogOfTheChineseDesignerSpeaksChinese)
{
    if (!DesignerClass())
        GTEST_SKIP() << "no designer is registered";
    TLiveDesigner live;
    ASSERT_TRUE(live.Open());
    TqvxDesignerForm *designer = live.Designer();
    QStringList names;
    for (TqvxComponent *object : OneOfEachKind(VyReport()))
        names << object->Name();
    designer->ReloadReport();
    QSet<QString> allowed = LatinTextsOfTheTemplate(live);
    for (TqvxComponent *c : VyReport()->AllObjects())
        allowed << c->Name();
    // Texts that are no language: the symbologies' names, the aggregate functions and the
    // chart's own names as scripts know them, the colour selectors' names of the platform's
    // colours, the pack's name and the about box's addresses, and the address the hyperlink
    // editor gives as an example in its table's words.
    for (const char *text : {"Code128", "EAN128", "SUM", "MIN", "MAX", "AVG", "COUNT", "Chart", "None", "Black", "Maroon",
                             "Green", "Olive", "Navy", "Purple", "Teal", "Gray", "Silver", "Red", "Lime", "Yellow", "Blue",
                             "Fuchsia", "Aqua", "White", "Quorvi", "Version 5.4.6", "https://www.quorvi.example",
                             "sales@quorvi.example", "support@quorvi.example"})
        allowed << QLatin1String(text);
    allowed << GlobalResources().ResourceByNumber(6209);
    // The papers are named as the printer names them, like the fonts.
    if (const TqvxCustomPrinter *printer = GlobalPrinters().Printer())
        for (const QString &paper : printer->Papers().Names())
            allowed << paper;
    TReadingScope reading([&allowed](const QString &Text) { return LatinAndNotAllowed(Text, allowed); });

    for (const QString &name : names)
        if (!name.isEmpty())
            OpenEveryDialogOf(designer, name, *reading);
    OpenEveryReportDialog(designer, QStringLiteral("DialogPage1"), QStringLiteral("MasterData1"), *reading);

    const QStringList left = reading->Found();
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char('\n')).toStdString();
}

} // namespace
