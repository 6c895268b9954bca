#pragma once
// Pictures as the platform holds them: TGraphic and its classes (bitmap, JPEG, PNG, icon,
// metafile), and TPicture, the owner of one graphic that report objects publish.
//
// Raster graphics decode through QImage and keep the bytes they were loaded from, so that a
// picture saved again (template, picture cache) is the same byte string and nothing is lost to
// re-encoding. Metafiles are kept as bytes with their size and drawn from them.
//
// TPicture's extra property "Data" is the platform's stream form: the graphic's class name as a
// short string (length byte, ANSI characters), then the graphic's own data form (bitmaps, JPEG
// images and metafiles with a 32-bit length in front, the others as their file bytes).
#include "Components.h"
#include "Exceptions.h"
#include "PlatformTypes.h"

#include <QByteArray>
#include <QImage>
#include <QPicture>
#include <QIODevice>
#include <QRect>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>

class QPainter;

QVX_DECLARE_EXCEPTION(EInvalidGraphic, Exception)

class TGraphic : public TPersistent
{
public:
    TGraphic() = default;
    QVX_CLASS_INFO;

    virtual bool Empty() const { return FData.isEmpty() && FImage.isNull(); }
    virtual int Width() const { return FImage.width(); }
    virtual int Height() const { return FImage.height(); }
    // Resizing is the business of the classes that can (bitmaps, metafiles); others keep their size.
    virtual void SetWidth(int) {}
    virtual void SetHeight(int) {}
    // Reads the graphic from the stream's position to its end; EInvalidGraphic when the bytes
    // are not of this class's format (the graphic is then empty).
    virtual void LoadFromStream(QIODevice &Stream);
    virtual void SaveToStream(QIODevice &Stream) const;
    // EInvalidGraphic for an empty file too: a file holds a picture or is bad data (no bytes in
    // a stream or a stored property are an empty graphic).
    void LoadFromFile(const QString &FileName);
    void SaveToFile(const QString &FileName) const;
    // The data form inside a picture's "Data" property.
    virtual void ReadData(QIODevice &Stream);
    virtual void WriteData(QIODevice &Stream) const;
    // Stretches the graphic into Rect (device pixels).
    virtual void Draw(QPainter &Canvas, const QRect &Rect) const;
    // The decoded pixels (null for an empty graphic or a metafile).
    const QImage &Image() const { return FImage; }
    // Replaces the graphic by an image; the stored bytes are made anew on save.
    void SetImage(const QImage &Value);
    // The bytes the graphic was loaded from (empty when it was made from an image).
    const QByteArray &Bytes() const { return FData; }

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);

    void Assign(const TPersistent *Source) override;
    std::function<void(TPersistent *Sender)> OnChange;

protected:
    // A graphic published on its own (a button's glyph) streams its data form as "Data".
    void DefineProperties(TFiler &Filer) override;
    // The Qt format name used to decode and encode ("BMP", "JPEG", ...); empty for metafiles.
    virtual const char *Format() const = 0;
    // Keeps bytes it cannot decode (decoding waits for the first use, which then shows nothing)
    // instead of refusing them.
    virtual bool DecodesLazily() const { return false; }
    // Bytes for a graphic made from an image.
    QByteArray Encoded() const;
    void LoadBytes(const QByteArray &Bytes);
    // ReadData/WriteData with a 32-bit length in front.
    void ReadSizedData(QIODevice &Stream);
    void WriteSizedData(QIODevice &Stream) const;
    void Changed();

    QImage FImage;
    QByteArray FData;
    bool FTransparent = false;
};

class TCanvas;

class TBitmap : public TGraphic
{
public:
    TBitmap();
    ~TBitmap() override;
    QVX_CLASS_INFO;
    // Draws into the bitmap's pixels; made on first use.
    TCanvas *Canvas();
    // A new size keeps the pixels that fit; new ones are white. A bitmap with one side 0 has no
    // pixels but keeps the other side for when it gets its second.
    int Width() const override { return FImage.isNull() ? FWidth : FImage.width(); }
    int Height() const override { return FImage.isNull() ? FHeight : FImage.height(); }
    void SetWidth(int Value) override { SetSize(Value, Height()); }
    void SetHeight(int Value) override { SetSize(Width(), Value); }
    void SetSize(int AWidth, int AHeight);
    void ReadData(QIODevice &Stream) override { ReadSizedData(Stream); }
    void WriteData(QIODevice &Stream) const override { WriteSizedData(Stream); }

protected:
    const char *Format() const override { return "BMP"; }

private:
    std::unique_ptr<TCanvas> FCanvas;
    int FWidth = 0;
    int FHeight = 0;
};

