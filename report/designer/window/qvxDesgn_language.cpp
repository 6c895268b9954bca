// The designer's texts in the language of the resource table, and the language menu: the
// languages of the ".qvc" files beside the program, the author's choice kept under the
// current user.
#include "window/qvxDesgn.h"

#include "QtGuard.h"
#include "Registry.h"
#include "code/qvxWatchForm.h"
#include "inspector/qvxInsp.h"
#include "trees/qvxDataTree.h"
#include "qvxClass.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_views.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QToolBar>

#include <exception>

namespace {

const QString LanguageKey = QStringLiteral("\\Software\\Quorvi Works\\Resources");
const QString LanguageValue = QStringLiteral("Language");
const char *const TextKeyProperty = "qvxTextKey";
const char *const HintKeyProperty = "qvxHintKey";

} // namespace

QString TqvxDesignerForm::StoredLanguage()
{
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (!registry.OpenKeyReadOnly(LanguageKey) || !registry.ValueExists(LanguageValue))
        return {};
    return registry.ReadString(LanguageValue);
}

bool TqvxDesignerForm::StoreLanguage(const QString &Name, bool CanCreate)
{
    try {
        TRegistry registry(KEY_ALL_ACCESS);
        registry.SetRootKey(HKEY_CURRENT_USER);
        if (!registry.OpenKey(LanguageKey, CanCreate))
            return false;
        registry.WriteString(LanguageValue, Name);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QString TqvxDesignerForm::LanguageFile(const QString &Name)
{
    // The list names the files without regard to case, as the original file system did.
    const QDir folder(ModuleFolder());
    const QString wanted = Name + QStringLiteral(".qvc");
    for (const QString &file : folder.entryList({QStringLiteral("*")}, QDir::Files))
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.filePath(file);
    return folder.filePath(wanted);
}

void TqvxDesignerForm::KeepTextKey(QObject *Object, int Key)
{
    if (Key > 0)
        KeepTextKey(Object, QString::number(Key));
}

void TqvxDesignerForm::KeepTextKey(QObject *Object, const QString &Key)
{
    if (Object && !Key.isEmpty())
        Object->setProperty(TextKeyProperty, Key);
}

void TqvxDesignerForm::KeepHintKey(QObject *Object, int Key)
{
    if (Key > 0)
        KeepHintKey(Object, QString::number(Key));
}

void TqvxDesignerForm::KeepHintKey(QObject *Object, const QString &Key)
{
    if (Object && !Key.isEmpty())
        Object->setProperty(HintKeyProperty, Key);
}

void TqvxDesignerForm::FollowText(QAction *Command, QAction *Item)
{
    Item->setText(Command->text());
    QObject::connect(Command, &QAction::changed, Item, [Command, Item] {
        if (Item->text() != Command->text())
            Item->setText(Command->text());
    });
}

QString TqvxDesignerForm::PageTabCaption(int Index) const
{
    TqvxPage *page = TabPage(Index + 1);
    if (!page)
        return QString();
    auto *reportPage = dynamic_cast<TqvxReportPage *>(page);
    if (reportPage && reportPage->SubReport())
        return reportPage->SubReport()->Name();
    if (dynamic_cast<TqvxDataPage *>(page))
        return GlobalResources().Get(QStringLiteral("dsData"));
    if (!page->Name().isEmpty())
        return page->Name();
    return GlobalResources().Get(QStringLiteral("dsPage")) + QString::number(Index + 1);
}

void TqvxDesignerForm::ApplyDesignerTexts()
{
    const TqvxResources &res = GlobalResources();
    // Actions and menus keep the key of their text; a host's items bound to the actions
    // follow them.
    for (QObject *object : findChildren<QObject *>()) {
        if (const QString hint = object->property(HintKeyProperty).toString(); !hint.isEmpty()) {
            if (auto *action = qobject_cast<QAction *>(object))
                action->setToolTip(res.Get(hint));
            else if (auto *widget = qobject_cast<QWidget *>(object))
                widget->setToolTip(res.Get(hint));
        }
        const QString key = object->property(TextKeyProperty).toString();
        if (key.isEmpty())
            continue;
        if (auto *action = qobject_cast<QAction *>(object))
            action->setText(res.Get(key));
        else if (auto *menu = qobject_cast<QMenu *>(object))
            menu->setTitle(res.Get(key));
        else if (auto *label = qobject_cast<QLabel *>(object))
            label->setText(res.Get(key));
        else if (auto *widget = qobject_cast<QWidget *>(object))
            widget->setWindowTitle(res.Get(key));
    }
    RefreshRegisteredHints();
    FInspector->setWindowTitle(res.Get(QStringLiteral("2000")));
    FInspectorDock->setWindowTitle(FInspector->windowTitle());
    if (auto *tabs = FInspector->findChild<QTabBar *>(); tabs && tabs->count() >= 2) {
        tabs->setTabText(0, res.Get(QStringLiteral("oiProp")));
        tabs->setTabText(1, res.Get(QStringLiteral("oiEvent")));
    }
    if (auto *tree = qobject_cast<TqvxDataTreeForm *>(FDataTree->widget()))
        tree->ApplyTexts();
    FDataTree->setWindowTitle(res.Get(QStringLiteral("2100")));
    FReportTree->setWindowTitle(res.Get(QStringLiteral("2200")).remove(QLatin1Char('&')));
    FWatchList->setWindowTitle(res.ResourceByNumber(5900));
    FWatchList->UpdateWatches();
    // The zoom box's fitting items; the percentages speak no language.
    if (FScaleCB && FScaleCB->count() >= 8) {
        FScaleCB->setItemText(6, res.Get(QStringLiteral("zmPageWidth")));
        FScaleCB->setItemText(7, res.Get(QStringLiteral("zmWholePage")));
    }
    // The inspector's description of its row.
    if (FInspector->ItemIndex() >= 0)
        FInspector->SetItemIndex(FInspector->ItemIndex());
    if (FTabs->count() > 0)
        FTabs->setTabText(0, res.Get(QStringLiteral("dsCode")));
    for (int i = 1; i < FTabs->count(); ++i)
        FTabs->setTabText(i, PageTabCaption(i - 1));
    // The unit's name in the status bar. Only its name: the unit of a dialog page (pixels) set
    // again would become the unit report pages are designed and stored in.
    ShowUnitName();
    // The selection's tool bars and inspector give their texts anew (the style box's "no
    // style").
    ShowSelectionAgain();
    // A language of longer words widens the data tree until its tabs and names show whole
    // again; it never narrows what the author chose.
    FitDataTreeToContent();
}

void TqvxDesignerForm::BuildLanguageMenu()
{
    const QStringList languages = GlobalResources().Languages();
    auto *view = menuBar()->findChild<QMenu *>(QStringLiteral("ViewMenu"));
    if (languages.isEmpty() || !view)
        return;
    const QString chosen = StoredLanguage();
    view->addSeparator();
    FLanguageMenu = view->addMenu(GlobalResources().ResourceByNumber(2475));
    FLanguageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    KeepTextKey(FLanguageMenu, 2475);
    auto *group = new QActionGroup(FLanguageMenu);
    for (const QString &name : languages) {
        QAction *item = FLanguageMenu->addAction(name);
        item->setCheckable(true);
        item->setChecked(name.compare(chosen, Qt::CaseInsensitive) == 0);
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, this, [this, item, name] {
            GuardedCall("TqvxDesignerForm::LanguageMenu", [&] {
                item->setChecked(true);
                SelectLanguage(name);
                // Remembered only where the choice was made before: the key is not created.
                StoreLanguage(name, false);
            });
        });
    }
}

void TqvxDesignerForm::SelectLanguage(const QString &Name)
{
    GlobalResources().LoadFromFile(LanguageFile(Name));
    ApplyDesignerTexts();
}
