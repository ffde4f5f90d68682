#pragma once

// The object pool: the compound file's sub-storage "ObjectPool" with the
// document's embedded objects. A specification owns at most one opened pool,
// held through its private bytes, until CloseObjectPool.

#include <brkvm/FileSpec.h>
#include <stdint.h>

struct IStorage;

// The holder of an opened object pool; it keeps one reference to the storage.
struct ObjectPoolStorage {
    IStorage* storage = nullptr;
};

// Maps the status code of a structured-storage call to a storage code.
uint16_t StorageErrorFromHResult(uint32_t status);

uint16_t OpenObjectPool(_FILESPEC* spec);    // 2 when the file has no pool
uint16_t CreateObjectPool(_FILESPEC* spec);  // 1 when a pool already exists
void CloseObjectPool(_FILESPEC* spec);
// The pool opened for a file record, or null.
ObjectPoolStorage* objectPoolOf(const _FILESPEC* spec);
// Drops the file record's reference without releasing anything: for a
// record copied from one whose pool belongs to someone else.
void forgetObjectPool(_FILESPEC* spec);
uint16_t CopyObjectPoolStorage(_FILESPEC* source, _FILESPEC* destination);
uint16_t CopyOtherElements(_FILESPEC* source, _FILESPEC* destination);

// The pool-copy procedure of the application-identifier block: carries the
// pool and every other element but the main stream into a working copy.
extern "C" uint16_t __cdecl CopyObjectPool(_FILESPEC* source, _FILESPEC* destination);
