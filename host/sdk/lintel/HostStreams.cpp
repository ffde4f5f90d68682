/*
 * Makes the streams plug-ins read and write through, over files, memory and module resources. Each
 * StreamUtil function picks a byte source and passes it to makeStream, which creates a boss
 * through the current Host and gives its StreamPart the source to own. Memory streams only refer
 * to the caller's bytes, so those must outlive the stream, while resource streams carry a copy. A
 * null result means the arguments, the source or the host did not allow a stream.
 */
#include "HostStreams.h"

#include "Host.h"
#include "HostImplementations.h"
#include "ModuleResources.h"
#include "Utf8Text.h"
#include "lintel/CTSUnknown.h"
#include "lintel/ITSStream.h"
#include "lintel/ImplementationCallbacks.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StreamUtil.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace lintel {
namespace {

// A stream that is part of a boss: counted through the boss, over bytes it owns.
class StreamPart final : public CStreamBase {
public:
    // Starts without bytes, since construction supplies just the boss; own() must follow before
    // the stream is used.
    explicit StreamPart(ITSUnknown* boss) : CStreamBase(nullptr, kStreamReading), boss_(boss) {}

    // These three go to the boss, so the stream and its sibling interfaces share one count. boss_
    // itself is not counted: a part holding its own boss would keep it alive for good.
    ITSUnknown* QueryInterface(TSIID iid) override { return boss_->QueryInterface(iid); }
    void AddRef() override { boss_->AddRef(); }
    void Release() override { boss_->Release(); }

    // Attach gets a bare pointer, so bytes_ keeps the source alive behind it.
    void own(std::unique_ptr<IXferBytes> bytes, StreamDirection direction) {
        bytes_ = std::move(bytes);
        Attach(bytes_.get(), direction);
    }

private:
    ITSUnknown* boss_;
    std::unique_ptr<IXferBytes> bytes_;
};

// Remembers which file the stream is over; opening and transfer are done by the stream's bytes.
class FileStreamPart final : public CTSUnknown<IFileStream> {
public:
    using CTSUnknown::CTSUnknown;
    BVFile GetFile() const override { return file_; }
    void setFile(const BVFile& file) { file_ = file; }

private:
    BVFile file_;
};

// Reads the storage of memory bytes from its own position, leaving theirs alone.
class MemoryView final : public IXferBytes {
public:
    explicit MemoryView(const CVirtualXferBytes& storage) : storage_(storage) {}
    std::uint32_t Read(void* buffer, std::uint32_t count) override {
        const std::uint32_t size = storage_.Size();
        // Reads what is left at most: with size 10 and position 8, a request for 5 takes 2. The
        // comparison comes first because past the end the unsigned subtraction would wrap to a
        // huge count.
        const std::uint32_t taken = std::min(count, position_ < size ? size - position_ : 0u);
        if (taken) std::memcpy(buffer, storage_.Data() + position_, taken);
        position_ += taken;
        return taken;
    }
    std::uint32_t Write(const void*, std::uint32_t) override { return 0; }
    // Works in 64 bits so that a negative or too large target is seen before it is stored: from
    // position 4, an offset of -6 gives -2 and is refused with the position unchanged. A target
    // past the end is allowed, and reads there return 0.
    bool16 Seek(std::int32_t offset, XferSeekOrigin origin) override {
        const std::int64_t base = origin == kSeekFromStart     ? 0
                                  : origin == kSeekFromCurrent ? position_
                                                               : Size();
        if (base + offset < 0 || base + offset > 0xFFFFFFFFll) return kFalse;
        position_ = static_cast<std::uint32_t>(base + offset);
        return kTrue;
    }
    std::uint32_t Tell() const override { return position_; }
    std::uint32_t Size() const override { return storage_.Size(); }
    void Flush() override {}

private:
    const CVirtualXferBytes& storage_;
    std::uint32_t position_ = 0;
};

// Writes through to memory bytes the caller owns.
class MemoryWriter final : public IXferBytes {
public:
    // Unlike MemoryView it has no position of its own, so writing and seeking here move the
    // storage's position as well.
    explicit MemoryWriter(CVirtualXferBytes& storage) : storage_(storage) {}
    std::uint32_t Read(void*, std::uint32_t) override { return 0; }
    std::uint32_t Write(const void* buffer, std::uint32_t count) override {
        return storage_.Write(buffer, count);
    }
    bool16 Seek(std::int32_t offset, XferSeekOrigin origin) override { return storage_.Seek(offset, origin); }
    std::uint32_t Tell() const override { return storage_.Tell(); }
    std::uint32_t Size() const override { return storage_.Size(); }
    void Flush() override {}

private:
    CVirtualXferBytes& storage_;
};

// Memory bytes the stream owns, for resource copies.
class OwnedMemory final : public IXferBytes {
public:
    OwnedMemory(const std::uint8_t* bytes, std::uint32_t size) : view_(storage_) {
        // The write moves the storage's position but not the view's, so reading starts at the
        // first byte.
        storage_.Write(bytes, size);
    }
    std::uint32_t Read(void* buffer, std::uint32_t count) override { return view_.Read(buffer, count); }
    std::uint32_t Write(const void*, std::uint32_t) override { return 0; }
    bool16 Seek(std::int32_t offset, XferSeekOrigin origin) override { return view_.Seek(offset, origin); }
    std::uint32_t Tell() const override { return view_.Tell(); }
    std::uint32_t Size() const override { return view_.Size(); }
    void Flush() override {}

private:
    // Declared before view_, which refers to it, so it is built first and destroyed last.
    CVirtualXferBytes storage_;
    MemoryView view_;
};

// Creates the boss and hands it the bytes. On failure the bytes are freed with the unique_ptr.
ITSStream* makeStream(ClassID classID, std::unique_ptr<IXferBytes> bytes, StreamDirection direction,
                      const BVFile* file = nullptr) {
    Host* host = Host::current();
    if (!host) return nullptr;
    // The cast holds because both stream bosses put StreamPart behind kStreamIID; a class with
    // another implementation there must not be passed in.
    auto* stream = static_cast<StreamPart*>(host->createObject(classID, kStreamIID));
    if (!stream) return nullptr;
    stream->own(std::move(bytes), direction);
    if (file) {
        // Pass file for kFileStreamBoss only, as the memory boss defines no kFileStreamIID.
        InterfacePtr<IFileStream> data(stream, kFileStreamIID);
        static_cast<FileStreamPart*>(data.get())->setFile(*file);
    }
    return stream;
}

ITSStream* makeFileStream(const BVFile& file, FileXferMode mode) {
    auto bytes = std::make_unique<FileXferBytes>(file, mode);
    // Checked before a boss is made, so a file that won't open leaves no object behind.
    if (!bytes->IsOpen()) return nullptr;
    return makeStream(kFileStreamBoss, std::move(bytes),
                      mode == kFileXferWrite ? kStreamWriting : kStreamReading, &file);
}

}  // namespace

