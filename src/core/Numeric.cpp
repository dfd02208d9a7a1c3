#include "core/Numeric.h"

#include "platform/VbError.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vb {

namespace {

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4. NaN has to be refused here, because
// both comparisons of the caller's range test would be false for it.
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
    // Rounding comes before the range test: for 16 bits 32767.4 fits as 32767, while 32767.5
    // rounds to 32768 and overflows.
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

// Rounds toward minus infinity: -2.5 gives -3, where a cast would give -2. NaN and infinity pass
// through unchanged.
double Int(double value) { return std::floor(value); }

// One operand is widened to 64 bits first, so the operation itself cannot overflow and just the
// result is judged: MulInt(200, 200) is 40000 and raises Overflow.
std::int16_t AddInt(std::int32_t a, std::int32_t b) { return checkedRange<std::int16_t>(std::int64_t{a} + b); }
std::int16_t SubInt(std::int32_t a, std::int32_t b) { return checkedRange<std::int16_t>(std::int64_t{a} - b); }
std::int16_t MulInt(std::int32_t a, std::int32_t b) { return checkedRange<std::int16_t>(std::int64_t{a} * b); }

std::int32_t AddLng(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    // With 64-bit operands the sum itself can wrap, and a wrapped sum could land back inside the
    // 32-bit range; this catches it before the range test.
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
    // Negative zero compares equal to 0.0 and is caught too. NaN / 0 is treated like 0 / 0.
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

// Compiled on the first call and then shared. It takes "12", "12.", ".5", "- 3" and "1e5", and
// refuses an empty text, a lone "." and "1,5".
const QRegularExpression& numericPattern()
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*[+-]?\s*(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return re;
}

// Format's common case in integer arithmetic: |value| from 1e-5 to below
// 1e15 with at most six decimals, which covers every number the scans write.
// It gives what the general path gives: the value rounded to 15 significant
// digits, ties to even as printf does, then half up at the last decimal.
bool formatCommon(double value, int decimals, int minIntDigits, QString& out)
{
    using u128 = unsigned __int128;
    const double a = std::fabs(value);
    if (!(a >= 1e-5 && a < 1e15) || decimals > 6)
        return false;
    static constexpr auto pow10 = [] {
        std::array<std::uint64_t, 20> p{};
        p[0] = 1;
        for (std::size_t i = 1; i < p.size(); ++i)
            p[i] = p[i - 1] * 10;
        return p;
    }();
    // a = m × 2^-shift exactly; a is a normal number here.
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biased; // 3 to 70 in this range
    // 15 significant digits: d = a × 10^(14 - e) with 10^14 <= d < 10^15.
    // 2^(top) <= a < 2^(top + 1), so e is floor(top × log10 2) or one more.
    const int top = biased - 1023;
    int e = (top * 78913) >> 18;
    u128 scaled = 0;
    u128 whole = 0;
    for (int tries = 0;; ++tries) {
        if (tries > 2 || e > 14 || 14 - e > 19)
            return false;
        scaled = u128(m) * pow10[14 - e];
        whole = scaled >> shift;
        if (whole < pow10[14])
            --e;
        else if (whole >= pow10[15])
            ++e;
        else
            break;
    }
    const u128 rest = scaled & ((u128(1) << shift) - 1);
    const u128 half = u128(1) << (shift - 1);
    std::uint64_t digits = static_cast<std::uint64_t>(whole);
    if (rest > half || (rest == half && (digits & 1)))
        ++digits;
    if (digits == pow10[15]) {
        digits = pow10[14];
        ++e;
    }
    // round(a × 10^decimals) from the first (e + 1 + decimals) digits, half up.
    const int keep = e + 1 + decimals;
    std::uint64_t intPart = 0;
    std::uint64_t fracPart = 0;
    if (keep >= 15) {
        // Every digit kept, zeros after: up to 10^21, more than 64 bits.
        const u128 n = u128(digits) * pow10[keep - 15];
        intPart = static_cast<std::uint64_t>(n / pow10[decimals]);
        fracPart = static_cast<std::uint64_t>(n % pow10[decimals]);
    } else if (keep >= 0) {
        const std::uint64_t n = digits / pow10[15 - keep] + ((digits / pow10[14 - keep]) % 10 >= 5 ? 1 : 0);
        intPart = n / pow10[decimals];
        fracPart = n % pow10[decimals];
    }
    const bool zero = intPart == 0 && fracPart == 0;

    char intDigits[24];
    int intLength = 0;
    if (intPart > 0)
        intLength = static_cast<int>(std::to_chars(intDigits, intDigits + sizeof intDigits, intPart).ptr - intDigits);
    const int pad = std::max(minIntDigits - intLength, 0);
    const bool minus = std::signbit(value) && !zero;
    out = QString(qsizetype(minus) + pad + intLength + (decimals > 0 ? 1 + decimals : 0), Qt::Uninitialized);
    QChar* at = out.data();
    if (minus)
        *at++ = QLatin1Char('-');
    for (int i = 0; i < pad; ++i)
        *at++ = QLatin1Char('0');
    for (int i = 0; i < intLength; ++i)
        *at++ = QLatin1Char(intDigits[i]);
    if (decimals > 0) {
        *at++ = QLatin1Char('.');
        for (int i = decimals - 1; i >= 0; --i)
            *at++ = QLatin1Char(static_cast<char>('0' + (fracPart / pow10[i]) % 10));
    }
    return true;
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
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QStringView intPart = point < 0 ? QStringView(pattern) : QStringView(pattern).left(point);
    const int decimals = point < 0 ? 0 : static_cast<int>(pattern.size() - point - 1);
    const int minIntDigits = static_cast<int>(intPart.count(QLatin1Char('0')));

    if (QString common; formatCommon(value, decimals, minIntDigits, common))
        return common;

    const bool negative = std::signbit(value) && value != 0.0;
    // Shortest decimal form at 15 significant digits: d.dddddddddddddde±XX.
    // The scans format two numbers per row, so the digits stay plain chars
    // until the result is made; to_chars writes what printf would, whatever
    // the locale.
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const char* ePos = std::find(buf, written.ptr, 'e');
    std::string digits(buf, 1);
    digits.append(buf + 2, std::size_t(ePos - (buf + 2)));
    int exponent = 0;
    std::from_chars(ePos + (ePos[1] == '+' ? 2 : 1), written.ptr, exponent);
    // value = 0.digits × 10^(exponent + 1); keep (exponent + 1 + decimals) digits.
    const int keep = exponent + 1 + decimals;
    std::string kept;
    bool roundUp = false;
    if (keep < 0) {
        kept.clear();
    } else if (keep >= static_cast<int>(digits.size())) {
        kept = digits;
        kept.append(std::size_t(keep) - digits.size(), '0');
    } else {
        kept.assign(digits, 0, std::size_t(keep));
        roundUp = digits[std::size_t(keep)] >= '5';
    }
    // kept holds the digits of round(|value| × 10^decimals), maybe empty.
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[std::size_t(i)] == '9') {
                kept[std::size_t(i)] = '0';
            } else {
                ++kept[std::size_t(i)];
                break;
            }
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
    }
    // Split into integer and fraction digits.
    if (static_cast<int>(kept.size()) < decimals)
        kept.insert(0, std::size_t(decimals) - kept.size(), '0');
    std::string integer = kept.substr(0, kept.size() - std::size_t(decimals));
    const std::string fraction = kept.substr(kept.size() - std::size_t(decimals));
    const std::size_t nonZero = integer.find_first_not_of('0');
    integer.erase(0, nonZero == std::string::npos ? integer.size() : nonZero);
    if (static_cast<int>(integer.size()) < minIntDigits)
        integer.insert(0, std::size_t(minIntDigits) - integer.size(), '0');
    const bool allZero = integer.find_first_not_of('0') == std::string::npos
                         && fraction.find_first_not_of('0') == std::string::npos;
    std::string result;
    if (negative && !allZero)
        result += '-';
    result += integer;
    if (decimals > 0) {
        result += '.';
        result += fraction;
    }
    return QString::fromLatin1(result.data(), static_cast<qsizetype>(result.size()));
}

QString Str(std::int64_t value)
{
    // The scans write four of these per row; QString::number goes through the
    // locale. Acts and levels are small, and a shared text costs no allocation.
    constexpr std::int64_t kShared = 128;
    if (value >= 0 && value < kShared) {
        static const std::array<QString, kShared> shared = [] {
            std::array<QString, kShared> texts;
            for (std::size_t i = 0; i < texts.size(); ++i)
                texts[i] = QString::number(static_cast<qulonglong>(i));
            return texts;
        }();
        return shared[static_cast<std::size_t>(value)];
    }
    char buf[24];
    const auto written = std::to_chars(buf, buf + sizeof buf, value);
    QString text(static_cast<qsizetype>(written.ptr - buf), Qt::Uninitialized);
    std::copy(buf, written.ptr, text.data());
    return text;
}

} // namespace vb
