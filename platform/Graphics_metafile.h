#pragma once
// Stored Windows metafiles drawn: Windows metafiles (WMF, placeable or not) played record by
// record onto the painter (Graphics_metafile_wmf.cpp), enhanced metafiles (EMF) turned into SVG
// through libemf2svg (and WMF through libwmf's SVG device, for what asks for SVG). Readers
// trust their input more than a template deserves, so the record structure is checked here
// first: every record inside the data, sizes that advance, bitmaps their records can hold, an
// end record.
#include <QByteArray>
#include <QRectF>
#include <QSize>

class QPainter;

// The SVG document of a metafile, or an empty array for data that is not a well-formed
// metafile or that the library refuses.
QByteArray MetafileToSvg(const QByteArray &Data);

// Whether Data holds a complete enhanced metafile record chain, a complete Windows metafile
// record chain (with or without the placeable header).
bool IsWellFormedEnhancedMetafile(const QByteArray &Data);
bool IsWellFormedWindowsMetafile(const QByteArray &Data);

// Plays a Windows metafile's records onto Painter as the platform draws them, the picture's
// frame (the placeable header's, else the window its records set) filling Target and nothing
// drawn outside it. False, with nothing drawn, for data that is not a well-formed Windows
// metafile.
bool PlayWindowsMetafile(QPainter &Painter, const QRectF &Target, const QByteArray &Data);
// The picture's size in pixels at 96 per inch (empty for data that is no Windows metafile): the
// placeable header's frame in its units per inch, or the window of a metafile without one.
QSize WindowsMetafileSize(const QByteArray &Data);
