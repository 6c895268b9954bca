#pragma once
// The picture object: a picture from the template, a file named at print time or a blob field of
// its data set, drawn stretched, centred or at its own size. On prepared pages it keeps only the
// number of its picture in the picture cache.
#include "Graphics_picture.h"
#include "qvxClass_views.h"

#include <QIODevice>

#include <cstdint>
#include <memory>

// Results of LoadPictureFromStream.
constexpr std::int32_t qvxS_OK = 0;
constexpr std::int32_t qvxE_INVALIDARG = std::int32_t(0x80070057u);

class TqvxPictureView : public TqvxView
{
public:
    explicit TqvxPictureView(TComponent *AOwner);
    ~TqvxPictureView() override;

    QVX_CLASS_INFO;

    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override;
    void GetData() override;
    QString Diff(TqvxComponent *AComponent) override;
    QString GetDescription() const override;

    // Recognises the format by the bytes at the stream's position (at 0 with ResetStreamPos),
    // after an optional blob header; qvxE_INVALIDARG and an empty picture for unknown data.
    std::int32_t LoadPictureFromStream(QIODevice *s, bool ResetStreamPos);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool Center() const { return FCenter; }
    void SetCenter(bool Value) { FCenter = Value; }
    const QString &FileLink() const { return FFileLink; }
    void SetFileLink(const QString &Value) { FFileLink = Value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value) { FImageIndex = Value; }
    bool KeepAspectRatio() const { return FKeepAspectRatio; }
    void SetKeepAspectRatio(bool Value) { FKeepAspectRatio = Value; }
    TPicture *Picture() const { return FPicture.get(); }
    void SetPicture(TPicture *Value) { FPicture->Assign(Value); }
    bool Stretched() const { return FStretched; }
    void SetStretched(bool Value) { FStretched = Value; }
    bool HightQuality() const { return FHightQuality; }
    void SetHightQuality(bool Value) { FHightQuality = Value; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value) { FTransparent = Value; }
    TColor TransparentColor() const { return FTransparentColor; }
    void SetTransparentColor(TColor Value) { FTransparentColor = Value; }

    // Whether ImageIndex and Picture are written (prepared pages store the index instead).
    bool IsImageIndexStored = false;
    bool IsPictureStored = true;
    // The picture changed since it was last handed to the picture cache.
    bool PictureChanged() const { return FPictureChanged; }
    // A run hands every picture to the prepared pages' cache again.
    void MarkPictureChanged() { FPictureChanged = true; }
    // The designer's picture cache now holds exactly this picture at ImageIndex.
    void ClearPictureChanged() { FPictureChanged = false; }

private:
    void HandlePictureChange();

    bool FAutoSize = false;
    bool FCenter = false;
    QString FFileLink;
    int FImageIndex = 0;
    bool FKeepAspectRatio = true;
    std::unique_ptr<TPicture> FPicture;
    bool FStretched = true;
    bool FHightQuality = false;
    bool FTransparent = false;
    TColor FTransparentColor = clWhite;
    bool FPictureChanged = false;
};
