// The form's description and the texts its fields take, below every window.
#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <string>

#include "form/anchors.h"
#include "form/controls.h"
#include "form/file_filters.h"
#include "form/links.h"
#include "form/path_text.h"
#include "form/viewer_text.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

TEST(FormControls, IdsAreUniqueContainersComeFirstAndNamesAreTheIds) {
    // The main form is the root of the containers and has no entry of its own in the list, so it
    // is put in beforehand.
    std::set<TControlId> seen = {TControlId::frmMain};
    for (const TControlDesc& c : FormControls()) {
        // A window that creates controls in list order needs each container to exist before its
        // children.
        EXPECT_TRUE(seen.count(c.Parent)) << c.Name << " before its container " << ControlName(c.Parent);
        EXPECT_TRUE(seen.insert(c.Id).second) << c.Name;
        // Comparing addresses shows that the lookup returns the list's own entry, not a copy or
        // another entry with the same id.
        EXPECT_EQ(&FormControl(c.Id), &c);
    }
    for (const TControlId id : FormTabOrder()) EXPECT_NO_THROW(FormControl(id)) << ControlName(id);
    EXPECT_THROW(FormControl(TControlId::pmJPath), std::out_of_range);
    // These are the numbers the window contract uses for selection: a page is shown by its index,
    // and a radio group reports the index of its checked item.
    EXPECT_EQ(PageIndex(TControlId::tsViewer), 2);
    EXPECT_EQ(ItemIndex(TControlId::rgFileExistsItem1), 1);
}

// Only lines longer than the viewer takes whole are broken, at a blank in a
// piece's last quarter where there is one; no character is lost.
TEST(ViewerText, BreaksOnlyVeryLongLines) {
    EXPECT_EQ(BreakViewerLines("short\r\nlines\r\n\r\nlast"), "short\nlines\n\nlast");
    // With no blank to break at, the cut falls at exactly 1000 characters: 2500 gives 1000, 1000
    // and 500.
    EXPECT_EQ(BreakViewerLines(std::string(2500, 'x')),
              std::string(1000, 'x') + "\n" + std::string(1000, 'x') + "\n" + std::string(500, 'x'));
    std::string words;
    while (words.size() < 2100) words += "word ";
    const std::string shown = BreakViewerLines(words + "\r\nend");
    std::size_t start = 0;
    std::string joined;
    for (int i = 0; i < 2; ++i) {
        const std::size_t end = shown.find('\n', start);
        const std::string piece = shown.substr(start, end - start);
        EXPECT_TRUE(piece.size() <= 1000 && piece.size() > 750) << piece.size();
        // The blank stays at the end of its piece instead of being replaced by the break, which is
        // why joining the pieces gives the words back unchanged.
        EXPECT_EQ(piece.back(), ' ');
        joined += piece;
        start = end + 1;
    }
    // This break is the one from the input, so the text after it must be the next line, untouched.
    const std::size_t end = shown.find('\n', start);
    joined += shown.substr(start, end - start);
    EXPECT_EQ(joined, words);
    EXPECT_EQ(shown.substr(end + 1), "end");
}

TEST(FormControls, GroupWidthsFollowTheWindowsHalf) {
    struct Case {
        int Width;
        TGroupPlaces Expected;
    };
    // The middle number is half the width rounded down, 359 giving 179. The outer two are 13 less
    // than that half at 400 and 1000, but at 359 they are 169, not 166.
    for (const Case& c : {Case{359, {169, 179, 169}}, Case{400, {187, 200, 187}}, Case{1000, {487, 500, 487}}}) {
        const TGroupPlaces p = GroupPlaces(c.Width);
        EXPECT_EQ(p.InWidth, c.Expected.InWidth) << c.Width;
        EXPECT_EQ(p.OutLeft, c.Expected.OutLeft) << c.Width;
        EXPECT_EQ(p.OutWidth, c.Expected.OutWidth) << c.Width;
    }
}

