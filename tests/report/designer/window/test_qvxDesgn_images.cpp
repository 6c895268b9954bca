// The pictures of the designer: every image the window, its menus, its palette and its trees
// show comes from the resource table's image lists by number. A number outside a list, or one
// whose tile carries no picture, shows an empty or a stand-in square where the author expects
// a picture of the command or object.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "qvxClass_dialogpage.h"
#include "qvxClass_registry.h"
#include "inspector/qvxDsgnIntf.h"
#include "trees/qvxDataTree.h"
#include "trees/qvxReportTree.h"

#include <QDockWidget>
#include <QIcon>
#include <QImage>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidgetAction>

namespace {

// A tile shows a picture when a good part of it is drawn: the stand-in tiles of a strip without
// a picture for a number were empty or a plain square.
int DrawnPixels(const QImage &Tile)
{
    const QImage image = Tile.convertToFormat(QImage::Format_ARGB32);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++drawn;
    return drawn;
}

bool ShowsPicture(const QIcon &Icon)
{
    return !Icon.isNull() && DrawnPixels(Icon.pixmap(16, 16).toImage()) >= 8;
}

void ExpectTilesDrawn(TqvxImageList &List, const char *Name)
{
    ASSERT_GT(List.Count(), 0) << Name;
    for (int i = 0; i < List.Count(); ++i)
        EXPECT_GE(DrawnPixels(List.Image(i)), 8) << Name << " tile " << i << " is empty";
}

// Every tile of a list is distinct from every other: a picture copied into a second number
// stands for two things at once.
void ExpectTilesDistinct(TqvxImageList &List, const char *Name, std::initializer_list<std::pair<int, int>> Shared)
{
    for (int i = 0; i < List.Count(); ++i)
        for (int j = i + 1; j < List.Count(); ++j) {
            bool shared = false;
            for (const auto &[a, b] : Shared)
                shared = shared || (a == i && b == j);
            if (!shared)
                EXPECT_NE(List.Image(i), List.Image(j)) << Name << " tiles " << i << " and " << j << " are the same picture";
        }
}

} // namespace

class DesignerImagesTest : public DesignerCommandsTest
{
};

TEST_F(DesignerImagesTest, EveryTileOfEveryListIsAPicture)
{
    TqvxResources &res = GlobalResources();
    ExpectTilesDrawn(res.MainButtonImages(), "MainButtonImages");
    ExpectTilesDrawn(res.ObjectImages(), "ObjectImages");
    ExpectTilesDrawn(res.PreviewButtonImages(), "PreviewButtonImages");
    ExpectTilesDrawn(res.WizardImages(), "WizardImages");
    // The delete command and a list's delete button are one picture, as are the check box of a
    // dialog page and the report's check box object; nothing else is shared.
    ExpectTilesDistinct(res.MainButtonImages(), "MainButtonImages", {{51, 81}});
    ExpectTilesDistinct(res.ObjectImages(), "ObjectImages", {{16, 24}});
}

TEST_F(DesignerImagesTest, EveryRegisteredObjectAndWizardNamesAPictureOfItsList)
{
    TqvxResources &res = GlobalResources();
    TqvxObjectCollection &objects = ObjectRegistry();
    for (int i = 0; i < objects.Count(); ++i) {
        const TqvxObjectItem *item = objects.GetObjectItem(i);
        if (!item->ButtonBmp.isNull())
            continue;
        ASSERT_GE(item->ButtonImageIndex, 0) << "palette entry " << i << " has no picture";
        EXPECT_GE(DrawnPixels(res.ObjectImages().Image(item->ButtonImageIndex)), 8) << "palette entry " << i;
    }
    TqvxWizardCollection &wizards = WizardRegistry();
    for (int i = 0; i < wizards.Count(); ++i) {
        const TqvxWizardItem *item = wizards.GetWizardItem(i);
        if (item->ButtonImageIndex >= 0 && item->WizardButtonBmp.isNull() && item->ButtonBmp.isNull())
            EXPECT_GE(DrawnPixels(res.WizardImages().Image(item->ButtonImageIndex)), 8) << "wizard " << i;
    }
}

