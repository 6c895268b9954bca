#pragma once
// The about box of the designer application: brand, title with its shadow, version, the maker's
// contact lines and a link to the maker's web site. Translated each time it is shown.
#include <QDialog>

class QLabel;

class TfrmDesignerAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDesignerAbout(QWidget *parent = nullptr);

    // The maker's web site, opened by the link label.
    static QString WebSite();
    QLabel *Label6() const { return FLabel6; }
    void Label6Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    QLabel *FLabel6 = nullptr;
};
