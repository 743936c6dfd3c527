#pragma once

namespace ravero {

// Gives unused memory back to the system after a screen closes (the
// working set on Windows, the allocator's free pages with glibc), then lets
// the application handle its pending events. Failures are ignored.
void LiberaMemoria();

} // namespace ravero
