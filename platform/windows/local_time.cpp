/*
 * Reads the system's local clock and joins its date and time of day into one TDateTime.
 */
#include <windows.h>

#include "platform/datetime.h"

TDateTime Now() {
    SYSTEMTIME t;
    ::GetLocalTime(&t);
    TDateTime d = 0, tod = 0;
    TryEncodeDate(t.wYear, t.wMonth, t.wDay, d);
    // A leap second, 60, counts as 59.
    TryEncodeTime(t.wHour, t.wMinute, t.wSecond > 59 ? 59 : t.wSecond, t.wMilliseconds, tod);
    return ComposeDateTime(d, tod);
}
