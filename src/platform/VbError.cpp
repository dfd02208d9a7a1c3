/*
 * Builds the program's error values: the constructor fills all three fields at once, and the
 * factories pair a code from VbErrorCode with its fixed wording.
 */
#include "platform/VbError.h"

// The text is built here because what() hands out a pointer into m_what. It reads m_description,
// as the parameter has been moved from, so m_description must stay declared before m_what. Number
// 6 gives "6: Overflow".
VbError::VbError(std::int32_t number, QString description)
    : m_number(number)
    , m_description(std::move(description))
    , m_what(std::to_string(number) + ": " + m_description.toStdString())
{
}

// The factories return the error; throwing it is left to the caller.
VbError VbError::Overflow() { return {VbErrorCode::Overflow, QStringLiteral("Overflow")}; }
VbError VbError::DivisionByZero() { return {VbErrorCode::DivisionByZero, QStringLiteral("Division by zero")}; }
VbError VbError::TypeMismatch() { return {VbErrorCode::TypeMismatch, QStringLiteral("Type mismatch")}; }
VbError VbError::InvalidUseOfNull() { return {VbErrorCode::InvalidUseOfNull, QStringLiteral("Invalid use of Null")}; }
VbError VbError::InvalidPropertyValue()
{
    return {VbErrorCode::InvalidPropertyValue, QStringLiteral("Invalid property value")};
}
VbError VbError::SubscriptOutOfRange()
{
    return {VbErrorCode::SubscriptOutOfRange, QStringLiteral("Subscript out of range")};
}
VbError VbError::ItemNotFound()
{
    return {VbErrorCode::ItemNotFound,
            QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal.")};
}
VbError VbError::ObjectClosed()
{
    return {VbErrorCode::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed.")};
}
