#pragma once
// TqvxComboEdit: an edit box with a small button at its right end (the expression editors open
// from it). Enter and Esc typed in it act on the dialog's default button and on its cancel, as
// they would anywhere else in the dialog.
#include "TObject.h"

#include <QIcon>
#include <QLineEdit>

class QToolButton;

class TqvxComboEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TqvxComboEdit(QWidget *AOwner = nullptr);

    QIcon Glyph() const;
    void SetGlyph(const QIcon &Value);
    bool ButtonEnabled() const;
    void SetButtonEnabled(bool Value);
    QString ButtonHint() const;
    void SetButtonHint(const QString &Value);
    QToolButton *Button() const { return FButton; }
    // The button was clicked; the control has the focus by then.
    TNotifyEvent OnButtonClick;

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void PlaceButton();

    QToolButton *FButton;
    bool FButtonEnabled = true;
};
