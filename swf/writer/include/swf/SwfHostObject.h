#pragma once

namespace swf {

// References the drawing host holds on objects of its own, given to the movie
// to keep as long as what they belong to: the writer never looks inside, it
// only releases them by destroying the holder.
class SwfHostObject {
public:
    virtual ~SwfHostObject() = default;
};

}  // namespace swf
