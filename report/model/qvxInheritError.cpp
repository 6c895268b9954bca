#include "qvxInheritError.h"

#include "QtGuard.h"
#include "UIService.h"
#include "qvxUtils.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TqvxInheritErrorForm::TqvxInheritErrorForm(QWidget *AParent)
    : QDialog(AParent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("qvxInheritErrorForm"));
    setWindowTitle(qvxResourceText(QStringLiteral("6000")));

    MessageL = new QLabel(qvxResourceText(QStringLiteral("6001")), this);
    MessageL->setObjectName(QStringLiteral("MessageL"));
    MessageL->setWordWrap(true);

    DeleteRB = new QRadioButton(qvxResourceText(QStringLiteral("6002")), this);
    DeleteRB->setObjectName(QStringLiteral("DeleteRB"));
    RenameRB = new QRadioButton(qvxResourceText(QStringLiteral("6003")), this);
    RenameRB->setObjectName(QStringLiteral("RenameRB"));
    RenameRB->setChecked(true);

    OKB = new QPushButton(qvxResourceText(QStringLiteral("1")), this);
    OKB->setObjectName(QStringLiteral("OKB"));
    OKB->setDefault(true);
    connect(OKB, &QPushButton::clicked, this, Guarded("TqvxInheritError OK", [this] { done(mrOk); }));
    CancelB = new QPushButton(qvxResourceText(QStringLiteral("2")), this);
    CancelB->setObjectName(QStringLiteral("CancelB"));
    connect(CancelB, &QPushButton::clicked, this, Guarded("TqvxInheritError Cancel", [this] { done(mrCancel); }));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKB);
    buttons->addWidget(CancelB);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MessageL);
    layout->addWidget(DeleteRB);
    layout->addWidget(RenameRB);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TqvxInheritErrorForm::reject()
{
    done(mrCancel);
}

bool ExecuteInheritErrorForm(bool &DeleteDuplicates, QWidget *AParent)
{
    TqvxInheritErrorForm form(AParent ? AParent : QApplication::activeWindow());
    // Through the UI service, so that a test answers the question instead of a user.
    if (UIService().ExecuteForm(form) != mrOk)
        return false;
    DeleteDuplicates = form.DeleteRB->isChecked();
    return true;
}
