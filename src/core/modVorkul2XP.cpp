/*
 * Supplies the shared services of the program: its folder and connection text, error reporting,
 * the input rules of text boxes and the conversions that accept null. Code run under Trap ends in
 * HandleError, which counts the error, drops repeats while a ScanErrorScope lives and shows a
 * message box. A text box gets its rule as a property and an event filter, which passes typed
 * keys, committed text and focus changes to the txt handlers. Those handlers read their limits
 * through NullToInteger, so rule texts and box contents follow the same number reading. The error
 * count and the scan state are plain globals without locking.
 */
#include "core/modVorkul2XP.h"

#include "core/Numeric.h"
#include "platform/FileLock.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <new>
#include <set>
#include <utility>

namespace modVorkul2XP {

std::unique_ptr<Connection> gConnection;
std::unique_ptr<FileLock> gDataFileLock;

QString VersionText()
{
    return QStringLiteral("v%1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionRevision);
}

QString DBConnectString() { return QStringLiteral("DSN=Vorkul2XP"); }

namespace {
// Reader and writer share this one function-local text, which is created at first use and so does
// not depend on the order in which globals are initialised.
QString& appPathOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString AppPath()
{
    return appPathOverride().isEmpty() ? QCoreApplication::applicationDirPath() : appPathOverride();
}

void SetAppPath(const QString& folder) { appPathOverride() = folder; }

QString MdacDownloadPage() { return QStringLiteral("https://www.unixodbc.org/"); }
QString JetDownloadPage() { return QStringLiteral("http://www.ch-werner.de/sqliteodbc/"); }

namespace {
std::uint64_t reportedErrors = 0;

// The errors the running scan has shown; scanDepth 0 when no scan runs.
int scanDepth = 0;
std::set<std::pair<QString, std::int32_t>> shownInScan;
} // namespace

std::uint64_t ReportedErrorCount() { return reportedErrors; }

ScanErrorScope::ScanErrorScope()
{
    // Just the outermost scope empties the set; an inner one shares what has already been shown.
    if (scanDepth++ == 0)
        shownInScan.clear();
}

ScanErrorScope::~ScanErrorScope()
{
    if (--scanDepth == 0)
        shownInScan.clear();
}

// The count goes up before the repeat test. With a scope open, error 13 from one source on 500
// rows gives one box and raises the count by 500; without a scope, each call shows its box.
void HandleError(const QString& source, const VbError& error)
{
    ++reportedErrors;
    if (scanDepth > 0 && !shownInScan.emplace(source, error.number()).second)
        return;
    const QString crlf = QStringLiteral("\r\n");
    QString message = QString::number(error.number()) + QStringLiteral(":") + crlf + error.description();
    if (source == QLatin1String("modVorkul2XP.Main")) {
        message += crlf + crlf + QStringLiteral("If this error is an ODBC or DSN error then:") + crlf
            + QStringLiteral("Visit ") + MdacDownloadPage() + QStringLiteral(" to get the latest MDAC package.")
            + crlf + crlf + QStringLiteral("Visit ") + JetDownloadPage()
            + QStringLiteral(" to get the latest Jet database engine.");
        MsgBox(message, MsgBoxStyle::OKOnly | MsgBoxStyle::Critical, source);
        return;
    }
    MsgBox(message, MsgBoxStyle::OKOnly, source);
}

// Call it from inside a catch block: the bare throw re-raises the current exception and ends the
// program when there is none. The specific handlers stand before std::exception because the first
// match wins, and std::bad_alloc would otherwise be reported as error 5.
void HandleError(const QString& source)
{
    try {
        throw;
    } catch (const VbError& e) {
        HandleError(source, e);
    } catch (const std::bad_alloc&) {
        HandleError(source, VbError(7, QStringLiteral("Out of memory")));
    } catch (const std::exception& e) {
        HandleError(source, VbError(5, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        HandleError(source, VbError(5, QStringLiteral("Invalid procedure call or argument")));
    }
}

// A form counts as loaded when its widget carries a true "formLoaded" property; a widget without
// the property reads as false. Names are compared without regard to case.
bool IsFormLoaded(const QString& name)
{
    bool found = false;
    Trap(QStringLiteral("modVorkul2XP.IsFormLoaded"), [&] {
        const QString wanted = name.toUpper();
        for (QWidget* w : QApplication::allWidgets()) {
            if (w->property("formLoaded").toBool() && w->objectName().toUpper() == wanted) {
                found = true;
                return;
            }
        }
    });
    return found;
}

// Rounds towards positive infinity: 2.1 gives 3 and -2.7 gives -2. The ceiling is already whole,
// so the rounding in CLng has no half to settle; its part is the range check. Checked turns an
// infinite or undefined value into an Overflow error first.
std::int32_t RoundUp(double value)
{
    return vb::CLng(std::ceil(vb::Checked(value)) + 0.0);
}

QString InputRule(const QLineEdit* box) { return box->property("InputRule").toString(); }

namespace {

struct Rule {
    std::int16_t maxLength;
    std::int16_t minimum;
    std::int16_t maximum;
    std::int16_t reset;
};

// Cuts the rule by position: one character for the length, three for the minimum, four for the
// maximum and the last three for the reset value. "30010999001" splits into 3, 001, 0999 and 001:
// up to 3 characters, 1 to 999, reset to 1. A part that is not numeric reads as 0.
Rule parseRule(const QString& rule)
{
    return {NullToInteger(rule.left(1)), NullToInteger(rule.mid(1, 3)), NullToInteger(rule.mid(4, 4)),
            NullToInteger(rule.right(3))};
}

bool isTextRule(const QString& rule) { return rule == QLatin1String("text"); }

} // namespace

void txtHilite(QLineEdit* box)
{
    Trap(QStringLiteral("modVorkul2XP.txtHilite"), [&] {
        if (!box->text().isEmpty())
            box->setSelection(0, static_cast<int>(box->text().size()));
    });
}

// Judges one typed character and sets key to 0 to refuse it; the caller must look at key
// afterwards. The range is not tested here, since a number being typed may pass through values
// outside it; txtLostFocus does that.
std::int16_t txtKeyPress(QLineEdit* box, std::int16_t& key)
{
    const bool ok = Trap(QStringLiteral("modVorkul2XP.txtKeyPress"), [&] {
        // Backspace passes even when the box is full.
        if (key == 8)
            return;
        const QString rule = InputRule(box);
        if (isTextRule(rule))
            return;
        const Rule r = parseRule(rule);
        // A full box still takes a character when text is selected, because the character replaces
        // the selection.
        if (box->text().size() >= r.maxLength && box->selectedText().size() < 1)
            key = 0;
        if (key != 0) {
            const bool accepted = (key >= '0' && key <= '9') || key == '-';
            if (!accepted)
                key = 0;
        }
    });
    // When the rule could not be applied, the key is refused as well as reported.
    if (!ok)
        key = 0;
    return key;
}

// With a range of 1 to 999 and a reset value of 1, leaving the box with "0" puts "1" in it.
void txtLostFocus(QLineEdit* box)
{
    Trap(QStringLiteral("modVorkul2XP.txtLostFocus"), [&] {
        const QString rule = InputRule(box);
        if (isTextRule(rule))
            return;
        const std::int16_t value = NullToInteger(box->text());
        const Rule r = parseRule(rule);
        // An emptied box gets its reset value back, so no numeric box is left blank.
        if (box->text().isEmpty() || value < r.minimum || value > r.maximum)
            box->setText(QString::number(r.reset));
    });
}

namespace {

// Forwards a text box's focus and key events to the shared handlers.
class InputRuleFilter : public QObject {
public:
    // The box is the parent, so Qt deletes the filter together with it.
    InputRuleFilter(QLineEdit* box, bool lostFocusRule)
        : QObject(box)
        , m_lostFocusRule(lostFocusRule)
    {
    }

protected:
    // Returning true keeps the event from the box; returning false lets the box handle it as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = static_cast<QLineEdit*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching windows or closing a popup menu also moves the focus, but the user has not
            // entered the box then, so the selection is left alone.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                // Deferred: the click that gave the focus would clear the selection.
                QPointer<QLineEdit> guard(box);
                // The box is the timer's context object, so the call is dropped if the box is
                // destroyed first; the focus is tested again because it may have moved on in the
                // meantime.
                QTimer::singleShot(0, box, [guard] {
                    if (guard && guard->hasFocus())
                        txtHilite(guard);
                });
            }
            break;
        }
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (m_lostFocusRule && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                && !closing(box))
                txtLostFocus(box);
            break;
        }
        case QEvent::KeyPress:
            return filterKey(box, static_cast<QKeyEvent*>(event));
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            // A number box takes no drop: dropped text would pass by its key rule.
            if (isTextRule(InputRule(box)))
                return false;
            event->ignore();
            return true;
        case QEvent::InputMethod:
            return filterCommit(box, static_cast<QInputMethodEvent*>(event));
        default:
            break;
        }
        return false;
    }

private:
    // A box losing the focus because its window closes is not being left by the user.
    static bool closing(const QLineEdit* box)
    {
        // An invisible box counts as closing. Otherwise the nearest widget upwards that carries
        // "formLoaded" decides, and without such a widget the box is treated as left by the user.
        if (!box->isVisible())
            return true;
        for (const QWidget* w = box; w; w = w->parentWidget()) {
            const QVariant loaded = w->property("formLoaded");
            if (loaded.isValid())
                return !loaded.toBool();
        }
        return false;
    }

    static bool filterKey(QLineEdit* box, QKeyEvent* event)
    {
        const QString text = event->text();
        const int k = event->key();
        // Keys that type no character, and navigation keys, go to the box as they are.
        if (text.isEmpty() || k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Return
            || k == Qt::Key_Enter || k == Qt::Key_Escape || k == Qt::Key_Delete)
            return false;
        // Backspace is given the code 8 that txtKeyPress lets through, whatever text the key event
        // carries.
        const char16_t original = k == Qt::Key_Backspace ? u'\b' : text.at(0).unicode();
        // Beyond the 16-bit key code the rule is judged here: only a free-text box takes it.
        if (original > 0x7FFF)
            return !isTextRule(InputRule(box));
        std::int16_t key = static_cast<std::int16_t>(original);
        txtKeyPress(box, key);
        if (key == 0)
            return true;
        // An accepted key is left to the box, which then does its normal editing.
        if (key == static_cast<std::int16_t>(original))
            return false;
        box->insert(QString(QChar(key)));
        return true;
    }

    // An input method's committed text goes in as if its characters were
    // typed one by one; the rest of the event (pre-edit text, replacement)
    // reaches the box as it is.
    static bool filterCommit(QLineEdit* box, QInputMethodEvent* event)
    {
        const QString committed = event->commitString();
        if (committed.isEmpty() || isTextRule(InputRule(box)))
            return false;
        // This copy comes back through the same filter. Its commit text is empty, so the test
        // above lets it pass and the filter does not handle it again.
        QInputMethodEvent rest(event->preeditString(), event->attributes());
        rest.setCommitString(QString(), event->replacementStart(), event->replacementLength());
        QCoreApplication::sendEvent(box, &rest);
        for (const QChar c : committed) {
            if (c.unicode() > 0x7FFF || !c.isPrint())
                continue;
            std::int16_t key = static_cast<std::int16_t>(c.unicode());
            // Each character is judged against the text left by the one before: with a limit of 3
            // and "12" in the box, a commit of "345" adds just the 3.
            txtKeyPress(box, key);
            if (key != 0)
                box->insert(QString(QChar(key)));
        }
        return true;
    }

    bool m_lostFocusRule;
};

} // namespace