class TJPEGImage : public TGraphic
{
public:
    TJPEGImage() = default;
    QVX_CLASS_INFO;
    void ReadData(QIODevice &Stream) override { ReadSizedData(Stream); }
    void WriteData(QIODevice &Stream) const override { WriteSizedData(Stream); }

protected:
    const char *Format() const override { return "JPEG"; }
    bool DecodesLazily() const override { return true; }
};

class TPngImage : public TGraphic
{
public:
    TPngImage() = default;
    QVX_CLASS_INFO;

protected:
    const char *Format() const override { return "PNG"; }
};

class TIcon : public TGraphic
{
public:
    TIcon() = default;
    QVX_CLASS_INFO;

protected:
    const char *Format() const override { return "ICO"; }
};

// Windows metafiles (WMF, placeable or not, and EMF): kept as bytes; the size comes from the
// header (or a plain WMF's window). Data that is not a complete metafile is refused.
// A metafile drawn through a TMetafileCanvas holds the recorded picture instead and plays it.
class TMetafile : public TGraphic
{
public:
    TMetafile() = default;
    QVX_CLASS_INFO;
    bool Empty() const override { return TGraphic::Empty() && FPicture.isNull(); }
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void SetWidth(int Value) override { FWidth = std::max(Value, 0); }
    void SetHeight(int Value) override { FHeight = std::max(Value, 0); }
    // Takes a recorded picture; a metafile without a size takes the picture's.
    void SetPicture(const QPicture &Picture);
    const QPicture &Picture() const { return FPicture; }
    // Another metafile: its data, size and recorded picture; a raster graphic: its pixels drawn
    // at their own size.
    void Assign(const TPersistent *Source) override;
    void LoadFromStream(QIODevice &Stream) override;
    void ReadData(QIODevice &Stream) override { ReadSizedData(Stream); }
    void WriteData(QIODevice &Stream) const override { WriteSizedData(Stream); }
    // Plays a Windows metafile's records, draws an enhanced one through SVG (see
    // Graphics_metafile.h), inside Rect either way.
    void Draw(QPainter &Canvas, const QRect &Rect) const override;

protected:
    const char *Format() const override { return ""; }

private:
    int FWidth = 0;
    int FHeight = 0;
    // The SVG of the data it was made from, kept while that data is the graphic's: a page
    // background is drawn again and again.
    mutable QByteArray FSvgSource;
    mutable QByteArray FSvg;
    // A picture recorded through a metafile canvas; stored metafile data is drawn as SVG.
    QPicture FPicture;
};

// A new graphic of the class that has this name (without regard to case; "TPNGObject" is the
// PNG class's older name); nullptr for an unknown name.
std::unique_ptr<TGraphic> CreateGraphicByClassName(const QString &ClassName);
// A new graphic for a file extension with or without the dot ("bmp", ".JPG"); nullptr when none.
std::unique_ptr<TGraphic> CreateGraphicByExtension(const QString &Extension);

class TPicture : public TPersistent
{
public:
    TPicture();
    ~TPicture() override;
    QVX_CLASS_INFO;

    TGraphic *Graphic() const { return FGraphic.get(); }
    // A copy of Value (nil clears).
    void SetGraphic(const TGraphic *Value);
    void TakeGraphic(std::unique_ptr<TGraphic> Value);
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

    // Picture or graphic (copied), nil clears.
    void Assign(const TPersistent *Source) override;
    // The graphic class by extension; EInvalidGraphic for an unknown extension or bad data.
    void LoadFromFile(const QString &FileName);
    void SaveToFile(const QString &FileName) const;
    // The "Data" stream form (see the file comment); reading bad data leaves the picture empty
    // and raises EReadError.
    void ReadData(QIODevice &Stream);
    void WriteData(QIODevice &Stream) const;

    std::function<void(TPersistent *Sender)> OnChange;

protected:
    void DefineProperties(TFiler &Filer) override;

private:
    void Changed();
    std::unique_ptr<TGraphic> FGraphic;
};

// Start-up and shut-down of the unit: the graphic classes and TPicture by name.
void RegisterPictureClasses();
void UnRegisterPictureClasses();
