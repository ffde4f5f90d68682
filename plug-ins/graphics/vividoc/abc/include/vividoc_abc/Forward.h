/*
 * Declares the unit's types by name, enough for headers using pointers or references.
 */
#pragma once

namespace orsk {

class Stream;
class BufferStream;
struct ABCNamespace;
struct ABCNamespaceSet;
struct ABCMultiname;
class ABCMethod;
class ABCInstance;
class ABCScript;
class ABCTrait;
class ABCClassTrait;
class ABCCodeWriter;
class ABCFile;

}  // namespace orsk