void InstallInputRule(QLineEdit* box, const QString& rule, bool lostFocusRule)
{
    // The handlers read the property at each event, so a rule changed later takes effect without a
    // new filter.
    box->setProperty("InputRule", rule);
    box->installEventFilter(new InputRuleFilter(box, lostFocusRule));
}

// The tests run from the plainest to the loosest: null is false, a Boolean is itself, a number is
// true unless zero, and then the words True and False are tried. Other text, empty text included,
// raises Type mismatch.
bool NullToBoolean(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (vb::IsNumeric(value))
        return vb::ToDouble(value) != 0.0;
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    throw VbError::TypeMismatch();
}

namespace {

// Record sets hand whole numbers over as 64-bit integers; the scans read
// several per row, so these skip the general numeric test.
const qlonglong* wholeNumber(const QVariant& value)
{
    // The pointer leads into the variant itself and is good only while that variant lives
    // unchanged.
    return value.typeId() == QMetaType::LongLong ? static_cast<const qlonglong*>(value.constData()) : nullptr;
}

} // namespace

// Null and non-numeric values become 0, but a number outside 16 bits raises Overflow: "abc" gives
// 0, "2.5" gives 2 and 40000 is an error. Callers that must go on need a trap.
std::int16_t NullToInteger(const QVariant& value)
{
    if (const qlonglong* whole = wholeNumber(value))
        return vb::CInt(static_cast<double>(*whole));
    return vb::IsNumeric(value) ? vb::CInt(vb::ToDouble(value)) : std::int16_t{0};
}

std::int32_t NullToLong(const QVariant& value)
{
    if (const qlonglong* whole = wholeNumber(value))
        return vb::CLng(static_cast<double>(*whole));
    return vb::IsNumeric(value) ? vb::CLng(vb::ToDouble(value)) : 0;
}

float NullToSingle(const QVariant& value)
{
    return vb::IsNumeric(value) ? vb::CSng(vb::ToDouble(value)) : 0.0f;
}

QString NullToString(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    // Blanks only, as the database's own trimming does; other white space stays.
    QString text = value.toString();
    // The ends move inwards until they meet, so a text of blanks alone gives an empty text.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

// The quotes are part of the result, so callers add none: it's becomes 'it''s'.
QString SqlText(const QString& value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString SqlBool(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace modVorkul2XP
