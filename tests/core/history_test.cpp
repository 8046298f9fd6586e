/*
 * Exercises the message store: time order, capacity growth, clearing, contact registration, line
 * breaks and a failure while growing. Messages go in through AddMessage and come back in time
 * order through Items, or as the slots stand through Stored. Ordering is put off until Items is
 * called, so a read changes what Stored and OrderedCount report, and checks on raw slots have to
 * come before it. Each test builds its own THistory, so no state passes from one to another.
 */
#include "core/history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "platform/exceptions.h"

namespace {

// Calling this counts as a read: it goes through Items, so late arrivals are put in place even
// though the reference is const.
std::vector<std::string> Texts(const THistory& h) {
    std::vector<std::string> r;
    for (int i = 0; i < h.Count(); ++i) r.push_back(h.Items(i).Text);
    return r;
}

}  // namespace

TEST(History, CreatesEmpty) {
    THistory h;
    EXPECT_EQ(h.Count(), 0);
    EXPECT_EQ(h.Capacity(), 0);
    EXPECT_EQ(h.Contacts().Count(), 0);
    EXPECT_FALSE(h.NickFromHistory || h.GenSeconds || h.MakeBackup);
    EXPECT_TRUE(h.OwnNick.empty());
    EXPECT_TRUE(h.BackupDir.empty());
}

TEST(History, KeepsTimeOrderWithTiesInArrivalOrder) {
    THistory h;
    h.AddMessage(false, "1", "n", "a", 10);
    h.AddMessage(false, "1", "n", "b", 10);
    h.AddMessage(false, "1", "n", "c", 10);
    h.AddMessage(true, "1", "n", "d", 5);  // earlier: goes first
    EXPECT_EQ(Texts(h), (std::vector<std::string>{"d", "a", "b", "c"}));
    h.AddMessage(false, "1", "n", "e", 10);  // equal to the last: goes last
    // The check above has already ordered the store, so this late arrival is placed among settled
    // messages: 7 falls between d at 5 and a at 10.
    h.AddMessage(false, "1", "n", "f", 7);
    EXPECT_EQ(Texts(h), (std::vector<std::string>{"d", "f", "a", "b", "c", "e"}));
    EXPECT_TRUE(h.Items(0).Outgoing);
    EXPECT_DOUBLE_EQ(h.Items(1).Time, 7);
}

TEST(History, CapacityGrowth) {
    THistory h;
    // The steps are 4 up to 12, then 16 up to 76, then a quarter of the current capacity rounded
    // down: 76 / 4 = 19 gives 95, and 95 / 4 = 23 gives 118.
    const std::vector<int> expected = {4, 8, 12, 28, 44, 60, 76, 95, 118, 147, 183, 228};
    std::vector<int> seen;
    for (int i = 0; i < 228; ++i) {
        h.AddMessage(false, "c", "", "", i);
        // Only changes are recorded, so the list holds one entry per growth; the 228th message
        // exactly fills the last capacity.
        if (seen.empty() || seen.back() != h.Capacity()) seen.push_back(h.Capacity());
        if (i == 12) {
            EXPECT_EQ(h.Capacity(), 28) << "after 13 messages";
        }
    }
    EXPECT_EQ(seen, expected);
}

TEST(History, ClearAndClearAll) {
    THistory h;
    h.BackupDir = "/out/20070305_142530";
    h.OwnNick = "me";
    h.GenSeconds = true;
    h.Clear();  // on an empty store
    EXPECT_EQ(h.BackupDir, "/out/20070305_142530");
    for (int i = 0; i < 13; ++i) h.AddMessage(false, i % 2 ? "c1" : "c0", "", "", i);
    // Clear drops the messages, their contacts and the slots but keeps the folder, nick and flags;
    // only ClearAll below also empties BackupDir.
    h.Clear();
    EXPECT_EQ(h.Count(), 0);
    EXPECT_EQ(h.Capacity(), 0);
    EXPECT_EQ(h.Contacts().Count(), 0);
    EXPECT_EQ(h.BackupDir, "/out/20070305_142530");
    EXPECT_EQ(h.OwnNick, "me");
    EXPECT_TRUE(h.GenSeconds);
    h.AddMessage(false, "x", "", "", 1);
    h.ClearAll();
    EXPECT_EQ(h.Count(), 0);
    EXPECT_TRUE(h.BackupDir.empty());
}

