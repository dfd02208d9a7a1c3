#include "core/Numeric.h"

#include "platform/VbError.h"

#include <QRegularExpression>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vb {

namespace {

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        throw VbError::Overflow();
    // nearbyint follows the current rounding mode, which the program never changes
    // from round-to-nearest-even.
    return std::nearbyint(value);
}

template <typename T>
T toInteger(double value)
{
    const double r = roundHalfEven(value);
    if (r < static_cast<double>(std::numeric_limits<T>::min()) || r > static_cast<double>(std::numeric_limits<T>::max()))
        throw VbError::Overflow();
    return static_cast<T>(r);
}

template <typename T>
T checkedRange(std::int64_t value)
{
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        throw VbError::Overflow();
    return static_cast<T>(value);
}

} // namespace

std::int16_t CInt(double value) { return toInteger<std::int16_t>(value); }
std::int32_t CLng(double value) { return toInteger<std::int32_t>(value); }

float CSng(double value)
{
    if (std::isnan(value))
        throw VbError::Overflow();
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        // Values that round down to FLT_MAX still fit.
        const float f = static_cast<float>(value);
        if (std::isinf(f))
            throw VbError::Overflow();
        return f;
    }
    if (!std::isfinite(value))
        throw VbError::Overflow();
    return static_cast<float>(value);
}

double Int(double value) { return std::floor(value); }

std::int16_t AddInt(std::int32_t a, std::int32_t b) { return checkedRange<std::int16_t>(std::int64_t{a} + b); }
std::int16_t SubInt(std::int32_t a, std::int32_t b) { return checkedRange<std::int16_t>(std::int64_t{a} - b); }
std::int16_t MulInt(std::int32_t a, std::int32_t b) { return checkedRange<std::int16_t>(std::int64_t{a} * b); }

std::int32_t AddLng(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        throw VbError::Overflow();
    return checkedRange<std::int32_t>(r);
}
std::int32_t SubLng(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    if (__builtin_sub_overflow(a, b, &r))
        throw VbError::Overflow();
    return checkedRange<std::int32_t>(r);
}
std::int32_t MulLng(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        throw VbError::Overflow();
    return checkedRange<std::int32_t>(r);
}

double Div(double numerator, double denominator)
{
    if (denominator == 0.0) {
        if (numerator == 0.0 || std::isnan(numerator))
            throw VbError::Overflow();
        throw VbError::DivisionByZero();
    }
    return Checked(numerator / denominator);
}

double Checked(double value)
{
    if (!std::isfinite(value))
        throw VbError::Overflow();
    return value;
}

namespace {

const QRegularExpression& numericPattern()
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*[+-]?\s*(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return re;
}

} // namespace

bool IsNumeric(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return false;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        break;
    }
    return numericPattern().match(value.toString()).hasMatch();
}

double ToDouble(const QVariant& value)
{
    if (!IsNumeric(value))
        throw VbError::TypeMismatch();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0; // True is -1, as in the database's Yes/No columns
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
        return static_cast<double>(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
        return static_cast<double>(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    default:
        break;
    }
    QString text = value.toString().trimmed();
    text.remove(QLatin1Char(' '));
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        throw VbError::Overflow(); // the pattern matched, so only the range can fail
    return d;
}

QString Format(double value, const QString& pattern)
{
    if (!std::isfinite(value))
        return value > 0 ? QStringLiteral("inf") : (value < 0 ? QStringLiteral("-inf") : QStringLiteral("nan"));
    const int point = pattern.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const int decimals = point < 0 ? 0 : static_cast<int>(pattern.size() - point - 1);
    const int minIntDigits = static_cast<int>(intPart.count(QLatin1Char('0')));

    const bool negative = std::signbit(value) && value != 0.0;
    // Shortest decimal form at 15 significant digits: d.dddddddddddddde±XX
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    const QString s = QString::fromLatin1(buf);
    const int ePos = s.indexOf(QLatin1Char('e'));
    QString digits = s.left(ePos);
    digits.remove(QLatin1Char('.'));
    const int exponent = s.mid(ePos + 1).toInt();
    // value = 0.digits × 10^(exponent + 1); keep (exponent + 1 + decimals) digits.
    const int keep = exponent + 1 + decimals;
    QString kept;
    bool roundUp = false;
    if (keep < 0) {
        kept = QString();
    } else if (keep >= digits.size()) {
        kept = digits + QString(keep - digits.size(), QLatin1Char('0'));
    } else {
        kept = digits.left(keep);
        roundUp = digits.at(keep) >= QLatin1Char('5');
    }
    // kept holds the digits of round(|value| × 10^decimals), maybe empty.
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[i] == QLatin1Char('9')) {
                kept[i] = QLatin1Char('0');
            } else {
                kept[i] = QChar(kept[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            kept.prepend(QLatin1Char('1'));
    }
    // Split into integer and fraction digits.
    if (kept.size() < decimals)
        kept = QString(decimals - kept.size(), QLatin1Char('0')) + kept;
    QString integer = kept.left(kept.size() - decimals);
    const QString fraction = kept.right(decimals);
    while (integer.size() > 1 && integer.startsWith(QLatin1Char('0')))
        integer.remove(0, 1);
    if (integer == QLatin1String("0"))
        integer.clear();
    if (integer.size() < minIntDigits)
        integer = QString(minIntDigits - integer.size(), QLatin1Char('0')) + integer;
    bool allZero = true;
    for (QChar c : integer + fraction)
        if (c != QLatin1Char('0'))
            allZero = false;
    QString result = integer;
    if (decimals > 0)
        result += QLatin1Char('.') + fraction;
    if (negative && !allZero)
        result.prepend(QLatin1Char('-'));
    return result;
}

QString Str(std::int64_t value) { return QString::number(value); }

} // namespace vb