// Both bosses share StreamPart and differ in the file interface, which lets a caller tell a file
// stream by asking for it.
void registerStreamClasses(ImplementationTable& implementations, ClassTable& classes) {
    implementations.add(hostImplementation<StreamPart>(kStreamImpl));
    implementations.add(hostImplementation<FileStreamPart>(kFileStreamImpl));
    classes.define(kFileStreamBoss, kInvalidClass,
                   {{kStreamIID, kStreamImpl}, {kFileStreamIID, kFileStreamImpl}}, kHostPlugin);
    classes.define(kMemoryStreamBoss, kInvalidClass, {{kStreamIID, kStreamImpl}}, kHostPlugin);
}

}  // namespace lintel

ITSStream* StreamUtil::CreateFileStreamWrite(const BVFile& file) {
    return lintel::makeFileStream(file, kFileXferWrite);
}

ITSStream* StreamUtil::CreateFileStreamRead(const BVFile& file) {
    return lintel::makeFileStream(file, kFileXferRead);
}

ITSStream* StreamUtil::CreateFileStreamWrite(const BVFile& file, std::int32_t mode, std::uint32_t, std::uint32_t) {
    // Accepts exactly write with truncate and refuses other modes, even write alone. The last two
    // arguments are ignored.
    if (mode != (kStreamOpenWrite | kStreamOpenTruncate)) return nullptr;
    return lintel::makeFileStream(file, kFileXferWrite);
}

ITSStream* StreamUtil::CreateFileStreamRead(const BVFile& file, std::int32_t mode, std::uint32_t, std::uint32_t) {
    // Reading is the one mode served here, so a combined read and write request gets null.
    if (mode != kStreamOpenRead) return nullptr;
    return lintel::makeFileStream(file, kFileXferRead);
}

// Writing begins at the storage's current position, since MemoryWriter passes straight through.
ITSStream* StreamUtil::CreateMemoryStreamWrite(CVirtualXferBytes* bytes) {
    if (!bytes) return nullptr;
    return lintel::makeStream(kMemoryStreamBoss, std::make_unique<lintel::MemoryWriter>(*bytes),
                              kStreamWriting);
}

// Reading begins at byte 0 wherever the storage's own position stands, so bytes just written can
// be read back without a seek.
ITSStream* StreamUtil::CreateMemoryStreamRead(CVirtualXferBytes* bytes) {
    if (!bytes) return nullptr;
    return lintel::makeStream(kMemoryStreamBoss, std::make_unique<lintel::MemoryView>(*bytes),
                              kStreamReading);
}

namespace {

// A read stream over a copy of a loaded plug-in's resource, found by `find` in
// the plug-in's module.
template <typename Find>
ITSStream* resourceStream(PluginID plugin, std::uint32_t type, Find find) {
    // The plug-in has to be loaded and have a module, since the resource is looked up there.
    const auto& plugins = lintel::Host::plugins();
    const auto record = std::find_if(plugins.begin(), plugins.end(), [&](const lintel::PluginRecord& r) {
        return r.loaded() && r.id() == plugin && r.module;
    });
    // Types above 16 bits are refused because the cast below would cut them: 0x10001 would become
    // 1 and find a different resource.
    if (!lintel::Host::current() || record == plugins.end() || type > 0xFFFF) return nullptr;
    const auto bytes = find(record->module, static_cast<std::uint16_t>(type));
    if (!bytes) return nullptr;
    return lintel::makeStream(
        kMemoryStreamBoss,
        std::make_unique<lintel::OwnedMemory>(bytes->data(), static_cast<std::uint32_t>(bytes->size())),
        kStreamReading);
}

}  // namespace

ITSStream* StreamUtil::CreateResourceStreamRead(PluginID plugin, std::uint32_t type, std::uint32_t id) {
    return resourceStream(plugin, type, [id](HMODULE module, std::uint16_t kind) {
        return lintel::findResource(module, kind, id);
    });
}

ITSStream* StreamUtil::CreateNamedResourceStreamRead(PluginID plugin, std::uint32_t type, const char* name) {
    if (!name || !*name) return nullptr;
    const std::wstring wideName = lintel::decodeUtf8(name);
    // Capturing wideName by reference works because resourceStream calls the lookup before it
    // returns and doesn't keep it.
    return resourceStream(plugin, type, [&wideName](HMODULE module, std::uint16_t kind) {
        return lintel::findNamedResource(module, kind, wideName.c_str());
    });
}
