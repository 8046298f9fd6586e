/*
 * Checks the texts the log writes and how it tells failures from notes. FormatLogEntry adds the
 * time, ExceptionLogText turns an exception into a line, and LogEntryKind classes a line by its
 * wording alone. The wording is therefore shared by writer and classifier, and changing a message
 * in one place can change its kind. Texts inside the program are ANSI, so the UTF-8 literals here
 * are converted before or after the call.
 */
#include "core/log.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "platform/cp1251.h"
#include "platform/exceptions.h"

TEST(Log, EntryFormats) {
    const TDateTime t = EncodeDate(2007, 3, 5) + EncodeTime(14, 3, 27);
    EXPECT_EQ(FormatLogEntry("text", true, t), "[14:03:27]: text");
    EXPECT_EQ(FormatLogEntry("text", false, t), "text");
    EXPECT_EQ(FormatLogEntry("", false, t), "");
    EXPECT_EQ(FormatLogEntry("", true, t), "[14:03:27]: ");
    // The time goes before the entry once, not before each of its lines.
    EXPECT_EQ(FormatLogEntry("a\r\nb", true, t), "[14:03:27]: a\r\nb");
}

TEST(Log, ExceptionTexts) {
    // An exception_ptr keeps the real type of each exception, so different classes can share one
    // array.
    struct Case { std::exception_ptr e; std::string text; };
    const Case cases[] = {
        {std::make_exception_ptr(Exception(Ansi("Поле 'Ник' не заполнено"))),
         "Ошибка программы: Поле 'Ник' не заполнено"},
        {std::make_exception_ptr(EInOutError("Read beyond end of file")),
         "Ошибка программы: EInOutError, Read beyond end of file"},
        {std::make_exception_ptr(EConvertError("'x' is not a valid time")),
         "Ошибка программы: EConvertError, 'x' is not a valid time"},
        {std::make_exception_ptr(EIniFileException("Unable to write to /x/tramlo.ini")),
         "Ошибка программы: EIniFileException, Unable to write to /x/tramlo.ini"},
        {std::make_exception_ptr(std::bad_alloc()), "Ошибка программы: EOutOfMemory, Out of memory"},
    };
    for (const auto& c : cases) {
        try {
            // Rethrowing lets the text be built from a base reference, as in a general handler. A
            // plain Exception gives only its message, derived classes add their name, and
            // bad_alloc is reported as EOutOfMemory.
            std::rethrow_exception(c.e);
        } catch (const std::exception& e) {
            EXPECT_EQ(AnsiToUtf8(ExceptionLogText(e)), c.text);
        }
    }
}

TEST(Log, EntryKinds) {
    const char* failures[] = {
        "Ошибка программы: EInOutError, Read beyond end of file",
        "Ошибка при экспорте истории с 12345",
        "Файл 'a.d' не может быть открыт",
        "Ошибка при чтении файла a.d, Read beyond end of file",
        "Ошибка при чтении записи 2 (Incorrect length)",
        "Ошибка при чтении записи 0x1F0:3 (Incorrect date)",
        "Ошибка в файле 'jimm_hist_1.txt'.",
        "Не удалось скопировать файл /out/1.txt. Файл пропущен.",
        "Не удалось создать папку /out/20070305_142530 для сохранения резервных копий. Файл пропущен.",
        "Ошибка при проверке секунд (12:30:60)",
    };
    for (const char* text : failures) EXPECT_EQ(LogEntryKind(Ansi(text)), TLogKind::Failure) << text;
    // Near misses show that the whole line has to fit, not just its start: extra words after
    // "открыт" or a time without seconds, (12:30) against (12:30:60), make it a note.
    const char* notes[] = {
        "",
        "С контактом 12345 сообщений: 3",
        "Файл сохранен под именем '12345.txt'.",
        "Файл не сохранен, т.к. '12345.txt' уже существует.",
        "В файле 'a.rms' сообщения не найдены.",
        "Найдено файлов: 2",
        // A file list that names such files is no failure.
        "/src/Ошибка в файле 'x'.\r\n",
        "Файл 'a.d' не может быть открыт ещё раз",
        "Ошибка при проверке секунд (12:30)",
    };
    for (const char* text : notes) EXPECT_EQ(LogEntryKind(Ansi(text)), TLogKind::Note) << text;
}
