/*
 * Declares the concrete movie that a player or a filter reaches through IQTMovie, with a path, a
 * URL or a ready file specification as its source. The box, poster, capture and open queries
 * return stored fields, so asking them makes no QuickTime call and shows the values last recorded.
 * Copying is disabled because the object keeps raw QuickTime handles that two copies would
 * otherwise share.
 */
#pragma once

#include "IQTMovie.h"

#include <optional>
#include <string>

namespace cinegate {

// A movie opened through QuickTime from a file path or a URL (in the 8-bit
// code page), with the offscreen its pictures are drawn into.
class QTMovie final : public IQTMovie {
public:
    QTMovie(std::string location, bool isURL);
    // Opens from a file specification made elsewhere.
    explicit QTMovie(const quicktime::FSSpec& prepared);
    ~QTMovie() override;
    QTMovie(const QTMovie&) = delete;
    QTMovie& operator=(const QTMovie&) = delete;

    void Reset() override;
    std::int32_t Mute() override;
    std::int32_t Unmute() override;
    quicktime::Rect GetMovieBox() const override { return movieBox_; }
    quicktime::Rect GetNaturalBounds() const override { return naturalBounds_; }
    std::int32_t MakePicture(PictureInfo* picture, std::int32_t frame) override;
    quicktime::Rect GetPosterBox() const override { return posterBox_; }
    bool HasPoster() const override { return poster_; }
    bool CanCaptureFrame() const override { return frameCapture_; }
    bool IsOpen() const override { return opened_; }
    std::int32_t Open(std::int32_t flags) override;

    // The raw handle, for code that must name the movie to QuickTime itself, as WQTPlayer does for
    // its controller; it starts out null.
    quicktime::Movie movie() const { return movie_; }

private:
    std::int32_t openFromURL();
    std::int32_t openFromPath(std::int32_t flags);
    std::int32_t openFromSpec(const quicktime::FSSpec& spec, std::int32_t flags);
    void readBoxes();
    void releaseOffscreen();
    void drawPoster(const quicktime::Rect& box);

    std::string location_;
    bool isURL_ = false;
    // Optional, so that having no specification can be told from holding one.
    std::optional<quicktime::FSSpec> prepared_;
    bool opened_ = false;
    quicktime::Movie movie_ = nullptr;
    bool muted_ = false;
    quicktime::PixMapHandle pixels_ = nullptr;
    bool poster_ = false;
    bool frameCapture_ = false;
    quicktime::Rect naturalBounds_, movieBox_, posterBox_;
    quicktime::GWorldPtr offscreen_ = nullptr;
};

}  // namespace cinegate
