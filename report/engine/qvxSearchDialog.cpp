/*
 * Builds the find dialog in code, runs it modally and hands the user's choices back as a request.
 * Execute is the whole round trip: it creates a fresh dialog, waits for it to close and copies the
 * controls into the request only after OK. The constructor fills the text field from one shared
 * string, and done writes that string back, so the text outlives each dialog while the two check
 * boxes start unchecked every time.
 */
#include "qvxSearchDialog.h"

#include "UIService.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Process-wide by design: every preview offers the text last searched in any of them.
QString &RememberedText()
{
    // Created on the first call and returned by reference, so callers assign to the shared text
    // directly.
    static QString text;
    return text;
}

} // namespace

TqvxSearchDialog::TqvxSearchDialog(QWidget *AParent)
    : QDialog(AParent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("qvxSearchDialog"));
    setWindowTitle(qvxResourceText(QStringLiteral("300")));

    ReplacePanel = new QWidget(this);
    ReplacePanel->setObjectName(QStringLiteral("ReplacePanel"));
    ReplaceL = new QLabel(qvxResourceText(QStringLiteral("303")), ReplacePanel);
    ReplaceL->setObjectName(QStringLiteral("ReplaceL"));
    ReplaceE = new QLineEdit(ReplacePanel);
    ReplaceE->setObjectName(QStringLiteral("ReplaceE"));
    ReplaceL->setBuddy(ReplaceE);
    auto *replaceRow = new QHBoxLayout(ReplacePanel);
    replaceRow->setContentsMargins(0, 0, 0, 0);
    replaceRow->addWidget(ReplaceL);
    replaceRow->addWidget(ReplaceE, 1);
    // Hidden explicitly, so showing the dialog does not show this panel with the other children,
    // and the layout reserves no room for it.
    ReplacePanel->hide();

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    TextL = new QLabel(qvxResourceText(QStringLiteral("301")), Panel2);
    TextL->setObjectName(QStringLiteral("TextL"));
    TextE = new QLineEdit(Panel2);
    TextE->setObjectName(QStringLiteral("TextE"));
    TextE->setMinimumWidth(240);
    TextE->setText(RememberedText());
    TextL->setBuddy(TextE);
    auto *textRow = new QVBoxLayout(Panel2);
    textRow->setContentsMargins(0, 0, 0, 0);
    textRow->addWidget(TextL);
    textRow->addWidget(TextE);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    SearchL = new QGroupBox(qvxResourceText(QStringLiteral("302")), Panel3);
    SearchL->setObjectName(QStringLiteral("SearchL"));
    TopCB = new QCheckBox(qvxResourceText(QStringLiteral("304")), SearchL);
    TopCB->setObjectName(QStringLiteral("TopCB"));
    CaseCB = new QCheckBox(qvxResourceText(QStringLiteral("305")), SearchL);
    CaseCB->setObjectName(QStringLiteral("CaseCB"));
    auto *options = new QVBoxLayout(SearchL);
    options->addWidget(TopCB);
    options->addWidget(CaseCB);

    OkB = new QPushButton(qvxResourceText(QStringLiteral("1")), Panel3);
    OkB->setObjectName(QStringLiteral("OkB"));
    OkB->setDefault(true);
    connect(OkB, &QPushButton::clicked, this, &QDialog::accept);
    CancelB = new QPushButton(qvxResourceText(QStringLiteral("2")), Panel3);
    CancelB->setObjectName(QStringLiteral("CancelB"));
    connect(CancelB, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(OkB);
    buttons->addWidget(CancelB);
    buttons->addStretch();
    auto *bottom = new QHBoxLayout(Panel3);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(SearchL, 1);
    bottom->addLayout(buttons);

    auto *main = new QVBoxLayout(this);
    main->addWidget(ReplacePanel);
    main->addWidget(Panel2);
    main->addWidget(Panel3);
    // Keeps the dialog at the layout's size hint, so the user cannot resize it and it follows its
    // visible contents.
    main->setSizeConstraint(QLayout::SetFixedSize);
}

QString TqvxSearchDialog::LastSearchText()
{
    return RememberedText();
}

void TqvxSearchDialog::SetLastSearchText(const QString &AText)
{
    RememberedText() = AText;
}

void TqvxSearchDialog::showEvent(QShowEvent *AEvent)
{
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; skipping them keeps the user's focus and selection. On a programmatic show the
    // remembered text is selected, so typing replaces it.
    if (!AEvent->spontaneous()) {
        TextE->setFocus();
        TextE->selectAll();
    }
    QDialog::showEvent(AEvent);
}

// Both accept and reject end here. Cancelling leaves the remembered text alone, while OK on an
// empty field stores the empty text.
void TqvxSearchDialog::done(int AResult)
{
    if (AResult == QDialog::Accepted)
        RememberedText() = TextE->text();
    QDialog::done(AResult);
}

void TqvxSearchDialog::keyPressEvent(QKeyEvent *AEvent)
{
    if (AEvent->key() == Qt::Key_F1) {
        GlobalResources().Help(this);
        // F1 stops here; other keys reach QDialog, which handles Escape and Enter.
        return;
    }
    QDialog::keyPressEvent(AEvent);
}

bool TqvxSearchDialog::Execute(TqvxSearchRequest &ARequest, QWidget *AParent)
{
    TqvxSearchDialog dialog(AParent ? AParent : QApplication::activeWindow());
    // On cancel ARequest keeps whatever the caller had in it.
    if (UIService().ExecuteForm(dialog) != QDialog::Accepted)
        return false;
    ARequest.Text = dialog.TextE->text();
    ARequest.MatchCase = dialog.CaseCB->isChecked();
    ARequest.FromTop = dialog.TopCB->isChecked();
    return true;
}
