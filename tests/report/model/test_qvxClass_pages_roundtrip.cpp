// Templates with every band class, pages and character-printer objects, each published property
// away from its default: saved, loaded and saved again they must come out byte for byte the same,
// well-formed, and with the same difference texts as the objects they were made from.
#include "Graphics_picture.h"
#include "PictureHelper.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxDMPClass.h"
#include "qvxTestObjects.h"
#include "qvxXMLSerializer.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The objects that reference properties are pointed at. A null member is allowed and leaves such a
// property empty, which is how the child band avoids pointing at itself.
struct TAwayContext
{
    TqvxChild *Child = nullptr;
    TqvxDataSet *DataSet = nullptr;
};

void roundtripSetFont(TFont &Font)
{
    Font.SetName(QStringLiteral("Tahoma"));
    Font.SetSize(9);
    Font.SetColor(255);
    Font.SetStyle(TFontStyles{fsItalic});
}

// A small picture of one colour is enough: the property only has to hold a real graphic so that
// there is something to save.
void roundtripSetPicture(TPicture &Picture)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    Picture.TakeGraphic(qvxtest::PngGraphic(image));
}

// Every writable published property of Obj (sub-objects included) set to a value that is not
// its default, in published order, as a template would set them.
void roundtripSetAway(TPersistent &Obj, const TAwayContext &Ctx)
{
    // Published order matters because setters affect each other. On a new A4 page Orientation
    // comes first and swaps the paper, so PaperWidth then goes from 297 to 309.5.
    for (const TPropInfo *prop : Obj.ClassInfo().Properties()) {
        const QString &name = prop->Name;
        // The name is given by the test; the paper number follows the dimensions (custom).
        if (name == QLatin1String("Name") || name == QLatin1String("PaperSize") || name == QLatin1String("DataSetName"))
            continue;
        // Switched off outright instead of going through the toggle below, which would turn the
        // flag on again if it was already off.
        if (name == QLatin1String("ParentFont")) {
            SetOrdProp(Obj, *prop, 0);
            continue;
        }
        switch (prop->Kind()) {
        // Flips the lowest element of the set, so the result differs from the current value
        // whatever it was.
        case tkSet:
            if (prop->IsWritable())
                SetOrdProp(Obj, *prop, GetOrdProp(Obj, *prop) ^ 1);
            break;
        // Counts from the declared default where there is one, so the result cannot land on the
        // default again even if an earlier setter has already changed the value.
        case tkInteger:
        case tkInt64:
            if (prop->IsWritable())
                SetOrdProp(Obj, *prop, (prop->HasDefault() ? prop->Default : GetOrdProp(Obj, *prop)) + 3);
            break;
        case tkEnumeration:
            if (prop->IsWritable()) {
                const TTypeInfo &type = *prop->PropType;
                const std::int64_t v = GetOrdProp(Obj, *prop);
                // Takes the next value and wraps at the end: a Boolean that is true would become
                // 2, above its maximum of 1, and so becomes false.
                SetOrdProp(Obj, *prop, v + 1 > type.MaxValue ? type.MinValue : v + 1);
            }
            break;
        case tkFloat:
            if (prop->IsWritable())
                SetFloatProp(Obj, *prop, GetFloatProp(Obj, *prop) + 12.5L);
            break;
        case tkString:
        case tkLString:
        case tkWString:
        case tkUString:
            if (prop->IsWritable())
                SetStrProp(Obj, *prop, QStringLiteral("x") + name);
            break;
        case tkClass: {
            // A reference points at a component that has its own place in the report, so it is set
            // and not descended into. References to classes other than the two here stay as they
            // are.
            if (prop->ClassKind() == TClassPropKind::ComponentRef) {
                if (prop->PropType->ClassType->InheritsFrom(TqvxChild::StaticClassInfo()))
                    SetObjectProp(Obj, *prop, Ctx.Child);
                else if (prop->PropType->ClassType->InheritsFrom(TqvxDataSet::StaticClassInfo()))
                    SetObjectProp(Obj, *prop, Ctx.DataSet);
                break;
            }
            if (prop->GetStrings) {
                // Both lines are numbers because some of these lists, such as ColumnPositions, are
                // read back as numbers.
                SetStringsProp(Obj, *prop, {QStringLiteral("1.5"), QStringLiteral("20")});
                break;
            }
            // What remains is a sub-object belonging to Obj. Fonts and pictures get fixed
            // contents; others, such as a frame, go through this same function.
            TPersistent *sub = GetObjectProp(Obj, *prop);
            if (auto *font = dynamic_cast<TFont *>(sub))
                roundtripSetFont(*font);
            else if (auto *picture = dynamic_cast<TPicture *>(sub))
                roundtripSetPicture(*picture);
            else if (sub)
                roundtripSetAway(*sub, Ctx);
            break;
        }
        default:
            break;
        }
    }
}

