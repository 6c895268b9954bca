#pragma once
// The preview's "find text" dialog. The last text confirmed with OK is remembered for the whole
// program, so the next search in any preview starts from it.
#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What the user asked for after OK.
struct TqvxSearchRequest
{
    QString Text;
    bool MatchCase = false;
    bool FromTop = false;
};

class TqvxSearchDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TqvxSearchDialog(QWidget *AParent = nullptr);

    // Shows the dialog modally (through the UI service); true with the request after OK.
    static bool Execute(TqvxSearchRequest &ARequest, QWidget *AParent = nullptr);

    // The text remembered between dialogs; empty until a search was confirmed.
    static QString LastSearchText();
    static void SetLastSearchText(const QString &AText);

    // The replace row exists for the layout but is never shown by the preview.
    QWidget *ReplacePanel = nullptr;
    QLabel *ReplaceL = nullptr;
    QLineEdit *ReplaceE = nullptr;
    QWidget *Panel2 = nullptr;
    QLabel *TextL = nullptr;
    QLineEdit *TextE = nullptr;
    QWidget *Panel3 = nullptr;
    QGroupBox *SearchL = nullptr;
    QCheckBox *TopCB = nullptr;
    QCheckBox *CaseCB = nullptr;
    QPushButton *OkB = nullptr;
    QPushButton *CancelB = nullptr;

    void done(int AResult) override;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
};