TEST(FormControls, AnchorsMoveOrStretchEachEdge) {
    const TPlace design{10, 20, 30, 40};
    // The window grows by 50 across and 30 down. Anchored right and bottom, the control moves by
    // that much, 10 to 60 and 20 to 50; with all anchors it stays and stretches, 30 to 80 and 40
    // to 70.
    const TExtent from{100, 100}, to{150, 130};
    EXPECT_EQ(Anchored(design, akDefault, from, to), (TPlace{10, 20, 30, 40}));
    EXPECT_EQ(Anchored(design, akRight | akBottom, from, to), (TPlace{60, 50, 30, 40}));
    EXPECT_EQ(Anchored(design, akAll, from, to), (TPlace{10, 20, 80, 70}));
    // Shrinking by 50 would give sizes of -20 and -10, which are held at 0.
    EXPECT_EQ(Anchored(design, akAll, from, {50, 50}), (TPlace{10, 20, 0, 0}));
}

TEST(FormLinks, OnlyWebAddressesWithAHostOpen) {
    struct Case {
        const char* Address;
        const char* Url;
        const char* Host;
    };
    // An accepted address is kept letter for letter, while its host is given in lower case without
    // user or port. With another scheme, no host or a blank in the host, both parts come from the
    // fallback address.
    const Case cases[] = {
        {"https://forum.test/thread", "https://forum.test/thread", "forum.test"},
        {"HTTP://User@Site.Test:8080/x?y", "HTTP://User@Site.Test:8080/x?y", "site.test"},
        {"file:///etc/passwd", "https://d.test/", "d.test"},
        {"https:///nohost", "https://d.test/", "d.test"},
        {"https://a b.test/", "https://d.test/", "d.test"},
        {"javascript:alert(1)", "https://d.test/", "d.test"},
        {"", "https://d.test/", "d.test"},
    };
    for (const Case& c : cases) {
        const TLink link = LinkOf(c.Address, "https://d.test/");
        EXPECT_EQ(link.Url, c.Url) << c.Address;
        EXPECT_EQ(link.Host, c.Host) << c.Address;
    }
}

TEST(FormPathText, DropsGiveWhatThePickersWouldGive) {
    TempDir dir;
    // Real files are needed, since a path that does not exist makes the whole drop give an empty
    // text, even beside a valid one.
    const std::string a = dir.Write("a.rms", "x"), b = dir.Write("b.d", "x");
    const std::string folder = dir.path() + kPathDelim;
    struct Case {
        std::vector<std::string> Paths;
        TPathField Field;
        std::string Expected;
    };
    // A single folder ends with a separator and has no quotes; files are each quoted and joined by
    // blanks, and only the sources field takes them. A mix of file and folder gives nothing.
    const Case cases[] = {
        {{dir.path()}, TPathField::Sources, folder},
        {{dir.path()}, TPathField::Output, folder},
        {{a, b}, TPathField::Sources, "\"" + a + "\" \"" + b + "\""},
        {{a}, TPathField::Sources, "\"" + a + "\""},
        {{a}, TPathField::Output, ""},
        {{a, dir.path()}, TPathField::Sources, ""},
        {{a, dir / "missing"}, TPathField::Sources, ""},
        {{}, TPathField::Sources, ""},
        {{""}, TPathField::Sources, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DroppedFieldText(c.Paths, c.Field), c.Expected) << c.Expected;
    EXPECT_EQ(FolderFieldText(folder), folder);  // no second separator
}

TEST(FormFilters, JimmBracketsArePlainAndAnyFileMatchesAll) {
    const auto filters = SourceFileFilters();
    EXPECT_STREQ(filters.front().Name, "All");
    EXPECT_TRUE(filters.back().MatchesAll);
    bool found = false;
    for (const TFileFilter& f : filters)
        if (std::string(f.Name) == "J[i]mm Text File") found = f.Masks == std::vector<std::string>{"J[i]mm_hist_*.txt"};
    EXPECT_TRUE(found);
    EXPECT_STREQ(ViewerFileFilters()[ViewerFileFilters().size() - 2].Name, "QIP 2005 History");
    // One entry for the emulators' stores, whose masks "All" lists too, once each.
    const std::vector<std::string> emulators{"*.rsh", "idx", "*.idx", "*.rs", "*.rms", "run_by_class_storage_*.db"};
    EXPECT_STREQ(filters[filters.size() - 2].Name, "J2ME Emulator RMS");
    EXPECT_EQ(filters[filters.size() - 2].Masks, emulators);
    const std::vector<std::string>& all = filters.front().Masks;
    // A count of exactly 1 catches both a mask left out of "All" and one added twice when the
    // lists are joined.
    for (const std::string& mask : emulators) EXPECT_EQ(std::count(all.begin(), all.end(), mask), 1) << mask;
}

}  // namespace
