#pragma once

namespace pelmora {

/// Hands memory the program freed back to the operating system where the
/// allocator keeps it otherwise (glibc keeps freed heap for reuse); does
/// nothing elsewhere. Costs a walk of the heap: call it after a burst, not
/// per allocation.
void returnFreedHeap();

} // namespace pelmora
