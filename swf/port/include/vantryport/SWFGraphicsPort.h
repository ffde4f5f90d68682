// The port through which the host's graphics manager draws one page into a
// frame of a movie. Made by NewPort; it lives until its container's last
// reference goes, and then ends the page in the frame that defines its
// characters.
#pragma once

#include "vantryport/ErrorObserverHandles.h"
#include "vantryport/ROVVantryKIVImpl.h"

namespace swf {
class SwfAnimation;
class SwfFrame;
}  // namespace swf

namespace vantry {

class SWFGraphicsPort : public ROVVantryKIVImpl {
public:
    struct Target {
        KIVInt32 width = 0;    // page width in drawing units
        KIVUInt32 height = 0;  // page height in drawing units
        KIVInt32 swfVersion = 0;
        swf::SwfFrame* frame = nullptr;
        // Null: the frame itself defines the port's characters and ends the page.
        swf::SwfFrame* definitionFrame = nullptr;
        swf::SwfAnimation* movie = nullptr;
        // The movie's container; the port holds a reference, so the movie and
        // its frames outlive the port whatever order the host releases them in.
        KIVContainer movieContainer = nullptr;
        bool defineInMovie = false;
    };

    // A new port in host memory; failures are raised.
    static SWFGraphicsPort* NewPort(const Target& target);
    ~SWFGraphicsPort() override;

    KIVInt32 GetPortType() override { return kSWFPortType; }
    // Tells the strategist, then keeps the error.
    void SetKIVError(const CKIVError& error) override;

    KIVInt32 width() const { return width_; }
    KIVUInt32 height() const { return height_; }
    KIVInt32 swfVersion() const { return swfVersion_; }
    swf::SwfAnimation* movie() const { return movie_; }
    swf::SwfFrame* frame() const { return frame_; }
    swf::SwfFrame* definitionTarget() const { return definitionTarget_; }
    bool defineInMovie() const { return defineInMovie_; }
    const CROVVantryErrorStrategist& strategist() const { return strategist_; }
    KIVContainer observer() const { return observerRef_.get(); }

    static constexpr KIVInt32 kSWFPortType = 4;

private:
    explicit SWFGraphicsPort(const Target& target);
    // Adds the Stop action that ends the page, unless ActionScript 3 code drives the movie.
    void endPage() noexcept;

    KIV_T_MT::KIVContainerRef movieRef_;
    CROVVantryErrorStrategist strategist_;
    CROVVantryErrorObserver observerRef_;
    KIVInt32 width_;
    KIVUInt32 height_;
    KIVInt32 swfVersion_;
    swf::SwfAnimation* movie_;
    swf::SwfFrame* frame_;
    swf::SwfFrame* definitionTarget_;
    bool defineInMovie_;
};

}  // namespace vantry
