/*
 * Builds a small modal dialog for one named connection and decides when it may close. The
 * constructor creates the controls under fixed object names and routes its own two buttons through
 * guarded handlers. The "..." button passes the connection string through the report's
 * OnEditConnection callback, and OK asks CheckName before it accepts. Nothing here stores the
 * result: what was entered stays in the controls.
 */
#include "editors/qvxConnItemEdit.h"

#include "QtGuard.h"
#include "UIService.h"
#include "qvxClass_report.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TqvxConnectionItemEdit::TqvxConnectionItemEdit(QWidget *AParent)
    : TqvxEditorDialog(AParent)
{
    setObjectName(QStringLiteral("qvxConnectionItemEdit"));
    setWindowTitle(QStringLiteral("Edit connection"));
    NameE = qvxNamed(new QLineEdit(this), "NameE");
    auto *group = qvxNamed(new QGroupBox(QStringLiteral("Connection type"), this), "GroupBox1");
    SystemRB = qvxNamed(new QRadioButton(QStringLiteral("System connection"), group), "SystemRB");
    SystemRB->setToolTip(QStringLiteral("Should be used for Quorvi Server, Scheduler, etc"));
    // Both radio buttons have the group box as parent, so Qt makes them exclusive: checking UserRB
    // clears SystemRB.
    SystemRB->setChecked(true);
    UserRB = qvxNamed(new QRadioButton(QStringLiteral("User connection"), group), "UserRB");
    UserRB->setToolTip(QStringLiteral("Generic applications"));
    auto *groupBox = new QVBoxLayout(group);
    groupBox->addWidget(SystemRB);
    groupBox->addWidget(UserRB);
    ConnE = qvxNamed(new QLineEdit(this), "ConnE");
    ConnB = qvxNamed(new QPushButton(QStringLiteral("..."), this), "ConnB");
    // Creates both buttons, fills OkB and CancelB, and connects OK straight to accept, so the
    // disconnect has to come after this call.
    QHBoxLayout *buttons = OkCancelRow(OkB, "OkB", CancelB);
    // OK answers through OkBClick, which may keep the dialog open.
    disconnect(OkB, &QPushButton::clicked, this, &QDialog::accept);

    auto *grid = new QGridLayout;
    grid->addWidget(qvxNamed(new QLabel(QStringLiteral("Connection name "), this), "Label1"), 0, 0);
    grid->addWidget(NameE, 0, 1, 1, 2);
    grid->addWidget(group, 1, 0, 1, 3);
    grid->addWidget(qvxNamed(new QLabel(QStringLiteral("Connection string"), this), "Label2"), 2, 0);
    grid->addWidget(ConnE, 2, 1);
    grid->addWidget(ConnB, 2, 2);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);
    resize(420, 200);

    connect(ConnB, &QPushButton::clicked, this, Guarded("TqvxConnectionItemEdit", [this] { ConnBClick(); }));
    connect(OkB, &QPushButton::clicked, this, Guarded("TqvxConnectionItemEdit", [this] { OkBClick(); }));
}

void TqvxConnectionItemEdit::ConnBClick()
{
    // Without a report or a handler the button does nothing. The answer replaces the text
    // unconditionally, so a handler that changes nothing has to return the string it was given.
    if (Report && Report->OnEditConnection)
        ConnE->setText(Report->OnEditConnection(ConnE->text()));
}

void TqvxConnectionItemEdit::OkBClick()
{
    // With no CheckName set the problem text stays empty and any name is accepted, an empty one
    // included.
    const QString problem = CheckName ? CheckName(NameE->text()) : QString();
    if (!problem.isEmpty()) {
        UIService().MessageDlg(problem, mtError, mbOKOnly);
        NameE->setFocus();
        return;
    }
    accept();
}
