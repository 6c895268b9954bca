#pragma once
// TqvxWatchForm, the watch window of the script debugger: a dockable tool window listing
// watch expressions with their values while a script runs. Each watch can be switched off; a
// switched-off watch is not evaluated. The user cannot close the window: it lives as long as
// the designer and docks under the code.
#include <QDockWidget>
#include <QList>
#include <QString>
#include <QStringList>

class QListWidget;
class QListWidgetItem;
class QToolBar;
class QToolButton;
class TodScript;

struct TqvxWatch
{
    QString Expression;
    bool Enabled = true;
};

class TqvxWatchForm : public QDockWidget
{
    Q_OBJECT

public:
    explicit TqvxWatchForm(QWidget *AOwner);

    // The running script, or nil.
    TodScript *Script = nullptr;
    // Set by the designer while a script runs; values are read only then.
    bool ScriptRunning = false;
    QList<TqvxWatch> &Watches() { return FWatches; }
    // The expressions alone, as the designer stores them; watches restored from them start
    // switched off.
    QStringList WatchTexts() const;
    void SetWatchTexts(const QStringList &Value);

    // Rebuilds the list: "expression: value", "expression: not accessible" while no script
    // runs, "expression: disabled" for a watch switched off.
    void UpdateWatches();
    // The toolbar's commands; Add and Edit ask through a watch-mode evaluate dialog.
    void AddWatch();
    void DeleteWatch();
    void EditWatch();

    QToolBar *ToolBar = nullptr;
    QToolButton *AddB = nullptr;
    QToolButton *DeleteB = nullptr;
    QToolButton *EditB = nullptr;
    QListWidget *WatchLB = nullptr;

protected:
    void closeEvent(QCloseEvent *Event) override;
    void showEvent(QShowEvent *Event) override;

private:
    // An expression edited in a watch-mode evaluate dialog; False when cancelled.
    bool EditExpression(QString &Expression);
    void ItemChanged(QListWidgetItem *Item);

    QList<TqvxWatch> FWatches;
    bool FUpdating = false;
};
