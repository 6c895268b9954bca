// The designer's registrations of the built-in report objects: palette entries and categories,
// the properties the object inspector hides, and the designer class of the report model.
#include "window/qvxDesgn.h"

#include "Graphics.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_formats.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_picture.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxClass_shapes.h"
#include "qvxClass_views.h"
#include "qvxDMPClass.h"
#include "inspector/qvxDsgnIntf.h"

#include <QImage>

// Fills the object registry behind the designer's palette, marks properties the object inspector
// leaves out, and sets or clears the factory that makes a designer window. Objects are registered
// class by class, with a category, a flags number and an image number; the Draw category is
// registered before the entries that name it. Hiding properties is the last step of the same
// startup call. The factory is separate: qvxDesgnStartup puts it in DesignerClass(), and it stays
// there until qvxDesgnShutdown.
void qvxDesgnEditorsStartup()
{
    TqvxObjectCollection &registry = ObjectRegistry();
    const QImage none;
    // The palette keeps registration order: the entries below appear in this order.
    registry.RegisterObject1(&TqvxMemoView::StaticClassInfo(), none, QString(), QString(), 0, 2,
                             TqvxObjectCategories{ctData, ctReport});
    registry.RegisterObject1(&TqvxPictureView::StaticClassInfo(), none, QString(), QString(), 0, 3);
    registry.RegisterObject1(&TqvxSubreport::StaticClassInfo(), none, QString(), QString(), 0, 4,
                             TqvxObjectCategories{ctReport, ctDMP});
    registry.RegisterObject1(&TqvxSysMemoView::StaticClassInfo(), none, QString(), QString(), 0, 32);

    const QString draw = QStringLiteral("Draw");
    registry.RegisterCategory(draw, none, QStringLiteral("obCatDraw"), 6);
    registry.RegisterCategory(QStringLiteral("Other"), none, QStringLiteral("obCatOther"), 66);

    // Flags are the sub-kind the inserted object takes: line diagonal and arrows, shape kind.
    const TClassInfo *line = &TqvxLineView::StaticClassInfo();
    // The plain line has Flags 0 and names its categories itself. The table below registers the
    // same class four more times, leaving the categories argument at its default.
    registry.RegisterObject1(line, none, QString(), draw, 0, 5, TqvxObjectCategories{ctData, ctReport});
    const struct
    {
        int Flags;
        int Image;
    } lines[] = {{1, 7}, {2, 63}, {3, 64}, {4, 65}};
    // The four entries share one hint, so their flags and image tell them apart: {2, 63} registers
    // a line with Flags 2 and image 63.
    for (const auto &l : lines)
        registry.RegisterObject1(line, none, QStringLiteral("obDiagLine"), draw, l.Flags, l.Image);
    const struct
    {
        int Flags;
        int Image;
        const char *Hint;
    } shapes[] = {{0, 8, "obRect"}, {1, 9, "obRoundRect"}, {2, 10, "obEllipse"}, {3, 11, "obTrian"}, {4, 31, "obDiamond"}};
    // The row {4, 31, "obDiamond"} registers the shape class with Flags 4 and image 31.
    for (const auto &s : shapes)
        registry.RegisterObject1(&TqvxShapeView::StaticClassInfo(), none, QString::fromLatin1(s.Hint), draw, s.Flags,
                                 s.Image);

    qvxDesgnHideProperties();
}

void qvxDesgnHideProperties()
{
    // Each row pairs a class with property names joined by semicolons, without spaces. The names
    // are plain text that the compiler does not check, so a renamed property has to be renamed
    // here too.
    const std::pair<const TClassInfo *, const char *> hidden[] = {
        {&TqvxReport::StaticClassInfo(),
         "DefaultLanguage;IniFile;Name;Preview;ScriptLanguage;ScriptText;Tag;Variables;DataSetName;DotMatrixReport;"
         "OldStyleProgress;ShowProgress;StoreInDFM;ParentReport"},
        {&TqvxEngineOptions::StaticClassInfo(), "NewSilentMode;MaxMemSize;PrintIfEmpty;SilentMode;TempDir;UseFileCache"},
        {&TqvxPreviewOptions::StaticClassInfo(),
         "AllowEdit;Buttons;DoubleBuffered;Maximized;MDIChild;Modal;ShowCaptions;Zoom;ZoomMode"},
        {&TqvxReportOptions::StaticClassInfo(), "CreateDate;LastChange;Compressed;Password"},
        {&TqvxReportPage::StaticClassInfo(), "Bin;BinOtherPages;ColumnWidth;ColumnPositions;DataSetName;HGuides;VGuides"},
        {&TqvxDMPPage::StaticClassInfo(), "BackPicture;Color;Font;Frame"},
        {&TqvxReportComponent::StaticClassInfo(), "GroupIndex"},
        {&TqvxView::StaticClassInfo(), "DataSetName;BrushStyle;URL"},
        {&TqvxBand::StaticClassInfo(), "Vertical"},
        {&TqvxDataBand::StaticClassInfo(), "DataSetName"},
        {&TqvxGroupHeader::StaticClassInfo(), "DrillName"},
        {&TFont::StaticClassInfo(), "Height;Pitch"},
        {&TqvxHighlight::StaticClassInfo(), "Active"},
        {&TqvxPictureView::StaticClassInfo(), "ImageIndex"},
        {&TqvxSubreport::StaticClassInfo(), "Page"},
        {&TqvxDataPage::StaticClassInfo(), "Left;Tag;Top;Visible"},
        {&TqvxCustomMemoView::StaticClassInfo(), "FirstParaBreak;LastParaBreak"},
    };
    for (const auto &[cls, names] : hidden)
        HideProperties(cls, QString::fromLatin1(names));
}

void qvxDesgnStartup()
{
    // The lambda captures nothing, so it depends on no object's lifetime. The caller owns the
    // window it gets and frees it through the unique_ptr.
    DesignerClass() = [](TqvxReport *AReport, bool APreviewDesigner) -> std::unique_ptr<TqvxCustomDesigner> {
        return std::make_unique<TqvxDesignerForm>(AReport, APreviewDesigner);
    };
}

// After this no factory is set, so a designer can be made through DesignerClass() again only after
// another qvxDesgnStartup.
void qvxDesgnShutdown() { DesignerClass() = nullptr; }
