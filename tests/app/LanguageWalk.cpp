/*
 * Collects the texts a window shows and judges whether they are Chinese or Latin. TextsOfWindow
 * walks the widgets and actions below a root and hands each text to the caller's Wanted test,
 * keeping those it accepts together with the object they came from. LatinAndNotAllowed is such a
 * test once it is given an allowed set, which LatinTextsOfTheTemplate builds from the quoted-text
 * table, the names in the open report and a few fixed words. The report must therefore be loaded
 * before that set is built.
 */
#include "LanguageWalk.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace vytest {

bool HasChinese(const QString &Text)
{
    return std::any_of(Text.begin(), Text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        // The test is made on single UTF-16 units: 中 (U+4E2D) falls in the first range and the
        // full-width comma (U+FF0C) in the last. A character outside the basic plane comes as two
        // surrogates, which lie in none of the ranges.
        return (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF);
    });
}

bool LatinOnly(const QString &Text)
{
    // Two letters in a row are needed: "12 cpi" counts through "cpi", while "A4" or a bare number
    // does not.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    return !HasChinese(Text) && Text.contains(word);
}

QSet<QString> LatinTextsOfTheTable()
{
    QSet<QString> texts;
    QFile file(QStringLiteral(QVX_TEST_DATA_DIR "/resources/quoted_texts.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Takes all that follows the first tab; a line without a tab gives an empty text, which
        // LatinOnly refuses.
        const QString text = line.section(QLatin1Char('\t'), 1);
        if (line.startsWith(QLatin1Char('#')) || !LatinOnly(text))
            continue;
        // A leading exclamation mark is not part of the text shown, so it is dropped.
        texts << (text.startsWith(QLatin1Char('!')) ? text.mid(1) : text);
        // A format's sample, shown without the format after it.
        texts << text.section(QLatin1Char(';'), 0, 0);
    }
    return texts;
}

QSet<QString> LatinTextsOfTheTemplate(const TLiveDesigner &Live)
{
    QSet<QString> allowed = LatinTextsOfTheTable();
    for (TqvxComponent *c : VyReport()->AllObjects())
        allowed << c->Name();
    // T1 and Name are the table and the field that TLiveDesigner writes into its template.
    allowed << QStringLiteral("T1") << QStringLiteral("Name") << Live.File;
    for (const char *language : {"RuvereRuvizu", "Z++Uravev", "VirizIvizev", "JScript"})
        allowed << QLatin1String(language);
    return allowed;
}

bool LatinAndNotAllowed(const QString &Text, const QSet<QString> &Allowed)
{
    // A command's hint is its caption without the ellipsis unless it has one of its own.
    const QString plain = QString(Text).remove(QLatin1Char('&'));
    // The text is looked up as it stands, without ampersands, and with an ellipsis added: "&Open"
    // passes as allowed if the set holds "Open" or "Open...".
    return LatinOnly(Text) && !Allowed.contains(Text) && !Allowed.contains(plain)
           && !Allowed.contains(plain + QStringLiteral("..."));
}

namespace {

void NoteItems(QTreeWidgetItem *Item, const std::function<void(const QString &)> &Note)
{
    // Each column is noted before the children, so the texts come out in the order of the tree.
    for (int c = 0; c < Item->columnCount(); ++c)
        Note(Item->text(c));
    for (int i = 0; i < Item->childCount(); ++i)
        NoteItems(Item->child(i), Note);
}

} // namespace

QStringList TextsOfWindow(QWidget *Root, const std::function<bool(const QString &)> &Wanted)
{
    QStringList found;
    auto note = [&found, &Wanted](const QObject *Object, const char *What, const QString &Text) {
        if (!Text.isEmpty() && Wanted(Text))
            found << QStringLiteral("%1 %2: %3").arg(Object->objectName(), QLatin1String(What), Text);
    };
    QList<QWidget *> widgets = Root->findChildren<QWidget *>();
    // findChildren leaves out the root itself, whose title and hint count too.
    widgets.prepend(Root);
    for (QWidget *w : widgets) {
        // Each language's item names the language in itself, and the font lists name the
        // installed fonts.
        if (qobject_cast<QFontComboBox *>(w) || w->objectName().endsWith(QLatin1String("FontNameCB"))
            || w->objectName().endsWith(QLatin1String("FontCB")))
            continue;
        // Visibility is asked relative to the root, so a dialog that has not been shown can still
        // be read; a closed menu is read as well.
        if (!qobject_cast<QMenu *>(w) && w != Root && !w->isVisibleTo(Root))
            continue;
        note(w, "hint", w->toolTip());
        auto noteText = [&](const QString &Text) { note(w, "item", Text); };
        if (auto *label = qobject_cast<QLabel *>(w))
            note(w, "text", label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            note(w, "text", button->text());
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            note(w, "title", group->title());
        else if (auto *tabs = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i) {
                note(w, "tab", tabs->tabText(i));
                note(w, "hint", tabs->tabToolTip(i));
            }
        else if (auto *book = qobject_cast<QToolBox *>(w))
            for (int i = 0; i < book->count(); ++i)
                note(w, "page", book->itemText(i));
        else if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
            if (!tree->isHeaderHidden())
                NoteItems(tree->headerItem(), noteText);
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                NoteItems(tree->topLevelItem(i), noteText);
        } else if (auto *list = qobject_cast<QListWidget *>(w)) {
            for (int i = 0; i < list->count(); ++i)
                note(w, "item", list->item(i)->text());
        } else if (auto *table = qobject_cast<QTableWidget *>(w)) {
            for (int c = 0; c < table->columnCount(); ++c)
                if (table->horizontalHeaderItem(c) && table->horizontalHeader()->isVisible())
                    note(w, "column", table->horizontalHeaderItem(c)->text());
        } else if (auto *box = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < box->count(); ++i)
                note(w, "item", box->itemText(i));
        else if (auto *menu = qobject_cast<QMenu *>(w))
            note(w, "title", menu->title());
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            note(w, "placeholder", edit->placeholderText());
        // Stands apart from the chain above, because a widget handled there may be a window with a
        // title as well.
        if (w->isWindow() || qobject_cast<QDockWidget *>(w) || qobject_cast<QToolBar *>(w))
            note(w, "title", w->windowTitle());
    }
    QList<QAction *> actions = Root->findChildren<QAction *>();
    // Adds the actions attached to the root but owned elsewhere; one that is both owned and
    // attached is noted twice.
    actions += Root->actions();
    for (QAction *a : actions) {
        if (a->objectName().endsWith(QLatin1String("ChineseMI")) || a->objectName() == QLatin1String("EnglishMI"))
            continue;
        note(a, "text", a->text());
        note(a, "hint", a->toolTip());
    }
    return found;
}

} // namespace vytest
