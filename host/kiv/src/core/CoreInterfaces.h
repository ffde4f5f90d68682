#pragma once

namespace kivhost {

// The stand-in's own interfaces, registered at the first use of the acquire
// callback. Each service types its rows itself, independently of any client.
void registerCoreInterfaces();
void registerStringInterface();
void registerMemoryInterface();
void registerErrorInterface();
void registerContainerInterface();
void registerSharedBufferInterface();

}  // namespace kivhost
