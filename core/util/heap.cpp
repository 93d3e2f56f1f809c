/*
 * Trims glibc's freed heap on demand; elsewhere the function is empty.
 */
#include "core/util/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pelmora {

void returnFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace pelmora
