#pragma once
// TqvxAboutForm, the designer's about box: the pack's name and version and links to the web site
// and the mail addresses.
#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

// The maker's logo, Size pixels square: the picture at the top left of the about boxes.
QPixmap qvxAboutLogo(int Size);

class TqvxAboutForm : public QDialog
{
public:
    explicit TqvxAboutForm(QWidget *AParent = nullptr);

    // Opens a link label: tag 1 as a web address, tag 2 as a mail address.
    static void OpenLink(const QString &Text, int Tag);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label9 = nullptr;
    QPushButton *Button1 = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
};
