// The copies a cross-tab makes of its cells: a direct property copy must give what Assign (a
// save and load) gives, for text objects and other views with frames, fills, highlights,
// formats, pictures and references, including the values the template text rounds.
#include "EngineFixture.h"

#include "qvxClass_copy.h"
#include "qvxClass_formats.h"
#include "qvxClass_frames.h"
#include "qvxClass_picture.h"
#include "qvxClass_shapes.h"
#include "qvxClass_views.h"
#include "Graphics_picture.h"
#include "TypInfo.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Checks that two ways of copying a view end in the same state: Assign, which goes through a save
// and load, and qvxAssignDirect, which copies properties. Each case builds a cell in one band,
// then two empty objects of its class are put into the master band and filled, one each way. The
// copies are compared first as saved text, then property by property down to the bits of the
// floats. They are compared with each other and not with the cell, because the saved text may
// round the cell's values and the direct copy has to give the rounded ones too.
QString Saved(TqvxComponent *Obj)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    Obj->SaveToStream(&buffer, false, true, false);
    return QString::fromUtf8(buffer.data());
}

// Every published property of A and B, sub-objects walked, compared exactly: floats bit for bit.
void ExpectSameProperties(TPersistent *A, TPersistent *B, const QString &Path)
{
    // The property list of A is used to read B as well, which is only valid when both are of
    // exactly the same class.
    ASSERT_EQ(&A->ClassInfo(), &B->ClassInfo()) << Path.toStdString();
    for (const TPropInfo *prop : A->ClassInfo().Properties()) {
        if (!prop->IsReadable())
            continue;
        const QString name = Path + prop->Name;
        SCOPED_TRACE(name.toStdString());
        switch (prop->PropType->Kind) {
        case tkInteger:
        case tkChar:
        case tkWChar:
        case tkEnumeration:
        case tkSet:
        case tkInt64:
            EXPECT_EQ(GetOrdProp(*A, *prop), GetOrdProp(*B, *prop));
            break;
        case tkFloat: {
            const Extended a = GetFloatProp(*A, *prop);
            const Extended b = GetFloatProp(*B, *prop);
            // An 80-bit extended value has 10 bytes of content; the rest of its storage is padding
            // with no defined value and must stay out of the comparison. Comparing bytes also
            // tells 0 from -0, which == would not.
            EXPECT_EQ(std::memcmp(&a, &b, 10), 0) << double(a) << " " << double(b);
            break;
        }
        case tkString:
        case tkLString:
        case tkWString:
        case tkUString:
            EXPECT_EQ(GetStrProp(*A, *prop).toStdString(), GetStrProp(*B, *prop).toStdString());
            break;
        case tkVariant: {
            const Variant a = GetVariantProp(*A, *prop);
            const Variant b = GetVariantProp(*B, *prop);
            // The type is compared apart from the text, since the number 1 and the string "1" read
            // the same as text.
            EXPECT_EQ(a.VarType(), b.VarType());
            EXPECT_EQ(a.AsString().toStdString(), b.AsString().toStdString());
            break;
        }
        case tkClass:
            switch (prop->ClassKind()) {
            case TClassPropKind::ComponentRef:
                EXPECT_EQ(GetObjectProp(*A, *prop), GetObjectProp(*B, *prop));
                break;
            case TClassPropKind::Strings:
                EXPECT_EQ(GetStringsProp(*A, *prop), GetStringsProp(*B, *prop));
                break;
            case TClassPropKind::Persistent: {
                TPersistent *a = GetObjectProp(*A, *prop);
                TPersistent *b = GetObjectProp(*B, *prop);
                // Either both sub-objects exist or neither does. After this, testing a alone is
                // enough before both are used.
                ASSERT_EQ(a == nullptr, b == nullptr);
                if (a)
                    ExpectSameProperties(a, b, name + QLatin1Char('.'));
                break;
            }
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
}

// Make builds the cell to be copied inside the given band. The picture file is passed to all
// cases, but only the one with an image reads it.
struct TCellCase
{
    const char *Name;
    std::function<TqvxView *(TEngineReport &, TqvxBand *, const QString &PictureFile)> Make;
};

// Gives the text cases a shared start with places that need more digits than a short decimal has:
// a third has no finite decimal form. Such values make a copy that skips the rounding differ from
// an assigned one.
TqvxMemoView *Memo(TEngineReport &R, TqvxBand *Band)
{
    TqvxMemoView *memo = R.AddMemo(Band, QStringLiteral("Cell"), QStringLiteral("[Data.\"v\"]"), 0, 60);
    // Not a length the template text holds exactly.
    memo->SetLeft(10.123456789012345678L);
    memo->SetTop(1.0L / 3);
    return memo;
}

const TCellCase Cases[] = {
    {"text with frame, gradient fill, two highlights and two formats",
     [](TEngineReport &R, TqvxBand *Band, const QString &) -> TqvxView * {
         TqvxMemoView *memo = Memo(R, Band);
         // An empty line, a line break at the end, quotes, an ampersand and angle brackets are the
         // parts of a text most easily changed by a save and load.
         memo->SetText(QStringLiteral("first\r\n\r\n[Data.\"v\"] & \"quoted\" <b>\r\n"));
         memo->Frame()->SetTyp(TqvxFrameTypes{ftLeft, ftTop, ftBottom});
         memo->Frame()->SetWidth(1.75);
         memo->Frame()->SetColor(TColor(0x123456));
         // Set after the width of the whole frame, so that one line differs from the others and
         // the copy has to carry it separately.
         memo->Frame()->BottomLine()->SetWidth(0.3);
         // The fill type has to be chosen before the casts below: static_cast checks nothing, so
         // Fill() must already be a gradient fill by then.
         memo->SetFillType(ftGradient);
         static_cast<TqvxGradientFill *>(memo->Fill())->SetStartColor(TColor(0x00FF00));
         static_cast<TqvxGradientFill *>(memo->Fill())->SetEndColor(TColor(0x0000FF));
         memo->Highlight()->SetCondition(QStringLiteral("Value > 10"));
         memo->Highlight()->SetColor(TColor(0x0000FF));
         // Highlight() above gives the first highlight and Add() a second one, so the copy has to
         // carry a list with more than its first item.
         TqvxHighlight *second = memo->Highlights()->Add();
         second->SetCondition(QStringLiteral("Value < 0"));
         second->SetFillType(ftGlass);
         second->Frame()->SetTyp(TqvxFrameTypes{ftRight});
         memo->DisplayFormat()->SetKind(fkNumeric);
         memo->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.00"));
         TqvxFormat *format = memo->Formats()->Add();
         format->SetKind(fkDateTime);
         format->SetFormatStr(QStringLiteral("yyyy-mm-dd"));
         memo->Font()->SetSize(13);
         memo->Font()->SetName(QStringLiteral("Courier New"));
         memo->Hyperlink()->SetValue(QStringLiteral("http://example.org/?a=1&b=2"));
         memo->SetStretchMode(smActualHeight);
         return memo;
     }},
    {"text bound to a data set, glass fill, one highlight",
     [](TEngineReport &R, TqvxBand *Band, const QString &) -> TqvxView * {
         TqvxMemoView *memo = Memo(R, Band);
         // Looks up the data set by the name it has in the test's report. The copies must point to
         // this same object and not to a duplicate.
         memo->SetDataSet(static_cast<TqvxDataSet *>(R.Report.FindObject(QStringLiteral("Data"))));
         memo->SetDataField(QStringLiteral("v"));
         memo->SetFillType(ftGlass);
         static_cast<TqvxGlassFill *>(memo->Fill())->SetBlend(0.123456789012345678L);
         memo->Highlight()->SetCondition(QStringLiteral("Value = 1"));
         memo->SetText(QString());
         return memo;
     }},
    {"shape with a frame and a brush fill",
     [](TEngineReport &, TqvxBand *Band, const QString &) -> TqvxView * {
         auto *shape = NewComponent<TqvxShapeView>(Band);
         shape->SetName(QStringLiteral("Shape"));
         shape->SetBounds(2.5, 1.0L / 7, 40, 18);
         shape->SetShape(skRoundRectangle);
         shape->SetCurve(4);
         shape->Frame()->SetTyp(TqvxFrameTypes{ftLeft, ftRight, ftTop, ftBottom});
         static_cast<TqvxBrushFill *>(shape->Fill())->SetBackColor(TColor(0xABCDEF));
         return shape;
     }},
    {"picture with its image",
     [](TEngineReport &, TqvxBand *Band, const QString &PictureFile) -> TqvxView * {
         auto *picture = NewComponent<TqvxPictureView>(Band);
         picture->SetName(QStringLiteral("Picture"));
         picture->SetBounds(0, 0, 30, 20);
         picture->Picture()->LoadFromFile(PictureFile);
         picture->SetKeepAspectRatio(false);
         picture->Frame()->SetTyp(TqvxFrameTypes{ftTop});
         return picture;
     }},
};

TEST(EngineCellCopy, DirectCopyGivesWhatAssignGives)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The picture is loaded from a file, so a small image is written to a temporary folder. The
    // folder is removed when dir goes out of scope, after the last case.
    const QString pictureFile = dir.filePath(QStringLiteral("cell.png"));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    ASSERT_TRUE(image.save(pictureFile));
    for (const TCellCase &c : Cases) {
        SCOPED_TRACE(c.Name);
        TEngineReport r;
        r.List(2, false);
        auto *vband = r.AddBand<TqvxMasterData>(QStringLiteral("VBand"), 0, 400);
        TqvxView *cell = c.Make(r, vband, pictureFile);
        // As the engine makes them: a new object in the band, then the copy.
        const auto make = [&] {
            auto made = cell->ClassInfo().CreateOwned(nullptr);
            auto *copy = dynamic_cast<TqvxView *>(made.release());
            // Puts the copy into a band of the report before anything is copied into it. The data
            // set reference depends on this, as it can only be kept for an object that stands in
            // the report.
            copy->SetParent(r.Master);
            return copy;
        };
        TqvxView *assigned = make();
        assigned->Assign(cell);
        TqvxView *direct = make();
        qvxAssignDirect(direct, cell);
        // Equal saved text is not enough by itself, since two floats that differ in their last
        // bits can round to the same text. The exact walk below finds those.
        EXPECT_EQ(Saved(direct).toStdString(), Saved(assigned).toStdString());
        ExpectSameProperties(direct, assigned, QString());
        EXPECT_TRUE(r.Report.Errors().isEmpty()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
        if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(cell)) {
            // The casts need no check: both copies were created from the class of the cell, which
            // has just been shown to be a memo.
            auto *copy = static_cast<TqvxCustomMemoView *>(direct);
            auto *other = static_cast<TqvxCustomMemoView *>(assigned);
            EXPECT_EQ(copy->Text().toStdString(), other->Text().toStdString());
            // Reading a single highlight or format makes one: the counts of the two copies, and
            // at least the cell's.
            EXPECT_EQ(copy->Highlights()->Count(), other->Highlights()->Count());
            EXPECT_EQ(copy->Formats()->Count(), other->Formats()->Count());
            EXPECT_GE(copy->Highlights()->Count(), memo->Highlights()->Count());
            EXPECT_GE(copy->Formats()->Count(), memo->Formats()->Count());
            // The reference is kept: the copy stands in the report.
            EXPECT_EQ(copy->DataSet(), memo->DataSet());
        }
        if (auto *picture = dynamic_cast<TqvxPictureView *>(direct)) {
            // The comparison above would also pass if both copies had lost the image, so the
            // direct copy has to prove that it holds one.
            ASSERT_TRUE(picture->Picture()->Graphic());
            EXPECT_FALSE(picture->Picture()->Graphic()->Empty());
        }
    }
}

} // namespace
