// The program's text boxes read only a copy of what they take in: from a clipboard that is
// empty, holds data without any format, or another program's data; from data whose owner goes
// between two looks (the X clipboard asks its owner anew each time); by a paste, a drop or the
// middle button. Nothing ends the program, and text is taken as it was offered.
#include "SafeTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

const QString Offered = QStringLiteral("外来 text");

// Data whose owner answers the first look at its formats and its contents, and is gone after
// that: every later look finds nothing, as the X clipboard's data does once its owner ended.
class TVanishingData : public QMimeData
{
public:
    QStringList formats() const override { return ++FFormatLooks == 1 ? QStringList{QStringLiteral("text/plain")} : QStringList(); }

protected:
    QVariant retrieveData(const QString &Format, QMetaType Type) const override
    {
        Q_UNUSED(Type);
        return FFormatLooks == 1 && Format == QLatin1String("text/plain") ? QVariant(Offered) : QVariant();
    }

private:
    mutable int FFormatLooks = 0;
};

// The two boxes, with their insert reachable as every route reaches it.
template <class Box>
class TOpen : public Box
{
public:
    using Box::insertFromMimeData;
};

struct TDataCase
{
    const char *Name;
    std::function<std::unique_ptr<QMimeData>()> Make;
    // What the box shows afterwards.
    QString Shown;
};

const TDataCase DataCases[] = {
    {"without formats", [] { return std::make_unique<QMimeData>(); }, QString()},
    {"another program's",
     [] {
         auto data = std::make_unique<QMimeData>();
         data->setData(QStringLiteral("application/x-another-program"), QByteArray("\x01\x02", 2));
         data->setHtml(QStringLiteral("<b>") + Offered + QStringLiteral("</b>"));
         data->setText(Offered);
         return data;
     },
     Offered},
    {"a picture only",
     [] {
         auto data = std::make_unique<QMimeData>();
         data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
         return data;
     },
     QString()},
};

// Its owner answers the box's first look only: a box that looked twice would find nothing.
const TDataCase Vanishing{"gone after its first look", [] { return std::make_unique<TVanishingData>(); }, Offered};

template <class Box>
void InsertEach(const char *BoxName)
{
    std::vector<const TDataCase *> cases{&Vanishing};
    for (const TDataCase &data : DataCases)
        cases.push_back(&data);
    for (const TDataCase *data : cases) {
        SCOPED_TRACE(std::string(BoxName) + ", " + data->Name);
        TOpen<Box> box;
        box.show();
        const std::unique_ptr<QMimeData> source = data->Make();
        box.insertFromMimeData(source.get());
        EXPECT_EQ(box.toPlainText(), data->Shown);
    }
}

TEST(SafeTextEditTest, InsertsOnlyWhatItCopied)
{
    InsertEach<TSafePlainTextEdit>("plain");
    InsertEach<TSafeTextEdit>("rich");
}

// The clipboard's own routes: the paste of the keys and menus, and a drop of its data.
template <class Box>
void PasteEach(const char *BoxName)
{
    for (const TDataCase &data : DataCases)
        for (const bool drop : {false, true}) {
            SCOPED_TRACE(std::string(BoxName) + ", " + data.Name + (drop ? ", dropped" : ", pasted"));
            TOpen<Box> box;
            box.show();
            QGuiApplication::clipboard()->setMimeData(data.Make().release());
            if (drop) {
                QWidget *viewport = box.viewport();
                const QPoint at = viewport->rect().center();
                const QMimeData *held = QGuiApplication::clipboard()->mimeData();
                QDragEnterEvent enter(at, Qt::CopyAction, held, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(viewport, &enter);
                QDropEvent event(QPointF(at), Qt::CopyAction, held, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(viewport, &event);
            } else {
                box.paste();
            }
            EXPECT_EQ(box.toPlainText(), data.Shown);
        }
    QGuiApplication::clipboard()->clear();
}

TEST(SafeTextEditTest, PastesAndDropsFromAnyClipboard)
{
    PasteEach<TSafePlainTextEdit>("plain");
    PasteEach<TSafeTextEdit>("rich");
}

} // namespace
