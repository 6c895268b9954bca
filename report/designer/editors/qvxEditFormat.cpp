/*
 * Edits the display formats of a text object, one for each bracketed expression in its text.
 * ReadFormats copies the formats into FFormats and lists the expressions, so that row n of
 * ComboBox1 belongs to item n of FFormats. FCurFormat is the item the boxes show; StoreFormat must
 * write the boxes into it before another item is shown or the copy goes to the object in Apply.
 * SetMemo has to come before any loading. The same controls serve this dialog or, between
 * HostControls and UnhostControls, the page of another one.
 */
#include "editors/qvxEditFormat.h"

#include "UIService.h"
#include "qvxClass_formats.h"
#include "qvxClass_memo.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <iterator>

namespace {

QString Res(const QString &Key) { return qvxResourceText(Key); }
QString Res(const char *Key) { return qvxResourceText(QLatin1String(Key)); }

// The categories in TqvxFormatKind order: the list row is the kind.
const char *const CategoryKeys[] = {"fkText", "fkNumber", "fkDateTime", "fkBoolean"};
// The number of keys tried per category, such as fkNumber1 to fkNumber10; the table may hold
// fewer.
constexpr int PredefinedFormats = 10;

// A predefined format is "sample;format string": the list shows the sample.
QString SampleOf(const QString &Entry)
{
    // With "12.50;%2.2f" the sample is "12.50" and FormatOf gives "%2.2f". An entry without a
    // semicolon is all sample and has an empty format.
    const qsizetype semicolon = Entry.indexOf(QLatin1Char(';'));
    return semicolon < 0 ? Entry : Entry.left(semicolon);
}

QString FormatOf(const QString &Entry)
{
    const qsizetype semicolon = Entry.indexOf(QLatin1Char(';'));
    // Only the first semicolon splits, so later ones stay in the format, which is cut at 255
    // characters.
    return semicolon < 0 ? QString() : Entry.mid(semicolon + 1, 255);
}

} // namespace

TqvxFormatEditorForm::TqvxFormatEditorForm(QWidget *Parent)
    : TqvxEditForm(Parent), FFormats(std::make_unique<TqvxFormatCollection>())
{
    setObjectName(QStringLiteral("TqvxFormatEditorForm"));
    setWindowTitle(Res("4500"));
    const auto label = [this](const char *Name, const char *Key) {
        auto *l = new QLabel(Res(Key), this);
        l->setObjectName(QLatin1String(Name));
        return l;
    };
    ExpressionL = label("ExpressionL", "4401");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    CategoryL = label("CategoryL", "4501");
    CategoryLB = new QListWidget(this);
    CategoryLB->setObjectName(QStringLiteral("CategoryLB"));
    FormatL = label("FormatL", "4502");
    FormatLB = new QListWidget(this);
    FormatLB->setObjectName(QStringLiteral("FormatLB"));
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    FormatStrL = new QLabel(Res("4503"), GroupBox1);
    FormatStrL->setObjectName(QStringLiteral("FormatStrL"));
    FormatE = new QLineEdit(GroupBox1);
    FormatE->setObjectName(QStringLiteral("FormatE"));
    SeparatorL = new QLabel(Res("4504"), GroupBox1);
    SeparatorL->setObjectName(QStringLiteral("SeparatorL"));
    SeparatorE = new QLineEdit(QStringLiteral(","), GroupBox1);
    SeparatorE->setObjectName(QStringLiteral("SeparatorE"));
    SeparatorE->setMaximumWidth(40);
    auto *groupGrid = new QGridLayout(GroupBox1);
    groupGrid->addWidget(FormatStrL, 0, 0);
    groupGrid->addWidget(FormatE, 0, 1);
    groupGrid->addWidget(SeparatorL, 1, 0);
    groupGrid->addWidget(SeparatorE, 1, 1);

    QHBoxLayout *buttons = MakeButtons(OkB, CancelB, "OkB", "CancelB");

    FMainGrid = new QGridLayout(this);
    PlaceControls(FMainGrid);
    // Row 4 lies below the rows PlaceControls fills, so the buttons stay here when the other
    // controls are lent out.
    FMainGrid->addLayout(buttons, 4, 0, 1, 2);

    connect(CategoryLB, &QListWidget::currentRowChanged, this, [this] {
        // Filling the list and selecting a row in code raise this signal too; only a change by the
        // user should act here.
        if (!FUpdating)
            CategoryClick();
    });
    // itemClicked comes from the user only, so the row that ShowFormat selects does not overwrite
    // the format box.
    connect(FormatLB, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *Item) { FormatE->setText(FormatOf(Item->data(Qt::UserRole).toString())); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (FUpdating || Index < 0)
            return;
        // The boxes still hold the previous expression's format, so they are stored before
        // FCurFormat moves on.
        StoreFormat();
        FCurFormat = FFormats->Items(Index);
        ShowFormat();
    });
}

