// Seeds of fuzz_text_history: exports of both layouts, ANSI and UTF-8, and a
// QIP 2005 file, the later Jimm exports. The first byte chooses the file name
// (0 jimm_hist_1.txt, 1 mip_hist_1.txt, 2 hist_1_1312.txt, 3 J[i]mm_hist_1.txt).
#include "seed_registry.h"
#include "support/text_builders.h"

namespace {

std::vector<TSeed> TextSeeds() {
    // The target takes the low two bits of this byte as the index of the file name and hands the
    // reader only what follows it.
    const std::string jimm(1, '\0'), mip(1, '\1'), multi(1, '\2'), jimmR(1, '\3');
    const std::string t = "fuzz_text_history";
    TTextExportBuilder a;
    // Empty lines stand at the start, middle and end of texts, times come with and without
    // seconds, one message has no text, and the last header has a tail after it.
    a.MessageA("Bob", "01.02.2007", "12:30", {"hi", "", "there"})
        .MessageA("Me", "01.02.2007", "12:31:05", {"", "ok", ""})
        .MessageA("Bob (home)", "02.02.2007", "08:00")
        .Line(TextHeader("Bob", "02.02.2007", "9:01") + " tail");
    TTextExportBuilder b(TextContactLine("Вася", "7654321"));
    b.MessageB(false, "Вася", "01.02.2007", "12:30", {"привет", "", "x"})
        .MessageB(true, "Bob", "01.02.2007", "12:31:07", {"", "yo"})
        .MessageB(false, "", "01.02.2007", "12:32");
    TTextExportBuilder bad(TextContactLine("Bob", "1"));
    // A header without a date, then 31 February at 25:61, and last a well-formed message.
    bad.HeadedMessageA(TextUndatedHeader("Bob"), {"x"})
        .MessageA("Bob", "31.02.2007", "25:61", {"y"})
        .MessageA("Me", "01.02.2007", "12:30", {"kept"});
    TTextExportBuilder h = TTextExportBuilder::LaterJimm("История сообщений с ", "Оля", "olga%mail.ru");
    h.MessageA("Оля", "01.12.2013", "12:30", {"привет"}).MessageA("Я", "01.12.2013", "12:31", {"ok"});
    TTextExportBuilder r = TTextExportBuilder::LaterJimm("История сообщений с ", "Петя", "123456789");
    // The text mixes Cyrillic with é and an emoji, which Windows-1251 has no codes for.
    r.MessageR(false, "Петя", "01.12.2013", "12:30:05", {"«ё» café 😀"}).MessageR(true, "Я", "01.12.2013", "12:31:00");
    // Written out by hand with CR LF breaks. It is stored under the first byte 0, so the reader
    // gets it as jimm_hist_1.txt and the name does not mark it as a QIP file.
    const std::string qip =
        "--------------------------------------<-\r\nAnn (09:05:07 05/03/2007)\r\nhello\r\n\r\n"
        "-------------------------------------->-\r\nMe (09:06:00 05/03/2007)\r\nhi\r\n\r\n";
    // A braced list is evaluated from left to right. Lines is called on b itself, so
    // layout_b_bad_group has to stay after the other two seeds made from b, or they would get the
    // extra lines too.
    return {
        {t, "layout_a_jimm", jimm + a.Ansi()},
        {t, "layout_a_mip_lf", mip + a.Ansi("\n")},
        {t, "layout_a_utf8", jimm + a.Utf8WithMark()},
        {t, "layout_b", jimm + b.Ansi()},
        {t, "layout_b_utf8_cr", jimm + b.Utf8WithMark("\r")},
        {t, "layout_b_bad_group", jimm + b.Lines({"", std::string(kTextSentSeparator), "x"}).Ansi()},
        {t, "bad_headers", jimm + bad.Ansi()},
        {t, "qip", jimm + qip},
        {t, "multi_utf8", multi + h.Utf8WithMark()},
        {t, "multi_ansi", multi + h.Ansi()},
        {t, "jimm_r_single_byte", jimmR + r.JimmBytes()},
        {t, "jimm_r_utf8", jimmR + r.Utf8WithMark()},
    };
}

const TSeedGroup kTextSeeds(TextSeeds);

}  // namespace
