// Which reader takes a record-store file: the one whose layout the file's
// bytes fit, trying the layout its name picks first; the name's reader when
// none fits. Each check holds a layout's header against the file's size, so
// a file of one kind never fits another's by chance of its name.
#include <string_view>

#include "platform/binary_file.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "readers/emulator_layouts.h"
#include "readers/file_names.h"
#include "readers/record_file.h"
#include "readers/record_stores.h"

namespace {

enum class TLayout {
    MotorolaRMS,
    MotorolaStore,
    SonyEricsson,
    Corelet,
    J2meLoader,
    MicroEmulator,
    FreeJ2me,
    FreeJ2mePlus,
    KEmulator,
    KEmulatorOld,
    Wtk,
};

// The layouts that the bytes alone tell, in the order they are tried. The
// indexes of KEmulator and the toolkit's stores are told by their names only.
constexpr TLayout kByContent[] = {
    TLayout::J2meLoader,   TLayout::FreeJ2mePlus, TLayout::MotorolaRMS,   TLayout::SonyEricsson,
    TLayout::MotorolaStore, TLayout::Corelet,     TLayout::MicroEmulator, TLayout::FreeJ2me,
};

TLayout LayoutByName(const std::string& Name) {
    if (HasSuffix(Name, "00000.rms")) return TLayout::MotorolaStore;
    if (HasSuffix(Name, ".rms")) return TLayout::MotorolaRMS;
    if (HasSuffix(Name, ".crms")) return TLayout::Corelet;
    if (HasSuffix(Name, ".rsh")) return TLayout::J2meLoader;
    if (HasSuffix(Name, ".rs")) return TLayout::MicroEmulator;
    if (SameName(Name, "idx")) return TLayout::KEmulator;
    if (HasSuffix(Name, ".idx")) return TLayout::KEmulatorOld;
    if (HasPrefix(Name, kWtkPrefix) && HasSuffix(Name, ".db")) return TLayout::Wtk;
    return TLayout::SonyEricsson;
}

// The emulators' store files are small: their bytes are checked in memory.
constexpr std::int64_t kLargestEmulatorFile = 16 << 20;

// The file's bytes, read once when a check asks for them.
class TContent {
public:
    explicit TContent(TBinaryFile& File) : file_(File) {}
    TBinaryFile& File() { return file_; }
    // Whether the file begins with Magic (read without the rest).
    bool Starts(std::string_view Magic) {
        if (file_.Size() < static_cast<std::int64_t>(Magic.size())) return false;
        std::string head(Magic.size(), '\0');
        file_.Seek(0);
        file_.Read(head.data(), static_cast<std::int64_t>(head.size()));
        return head == Magic;
    }
    // Empty for a file too large for an emulator's store file.
    std::string_view Bytes() {
        if (!read_ && file_.Size() <= kLargestEmulatorFile) {
            bytes_.resize(static_cast<std::size_t>(file_.Size()));
            file_.Seek(0);
            file_.Read(bytes_.data(), file_.Size());
        }
        read_ = true;
        return bytes_;
    }

private:
    TBinaryFile& file_;
    std::string bytes_;
    bool read_ = false;
};

bool LayoutFits(TLayout Layout, TContent& Content) {
    switch (Layout) {
        case TLayout::MotorolaRMS: return MotorolaRMSFits(Content.File());
        case TLayout::MotorolaStore: return RecordFileFits(Content.File(), kMotorolaStoreLayout);
        case TLayout::SonyEricsson: return RecordFileFits(Content.File(), kSonyEricssonLayout);
        case TLayout::Corelet: return RecordFileFits(Content.File(), kCoreletLayout);
        case TLayout::J2meLoader: return Content.Starts("MIDRMS") && J2meLoaderHeaderFits(Content.Bytes());
        case TLayout::MicroEmulator: return MicroEmulatorFits(Content.Bytes());
        case TLayout::FreeJ2me: return FreeJ2meFits(Content.Bytes());
        case TLayout::FreeJ2mePlus: return Content.Starts("{") && FreeJ2mePlusFits(Content.Bytes());
        case TLayout::KEmulator:
        case TLayout::KEmulatorOld: return KEmulatorIndexFits(Content.Bytes());
        case TLayout::Wtk: return Content.Starts("midp-rms") && WtkFits(Content.Bytes());
    }
    return false;
}

// A file that cannot be read through (one that shrank while it was read)
// fits no layout.
bool Fits(TLayout Layout, TContent& Content) {
    try {
        return LayoutFits(Layout, Content);
    } catch (const Exception&) {
        return false;
    }
}

void Read(TLayout Layout, THistory& History, TBinaryFile& File, const std::string& FileName) {
    const std::string name = ExtractFileName(FileName);
    switch (Layout) {
        case TLayout::MotorolaRMS: return ReadMotorolaRMS(History, File, FileName);
        case TLayout::MotorolaStore: return ReadRecordFile(History, File, FileName, kMotorolaStoreLayout);
        case TLayout::SonyEricsson: return ReadRecordFile(History, File, FileName, kSonyEricssonLayout);
        case TLayout::Corelet: return ReadRecordFile(History, File, FileName, kCoreletLayout);
        default: break;
    }
    File.Close();
    TEmuSuite suite;
    switch (Layout) {
        case TLayout::J2meLoader: suite = J2meLoaderStore(FileName); break;
        case TLayout::MicroEmulator: suite = MicroEmulatorStore(FileName); break;
        case TLayout::FreeJ2me:
        case TLayout::FreeJ2mePlus: suite = FreeJ2meStore(FileName); break;
        case TLayout::KEmulator: suite = KEmulatorStore(FolderOf(FileName)); break;
        case TLayout::KEmulatorOld: suite = KEmulatorOldStore(FileName); break;
        default: suite = WtkStore(FileName); break;
    }
    LoadEmuSuite(History, suite, name);
}

}  // namespace

void LoadRecordStoreFile(THistory& History, const std::string& FileName) {
    History.Clear();
    TBinaryFile file;
    if (!OpenSourceFile(History, file, FileName)) return;
    TContent content(file);
    const TLayout named = LayoutByName(ExtractFileName(FileName));
    TLayout layout = named;
    if (!Fits(named, content)) {
        for (const TLayout candidate : kByContent) {
            if (candidate != named && Fits(candidate, content)) {
                layout = candidate;
                break;
            }
        }
    }
    Read(layout, History, file, FileName);
}