QByteArray roundtripSave(TqvxComponent &c)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    c.SaveToStream(&buffer);
    return buffer.data();
}

class PagesRoundTripTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qvxTestRegisterClasses();
        FReport = NewReport();
    }
    // Static and separate from the fixture's own report, because the test needs two more: one to
    // load into and one for reference objects.
    static std::unique_ptr<TqvxReport> NewReport()
    {
        auto report = std::make_unique<TqvxReport>(nullptr);
        report->AfterConstruction();
        return report;
    }
    template <typename T>
    T *Named(TqvxComponent *Parent, const QString &Name)
    {
        // Names are given explicitly because the reloaded objects are found again by them.
        T *c = NewComponent<T>(Parent);
        c->SetName(Name);
        return c;
    }

    std::unique_ptr<TqvxReport> FReport;
};

// Builds a report with each property moved off its default, then checks it in stages: each stored
// property is written, a second save equals the first, the file is well-formed, difference texts
// agree, and references lead to the reloaded objects.
TEST_F(PagesRoundTripTest, EveryClassWithEveryAttributeSurvivesSaveAndLoad)
{
    auto *dataPage = Named<TqvxDataPage>(FReport.get(), QStringLiteral("Data"));
    auto *ds = Named<TqvxUserDataSet>(dataPage, QStringLiteral("UserDS1"));
    ds->SetUserName(QStringLiteral("Orders"));
    auto *page = Named<TqvxReportPage>(FReport.get(), QStringLiteral("Page1"));
    auto *dmp = Named<TqvxDMPPage>(FReport.get(), QStringLiteral("Page2"));
    auto *child = Named<TqvxChild>(page, QStringLiteral("TheChild"));
    // The child band and the data set must exist before any property is set, since the other
    // objects are made to refer to them.
    const TAwayContext ctx{child, ds};

    QList<TqvxComponent *> made{dataPage, page, dmp};
    roundtripSetAway(*dataPage, ctx);
    roundtripSetAway(*page, ctx);
    roundtripSetAway(*dmp, ctx);
    int n = 0;
    // The bands are numbered in the order of this class list. Band1 and Band7, looked up at the
    // end, rely on it: the title has to be first and the master data seventh.
    for (const TClassInfo *c : qvxBandClasses()) {
        auto *band = static_cast<TqvxBand *>(static_cast<TComponent *>(c->CreateInstance(page)));
        band->SetName(QStringLiteral("Band%1").arg(++n));
        roundtripSetAway(*band, ctx);
        made << band;
    }
    auto *nullBand = Named<TqvxNullBand>(page, QStringLiteral("Null1"));
    roundtripSetAway(*nullBand, ctx);
    auto *dmpBand = Named<TqvxMasterData>(dmp, QStringLiteral("DMPBand"));
    auto *line = Named<TqvxDMPLineView>(dmpBand, QStringLiteral("DMPLine"));
    auto *command = Named<TqvxDMPCommand>(dmpBand, QStringLiteral("DMPCommand"));
    auto *memo = Named<TqvxDMPMemoView>(dmpBand, QStringLiteral("DMPMemo"));
    auto *flowTarget = Named<TqvxDMPMemoView>(dmpBand, QStringLiteral("DMPMemo2"));
    roundtripSetAway(*line, ctx);
    roundtripSetAway(*command, ctx);
    roundtripSetAway(*memo, ctx);
    // Set by hand because roundtripSetAway fills only references to child bands and data sets.
    memo->SetFlowTo(flowTarget);
    // The child band itself, last, so that it is not its own child.
    const TAwayContext noChild{nullptr, ds};
    roundtripSetAway(*child, noChild);
    made << nullBand << line << command << memo << child;
    ASSERT_TRUE(FReport->Errors().isEmpty()) << qPrintable(FReport->Errors().join(QLatin1Char('\n')));

    // Every published property is written: it is away from its default.
    TqvxXMLSerializer writer(nullptr);
    writer.Owner = FReport.get();
    for (TqvxComponent *c : made) {
        const QString attributes = writer.ObjToXML(c);
        for (const TPropInfo *prop : c->ClassInfo().Properties()) {
            // The name is written apart from the attributes; a property never stored is not.
            if (prop->Name == QLatin1String("Name") || !prop->StoredConst || prop->Name == QLatin1String("PaperSize")
                || (c == child && prop->Name == QLatin1String("Child")))
                continue;
            // A simple property appears as Name="..." and a sub-object as Name.Something. The
            // space in front keeps Width from being found inside PaperWidth.
            EXPECT_TRUE(attributes.contains(QLatin1Char(' ') + prop->Name + QLatin1Char('='))
                        || attributes.contains(QLatin1Char(' ') + prop->Name + QLatin1Char('.')))
                << qPrintable(c->Name()) << " does not write " << qPrintable(prop->Name);
        }
    }

    const QByteArray first = roundtripSave(*FReport);
    std::unique_ptr<TqvxReport> loaded = NewReport();
    QBuffer in;
    in.setData(first);
    in.open(QIODevice::ReadOnly);
    loaded->LoadFromStream(&in);
    EXPECT_TRUE(loaded->Errors().isEmpty()) << qPrintable(loaded->Errors().join(QLatin1Char('\n')));
    // Saving the loaded report again shows up anything lost or changed on the way in, without a
    // stored sample to compare with.
    const QByteArray second = roundtripSave(*loaded);
    EXPECT_EQ(first.toStdString(), second.toStdString());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("bands.qv3")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(second);
    // Closed before the check so that the buffered bytes are on disk when the other process opens
    // the file.
    file.close();
    // The xmllint tool has to be installed; without it the test fails and is not skipped.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty());
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file.fileName()});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();

    // The difference texts of prepared pages come out the same from the reloaded objects.
    std::unique_ptr<TqvxReport> scratch = NewReport();
    for (TqvxComponent *c : made) {
        TqvxComponent *again = loaded->FindObject(c->Name());
        ASSERT_NE(again, nullptr) << qPrintable(c->Name());
        // A fresh object of the same class, still at its defaults, serves as the base for both
        // difference texts. It lives in the scratch report so that neither compared report gains
        // an object.
        auto *reference = static_cast<TqvxComponent *>(static_cast<TComponent *>(c->ClassInfo().CreateInstance(scratch.get())));
        EXPECT_EQ(c->AllDiff(reference).toStdString(), again->AllDiff(reference).toStdString()) << qPrintable(c->Name());
    }
    // References came back by name.
    auto *title = dynamic_cast<TqvxReportTitle *>(loaded->FindObject(QStringLiteral("Band1")));
    ASSERT_NE(title, nullptr);
    // Compared with the object inside the loaded report, so the reference was resolved there and
    // does not point back into the first report.
    EXPECT_EQ(title->Child(), loaded->FindObject(QStringLiteral("TheChild")));
    auto *master = dynamic_cast<TqvxMasterData *>(loaded->FindObject(QStringLiteral("Band7")));
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->DataSet(), loaded->FindObject(QStringLiteral("UserDS1")));
}

} // namespace
