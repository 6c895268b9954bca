#pragma once
// What the editor dialogs' tests share: the dialog that comes as its class, its buttons pressed
// as the author presses them, a data set to pick from, and the remembered place (the author
// moves and resizes a dialog, closes it with OK or Cancel alike and finds it there again the
// next time it opens).
#include "qvxClass.h"
#include "qvxClass_datasets.h"
#include "qvxClass_report.h"

#include <QByteArray>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace qvxtest {

// The form as the dialog class a step expects; another dialog fails the step.
template <class T>
T &FormAs(QDialog &Form)
{
    auto *form = dynamic_cast<T *>(&Form);
    if (!form)
        throw std::runtime_error("another dialog: " + Form.objectName().toStdString());
    return *form;
}

// Presses a button of the form the way the user does and answers with what it closed with.
inline int PressButton(QPushButton *Button)
{
    Button->click();
    return static_cast<QDialog *>(Button->window())->result();
}

// The data set "Orders" (component OrdersData) with the fields Amount and Customer, used by
// the report.
inline TqvxUserDataSet *AddOrders(TqvxReport &Report)
{
    auto *orders = NewComponent<TqvxUserDataSet>(&Report);
    orders->SetName(QStringLiteral("OrdersData"));
    orders->SetUserName(QStringLiteral("Orders"));
    orders->Fields()->Add(QStringLiteral("Amount"));
    orders->Fields()->Add(QStringLiteral("Customer"));
    Report.DataSets()->Add(orders);
    return orders;
}

// A file holding Bytes, alone in a temporary folder that goes with the object: what a dialog's
// file dialog is answered with.
class FileWith
{
public:
    FileWith(const char *Name, const QByteArray &Bytes) : FPath(FDir.filePath(QLatin1String(Name)))
    {
        QFile file(FPath);
        if (!FDir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size())
            ADD_FAILURE() << "cannot write " << FPath.toStdString();
    }
    const QString &Path() const { return FPath; }

private:
    QTemporaryDir FDir;
    QString FPath;
};

// A settings store of its own for the report, so that one test's places do not reach another.
class PlaceStore
{
public:
    explicit PlaceStore(TqvxReport &Report) { Report.SetIniFile(FDir.filePath(QStringLiteral("designer.ini"))); }

private:
    QTemporaryDir FDir;
};

// Where an author puts a dialog: inside the offscreen screen, away from where it opens itself.
inline QRect MovedPlace(int Width, int Height) { return QRect(37, 41, Width, Height); }

// Shows the dialog, puts it at Place and closes it with Close (which presses OK or Cancel and
// answers the code the dialog closed with).
inline int MoveAndClose(QDialog &Form, const QRect &Place, const std::function<int()> &Close)
{
    Form.show();
    Form.setGeometry(Place);
    return Close();
}

// Shows the dialog and answers where it opened; Close ends the run.
inline QRect OpenedPlace(QDialog &Form, const std::function<int()> &Close, int &Result)
{
    Form.show();
    const QRect place = Form.geometry();
    Result = Close();
    return place;
}

} // namespace qvxtest
