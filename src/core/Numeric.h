#pragma once
// The runtime's number semantics, in one place. Every fraction is a double;
// integer conversions round half to even and raise Overflow (6) when the value
// does not fit; a value "held as a 32-bit float" goes through CSng.
#include <QString>
#include <QVariant>

#include <cstdint>

namespace vb {

// Conversion to a 16-bit / 32-bit integer, rounding half to even.
std::int16_t CInt(double value);
std::int32_t CLng(double value);
// Rounds to the nearest 32-bit float; a finite value beyond its range is an overflow.
float CSng(double value);

// Int(x): the largest whole number not above x.
double Int(double value);

// Checked integer arithmetic.
std::int16_t AddInt(std::int32_t a, std::int32_t b);
std::int16_t SubInt(std::int32_t a, std::int32_t b);
std::int16_t MulInt(std::int32_t a, std::int32_t b);
std::int32_t AddLng(std::int64_t a, std::int64_t b);
std::int32_t SubLng(std::int64_t a, std::int64_t b);
std::int32_t MulLng(std::int64_t a, std::int64_t b);

// Floating division: x / 0 raises Division by zero (11), 0 / 0 raises Overflow (6),
// a result beyond the double range raises Overflow.
double Div(double numerator, double denominator);
// Raises Overflow when a floating result is infinite or not a number.
double Checked(double value);

// Whether a value reads as a number: a number, or a text holding digits with an
// optional sign, decimal part and exponent, blanks around it allowed.
bool IsNumeric(const QVariant& value);
// The number a numeric value reads as; Type mismatch (13) for anything else.
double ToDouble(const QVariant& value);

// Format with a pattern of the forms "0", "#0", "#0.0", "###.0", "#0.00", "#0.000":
// the zeros before the point give the least number of integer digits, the places
// after it the number of decimals. Halves round away from zero.
//
// The rounding is done on the value's shortest decimal form at 15 significant
// digits, not on its exact binary value, so 1.005 with two decimals shows "1.01"
// (as written), and the exact tie 25.25 with one decimal shows "25.3". A result
// that rounds to zero shows no minus sign.
QString Format(double value, const QString& pattern);

// A whole number as plain decimal text.
QString Str(std::int64_t value);

} // namespace vb
