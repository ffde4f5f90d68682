#pragma once

namespace kivhost {

// Streams over a client's object and callbacks ("NewClientPositionableStream").
void registerClientStreamInterfaces();

}  // namespace kivhost
