/*
 * Implements the picture object of a report: it obtains an image, optionally sizes itself to it,
 * paints it and describes itself for the prepared pages. GetData loads from the linked file or
 * from a blob field, and the blob goes through LoadPictureFromStream, which picks the graphic
 * class from the data's signature. A change notice from FPicture runs HandlePictureChange, which
 * reapplies the automatic size and raises FPictureChanged. Diff reads that flag to register the
 * picture with the preview pages once per change, then lowers it. Draw works from the area
 * SetupDrawArea computes.
 */
#include "qvxClass_picture.h"

#include "TypInfo_Builder.h"
#include "qvxClass_datasets.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QtEndian>

namespace {

// The picture class whose signature stands at the stream's position (the position is kept);
// nullptr when none matches. Each test first checks that enough bytes remain.
std::unique_ptr<TGraphic> pictureRecognise(QIODevice &s)
{
    const qint64 left = s.size() - s.pos();
    // Gives an empty array when fewer than n bytes remain, so the size test before each u16 or u32
    // keeps those readers inside the data.
    auto peek = [&](qint64 n) { return left >= n ? s.peek(n) : QByteArray(); };
    auto u16 = [](const QByteArray &b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); };
    auto u32 = [](const QByteArray &b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); };
    QByteArray b = peek(14);
    if (b.size() == 14 && u16(b, 0) == 19778)
        return std::make_unique<TBitmap>();
    b = peek(2);
    if (b.size() == 2 && quint8(b[0]) == 0xFF && quint8(b[1]) == 0xD8)
        return std::make_unique<TJPEGImage>();
    b = peek(8);
    if (b == QByteArray("\x89PNG\r\n\x1a\n", 8))
        return std::make_unique<TPngImage>();
    b = peek(22);
    if (b.size() == 22 && u32(b, 0) == 0x9AC6CDD7u)
        return std::make_unique<TMetafile>();
    b = peek(108);
    if (b.size() == 108 && u32(b, 40) == 0x464D4520u)
        return std::make_unique<TMetafile>();
    // This test is the weakest and has to stay last: an enhanced metafile begins with the 32-bit
    // value 1, so its bytes 2 and 3 are zero and it would pass here as an icon.
    b = peek(6);
    if (b.size() == 6 && (u16(b, 2) == 0 || u16(b, 2) == 1))
        return std::make_unique<TIcon>();
    return nullptr;
}

} // namespace

TqvxPictureView::TqvxPictureView(TComponent *AOwner) : TqvxView(AOwner), FPicture(std::make_unique<TPicture>())
{
    SetqvComponentStyle(qvComponentStyle() - TqvxComponentStyle{csDefaultDiff});
    FPicture->OnChange = [this](TPersistent *) { HandlePictureChange(); };
}

TqvxPictureView::~TqvxPictureView()
{
    // Members are destroyed after this body, so a notice raised while the picture goes would
    // otherwise run the handler on a view already being torn down.
    FPicture->OnChange = nullptr;
}

QString TqvxPictureView::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obPicture"));
}

void TqvxPictureView::HandlePictureChange()
{
    // Setting the flag to its own value is done for the effect: with automatic size on, the view
    // takes the new picture's dimensions.
    SetAutoSize(FAutoSize);
    FPictureChanged = true;
}

// One picture pixel becomes one document unit, so a 200 by 100 picture gives a view of 200 by 100.
// The qualified calls run the base setters and bypass overrides. Switching the flag off, or having
// no graphic, leaves the present size alone.
void TqvxPictureView::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    if (FAutoSize && FPicture->Graphic()) {
        TqvxComponent::SetWidth(FPicture->Width());
        TqvxComponent::SetHeight(FPicture->Height());
    }
}