TqvxFormatEditorForm::~TqvxFormatEditorForm() = default;

// Adding a widget to a grid takes it out of its old layout and makes it a child of the grid's
// widget. That is the whole mechanism of lending and taking back; the boxes inside GroupBox1
// travel with it.
void TqvxFormatEditorForm::PlaceControls(QGridLayout *Grid)
{
    Grid->addWidget(ExpressionL, 0, 0);
    Grid->addWidget(ComboBox1, 0, 1);
    Grid->addWidget(CategoryL, 1, 0);
    Grid->addWidget(FormatL, 1, 1);
    Grid->addWidget(CategoryLB, 2, 0);
    Grid->addWidget(FormatLB, 2, 1);
    Grid->addWidget(GroupBox1, 3, 0, 1, 2);
}

void TqvxFormatEditorForm::HostControls(QWidget *Host)
{
    Q_ASSERT(Host && !Host->layout());
    auto *grid = new QGridLayout(Host);
    PlaceControls(grid);
    // A widget that changes its parent can end up hidden, so each one is shown explicitly.
    for (QWidget *w : {static_cast<QWidget *>(ExpressionL), static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(CategoryL),
                       static_cast<QWidget *>(FormatL), static_cast<QWidget *>(CategoryLB), static_cast<QWidget *>(FormatLB),
                       static_cast<QWidget *>(GroupBox1)})
        w->show();
    LoadFormats();
}

void TqvxFormatEditorForm::UnhostControls(int Result)
{
    setResult(Result);
    // Found through the parent of a lent control, so it must be read before PlaceControls brings
    // the controls home. It is null when nothing is lent, and deleting null does nothing.
    QLayout *hostGrid = ExpressionL->parentWidget() != this ? ExpressionL->parentWidget()->layout() : nullptr;
    PlaceControls(FMainGrid);
    // Leaves the host without a layout, as HostControls requires if it is called with that host
    // again.
    delete hostGrid;
    if (Result == QDialog::Accepted)
        Apply();
}

void TqvxFormatEditorForm::SetMemo(TqvxCustomMemoView *Value)
{
    FMemo = Value;
    // A copy of the text: SetMemoText can replace it with text the object does not have yet.
    FMemoText = Value ? Value->Text() : QString();
}

void TqvxFormatEditorForm::LoadFormats()
{
    Q_ASSERT(FMemo);
    ReadFormats(FMemo->Formats());
}

void TqvxFormatEditorForm::ReloadFormats()
{
    Q_ASSERT(FMemo);
    StoreFormat();
    // ReadFormats rewrites FFormats while it still needs its source, so the source has to be a
    // separate collection.
    TqvxFormatCollection working;
    working.Assign(FFormats.get());
    ReadFormats(&working);
}

void TqvxFormatEditorForm::ReadFormats(const TqvxFormatCollection *Source)
{
    const QScopedValueRollback<bool> updating(FUpdating, true);
    // Assign may replace the items, so the pointer into the old ones is dropped first.
    FCurFormat = nullptr;
    FFormats->Assign(Source);
    ComboBox1->clear();

    const QString delimiters = FMemo->ExpressionDelimiters();
    // "[,]" splits into "[" and "]", and "<%,%>" into "<%" and "%>". Without a comma the whole
    // string opens an expression and the closing part is empty.
    const qsizetype comma = delimiters.indexOf(QLatin1Char(','));
    const QString open = comma < 0 ? delimiters : delimiters.left(comma);
    const QString close = comma < 0 ? QString() : delimiters.mid(comma + 1, 255);
    int found = 0;
    QString text = FMemoText;
    // An empty opening delimiter would match at every position, so no search is made.
    if (!open.isEmpty() && text.contains(open)) {
        int i = 1;
        for (;;) {
            // Positions count from 1, hence the i - 1 for QString. In "Sum: [a] [b]" the search
            // stops at i = 6; with j = 8 the removal takes three characters from index 5, and
            // "[b]" is found on the next pass.
            while (i < text.size() && text.mid(i - 1, open.size()) != open)
                ++i;
            int j = i;
            const QString expression = ExtractBracketedText(text, open, close, i, j);
            // An unchanged j means that no expression was found, and this is the way out of the
            // loop.
            if (j == i)
                break;
            // The span goes, so the next search starts on what followed it.
            text.remove(i - 1, j - i + 1);
            // Formats go to expressions by position: with two formats and three expressions, the
            // third one gets a new format here.
            if (found >= FFormats->Count())
                FFormats->Add();
            ComboBox1->addItem(open + expression + close);
            ++found;
        }
    }
    // Surplus formats go from the end, so those matched to expressions keep their places: three
    // formats and one expression delete item 2, then item 1.
    while (FFormats->Count() > found)
        FFormats->Delete(FFormats->Count() - 1);
    ComboBox1->setEnabled(found > 0);
    ExpressionL->setEnabled(found > 0);
    if (found == 0) {
        // Without expressions the object's one display format is edited; read without the
        // object's getter, which would add a format to the object itself.
        TqvxFormat *format = FFormats->Add();
        // FFormats was emptied by the trimming above, so the first format is read from Source.
        if (Source->Count() > 0)
            format->Assign(Source->Items(0));
    }

    CategoryLB->clear();
    for (const char *key : CategoryKeys)
        CategoryLB->addItem(Res(key));
    ComboBox1->setCurrentIndex(found > 0 ? 0 : -1);
    // The signal of ComboBox1 is muted here, so the current format is set by hand. Item 0 exists
    // in both cases: found above or just added.
    FCurFormat = FFormats->Items(0);
    ShowFormat();
}

