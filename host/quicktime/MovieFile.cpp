/*
 * Decodes a movie file held in memory into MovieContents and finds the frame for a given time.
 * readMovieFile first makes sure that the whole fixed header is there, then takes its fields
 * strictly in file order through a Reader, checks them, and compares the remaining length with the
 * frame data before it allocates pixels. The later arithmetic on durations and frame positions
 * relies on these checks.
 */
#include "MovieFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace quicktime {
namespace {

constexpr char kMagic[4] = {'Q', 'S', 'M', 'V'};
constexpr std::uint16_t kVersion = 1;
// Adds up to 76 bytes, so one 2 x 2 frame makes a file of 76 + 16 = 92 bytes.
constexpr std::size_t kHeaderBytes = 4 + 2 + 2 + 3 * 16 + 3 * 4 + 2 + 2 + 4;
constexpr std::uint16_t kKnownFlags = kPosterFrameEmpty | kVirtualReality;

// Keeps a reference to the bytes and checks no bounds: the bytes must outlive it, and the caller
// must know that enough of them are left.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    std::uint32_t u(int width) {
        std::uint32_t value = 0;
        // The lowest byte comes first: 0x34, 0x12 gives 0x1234. Widths above 4 do not fit the
        // result.
        for (int i = 0; i < width; ++i) value |= std::uint32_t(bytes_[at_ + i]) << (8 * i);
        at_ += width;
        return value;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u(4)); }
    // A rectangle QuickDraw can hold, with its bottom right not above its top left.
    bool rect(Rect& rect) {
        // A braced list is evaluated left to right, which keeps the sides in file order.
        const std::int32_t sides[4] = {i32(), i32(), i32(), i32()};
        // Checked before narrowing, since 0x10002 would otherwise turn into a harmless-looking 2.
        for (const std::int32_t side : sides)
            if (side < std::numeric_limits<std::int16_t>::min() ||
                side > std::numeric_limits<std::int16_t>::max())
                return false;
        rect = Rect{std::int16_t(sides[0]), std::int16_t(sides[1]), std::int16_t(sides[2]),
                    std::int16_t(sides[3])};
        return rect.bottom >= rect.top && rect.right >= rect.left;
    }
    std::size_t at() const { return at_; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
};

}  // namespace

const std::uint32_t* MovieContents::frameAt(TimeValue time) const {
    if (frameCount == 0) return nullptr;
    // With 3 frames of 100 units, time 250 gives frame 2, while 300 and later are held at 2 and
    // negative times at 0. The division relies on a duration above zero.
    const int index = std::clamp(time / frameDuration, 0, frameCount - 1);
    return pixels.data() + std::size_t(index) * frameWidth * frameHeight;
}

OSErr readMovieFile(const std::vector<std::uint8_t>& bytes, MovieContents& movie) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return kNoMovieFound;
    if (bytes.size() < kHeaderBytes) return kInvalidMovie;
    Reader read(bytes);
    read.u(4);
    if (read.u(2) != kVersion) return kInvalidMovie;
    MovieContents made;
    made.flags = static_cast<std::uint16_t>(read.u(2));
    if (made.flags & ~kKnownFlags) return kInvalidMovie;
    if (!read.rect(made.naturalBounds) || !read.rect(made.movieBox) || !read.rect(made.posterBox))
        return kInvalidMovie;
    made.timeScale = read.i32();
    made.frameDuration = read.i32();
    made.posterTime = read.i32();
    made.frameWidth = static_cast<int>(read.u(2));
    made.frameHeight = static_cast<int>(read.u(2));
    const std::uint32_t count = read.u(4);
    if (made.timeScale <= 0 || made.frameDuration <= 0 || made.posterTime < 0) return kInvalidMovie;
    const std::uint64_t framePixels = std::uint64_t(made.frameWidth) * made.frameHeight;
    if (count > 0 && framePixels == 0) return kInvalidMovie;
    // The whole length is checked before anything is allocated, so a damaged count cannot ask for gigabytes.
    if (bytes.size() - read.at() != framePixels * count * 4) return kInvalidMovie;
    // Keeps duration(), a product in 32 bits, from overflowing.
    if (std::uint64_t(count) * made.frameDuration > std::uint64_t(std::numeric_limits<TimeValue>::max()))
        return kInvalidMovie;
    made.frameCount = static_cast<int>(count);
    made.pixels.resize(framePixels * count);
    for (std::uint32_t& pixel : made.pixels) pixel = read.u(4);
    // Assigned only once everything has passed, so a refused file leaves the caller's movie
    // untouched.
    movie = std::move(made);
    return kNoErr;
}

}  // namespace quicktime
