#pragma once

namespace vintrel {

// The twelve properties of the Han database; the value of each is its place in
// the parser's table of match texts. A plain enumeration because callers pass
// arrays of it (source preferences) where -1 marks a skipped place.
enum radixaPropT : int {
    kSkipSource = -1,
    kRSUnicode = 0,
    kRSKangXi = 1,
    kRSKanWa = 2,
    kRSKorean = 3,
    kRSJapanese = 4,
    kRSTolvoJapan1_6 = 5,
    kTotalStrokes = 6,
    kHanyuPinlu = 7,
    kJapaneseKun = 8,
    kJapaneseOn = 9,
    kMandarin = 10,
    kHanYu = 11,
};

}  // namespace vintrel
