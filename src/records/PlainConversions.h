#pragma once
// The game-data records' conversions of a column: unlike the null-safe ones, a
// Null is an error (Invalid use of Null), as is a value out of range.
#include "core/Numeric.h"
#include "platform/VbError.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace records {

inline std::int16_t ToInteger(const QVariant& value)
{
    if (value.isNull())
        throw VbError::InvalidUseOfNull();
    return vb::CInt(vb::ToDouble(value));
}

inline std::int32_t ToLong(const QVariant& value)
{
    if (value.isNull())
        throw VbError::InvalidUseOfNull();
    return vb::CLng(vb::ToDouble(value));
}

inline QString ToText(const QVariant& value)
{
    if (value.isNull())
        throw VbError::InvalidUseOfNull();
    return value.toString();
}

} // namespace records
