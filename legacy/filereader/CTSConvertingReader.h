#pragma once

#include "ConversionScratch.h"
#include "NullConverter.h"
#include "TSAppIDGen.h"
#include "tsreader/ITSReader.h"

#include <brkfs/FSError.h>

#include <algorithm>
#include <cstdint>
#include <memory>

// A reader that reads records in the document's own layout and hands them out
// in the canonical layout. Source records go through ConversionScratch; a
// request whose source bytes do not fit it is read and converted in pieces of
// whole records. A table the converter cannot convert (class 53, record size
// 0) is described but never read: a caller that sized its buffer by record
// size 0 would otherwise get records written into it.
template <typename Base, typename Converter>
class CTSConvertingReader : public Base {
public:
    explicit CTSConvertingReader(std::shared_ptr<TSAppIDGen> generator) : generator_(std::move(generator)) {}

    ReaderStatus GetTableInfo(TID tid, TableInfo& info) override {
        if (const ReaderStatus status = Base::GetTableInfo(tid, info)) return status;
        converter_.ConvertTableInfo(info.tableClass, info.recordSize, info, info.recordSize);
        return kReaderOK;
    }

    ReaderStatus ReadRecordByRID(TID tid, RID rid, void* buffer) override {
        return readOne(tid, buffer, [&](void* scratch) { return Base::ReadRecordByRID(tid, rid, scratch); });
    }

    ReaderStatus ReadRecordByRIX(TID tid, RIX rix, void* buffer) override {
        return readOne(tid, buffer, [&](void* scratch) { return Base::ReadRecordByRIX(tid, rix, scratch); });
    }

    ReaderStatus ReadRange(TID tid, RIX first, uint32_t count, void* buffer) override {
        Shape shape;
        if (const ReaderStatus status = shapeOf(tid, shape)) return status;
        uint8_t* scratch = ConversionScratch::room();
        if (!scratch) return kReaderRefused;
        const uint32_t perPiece = ConversionScratch::kSize / shape.sourceSize;
        if (count <= perPiece) {
            if (const ReaderStatus status = Base::ReadRange(tid, first, count, scratch)) return status;
            converter_.ConvertRecords(shape.tableClass, scratch, count, buffer);
            return kReaderOK;
        }
        // The whole range is checked before the first piece, so a range the
        // base would refuse leaves the buffer as it was.
        if (count > shape.count) return kReaderRefused;
        if (first > shape.count - count) return readerStatusOf(brkfs::toCode(brkfs::FSError::RIXOutOfRange));
        auto* out = static_cast<uint8_t*>(buffer);
        for (uint32_t done = 0; done < count;) {
            const uint32_t piece = std::min(perPiece, count - done);
            if (const ReaderStatus status = Base::ReadRange(tid, first + done, piece, scratch)) return status;
            converter_.ConvertRecords(shape.tableClass, scratch, piece,
                                      out + size_t{done} * shape.canonicalSize);
            done += piece;
        }
        return kReaderOK;
    }

private:
    struct Shape {
        uint8_t tableClass = 0xFF;
        uint32_t sourceSize = 0;
        uint32_t canonicalSize = 0;
        uint32_t count = 0;
    };

    // One source record read by `read` into the scratch area, converted into the buffer.
    template <typename Read>
    ReaderStatus readOne(TID tid, void* buffer, Read read) {
        Shape shape;
        if (const ReaderStatus status = shapeOf(tid, shape)) return status;
        uint8_t* scratch = ConversionScratch::room();
        if (!scratch) return kReaderRefused;
        if (const ReaderStatus status = read(scratch)) return status;
        converter_.ConvertRecords(shape.tableClass, scratch, 1, buffer);
        return kReaderOK;
    }

    // The table's class and record sizes on both sides; a table that cannot be
    // converted, or whose records could not fit the scratch area one at a
    // time, is refused.
    ReaderStatus shapeOf(TID tid, Shape& shape) {
        TableInfo source{0xFF, 0, 0};
        if (const ReaderStatus status = Base::GetTableInfo(tid, source)) return status;
        TableInfo canonical = source;
        converter_.ConvertTableInfo(source.tableClass, source.recordSize, canonical, canonical.recordSize);
        if (canonical.recordSize == 0) return kReaderRefused;
        if (source.recordSize == 0 || source.recordSize > ConversionScratch::kSize) return kReaderRefused;
        shape = {source.tableClass, source.recordSize, canonical.recordSize, source.count};
        return kReaderOK;
    }

    [[no_unique_address]] Converter converter_;
    std::shared_ptr<TSAppIDGen> generator_;
};

// Documents already in the canonical layout: every operation is the base's.
template <typename Base>
class CTSConvertingReader<Base, NullConverter> : public Base {
public:
    explicit CTSConvertingReader(std::shared_ptr<TSAppIDGen> generator) : generator_(std::move(generator)) {}

private:
    std::shared_ptr<TSAppIDGen> generator_;
};
