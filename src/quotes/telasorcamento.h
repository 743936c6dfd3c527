#pragma once

namespace ravero {

// Connects the quote hub to the screens it opens that live in their own
// files: the quote entry form, the product search of the hub and the period
// report's options. The program calls it once at start; a test may too.
void ligaTelasOrcamento();

} // namespace ravero
