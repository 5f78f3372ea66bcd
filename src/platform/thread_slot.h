// One pointer per thread, kept by the system's thread-local storage: the
// model keeps the active arena of a parse here, and reads it for every
// object the parse makes, so a read must cost little.
//
// The portable build keeps the pointer in a C++ thread_local. The Windows
// cross compiler has no native thread-local storage and would emulate a
// thread_local through a runtime lookup that costs several times a direct
// read of the thread's storage slot, so there the pointer has its own slot.
//
// Promises: ThreadSlot() returns what SetThreadSlot last stored on the
// calling thread, or null before that; threads never see each other's
// value. Neither call throws or fails: where the system has no slot to give,
// SetThreadSlot stores nothing and ThreadSlot stays null, which callers must
// treat as "no value".
#pragma once

namespace kzcss {

void* ThreadSlot() noexcept;
void SetThreadSlot(void* value) noexcept;

}  // namespace kzcss