void TqvxFormatEditorForm::ShowFormat()
{
    if (!FCurFormat)
        return;
    {
        const QScopedValueRollback<bool> updating(FUpdating, true);
        CategoryLB->setCurrentRow(static_cast<int>(FCurFormat->Kind()));
    }
    // Called directly because the signal was muted, and because it would not come at all if the
    // row had not changed.
    CategoryClick();
    // A format that matches no predefined entry leaves the list without a selection and shows only
    // in the box.
    for (int i = 0; i < FormatLB->count(); ++i)
        if (FormatOf(FormatLB->item(i)->data(Qt::UserRole).toString()) == FCurFormat->FormatStr())
            FormatLB->setCurrentRow(i);
    FormatE->setText(FCurFormat->FormatStr());
    SeparatorE->setText(FCurFormat->DecimalSeparator());
}

void TqvxFormatEditorForm::CategoryClick()
{
    FormatLB->clear();
    const int category = CategoryLB->currentRow();
    // Row 0, plain text, has no format string, and only row 1, numbers, has a decimal separator;
    // with no row selected all four controls are disabled.
    FormatE->setEnabled(category > 0);
    FormatStrL->setEnabled(category > 0);
    SeparatorE->setEnabled(category == 1);
    SeparatorL->setEnabled(category == 1);
    if (category < 1 || category >= int(std::size(CategoryKeys)))
        return;
    // Builds keys such as "fkNumber3" from row 1 and n = 3. Missing keys are recognized by "fk" in
    // the result, so no entry of the table may contain these letters.
    for (int n = 1; n <= PredefinedFormats; ++n) {
        const QString entry = Res(QLatin1String(CategoryKeys[category]) + QString::number(n));
        // A key the table lacks comes back as the key itself.
        if (entry.contains(QLatin1String("fk")))
            continue;
        auto *item = new QListWidgetItem(SampleOf(entry), FormatLB);
        // The item shows only the sample; the full entry stays with it because the format string
        // is read from there later.
        item->setData(Qt::UserRole, entry);
    }
}

void TqvxFormatEditorForm::StoreFormat()
{
    if (!FCurFormat)
        return;
    // No selected row counts as plain text.
    const int category = CategoryLB->currentRow() < 0 ? 0 : CategoryLB->currentRow();
    FCurFormat->SetKind(static_cast<TqvxFormatKind>(category));
    const bool text = category == fkText;
    // Plain text stores empty strings whatever the boxes still hold from another category. For the
    // other kinds only the first character of the separator box is kept.
    FCurFormat->SetFormatStr(text ? QString() : FormatE->text());
    FCurFormat->SetDecimalSeparator(text ? QString() : SeparatorE->text().left(1));
    // No box edits the thousand separator, so for the other kinds it keeps the value it had.
    if (text)
        FCurFormat->SetThousandSeparator(QString());
}

void TqvxFormatEditorForm::Apply()
{
    StoreFormat();
    // Replaces the object's formats as a whole with the working copy; until this point the object
    // is untouched.
    FMemo->Formats()->Assign(FFormats.get());
}

bool TqvxFormatEditorForm::Execute(TqvxCustomMemoView *Memo, TqvxCustomDesigner *Designer)
{
    if (!Memo)
        return false;
    TqvxFormatEditorForm form(OwnerOf(Designer));
    // The memo comes first, since LoadFormats reads both its formats and the text taken from it.
    form.SetMemo(Memo);
    form.LoadFormats();
    if (UIService().ExecuteForm(form) != QDialog::Accepted)
        return false;
    form.Apply();
    return true;
}