TEST(History, ContactsFirstSeenIgnoringCase) {
    THistory h;
    h.AddMessage(false, "Abc", "", "", 1);
    h.AddMessage(false, "abc", "", "", 2);
    h.AddMessage(false, Ansi("Вася"), "", "", 3);
    // Time 0 makes this the first message in time order though it arrived fourth. The contact list
    // must not follow: it stays in order of first arrival and keeps the spelling seen first.
    h.AddMessage(false, Ansi("ВАСЯ"), "", "", 0);
    h.AddMessage(false, "123", "", "", 4);
    ASSERT_EQ(h.Contacts().Count(), 3);
    EXPECT_EQ(h.Contacts()[0], "Abc");
    EXPECT_EQ(h.Contacts()[1], Ansi("Вася"));
    EXPECT_EQ(h.Contacts()[2], "123");
    EXPECT_EQ(h.Contacts().IndexOf("ABC"), 0);
    EXPECT_EQ(h.Contacts().IndexOf("none"), -1);
    EXPECT_EQ(h.Items(0).Contact, Ansi("ВАСЯ"));  // each message keeps its own case
    EXPECT_EQ(h.Items(2).Contact, "abc");
}

// Bare line feeds become CR LF only up to the first CR LF already in the text; later ones stay as
// they are. So "a\nb\r\nc\nd" has its first break changed and its last one kept. A lone CR is left
// alone.
TEST(History, LineBreakNormalisation) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"x\n", "x\r\n"},
        {"\nx", "\r\nx"},
        {"a\n\nb", "a\r\n\r\nb"},
        {"a\nb\nc", "a\r\nb\r\nc"},
        {"a\r\nb\nc", "a\r\nb\nc"},
        {"a\nb\r\nc\nd", "a\r\nb\r\nc\nd"},
        {"abc", "abc"},
        {"a\rb\r", "a\rb\r"},
        {"", ""},
    };
    for (const auto& c : cases) {
        THistory h;
        h.AddMessage(false, "c", "", c.in, 0);
        EXPECT_EQ(h.Items(0).Text, c.out) << c.in;
    }
}

TEST(History, OutOfMemoryLeavesMessagesAlone) {
    struct Failing : THistory {
        bool fail = false;
        // Overriding the growth step allows a failure at a chosen moment without exhausting
        // memory.
        void Grow() override {
            if (fail) throw EOutOfMemory("Out of memory");
            THistory::Grow();
        }
    } h;
    // Four messages fill the first capacity of 4, so the next AddMessage has to call Grow.
    for (int i = 0; i < 4; ++i) h.AddMessage(false, "a", "", std::to_string(i), i);
    h.fail = true;
    EXPECT_THROW(h.AddMessage(false, "b", "", "x", 0), EOutOfMemory);
    EXPECT_EQ(Texts(h), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(h.Contacts().Count(), 2);  // registered before the failure
}

namespace {

// Arrival patterns of message times, long enough to fill several blocks of
// the store's slots.
std::vector<double> ArrivalTimes(const std::string& Pattern, int N) {
    std::vector<double> t(static_cast<std::size_t>(N));
    // The fixed seed makes the random patterns the same on each run, so a failure can be repeated.
    unsigned seed = 12345;
    // Unsigned arithmetic wraps by definition, which the generator relies on. Callers shift off
    // the low 8 bits, as these repeat with short periods.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < N; ++i) {
        double& v = t[static_cast<std::size_t>(i)];
        if (Pattern == "in order") v = i / 3;  // runs of equal times
        else if (Pattern == "reversed") v = N - i / 2;
        else if (Pattern == "two interleaved runs") v = i < N / 2 ? 2 * i : 2 * (i - N / 2) + 1 - (i % 7 == 0);
        else if (Pattern == "late arrivals after an ordered read") v = i < N / 2 ? i : (next() >> 8) % N;
        else v = (next() >> 8) % 500;  // random, many equal times
    }
    return t;
}

}  // namespace