// A null stream is refused with the old picture kept; empty or unrecognised data is refused with
// the picture cleared. An error while decoding also clears it and is passed on to the caller.
std::int32_t TqvxPictureView::LoadPictureFromStream(QIODevice *s, bool ResetStreamPos)
{
    if (!s)
        return qvxE_INVALIDARG;
    const qint64 p0 = ResetStreamPos ? 0 : s->pos();
    s->seek(p0);
    const qint64 size = s->size();
    std::unique_ptr<TGraphic> graphic;
    if (size - p0 > 0) {
        if (size - p0 >= 8) {
            const QByteArray header = s->read(8);
            // An eight-byte prefix is skipped only if all three fields fit: in a 1008-byte stream
            // read from its start, the last field must hold 1000. Otherwise the position returns
            // to p0, since those bytes belong to the image itself.
            const bool blob = header.size() == 8 && qFromLittleEndian<quint16>(header.constData()) == 1
                              && qFromLittleEndian<quint16>(header.constData() + 2) == 256
                              && qint64(qFromLittleEndian<quint32>(header.constData() + 4)) == size - 8;
            if (!blob)
                s->seek(p0);
        }
        graphic = pictureRecognise(*s);
    }
    if (!graphic) {
        FPicture->Assign(nullptr);
        return qvxE_INVALIDARG;
    }
    try {
        graphic->LoadFromStream(*s);
    } catch (...) {
        FPicture->Assign(nullptr);
        throw;
    }
    // Has to be asked before the move, which leaves graphic null.
    const bool png = graphic->InheritsFrom(TPngImage::StaticClassInfo());
    FPicture->TakeGraphic(std::move(graphic));
    if (png)
        HandlePictureChange();
    return qvxS_OK;
}

void TqvxPictureView::GetData()
{
    TqvxView::GetData();
    // A file link wins over the data field: even if the file is missing, the picture is cleared
    // and the field is not tried.
    if (!FFileLink.isEmpty()) {
        const QString fileName = ExpandExpressions(FFileLink);
        if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
            FPicture->LoadFromFile(fileName);
        else
            FPicture->Assign(nullptr);
        return;
    }
    if (IsDataField() && DataSet()->IsBlobField(DataField())) {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        DataSet()->AssignBlobTo(DataField(), buffer);
        // Writing leaves the buffer's position at the end, hence the reset to 0. An empty blob
        // clears the picture, so the previous record's image does not linger.
        LoadPictureFromStream(&buffer, true);
    }
}

QString TqvxPictureView::Diff(TqvxComponent *AComponent)
{
    // Registration comes before FImageIndex is written below, so an index set on the view by
    // AddPicture enters this same text. An unchanged picture is not added again.
    if (FPictureChanged) {
        if (TqvxReport *report = Report())
            if (TqvxCustomPreviewPages *pages = report->PreviewPages())
                pages->AddPicture(this);
        FPictureChanged = false;
    }
    QString result = QLatin1Char(' ') + TqvxView::Diff(AComponent);
    result += DiffItem("ImageIndex", QString::number(FImageIndex));
    // The two transparency items are written only when they differ from the defaults declared in
    // StaticClassInfo.
    if (FTransparent)
        result += DiffItem("Transparent", DiffBool(true));
    if (FTransparentColor != clWhite)
        result += DiffItem("TransparentColor", QString::number(FTransparentColor));
    return result;
}

