// Files on the clipboard, installed as a file system of their own: a file is
// the clipboard data of one format.
#include "BlockFile.h"
#include "SharedInstall.h"
#include "brkvm/BRKVM32CJK.h"

using brkvm::toCode;
using brkvm::VMError;

namespace {

using brkvm::BlockFile;

// The variable arguments must come as format, then window. The format is read as unsigned because
// a 16-bit value is widened when passed this way.
uint16_t createSpec(_FILESPEC* spec, va_list arguments) {
    BlockFile::setFormat(*spec, static_cast<uint16_t>(va_arg(arguments, unsigned)));
    // The whole window handle is kept: a cut-down handle only works while the
    // system happens to accept short forms.
    BlockFile::setWindow(*spec, reinterpret_cast<HWND>(va_arg(arguments, uintptr_t)));
    BlockFile::setHandle(*spec, nullptr);
    BlockFile::setSize(*spec, 0);
    return toCode(VMError::None);
}

// On success the clipboard stays open until close is called, which hands the block over. Format 0
// is refused before the clipboard is opened, so that path has nothing to undo.
uint16_t openCreate(_FILESPEC* spec) {
    if (BlockFile::formatOf(*spec) == 0) return toCode(VMError::CreateFailed);
    if (!OpenClipboard(BlockFile::windowOf(*spec))) return toCode(VMError::CreateFailed);
    HGLOBAL block = BlockFile::emptyBlock();
    if (!block) {
        // A failed create must not leave the clipboard open, as other programs could not use it.
        CloseClipboard();
        return toCode(VMError::NoMemory);
    }
    BlockFile::setHandle(*spec, block);
    BlockFile::setSize(*spec, 0);
    spec->flags |= FS_FLAG_WRITE;
    return toCode(VMError::None);
}

// Existing clipboard data can only be read. The clipboard stays open after success because the
// handle from GetClipboardData belongs to it and is only good until it is closed.
uint16_t open(_FILESPEC* spec, uint16_t mode) {
    if (!OpenClipboard(BlockFile::windowOf(*spec))) return toCode(VMError::OpenFailed);
    HGLOBAL data = GetClipboardData(BlockFile::formatOf(*spec));
    // The mode is tested after opening, so this one branch closes the clipboard for every refusal.
    if (!data || BlockFile::isDiscarded(data) || mode == FM_MODE_READ_WRITE || mode == FM_MODE_SHARED_WRITE) {
        CloseClipboard();
        return toCode(VMError::OpenFailed);
    }
    spec->flags &= static_cast<uint8_t>(~FS_FLAG_WRITE);
    BlockFile::setHandle(*spec, data);
    // This is the allocated size, which can be larger than the data its owner placed there.
    BlockFile::setSize(*spec, static_cast<uint32_t>(GlobalSize(data)));
    return toCode(VMError::None);
}

uint16_t close(_FILESPEC* spec) {
    HGLOBAL block = BlockFile::handleOf(*spec);
    // FS_FLAG_WRITE marks a block made by openCreate. A block opened for reading already belongs
    // to the clipboard and must be neither set again nor freed here.
    if ((spec->flags & FS_FLAG_WRITE) && block) {
        // The clipboard owns the memory from here on.
        if (!SetClipboardData(BlockFile::formatOf(*spec), block)) GlobalFree(block);
    }
    BlockFile::setHandle(*spec, nullptr);
    CloseClipboard();
    return toCode(VMError::None);
}

uint16_t deleteFile(_FILESPEC*) { return toCode(VMError::None); }

uint16_t sameFile(_FILESPEC*, _FILESPEC*) { return 1; }

const FMFileSystemProcs procs = {
    createSpec,
    openCreate,
    open,
    deleteFile,
    close,
    BlockFile::read,
    BlockFile::write,
    BlockFile::flush,
    BlockFile::setEOF,
    BlockFile::getEOF,
    sameFile,
};

brkvm::SharedInstall clipboard(procs);

}  // namespace

extern "C" {

uint16_t VMAPI CFInstallSFM(int16_t* type) { return clipboard.install(type).code(); }

uint16_t VMAPI CFUninstallSFM(void) { return clipboard.uninstall().code(); }

// Gives 0 for a record that holds() rejects; openCreate refuses that same value as a format.
uint16_t VMAPI CFFormat(const _FILESPEC* spec) {
    return clipboard.holds(spec) ? BlockFile::formatOf(*spec) : 0;
}

}  // extern "C"