// Whatever the order of arrival, the store holds what a stable sort of the
// arrivals by time gives: every message after every earlier-arrived one that
// is not later than it.
TEST(History, OrdersAnyArrivalsAsAStableSortWould) {
    const int n = 50'000;
    for (const std::string pattern :
         {"in order", "reversed", "two interleaved runs", "late arrivals after an ordered read", "random"}) {
        const std::vector<double> times = ArrivalTimes(pattern, n);
        THistory h;
        for (int i = 0; i < n; ++i) {
            h.AddMessage(i % 2, "c", "", std::to_string(i), times[static_cast<std::size_t>(i)]);
            // The read orders the first half, so the remaining arrivals have to be merged into a
            // store that is already in order.
            if (pattern == "late arrivals after an ordered read" && i == n / 2) h.Items(0);
        }
        std::vector<int> expected(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) expected[static_cast<std::size_t>(i)] = i;
        // Sorting indices rather than times keeps track of which arrival belongs in each place, so
        // ties can be checked by message text.
        std::stable_sort(expected.begin(), expected.end(), [&times](int a, int b) {
            return times[static_cast<std::size_t>(a)] < times[static_cast<std::size_t>(b)];
        });
        ASSERT_EQ(h.Count(), n);
        int wrong = 0;
        for (int i = 0; i < n; ++i) {
            const THistMes& m = h.Items(i);
            const int k = expected[static_cast<std::size_t>(i)];
            if (m.Text != std::to_string(k) || m.Outgoing != (k % 2 == 1) || m.Time != times[static_cast<std::size_t>(k)])
                ++wrong;
        }
        // Mismatches are counted and reported once per pattern, as a single misplaced message
        // could otherwise print thousands of failures.
        EXPECT_EQ(wrong, 0) << pattern;
    }
}

// A writer that walks the store once may read its slots as they stand: the
// ordered ones first, then the late arrivals in arrival order, until the
// store is read through Items, which puts them in place.
TEST(History, SlotsStayInArrivalOrderUntilRead) {
    THistory h;
    h.AddMessage(false, "c", "", "a", 10);
    h.AddMessage(false, "c", "", "b", 20);
    EXPECT_EQ(h.OrderedCount(), 2);
    h.AddMessage(false, "c", "", "c", 15);
    h.AddMessage(false, "c", "", "d", 30);
    // Message d is later than all the others, yet it is not counted as ordered, because c before
    // it is still out of place.
    EXPECT_EQ(h.OrderedCount(), 2);
    EXPECT_EQ(h.Stored(2).Text, "c");
    EXPECT_EQ(h.Stored(3).Text, "d");
    const auto orderings = h.Orderings();
    EXPECT_EQ(Texts(h), (std::vector<std::string>{"a", "c", "b", "d"}));
    // Texts calls Items four times, but only the first call finds work to do, so the counter rises
    // by one.
    EXPECT_EQ(h.Orderings(), orderings + 1);
    EXPECT_EQ(h.OrderedCount(), 4);
    EXPECT_EQ(h.Stored(1).Text, "c");
}

TEST(History, SmallerCapacityDropsTheLaterMessages) {
    THistory h;
    for (int i = 0; i < 6; ++i) h.AddMessage(false, "c", "", std::to_string(i), i);
    h.SetCapacity(3);
    EXPECT_EQ(h.Count(), 3);
    EXPECT_EQ(h.Capacity(), 3);
    EXPECT_EQ(Texts(h), (std::vector<std::string>{"0", "1", "2"}));
    h.AddMessage(false, "c", "", "x", 9);
    // Growth starts from the capacity that was set, not from the earlier 8: a full store of 3
    // takes the small step of 4.
    EXPECT_EQ(h.Capacity(), 7);
    EXPECT_EQ(Texts(h), (std::vector<std::string>{"0", "1", "2", "x"}));
}