// The window as the author meets it: each toolbar button, each palette button, the pictures of
// the menus, the band menu, the category menus and the nodes of both trees.
TEST_F(DesignerImagesTest, EveryPictureTheWindowShowsIsDrawn)
{
    Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 100, 700, 30);
    auto *dialog = NewComponent<TqvxDialogPage>(Report.get());
    dialog->SetParent(Report.get());
    dialog->SetName(QStringLiteral("Dialog1"));
    Open();

    // Toolbars: every button shows a picture, with the exception of the boxes.
    for (const char *bar : {"StandardTB", "TextTB", "FrameTB", "AlignTB", "ObjectsTB1"}) {
        auto *toolBar = Designer->findChild<QToolBar *>(QString::fromLatin1(bar));
        ASSERT_TRUE(toolBar) << bar;
        int buttons = 0;
        for (QAction *action : toolBar->actions()) {
            if (action->isSeparator() || qobject_cast<QWidgetAction *>(action))
                continue;
            ++buttons;
            EXPECT_TRUE(ShowsPicture(action->icon())) << bar << ": " << action->objectName().toStdString();
        }
        for (QToolButton *button : toolBar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
            if (!button->defaultAction() && !button->objectName().isEmpty() &&
                button->objectName() != QLatin1String("qt_toolbar_ext_button"))
                EXPECT_TRUE(ShowsPicture(button->icon())) << bar << ": " << button->objectName().toStdString();
        EXPECT_GT(buttons, 0) << bar;
    }
    for (QToolButton *button : Designer->findChild<QWidget *>(QStringLiteral("CodeTB"))->findChildren<QToolButton *>())
        if (!button->objectName().isEmpty() && button->objectName() != QLatin1String("qt_toolbar_ext_button"))
            EXPECT_TRUE(ShowsPicture(button->icon())) << button->objectName().toStdString();

    // Any action that has a picture at all has a drawn one.
    for (QAction *action : Designer->findChildren<QAction *>())
        if (!action->icon().isNull())
            EXPECT_TRUE(ShowsPicture(action->icon())) << action->objectName().toStdString();

    // The band menu: the data bands and the group header carry the data and group pictures of
    // the main button images.
    int bandPictures = 0;
    for (QAction *item : Designer->BandsPopup()->actions())
        if (!item->icon().isNull()) {
            ++bandPictures;
            const int kind = item->data().toInt() % 100;
            const int index = kind == 12 ? 61 : 53;
            EXPECT_EQ(item->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
                      GlobalResources().MainButtonImages().Image(index).convertToFormat(QImage::Format_ARGB32))
                << item->text().toStdString();
        }
    EXPECT_EQ(bandPictures, 7);

    // Each category's menu.
    TqvxObjectCollection &registry = ObjectRegistry();
    for (int i = 0; i < registry.Count(); ++i) {
        if (registry.GetObjectItem(i)->ClassRef)
            continue;
        Designer->FillCategoryMenu(i);
        for (QAction *item : Designer->ObjectsPopup()->actions())
            EXPECT_TRUE(ShowsPicture(item->icon())) << item->text().toStdString();
    }

    // The report tree: the report, the three kinds of page, the band and its objects.
    auto *reportTree = Designer->findChild<TqvxReportTreeForm *>();
    ASSERT_TRUE(reportTree);
    reportTree->UpdateItems();
    int nodes = 0;
    for (QTreeWidgetItemIterator it(reportTree->Tree); *it; ++it) {
        ++nodes;
        EXPECT_TRUE(ShowsPicture((*it)->icon(0))) << (*it)->text(0).toStdString();
    }
    EXPECT_GE(nodes, 5);

    // The data tree's four trees.
    auto *dataTree = Designer->findChild<TqvxDataTreeForm *>();
    ASSERT_TRUE(dataTree);
    for (QTreeWidget *tree : {dataTree->DataTree, dataTree->VariablesTree, dataTree->FunctionsTree, dataTree->ClassesTree})
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            EXPECT_TRUE(ShowsPicture((*it)->icon(0))) << (*it)->text(0).toStdString();
}
