#pragma once
// Pictures that travel as base64 text.
#include <QBuffer>
#include <QString>

#include <memory>

class TImageUtil
{
public:
    TImageUtil() = delete;

    // A new stream holding the decoded bytes (white space skipped), positioned at its start.
    static std::unique_ptr<QBuffer> Base64ToStream(const QString &base64Data);
};
