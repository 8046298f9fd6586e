/*
 * A click number, counted from 1, picks one line of a fixed table, which is converted to ANSI and
 * set under a line with a face.
 */
#include "form/joke.h"

#include <iterator>

#include "platform/cp1251.h"

std::string XuLogText(int Clicks) {
    static const char* const kLines[] = {
        "А ты чего ждал?)",
        "А теперь?",
        "Да, ночь была еще та...",
        "Ты зашел сюда историю конвертить или кнопку нажимать?",
        "Я Wexlor",
        "off2 := (ReadSmall(@buf, p) + $01) * $400;",
        "Вот такую фигню приходица писать..",
        "Кто нажмет на кнопку тот дурак",
        "Тут уже ниче не поделаешь...",
        "Знаешь, а мне уже не весело.",
        "Еще раз нажмешь закрою программу.",
        "Чесна закрою!",
        "Даю последний шанс!!!",
    };
    constexpr int count = static_cast<int>(std::size(kLines));
    // Click 1 reads index 0 and click 13 index 12; zero, negative numbers and 14 upwards return
    // before the table is indexed.
    if (Clicks < 1 || Clicks > count) return {};
    return "(-_-)\r\n" + Ansi(kLines[Clicks - 1]);
}
