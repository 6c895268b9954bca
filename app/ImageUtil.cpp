/*
 * Decodes base64 text into a new open buffer, rewound after writing and owned by the caller.
 */
#include "ImageUtil.h"

#include "Util.h"

std::unique_ptr<QBuffer> TImageUtil::Base64ToStream(const QString &base64Data)
{
    auto stream = std::make_unique<QBuffer>();
    stream->open(QIODevice::ReadWrite);
    TVyBase64::Base64ToStream(base64Data, *stream);
    stream->seek(0);
    return stream;
}
