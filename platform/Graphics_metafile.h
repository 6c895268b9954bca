#pragma once
// Stored Windows metafiles turned into SVG for drawing: enhanced metafiles (EMF) through
// libemf2svg, Windows metafiles (WMF, placeable or not) through libwmf's SVG device. Both
// libraries trust their input more than a template deserves, so the record structure is
// checked here first: every record inside the data, sizes that advance, an end record.
#include <QByteArray>

// The SVG document of a metafile, or an empty array for data that is not a well-formed
// metafile or that the library refuses.
QByteArray MetafileToSvg(const QByteArray &Data);

// Whether Data holds a complete enhanced metafile record chain, a complete Windows metafile
// record chain (with or without the placeable header).
bool IsWellFormedEnhancedMetafile(const QByteArray &Data);
bool IsWellFormedWindowsMetafile(const QByteArray &Data);
