#pragma once
// The platform's exception classes. Scripts read ExceptionClassName and ExceptionMessage, and
// templates show the messages, so every error the toolkit raises carries the class name the
// original run-time library would have used and a user-visible message.
#include <QString>

#include <exception>
#include <memory>

class Exception : public std::exception
{
public:
    explicit Exception(QString message = {});
    ~Exception() override;

    const QString &Message() const { return FMessage; }
    void SetMessage(const QString &message);

    // The class name as scripts and error texts see it ("EConvertError", ...).
    virtual QString ClassName() const { return QStringLiteral("Exception"); }
    // Is-a test by class name along the platform hierarchy.
    virtual bool InheritsFrom(const QString &className) const;
    // A copy that keeps the dynamic type, for re-raising after an except block.
    virtual std::unique_ptr<Exception> Clone() const { return std::make_unique<Exception>(*this); }
    [[noreturn]] virtual void Raise() const { throw *this; }

    const char *what() const noexcept override;

private:
    QString FMessage;
    QByteArray FWhat;
};

// Declares an exception class of the platform hierarchy: its name, its base, copying and raising
// that keep the dynamic type.
template <typename Self, typename Base>
class TExceptionOf : public Base
{
public:
    using Base::Base;
    bool InheritsFrom(const QString &className) const override
    {
        return className.compare(Self::StaticClassName(), Qt::CaseInsensitive) == 0 || Base::InheritsFrom(className);
    }
    QString ClassName() const override { return Self::StaticClassName(); }
    std::unique_ptr<Exception> Clone() const override
    {
        return std::make_unique<Self>(static_cast<const Self &>(*this));
    }
    [[noreturn]] void Raise() const override { throw static_cast<const Self &>(*this); }
};

#define QVX_DECLARE_EXCEPTION(Name, Base)                                                          \
    class Name : public TExceptionOf<Name, Base>                                                   \
    {                                                                                              \
    public:                                                                                        \
        using TExceptionOf<Name, Base>::TExceptionOf;                                              \
        static QString StaticClassName() { return QStringLiteral(#Name); }                         \
    };

// Hierarchy as the platform has it.
QVX_DECLARE_EXCEPTION(EAbort, Exception)
QVX_DECLARE_EXCEPTION(EConvertError, Exception)
QVX_DECLARE_EXCEPTION(EIntError, Exception)
QVX_DECLARE_EXCEPTION(EDivByZero, EIntError)
QVX_DECLARE_EXCEPTION(ERangeError, EIntError)
QVX_DECLARE_EXCEPTION(EIntOverflow, EIntError)
QVX_DECLARE_EXCEPTION(EMathError, Exception)
QVX_DECLARE_EXCEPTION(EInvalidOp, EMathError)
QVX_DECLARE_EXCEPTION(EZeroDivide, EMathError)
QVX_DECLARE_EXCEPTION(EOverflow, EMathError)
QVX_DECLARE_EXCEPTION(EUnderflow, EMathError)
QVX_DECLARE_EXCEPTION(EVariantError, Exception)
QVX_DECLARE_EXCEPTION(EVariantTypeCastError, EVariantError)
QVX_DECLARE_EXCEPTION(EVariantOverflowError, EVariantError)
QVX_DECLARE_EXCEPTION(EVariantInvalidOpError, EVariantError)
QVX_DECLARE_EXCEPTION(EVariantBadIndexError, EVariantError)
QVX_DECLARE_EXCEPTION(EVariantArrayLockedError, EVariantError)
QVX_DECLARE_EXCEPTION(EInvalidPointer, Exception)
QVX_DECLARE_EXCEPTION(EInvalidCast, Exception)
QVX_DECLARE_EXCEPTION(EAccessViolation, Exception)
QVX_DECLARE_EXCEPTION(EOutOfMemory, Exception)
QVX_DECLARE_EXCEPTION(EListError, Exception)
QVX_DECLARE_EXCEPTION(EStringListError, Exception)
QVX_DECLARE_EXCEPTION(EStreamError, Exception)
QVX_DECLARE_EXCEPTION(EFCreateError, EStreamError)
QVX_DECLARE_EXCEPTION(EFOpenError, EStreamError)
QVX_DECLARE_EXCEPTION(EFilerError, EStreamError)
QVX_DECLARE_EXCEPTION(EReadError, EFilerError)
QVX_DECLARE_EXCEPTION(EWriteError, EFilerError)
QVX_DECLARE_EXCEPTION(EClassNotFound, EFilerError)
QVX_DECLARE_EXCEPTION(EInOutError, Exception)
QVX_DECLARE_EXCEPTION(EOSError, Exception)
QVX_DECLARE_EXCEPTION(EEncodingError, Exception)
QVX_DECLARE_EXCEPTION(EIniFileException, Exception)
QVX_DECLARE_EXCEPTION(ERegistryException, Exception)
QVX_DECLARE_EXCEPTION(EComponentError, Exception)
QVX_DECLARE_EXCEPTION(EPropertyError, Exception)
QVX_DECLARE_EXCEPTION(EInvalidOperation, Exception)
QVX_DECLARE_EXCEPTION(EDatabaseError, Exception)
QVX_DECLARE_EXCEPTION(EPrinter, Exception)
QVX_DECLARE_EXCEPTION(EOleError, Exception)
QVX_DECLARE_EXCEPTION(EOleSysError, EOleError)
