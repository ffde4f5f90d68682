// Builds a document in memory of 500 pages, 30000 drawing objects that refer
// to each other, layers and links, and 2000 stories with their texts and
// runs; times a plain read of every record of every table, then the
// validation pass with every validator over the same tables. Prints both
// times and the ratio pass / read.

#include "testing/RecoveryTesting.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using recovery_testing::MemoryTSReader;

constexpr uint32_t kPages = 500;
constexpr uint32_t kObjects = 30000;
constexpr uint32_t kStories = 2000;
constexpr uint32_t kTextLength = 300;

void put16(std::vector<uint8_t>& record, uint32_t at, uint16_t value) {
    std::memcpy(record.data() + at, &value, 2);
}
void put32(std::vector<uint8_t>& record, uint32_t at, uint32_t value) {
    std::memcpy(record.data() + at, &value, 4);
}

MemoryTSReader::Table table(uint8_t tableClass, uint32_t size, uint32_t count) {
    MemoryTSReader::Table result{tableClass, size, {}, {}};
    result.records.assign(count, std::vector<uint8_t>(size));
    return result;
}

// TIDs: 0 publication, 1 pages, 2 drawing objects, 3 layers, 4 colours, 5 face
// names, 6 stories, 7 links, 8.. per story: text, character, paragraph runs.
std::vector<MemoryTSReader::Table> document() {
    std::vector<MemoryTSReader::Table> tables;
    auto publication = table(24, 2474, 1);
    auto& pub = publication.records[0];
    put16(pub, 2, 1);
    put16(pub, 12, 2);
    put16(pub, 2444, 3);
    put16(pub, 16, 4);
    put16(pub, 8, 5);
    put16(pub, 6, 6);
    put16(pub, 10, 7);
    tables.push_back(publication);
    auto pages = table(5, 472, kPages);
    for (auto& page : pages.records) put16(page, 2, 2);
    tables.push_back(pages);
    auto objects = table(25, 300, kObjects);
    for (uint32_t i = 0; i < kObjects; ++i) {
        auto& object = objects.records[i];
        object[0] = 3;
        put16(object, 26, 0xFFFF);
        put32(object, 220, i == 0 ? 0xFFFFFFFF : i);  // the RID of the object before
        put32(object, 226, 0);
        put32(object, 230, 1);
        put32(object, 28, 0xFFFFFFFF);
        put32(object, 246, 0xFFFFFFFF);
        put32(object, 296, i + 1);
    }
    tables.push_back(objects);
    auto layers = table(49, 46, 1);
    std::memcpy(layers.records[0].data(), "Default", 7);
    put32(layers.records[0], 42, 1);
    tables.push_back(layers);
    tables.push_back(table(21, 210, 4));
    tables.push_back(table(19, 94, 1));
    auto stories = table(26, 40, kStories);
    for (uint32_t i = 0; i < kStories; ++i) {
        auto& story = stories.records[i];
        const uint16_t first = static_cast<uint16_t>(8 + 3 * i);
        put16(story, 0, 0xFFFF);
        put16(story, 4, first);
        put16(story, 6, first + 1);
        put16(story, 8, first + 2);
        put16(story, 10, 0);
        put16(story, 16, 0);
        put32(story, 26, 0xFFFFFFFF);
        put32(story, 36, i + 1);
    }
    tables.push_back(stories);
    tables.push_back(table(16, 332, 0));
    for (uint32_t i = 0; i < kStories; ++i) {
        tables.push_back(table(13, 1, kTextLength));
        auto characterRuns = table(28, 38, 3);
        auto paragraphRuns = table(11, 92, 2);
        for (auto& run : characterRuns.records) put16(run, 0, kTextLength / 3);
        for (auto& run : paragraphRuns.records) put16(run, 0, kTextLength / 2);
        tables.push_back(characterRuns);
        tables.push_back(paragraphRuns);
    }
    return tables;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
    const auto tables = document();

    MemoryTSReader plain(tables);
    const auto readStart = Clock::now();
    uint32_t count = 0;
    plain.GetTableCount(count);
    uint64_t records = 0;
    std::vector<uint8_t> buffer;
    for (TID tid = 0; tid < count; ++tid) {
        TableInfo info;
        if (plain.GetTableInfo(tid, info) != kReaderOK) continue;
        buffer.resize(info.recordSize);
        for (RIX rix = 0; rix < info.count; ++rix)
            if (plain.ReadRecordByRIX(tid, rix, buffer.data()) == kReaderOK) ++records;
    }
    const double read = secondsSince(readStart);

    const auto passStart = Clock::now();
    auto recovered = recovery_testing::recover(new MemoryTSReader(tables));
    const double pass = secondsSince(passStart);

    std::printf("tables %u records %llu\n", count, static_cast<unsigned long long>(records));
    std::printf("plain read %.3f s, validation pass %.3f s, ratio %.2f\n", read, pass,
                read > 0 ? pass / read : 0.0);
    return recovered ? 0 : 1;
}
