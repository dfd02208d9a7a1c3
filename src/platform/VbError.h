#pragma once
// The one error type of the program: a number and a description, thrown and
// caught by the procedures' error traps (see modVorkul2XP::HandleError).
#include <QString>

#include <cstdint>
#include <exception>
#include <string>

class VbError : public std::exception {
public:
    VbError(std::int32_t number, QString description);

    std::int32_t number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

    // The runtime's own errors.
    static VbError Overflow();              // 6
    static VbError DivisionByZero();        // 11
    static VbError TypeMismatch();          // 13
    static VbError InvalidPropertyValue();  // 380
    static VbError SubscriptOutOfRange();   // 381: a grid row or column outside the grid
    static VbError InvalidUseOfNull();      // 94: a Null where a value is needed
    static VbError ItemNotFound();          // 3265: no such field in a record set
    static VbError ObjectClosed();          // 3704: operation on a closed object

private:
    std::int32_t m_number;
    QString m_description;
    std::string m_what;
};

namespace VbErrorCode {
inline constexpr std::int32_t Overflow = 6;
inline constexpr std::int32_t DivisionByZero = 11;
inline constexpr std::int32_t TypeMismatch = 13;
inline constexpr std::int32_t InvalidUseOfNull = 94;
inline constexpr std::int32_t InvalidPropertyValue = 380;
inline constexpr std::int32_t SubscriptOutOfRange = 381;
inline constexpr std::int32_t CouldNotCreateDsn = 513;
inline constexpr std::int32_t ItemNotFound = 3265;
inline constexpr std::int32_t ObjectClosed = 3704;
// What the database layer reports when the driver gives no number of its own.
inline constexpr std::int32_t UnspecifiedDatabaseError = -2147467259;
} // namespace VbErrorCode
