// Seeds of the emulators' fuzz target: the store hist1 of two messages in
// each layout, as fuzz_emulator_stores takes it (layout byte, main file's
// length and bytes, then the two record files' data).
#include "seed_registry.h"
#include "support/emulator_builders.h"

namespace {

// Two records of the same length, so that the target's halves are they.
const std::vector<emu::Store> kStore = {{"hist1",
                                         {{1, rms::MessageRecord(0, "Ann", "hello", "05.03.2008 07:15:42")},
                                          {2, rms::MessageRecord(1, "Me!", "hi An", "05.03.2008 07:16:00")}}}};

std::string Bytes(const emu::Files& Files, std::string_view Name) {
    for (const auto& [path, bytes] : Files)
        if (path.ends_with(Name)) return bytes;
    return {};
}

TSeed Seed(int Layout, const char* Name, const emu::Files& Files, std::string_view Main,
           std::string_view Record1 = {}, std::string_view Record2 = {}) {
    const std::string main = Bytes(Files, Main);
    std::string input(1, static_cast<char>(Layout));
    input += rms::BE16(static_cast<std::int32_t>(main.size())) + main;
    if (!Record1.empty()) input += Bytes(Files, Record1) + Bytes(Files, Record2);
    return {"fuzz_emulator_stores", Name, input};
}

const TSeedGroup kSeeds([] {
    const auto plus = emu::FreeJ2mePlus(kStore);
    const std::string base = emu::FreeJ2mePlusBase("Jimm", "Jimm Project", "hist1");
    return std::vector<TSeed>{
        Seed(0, "j2me_loader", emu::J2meLoader(kStore), "hist1.rsh", "hist1.1.rsr", "hist1.2.rsr"),
        Seed(1, "kemulator", emu::KEmulator(kStore), "/idx", "/1.rms", "/2.rms"),
        Seed(2, "kemulator_103", emu::KEmulatorOld(kStore), "hist1.idx", "hist1_1.rms", "hist1_2.rms"),
        Seed(3, "microemulator_204", emu::MicroEmulatorOld(kStore), "hist1.rs"),
        Seed(4, "microemulator_30", emu::MicroEmulator(kStore), "hist1.rms"),
        Seed(5, "freej2me_c", emu::FreeJ2me(kStore, emu::FreeJ2meLayout::C), "hist1"),
        Seed(6, "freej2me_plus", plus, base + ".rms", base + ".1", base + ".2"),
        Seed(7, "wtk", emu::Wtk(kStore, true), ".db"),
        Seed(8, "sony_ericsson_rms", {{"x", rms::SonyEricssonFile().Record(kStore[0].records[0].data).Bytes()}}, "x"),
    };
});

}  // namespace