void TqvxPictureView::Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY)
{
    SetupDrawArea(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    if (!Canvas)
        return;
    if (!DrawAsMask())
        PaintFill();
    QRect r(QPoint(FX, FY), QPoint(FX1 - 1, FY1 - 1)); // (FX, FY) to (FX1, FY1), right and bottom outside
    const TGraphic *graphic = FPicture->Graphic();
    if (graphic && !graphic->Empty()) {
        const int pw = FPicture->Width();
        const int ph = FPicture->Height();
        // The colour clNone switches transparency off even if the flag is set.
        const bool transparent = FTransparent && FTransparentColor != clNone;
        if (FStretched) {
            // The smaller ratio wins so that the whole picture fits. For a 400 by 100 picture in a
            // 200 by 100 area, kx is 0.5 and ky is 1, so the height becomes 50 and centring moves
            // it down by 25. A zero dimension gives ratio 0 instead of a division by zero.
            if (FKeepAspectRatio) {
                const Extended kx = pw != 0 ? Extended(FDX) / pw : 0;
                const Extended ky = ph != 0 ? Extended(FDY) / ph : 0;
                if (kx < ky)
                    r.setBottom(r.top() + int(Round(ph * kx)) - 1);
                else
                    r.setRight(r.left() + int(Round(pw * ky)) - 1);
                if (FCenter)
                    r.translate((FDX + r.left() - (r.right() + 1)) / 2, (FDY + r.top() - (r.bottom() + 1)) / 2);
            }
            DrawGraphicStretched(*Canvas, r, *graphic, FTransparentColor, transparent, FHightQuality, IsPrinting());
        } else {
            Canvas->save();
            // The clip takes r while it is still the view's area; below, r becomes the picture's
            // own rectangle, which may be larger. Intersecting keeps a clip the caller has set.
            Canvas->setClipRect(r, Canvas->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            const int w = int(Round(FScaleX * pw));
            const int h = int(Round(FScaleY * ph));
            // The shift is negative for an oversized picture: 300 wide in 200 moves left by 50, so
            // its middle shows.
            if (FCenter)
                r.translate((FDX - w) / 2, (FDY - h) / 2);
            r.setWidth(w);
            r.setHeight(h);
            DrawGraphicStretched(*Canvas, r, *graphic, FTransparentColor, transparent, FHightQuality, IsPrinting());
            Canvas->restore();
        }
    } else if (IsDesigning()) {
        GlobalResources().ObjectImages().Draw(*Canvas, FX + 1, FY + 2, 3);
    }
    // Drawn last so that the picture does not cover the frame.
    PaintFrameLines();
}

// The table is built once, on the first call. Default, Stored and NameReference qualify the Prop
// just before them, so a new property must not be inserted between a Prop and its qualifiers.
const TClassInfo &TqvxPictureView::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxPictureView, TqvxView>(QStringLiteral("TqvxPictureView"))
            .Prop(QStringLiteral("Cursor"), TypeInfoTCursor(), &TqvxPictureView::Cursor, &TqvxPictureView::SetCursor)
            .Default(0)
            .Prop(QStringLiteral("AutoSize"), &TqvxPictureView::AutoSize, &TqvxPictureView::SetAutoSize)
            .Default(false)
            .Prop(QStringLiteral("Center"), &TqvxPictureView::Center, &TqvxPictureView::SetCenter)
            .Default(false)
            .Prop(QStringLiteral("DataField"), &TqvxPictureView::DataField, &TqvxPictureView::SetDataField)
            .Prop(QStringLiteral("DataSet"), &TqvxPictureView::DataSet, &TqvxPictureView::SetDataSet)
            .Prop(QStringLiteral("DataSetName"), &TqvxPictureView::DataSetName, &TqvxPictureView::SetDataSetName)
            .NameReference()
            .Prop(QStringLiteral("Frame"), &TqvxPictureView::Frame, &TqvxPictureView::SetFrame)
            .Prop(QStringLiteral("FillType"), &TqvxPictureView::FillType,
                  &TqvxPictureView::SetFillType)
            .Default(ftBrush)
            .Prop(QStringLiteral("Fill"), &TqvxPictureView::Fill, &TqvxPictureView::SetFill)
            .Prop(QStringLiteral("FileLink"), &TqvxPictureView::FileLink, &TqvxPictureView::SetFileLink)
            .Prop(QStringLiteral("ImageIndex"), &TqvxPictureView::ImageIndex, &TqvxPictureView::SetImageIndex)
            .Stored([](const TqvxPictureView &v) { return v.IsImageIndexStored; })
            .Prop(QStringLiteral("KeepAspectRatio"), &TqvxPictureView::KeepAspectRatio,
                  &TqvxPictureView::SetKeepAspectRatio)
            .Default(true)
            .Prop(QStringLiteral("Picture"), &TqvxPictureView::Picture, &TqvxPictureView::SetPicture)
            .Stored([](const TqvxPictureView &v) { return v.IsPictureStored; })
            .Prop(QStringLiteral("Stretched"), &TqvxPictureView::Stretched, &TqvxPictureView::SetStretched)
            .Default(true)
            .Prop(QStringLiteral("TagStr"), &TqvxPictureView::TagStr, &TqvxPictureView::SetTagStr)
            .Prop(QStringLiteral("URL"), &TqvxPictureView::URL, &TqvxPictureView::SetURL)
            .Stored(false)
            .Prop(QStringLiteral("HightQuality"), &TqvxPictureView::HightQuality, &TqvxPictureView::SetHightQuality)
            .Default(false)
            .Prop(QStringLiteral("Transparent"), &TqvxPictureView::Transparent, &TqvxPictureView::SetTransparent)
            .Default(false)
            .Prop(QStringLiteral("TransparentColor"), TypeInfoTColor(), &TqvxPictureView::TransparentColor,
                  &TqvxPictureView::SetTransparentColor)
            .Default(clWhite)
            .Take());
    return Info;
}
