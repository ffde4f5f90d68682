#pragma once

#include "swf/SwfTag.h"

namespace swf {

// Tags whose body is empty: the header alone says everything.

class EndTag : public SwfControlTag {
public:
    void Write(SwfBitWriter&) override {}
};

class ShowFrameTag : public SwfControlTag {
public:
    void Write(SwfBitWriter&) override {}
};

class PathsArePostScriptTag : public SwfDefinitionTag {
public:
    void Write(SwfBitWriter&) override {}
};

// Nothing fills the button colour-transform and button-sound tags; they keep an empty body.
class DefineButtonCxFormTag : public SwfDefinitionTag {
public:
    void Write(SwfBitWriter&) override {}
};

class DefineButtonSoundTag : public SwfDefinitionTag {
public:
    void Write(SwfBitWriter&) override {}
};

class NameCharacterTag : public SwfTag {
public:
    TagCategory Category() const override { return TagCategory::NameCharacter; }
    void Write(SwfBitWriter&) override {}
};

// A tag of a code the factory does not know: its header with that code and an empty body.
class UndefinedTag : public SwfTag {
public:
    TagCategory Category() const override { return TagCategory::Undefined; }
    void Write(SwfBitWriter&) override {}
};

}  // namespace swf
