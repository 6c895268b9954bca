#pragma once
// The display-format editor: one display format per bracketed expression of a text object, each
// unformatted, a number, a date or time, or a Boolean pair. The dialog works on a copy of the
// object's formats and copies it back on OK.
#include "base/qvxEditForm.h"

#include <QString>

#include <memory>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TqvxCustomMemoView;
class TqvxFormat;
class TqvxFormatCollection;

class TqvxFormatEditorForm : public TqvxEditForm
{
    Q_OBJECT

public:
    explicit TqvxFormatEditorForm(QWidget *Parent = nullptr);
    ~TqvxFormatEditorForm() override;

    // Runs the dialog on the text object; True on OK, the object then carries the formats.
    static bool Execute(TqvxCustomMemoView *Memo, TqvxCustomDesigner *Designer);

    // The edited object; its text is what the expressions are searched in.
    void SetMemo(TqvxCustomMemoView *Value);
    const QString &MemoText() const { return FMemoText; }
    void SetMemoText(const QString &Value) { FMemoText = Value; }
    // Lists the expressions of MemoText with a working copy of the object's formats.
    void LoadFormats();
    // Lists the expressions of MemoText again (the host's text changed) keeping the formats
    // chosen so far: the current one is stored first and the working copy is read, not the
    // object's, so a format set before the author went back to the text is not lost.
    void ReloadFormats();
    // The current format from the boxes, then the working copy into the object.
    void Apply();
    TqvxFormatCollection *Formats() const { return FFormats.get(); }
    // Lends the format controls to another dialog's page (the text editor's) and loads the
    // formats; Host must have no layout of its own.
    void HostControls(QWidget *Host);
    // Takes the controls back; the formats are written to the object exactly when Result is OK.
    void UnhostControls(int Result);

    QLabel *ExpressionL = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLabel *CategoryL = nullptr;
    QListWidget *CategoryLB = nullptr;
    QLabel *FormatL = nullptr;
    QListWidget *FormatLB = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *FormatStrL = nullptr;
    QLineEdit *FormatE = nullptr;
    QLabel *SeparatorL = nullptr;
    QLineEdit *SeparatorE = nullptr;
    QPushButton *OkB = nullptr;
    QPushButton *CancelB = nullptr;

private:
    void ReadFormats(const TqvxFormatCollection *Source);
    void ShowFormat();
    void StoreFormat();
    void CategoryClick();
    // The lendable controls in their grid, on this dialog or on a host.
    void PlaceControls(QGridLayout *Grid);

    std::unique_ptr<TqvxFormatCollection> FFormats;
    TqvxCustomMemoView *FMemo = nullptr;
    QString FMemoText;
    TqvxFormat *FCurFormat = nullptr;
    QGridLayout *FMainGrid = nullptr;
    bool FUpdating = false;
};
