/*
 * Builds a recovery reader and runs the registered validators over its tables before handing it
 * out. Tables are grouped by class and visited in the sequence of validation_order, not by TID.
 * Each record is read through the recovery reader and judged; corrected bytes go back as a patch,
 * and the first rejected record ends its table. Validators of dependent classes are told about
 * each accepted parent record, and the current context receives the publication and first layer
 * data.
 */
#include "tsrecovery/TSValidationPass.h"

#include "tsrecovery/TSRecoveryReader.h"
#include "tsrecovery/TSValidationContext.h"
#include "tsrecovery/TSValidatorRegistry.h"
#include "tsrecovery/TableClassTraits.h"

#include <cstring>

namespace {

constexpr uint8_t kLastValidatedClass = 52;
constexpr uint8_t kLayerClass = 49;
constexpr uint8_t kPageReferenceClass = 33;
// No record can be larger than the largest chunk that holds it.
constexpr uint32_t kLargestRecord = 0xFFFF;

// The record must hold at least four bytes; validateRecord tests this before each call.
RID ridOf(const RecordBytes& record) {
    RID rid = 0;
    std::memcpy(&rid, record.data() + record.size() - 4, 4);
    return rid;
}

// A RID of 0 or 0xFFFFFFFF stands for a record whose RID was lost; page
// references keep RID 0.
bool needsNewRID(uint8_t tableClass, RID rid) {
    return rid == kNoRecord || (rid == 0 && tableClass != kPageReferenceClass);
}

}  // namespace

TSValidationPass::TSValidationPass() {
    for (uint8_t tableClass = kFirstTableClass; tableClass <= kLastValidatedClass; ++tableClass)
        if (auto validator = TSValidatorRegistry::instance().create(tableClass))
            validators_.emplace(tableClass, std::move(validator));
}

TSValidationPass::~TSValidationPass() = default;

void TSValidationPass::CloseReader::operator()(TSRecoveryReader* reader) const { reader->Close(); }

TSValidator* TSValidationPass::validatorOf(uint8_t tableClass) const {
    const auto found = validators_.find(tableClass);
    return found == validators_.end() ? nullptr : found->second.get();
}

TSRecoveryReader* TSValidationPass::run(const TSReaderHolder& inner) {
    if (!inner) return nullptr;
    // building_ owns the reader during the pass, so a throw closes it. release() at the end hands
    // it to the caller, who must end it with Close.
    building_.reset(new TSRecoveryReader(inner));
    reader_ = building_.get();
    uint32_t count = 0;
    if (reader_->GetTableCount(count) != kReaderOK) count = 0;
    // TIDs stop below kNoTID; a count beyond them is the document's damage.
    for (uint32_t tid = 0; tid < count && tid < kNoTID; ++tid) {
        TableInfo info;
        // Tables whose info cannot be read are left out here and so are never validated.
        if (reader_->GetTableInfo(static_cast<TID>(tid), info) == kReaderOK)
            tablesByClass_.emplace(info.tableClass, static_cast<TID>(tid));
    }
    // An existing context stays in use; a new one is made only when none is current.
    if (!TSValidationContext::current()) context_ = std::make_unique<TSValidationContext>(*reader_);
    for (const uint8_t tableClass : validation_order) {
        if (!validatorOf(tableClass)) continue;
        const auto [from, to] = tablesByClass_.equal_range(tableClass);
        for (auto table = from; table != to; ++table) validate_table(table->second);
    }
    reader_->setReady();
    return building_.release();
}

void TSValidationPass::validate_table(TID tid) {
    TableInfo info;
    if (reader_->GetTableInfo(tid, info) != kReaderOK) return;
    TSValidator* validator = validatorOf(info.tableClass);
    if (!validator) return;
    // This check comes before the buffer is allocated, and a table with an impossible record size
    // is cut to no records.
    if (info.recordSize == 0 || info.recordSize > kLargestRecord) {
        reader_->cutTable(tid, 0);
        return;
    }
    RecordBytes record(info.recordSize);
    for (RIX rix = 0; rix < info.count; ++rix) {
        // A rejected record is dropped with all that follow: failing at RIX 4 keeps 0..3. Stopping
        // after RIX 4 keeps that record too, so the cut is at 5.
        if (!validateRecord(tid, rix, info, *validator, record)) {
            reader_->cutTable(tid, rix);
            return;
        }
        // The last record is not asked about, since nothing after it could be cut.
        if (rix + 1 < info.count && validator->StopAfterRecord(tid, rix)) {
            reader_->cutTable(tid, rix + 1);
            return;
        }
    }
}

bool TSValidationPass::validateRecord(TID tid, RIX rix, const TableInfo& info, TSValidator& validator,
                                      RecordBytes& record) {
    if (reader_->ReadRecordByRIX(tid, rix, record.data()) != kReaderOK) return false;
    bool changed = false;
    const int verdict = validator.ValidateRecord(tid, rix, record.data(), changed);
    if (verdict == 0) {
        // Only accepted records get a new RID. Setting changed makes sure it is written back
        // below, as so far it exists only in the buffer.
        if (table_class_traits(info.tableClass).endsWithRID && record.size() >= 4 &&
            needsNewRID(info.tableClass, ridOf(record))) {
            const RID rid = new_record_id();
            std::memcpy(record.data() + record.size() - 4, &rid, 4);
            changed = true;
        }
        // Dependents are told after the RID has been settled, so they see the one the record will
        // keep.
        for (const ValidatorDependent& dependent : validator_dependents) {
            if (dependent.parentClass != info.tableClass) continue;
            if (TSValidator* child = validatorOf(dependent.dependentClass))
                child->ParentRecordValidated(info.tableClass, tid, rix, record.data(), changed);
        }
        if (changed) static_cast<void>(reader_->ReplaceRecord(tid, rix, info.recordSize, record.data()));
    }
    // Done after the corrections above, so the context takes the repaired bytes and the new RID.
    if (TSValidationContext* context = TSValidationContext::current()) {
        if (info.tableClass == kPublicationClass) context->setPublication(record.data(), info.recordSize);
        if (info.tableClass == kLayerClass && rix == 0 && record.size() >= 4)
            context->setFirstLayerRID(ridOf(record));
    }
    return verdict == 0;
}

// The pass lives only for this call, while the returned reader outlives it and belongs to the
// caller; an empty holder gives null.
TSRecoveryReader* create_recovery_reader(const TSReaderHolder& inner) {
    TSValidationPass pass;
    return pass.run(inner);
}
