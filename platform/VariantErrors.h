#pragma once
// The exceptions Variant operations raise, with the platform's messages. Shared by the
// Variant_*.cpp files and the run-time library.
#include "Variant.h"

namespace VariantErrors {

// EVariantTypeCastError "Could not convert variant of type (UnicodeString) into type (Double)".
[[noreturn]] void RaiseCastError(TVarType from, TVarType to);
// EVariantInvalidOpError "Invalid variant operation".
[[noreturn]] void RaiseInvalidOp();
// EVariantOverflowError "Variant overflow".
[[noreturn]] void RaiseOverflow();
// EVariantBadIndexError "Variant or safe array index out of bounds".
[[noreturn]] void RaiseBadIndex();
// EVariantError "Variant is not an array".
[[noreturn]] void RaiseNotArray();
// EVariantError "Error creating variant or safe array".
[[noreturn]] void RaiseArrayCreate();
// EAccessViolation for a reference to an object that was freed.
[[noreturn]] void RaiseDeadObject();
// EDivByZero "Division by zero" (integer division).
[[noreturn]] void RaiseDivByZero();
// EZeroDivide "Floating point division by zero".
[[noreturn]] void RaiseZeroDivide();
// EInvalidOp "Invalid floating point operation".
[[noreturn]] void RaiseInvalidFloatOp();
// EOverflow "Floating point overflow".
[[noreturn]] void RaiseFloatOverflow();

} // namespace VariantErrors
