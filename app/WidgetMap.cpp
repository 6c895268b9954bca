#include "WidgetMap.h"

#include "QtGuard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QTabBar>
#include <QTextStream>
#include <QToolBar>
#include <QWidget>

namespace {

// A script asks at the pace of a person at the keyboard; a tenth of a second is soon enough.
constexpr int PollInterval = 100;

// One field of a line: the separators of the map do not occur inside it.
QString Field(QString Text)
{
    for (QChar &c : Text)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return Text;
}

// A caption as it reads: "&File" is "File", "&&" an ampersand.
QString Caption(const QString &Text)
{
    QString result;
    result.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text[i] == u'&' && i + 1 < Text.size())
            ++i;
        result += Text[i];
    }
    return result;
}

QString WidgetText(const QWidget *Widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(Widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(Widget))
        return Caption(button->text());
    if (const auto *edit = qobject_cast<const QLineEdit *>(Widget))
        return edit->text();
    if (const auto *box = qobject_cast<const QComboBox *>(Widget))
        return box->currentText();
    return Widget->isWindow() ? Widget->windowTitle() : QString();
}

class TMapWriter
{
public:
    explicit TMapWriter(QTextStream &Out) : FOut(Out) {}

    void Walk(const QWidget *Widget, const QString &Path)
    {
        QString path = Path;
        // Qt names the inner parts of its own widgets (a tab widget's bar, a scroll area's
        // viewport): they are the widget's business, not a place a script looks for.
        if (!Widget->objectName().isEmpty() && !Widget->objectName().startsWith(QLatin1String("qt_"))) {
            path = Join(Path, Widget->objectName());
            Line(path, QString::fromLatin1(Widget->metaObject()->className()), Widget, Widget->rect(),
                 WidgetText(Widget));
        }
        Items(Widget, path);
        for (const QWidget *child : Widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && !child->isWindow())
                Walk(child, path);
    }

private:
    static QString Join(const QString &Path, const QString &Name)
    {
        return Path.isEmpty() ? Name : Path + u'/' + Name;
    }

    static QString ItemName(const QString &Path, const QString &Name, qsizetype Index)
    {
        return Join(Path, Name.isEmpty() ? QStringLiteral("#%1").arg(Index) : Name);
    }

    void Line(const QString &Path, const QString &Class, const QWidget *Widget, const QRect &Rect, const QString &Text)
    {
        const QPoint at = Widget->mapToGlobal(Rect.topLeft());
        FOut << Field(Path) << '\t' << Class << '\t' << at.x() << '\t' << at.y() << '\t' << Rect.width() << '\t'
             << Rect.height() << '\t' << Field(Text) << '\n';
    }

    // The items a widget draws itself rather than as widgets of their own.
    void Items(const QWidget *Widget, const QString &Path)
    {
        if (const auto *bar = qobject_cast<const QToolBar *>(Widget)) {
            const QList<QAction *> actions = bar->actions();
            for (qsizetype i = 0; i < actions.size(); ++i) {
                const QWidget *button = bar->widgetForAction(actions[i]);
                if (button && button->isVisible() && !actions[i]->isSeparator())
                    Line(ItemName(Path, actions[i]->objectName(), i), QStringLiteral("QAction"), button, button->rect(),
                         Caption(actions[i]->text()));
            }
        } else if (const auto *menuBar = qobject_cast<const QMenuBar *>(Widget)) {
            MenuItems(menuBar, Path);
        } else if (const auto *menu = qobject_cast<const QMenu *>(Widget)) {
            MenuItems(menu, Path);
        } else if (const auto *tabs = qobject_cast<const QTabBar *>(Widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    Line(ItemName(Path, QString(), i), QStringLiteral("tab"), Widget, tabs->tabRect(i),
                         Caption(tabs->tabText(i)));
        }
    }

    // A menu bar's items or a menu's, where the menu draws them.
    template <class TMenu>
    void MenuItems(const TMenu *Menu, const QString &Path)
    {
        const QList<QAction *> actions = Menu->actions();
        for (qsizetype i = 0; i < actions.size(); ++i)
            if (actions[i]->isVisible() && !actions[i]->isSeparator())
                Line(ItemName(Path, actions[i]->objectName(), i), QStringLiteral("QAction"), Menu,
                     Menu->actionGeometry(actions[i]), Caption(actions[i]->text()));
    }

    QTextStream &FOut;
};

} // namespace

TWidgetMap::TWidgetMap(const QString &FileName, QObject *Parent)
    : QObject(Parent), FFileName(FileName)
{
    if (FFileName.isEmpty())
        return;
    FTimer.setInterval(PollInterval);
    connect(&FTimer, &QTimer::timeout, this, Guarded("TWidgetMap::Poll", [this] { Poll(); }));
    FTimer.start();
}

QString TWidgetMap::Text()
{
    QString text;
    QTextStream out(&text);
    TMapWriter writer(out);
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            writer.Walk(window, QString());
    out.flush();
    return text;
}

void TWidgetMap::Poll()
{
    if (QFile::exists(FFileName))
        return;
    // Written aside and renamed: a script never reads half a map.
    QSaveFile file(FFileName);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(Text().toUtf8());
        file.commit();
    }
}
