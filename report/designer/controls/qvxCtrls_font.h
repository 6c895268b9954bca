#pragma once
// The font-name box: every installed family and every Windows font name the substitution table
// can serve, sorted, under a section of the five fonts chosen last (kept in the settings store,
// section "MRUFont"), with a preview window that shows the highlighted name in its own face.
#include "controls/qvxCtrls.h"

#include "IniFiles.h"
#include "TObject.h"

#include <QPixmap>
#include <QWidget>

#include <memory>

class QLabel;

// Type flags carried by each item: TrueType (4) and device (2) fonts.
constexpr int TRUETYPE_FONTTYPE = 4;
constexpr int DEVICE_FONTTYPE = 2;

// A hidden pop-up tool window, 200 × 50, whose panel shows a font name in that font (size 18).
class TqvxFontPreview : public QWidget
{
    Q_OBJECT

public:
    explicit TqvxFontPreview(QWidget *AOwner = nullptr);
    void ShowFontName(const QString &Name);
    QLabel *Panel() const { return FPanel; }

private:
    QLabel *FPanel;
};

class TqvxFontComboBox : public TqvxCustomComboBox
{
    Q_OBJECT

public:
    explicit TqvxFontComboBox(QWidget *AOwner = nullptr);
    ~TqvxFontComboBox() override;

    bool ShowMRU = true;
    const QString &MRURegKey() const { return FMRURegKey; }
    // Empty text restores "\Software\Quorvi Works\MRUFont"; the value is kept, not used.
    void SetMRURegKey(const QString &Value);
    // The settings store of the recent fonts; owned by the control.
    TCustomIniFile *IniFile() const { return FIniFile.get(); }
    void SetIniFile(std::unique_ptr<TCustomIniFile> Value) { FIniFile = std::move(Value); }
    // Index of the last recent entry at the top of the list; -1 for none.
    int Numused() const { return FNumused; }
    // Fires for choices the user makes, never while the list is rebuilt.
    TNotifyEvent OnClick;
    TqvxFontPreview *Preview() const { return FPreview.get(); }

    // Rebuilds the list and its recent section; keeps the text when it is listed, else takes
    // the first item.
    virtual void PopulateList();
    // The user's choice of an item (the close of the list): the recent section and the store
    // follow it.
    void ChooseItem(int Index);
    // The type flags of an item.
    int FontType(int Index) const;
    int ItemHeight() const override;

    void showPopup() override;
    void hidePopup() override;

protected:
    void DrawImage(QPainter &Painter, const QRect &Rect) override;

private:
    friend class TqvxFontItemDelegate;
    const QPixmap &GlyphOf(int Type) const;
    void WriteRecent();
    void WriteSlot(int Slot, const QString &Name, int Type);
    // Writes what the store holds; a store that cannot be written keeps nothing, silently.
    void Flush();

    QString FMRURegKey;
    std::unique_ptr<TCustomIniFile> FIniFile;
    int FNumused = -1;
    bool FUpdating = false;
    std::unique_ptr<TqvxFontPreview> FPreview;
    QPixmap FTrueTypeGlyph;
    QPixmap FDeviceGlyph;
};
