#include "Exceptions.h"

Exception::Exception(QString message)
    : FMessage(std::move(message))
    , FWhat(FMessage.toUtf8())
{
}

Exception::~Exception() = default;

void Exception::SetMessage(const QString &message)
{
    FMessage = message;
    FWhat = message.toUtf8();
}

bool Exception::InheritsFrom(const QString &className) const
{
    return className.compare(QLatin1String("Exception"), Qt::CaseInsensitive) == 0;
}

const char *Exception::what() const noexcept
{
    return FWhat.constData();
}
