// Seeds of fuzz_qip_history: files as the export writes them, with other line
// breaks, odd headers, a NUL byte and a bad time.
#include "seed_registry.h"
#include "support/qip_builders.h"

namespace {

std::vector<TSeed> QIPSeeds() {
    const std::string t = "fuzz_qip_history";
    QIPFileBuilder written;
    written.Block(false, "Ann", "09:05:07 05/03/2007", {"hello", "", "world"})
        .Block(true, "Me", "09:06:00 05/03/2007", {""})
        .Block(false, "\xC0\xED\xFF", "23:59:59 31/12/2007", {"\xEF\xF0\xE8\xE2\xE5\xF2", ""});
    QIPFileBuilder lf;
    lf.Eol("\n").Block(false, "Ann (Bob)", "9:05:07 5/03/2007", {"a"}).Eol("\r").Block(true, "Me", "9:5:7 5.3.2007", {"b"});
    QIPFileBuilder odd;
    odd.BlockWithHeader(false, "Ann(12:00:00 01/01/2008) tail", {"", "x"})
        .BlockWithHeader(true, "Me (12:00:01 01/01/2008)", {}, false)
        .BlockWithHeader(false, "Ann (12:00:00 01/01/1850)", {"no closing line"}, false);
    QIPFileBuilder nul;
    nul.Block(false, "Ann", "12:00:00 01/01/2008", {"a"}).Raw(std::string(1, '\0')).Line("rest");
    QIPFileBuilder bad;
    bad.Block(false, "Ann", "12:00:00 01/01/2008", {"a"}).Block(false, "Ann", "12:61:00 01/01/2008", {"b"});
    return {
        {t, "written", written.Bytes()},
        {t, "lf_cr", lf.Bytes()},
        {t, "odd_headers", odd.Bytes()},
        {t, "nul", nul.Bytes()},
        {t, "bad_time", bad.Bytes()},
        {t, "not_history", "plain text\r\n" + written.Bytes()},
    };
}

const TSeedGroup kQIPSeeds(QIPSeeds);

}  // namespace
