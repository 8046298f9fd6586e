/*
 * Spreads messages that share a minute over its seconds in one pass over the history, changing the
 * times in place and comparing each message with the one before it as already adjusted.
 */
#include "qip/seconds.h"

#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/strutils.h"

namespace {

constexpr TDateTime kOneMinute = 1.0 / (24 * 60);

}  // namespace

void GenerateSeconds(THistory& History) {
    if (!History.GenSeconds) return;
    TDateTime previous = 0;
    for (std::int32_t i = 0; i < History.Count(); ++i) {
        THistMes& mes = History.Items(i);
        const TDateTime t = mes.Time;
        if (t > previous + kOneMinute) {
            previous = t;
            continue;
        }
        TTimeParts parts;
        try {
            parts = DecodeTime(t);
            const TTimeParts prev = DecodeTime(previous);
            // Three messages at 10:00:05 become 10:00:05, 10:00:06 and 10:00:07; the count stops
            // at 59, so a message stays in its minute.
            if (parts.minute == prev.minute) {
                while (parts.second <= prev.second && parts.second < 59) ++parts.second;
                mes.Time = ComposeDateTime(DateOf(t), EncodeTime(parts.hour, parts.minute, parts.second, 0));
            }
        } catch (const std::exception&) {
            throw Exception(Format(Ansi("Ошибка при проверке секунд (%d:%d:%d)"),
                                   {parts.hour, parts.minute, parts.second}));
        }
        previous = mes.Time;
    }
}
